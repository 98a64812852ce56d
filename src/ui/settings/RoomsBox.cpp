/*
 * Lists the rooms read through settings::StationRooms and edits the page's room filter field,
 * which it holds by reference. "增加到允许" passes the filter's text and the selected room to
 * StationRooms::allowRoom and puts the result back into the field. reload refills the list, and
 * keeps the old entries if the read fails.
 */
#include "ui/settings/RoomsBox.h"

#include "ui/settings/Reported.h"
#include "workflow/settings/StationRooms.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rezori {

RoomsBox::RoomsBox(const Connection& main, QLineEdit& filter, QWidget* parent)
    : QGroupBox(QStringLiteral("诊室"), parent), main_(main), filter_(filter)
{
    auto* grid = new QGridLayout(this);
    rooms_ = new QListWidget(this);
    rooms_->setObjectName(QStringLiteral("LB_Rooms"));
    auto* allow = new QPushButton(QStringLiteral("增加到允许"), this);
    allow->setObjectName(QStringLiteral("B_AllowRoom"));
    auto* clear = new QPushButton(QStringLiteral("清空重新设置"), this);
    clear->setObjectName(QStringLiteral("B_ClearRoomFilter"));
    grid->addWidget(rooms_, 0, 0, 1, 2);
    grid->addWidget(allow, 1, 0);
    grid->addWidget(clear, 1, 1);
    connect(allow, &QPushButton::clicked, this, [this] {
        // Without a selected room the button does nothing.
        if (QListWidgetItem* room = rooms_->currentItem())
            filter_.setText(settings::StationRooms::allowRoom(filter_.text(), room->text()));
    });
    connect(clear, &QPushButton::clicked, &filter_, &QLineEdit::clear);
}

void RoomsBox::reload()
{
    QStringList rooms;
    if (!reported(this, title(), [&] { rooms = settings::StationRooms(main_).rooms(); }))
        return;
    rooms_->clear();
    rooms_->addItems(rooms);
}

}  // namespace rezori
