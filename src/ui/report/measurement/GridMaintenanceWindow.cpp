/*
 * A dialog for keeping measurement grid templates. It lists the *.tab files of a folder, shows the
 * chosen one as a table, and renders it into a picture that the user crops with a frame. The
 * CropCanvas and the four spin boxes edit the same frame. showFrame copies the canvas frame into
 * the boxes while updating_ is set, so the boxes' handler does not push values back. cut crops the
 * picture, writes tmpCut.jpg, stores the frame under "/config/<template>" and moves the frame to
 * the origin at the cut's size.
 */
#include "ui/report/measurement/GridMaintenanceWindow.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/image/JpegFile.h"
#include "core/station/CaseInsensitivePath.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

// These key names serve as the spin boxes' object names, their labels and the parameter keys, all
// in the order left, top, width, height.
const char* const kFrameKeys[4] = {"left", "top", "width", "height"};
// This frame is used before any template is loaded and is the default for each stored key.
const QRect kInitialFrame(0, 0, 20, 20);

}  // namespace

// The picture at full size with the green frame over it; the mouse takes
// the frame by its edges, corners or inside.
class CropCanvas : public QWidget {
public:
    // hint is a label owned outside the canvas and must outlive it. moved is called with the new
    // frame after every drag step.
    CropCanvas(QLabel& hint, std::function<void(const QRect&)> moved, QWidget* parent)
        : QWidget(parent), hint_(hint), moved_(std::move(moved))
    {
        setMouseTracking(true);
    }

    void setPicture(const QImage& picture)
    {
        picture_ = picture;
        // The widget is at least 20 by 20 even for a null picture.
        setFixedSize(picture.size().expandedTo(QSize(20, 20)));
        update();
    }
    void setFrame(const QRect& frame)
    {
        frame_ = frame;
        update();
    }
    const QRect& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, picture_);
        painter.setPen(QPen(Qt::green, 2));
        painter.drawRect(frame_);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The grip, the frame and the press point are kept at press time. Each move then computes
        // the frame from the starting frame and the total offset, instead of adding up small
        // steps.
        grip_ = crop_frame::gripAt(frame_, event->position().toPoint());
        start_ = frame_;
        pressed_ = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        // Only a left-button drag that began on a grip changes the frame. Any other move just
        // updates the hint and the cursor for what lies under the mouse.
        if (event->buttons() & Qt::LeftButton && grip_ != CropGrip::None) {
            frame_ = crop_frame::dragged(start_, grip_, point - pressed_, picture_.size());
            update();
            moved_(frame_);
            return;
        }
        const CropGrip grip = crop_frame::gripAt(frame_, point);
        hint_.setText(crop_frame::hint(grip));
        setCursor(cursorFor(grip));
    }
    // Dropping the grip makes later moves only hover, until the next press.
    void mouseReleaseEvent(QMouseEvent*) override { grip_ = CropGrip::None; }

private:
    static Qt::CursorShape cursorFor(CropGrip grip)
    {
        switch (grip) {
        case CropGrip::Move:
            return Qt::SizeAllCursor;
        case CropGrip::Left:
        case CropGrip::Right:
            return Qt::SizeHorCursor;
        case CropGrip::Top:
        case CropGrip::Bottom:
            return Qt::SizeVerCursor;
        case CropGrip::TopLeft:
        case CropGrip::BottomRight:
            return Qt::SizeFDiagCursor;
        case CropGrip::TopRight:
        case CropGrip::BottomLeft:
            return Qt::SizeBDiagCursor;
        case CropGrip::None:
            break;
        }
        return Qt::ArrowCursor;
    }

    QLabel& hint_;
    std::function<void(const QRect&)> moved_;
    QImage picture_;
    QRect frame_ = kInitialFrame;
    CropGrip grip_ = CropGrip::None;
    QRect start_;
    QPoint pressed_;
};

GridMaintenanceWindow::GridMaintenanceWindow(TSystemParams& params, QString measurementFolder, QWidget* parent)
    : QDialog(parent), params_(params), folder_(std::move(measurementFolder))
{
    setWindowTitle(QStringLiteral("测量表格维护"));
    setObjectName(QStringLiteral("GridMaintenanceWindow"));
    resize(1000, 700);
    auto* layout = new QHBoxLayout(this);
    templates_ = new QListWidget(this);
    templates_->setObjectName(QStringLiteral("GridTemplates"));
    templates_->setMaximumWidth(200);
    // Choosing a row loads that template. The constructor's setCurrentRow(0) loads the first file
    // this way.
    connect(templates_, &QListWidget::currentTextChanged, this, [this](const QString& name) { choose(name); });
    layout->addWidget(templates_);

    auto* tabs = new QTabWidget(this);
    table_ = new QTableWidget(tabs);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs->addTab(table_, QStringLiteral("表格"));

    auto* cropping = new QWidget(tabs);
    auto* cropLayout = new QVBoxLayout(cropping);
    auto* bar = new QHBoxLayout;
    hint_ = new QLabel(cropping);
    hint_->setObjectName(QStringLiteral("CropHint"));
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new QSpinBox(cropping);
        // A stored edge above 5000 shows clamped in its box, while the canvas keeps the real
        // value, because showFrame writes the boxes with updating_ set.
        boxes_[i]->setRange(0, 5000);
        boxes_[i]->setObjectName(QString::fromLatin1(kFrameKeys[i]));
        bar->addWidget(new QLabel(QString::fromLatin1(kFrameKeys[i]), cropping));
        bar->addWidget(boxes_[i]);
        // Any box edit rebuilds the frame from all four boxes. updating_ blocks this while
        // showFrame writes the boxes one by one, so the canvas is not reset from boxes that are
        // only partly written.
        connect(boxes_[i], &QSpinBox::valueChanged, this, [this] {
            if (!updating_)
                canvas_->setFrame(QRect(boxes_[0]->value(), boxes_[1]->value(), boxes_[2]->value(), boxes_[3]->value()));
        });
    }
    auto* cutButton = new QPushButton(QStringLiteral("裁剪"), cropping);
    cutButton->setObjectName(QStringLiteral("CutButton"));
    connect(cutButton, &QPushButton::clicked, this, &GridMaintenanceWindow::cut);
    bar->addWidget(cutButton);
    bar->addStretch(1);
    cropLayout->addLayout(bar);
    cropLayout->addWidget(hint_);
    // The canvas reports each drag step, so the boxes follow the mouse.
    canvas_ = new CropCanvas(*hint_, [this](const QRect&) { showFrame(); }, cropping);
    auto* scroll = new QScrollArea(cropping);
    scroll->setWidget(canvas_);
    cropLayout->addWidget(scroll, 3);
    cutView_ = new QLabel(cropping);
    cutView_->setObjectName(QStringLiteral("CutPicture"));
    auto* cutScroll = new QScrollArea(cropping);
    cutScroll->setWidget(cutView_);
    cutScroll->setWidgetResizable(true);
    cropLayout->addWidget(cutScroll, 2);
    tabs->addTab(cropping, QStringLiteral("表格裁剪"));
    layout->addWidget(tabs, 1);

    listTemplates();
    // The boxes show the initial frame even when the folder holds no template.
    setFrame(kInitialFrame);
    if (templates_->count() > 0)
        templates_->setCurrentRow(0);
}

void GridMaintenanceWindow::listTemplates()
{
    templates_->clear();
    // When the folder does not exist, an empty path is given to filesMatching instead of the
    // folder.
    templates_->addItems(filesMatching(QDir(folder_).exists() ? folder_ : QString(), QStringLiteral("*.tab")));
}

bool GridMaintenanceWindow::choose(const QString& name)
{
    // The name is matched case-insensitively in the folder. An empty name or no match returns
    // false and keeps the previous template.
    const QString path = findCaseInsensitive(folder_, name);
    if (name.isEmpty() || path.isEmpty())
        return false;
    try {
        // A load failure shows the message and leaves grid_, the table and the picture as they
        // were.
        grid_ = MeasurementGrid::load(path);
    } catch (const Error& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
        return false;
    }
    // chosen_ takes the file name as found on disk and becomes the config section for this
    // template's crop.
    chosen_ = QFileInfo(path).fileName();
    table_->clear();
    // The previous template's spans are dropped separately, because clear removes only the items.
    table_->clearSpans();
    table_->setRowCount(grid_.rowCount());
    table_->setColumnCount(grid_.columnCount());
    for (int r = 0; r < grid_.rowCount(); ++r)
        for (int c = 0; c < grid_.columnCount(); ++c) {
            // Covered cells get no item. For example, a cell at (0,0) with columnSpan 3 covers
            // (0,1) and (0,2), and setSpan(0,0,1,3) merges them in the view.
            if (grid_.isCovered(r, c))
                continue;
            table_->setItem(r, c, new QTableWidgetItem(grid_.cell(r, c).text));
            if (grid_.cell(r, c).rowSpan > 1 || grid_.cell(r, c).columnSpan > 1)
                table_->setSpan(r, c, grid_.cell(r, c).rowSpan, grid_.cell(r, c).columnSpan);
        }
    picture_ = grid_.render();
    // The rendered picture is also written as tmpCut.bmp in the template folder.
    picture_.save(QDir(folder_).filePath(QStringLiteral("tmpCut.bmp")));
    canvas_->setPicture(picture_);
    const QString section = QStringLiteral("/config/") + chosen_;
    QRect stored;
    int values[4];
    // A template with no stored crop keys gets the frame 0,0,20,20.
    const int defaults[4] = {kInitialFrame.left(), kInitialFrame.top(), kInitialFrame.width(), kInitialFrame.height()};
    for (int i = 0; i < 4; ++i)
        values[i] = params_.ReadInteger(section, QString::fromLatin1(kFrameKeys[i]), defaults[i]);
    setFrame(QRect(values[0], values[1], values[2], values[3]));
    return true;
}

QRect GridMaintenanceWindow::frame() const
{
    return canvas_->frame();
}

void GridMaintenanceWindow::setFrame(const QRect& frame)
{
    canvas_->setFrame(frame);
    showFrame();
}

void GridMaintenanceWindow::showFrame()
{
    updating_ = true;
    const QRect frame = canvas_->frame();
    const int values[4] = {frame.left(), frame.top(), frame.width(), frame.height()};
    for (int i = 0; i < 4; ++i)
        boxes_[i]->setValue(values[i]);
    updating_ = false;
}

void GridMaintenanceWindow::cut()
{
    // There is nothing to cut before a template has been loaded.
    if (picture_.isNull())
        return;
    const QRect frame = canvas_->frame();
    cut_ = cropGridPicture(picture_, frame);
    writeJpegFile(cut_, QDir(folder_).filePath(QStringLiteral("tmpCut.jpg")));
    // The frame is stored only for a chosen template. If writing or saving the parameters throws,
    // a warning is shown, but the cut picture is still shown.
    if (!chosen_.isEmpty()) {
        const QString section = QStringLiteral("/config/") + chosen_;
        const int values[4] = {frame.left(), frame.top(), frame.width(), frame.height()};
        try {
            for (int i = 0; i < 4; ++i)
                params_.WriteInteger(section, QString::fromLatin1(kFrameKeys[i]), values[i]);
            params_.Save();
        } catch (const Error& e) {
            QMessageBox::warning(this, windowTitle(), e.message());
        }
    }
    cutView_->setPixmap(QPixmap::fromImage(cut_));
    // The frame moves to the origin at the cut's size. For example, a cut at (40,30) of 200 by 100
    // leaves the frame at (0,0,200,100).
    setFrame(QRect(QPoint(0, 0), frame.size()));
}

}  // namespace rezori
