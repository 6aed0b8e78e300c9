#pragma once

// The host's file dialogs where there are no Win32 dialogs: QFileDialog, which
// uses the desktop's own dialog (GTK, KDE, the portal) when Qt has one, with
// the same filters. Modal to the owner window.

#include <QPointer>
#include <QWidget>

#include "host/file_dialogs.h"

namespace orvella {

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

    SingleFileOutcome openFile(FileFilter filter) override;
    std::vector<std::string> openFiles(FileFilter filter) override;
    SingleFileOutcome saveFile(FileFilter filter) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace orvella
