/*
 * Shows the members of an object group as a tree and opens a member's own property editor on
 * double-click, Enter or Space. Each node stores a key made of the root key and the 1-based
 * positions leading to it, and findMatchingObject follows that path back through the group. Tree
 * and lookup both use the original object, so the members opened are the group's own and OK has
 * nothing to copy back.
 */
#include "frmObjectGroup.h"

#include "document/clsObject.h"
#include "document/clsObjectGroup.h"
#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "text/modL10.h"

#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int kKeyRole = Qt::UserRole;

// Null for a missing object or one that is not a group, which lets callers pass any member without
// checking its type.
std::shared_ptr<clsObjectGroup> groupOf(const std::shared_ptr<clsObject> &object) {
    return object && object->getObjectType() == frmObjectGroup::kObjectType
               ? std::dynamic_pointer_cast<clsObjectGroup>(object->getObjectData())
               : nullptr;
}
} // namespace

frmObjectGroup::frmObjectGroup(QWidget *parent)
    : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    ui.tviewObjectGroup->setProperty("Tag", QStringLiteral("DNT"));
    ui.tviewObjectGroup->setAccessibleName(ui.lblObjectGroupMessage->text());
    connect(ui.tviewObjectGroup, &QTreeWidget::itemDoubleClicked, this,
            [this] { tviewObjectGroup_DblClick(); });
    ui.tviewObjectGroup->installEventFilter(this);
    connectButtons(ui.cmdOK, nullptr, ui.cmdApply, ui.cmdHelp, nullptr);
    hideApply(true);
    hideCancel(true);
}

void frmObjectGroup::hideApply(bool) {
    ui.cmdApply->setVisible(false);
}

void frmObjectGroup::hideCancel(bool) {
    ui.cmdCancel->setVisible(false);
}

void frmObjectGroup::setOriginalObject(std::shared_ptr<clsObject> &object) {
    PropertyDialog::setOriginalObject(object);
    // Comes after the base call, which sets the m_original read here.
    fillObjectTree(groupOf(m_original));
}

QString frmObjectGroup::nodeKey(const QTreeWidgetItem *node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem *frmObjectGroup::findNode(const QString &key) const {
    for (QTreeWidgetItemIterator it(ui.tviewObjectGroup); *it; ++it)
        if (nodeKey(*it) == key) return *it;
    return nullptr;
}

void frmObjectGroup::fillObjectTree(const std::shared_ptr<clsObjectGroup> &group) {
    if (!group) return;
    clsEventLock lock(m_events);
    ui.tviewObjectGroup->clear();
    // The root's key stays English; what it shows is the language's.
    auto *root = new QTreeWidgetItem(ui.tviewObjectGroup, {modL10::localizeString(kRootKey)});
    // Keys live in the item data, apart from the shown text, so translated or duplicate names do
    // not disturb the lookup.
    root->setData(0, kKeyRole, kRootKey);
    addNodesInTree(kRootKey, group, ui.tviewObjectGroup);
}

// Adds the group's members below the node with parentKey and calls itself for sub-groups. Nothing
// is added when no node has that key.
void frmObjectGroup::addNodesInTree(const QString &parentKey,
                                    const std::shared_ptr<clsObjectGroup> &group,
                                    QTreeWidget *tree) {
    if (!group || !tree) return;
    QTreeWidgetItem *parent = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (nodeKey(*it) == parentKey) {
            parent = *it;
            break;
        }
    if (!parent) return;
    for (int32_t position = 1; position <= group->getNumberOfObjects(); ++position) {
        const auto member = group->getObjectItem(position);
        // A missing member is skipped but its number is not reused, so later keys still agree with
        // getObjectItem.
        if (!member) continue;
        // The first member of a sub-group in second place gets the root key followed by /2/1.
        const QString key = parentKey + QLatin1Char('/') + QString::number(position);
        auto *node = new QTreeWidgetItem(parent, {member->getObjectName()});
        node->setData(0, kKeyRole, key);
        // The node must already be in the tree with its key, because the nested call finds its
        // parent by that key.
        if (member->getObjectType() == kObjectType) addNodesInTree(key, groupOf(member), tree);
    }
}

// Walks the path one position at a time. For /2/1 after the root key, step 2 finds the sub-group
// and step 1 its first member. The root's own key and an empty key fail the prefix test and give
// null.
std::shared_ptr<clsObject> frmObjectGroup::findMatchingObject(const QString &key) const {
    if (!key.startsWith(kRootKey + QLatin1Char('/'))) return nullptr;
    const QStringList path = key.mid(kRootKey.size() + 1).split(QLatin1Char('/'));
    auto group = groupOf(m_original);
    std::shared_ptr<clsObject> member;
    for (const QString &step : path) {
        bool ok = false;
        const int32_t position = step.toInt(&ok);
        if (!group || !ok) return nullptr;
        member = group->getObjectItem(position);
        if (!member) return nullptr;
        // Null when the member is no group; that is fine on the last step, and any further step
        // then ends the walk with null.
        group = groupOf(member);
    }
    // A sub-group's own node opens nothing.
    return member && member->getObjectType() != kObjectType ? member : nullptr;
}

void frmObjectGroup::tviewObjectGroup_DblClick() {
    // Without a current item the key is empty and nothing opens.
    const auto member = findMatchingObject(nodeKey(ui.tviewObjectGroup->currentItem()));
    if (!member) return;
    // The accepted mark is only ever switched on here: after one editor returns true, a later one
    // returning false does not take it back.
    if (member->showPropertyEditor(m_document, false) && !isAccepted()) setAccepted(true);
}

bool frmObjectGroup::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.tviewObjectGroup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            tviewObjectGroup_DblClick();
            // Consumes the key, so that Enter opens the member instead of going on to the dialog,
            // where it could press the default button.
            return true;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}

void frmObjectGroup::cmdOk_Click() {
    accept();
    if (m_original) m_original->setProperty(11, QString());
}
