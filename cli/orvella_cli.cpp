/*
 * Selects a command by the first argument, parses the remaining ones against its spec and runs it,
 * handing its result back as the exit status. The signal handling and the engine are created only
 * once parsing has succeeded and no help was asked for, so help and usage errors do without them.
 * The same command table drives both the lookup and the general help.
 */
#include "cli/orvella_cli.h"

#include <algorithm>
#include <array>

#include "cli/cli_context.h"
#include "cli/probe_command.h"
#include "cli/project_commands.h"
#include "cli/publish_command.h"
#include "cli/shorts_command.h"

#ifndef ORVELLA_VERSION
#define ORVELLA_VERSION "unknown"
#endif

namespace orvella::cli {
namespace {

// Refers to the spec instead of copying it, so filling the table at start-up does not read the
// spec's contents.
struct Command {
    const CommandSpec& spec;
    int (*run)(CliContext&, const ParsedCommand&);
};

// The general help lists the commands in this order.
const std::array<Command, 6> kCommands{{
    {kCheckCommand, runCheck},
    {kArgsCommand, runArgs},
    {kRenderCommand, runRender},
    {kShortsCommand, runShorts},
    {kProbeCommand, runProbe},
    {kPublishCommand, runPublish},
}};

std::string overview() {
    std::string text = "Usage: " + std::string(CliContext::kProgram) +
                       " COMMAND [ARGUMENTS]\n\n"
                       "Renders Orvella projects and Auto Render shorts and publishes videos "
                       "without the studio's windows.\n\nCommands:\n";
    // The longest name sets the column: if it has 7 letters, a name of 4 is followed by 5 spaces.
    std::size_t width = 0;
    for (const Command& command : kCommands) {
        width = std::max(width, command.spec.name.size());
    }
    for (const Command& command : kCommands) {
        const std::string name(command.spec.name);
        text += "  " + name + std::string(width + 2 - name.size(), ' ') +
                std::string(command.spec.brief) + "\n";
    }
    text += "\nRun '" + std::string(CliContext::kProgram) +
            " COMMAND --help' for a command's options.\n"
            "FFMPEG_LOCATION names the folder of ffmpeg and ffprobe when they are not on PATH.\n";
    return text;
}

}  // namespace

// Everything goes through errLine, so control characters in a quoted argument are masked. The
// returned status lets a caller report and return in one statement.
int reportUsageError(const Console& console, const CommandSpec& spec, std::string_view complaint) {
    const std::string program(CliContext::kProgram);
    console.errLine(program + " " + std::string(spec.name) + ": " + std::string(complaint));
    console.errLine(usageLine(program, spec));
    console.errLine("Try '" + program + " " + std::string(spec.name) +
                    " --help' for more information.");
    return exit_status::kUsage;
}

int runOrvellaCli(const QStringList& arguments) {
    const Console console;
    const std::string program(CliContext::kProgram);
    if (arguments.isEmpty()) {
        // A missing command is a usage error, so the text goes to standard error; when asked for,
        // it goes to standard output.
        console.err(overview());
        return exit_status::kUsage;
    }
    const QString& name = arguments.front();
    if (name == "-h" || name == "--help" || name == "help") {
        console.out(overview());
        return exit_status::kSuccess;
    }
    if (name == "--version") {
        console.outLine(program + " " + ORVELLA_VERSION);
        return exit_status::kSuccess;
    }
    for (const Command& command : kCommands) {
        // The length is passed explicitly because a string_view need not end in a null character.
        // The match is exact, including case.
        if (name != QLatin1String(command.spec.name.data(),
                                  static_cast<qsizetype>(command.spec.name.size()))) {
            continue;
        }
        const auto parsed = parseCommand(command.spec, arguments.mid(1));
        if (!parsed) {
            return reportUsageError(console, command.spec, parsed.message());
        }
        if (parsed->helpRequested) {
            console.out(helpText(program, command.spec));
            return exit_status::kSuccess;
        }
        // The context only refers to these locals, which live until the command returns. They are
        // destroyed in reverse order, so the signal handling outlasts the engine.
        InterruptSignals interrupts;
        CliEngine engine;
        CliContext context{console, interrupts, engine};
        return command.run(context, *parsed);
    }
    console.errLine(program + ": unknown command '" + name.toStdString() + "'");
    console.errLine("Try '" + program + " --help' for the commands.");
    return exit_status::kUsage;
}

}  // namespace orvella::cli
