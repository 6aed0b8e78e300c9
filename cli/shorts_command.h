#pragma once

// shorts SOURCE...: one Auto Render short per source, one after another, with
// the workspace's rules and messages (application/shorts). Options change the
// workspace's defaults (the "Gameplay Short" preset, vertical canvas, vibrant
// style); --preset first applies a saved edit preset, as the workspace does.

#include "cli/cli_context.h"
#include "cli/command_line.h"

namespace orvella::cli {

extern const CommandSpec kShortsCommand;

int runShorts(CliContext& context, const ParsedCommand& command);

}  // namespace orvella::cli
