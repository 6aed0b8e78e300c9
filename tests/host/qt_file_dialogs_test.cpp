/*
 * Drives the file dialogs the way a user would and checks the paths and settings that come out.
 * The calls under test return only after the dialog closes, so a test first registers a whenShown
 * action and then makes the call; the action inspects the open dialog, types a name and accepts,
 * or rejects. Values seen inside are stored in captured locals and compared after the call. The
 * fixture gives each test a fresh temporary folder.
 */
#include "host/qt_file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "host/file_dialog_driver.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class QtFileDialogsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget owner;
    // Takes the address of owner, so owner has to be declared first and is destroyed after it.
    QtFileDialogs dialogs{&owner};

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
};

// The names the dialog lists in its folder, once it has read the folder.
QStringList listedNames(QFileDialog* dialog) {
    // The list is looked up by its object name. Without it or its model the result is empty, which
    // a waiting caller takes as not ready yet.
    auto* view = dialog->findChild<QListView*>("listView");
    QStringList names;
    if (view == nullptr || view->model() == nullptr) {
        return names;
    }
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        names.append(view->model()->index(row, 0, root).data().toString());
    }
    names.sort();
    return names;
}

TEST_F(QtFileDialogsTest, OpenOneOffersTheVideoFilterFirstAndReturnsThePath) {
    for (const char* name : {"beach clip.mov", "notes.txt", "song.mp3", "take.WEBM", "z.mkv"}) {
        touch(path(name));
    }
    QStringList filters;
    QStringList listed;
    test::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        dialog->setDirectory(folder.path());
        // The dialog reads the folder in the background. Three of the five files match the video
        // filter, so at least three rows are awaited before the names are copied.
        test::waitUntil([&] { return listedNames(dialog).size() >= 3; });
        listed = listedNames(dialog);
        EXPECT_EQ(dialog->selectedNameFilter(), filters.value(0));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), &owner);
        test::typeName(dialog, folder.path(), "beach clip.mov");
        test::pressAccept(dialog);
    });
    const SingleFileOutcome outcome = dialogs.openFile(FileFilter::video);
    EXPECT_EQ(outcome.path, path("beach clip.mov").toStdString());
    EXPECT_EQ(filters,
              (QStringList{"Video files (*.mp4 *.mov *.mkv *.avi *.webm)", "All files (*.*)"}));
    // notes.txt and song.mp3 are filtered out, while take.WEBM matches *.webm in spite of its
    // capitals.
    EXPECT_EQ(listed, (QStringList{"beach clip.mov", "take.WEBM", "z.mkv"}));
}

TEST_F(QtFileDialogsTest, CancelIsNoPathAndNoError) {
    test::whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    const SingleFileOutcome outcome = dialogs.openFile(FileFilter::audio);
    // A missing path alone does not mean failure: the error code stays 0 and failed() is false.
    EXPECT_FALSE(outcome.path.has_value());
    EXPECT_EQ(outcome.errorCode, 0U);
    EXPECT_FALSE(outcome.failed());

    test::whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_TRUE(dialogs.openFiles(FileFilter::video).empty());
}

TEST_F(QtFileDialogsTest, OpenManyReturnsEveryChosenFile) {
    for (const char* name : {"a.mp4", "b.mov", "c.mkv"}) {
        touch(path(name));
    }
    test::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        // Several names go into the one name field, each in its own quotes.
        test::typeName(dialog, folder.path(), "\"a.mp4\" \"b.mov\" \"c.mkv\"");
        test::pressAccept(dialog);
    });
    EXPECT_EQ(dialogs.openFiles(FileFilter::video),
              (std::vector<std::string>{path("a.mp4").toStdString(), path("b.mov").toStdString(),
                                        path("c.mkv").toStdString()}));
}

TEST_F(QtFileDialogsTest, SaveAddsTheProjectExtensionToABareName) {
    test::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->selectedNameFilter(), "Orvella projects (*.orvproj)");
        test::typeName(dialog, folder.path(), "cut");
        test::pressAccept(dialog);
    });
    EXPECT_EQ(dialogs.saveFile(FileFilter::project).path, path("cut.orvproj").toStdString());
}

TEST_F(QtFileDialogsTest, SavingOverAnExistingFileAsksFirst) {
    touch(path("existing.orvproj"));
    QString question;
    test::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        // Registered before accepting, because the question appears while the accept is still
        // being handled and needs its answer then.
        test::whenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        // The name is typed without its suffix, so the check for an existing file has to use the
        // completed name, existing.orvproj.
        test::typeName(dialog, folder.path(), "existing");
        test::pressAccept(dialog);
    });
    EXPECT_EQ(dialogs.saveFile(FileFilter::project).path, path("existing.orvproj").toStdString());
    EXPECT_TRUE(question.contains("existing.orvproj")) << question.toStdString();
}

TEST_F(QtFileDialogsTest, RefusingToOverwriteKeepsTheDialogOpen) {
    touch(path("existing.orvproj"));
    bool stillOpenAfterRefusal = false;
    test::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        test::whenShown<QMessageBox>(
            [](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        test::typeName(dialog, folder.path(), "existing");
        test::pressAccept(dialog);
        // Read between the refusal and the reject below; after the reject it would be false in any
        // case.
        stillOpenAfterRefusal = dialog->isVisible();
        // Ends the dialog, without which saveFile would not return.
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.saveFile(FileFilter::project).path.has_value());
    EXPECT_TRUE(stillOpenAfterRefusal);
}

}  // namespace
}  // namespace orvella
