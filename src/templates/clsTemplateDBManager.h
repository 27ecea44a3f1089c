// The front of the label-stock library for the dialogs and the page settings of a document: it
// holds the two process-wide template databases, picks one by its template base (0 standard,
// 1 custom, anything else none) and adds what the callers rely on: trimmed names, the reserved
// words kept out of the library, names already in use refused, presence tests before reads, the
// special entries of the choosers ("All Categories", "Unassigned Categories", "All Products",
// "Unassigned Products") and the wait cursor while the library changes. Without a database
// (lwprint never opens them) every operation gives its neutral result and changes nothing.
#pragma once
#include "clsCategoryInfo.h"
#include "clsGroupInfo.h"
#include "document/clsTemplateInfo.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsTemplateDB;
namespace controls {
class IListControl;
class IListView;
} // namespace controls

class clsTemplateDBManager {
public:
    // The process-wide databases as they are now; template base 0.
    clsTemplateDBManager();

    // The other manager's template base; not its databases.
    void assignObject(const clsTemplateDBManager *other);
    void setTemplateBase(int32_t base) { m_templateBase = base; }
    int32_t getTemplateBase() const { return m_templateBase; }
    std::shared_ptr<clsTemplateDB> getTemplateDB() const;

    // Records of the current base; none for a name that is not there.
    std::shared_ptr<clsGroupInfo> getGroupData(const QString &groupName);
    std::shared_ptr<clsCategoryInfo> getCategoryData(const QString &categoryName);
    clsTemplateInfoPtr getLabelData(const QString &productName);
    QString getGroupNameForCategoryAndProduct(const QString &categoryName,
                                              const QString &productName);

    // Group boxes: the special entries asked for, then the groups (of both databases, the
    // standard ones first, or of the current base).
    void fillBoxWithBothGroups(controls::IListControl *box, const QString &selectedGroup,
                               bool withAllCategories, bool withUnassignedCategories);
    void fillBoxWithGroups(controls::IListControl *box, const QString &selectedGroup,
                           bool withAllCategories, bool withUnassignedCategories);
    void fillBoxWithAllCategories(controls::IListControl *box, const QString &selectedCategory,
                                  bool withAllProducts, bool withUnassignedProducts);
    void fillBoxWithAllProducts(controls::IListControl *box, const QString &selectedProduct);
    // "All Products" first when asked, and selected when no category is.
    void fillBoxWithCategoriesInGroup(const QString &groupName, controls::IListControl *box,
                                      const QString &selectedCategory, bool withAllProducts);
    void fillBoxWithCategoriesNotInGroup(const QString &groupName, controls::IListControl *box);
    void fillBoxWithProductsInCategory(const QString &categoryName, controls::IListControl *box,
                                       const QString &selectedProduct);
    void fillBoxWithProductsNotInCategory(const QString &categoryName, controls::IListControl *box);
    void fillBoxWithProductsInGroup(const QString &groupName, controls::IListControl *box,
                                    const QString &selectedProduct);
    // The search results of the Find Template dialog, the unassigned products after them when
    // asked.
    void fillListViewForSelectedCriteria(controls::IListView *listView, const QString &product,
                                         const QString &category, const QString &labelWidth,
                                         const QString &labelHeight, const QString &rows,
                                         const QString &columns, int32_t measuringUnit,
                                         bool withUnassignedProducts);
    void fillBoxWithUnassignedProducts(controls::IListControl *box, const QString &selectedProduct);
    void fillBoxWithUnassignedCategories(controls::IListControl *box,
                                         const QString &selectedCategory);

    bool isGroupPresent(const QString &groupName);
    bool isCategoryPresent(const QString &categoryName);
    bool isProductPresent(const QString &productName);
    // A product may be edited when it belongs to the catalogue of the current base.
    bool isProductEditable(const QString &productName);

    // Adds refuse a reserved word or a name in use; updates a new name that is reserved or in
    // use by another entry, and an old name that is not there. The record keeps the trimmed
    // name.
    bool addGroup(clsGroupInfo *group);
    bool updateGroup(clsGroupInfo *group, const QString &oldGroupName);
    bool deleteGroup(const QString &groupName);
    bool addCategory(clsCategoryInfo *category);
    bool updateCategory(clsCategoryInfo *category, const QString &oldCategoryName);
    bool deleteCategory(const QString &categoryName);
    bool addProduct(clsTemplateInfo *templateInfo);
    bool updateProduct(clsTemplateInfo *templateInfo, const QString &oldProductName);
    bool deleteProduct(const QString &productName);
    bool addProductInCategory(const QString &categoryName, const QString &productName);
    bool updateCategorizedProductsForCategory(const QString &categoryName,
                                              const controls::IListControl *products);
    void moveSelectedProductsToCategory(const QString &targetCategory,
                                        const QString &sourceCategory,
                                        const controls::IListControl *products);
    bool addCategoryInGroup(const QString &groupName, const QString &categoryName);
    void moveSelectedCategoriesToGroup(const QString &targetGroup, const QString &sourceGroup,
                                       const controls::IListControl *categories);
    bool updateGroupCategoriesForGroupName(const QString &groupName,
                                           const controls::IListControl *categories);
    // The text, trimmed, is one of "All Categories", "Unassigned Categories", "All Products",
    // "Unassigned Products" and "Select..." (letter case ignored).
    bool isReservedWord(const QString &text) const;

private:
    void fillGroupBox(controls::IListControl *box, const QString &selectedGroup,
                      bool withAllCategories, bool withUnassignedCategories, bool both);

    std::shared_ptr<clsTemplateDB> m_standardDB;
    std::shared_ptr<clsTemplateDB> m_customDB;
    int32_t m_templateBase = 0;
};
