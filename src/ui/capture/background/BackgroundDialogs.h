#pragma once

#include "workflow/capture/BackgroundQuestions.h"

class QWidget;

namespace rezori {

// Background capture's questions as dialogs over a window.
class BackgroundDialogs : public BackgroundQuestions {
public:
    explicit BackgroundDialogs(QWidget& window) : window_(window) { }

    std::optional<QString> askName(const QString& current) override;
    void tell(const QString& message) override;

private:
    QWidget& window_;
};

}  // namespace rezori
