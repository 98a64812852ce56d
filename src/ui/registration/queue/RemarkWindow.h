#pragma once

#include <QDialog>
#include <optional>

class QComboBox;

namespace rezori {

class Connection;

// "工作队列-备注": a remark for a queue entry, typed or taken from the saved
// phrases; the phrase list's menu saves the typed text under a sort number
// or deletes it.
class RemarkWindow : public QDialog {
    Q_OBJECT

public:
    RemarkWindow(const Connection& main, QWidget* parent = nullptr);

    // The text of "确定"; nullopt after "取消".
    static std::optional<QString> ask(const Connection& main, QWidget* parent);

private:
    void loadPhrases();
    void savePhrase();
    void deletePhrase();

    const Connection& main_;
    QComboBox* phrase_ = nullptr;
};

}  // namespace rezori
