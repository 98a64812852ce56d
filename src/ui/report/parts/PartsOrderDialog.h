#pragma once

#include <QDialog>

class QListWidget;

namespace rezori {

// "调整检查部位按钮顺序": the selected parts as a list whose order the user
// changes by dragging (a part dropped on another exchanges places with it,
// dropped below the last with the last; the list scrolls near its edges),
// "倒序(&D)" reverses it, "确定(&O)" accepts and "返回(&R)" closes.
class PartsOrderDialog : public QDialog {
    Q_OBJECT

public:
    explicit PartsOrderDialog(const QString& partsText, QWidget* parent = nullptr);

    // The parts in the list's order, joined by ",".
    QString partsText() const;

private:
    QStringList parts() const;
    void showParts(const QStringList& parts);

    QListWidget* list_ = nullptr;
};

}  // namespace rezori
