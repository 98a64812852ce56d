#include "WindowTestRegistration.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace rezori::test {

namespace {

std::map<std::string, WindowTestRun>& registry()
{
    static std::map<std::string, WindowTestRun> classes;
    return classes;
}

}  // namespace

WindowTestRegistration::WindowTestRegistration(const char* name, WindowTestRun run)
{
    registry().emplace(name, run);
}

}  // namespace rezori::test

// ui_tests <test class> [Qt Test arguments]: runs one window test class.
int main(int argc, char* argv[])
{
    const auto& classes = rezori::test::registry();
    const auto found = argc > 1 ? classes.find(argv[1]) : classes.end();
    if (found == classes.end()) {
        std::fprintf(stderr, "usage: %s <test class> [Qt Test arguments]\nclasses:\n", argv[0]);
        for (const auto& [name, run] : classes)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class's own arguments, as its executable of its own would see them.
    std::vector<char*> arguments {argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
