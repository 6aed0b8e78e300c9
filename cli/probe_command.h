#pragma once

// probe FILE: what ffprobe tells the studio about a media file, as one line of
// JSON ({"durationSeconds", "frameRate", "width", "height", "hasAudio"}; null
// when absent), or ffprobe's failure text (exit 1).

#include "cli/cli_context.h"
#include "cli/command_line.h"

namespace orvella::cli {

extern const CommandSpec kProbeCommand;

int runProbe(CliContext& context, const ParsedCommand& command);

}  // namespace orvella::cli
