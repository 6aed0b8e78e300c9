/*
 * Turns an argument list into operands and option values checked against a CommandSpec, and writes
 * the usage and help text from that same spec. parseCommand makes one pass from left to right and
 * checks the operand count afterwards; the first problem ends it with a failed Result carrying the
 * message. Values are stored under the long name whichever spelling was typed, so lookups must use
 * the long name too.
 */
#include "cli/command_line.h"

#include <algorithm>

namespace orvella::cli {
namespace {

const OptionSpec* findOption(const CommandSpec& spec, std::string_view name) {
    for (const OptionSpec& option : spec.options) {
        if (option.longName == name || (!option.shortName.empty() && option.shortName == name)) {
            return &option;
        }
    }
    return nullptr;
}

std::string quoted(const QString& text) {
    return "'" + text.toStdString() + "'";
}

Result<ParsedCommand> complaint(std::string text) {
    return Result<ParsedCommand>::failure(std::move(text));
}

std::string operandCount(int count) {
    return count == 1 ? "one operand" : std::to_string(count) + " operands";
}

}  // namespace

// A flag that was given yields an empty string, not nullopt, so the two cases stay distinct.
std::optional<QString> ParsedCommand::value(std::string_view longName) const {
    const auto found = values.find(longName);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

Result<ParsedCommand> parseCommand(const CommandSpec& spec, const QStringList& arguments) {
    ParsedCommand parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The lone dash has to be caught here, or it would go on to be looked up as an option.
        if (optionsEnded || argument == "-" || !argument.startsWith('-')) {
            parsed.operands << argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Parsing continues after a help request, so an unknown option elsewhere on the line still
        // fails.
        if (argument == "-h" || argument == "--help") {
            parsed.helpRequested = true;
            continue;
        }
        // "--name=value", "-oVALUE" or a name alone.
        QString name = argument;
        // Stays nullopt when nothing is attached, whereas "--name=" attaches an empty value, which
        // counts as given.
        std::optional<QString> attached;
        if (argument.startsWith("--")) {
            // Splits at the first "=", so "--title=a=b" gives the value "a=b".
            if (const auto equals = argument.indexOf('='); equals > 0) {
                name = argument.left(equals);
                attached = argument.mid(equals + 1);
            }
        } else if (argument.size() > 2) {
            // Everything after the second character is the value, so short flags cannot be
            // bundled: "-ab" means "-a" with the value "b".
            name = argument.left(2);
            attached = argument.mid(2);
        }
        const OptionSpec* option = findOption(spec, name.toStdString());
        if (option == nullptr) {
            return complaint("unknown option " +
                             quoted(argument.startsWith("--") ? name : argument));
        }
        const std::string key(option->longName);
        if (option->valueName.empty()) {
            if (attached) {
                return complaint("option " + quoted(name) + " takes no value");
            }
            parsed.values[key] = QString();
            continue;
        }
        if (!attached) {
            if (i + 1 >= arguments.size()) {
                return complaint("option " + quoted(name) + " needs a value (" +
                                 std::string(option->valueName) + ")");
            }
            // The next argument is taken whatever it looks like, even "--" or "-h", and advancing
            // i keeps the loop from reading it again.
            attached = arguments[++i];
        }
        parsed.values[key] = *attached;
    }
    // Comes before the operand checks so that "--help" works without the required operands.
    if (parsed.helpRequested) {
        return parsed;
    }
    const auto count = static_cast<int>(parsed.operands.size());
    if (count < spec.minOperands) {
        return complaint(count == 0 ? "missing " + std::string(spec.operands)
                                    : "needs at least " + operandCount(spec.minOperands));
    }
    if (spec.maxOperands >= 0 && count > spec.maxOperands) {
        // Names the first surplus operand: with a maximum of 1 and operands a, b and c, index 1 is
        // b.
        return complaint("unexpected operand " + quoted(parsed.operands[spec.maxOperands]) +
                         " (takes " + operandCount(spec.maxOperands) + ")");
    }
    return parsed;
}

std::string usageLine(std::string_view program, const CommandSpec& spec) {
    std::string line = "Usage: " + std::string(program) + " " + std::string(spec.name) + " " +
                       std::string(spec.operands);
    if (!spec.options.empty()) {
        line += " [options]";
    }
    return line;
}

std::string helpText(std::string_view program, const CommandSpec& spec) {
    std::string text = usageLine(program, spec) + "\n\n" + std::string(spec.summary) + "\n";
    std::vector<std::string> names;
    // Starting from the width of the built-in help row keeps the unsigned subtractions below from
    // wrapping.
    std::size_t width = std::string("-h, --help").size();
    for (const OptionSpec& option : spec.options) {
        // Four spaces take the place of "-o, " so that long names line up.
        std::string name = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
        name += option.longName;
        if (!option.valueName.empty()) {
            name += " " + std::string(option.valueName);
        }
        width = std::max(width, name.size());
        names.push_back(std::move(name));
    }
    text += "\nOptions:\n";
    for (std::size_t i = 0; i < spec.options.size(); ++i) {
        text += "  " + names[i] + std::string(width - names[i].size() + 2, ' ') +
                std::string(spec.options[i].help) + "\n";
    }
    // The 10 is the length of "-h, --help"; with a widest name of 16, 8 spaces follow it.
    text += "  -h, --help" + std::string(width - 10 + 2, ' ') + "show this help\n";
    if (!spec.details.empty()) {
        text += "\n" + std::string(spec.details);
        if (text.back() != '\n') {
            text += '\n';
        }
    }
    return text;
}

}  // namespace orvella::cli
