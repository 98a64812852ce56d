#pragma once

#include "report/phrases/ListFile.h"

#include <QMessageBox>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rezori {

// "编辑智能词库": the smart phrase list in one memo, a line an entry. A list
// that could not be read is shown empty and cannot be saved over the file.
class SmartPhraseEditor : public QWidget {
    Q_OBJECT

public:
    explicit SmartPhraseEditor(const QString& path, QWidget* parent = nullptr);

    // "刷新": the memo shows the file again (empty when there is none).
    void reload();
    // "保存"; false, with the reason shown, when the file was not written.
    bool save();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The question of "退出": Yes saves and closes, No closes without saving.
    QMessageBox::StandardButton askBeforeExit();
    void exitAsking();
    void updateCount();
    // The memo's entries as the file keeps them.
    QStringList memoLines() const;

    ListFile file_;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* save_ = nullptr;
    bool closing_ = false;
};

}  // namespace rezori
