#pragma once

#include <QString>
#include <functional>

namespace rezori {

class TSystemParams;

// Which optional toolbar items the main window shows, from
// "/config/MainForm/toolbar" and the helper programs present in the program
// directory.
struct ToolbarChoices {
    bool history = false;  // "历史病例"
    bool obstetrics = true;  // "产科超声"
    bool cardiac = false;  // "心脏超声"
    bool measurement = false;  // "测量"
    bool exit = false;  // "退出"
};

using ProgramPresent = std::function<bool(const QString& programName)>;

ToolbarChoices readToolbarChoices(TSystemParams& params, const ProgramPresent& present);

}  // namespace rezori
