/*
 * Shows the room's examinations for a date range in a grid: `search` asks the attached `TodayList`
 * for rows, and `showRows` fills the model, renames and sizes the known columns and hides the two
 * status columns. The delegate paints each cell from `rows_`, using the index that column 0 of
 * each grid row holds under `Qt::UserRole`. It picks colours from the print count and, in the name
 * column, colours and icons from the capture and report status. Nothing is searched until `attach`
 * has supplied a list; before that, `open` and `search` return at once.
 */
#include "ui/registration/TodayListPage.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "registration/TodayList.h"
#include "registration/TodayListCells.h"
#include "ui/registration/RecordGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace rezori {

namespace {

// Column widths in characters, and titles, by the row's column names.
struct ColumnLook {
    // Matched against the model's header text without regard to case; only columns named here get
    // a title, a width and an alignment.
    const char* column;
    const char* title;
    // Width in digit widths, before the two digits of padding that `showRows` adds.
    int characters;
    Qt::Alignment alignment;
};

const ColumnLook kColumnLooks[] = {
    {"csid", "超声号", 13, Qt::AlignVCenter | Qt::AlignLeft},
    {"name", "姓名", 12, Qt::AlignVCenter | Qt::AlignLeft},
    {"jianchapart", "部位", 16, Qt::AlignVCenter | Qt::AlignLeft},
    {"sex", "性别", 2, Qt::AlignVCenter | Qt::AlignLeft},
    {"age", "年龄", 2, Qt::AlignVCenter | Qt::AlignLeft},
    {"重复检查", "重复检查", 4, Qt::AlignVCenter | Qt::AlignLeft},
    {"打印次数", "打印次数", 3, Qt::AlignCenter},
    {"baogaoriqi", "检查日期", 6, Qt::AlignVCenter | Qt::AlignLeft},
    {"workRoomName", "站点", 8, Qt::AlignVCenter | Qt::AlignLeft},
};

// Reads an integer column, giving 0 when the column is absent or null, so a missing status column
// behaves like status 0.
int integer(const QSqlRecord& row, const QString& column)
{
    const int index = row.indexOf(column);
    return index < 0 || row.isNull(index) ? 0 : row.value(index).toInt();
}

// Draws the cells by the row's printing and, in the name column, by the
// room's capture and report targets with their icons.
class TodayListDelegate : public QStyledItemDelegate {
public:
    // Keeps references to the page and to its `icons_` member; both belong to the page, which the
    // delegate's parent grid is a child of.
    TodayListDelegate(const TodayListPage& page, const TodayListIcons& icons, QObject* parent)
        : QStyledItemDelegate(parent), page_(page), icons_(icons)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid row is mapped back to `rows_` through the index stored in column 0, so the
        // lookup does not depend on the grid's row order. Without a usable index the cell is
        // painted the default way.
        const QVariant rowIndex = index.model()->index(index.row(), 0).data(Qt::UserRole);
        if (!rowIndex.isValid() || rowIndex.toInt() >= page_.rows().size()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QSqlRecord& row = page_.rows()[rowIndex.toInt()];
        const bool selected = option.state & QStyle::State_Selected;
        // Starts from the row's colours by print count; a selected row keeps these even in the
        // name cell.
        CellColours colours = todayRowColours(integer(row, QStringLiteral("打印次数")), selected);
        QRect textRect = option.rect;
        const bool nameCell = index.column() == page_.nameColumn();
        const int capture = integer(row, QStringLiteral("capReportstatus"));
        const int report = integer(row, QStringLiteral("WeriteReportStatus"));
        if (nameCell) {
            // Reserves room at the right for two icons plus one pixel, so the name never runs
            // under them.
            textRect.setRight(textRect.right() - icons_.noReport.width() - icons_.capture.width() - 1);
            if (!selected) {
                // Only when `nameCellColours` gives a value for this capture and report pair does
                // the name cell take different colours from the rest of the row.
                if (const std::optional<CellColours> name = nameCellColours(capture, report))
                    colours = *name;
            }
        }
        // The pen and fills set here are undone by `restore`, so later cells start with the
        // painter's previous state.
        painter->save();
        painter->fillRect(option.rect, colours.background);
        painter->setPen(colours.text);
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        // Two pixels of inner padding on each side; alignment comes from the item, which
        // `showRows` sets for the known columns.
        painter->drawText(textRect.adjusted(2, 0, -2, 0),
            alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignVCenter | Qt::AlignLeft,
            index.data().toString());
        if (nameCell) {
            const QRect cell = option.rect;
            const int top = cell.top() + 1;
            const QColor info = option.palette.color(QPalette::ToolTipBase);
            // Fills the tooltip base colour behind each icon first, so icons with transparency
            // look the same on any row colour.
            auto drawIcon = [&](const QPixmap& icon, int x) {
                painter->fillRect(QRect(x, top, icon.width(), icon.height()), info);
                painter->drawPixmap(x, top, icon);
            };
            // The capture icon sits at the far right: status 1 draws `capture`, 0 draws
            // `noCapture`, any other value draws nothing.
            if (capture == 0 || capture == 1)
                drawIcon(capture == 1 ? icons_.capture : icons_.noCapture, cell.right() - icons_.noCapture.width() - 1);
            // The report icon sits left of the capture slot: report 0 draws `noReport` and 1 draws
            // `report`; other values draw none.
            if (report == 0)
                drawIcon(icons_.noReport, cell.right() - icons_.noReport.width() - icons_.capture.width() - 1);
            else if (report == 1)
                drawIcon(icons_.report, cell.right() - icons_.noReport.width() - icons_.noCapture.width() - 1);
        }
        painter->restore();
    }

private:
    const TodayListPage& page_;
    const TodayListIcons& icons_;
};

}  // namespace

// No separator is added, so `programDirectory` must already end with one for the path to land
// inside its "resource" folder.
TodayListIcons TodayListIcons::load(const QString& programDirectory)
{
    const QString folder = programDirectory + QStringLiteral("resource");
    auto picture
        = [&folder](const char* name) { return QPixmap(findCaseInsensitive(folder, QString::fromUtf8(name))); };
    return {picture(kCaptureIcon), picture(kNoCaptureIcon), picture(kReportIcon), picture(kNoReportIcon)};
}

// The icons are moved into the page, and the delegate reads them through a reference to this
// member.
TodayListPage::TodayListPage(TodayListIcons icons, QWidget* parent) : QWidget(parent), icons_(std::move(icons))
{
    setObjectName(QStringLiteral("TabSheet_TodayList"));
    count_ = new QLabel(QStringLiteral("共检索到0例"), this);
    count_->setObjectName(QStringLiteral("Lbl_TodayCount"));
    grid_ = makeGrid(this, "DBGrid_Today");
    grid_->setItemDelegate(new TodayListDelegate(*this, icons_, grid_));
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DTP_TodayFrom"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("DTP_TodayTo"));
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Both ends start at today; `open` replaces them with the list's opening days.
        date->setDate(QDate::currentDate());
    }
    unprinted_ = new QCheckBox(QStringLiteral("未打印"), this);
    unprinted_->setObjectName(QStringLiteral("CB_NotPrinted"));
    unprinted_->setStyleSheet(QStringLiteral("color: blue"));
    auto* searchButton = new QPushButton(QStringLiteral("检索"), this);
    searchButton->setObjectName(QStringLiteral("Btn_TodaySearch"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("从:"), this));
    bar->addWidget(from_);
    bar->addWidget(new QLabel(QStringLiteral("到:"), this));
    bar->addWidget(to_);
    bar->addWidget(unprinted_);
    bar->addWidget(searchButton);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(count_);
    layout->addWidget(grid_, 1);
    layout->addLayout(bar);

    // The checkbox text turns red while only unprinted rows are asked for, and back to blue when
    // unchecked.
    connect(unprinted_, &QCheckBox::toggled, this, [this](bool on) {
        unprinted_->setStyleSheet(on ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    });
    connect(searchButton, &QPushButton::clicked, this, &TodayListPage::search);
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        // A double click outside the range of `rows_` emits nothing.
        const int index = currentRowIndex(*grid_);
        if (index >= 0 && index < rows_.size())
            emit openRequested(rows_[index].value(QStringLiteral("id")).toInt());
    });
}

TodayListPage::~TodayListPage() = default;

void TodayListPage::attach(std::unique_ptr<TodayList> list)
{
    list_ = std::move(list);
}

void TodayListPage::open()
{
    if (!list_)
        return;
    // The dates are set before `search`, which reads them from the two date edits.
    const DayRange days = list_->openingDays(QDate::currentDate());
    from_->setDate(days.from.date());
    to_->setDate(days.to.date());
    search();
}

void TodayListPage::search()
{
    if (!list_)
        return;
    try {
        // The name column index and the part width are read before the rows, so the delegate and
        // `showRows` use the values that match this result.
        nameColumn_ = list_->nameColumnIndex();
        partWidth_ = list_->partColumnWidth();
        rows_ = list_->search(from_->date(), to_->date(), unprinted_->isChecked());
    } catch (const Error& e) {
        WriteLog(QStringLiteral("当日列表"), e.message());
        QMessageBox::warning(
            this, QStringLiteral("当日列表"), QStringLiteral("检索当日列表失败，请检查数据库连接。\n") + e.message());
        return;
    }
    showRows();
}

void TodayListPage::showNumber(const QString& csid)
{
    // `open` resets the dates and searches again, so the number is looked for in a fresh list.
    open();
    const QAbstractItemModel* model = grid_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The grid is scanned in display order and stops at the first row whose `csid` matches
        // exactly; with no match the selection is left unchanged.
        const int index = model->index(row, 0).data(Qt::UserRole).toInt();
        if (index >= 0 && index < rows_.size() && rows_[index].value(QStringLiteral("csid")).toString() == csid) {
            grid_->selectRow(row);
            grid_->scrollTo(model->index(row, 0));
            return;
        }
    }
}

void TodayListPage::showRows()
{
    // The grid's model is assumed to be a `QStandardItemModel`, as `makeGrid` is expected to set
    // it up.
    auto* model = static_cast<QStandardItemModel*>(grid_->model());
    fillGrid(*model, rows_, {});
    const int characterWidth = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString name = model->headerData(column, Qt::Horizontal).toString();
        for (const ColumnLook& look : kColumnLooks) {
            if (name.compare(QString::fromUtf8(look.column), Qt::CaseInsensitive) != 0)
                continue;
            const QString title = QString::fromUtf8(look.title);
            model->setHeaderData(column, Qt::Horizontal, title);
            // The part column's width comes from `partWidth_`, which the list supplies, instead of
            // the table's fixed 16.
            const bool part = name.compare(QStringLiteral("jianchapart"), Qt::CaseInsensitive) == 0;
            // Never narrower than its title: the widths count digits, a title is in Chinese.
            const int titleWidth
                = grid_->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 2 * characterWidth;
            // For example, with a 7-pixel digit, "name" gets (12+2)*7 = 98 pixels. For "sex",
            // (2+2)*7 = 28 is below a 28-pixel title plus 14, so the title's 42 pixels win.
            grid_->setColumnWidth(
                column, std::max(titleWidth, ((part ? partWidth_ : look.characters) + 2) * characterWidth));
            for (int row = 0; row < model->rowCount(); ++row)
                model->item(row, column)->setTextAlignment(look.alignment);
        }
    }
    // The marks and the key are read by the drawing, not shown.
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString name = model->headerData(column, Qt::Horizontal).toString();
        // This loop reads the headers after the renaming above; the two status columns have no
        // entry in the table, so they keep their raw names and are found here.
        grid_->setColumnHidden(column,
            name.compare(QStringLiteral("capReportstatus"), Qt::CaseInsensitive) == 0
                || name.compare(QStringLiteral("WeriteReportStatus"), Qt::CaseInsensitive) == 0);
    }
    // The count is the number of rows fetched, including those in hidden columns' rows, which are
    // all shown.
    count_->setText(QStringLiteral("共检索到 %1 例").arg(rows_.size()));
}

}  // namespace rezori
