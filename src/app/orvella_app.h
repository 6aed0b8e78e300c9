#pragma once

// The root of the studio and its composition root: the only place where the
// infrastructure meets the screens. It installs the fonts and the editor
// theme, owns the application's side of the platform (the file picker on the
// host's channel), the one session store with the library the screens use,
// the one IdSource, the desktop notifier, the publishing services behind the
// accounts dialog, the Custom Timeline editor's tools, and the navigator that
// starts at the entry gate.

#include <QWidget>

#include "app/studio_editor_services.h"
#include "app/studio_engine.h"
#include "app/studio_publishing.h"
#include "application/library/app_session_store.h"
#include "application/library/background_session_library.h"
#include "application/platform/platform_services.h"
#include "application/system/environment.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "infrastructure/notifications/desktop_notifier.h"
#include "infrastructure/platform/channel_file_picker.h"
#include "infrastructure/process/process_launcher.h"

namespace orvella {

class Navigator;
class ProjectFileRoute;
class StudioRoutes;

class OrvellaApp final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Orvella";

    OrvellaApp(BinaryMessenger& messenger, SecureKeyValueStore& secureStore,
               UrlLauncher& urlLauncher, QWidget* parent = nullptr);
    ~OrvellaApp() override;

    const PlatformServices& services() const { return services_; }
    const AppSessionStore& sessionStore() const { return store_; }
    Navigator& navigator() const { return *navigator_; }
    // What every Custom Timeline editor of the session is built with.
    StudioEditorServices& editorServices() { return editorServices_; }
    // Opens the project file a command line names (ProjectFileRoute).
    void openCommandLine(const QStringList& arguments);
    ProjectFileRoute& projectFiles() const { return *projectFiles_; }

private:
    ChannelFilePicker filePicker_;
    PlatformServices services_;
    ProcessEnvironment environment_;
    SystemClock clock_;
    // The one source of new identities of the studio.
    IdSource ids_{clock_};
    AppSessionStore store_;
    BackgroundSessionLibrary library_;
    QtTimerSource timers_;
    StudioEngine engine_;
    StudioEditorServices editorServices_{filePicker_,      environment_, ids_,
                                         engine_.notifier, timers_,      engine_.previews};
    StudioPublishing publishing_;
    Navigator* navigator_;
    StudioRoutes* routes_;
    ProjectFileRoute* projectFiles_;
};

}  // namespace orvella
