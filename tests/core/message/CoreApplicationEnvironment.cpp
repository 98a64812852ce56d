// One QCoreApplication for the whole of core_tests, so tests can run the
// event loop of sockets and timers. Created only when no other part of the
// test program has made one.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }

    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[11] = "core_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

}  // namespace
