#include <QGuiApplication>
#include <gtest/gtest.h>

// Documents lay out fonts and decode pictures through the GUI application.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
