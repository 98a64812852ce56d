/*
 * Lets the user reorder a comma-separated parts text. The text is split into one list entry per
 * part, a drag exchanges two entries, and the reverse button flips the whole list. After the
 * dialog is accepted, partsText joins the entries back with commas. The list's own items are the
 * only state, and every change rebuilds them from a new QStringList through showParts.
 */
#include "ui/report/parts/PartsOrderDialog.h"

#include "report/parts/PartsOrder.h"
#include "report/parts/PartsText.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace rezori {

namespace {

// A list whose drops exchange the dragged entry with the one under the drop
// instead of moving it.
class ExchangingList : public QListWidget {
public:
    // The callback gets the dragged row and the row under the drop point, which is -1 below the
    // last entry.
    ExchangingList(std::function<void(int dragged, int target)> exchange, QWidget* parent)
        : QListWidget(parent), exchange_(std::move(exchange))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        // InternalMove limits drags to starting and ending inside this list.
        setDragDropMode(QAbstractItemView::InternalMove);
        setAutoScroll(true);
        setAutoScrollMargin(15);
    }

protected:
    // Replaces Qt's move: the callback rearranges the items, and IgnoreAction with accept keeps
    // the view from also moving the dragged item itself.
    void dropEvent(QDropEvent* event) override
    {
        exchange_(currentRow(), indexAt(event->position().toPoint()).row());
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }

private:
    std::function<void(int, int)> exchange_;
};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

PartsOrderDialog::PartsOrderDialog(const QString& partsText, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PartsOrderDialog"));
    setWindowTitle(QStringLiteral("调整检查部位按钮顺序"));
    list_ = new ExchangingList(
        [this](int dragged, int target) {
            // exchangeParts gets the target as it is, -1 included, and the list is rebuilt from
            // its result.
            showParts(exchangeParts(parts(), dragged, target));
            // The current row follows the exchanged entry; a target outside the list, e.g. -1 for
            // a drop below the last of 5 entries, selects row 4.
            list_->setCurrentRow(target < 0 || target >= list_->count() ? list_->count() - 1 : target);
        },
        this);
    list_->setObjectName(QStringLiteral("lst_Parts"));
    showParts(splitParts(partsText));

    auto* reverse = button(QStringLiteral("倒序(&D)"), QStringLiteral("btn_Reverse"), this);
    // Reverses the entries as currently shown, so it combines with earlier drags.
    connect(reverse, &QPushButton::clicked, this, [this] {
        QStringList reversed = parts();
        std::reverse(reversed.begin(), reversed.end());
        showParts(reversed);
    });
    auto* confirm = button(QStringLiteral("确定(&O)"), QStringLiteral("btn_OK"), this);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    auto* back = button(QStringLiteral("返回(&R)"), QStringLiteral("btn_Return"), this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reverse);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

QString PartsOrderDialog::partsText() const
{
    // Joins with ',' alone; the dialog was filled by splitting the input text with splitParts.
    return parts().join(QLatin1Char(','));
}

QStringList PartsOrderDialog::parts() const
{
    QStringList parts;
    for (int row = 0; row < list_->count(); ++row)
        parts << list_->item(row)->text();
    return parts;
}

// Rebuilds the list from scratch, which also clears the current row.
void PartsOrderDialog::showParts(const QStringList& parts)
{
    list_->clear();
    list_->addItems(parts);
}

}  // namespace rezori
