#pragma once

// The command line tool's composition root: the same engine the studio runs,
// built once per invocation from the process environment.
//
// Programs start in a process group of their own, so a Ctrl+C at the
// terminal reaches only this tool, which then stops ffmpeg and deletes its
// partial file itself (ffmpeg would otherwise stop on its own and leave the
// file behind, racing the cancel); and they die with the tool.

#include "application/export/create_manual_timeline_export.h"
#include "application/export/create_shorts_export.h"
#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_capability_check.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_processor.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_video_processor.h"
#include "infrastructure/ffmpeg/system_font_file_resolver.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella::cli {

struct CliEngine {
    ProcessEnvironment environment;
    QtProcessLauncher launcher{QtProcessLauncher::Lifetime::tied};
    FfmpegExecutables executables{environment};
    FfmpegMediaProbe probe{launcher, executables};
    FfmpegCapabilityCheck capabilities{launcher, executables};
    SystemFontFileResolver fonts{environment};
    FfmpegManualTimelineProcessor timelineProcessor{launcher, environment, capabilities, fonts};
    FfmpegVideoProcessor videoProcessor{launcher, environment, probe};
    CreateManualTimelineExport timelineExport{timelineProcessor};
    CreateShortsExport shortsExport{videoProcessor};
};

}  // namespace orvella::cli
