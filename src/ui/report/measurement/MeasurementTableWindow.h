#pragma once

#include "report/measurement/MeasurementTableFolder.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextDocumentFragment;
class QTextEdit;

namespace rezori {

// The window "超声测量": the RTF tables of the station's folder "测量".
// Clicking a table shows it in the read-only preview; double-clicking opens
// it in LibreOffice Writer. "发送" hands the whole preview to the report's
// target editor and closes the window half a second later. With
// "开启编辑表格功能" the tables can be added ("增加"), renamed ("修改") and
// deleted ("删除") under the name typed in the name box.
class MeasurementTableWindow : public QWidget {
    Q_OBJECT

public:
    // Inserts the table into the report's target editor as one edit; false
    // when the editor takes nothing.
    using Send = std::function<bool(const QTextDocumentFragment&)>;
    // Starts a program detached with its arguments; false when it cannot start.
    using StartProgram = std::function<bool(const QString& program, const QStringList& arguments)>;

    MeasurementTableWindow(const QString& programDirectory, Send send, QWidget* parent = nullptr);

    // The tables are listed again each time the window is shown.
    void showTables();
    // Tests start no word processor.
    void setStartProgram(StartProgram start) { startProgram_ = std::move(start); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void preview(const QString& table);
    void openInWriter(const QString& table);
    // The table chosen in the list, empty without one.
    QString chosenTable() const;
    void send();
    void addTable();
    void renameTable();
    void removeTable();
    void enableEditing(bool on);

    MeasurementTableFolder folder_;
    Send send_;
    StartProgram startProgram_;
    QListWidget* tables_ = nullptr;
    QTextEdit* preview_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* editing_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
    QTimer closeTimer_;
};

}  // namespace rezori
