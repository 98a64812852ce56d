#pragma once

#include <QGroupBox>

class QLabel;

namespace rezori {

class TSystemParams;

// Group "报告单Logo图像" of page "医院信息": the report logo's preview and
// the choice of its file.
class LogoBox : public QGroupBox {
    Q_OBJECT

public:
    LogoBox(TSystemParams& params, QWidget* parent = nullptr);

    void reload();

private:
    void choose();

    TSystemParams& params_;
    QLabel* preview_ = nullptr;
};

}  // namespace rezori
