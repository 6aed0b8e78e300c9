#pragma once

// Shows one render on standard error until it ends, cancelling it on Ctrl+C
// or SIGTERM, and turns its ending into the tool's output and exit status:
// the output path on standard output (0), the failure text on standard error
// (1), or "Render canceled." once ffmpeg is stopped and the partial file is
// gone (130).

#include "application/export/render_run.h"
#include "application/shorts/shorts_batch_render.h"
#include "cli/cli_context.h"

namespace orvella::cli {

int followRender(CliContext& context, RenderRun& run);
int followShortsBatch(CliContext& context, ShortsBatchRender& batch);

}  // namespace orvella::cli
