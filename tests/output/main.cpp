#include <QGuiApplication>
#include <gtest/gtest.h>

// Layouts measure text with fonts and render pages through the GUI application.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
