#pragma once

#include <QString>
#include <optional>

namespace rezori {

// What background capture asks of the user; the windows answer with dialogs,
// the tests with scripted answers.
class BackgroundQuestions {
public:
    virtual ~BackgroundQuestions() = default;

    // The patient's name for an entry ("请输入病人姓名"), proposing `current`;
    // nullopt when the user cancels.
    virtual std::optional<QString> askName(const QString& current) = 0;
    virtual void tell(const QString& message) = 0;
};

}  // namespace rezori
