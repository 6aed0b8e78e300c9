/*
 * Builds the studio's main window by wiring its services together, then putting the screens on top
 * of them. The constructor sets up the look first, then the navigator, then the routes with their
 * publishing handlers, and last the project file route, which needs both the navigator and the
 * routes. The screens work with members of this object, so the destructor takes them down first.
 */
#include "app/orvella_app.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

#include "app/navigator.h"
#include "app/project_file_route.h"
#include "app/studio_routes.h"
#include "presentation/shared/button_accessibility.h"
#include "theme/app_theme.h"
#include "theme/studio_fonts.h"
#include "theme/theme_builders.h"

namespace orvella {
namespace {

void installStudioLook() {
    if (const Status fonts = StudioFonts::load(); !fonts) {
        // The system's fallback fonts stand in; the studio still starts.
        std::fprintf(stderr, "Orvella: %s\n", fonts.message().c_str());
    }
    // The cast gives null when there is no application object or it is not a QApplication; the
    // theme is then skipped and the rest still runs.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        installTheme(*application, std::make_shared<const AppTheme>(buildEditorTheme()));
    }
    installButtonAccessibility();
}

}  // namespace

OrvellaApp::OrvellaApp(BinaryMessenger& messenger, SecureKeyValueStore& secureStore,
                       UrlLauncher& urlLauncher, QWidget* parent)
    : QWidget(parent),
      filePicker_(messenger),
      services_{secureStore, urlLauncher, filePicker_},
      store_(environment_, clock_, ids_),
      library_(store_),
      engine_(environment_, clock_, ids_),
      publishing_(secureStore, urlLauncher, environment_, clock_) {
    setObjectName(QStringLiteral("orvellaApp"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Child widgets without a locale of their own inherit this one, so what they format through it
    // does not follow the system's language.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    installStudioLook();

    navigator_ = new Navigator(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    routes_ = new StudioRoutes(
        *navigator_,
        ScreenServices{.library = library_, .clock = clock_, .ids = ids_, .timers = timers_},
        engine_.workspace(filePicker_), editorServices_.services(), engine_.preview, this);
    routes_->setAccountsHandler(publishing_.accountsOpener());
    routes_->setPublishPanelMaker(publishing_.panelMaker());
    routes_->start();
    projectFiles_ = new ProjectFileRoute(
        *navigator_, *routes_,
        ScreenServices{.library = library_, .clock = clock_, .ids = ids_, .timers = timers_}, *this,
        this);
}

void OrvellaApp::openCommandLine(const QStringList& arguments) {
    projectFiles_->openCommandLine(arguments);
}

// Left to QWidget's destructor, the navigator would be deleted as a child only after this class's
// members are gone. Deleting it here also removes it from the child list, so it is not deleted
// twice.
OrvellaApp::~OrvellaApp() {
    // The screens go before the library and the store they use.
    delete navigator_;
}

}  // namespace orvella
