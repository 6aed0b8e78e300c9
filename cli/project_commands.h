#pragma once

// The commands that read a Custom Timeline project file:
//
//   check   "OK", or the first problem validation finds (exit 1)
//   args    the ffmpeg arguments of its export as one JSON array of strings
//   render  the export itself
//
// A project file that cannot be opened is reported with its error (exit 2).
// -o replaces the project's output path.

#include "cli/cli_context.h"
#include "cli/command_line.h"

namespace orvella::cli {

extern const CommandSpec kCheckCommand;
extern const CommandSpec kArgsCommand;
extern const CommandSpec kRenderCommand;

int runCheck(CliContext& context, const ParsedCommand& command);
int runArgs(CliContext& context, const ParsedCommand& command);
int runRender(CliContext& context, const ParsedCommand& command);

}  // namespace orvella::cli
