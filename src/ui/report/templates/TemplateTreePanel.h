#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rezori {

class Connection;
class TSystemParams;
class TemplateWindow;

// The tab "通用" of "模板术语": the template tree mod_tree over 常见病变,
// loaded one level at a time as the user walks it, with "R" (reconnect and
// reload), the check boxes "追加", "显示窗口" and "仅使用诊断结论", and
// "正常部位" with its panel of the record's parts (lstCheck_BW). A double
// click takes the template into the template window and, unless "显示窗口"
// is on, writes it into the report at once.
class TemplateTreePanel : public QWidget {
    Q_OBJECT

public:
    TemplateTreePanel(TSystemParams& params, TemplateWindow& window, QWidget* parent = nullptr);

    // Opens the tree on the template connection (outliving the panel); null
    // leaves it empty. The parts source gives the open record's parts text.
    void open(Connection* templates, std::function<QString()> partsText);
    // Loads the root nodes again.
    void reload();

    QTreeWidget* tree() const { return tree_; }

private:
    void loadChildren(QTreeWidgetItem* item);
    void apply(QTreeWidgetItem* item);
    void reconnect();
    void showNormalParts();
    void applyNormalParts();
    void setConclusionOnly(bool on);

    TSystemParams& params_;
    TemplateWindow& window_;
    Connection* templates_ = nullptr;
    std::function<QString()> partsText_;
    QTreeWidget* tree_ = nullptr;
    QCheckBox* conclusionOnly_ = nullptr;
    QWidget* normalPanel_ = nullptr;
    QListWidget* normalParts_ = nullptr;
};

}  // namespace rezori
