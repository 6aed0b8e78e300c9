#include "app/app_main.h"

#include <QLayout>
#include <QVBoxLayout>

#include "app/orvella_app.h"

namespace orvella {

Status appMain(const AppLaunch& launch) {
    if (launch.view.layout() != nullptr) {
        return Status::failure("The studio was started twice in the same window.");
    }
    auto* root = new OrvellaApp(launch.messenger, launch.secureStore, launch.urlLauncher);
    auto* layout = new QVBoxLayout(&launch.view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    return Status::success();
}

}  // namespace orvella
