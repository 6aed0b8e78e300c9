#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run inside a QApplication on the offscreen platform, so that no
// display is needed; that includes CTest listing the tests, which sets no
// environment. An explicit QT_QPA_PLATFORM still wins.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
