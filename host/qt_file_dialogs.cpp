/*
 * Runs one window-modal QFileDialog for a request and turns its answer into UTF-8 paths. The
 * public methods differ in the Kind they pass to run(), which builds, shows and deletes the
 * dialog; single() then cuts the list down to one outcome. A cancelled dialog and one destroyed
 * with its owner both end as an empty list, so callers cannot tell them apart.
 */
#include "host/qt_file_dialogs.h"

#include <QFileDialog>

namespace orvella {
namespace {

enum class Kind { openOne, openMany, save };

QStringList nameFilters(FileFilter filter) {
    QStringList filters;
    for (const auto& entry : fileFilterEntries(filter)) {
        filters.append(QString::fromStdString(qtNameFilter(entry)));
    }
    return filters;
}

// The chosen files; empty when the dialog was cancelled.
QStringList run(QWidget* owner, FileFilter filter, Kind kind) {
    // On the heap: the owner may close while the dialog runs, taking the
    // dialog with it.
    QPointer<QFileDialog> dialog = new QFileDialog(owner);
    dialog->setObjectName("fileDialog");
    dialog->setWindowModality(Qt::WindowModal);
    const QStringList filters = nameFilters(filter);
    dialog->setNameFilters(filters);
    // front() needs at least one entry, so a FileFilter whose entry list is empty must not reach
    // this line.
    dialog->selectNameFilter(filters.front());
    switch (kind) {
        case Kind::openOne:
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case Kind::openMany:
            dialog->setFileMode(QFileDialog::ExistingFiles);
            break;
        case Kind::save:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            // Overwriting asks first: QFileDialog's default, kept on purpose.
            dialog->setDefaultSuffix(
                QString::fromUtf8(kProjectExtension.data(), kProjectExtension.size()));
            break;
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // exec() runs an event loop of its own, in which the owner can be deleted together with this
    // child. The QPointer is then null, and neither selectedFiles() nor delete may touch the
    // dialog.
    if (dialog.isNull()) {
        return {};
    }
    const QStringList files = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return files;
}

SingleFileOutcome single(const QStringList& files) {
    if (files.isEmpty()) {
        return {};
    }
    return {files.front().toStdString(), 0};
}

}  // namespace

SingleFileOutcome QtFileDialogs::openFile(FileFilter filter) {
    return single(run(owner_, filter, Kind::openOne));
}

std::vector<std::string> QtFileDialogs::openFiles(FileFilter filter) {
    std::vector<std::string> paths;
    for (const QString& file : run(owner_, filter, Kind::openMany)) {
        paths.push_back(file.toStdString());
    }
    return paths;
}

SingleFileOutcome QtFileDialogs::saveFile(FileFilter filter) {
    return single(run(owner_, filter, Kind::save));
}

}  // namespace orvella
