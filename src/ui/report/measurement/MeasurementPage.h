#pragma once

#include "record/ReportContent.h"
#include "report/measurement/MeasurementGrid.h"
#include "report/rtf/StoredRichText.h"

#include <QPointer>
#include <QTabWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTextEdit;

namespace rezori {

class TSystemParams;

// The capture page's tab "测量": the measurement grid ("测量表格", grid
// `Myce` filled from a ".tab" template of the station's folder "测量"), the
// measurement text ("测量文本", memo `M_ClData`) and the Word-style table
// ("Word表格", editor `re_Celiang` filled from an ".rtf" template). They
// belong to the open examination: shown when it opens, cleared with it and
// handed to its save, which stores the grid's files in the examination's
// folder.
class MeasurementPage : public QTabWidget {
    Q_OBJECT

public:
    MeasurementPage(TSystemParams& params, QString programDirectory, QWidget* parent = nullptr);
    ~MeasurementPage() override;

    // The folder "测量" of the station.
    QString folder() const;

    // The examination's measurements: its texts, and its grid from
    // "CeLiang.xml" of its image folder. A stored grid that cannot be read is
    // told and left alone by the next save.
    void show(const MeasurementTexts& stored, const QString& examinationFolder);
    void clear();
    MeasurementTexts texts() const;
    // Stores or removes the grid's files as the page holds it, and the Word
    // table's file. Throws Error.
    void writeFiles(const QString& examinationFolder) const;

    // "使用表格" of the grid and of the Word table, by file name.
    bool useGridTemplate(const QString& name);
    bool useWordTemplate(const QString& name);
    // The table chosen by the examined parts ("B_JcBWuseGrid").
    void chooseByParts(const QString& partsText);

    QTableWidget* grid() const { return grid_; }
    QPlainTextEdit* text() const { return text_; }
    QTextEdit* wordTable() const { return wordTable_; }
    const MeasurementGrid& gridModel() const { return model_; }

signals:
    // The user changed something the examination saves.
    void changed();
    void message(const QString& text);

private:
    QWidget* buildGridPage();
    QWidget* buildWordPage();
    void listTemplates();
    void showGrid();
    void clearGrid();
    void clearWordTable();
    void showNormalValues(const QString& picture);
    void openFolder();

    TSystemParams& params_;
    QString programDirectory_;
    MeasurementGrid model_;
    QString gridTemplate_;
    bool gridUnreadable_ = false;  // the stored grid could not be read: the save leaves its files
    MeasurementTexts stored_;
    StoredRichText storedWordTable_;
    bool filling_ = false;
    QTableWidget* grid_ = nullptr;
    QComboBox* gridTemplates_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QTextEdit* wordTable_ = nullptr;
    QComboBox* wordTemplates_ = nullptr;
    QPointer<QWidget> normalValues_;
};

}  // namespace rezori
