/*
 * Runs a dialog with three tabs, for groups, categories and products, and passes the user's
 * changes on to m_manager. Handlers ask for a name or a confirmation, have the manager change the
 * data, then refill the affected boxes and recompute the button states. The boxes are linked by
 * displayed text: the entry in cboGroups decides what lstCategories holds, and the one in
 * cboCategories what lstProducts holds. m_groupsTag and m_categoriesTag remember the entry a list
 * was last filled for, so opening a tab can refill it. Refills hold a lock on m_events, which
 * keeps the list selection handlers quiet. initializeValues must run before the dialog is shown.
 */
#include "frmStandardTemplateManager.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "frmExportTemplates.h"
#include "frmLabelProduct.h"
#include "modTemplateDialogs.h"
#include "modTemplateFiles.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "templates/clsCategoryInfo.h"
#include "templates/clsGroupInfo.h"
#include "text/modL10.h"
#include "text/modMSGTemplate.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

namespace {
// The entries that stand for no one group, category or product, as the lists show them.
QString allCategories() {
    // The text is fetched again on each call and compared with what the combos show. It therefore
    // has to equal the entry that m_manager puts there, or the entry would be taken for a real
    // group name.
    return modL10::localizeString(QStringLiteral("All Categories"));
}
QString unassignedCategories() {
    return modL10::localizeString(QStringLiteral("Unassigned Categories"));
}
QString allProducts() {
    return modL10::localizeString(QStringLiteral("All Products"));
}
QString unassignedProducts() {
    return modL10::localizeString(QStringLiteral("Unassigned Products"));
}
// Sits at index 0 of both Move To combos; the move handlers read an index of 0 or less as no
// destination chosen.
QString selectEntry() {
    return modL10::localizeString(QStringLiteral("Select..."));
}
// Limit in QString characters for names typed by the user. Longer input is cut without a message,
// so 65 characters become the first 60.
constexpr int kNameLength = 60;

bool equalNoCase(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// Covers the entries of the group combo and of the category combo, so fillMoveToCombo can use the
// one test for both. The match is exact, unlike equalNoCase.
bool isPseudoEntry(const QString &text) {
    return text == allCategories() || text == unassignedCategories() || text == allProducts() ||
           text == unassignedProducts();
}
int selectedCount(const QListWidget *list) {
    return static_cast<int>(list->selectedItems().size());
}
// The list's current item made the one selected item, as a refill leaves it.
void selectCurrentOnly(QListWidget *list) {
    // Without a current item the selection stays as it is. Both calls below emit
    // itemSelectionChanged, so callers hold an event lock while they use this.
    if (QListWidgetItem *current = list->currentItem()) {
        list->clearSelection();
        current->setSelected(true);
    }
}
// Trimming comes before the cut, so leading blanks do not use up the length. Input of blanks alone
// gives an empty string, which the callers take as nothing to do.
QString askName(const QString &prompt, const QString &title, const QString &proposal) {
    return modMessages::showInputBox(prompt, title, proposal).trimmed().left(kNameLength);
}
// The pointer member is open to its users because the delete methods must switch back to the
// normal cursor while their question is on screen.
struct Wait {
    Wait() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};
} // namespace

frmStandardTemplateManager::frmStandardTemplateManager(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Wraps a member function in a lambda that drops the bool sent by clicked, so the handlers
    // need no parameter.
    const auto on = [this](QPushButton *button, void (frmStandardTemplateManager::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(ui.cmdAddGroup, &frmStandardTemplateManager::cmdAddGroup_Click);
    on(ui.cmdRenameGroup, &frmStandardTemplateManager::cmdRenameGroup_Click);
    on(ui.cmdDuplicateGroup, &frmStandardTemplateManager::cmdDuplicateGroup_Click);
    on(ui.cmdDeleteGroup, &frmStandardTemplateManager::cmdDeleteGroup_Click);
    on(ui.cmdAddCategory, &frmStandardTemplateManager::cmdAddCategory_Click);
    on(ui.cmdRenameCategory, &frmStandardTemplateManager::cmdRenameCategory_Click);
    on(ui.cmdDuplicateCategory, &frmStandardTemplateManager::cmdDuplicateCategory_Click);
    on(ui.cmdDeleteCategory, &frmStandardTemplateManager::cmdDeleteCategory_Click);
    on(ui.cmdMoveToGroup, &frmStandardTemplateManager::cmdMoveToGroup_Click);
    on(ui.cmdAddProduct, &frmStandardTemplateManager::cmdAddProduct_Click);
    on(ui.cmdEditProduct, &frmStandardTemplateManager::cmdEditProduct_Click);
    on(ui.cmdDuplicateProduct, &frmStandardTemplateManager::cmdDuplicateProduct_Click);
    on(ui.cmdDeleteProduct, &frmStandardTemplateManager::cmdDeleteProduct_Click);
    on(ui.cmdMoveToCategory, &frmStandardTemplateManager::cmdMoveToCategory_Click);
    on(ui.cmdSearch, &frmStandardTemplateManager::cmdSearch_Click);
    on(ui.cmdImport, &frmStandardTemplateManager::cmdImport_Click);
    on(ui.cmdExport, &frmStandardTemplateManager::cmdExport_Click);
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { accept(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.sstMasterTable, &QTabWidget::currentChanged, this,
            [this] { sstMasterTable_Click(); });
    // activated is emitted when the user picks an entry, not when code calls setCurrentIndex. A
    // combo moved by code therefore leaves its list unfilled, and refreshUIForTabs catches up by
    // comparing the tags.
    connect(ui.cboGroups, &QComboBox::activated, this, [this] { cboGroups_Click(); });
    connect(ui.cboCategories, &QComboBox::activated, this, [this] { cboCategories_Click(); });
    // Unlike activated, itemSelectionChanged also fires when code changes the selection. The
    // handlers for the three lists therefore check the event lock first.
    connect(ui.lstGroups, &QListWidget::itemSelectionChanged, this, [this] { lstGroups_Click(); });
    connect(ui.lstCategories, &QListWidget::itemSelectionChanged, this,
            [this] { lstCategories_Click(); });
    connect(ui.lstProducts, &QListWidget::itemSelectionChanged, this,
            [this] { lstProducts_Click(); });
    connect(ui.lstGroups, &QListWidget::itemDoubleClicked, this, [this] { lstGroups_DblClick(); });
    connect(ui.lstCategories, &QListWidget::itemDoubleClicked, this,
            [this] { lstCategories_DblClick(); });
    connect(ui.lstProducts, &QListWidget::itemDoubleClicked, this,
            [this] { lstProducts_DblClick(); });
    // Comes after setupUi, since the widgets whose texts are localized must exist.
    modL10::localizeForm(this);
}

frmStandardTemplateManager::~frmStandardTemplateManager() = default;

// Second step of construction: the constructor only wires the widgets, and the boxes are filled
// here. The template base is set first because the fills that follow read from the manager.
void frmStandardTemplateManager::initializeValues() {
    clsEventLock lock(m_events);
    m_manager.setTemplateBase(0);
    initializeUI();
}

// ---- Fillers ----

void frmStandardTemplateManager::initializeGroupBox(controls::IListControl *box,
                                                    const QString &select, bool all,
                                                    bool unassigned) {
    // The two flags ask for the pseudo entries. The combos are filled with both set to true so
    // they can show everything or the unassigned items; the list on the Groups tab gets false for
    // both, as its rows are things to rename or delete.
    Wait wait;
    clsEventLock lock(m_events);
    m_manager.fillBoxWithGroups(box, select, all, unassigned);
}

void frmStandardTemplateManager::initializeCategoryBoxWithAllCategories(controls::IListControl *box,
                                                                        const QString &select,
                                                                        bool all, bool unassigned) {
    Wait wait;
    // Many callers hold a lock of their own already, so locks on m_events nest. Events must stay
    // locked until the outermost one goes out of scope.
    clsEventLock lock(m_events);
    m_manager.fillBoxWithAllCategories(box, select, all, unassigned);
}

void frmStandardTemplateManager::fillCategoryBoxForProperGroup(controls::IListControl *box,
                                                               const QString &select,
                                                               const QString &groupEntry) {
    Wait wait;
    clsEventLock lock(m_events);
    // Pseudo entries are tested first, and whatever is left is taken as the name of a group. With
    // "Unassigned Categories" in the combo the second branch runs; with "Office" the third one
    // asks for the categories in that group.
    if (equalNoCase(groupEntry, allCategories()))
        m_manager.fillBoxWithAllCategories(box, select, false, false);
    else if (equalNoCase(groupEntry, unassignedCategories()))
        m_manager.fillBoxWithUnassignedCategories(box, select);
    else
        m_manager.fillBoxWithCategoriesInGroup(groupEntry, box, select, false);
    // Works on lstCategories whatever box was passed, so box has to be a wrapper of that list. It
    // leaves one row selected, which is the state the Rename and Duplicate buttons need.
    selectCurrentOnly(ui.lstCategories);
}

void frmStandardTemplateManager::fillProductBoxForProperCategory(controls::IListControl *box,
                                                                 const QString &select,
                                                                 const QString &categoryEntry) {
    Wait wait;
    clsEventLock lock(m_events);
    // Same choice as for categories, one level down: the entry is All Products, Unassigned
    // Products or else the name of a category.
    if (equalNoCase(categoryEntry, allProducts()))
        m_manager.fillBoxWithAllProducts(box, select);
    else if (equalNoCase(categoryEntry, unassignedProducts()))
        m_manager.fillBoxWithUnassignedProducts(box, select);
    else
        m_manager.fillBoxWithProductsInCategory(categoryEntry, box, select);
    // As above, this assumes that box wraps lstProducts.
    selectCurrentOnly(ui.lstProducts);
}

// Reads the current item, which in a list with multiple selection is the row with the focus and
// need not be the only one selected. Without a current item the result is empty.
QString frmStandardTemplateManager::getSelectedGroupName() const {
    const QListWidgetItem *item = ui.lstGroups->currentItem();
    return item ? item->text() : QString();
}

QString frmStandardTemplateManager::getSelectedCategoryName() const {
    const QListWidgetItem *item = ui.lstCategories->currentItem();
    return item ? item->text() : QString();
}

// ---- Button states, Move To, tabs ----

void frmStandardTemplateManager::refreshGroupUIButtons(bool followCombo) {
    clsEventLock lock(m_events);
    QListWidget *list = ui.lstGroups;
    // NoUpdate makes the first row current without selecting it, so a list with nothing selected
    // keeps its buttons disabled.
    if (list->count() > 0 && !list->currentItem())
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const int n = list->count(), s = selectedCount(list);
    ui.cmdDeleteGroup->setEnabled(n > 0 && s > 0);
    ui.cmdRenameGroup->setEnabled(n > 0 && s == 1);
    ui.cmdDuplicateGroup->setEnabled(n > 0 && s == 1);
    if (!followCombo) return;
    // Moves the combo of the Categories tab to the group current here. Its category list is not
    // refilled at this point; m_groupsTag now differs from the combo's text, and that triggers the
    // refill when the tab is opened. A name missing from the combo leaves it unchanged.
    const int index = ui.cboGroups->findText(getSelectedGroupName(), Qt::MatchExactly);
    if (index >= 0) ui.cboGroups->setCurrentIndex(index);
}

void frmStandardTemplateManager::refreshCategoryUIButtons(bool followCombo) {
    clsEventLock lock(m_events);
    QListWidget *list = ui.lstCategories;
    if (list->count() > 0 && !list->currentItem())
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const int n = list->count(), s = selectedCount(list);
    ui.cmdDeleteCategory->setEnabled(n > 0 && s > 0);
    ui.cmdRenameCategory->setEnabled(n > 0 && s == 1);
    ui.cmdDuplicateCategory->setEnabled(n > 0 && s == 1);
    if (!followCombo) return;
    // Same link between the category list and the combo on the Products tab, with m_categoriesTag
    // as the marker for a later refill.
    const int index = ui.cboCategories->findText(getSelectedCategoryName(), Qt::MatchExactly);
    if (index >= 0) ui.cboCategories->setCurrentIndex(index);
}

void frmStandardTemplateManager::refreshProductUIButtons() {
    clsEventLock lock(m_events);
    QListWidget *list = ui.lstProducts;
    if (list->count() > 0 && !list->currentItem())
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const int n = list->count(), s = selectedCount(list);
    ui.cmdDeleteProduct->setEnabled(n > 0 && s > 0);
    // Export goes with Delete here because both take the whole selection, while Edit and Duplicate
    // open one product.
    ui.cmdExport->setEnabled(n > 0 && s > 0);
    ui.cmdEditProduct->setEnabled(n > 0 && s == 1);
    ui.cmdDuplicateProduct->setEnabled(n > 0 && s == 1);
}

void frmStandardTemplateManager::refreshMoveToGroupButtons() {
    // A move takes the shown group as its source. With All Categories shown there is no single
    // source group, so moving is off even when rows are selected; Unassigned Categories is
    // accepted as a source.
    const bool on = selectedCount(ui.lstCategories) > 0 &&
                    !equalNoCase(ui.cboGroups->currentText(), allCategories());
    ui.cmdMoveToGroup->setEnabled(on);
    ui.cboMoveToGroup->setEnabled(on);
}

void frmStandardTemplateManager::refreshMoveToCategoryButtons() {
    const bool on = selectedCount(ui.lstProducts) > 0 &&
                    !equalNoCase(ui.cboCategories->currentText(), allProducts());
    ui.cmdMoveToCategory->setEnabled(on);
    ui.cboMoveToCategory->setEnabled(on);
}

void frmStandardTemplateManager::refreshMoveToGroupUI() {
    refreshMoveToGroupButtons();
    // currentText returns a copy, made before fillMoveToCombo clears the same combo. That is how
    // the user's earlier choice survives the refill.
    fillMoveToCombo(ui.cboGroups, ui.cboMoveToGroup, ui.cboMoveToGroup->currentText());
}

void frmStandardTemplateManager::refreshMoveToCategoryUI() {
    refreshMoveToCategoryButtons();
    fillMoveToCombo(ui.cboCategories, ui.cboMoveToCategory, ui.cboMoveToCategory->currentText());
}

// Rebuilds a Move To combo from the entries of the combo it depends on, so source has to be up to
// date before the call.
void frmStandardTemplateManager::fillMoveToCombo(QComboBox *source, QComboBox *target,
                                                 const QString &select) {
    clsEventLock lock(m_events);
    target->clear();
    target->addItem(selectEntry());
    // Index 0 is the Select... entry, so 0 also serves as not found yet. A choice that is no
    // longer offered falls back to it.
    int chosen = 0;
    for (int i = 0; i < source->count(); ++i) {
        const QString entry = source->itemText(i);
        // Leaves out the shown entry, since moving something to where it already is makes no
        // sense, and the pseudo entries, which are no destinations. Given All Categories, A, B, C
        // with A shown and select "c", the target holds Select..., B, C and chosen becomes 3 - 1 =
        // 2.
        if (i == source->currentIndex() || isPseudoEntry(entry)) continue;
        target->addItem(entry);
        if (chosen == 0 && equalNoCase(entry, select)) chosen = target->count() - 1;
    }
    target->setCurrentIndex(chosen);
}

void frmStandardTemplateManager::refreshUIForTabs() {
    const int tab = ui.sstMasterTable->currentIndex();
    ui.fraGroups->setVisible(tab == 0);
    ui.fraCategories->setVisible(tab == 1);
    ui.fraProducts->setVisible(tab == 2);
    // Fills a list late, when its tab is opened and the combo no longer shows the entry in the
    // tag. If the list was filled for "Home" and the combo has since followed the group list to
    // "Office", the handler refills it and sets the tag to "Office".
    if (tab == 1 && ui.cboGroups->currentText() != m_groupsTag) cboGroups_Click();
    if (tab == 2 && ui.cboCategories->currentText() != m_categoriesTag) cboCategories_Click();
}

void frmStandardTemplateManager::initializeUI() {
    Wait wait;
    clsEventLock lock(m_events);
    QtListControl groups(ui.lstGroups), groupCombo(ui.cboGroups), categories(ui.lstCategories),
        categoryCombo(ui.cboCategories), products(ui.lstProducts);
    // The order matters from here on: each combo is filled before the list that depends on its
    // text, and before the Move To combo that copies its entries.
    initializeGroupBox(&groups, QString(), false, false);
    selectCurrentOnly(ui.lstGroups);
    initializeGroupBox(&groupCombo, QString(), true, true);
    fillCategoryBoxForProperGroup(&categories, QString(), ui.cboGroups->currentText());
    refreshMoveToGroupUI();
    initializeCategoryBoxWithAllCategories(&categoryCombo, QString(), true, true);
    fillProductBoxForProperCategory(&products, QString(), ui.cboCategories->currentText());
    refreshMoveToCategoryUI();
    // The button states from the start, the combos keeping their pseudo entries.
    refreshGroupUIButtons(false);
    refreshCategoryUIButtons(false);
    refreshProductUIButtons();
    // The lock is still held, so the combo handlers this may call return at once. Here it only
    // decides which frame is visible.
    refreshUIForTabs();
}

// Also called by refreshUIForTabs, not just on a user's choice. The list is filled first because
// both refresh calls count its selected rows.
void frmStandardTemplateManager::cboGroups_Click() {
    if (m_events->areEventsLocked()) return;
    QtListControl categories(ui.lstCategories);
    fillCategoryBoxForProperGroup(&categories, QString(), ui.cboGroups->currentText());
    refreshCategoryUIButtons();
    refreshMoveToGroupUI();
    // Set after the fill, so the tag names the entry whose categories the list holds. While it
    // equals the combo's text, opening the tab costs no refill.
    m_groupsTag = ui.cboGroups->currentText();
}

void frmStandardTemplateManager::cboCategories_Click() {
    if (m_events->areEventsLocked()) return;
    QtListControl products(ui.lstProducts);
    fillProductBoxForProperCategory(&products, QString(), ui.cboCategories->currentText());
    refreshProductUIButtons();
    refreshMoveToCategoryUI();
    // Counterpart of m_groupsTag for the product list.
    m_categoriesTag = ui.cboCategories->currentText();
}

void frmStandardTemplateManager::lstGroups_Click() {
    if (!m_events->areEventsLocked()) refreshGroupUIButtons();
}
void frmStandardTemplateManager::lstCategories_Click() {
    if (m_events->areEventsLocked()) return;
    refreshCategoryUIButtons();
    // Only the enabled state depends on the selection. The destinations depend on the shown group,
    // so the Move To combo is not rebuilt here.
    refreshMoveToGroupButtons();
}
void frmStandardTemplateManager::lstProducts_Click() {
    if (m_events->areEventsLocked()) return;
    refreshProductUIButtons();
    refreshMoveToCategoryButtons();
}
void frmStandardTemplateManager::lstGroups_DblClick() {
    // A double-click can leave several rows selected, and a rename needs one, so the same
    // condition applies as for the Rename button.
    if (selectedCount(ui.lstGroups) == 1) cmdRenameGroup_Click();
}
void frmStandardTemplateManager::lstCategories_DblClick() {
    if (selectedCount(ui.lstCategories) == 1) cmdRenameCategory_Click();
}
void frmStandardTemplateManager::lstProducts_DblClick() {
    if (selectedCount(ui.lstProducts) == 1) runLabelProduct(1);
}

// ---- Groups and categories ----

void frmStandardTemplateManager::addGroup(const QString &name) {
    if (name.isEmpty()) return;
    // The checks run before anything is stored, and a refused name leaves data and boxes as they
    // were.
    if (m_manager.isReservedWord(name)) return modMSGTemplate::showReservedGroupNameMsg(name);
    if (m_manager.isGroupPresent(name)) return modMSGTemplate::showGroupExistsMsg();
    clsGroupInfo group;
    group.setName(name);
    if (!m_manager.addGroup(&group)) return;
    clsEventLock lock(m_events);
    QtListControl groups(ui.lstGroups), combo(ui.cboGroups);
    // The list moves to the new group, while the combo on the Categories tab keeps its entry, so
    // adding a group does not by itself change which categories are shown.
    initializeGroupBox(&groups, name, false, false);
    selectCurrentOnly(ui.lstGroups);
    initializeGroupBox(&combo, ui.cboGroups->currentText(), true, true);
}

void frmStandardTemplateManager::cmdAddGroup_Click() {
    QtListControl groups(ui.lstGroups);
    // The proposal is made unique against the names in the list; the user may type another, so
    // addGroup still tests for a name in use.
    const QString name =
        askName(QStringLiteral("Specify a group name:"), QStringLiteral("Add Group"),
                modUtilities::getUniqueName(&groups, QStringLiteral("Group")));
    if (!name.isEmpty()) {
        addGroup(name);
        fillMoveToCombo(ui.cboGroups, ui.cboMoveToGroup, ui.cboMoveToGroup->currentText());
    }
    refreshGroupUIButtons();
}

// Shows the message itself, so a caller only has to stop on false. The old name is looked up too,
// since the group may be gone from the data although the list still shows it.
bool frmStandardTemplateManager::checkForGroupUpdate(const QString &oldName,
                                                     const QString &newName) {
    if (m_manager.isReservedWord(newName)) {
        modMSGTemplate::showReservedGroupNameMsg(newName);
        return false;
    }
    if (!m_manager.isGroupPresent(oldName)) {
        modMSGTemplate::showGroupNameNotFoundMsg();
        return false;
    }
    // Equal names skip the test, as a group would otherwise be reported as clashing with itself.
    if (newName != oldName && m_manager.isGroupPresent(newName)) {
        modMSGTemplate::showGroupNameExistsMsg();
        return false;
    }
    return true;
}

// The same three tests for categories, used both by duplicateCategory and by
// updateSelectedCategory.
bool frmStandardTemplateManager::checkForCategoryUpdate(const QString &oldName,
                                                        const QString &newName) {
    if (m_manager.isReservedWord(newName)) {
        modMSGTemplate::showReservedCategoryNameMsg(newName);
        return false;
    }
    if (!m_manager.isCategoryPresent(oldName)) {
        modMSGTemplate::showCategoryNameNotFoundMsg();
        return false;
    }
    if (newName != oldName && m_manager.isCategoryPresent(newName)) {
        modMSGTemplate::showCategoryNameExistsMsg();
        return false;
    }
    return true;
}

void frmStandardTemplateManager::duplicateGroup(const QString &name) {
    if (ui.lstGroups->count() == 0) return;
    if (!ui.lstGroups->currentItem()) ui.lstGroups->setCurrentRow(0);
    const QString source = getSelectedGroupName();
    clsEventLock lock(m_events);
    QtListControl categories(ui.lstCategories), groups(ui.lstGroups), combo(ui.cboGroups);
    // The category list serves as a carrier: it is loaded with the source group's categories and
    // later handed to updateGroupCategoriesForGroupName, which stores them for the new group. Do
    // not refill it in between.
    m_manager.fillBoxWithCategoriesInGroup(source, &categories, QString(), false);
    const auto record = m_manager.getGroupData(source);
    if (!record) return;
    // The copy is the source's record under another name, so its other data goes along. The record
    // is added before the categories are attached to it.
    record->setName(name);
    if (!checkForGroupUpdate(source, name)) return;
    if (!m_manager.addGroup(record.get())) return;
    if (!m_manager.updateGroupCategoriesForGroupName(name, &categories)) return;
    initializeGroupBox(&groups, name, false, false);
    selectCurrentOnly(ui.lstGroups);
    initializeGroupBox(&combo, ui.cboGroups->currentText(), true, true);
    // Puts back the categories that belong to the shown combo entry, since the list was used for
    // the copy above.
    fillCategoryBoxForProperGroup(&categories, QString(), ui.cboGroups->currentText());
}

void frmStandardTemplateManager::cmdDuplicateGroup_Click() {
    if (selectedCount(ui.lstGroups) == 1) {
        QtListControl groups(ui.lstGroups);
        const QString name = askName(QStringLiteral("Specify a group name for the duplicate:"),
                                     QStringLiteral("Duplicate Group"),
                                     modUtilities::getUniqueName(&groups, QStringLiteral("Group")));
        if (!name.isEmpty()) {
            duplicateGroup(name);
            fillMoveToCombo(ui.cboGroups, ui.cboMoveToGroup, ui.cboMoveToGroup->currentText());
        }
    }
    refreshGroupUIButtons();
}

// Changes the stored record only; the boxes are left to renameGroup, which runs after a true
// result.
bool frmStandardTemplateManager::updateSelectedGroup(const QString &newName) {
    const QString oldName = getSelectedGroupName();
    // A change of case alone counts as no change, so "office" to "Office" returns false and
    // nothing is stored.
    if (newName.isEmpty() || equalNoCase(newName, oldName)) return false;
    const auto record = m_manager.getGroupData(oldName);
    if (!record) return false;
    record->setName(newName);
    return m_manager.updateGroup(record.get(), oldName);
}

void frmStandardTemplateManager::renameGroup(const QString &newName) {
    if (ui.lstGroups->count() == 0) return;
    clsEventLock lock(m_events);
    if (!ui.lstGroups->currentItem()) ui.lstGroups->setCurrentRow(0);
    QtListControl groups(ui.lstGroups), combo(ui.cboGroups);
    // Must be read before the refills, while list and combo both still hold the old name. If the
    // combo shows the renamed group it has to select the new name, because the old one is no
    // longer in the data.
    const bool shown = getSelectedGroupName() == ui.cboGroups->currentText();
    initializeGroupBox(&combo, shown ? newName : ui.cboGroups->currentText(), true, true);
    if (shown) m_groupsTag.clear(); // the list below it is filled again on the next visit
    initializeGroupBox(&groups, newName, false, false);
    selectCurrentOnly(ui.lstGroups);
    refreshGroupUIButtons();
}

void frmStandardTemplateManager::cmdRenameGroup_Click() {
    // Kept for the whole method: after renameGroup the current item carries the new name, and the
    // old one is still needed for the Move To choice.
    const QString oldName = getSelectedGroupName();
    const QString name = askName(QStringLiteral("Enter a new name for the group:\r\n'") + oldName +
                                     QLatin1Char('\''),
                                 QStringLiteral("Rename Group"), oldName);
    if (!name.isEmpty() && updateSelectedGroup(name)) {
        renameGroup(name);
        // The chosen destination may be the group just renamed. With "Office" chosen and renamed
        // to "Home", "Home" is passed on; looking for "Office" would drop the choice back to
        // Select....
        const QString chosen = ui.cboMoveToGroup->currentText();
        fillMoveToCombo(ui.cboGroups, ui.cboMoveToGroup,
                        equalNoCase(oldName, chosen) ? name : chosen);
    }
    refreshGroupUIButtons();
}

void frmStandardTemplateManager::deleteGroups() {
    Wait wait;
    QtListControl groups(ui.lstGroups), combo(ui.cboGroups), categories(ui.lstCategories);
    // The names are collected as strings up front, so the deletion does not depend on list items.
    const QStringList names = modUtilities::getSelectedItemsCollectionFromListBox(&groups);
    if (names.isEmpty()) return;
    // The normal cursor is shown while the question waits for an answer; the wait cursor returns
    // for the deletion.
    wait.pointer.showNormalState();
    if (!modMSGTemplate::showDeleteGroupsMsg()) return;
    wait.pointer.showWaitingState();
    for (const QString &name : names) m_manager.deleteGroup(name);
    clsEventLock lock(m_events);
    bool shownDeleted = false;
    for (const QString &name : names)
        shownDeleted |= equalNoCase(name, ui.cboGroups->currentText());
    // If the shown group was among the deleted ones, its entry cannot stay in the combo. The
    // Categories tab then falls back to All Categories, with list, combo and tag changed together
    // so that they agree.
    if (shownDeleted) {
        m_manager.fillBoxWithAllCategories(&categories, QString(), false, false);
        initializeGroupBox(&combo, allCategories(), true, true);
        m_groupsTag = allCategories();
    } else {
        initializeGroupBox(&combo, ui.cboGroups->currentText(), true, true);
    }
    // Taken before the refill because it works from the list as it stands, with the deleted rows
    // still in it.
    const QString next = modUtilities::getNextSelectionText(&groups);
    initializeGroupBox(&groups, next, false, false);
    selectCurrentOnly(ui.lstGroups);
}

void frmStandardTemplateManager::cmdDeleteGroup_Click() {
    deleteGroups();
    fillMoveToCombo(ui.cboGroups, ui.cboMoveToGroup, ui.cboMoveToGroup->currentText());
    refreshGroupUIButtons();
}

// The list may show the categories of one group only, so a name unique in it can still be in use
// elsewhere. The manager is therefore asked as well.
QString frmStandardTemplateManager::getUniqueCategoryName() {
    QtListControl categories(ui.lstCategories);
    const QString base = QStringLiteral("Category");
    QString name = modUtilities::getUniqueName(&categories, base);
    // Counts up until the name is free. If the first proposal, Category1 and Category2 are all
    // taken, the loop tries those two in turn and ends with Category3.
    for (int n = 1; m_manager.isCategoryPresent(name); ++n) name = base + QString::number(n);
    return name;
}

void frmStandardTemplateManager::addCategory(const QString &name) {
    if (name.isEmpty()) return;
    if (m_manager.isReservedWord(name)) return modMSGTemplate::showReservedCategoryNameMsg(name);
    if (m_manager.isCategoryPresent(name)) return modMSGTemplate::showCategoryExistsMsg();
    clsCategoryInfo category;
    category.setName(name);
    if (!m_manager.addCategory(&category)) return;
    const QString group = ui.cboGroups->currentText();
    // Only a real group can take the new category. With a pseudo entry shown, the category is
    // added without a group.
    if (group != allCategories() && group != unassignedCategories() &&
        !m_manager.addCategoryInGroup(group, name))
        return;
    clsEventLock lock(m_events);
    QtListControl categories(ui.lstCategories), combo(ui.cboCategories);
    fillCategoryBoxForProperGroup(&categories, name, group);
    initializeCategoryBoxWithAllCategories(&combo, ui.cboCategories->currentText(), true, true);
}

void frmStandardTemplateManager::cmdAddCategory_Click() {
    const QString name = askName(QStringLiteral("Specify a category:"),
                                 QStringLiteral("Add Category"), getUniqueCategoryName());
    if (!name.isEmpty()) {
        addCategory(name);
        refreshMoveToGroupUI();
    }
    refreshCategoryUIButtons();
}

void frmStandardTemplateManager::duplicateCategory(const QString &name) {
    if (ui.lstCategories->count() == 0) return;
    if (!ui.lstCategories->currentItem()) ui.lstCategories->setCurrentRow(0);
    const QString source = getSelectedCategoryName();
    clsEventLock lock(m_events);
    QtListControl products(ui.lstProducts), categories(ui.lstCategories), combo(ui.cboCategories);
    // As in duplicateGroup, a list is the carrier: lstProducts is loaded with the source
    // category's products, all get selected, and the box goes to
    // updateCategorizedProductsForCategory. The product list must stay untouched until then.
    m_manager.fillBoxWithProductsInCategory(source, &products, QString());
    for (int i = 0; i < ui.lstProducts->count(); ++i) ui.lstProducts->item(i)->setSelected(true);
    const auto record = m_manager.getCategoryData(source);
    if (!record) return;
    record->setName(name);
    if (!checkForCategoryUpdate(source, name)) return;
    if (!m_manager.addCategory(record.get())) return;
    if (!m_manager.updateCategorizedProductsForCategory(name, &products)) return;
    const QString group = ui.cboGroups->currentText();
    // The duplicate joins the group now shown, which is where the user started the command.
    if (group != allCategories() && group != unassignedCategories() &&
        !m_manager.addCategoryInGroup(group, name))
        return;
    fillCategoryBoxForProperGroup(&categories, name, group);
    initializeCategoryBoxWithAllCategories(&combo, ui.cboCategories->currentText(), true, true);
    // Restores the product list to what the Products tab's combo says, after its use for the copy.
    fillProductBoxForProperCategory(&products, QString(), ui.cboCategories->currentText());
}

void frmStandardTemplateManager::cmdDuplicateCategory_Click() {
    if (selectedCount(ui.lstCategories) == 1) {
        const QString name = askName(QStringLiteral("Specify a category name for the duplicate:"),
                                     QStringLiteral("Duplicate Category"), getUniqueCategoryName());
        if (!name.isEmpty()) {
            duplicateCategory(name);
            fillMoveToCombo(ui.cboCategories, ui.cboMoveToCategory,
                            ui.cboMoveToCategory->currentText());
        }
    }
    refreshCategoryUIButtons();
}

// Unlike the check in equalNoCase, which quietly returns false, a reserved or taken name brings up
// a message through checkForCategoryUpdate. The boxes are refreshed later by renameCategory.
bool frmStandardTemplateManager::updateSelectedCategory(const QString &newName) {
    const QString oldName = getSelectedCategoryName();
    if (newName.isEmpty() || equalNoCase(newName, oldName)) return false;
    if (!checkForCategoryUpdate(oldName, newName)) return false;
    const auto record = m_manager.getCategoryData(oldName);
    if (!record) return false;
    record->setName(newName);
    return m_manager.updateCategory(record.get(), oldName);
}

void frmStandardTemplateManager::renameCategory(const QString &newName) {
    clsEventLock lock(m_events);
    QtListControl categories(ui.lstCategories), combo(ui.cboCategories);
    // Compared before the refills replace the old name. If the Products tab shows the renamed
    // category, the combo follows to the new name and the cleared tag makes the product list
    // refill on the next visit.
    const bool shown = getSelectedCategoryName() == ui.cboCategories->currentText();
    initializeCategoryBoxWithAllCategories(
        &combo, shown ? newName : ui.cboCategories->currentText(), true, true);
    if (shown) m_categoriesTag.clear();
    fillCategoryBoxForProperGroup(&categories, newName, ui.cboGroups->currentText());
}

void frmStandardTemplateManager::cmdRenameCategory_Click() {
    const QString oldName = getSelectedCategoryName();
    const QString name = askName(QStringLiteral("Enter a new name for the category:\r\n'") +
                                     oldName + QLatin1Char('\''),
                                 QStringLiteral("Rename Category"), oldName);
    if (!name.isEmpty() && updateSelectedCategory(name)) {
        renameCategory(name);
        const QString chosen = ui.cboMoveToCategory->currentText();
        fillMoveToCombo(ui.cboCategories, ui.cboMoveToCategory,
                        equalNoCase(oldName, chosen) ? name : chosen);
    }
    refreshCategoryUIButtons();
}

// Same steps as deleteGroups, one level down: collect the names, ask, delete, then repair the
// boxes.
void frmStandardTemplateManager::deleteCategories() {
    Wait wait;
    QtListControl categories(ui.lstCategories), combo(ui.cboCategories), products(ui.lstProducts);
    const QStringList names = modUtilities::getSelectedItemsCollectionFromListBox(&categories);
    if (names.isEmpty()) return;
    wait.pointer.showNormalState();
    if (!modMSGTemplate::showDeleteCategoriesMsg()) return;
    wait.pointer.showWaitingState();
    for (const QString &name : names) m_manager.deleteCategory(name);
    clsEventLock lock(m_events);
    bool shownDeleted = false;
    for (const QString &name : names)
        shownDeleted |= equalNoCase(name, ui.cboCategories->currentText());
    // When the shown category is gone, the Products tab falls back to All Products, and the tag is
    // set to match the list just filled.
    if (shownDeleted) {
        m_manager.fillBoxWithAllProducts(&products, QString());
        initializeCategoryBoxWithAllCategories(&combo, allProducts(), true, true);
        m_categoriesTag = allProducts();
    } else {
        initializeCategoryBoxWithAllCategories(&combo, ui.cboCategories->currentText(), true, true);
    }
    // Has to precede the refill, which replaces the rows it looks at.
    const QString next = modUtilities::getNextSelectionText(&categories);
    fillCategoryBoxForProperGroup(&categories, next, ui.cboGroups->currentText());
}

void frmStandardTemplateManager::cmdDeleteCategory_Click() {
    deleteCategories();
    refreshMoveToGroupUI();
    refreshCategoryUIButtons();
}

void frmStandardTemplateManager::cmdMoveToGroup_Click() {
    if (m_events->areEventsLocked()) return;
    // Index 0 is the Select... entry and -1 an empty combo; neither names a destination. The focus
    // goes to the combo so the user can choose one.
    if (ui.cboMoveToGroup->currentIndex() <= 0) {
        modMSGTemplate::showNoDestinationGroupMsg();
        ui.cboMoveToGroup->setFocus();
        return;
    }
    const QString destination = ui.cboMoveToGroup->currentText();
    if (modMSGTemplate::showMoveCategoriesMsg(destination)) {
        QtListControl categories(ui.lstCategories);
        // The manager gets the list itself and takes the selected rows from it, so the refill has
        // to wait until the move is done. It then shows the source group as it stands after the
        // move.
        m_manager.moveSelectedCategoriesToGroup(destination, ui.cboGroups->currentText(),
                                                &categories);
        fillCategoryBoxForProperGroup(&categories, QString(), ui.cboGroups->currentText());
    }
    refreshCategoryUIButtons();
    refreshMoveToGroupButtons();
}

// ---- Products ----

QString frmStandardTemplateManager::categoryForProducts() const {
    // Turns the shown entry into the category for new or imported products. All Products names no
    // category and gives an empty string; other entries are passed on as they are.
    const QString entry = ui.cboCategories->currentText();
    return equalNoCase(entry, allProducts()) ? QString() : entry;
}

// 0 add, 1 edit, 2 duplicate.
void frmStandardTemplateManager::runLabelProduct(int mode) {
    try {
        QtListControl products(ui.lstProducts);
        // Read before the dialog runs, as the product to edit or copy. Adding does not use it.
        const QString product = modUtilities::getSelectedListText(&products);
        frmLabelProduct dialog(this);
        if (mode == 0) dialog.initializeValuesForAdd(0, categoryForProducts());
        if (mode == 1) dialog.initializeValuesForEdit(product, 0);
        if (mode == 2) dialog.initializeValuesForDuplication(product, 0, categoryForProducts());
        common::runDialog(dialog);
        // A dialog left without confirming ends here, with the product list unchanged.
        if (!dialog.getExitStatus()) return;
        {
            // The name is taken from the dialog because the user may have typed a new one; the
            // refill then selects that product.
            clsEventLock lock(m_events);
            fillProductBoxForProperCategory(&products, dialog.getProductName(),
                                            ui.cboCategories->currentText());
        }
        // The two ways into editing, the button and the double-click, do nothing after this call,
        // so the buttons are refreshed here. The handlers for add and duplicate refresh them on
        // their own.
        if (mode == 1) refreshProductUIButtons();
    } catch (const std::exception &) {
        // Indexed by mode, so the order must follow the mode numbers, and a new mode needs an
        // entry here too.
        static const char *names[] = {"frmStandardTemplateManager.addProduct",
                                      "frmStandardTemplateManager.editProduct",
                                      "frmStandardTemplateManager.duplicateProduct"};
        modMisc::reportError(QString::fromLatin1(names[mode]), 5);
    }
}

void frmStandardTemplateManager::cmdAddProduct_Click() {
    runLabelProduct(0);
    refreshMoveToCategoryUI();
    refreshProductUIButtons();
}
void frmStandardTemplateManager::cmdEditProduct_Click() {
    runLabelProduct(1);
}
void frmStandardTemplateManager::cmdDuplicateProduct_Click() {
    runLabelProduct(2);
    refreshMoveToCategoryUI();
    refreshProductUIButtons();
}

void frmStandardTemplateManager::deleteProducts() {
    Wait wait;
    QtListControl products(ui.lstProducts);
    const QStringList names = modUtilities::getSelectedItemsCollectionFromListBox(&products);
    if (names.isEmpty()) return;
    wait.pointer.showNormalState();
    if (!modMSGTemplate::showDeleteProductsMsg(QStringLiteral("Standard Template Manager"))) return;
    wait.pointer.showWaitingState();
    for (const QString &name : names) m_manager.deleteProduct(name);
    clsEventLock lock(m_events);
    // The neighbouring selection is worked out while the old rows are still in the list; after the
    // refill there would be nothing to derive it from.
    const QString next = modUtilities::getNextSelectionText(&products);
    fillProductBoxForProperCategory(&products, next, ui.cboCategories->currentText());
}

void frmStandardTemplateManager::cmdDeleteProduct_Click() {
    deleteProducts();
    refreshMoveToCategoryUI();
    refreshProductUIButtons();
}

void frmStandardTemplateManager::cmdMoveToCategory_Click() {
    if (m_events->areEventsLocked()) return;
    if (ui.cboMoveToCategory->currentIndex() <= 0) {
        modMSGTemplate::showNoDestinationCategoryMsg();
        ui.cboMoveToCategory->setFocus();
        return;
    }
    const QString destination = ui.cboMoveToCategory->currentText();
    if (modMSGTemplate::showMoveProductsMsg(destination)) {
        QtListControl products(ui.lstProducts);
        // Source and destination are both passed as displayed text. The refresh below also
        // rebuilds the Move To combo, which puts the user's choice back if it is still offered.
        m_manager.moveSelectedProductsToCategory(destination, ui.cboCategories->currentText(),
                                                 &products);
        fillProductBoxForProperCategory(&products, QString(), ui.cboCategories->currentText());
    }
    refreshProductUIButtons();
    refreshMoveToCategoryUI();
}

void frmStandardTemplateManager::cmdSearch_Click() {
    {
        // The lock covers the dialog and the changes of selection after it. The inner block ends
        // it before the buttons are refreshed.
        clsEventLock lock(m_events);
        QString product, category;
        if (modTemplateDialogs::showSearchTemplateDialog(product, category, true, this)) {
            QtListControl products(ui.lstProducts);
            // If the product's category is already shown, changing the selection is enough.
            // Otherwise the combo is set first, since the refill takes the category from the
            // combo's text.
            if (equalNoCase(ui.cboCategories->currentText(), category)) {
                modUtilities::clearListBoxSelection(&products);
                modUtilities::selectListBoxItemByText(&products, product);
            } else {
                QtListControl combo(ui.cboCategories);
                modUtilities::setComboText(&combo, category);
                fillProductBoxForProperCategory(&products, product,
                                                ui.cboCategories->currentText());
            }
        }
    }
    refreshProductUIButtons();
    refreshMoveToCategoryUI();
}

void frmStandardTemplateManager::exportSelectedProducts() {
    QtListControl products(ui.lstProducts);
    QStringList names = modUtilities::getSelectedItemsCollectionFromListBox(&products);
    if (names.isEmpty()) return;
    const auto files = showExportTemplatesDialog(names, this);
    // Names and files are paired by position, so a list of another length cannot be matched and
    // nothing is exported. A cancelled dialog ends here as well.
    if (!files || files->isEmpty() || files->size() != names.size()) return;
    modTemplateFiles::exportProducts(m_manager, names, *files);
}

void frmStandardTemplateManager::cmdExport_Click() {
    try {
        exportSelectedProducts();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmStandardTemplateManager.exportSelectedProducts"),
                             5);
    }
}

QStringList frmStandardTemplateManager::importTemplateFiles() {
    const QStringList files = modTemplateFiles::chooseImportFiles(this);
    if (files.isEmpty()) return {};
    // Returns only the names that were imported, which may be fewer than the files chosen. The
    // products go to the category now shown.
    return modTemplateFiles::importFiles(m_manager, files, categoryForProducts(), 0).imported;
}

void frmStandardTemplateManager::cmdImport_Click() {
    try {
        const QStringList imported = importTemplateFiles();
        if (!imported.isEmpty()) {
            clsEventLock lock(m_events);
            QtListControl products(ui.lstProducts);
            // The list is refilled first so that the new products have rows that can be selected.
            // This step selects the first one, and with several imported the rest are selected
            // after the message.
            fillProductBoxForProperCategory(&products, imported.first(),
                                            ui.cboCategories->currentText());
            modMSGTemplate::showProductsImportedMsg(imported);
            if (imported.size() > 1) modUtilities::selectListBoxItems(&products, imported);
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmStandardTemplateManager.cmdImport_Click"), 5);
    }
    // Runs after success, after a cancelled choice and after a reported error, so the buttons
    // match the list in each case.
    refreshProductUIButtons();
    refreshMoveToCategoryUI();
}

// Entry point for callers: the form lives on the stack for the duration of the dialog. Exceptions
// derived from std::exception, from filling or from running it, are reported here and do not reach
// the caller.
void showStandardTemplateManagerDialog(QWidget *parent) {
    try {
        frmStandardTemplateManager form(parent);
        form.initializeValues();
        common::runDialog(form);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showStandardTemplateManagerDialog"), 5);
    }
}
