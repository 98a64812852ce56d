#pragma once

#include <QToolBar>

class QFontComboBox;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace rezori {

// The formatting toolbar ToolBar_Re above the report editors. Every control
// acts on the target editor: style controls on its selection, or on the
// style of what is typed next when nothing is selected.
class ReportToolbar : public QToolBar {
    Q_OBJECT

public:
    explicit ReportToolbar(QWidget* parent = nullptr);

    void setTarget(QTextEdit* editor) { target_ = editor; }
    QTextEdit* target() const { return target_; }

    // Shows the editor's selection: bold, italic, underline, bullets, size,
    // font, colour and alignment. The controls' handlers do nothing meanwhile.
    void refreshFrom(const QTextEdit& editor);

private:
    QToolButton* button(const char* objectName, const QString& hint, bool checkable = false);
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    void setBullets(bool on);
    void chooseColour();
    void setLineSpacing(int entry);
    void setVerticalOffset(int twips);

    QTextEdit* target_ = nullptr;
    bool refreshing_ = false;
    QFontComboBox* fontName_ = nullptr;
    QSpinBox* fontSize_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QToolButton* leftAlign_ = nullptr;
    QToolButton* centerAlign_ = nullptr;
    QToolButton* rightAlign_ = nullptr;
    QToolButton* bullets_ = nullptr;
    QToolButton* colour_ = nullptr;
    QSpinBox* lineSpacing_ = nullptr;
};

}  // namespace rezori
