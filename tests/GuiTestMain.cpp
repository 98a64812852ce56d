#include <QGuiApplication>
#include <gtest/gtest.h>

// Queued signals and timers of the device layer need an event loop.
int main(int argc, char** argv)
{
    // No display is needed; test discovery runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
