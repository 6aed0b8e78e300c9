/*
 * Tests which LUT folder is chosen, using real folders below a temporary root. Each test creates
 * some of the candidates and compares the result with the one that ranks highest: working
 * directory, data folder beside the program, then the installed share folder.
 */
#include "infrastructure/ffmpeg/lut_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "support/qt_printers.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

// A working directory and an installation: <root>/prefix/bin holds the program.
class LutFolderTest : public ::testing::Test {
protected:
    // Cleaned paths can be compared as plain text.
    QString path(const QString& relative) const { return QDir::cleanPath(root.filePath(relative)); }
    void make(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // Must be declared before work and bin, whose initialisers call path() and so need the root.
    QTemporaryDir root;
    const QString work = path("work dir");
    const QString bin = path("prefix/bin");
};

TEST_F(LutFolderTest, WorkingDirectoryFolderWinsWhenItExists) {
    make("work dir/assets/luts");
    make("prefix/bin/data/assets/luts");
    EXPECT_EQ(LutFolder::resolve(work, bin), path("work dir/assets/luts"));
}

TEST_F(LutFolderTest, DataFolderNextToTheProgramComesNext) {
    make("work dir");
    make("prefix/bin/data/assets/luts");
    // Also present, to show that the data folder ranks above it.
    make("prefix/share/orvella/assets/luts");
    EXPECT_EQ(LutFolder::resolve(work, bin), path("prefix/bin/data/assets/luts"));
}

TEST_F(LutFolderTest, InstalledShareFolderOutsideWindows) {
    make("prefix/share/orvella/assets/luts");
#ifdef Q_OS_WIN
    EXPECT_EQ(LutFolder::resolve(work, bin), path("prefix/bin/data/assets/luts"));
#else
    EXPECT_EQ(LutFolder::resolve(work, bin), path("prefix/share/orvella/assets/luts"));
#endif
}

TEST_F(LutFolderTest, NamesTheDataFolderWhenNothingExists) {
    // The result need not exist: the data folder is the fallback, also for an empty working
    // directory.
    EXPECT_EQ(LutFolder::resolve(work, bin), path("prefix/bin/data/assets/luts"));
    EXPECT_EQ(LutFolder::resolve(QString(), bin), path("prefix/bin/data/assets/luts"));
}

TEST_F(LutFolderTest, FindReadsTheEnvironmentsWorkingDirectory) {
    make("work dir/assets/luts");
    const FixedEnvironment environment({}, work);
    EXPECT_EQ(LutFolder::find(environment), path("work dir/assets/luts"));
}

}  // namespace
}  // namespace orvella
