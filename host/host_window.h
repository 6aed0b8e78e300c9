#pragma once

// The studio's one top-level window. It owns what the host provides to the
// application: the view the application draws into, the messenger between
// the two, the registered platform plugins, and the file-picker channel with
// its dialogs. Everything is created by create() and released with the window.
//
// The window is created hidden with its restored geometry (1280 x 720 at
// (10, 10), logical pixels) and shown maximised once the first frame of the
// application is ready. On Windows its title bar follows the user's light or
// dark setting, and follows changes to it while the window is open.

#include <memory>

#include <QStringList>
#include <QWidget>

#include "application/platform/secure_key_value_store.h"
#include "application/platform/url_launcher.h"
#include "domain/common/result.h"
#include "host/file_dialogs.h"
#include "host/file_picker_channel.h"
#include "infrastructure/channel/queued_messenger.h"

namespace orvella {

class HostWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRestoredX = 10;
    static constexpr int kRestoredY = 10;
    static constexpr int kRestoredWidth = 1280;
    static constexpr int kRestoredHeight = 720;

    // Builds the window and starts the application in it, or says why that
    // could not be done (nothing is shown then).
    static Result<std::unique_ptr<HostWindow>> create(const QString& title,
                                                      const QStringList& arguments);
    ~HostWindow() override;

    QWidget* view() const { return view_; }

    // What a later start of the studio asked for: the window comes to the
    // front and the application gets the command line
    // (StudioRequestChannel).
    void deliver(const QStringList& arguments);

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit HostWindow(const QString& title);

    Status start(const QStringList& arguments);
    void registerPlugins();
    void showWhenFirstFrameIsReady();

    QWidget* view_ = nullptr;
    QueuedMessenger messenger_;
    // Plugins, in the order they are registered.
    std::unique_ptr<SecureKeyValueStore> secureStore_;
    std::unique_ptr<UrlLauncher> urlLauncher_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<FilePickerChannel> filePickerChannel_;
};

}  // namespace orvella
