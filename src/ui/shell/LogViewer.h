#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QPlainTextEdit;

namespace rezori {

class DailyLog;

// "查看日志": shows one day's daily log, read only, newest entries at the end.
class LogViewer : public QDialog {
    Q_OBJECT

public:
    LogViewer(const DailyLog* log, QWidget* parent = nullptr);

    void showForToday();

private:
    void reload();

    const DailyLog* log_;
    QDateEdit* date_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace rezori
