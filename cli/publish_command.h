#pragma once

// orvella-cli publish: one rendered video to YouTube, TikTok and Instagram,
// as the studio's publish panel does it (see kPublishCommand's help).

#include "cli/cli_context.h"
#include "cli/command_line.h"

namespace orvella::cli {

extern const CommandSpec kPublishCommand;

int runPublish(CliContext& context, const ParsedCommand& command);

}  // namespace orvella::cli
