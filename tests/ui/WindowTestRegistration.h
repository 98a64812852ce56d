#pragma once

// Every window test class is compiled with this header first. The window
// tests share one executable, ui_tests, so QTEST_MAIN (and its variants)
// registers the class under its name instead of defining main(); ui_tests
// runs the class its first argument names.

#include <QTest>

namespace rezori::test {

using WindowTestRun = int (*)(int argc, char* argv[]);

struct WindowTestRegistration {
    WindowTestRegistration(const char* name, WindowTestRun run);
};

}  // namespace rezori::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                   \
    namespace {                                                                                               \
    int runWindowTest(int argc, char* argv[])                                                                 \
    {                                                                                                         \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                    \
        __VA_ARGS__                                                                                           \
        TestObject tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                            \
        return QTest::qExec(&tc, argc, argv);                                                                 \
    }                                                                                                         \
    const rezori::test::WindowTestRegistration windowTestRegistration(#TestObject, &runWindowTest);          \
    }
