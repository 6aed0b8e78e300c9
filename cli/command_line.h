#pragma once

// Reading one command's arguments the way command-line tools do.
//
//   --name VALUE, --name=VALUE, -o VALUE, -oVALUE   an option with a value
//   --flag                                          an option without one
//   --                                              everything after is an operand
//   -                                               an operand (a lone dash)
//   -h, --help                                      the command's help
//
// An option given twice keeps its last value. Anything else that starts with
// "-" is an unknown option; a path that starts with "-" goes after "--" (or
// as "./-name").

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "domain/common/result.h"

namespace orvella::cli {

struct OptionSpec {
    std::string_view longName;   // "--canvas"
    std::string_view shortName;  // "-o", or empty
    std::string_view valueName;  // "OUT"; empty for a flag
    std::string_view help;
};

struct CommandSpec {
    std::string_view name;      // "shorts"
    std::string_view operands;  // "SOURCE..."
    int minOperands = 0;
    int maxOperands = 0;       // -1: no limit
    std::string_view brief;    // one line for the list of commands
    std::string_view summary;  // the help's opening paragraph
    std::vector<OptionSpec> options;
    std::string_view details;  // more help after the options
};

struct ParsedCommand {
    QStringList operands;
    std::map<std::string, QString, std::less<>> values;  // by long name, flags hold ""
    bool helpRequested = false;

    std::optional<QString> value(std::string_view longName) const;
    bool has(std::string_view longName) const { return values.contains(longName); }
};

// The operands and options, or a one-line complaint ("unknown option '--x'").
Result<ParsedCommand> parseCommand(const CommandSpec& spec, const QStringList& arguments);

std::string usageLine(std::string_view program, const CommandSpec& spec);
std::string helpText(std::string_view program, const CommandSpec& spec);

}  // namespace orvella::cli
