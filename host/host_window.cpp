#include "host/host_window.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/app_main.h"
#include "app/studio_request_channel.h"
#include "infrastructure/platform/desktop_url_launcher.h"
#include "infrastructure/platform/keychain_key_value_store.h"

#ifdef _WIN32
#include "host/windows/win32_file_dialogs.h"
#include "host/windows/win32_title_bar.h"
#else
#include "host/qt_file_dialogs.h"
#endif

namespace orvella {

HostWindow::HostWindow(const QString& title) {
    setObjectName("HostWindow");
    setWindowTitle(title);
    // Qt's geometry is in logical pixels already: on a 150 % display this
    // restores to 1920 x 1080 physical pixels at (15, 15).
    move(kRestoredX, kRestoredY);
    resize(kRestoredWidth, kRestoredHeight);
}

HostWindow::~HostWindow() {
    // The channel goes before the dialogs and the messenger it uses, and the
    // application's widgets before the plugins they hold references to.
    filePickerChannel_.reset();
    delete view_;
}

Result<std::unique_ptr<HostWindow>> HostWindow::create(const QString& title,
                                                       const QStringList& arguments) {
    std::unique_ptr<HostWindow> window(new HostWindow(title));
    if (Status started = window->start(arguments); !started) {
        return started.error();
    }
    return window;
}

Status HostWindow::start(const QStringList& arguments) {
#ifdef _WIN32
    applyTitleBarTheme(reinterpret_cast<HWND>(winId()));
#endif
    view_ = new QWidget(this);
    view_->setObjectName("engineView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    registerPlugins();
#ifdef _WIN32
    dialogs_ = std::make_unique<Win32FileDialogs>(reinterpret_cast<HWND>(winId()));
#else
    dialogs_ = std::make_unique<QtFileDialogs>(this);
#endif
    filePickerChannel_ = std::make_unique<FilePickerChannel>(messenger_, *dialogs_);

    if (Status started = appMain({*view_, messenger_, *secureStore_, *urlLauncher_, arguments});
        !started) {
        return Status::failure("The studio could not start: " + started.message());
    }
    view_->setFocus();
    showWhenFirstFrameIsReady();
    return Status::success();
}

void HostWindow::deliver(const QStringList& arguments) {
    if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    show();
    raise();
    activateWindow();
    StudioRequestChannel::send(messenger_, arguments);
}

void HostWindow::registerPlugins() {
    secureStore_ = std::make_unique<KeychainKeyValueStore>();
    urlLauncher_ = std::make_unique<DesktopUrlLauncher>();
}

void HostWindow::showWhenFirstFrameIsReady() {
    // Polishing and laying out the application's widgets happens on the first
    // pass of the event loop; showing after it avoids a window that opens
    // blank and then fills in.
    ensurePolished();
    QTimer::singleShot(0, this, [this] { showMaximized(); });
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef _WIN32
    const auto* msg = static_cast<const MSG*>(message);
    if (isColorizationChange(msg->message)) {
        applyTitleBarTheme(msg->hwnd);
    }
#endif
    return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace orvella
