#pragma once

// Shows a file selected in the system's file manager.
//
// On Windows: "explorer.exe" with the one argument "/select," + the path, and
// the future ends when Explorer exits (it hands the request to the running
// shell and leaves at once). Elsewhere: the freedesktop file manager
// interface (org.freedesktop.FileManager1.ShowItems) on the session bus, which
// Nautilus, Dolphin, Nemo, Thunar and others offer; without it, the file's
// folder is opened with the URL launcher.

#include <memory>
#include <optional>
#include <variant>

#include <QObject>

#ifdef ORVELLA_HAS_DBUS
#include <QDBusConnection>
#endif

#include "application/platform/file_revealer.h"
#include "infrastructure/process/process_runner.h"

namespace orvella {

class UrlLauncher;

class DesktopFileRevealer final : public QObject, public FileRevealer {
public:
    // The system's own way. Both seams must outlive the revealer.
    DesktopFileRevealer(ProcessLauncher& launcher, UrlLauncher& urlLauncher,
                        QObject* parent = nullptr);

    // Explorer through `launcher`, on any system.
    static std::unique_ptr<DesktopFileRevealer> explorer(ProcessLauncher& launcher,
                                                         UrlLauncher& urlLauncher);
#ifdef ORVELLA_HAS_DBUS
    // The freedesktop interface on `bus`, else the folder through `urlLauncher`.
    static std::unique_ptr<DesktopFileRevealer> freedesktop(const QDBusConnection& bus,
                                                            ProcessLauncher& launcher,
                                                            UrlLauncher& urlLauncher);
#endif

    QFuture<void> reveal(const QString& path) override;
    QString placeName() const override;

    // Explorer normally ends within a second; a hung one is not waited for longer.
    static constexpr std::chrono::seconds kExplorerLimit{30};

private:
    enum class Route { explorer, freedesktop, folder };

    DesktopFileRevealer(Route route, ProcessLauncher& launcher, UrlLauncher& urlLauncher);

    void openFolder(const QString& path);

    Route route_;
    UrlLauncher& urlLauncher_;
    ProcessRunner runner_;
#ifdef ORVELLA_HAS_DBUS
    std::optional<QDBusConnection> bus_;
#endif
};

}  // namespace orvella
