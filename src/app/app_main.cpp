/*
 * Builds the root widget inside the host's view and feeds it command lines, the launch's own
 * directly and later ones through a channel.
 */
#include "app/app_main.h"

#include <QLayout>
#include <QVBoxLayout>

#include "app/orvella_app.h"
#include "app/studio_request_channel.h"

namespace orvella {

Status appMain(const AppLaunch& launch) {
    // The layout installed below marks the view as taken, so a second call fails before building
    // anything.
    if (launch.view.layout() != nullptr) {
        return Status::failure("The studio was started twice in the same window.");
    }
    auto* root = new OrvellaApp(launch.messenger, launch.secureStore, launch.urlLauncher);
    auto* layout = new QVBoxLayout(&launch.view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    // Later starts of the studio reach it through the host on this channel.
    new StudioRequestChannel(
        launch.messenger,
        [root](const QStringList& arguments) { root->openCommandLine(arguments); }, root);
    root->openCommandLine(launch.arguments);
    return Status::success();
}

}  // namespace orvella
