#pragma once

#include "report/phrases/PhraseLibrary.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace rezori {

// The phrase library tab "常用词条": the class list lst_citiao, the phrase
// grid DBGrid_citiao, the class box edt_CiTiaoClassName, the phrase memo
// M_CiTiao and the buttons "使用", "增加", "修改 ", "删除". Phrases go to the
// report page through insertRequested, which inserts at the target editor's
// caret.
class PhraseLibraryPanel : public QWidget {
    Q_OBJECT

public:
    explicit PhraseLibraryPanel(QWidget* parent = nullptr);

    // Opens the library on the template connection for the logged-in user
    // (both outlive the panel) with all phrases and the class list.
    void open(const Connection& templateConnection, const TLoginQX& user);

signals:
    void insertRequested(const QString& text);

private:
    void showAll();
    void showClass(const QString& className);
    void showPhrases(std::vector<Phrase> phrases);
    void takeRow(int row);
    int currentCid() const;
    // Runs a change and, unless refused, shows the whole library again.
    template <typename Change> void change(Change change);
    void tell(const QString& message);

    std::optional<PhraseLibrary> library_;
    const TLoginQX* user_ = nullptr;
    std::vector<Phrase> phrases_;
    QListWidget* classes_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* className_ = nullptr;
    QPlainTextEdit* phrase_ = nullptr;
};

}  // namespace rezori
