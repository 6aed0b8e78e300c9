#include <QCoreApplication>

#include <gtest/gtest.h>

// Tests of the Qt layers run with a QCoreApplication so that event loops,
// timers and processes work as they do in the studio.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
