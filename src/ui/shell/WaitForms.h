#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace rezori {

// Two small windows that live for the whole run and are shown by long work:
// the progress window "进度条FORM" and the wait window "等待窗体".
class ProgressForm : public QDialog {
    Q_OBJECT

public:
    explicit ProgressForm(QWidget* parent = nullptr);

    void setProgress(int done, int total);
    void setMessage(const QString& text);

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

class WaitForm : public QDialog {
    Q_OBJECT

public:
    explicit WaitForm(QWidget* parent = nullptr);
};

}  // namespace rezori
