#include <QGuiApplication>
#include <gtest/gtest.h>

// The logic tests that lay out fonts, decode pictures, or wait for queued
// signals and timers run inside a GUI application; no display is needed.
int main(int argc, char** argv)
{
    // Test discovery runs without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
