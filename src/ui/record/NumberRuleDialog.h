#pragma once

#include <QDialog>

class QLineEdit;

namespace rezori {

class TSystemParams;

// "超声号生成规则": the examination-number format (separator, date format,
// prefix) and its counter, stored in "/config/超声号".
class NumberRuleDialog : public QDialog {
    Q_OBJECT

public:
    NumberRuleDialog(TSystemParams& params, QWidget* parent = nullptr);

    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void reset();
    void store(int counter);

    TSystemParams& params_;
    QLineEdit* separator_ = nullptr;
    QLineEdit* dateFormat_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* counter_ = nullptr;
};

}  // namespace rezori
