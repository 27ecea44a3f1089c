/*
 * Puts one interface in front of the standard and the custom label database. Nearly every call
 * first asks getTemplateDB for the database that m_templateBase names at that moment; with none, a
 * read gives null or empty text, a fill leaves its control untouched and a change answers false or
 * does nothing. Reads and edits of single records go through the presence tests or the reserved
 * words before the database is asked to act, while fills clear the control and let the database
 * append to it. The special entries shown in the boxes are plain text like any name, which is why
 * adding or renaming a record must refuse them.
 */
#include "clsTemplateDBManager.h"

#include "clsTemplateDB.h"
#include "foundation/ControlAdapters.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "platform/vb/VbText.h"

#include <array>

namespace {
// The entries that stand for no one group, category or product, as the lists show them: in the
// user's language.
const std::array<const char *, 5> kSpecialEntries = {
    "All Categories", "Unassigned Categories", "All Products", "Unassigned Products", "Select..."};
// The argument is a position in kSpecialEntries, and the four functions below rely on positions 0
// to 3, so reordering the array would change what each returns. The text is localized anew on each
// call instead of being kept. Position 4, "Select...", has no function of its own and matters only
// to isReservedWord.
QString specialEntry(size_t which) {
    return modMisc::localize(QString::fromLatin1(kSpecialEntries[which]));
}
QString allCategories() {
    return specialEntry(0);
}
QString unassignedCategories() {
    return specialEntry(1);
}
QString allProducts() {
    return specialEntry(2);
}
QString unassignedProducts() {
    return specialEntry(3);
}

// The hourglass for the length of a change of the library.
struct WaitCursor {
    // The pointer is a member, so it lives exactly as long as the local WaitCursor. Declaring one
    // at the top of a method therefore covers every early return without further code.
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};

// The one test of equal names in this code: it picks the special entry to select, recognises
// reserved words and tells a rename from an edit that keeps the name. All three must agree on what
// counts as equal.
bool sameName(const QString &a, const QString &b) {
    return modStringHandler::isStringEqual(a, b, true);
}

// A special entry at the end of a chooser, selected when it is the chosen one.
void addSpecialEntry(controls::IListControl *box, const QString &entry, const QString &selected) {
    box->addItem(entry);
    // The count is read after the add: with one entry already in the box it is now 2, and index 1
    // is selected.
    if (sameName(entry, selected)) modUtilities::selectListItem(box, box->listCount() - 1);
}
} // namespace

// Both databases are fetched once, here, and kept for the life of the manager. Either may be null,
// which the methods test for themselves.
clsTemplateDBManager::clsTemplateDBManager()
    : m_standardDB(modMisc::getStandardTemplateDB()), m_customDB(modMisc::getCustomTemplateDB()) {}

// Copies only the choice of database, not the two database pointers, so this manager goes on using
// its own. A null source leaves the choice as it was.
void clsTemplateDBManager::assignObject(const clsTemplateDBManager *other) {
    if (other) m_templateBase = other->m_templateBase;
}

// 0 chooses the standard database and 1 the custom one; any other value gives null. The result is
// also null when the chosen database was not there at construction, so callers have a single case
// to test.
std::shared_ptr<clsTemplateDB> clsTemplateDBManager::getTemplateDB() const {
    switch (m_templateBase) {
    case 0:
        return m_standardDB;
    case 1:
        return m_customDB;
    default:
        return nullptr;
    }
}

// ---- Records ----

// The reads take the name as the presence test found it: trimmed.
std::shared_ptr<clsGroupInfo> clsTemplateDBManager::getGroupData(const QString &groupName) {
    const auto db = getTemplateDB();
    // The condition covers both the database and the presence test. The database would hand back a
    // blank record for an unknown name; asking for presence first turns that into null, so callers
    // must test the result.
    return db && isGroupPresent(groupName) ? db->getGroupData(vb::trim(groupName)) : nullptr;
}

std::shared_ptr<clsCategoryInfo>
clsTemplateDBManager::getCategoryData(const QString &categoryName) {
    const auto db = getTemplateDB();
    return db && isCategoryPresent(categoryName) ? db->getCategoryData(vb::trim(categoryName))
                                                 : nullptr;
}

// Null for an unknown product, where the database itself would answer with the default layout.
// This lets a caller tell a stored label stock from a made-up one.
clsTemplateInfoPtr clsTemplateDBManager::getLabelData(const QString &productName) {
    const auto db = getTemplateDB();
    return db && isProductPresent(productName) ? db->getLabelData(vb::trim(productName)) : nullptr;
}

QString clsTemplateDBManager::getGroupNameForCategoryAndProduct(const QString &categoryName,
                                                                const QString &productName) {
    const auto db = getTemplateDB();
    // Both names must exist before the link between them is looked up. Empty text thus stands for
    // a missing product, a missing category, no database, or a pair that no group holds.
    if (!db || !isProductPresent(productName) || !isCategoryPresent(categoryName)) return {};
    return db->getGroupNameForCategoryAndProduct(vb::trim(categoryName), vb::trim(productName));
}

// ---- Boxes ----

void clsTemplateDBManager::fillGroupBox(controls::IListControl *box, const QString &selectedGroup,
                                        bool withAllCategories, bool withUnassignedCategories,
                                        bool both) {
    const auto current = getTemplateDB();
    // Filling from both databases ignores m_templateBase and needs both to be there; otherwise
    // only the current one counts. The test comes before the clear, so a refused fill leaves the
    // old entries in place.
    if (!box || (both ? !(m_standardDB && m_customDB) : !current)) return;
    box->clear();
    // The special entries go in before the groups. If one of them is the wanted selection it is
    // made current here, and the appends below keep a current item when no group has the wanted
    // name. Without that order the first group could take the selection.
    if (withAllCategories) addSpecialEntry(box, allCategories(), selectedGroup);
    if (withUnassignedCategories) addSpecialEntry(box, unassignedCategories(), selectedGroup);
    if (both) {
        // Standard groups come before custom ones. The second append leaves the selection made by
        // the first alone unless it finds the wanted name itself.
        m_standardDB->appendBoxWithAllGroups(box, selectedGroup);
        m_customDB->appendBoxWithAllGroups(box, selectedGroup);
    } else {
        current->appendBoxWithAllGroups(box, selectedGroup);
    }
}

void clsTemplateDBManager::fillBoxWithBothGroups(controls::IListControl *box,
                                                 const QString &selectedGroup,
                                                 bool withAllCategories,
                                                 bool withUnassignedCategories) {
    fillGroupBox(box, selectedGroup, withAllCategories, withUnassignedCategories, true);
}

void clsTemplateDBManager::fillBoxWithGroups(controls::IListControl *box,
                                             const QString &selectedGroup, bool withAllCategories,
                                             bool withUnassignedCategories) {
    fillGroupBox(box, selectedGroup, withAllCategories, withUnassignedCategories, false);
}

void clsTemplateDBManager::fillBoxWithAllCategories(controls::IListControl *box,
                                                    const QString &selectedCategory,
                                                    bool withAllProducts,
                                                    bool withUnassignedProducts) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    // These entries stand in a box of categories although they speak of products, so
    // selectedCategory may hold a category name or one of these two texts.
    if (withAllProducts) addSpecialEntry(box, allProducts(), selectedCategory);
    if (withUnassignedProducts) addSpecialEntry(box, unassignedProducts(), selectedCategory);
    db->appendBoxWithAllCategories(box, selectedCategory);
}

void clsTemplateDBManager::fillBoxWithAllProducts(controls::IListControl *box,
                                                  const QString &selectedProduct) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->appendBoxWithAllProducts(box, selectedProduct);
}

void clsTemplateDBManager::fillBoxWithCategoriesInGroup(const QString &groupName,
                                                        controls::IListControl *box,
                                                        const QString &selectedCategory,
                                                        bool withAllProducts) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->appendBoxWithCategoriesInGroup(vb::trim(groupName), box, selectedCategory);
    // Here the special entry is inserted after the names, not before them, so the append has
    // already selected something: the wanted category, or the first one when there is no match.
    if (!withAllProducts) return;
    box->insertItem(0, allProducts());
    // A wanted category keeps the selection made by the append. With none wanted, the append has
    // settled on the first category, so "All Products" has to be selected explicitly. A sorted box
    // is set by text, because position 0 is not relied on there; an unsorted one is set by index.
    if (!selectedCategory.isEmpty()) return;
    if (box->sorted())
        box->setText(allProducts());
    else
        modUtilities::selectListItem(box, 0);
}

void clsTemplateDBManager::fillBoxWithCategoriesNotInGroup(const QString &groupName,
                                                           controls::IListControl *box) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    // No name is given to select, so the freshly cleared box ends up on its first entry.
    db->appendBoxWithCategoriesNotInGroup(vb::trim(groupName), box, {});
}

void clsTemplateDBManager::fillBoxWithProductsInCategory(const QString &categoryName,
                                                         controls::IListControl *box,
                                                         const QString &selectedProduct) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->appendBoxWithProductsInCategory(vb::trim(categoryName), box, selectedProduct);
}

void clsTemplateDBManager::fillBoxWithProductsNotInCategory(const QString &categoryName,
                                                            controls::IListControl *box) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->appendBoxWithProductsNotInCategory(vb::trim(categoryName), box, {});
}

void clsTemplateDBManager::fillBoxWithProductsInGroup(const QString &groupName,
                                                      controls::IListControl *box,
                                                      const QString &selectedProduct) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->appendBoxWithProductsInGroup(vb::trim(groupName), box, selectedProduct);
}

void clsTemplateDBManager::fillListViewForSelectedCriteria(
    controls::IListView *listView, const QString &product, const QString &category,
    const QString &labelWidth, const QString &labelHeight, const QString &rows,
    const QString &columns, int32_t measuringUnit, bool withUnassignedProducts) {
    const auto db = getTemplateDB();
    if (!db || !listView) return;
    // Cleared once, then filled by up to two queries: linked products first, unassigned ones after
    // them. The second query selects nothing, so the selection from the first stays. The criteria
    // go through unchanged, since they are patterns and not names; rows are the labels down and
    // columns the labels across.
    listView->clear();
    db->appendListViewForSelectedCriteria(listView, product, category, labelWidth, labelHeight,
                                          rows, columns, measuringUnit);
    if (withUnassignedProducts)
        db->appendListViewForUnassignedProducts(listView, product, category, labelWidth,
                                                labelHeight, rows, columns, measuringUnit);
}

void clsTemplateDBManager::fillBoxWithUnassignedProducts(controls::IListControl *box,
                                                         const QString &selectedProduct) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->fillBoxWithUnassignedProducts(box, selectedProduct);
}

void clsTemplateDBManager::fillBoxWithUnassignedCategories(controls::IListControl *box,
                                                           const QString &selectedCategory) {
    const auto db = getTemplateDB();
    if (!db || !box) return;
    box->clear();
    db->fillBoxWithUnassignedCategories(box, selectedCategory);
}

// ---- Presence ----

bool clsTemplateDBManager::isGroupPresent(const QString &groupName) {
    const auto db = getTemplateDB();
    // False means either that the group is absent or that there is no database. Code that acts on
    // absence, such as addGroup, must therefore test the database first. The trimming here lets
    // callers pass a name as typed.
    return db && db->isGroupPresent(vb::trim(groupName));
}

bool clsTemplateDBManager::isCategoryPresent(const QString &categoryName) {
    const auto db = getTemplateDB();
    return db && db->isCategoryPresent(vb::trim(categoryName));
}

bool clsTemplateDBManager::isProductPresent(const QString &productName) {
    const auto db = getTemplateDB();
    return db && db->isProductPresent(vb::trim(productName));
}

// Editable means no more than present in the chosen database; standard and custom products are
// treated alike.
bool clsTemplateDBManager::isProductEditable(const QString &productName) {
    return isProductPresent(productName);
}

// Needs no database. A record with one of these names could not be told from the special entry in
// a box. Blanks around the name do not help it through: " All Products " is trimmed and matches
// position 2.
bool clsTemplateDBManager::isReservedWord(const QString &text) const {
    const QString word = vb::trim(text);
    // A name is reserved in English and as the lists show it.
    for (size_t which = 0; which < kSpecialEntries.size(); ++which)
        if (sameName(word, QString::fromLatin1(kSpecialEntries[which])) ||
            sameName(word, specialEntry(which)))
            return true;
    return false;
}

// ---- Changes ----

bool clsTemplateDBManager::addGroup(clsGroupInfo *group) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    if (!db || !group) return false;
    // The trimmed name is written back into the record before the tests, so the caller's record is
    // changed even when the answer is false. The tests and the insert then work on the same text.
    group->setName(vb::trim(group->getName()));
    if (isReservedWord(group->getName()) || isGroupPresent(group->getName())) return false;
    return db->addGroup(group);
}

bool clsTemplateDBManager::addCategory(clsCategoryInfo *category) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    if (!db || !category) return false;
    category->setName(vb::trim(category->getName()));
    if (isReservedWord(category->getName()) || isCategoryPresent(category->getName())) return false;
    return db->addCategory(category);
}

bool clsTemplateDBManager::addProduct(clsTemplateInfo *templateInfo) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    if (!db || !templateInfo) return false;
    templateInfo->setProductName(vb::trim(templateInfo->getProductName()));
    const QString name = templateInfo->getProductName();
    // An existing product is never overwritten by an add; changing one goes through updateProduct.
    if (isReservedWord(name) || isProductPresent(name)) return false;
    return db->addProduct(templateInfo);
}

bool clsTemplateDBManager::updateGroup(clsGroupInfo *group, const QString &oldGroupName) {
    const QString oldName = vb::trim(oldGroupName);
    const auto db = getTemplateDB();
    if (!db || !group) return false;
    group->setName(vb::trim(group->getName()));
    const QString newName = group->getName();
    // The reserved test also applies when the name is not being changed, so a record already
    // bearing such a name cannot be updated through here.
    if (isReservedWord(newName)) return false;
    // The presence test is skipped when the name stays the same. Otherwise editing only the
    // description of "Address" would find "Address" itself and be refused as a duplicate.
    if (!sameName(newName, oldName) && isGroupPresent(newName)) return false;
    // The old name is the key to the stored group and the record carries the new values. The old
    // group must exist, and the update is not attempted when it does not.
    return isGroupPresent(oldName) && db->updateGroup(group, oldName);
}

bool clsTemplateDBManager::updateCategory(clsCategoryInfo *category,
                                          const QString &oldCategoryName) {
    WaitCursor wait;
    const QString oldName = vb::trim(oldCategoryName);
    const auto db = getTemplateDB();
    if (!db || !category) return false;
    category->setName(vb::trim(category->getName()));
    const QString newName = category->getName();
    if (isReservedWord(newName)) return false;
    // As for groups, a name counts as taken only when it differs from the category's own old name.
    if (!sameName(newName, oldName) && isCategoryPresent(newName)) return false;
    return isCategoryPresent(oldName) && db->updateCategory(category, oldName);
}

bool clsTemplateDBManager::updateProduct(clsTemplateInfo *templateInfo,
                                         const QString &oldProductName) {
    WaitCursor wait;
    const QString oldName = vb::trim(oldProductName);
    const auto db = getTemplateDB();
    if (!db || !templateInfo) return false;
    templateInfo->setProductName(vb::trim(templateInfo->getProductName()));
    const QString newName = templateInfo->getProductName();
    if (isReservedWord(newName)) return false;
    if (!sameName(newName, oldName) && isProductPresent(newName)) return false;
    // By now templateInfo holds the new name, so oldName is the only link to the stored product
    // and has to be passed along separately.
    return isProductPresent(oldName) && db->updateProduct(templateInfo, oldName);
}

bool clsTemplateDBManager::deleteGroup(const QString &groupName) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    // Neither presence nor reserved words are tested here; the database answers false for a group
    // that is missing.
    return db && db->deleteGroup(vb::trim(groupName));
}

bool clsTemplateDBManager::deleteCategory(const QString &categoryName) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    return db && db->deleteCategory(vb::trim(categoryName));
}

bool clsTemplateDBManager::deleteProduct(const QString &productName) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    return db && db->deleteProduct(vb::trim(productName));
}

bool clsTemplateDBManager::addProductInCategory(const QString &categoryName,
                                                const QString &productName) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    // The database method trims its product argument in place and so needs a modifiable string.
    // The copy takes that change and leaves the caller's name as it was.
    QString product = productName;
    return db && db->addProductInCategory(vb::trim(categoryName), product);
}

bool clsTemplateDBManager::updateCategorizedProductsForCategory(
    const QString &categoryName, const controls::IListControl *products) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    // A null list is refused before the database is reached; it is not taken for an empty list,
    // which would be a request about the category's links.
    return db && products &&
           db->updateCategorizedProductsForCategory(vb::trim(categoryName), products);
}

void clsTemplateDBManager::moveSelectedProductsToCategory(const QString &targetCategory,
                                                          const QString &sourceCategory,
                                                          const controls::IListControl *products) {
    WaitCursor wait;
    // Nothing is returned, whether the move was kept or not, so a caller shows the outcome by
    // filling its boxes again.
    if (const auto db = getTemplateDB())
        db->moveSelectedProductsToCategory(targetCategory, sourceCategory, products);
}

bool clsTemplateDBManager::addCategoryInGroup(const QString &groupName,
                                              const QString &categoryName) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    // No copy of the category name is needed, unlike in addProductInCategory, because this
    // database method does not modify its arguments.
    return db && db->addCategoryInGroup(vb::trim(groupName), categoryName);
}

void clsTemplateDBManager::moveSelectedCategoriesToGroup(const QString &targetGroup,
                                                         const QString &sourceGroup,
                                                         const controls::IListControl *categories) {
    WaitCursor wait;
    if (const auto db = getTemplateDB())
        db->moveSelectedCategoriesToGroup(targetGroup, sourceGroup, categories);
}

bool clsTemplateDBManager::updateGroupCategoriesForGroupName(
    const QString &groupName, const controls::IListControl *categories) {
    WaitCursor wait;
    const auto db = getTemplateDB();
    // The order of the tests matters: the database and the list are both known to exist before the
    // call, and either one missing gives false with the group's links unchanged.
    return db && categories &&
           db->updateGroupCategoriesForGroupName(vb::trim(groupName), categories);
}
