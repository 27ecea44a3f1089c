// "Object Group Properties": the members of a group as a tree, any member that is not itself a
// group opened in its own dialog by a double click (or Enter or Space). The member dialogs
// write straight into the members of the edited group; OK copies nothing back, only has the
// group recompute its bounds. The dialog ends accepted when a member dialog was accepted.
// Apply and Cancel are always hidden. Each node is keyed by its member's index path
// ("object group/2/1": the first member of the second member), so members with equal names, or
// names whose concatenations agree, each get their own node.
#pragma once
#include "PropertyDialog.h"
#include "ui_frmObjectGroup.h"

class clsObjectGroup;
class QTreeWidgetItem;

class frmObjectGroup : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 63;
    static constexpr int32_t kObjectType = 11;
    static inline const QString kRootKey = QStringLiteral("object group");

    explicit frmObjectGroup(QWidget *parent = nullptr);

    void setOriginalObject(std::shared_ptr<clsObject> &object) override;
    // Hidden whatever the flag says.
    void hideApply(bool hide) override;
    void hideCancel(bool hide);
    // Adds the nodes of the group's members under the node with the parent key.
    void addNodesInTree(const QString &parentKey, const std::shared_ptr<clsObjectGroup> &group,
                        QTreeWidget *tree);

    // The node with that key; none when there is no such node.
    QTreeWidgetItem *findNode(const QString &key) const;
    static QString nodeKey(const QTreeWidgetItem *node);

protected:
    void writeValuesToUI(const std::shared_ptr<ILabelObject> &) override {}
    void readValuesFromUI(const std::shared_ptr<ILabelObject> &) override {}
    void cmdOk_Click() override;

private:
    void fillObjectTree(const std::shared_ptr<clsObjectGroup> &group);
    // The member the key names; none for the root, a sub-group's node or an unknown key.
    std::shared_ptr<clsObject> findMatchingObject(const QString &key) const;
    void tviewObjectGroup_DblClick();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::frmObjectGroup ui;
};
