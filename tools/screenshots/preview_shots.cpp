/*
 * Shows a RenderedClipPlayer on a page, lets it load a file from a temporary folder and returns
 * the page as an image. The file is a clip generated with ffmpeg or, for the failed probe, a line
 * of text under an .mp4 name. The event loop is pumped until the player's state meets a condition
 * or a time limit passes, so a slow run yields a picture of whatever state was reached. The image
 * is null when ffmpeg does not deliver the clip.
 */
#include "preview_shots.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/studio_preview.h"
#include "application/system/environment.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/rendered_clip_player.h"

namespace orvella {
namespace {

// Does not tell the caller whether `done` held or the time ran out.
void waitFor(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

}  // namespace

QImage renderedClipPlayerShot(PlayerShot shot) {
    QTemporaryDir dir;
    QString path = dir.filePath("Weekend highlights — vertical final cut.mp4");
    if (shot == PlayerShot::failedProbe) {
        path = dir.filePath("Weekend highlights (broken).mp4");
        QFile broken(path);
        if (broken.open(QIODevice::WriteOnly)) {
            broken.write("this is not a video\n");
        }
    } else {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v",
                                "error",
                                "-y",
                                "-f",
                                "lavfi",
                                "-i",
                                "testsrc2=size=1080x1920:rate=30:duration=13",
                                "-f",
                                "lavfi",
                                "-i",
                                "sine=frequency=440:duration=13",
                                "-c:v",
                                "libx264",
                                "-preset",
                                "ultrafast",
                                "-pix_fmt",
                                "yuv420p",
                                "-c:a",
                                "aac",
                                "-shortest",
                                path});
        // Also false when ffmpeg cannot be started at all.
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
            return {};
        }
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");  // no sound card needed for a picture
    }

    const ProcessEnvironment environment;
    QtProcessLauncher launcher;
    StudioPreview preview(environment, launcher);
    // Declared after the folder and the preview, so the page and its player are destroyed before
    // the services and the clip they use.
    auto page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(24, 24, 24, 24);
    auto* player = new RenderedClipPlayer(preview.services(), path, page.get());
    layout->addWidget(player);
    page->ensurePolished();
    // Of the 560 pixels, the player gets 560 - 2 * 24 = 512.
    page->resize(560, page->heightForWidth(560));
    page->show();

    RenderedClipPlayerState& state = player->state();
    if (shot == PlayerShot::failedProbe) {
        waitFor([] { return false; }, 1500);  // the probe fails quickly; nothing else comes
    } else {
        waitFor([&] { return !state.image().isNull(); }, 20000);
    }
    if (shot == PlayerShot::playing) {
        // The lookup goes by object name and gives null without a match, so this has to be the
        // name the player sets.
        player->findChild<QToolButton*>("renderedClipPlay")->click();
        waitFor([&] { return state.position() >= 4.2; }, 20000);
    }
    QApplication::processEvents();
    return page->grab().toImage();
}

}  // namespace orvella
