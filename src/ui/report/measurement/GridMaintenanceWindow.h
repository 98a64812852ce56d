#pragma once

#include "report/measurement/CropFrame.h"
#include "report/measurement/MeasurementGrid.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace rezori {

class CropCanvas;
class TSystemParams;

// The window "测量表格维护": the grid templates of the station's folder "测量"
// (tab "表格" shows the chosen one), and "表格裁剪": the template's picture
// with the green crop frame, its four boxes, and "裁剪", which keeps the
// frame's rectangle as the template's crop ("/config/<template>" "left",
// "top", "width", "height") and shows the cut picture.
class GridMaintenanceWindow : public QDialog {
    Q_OBJECT

public:
    GridMaintenanceWindow(TSystemParams& params, QString measurementFolder, QWidget* parent = nullptr);

    // Loads a template by its file name; false when it cannot be read.
    bool choose(const QString& name);
    // "裁剪".
    void cut();
    QRect frame() const;
    void setFrame(const QRect& frame);
    const QImage& cutPicture() const { return cut_; }

private:
    void listTemplates();
    void showFrame();

    TSystemParams& params_;
    QString folder_;
    QString chosen_;
    MeasurementGrid grid_;
    QImage picture_;
    QImage cut_;
    QListWidget* templates_ = nullptr;
    QTableWidget* table_ = nullptr;
    CropCanvas* canvas_ = nullptr;
    QLabel* cutView_ = nullptr;
    QLabel* hint_ = nullptr;
    QSpinBox* boxes_[4] = {};
    bool updating_ = false;
};

}  // namespace rezori
