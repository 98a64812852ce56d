#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;

namespace rezori {

class Connection;
class QueueWorkList;

// "转诊": moves a waiting entry into another queue with a priority; the
// entry keeps its queue number.
class ReferralWindow : public QDialog {
    Q_OBJECT

public:
    ReferralWindow(QueueWorkList& lists, const Connection& main, int entryId, QWidget* parent = nullptr);

private:
    void showDefaultPriority();
    void refer();

    QueueWorkList& lists_;
    int entryId_;
    QListWidget* queues_ = nullptr;
    QComboBox* priority_ = nullptr;
};

}  // namespace rezori
