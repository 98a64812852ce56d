#pragma once

#include "report/phrases/PhraseFiles.h"

#include <QWidget>
#include <memory>

class QComboBox;

namespace rezori {

// The advice panel on the tab "其它": the combo box Cbx_itemJianYi offers the
// advice list "建议.lst", reloaded whenever the panel is shown. A double
// click hands the combo's text on through adviceChosen (the report page adds
// it as the advice memo's last line); its menu adds, removes and saves
// entries.
class AdvicePanel : public QWidget {
    Q_OBJECT

public:
    explicit AdvicePanel(QWidget* parent = nullptr);

    // The list file of the program folder.
    void useProgramDirectory(const QString& programDirectory);
    // Shows the list file again; a missing file leaves the combo empty.
    void reload();

signals:
    void adviceChosen(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Change> void change(Change change);
    void showEntries();

    std::unique_ptr<AdviceList> list_;
    QComboBox* combo_ = nullptr;
};

}  // namespace rezori
