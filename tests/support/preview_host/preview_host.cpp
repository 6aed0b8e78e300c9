// orvella_preview_host FILE: the studio's preview services (StudioPreview)
// playing FILE in the rendered clip player until the program is killed.
// Prints "playing" once picture and sound have been asked for. A test kills
// it to see that no child outlives it.

#include <cstdio>

#include <QGuiApplication>

#include "app/studio_preview.h"
#include "application/system/environment.h"
#include "infrastructure/process/process_launcher.h"
#include "presentation/shared/rendered_clip_player_state.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvella_preview_host FILE\n");
        return 2;
    }
    const orvella::ProcessEnvironment environment;
    orvella::QtProcessLauncher launcher;  // as the studio's: children tied to it
    orvella::StudioPreview preview(environment, launcher);
    orvella::RenderedClipPlayerState player(preview.services());
    bool asked = false;
    QObject::connect(&player, &orvella::RenderedClipPlayerState::changed, [&] {
        if (!asked && player.canPlay()) {
            asked = true;
            player.play();
            std::printf("playing\n");
            std::fflush(stdout);
        }
    });
    player.setPath(QString::fromLocal8Bit(argv[1]));
    return QGuiApplication::exec();
}
