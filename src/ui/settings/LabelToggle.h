#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QWidget;

namespace rezori {

// Widgets that start disabled; a double click on their label enables them
// when they are disabled and disables them when they are enabled.
class LabelToggle : public QObject {
    Q_OBJECT

public:
    LabelToggle(QLabel& label, QList<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> widgets_;
};

}  // namespace rezori
