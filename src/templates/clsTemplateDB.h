// One label-stock template database: the standard catalogue "lbwdb.mdb" or the user's custom one
// "lbwcusdb.mdb", reached through one connection and only through the stored queries of its file
// (modTemplateDBSchema), each run by name with named parameters. Groups hold categories, which
// hold products (label stocks), each with its label regions. Lengths are inches in the file and
// mils everywhere else; names are trimmed of blanks and matched without regard to letter case.
//
// Every change that runs several queries runs in one transaction: when a step fails, the
// catalogue is left as it was before the operation. A failed query shows the data source's text
// in the error box; any other failure goes to the central reporter.
#pragma once
#include "clsCategoryInfo.h"
#include "clsGroupInfo.h"
#include "document/clsTemplateInfo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>

class clsCollObj;
class clsDBConnection;
class clsDBRecordset;
namespace controls {
class IListControl;
class IListView;
} // namespace controls

class clsTemplateDB {
public:
    // No connection yet (initializeObject).
    clsTemplateDB();
    ~clsTemplateDB();
    clsTemplateDB(const clsTemplateDB &) = delete;
    clsTemplateDB &operator=(const clsTemplateDB &) = delete;

    // ---- Reading records ----
    // A new record; nothing is read into it for a name that is not there.
    std::shared_ptr<clsGroupInfo> getGroupData(const QString &groupName);
    std::shared_ptr<clsCategoryInfo> getCategoryData(const QString &categoryName);
    // A new description with the product's layout and its label regions; the default layout
    // for a product that is not there.
    clsTemplateInfoPtr getLabelData(const QString &productName);
    // The first group holding the category while the category holds the product; "" for none.
    QString getGroupNameForCategoryAndProduct(const QString &categoryName,
                                              const QString &productName);

    // ---- Filling boxes and list views ----
    // Each appends the names its query returns, in that order, selecting the one equal to
    // nameToSelect (letter case ignored), else keeping the box's current item, else its first.
    void appendBoxWithProductsInGroup(const QString &groupName, controls::IListControl *box,
                                      const QString &nameToSelect);
    void appendBoxWithAllGroups(controls::IListControl *box, const QString &nameToSelect);
    void appendBoxWithAllCategories(controls::IListControl *box, const QString &nameToSelect);
    void appendBoxWithAllProducts(controls::IListControl *box, const QString &nameToSelect);
    void appendBoxWithCategoriesInGroup(const QString &groupName, controls::IListControl *box,
                                        const QString &nameToSelect);
    void appendBoxWithCategoriesNotInGroup(const QString &groupName, controls::IListControl *box,
                                           const QString &nameToSelect);
    void appendBoxWithProductsInCategory(const QString &categoryName, controls::IListControl *box,
                                         const QString &nameToSelect);
    void appendBoxWithProductsNotInCategory(const QString &categoryName,
                                            controls::IListControl *box,
                                            const QString &nameToSelect);
    // One item per (category, product) link meeting the criteria: text the category, sub-item
    // 1 the product; the first item is selected. Each criterion is "%" for any value; names are
    // patterns with "%", sizes inches as text, counts whole numbers as text. The unit is the one
    // the search dialog shows and plays no part here.
    void appendListViewForSelectedCriteria(controls::IListView *listView,
                                           const QString &productName, const QString &categoryName,
                                           const QString &labelWidth, const QString &labelHeight,
                                           const QString &labelsDown, const QString &labelsAcross,
                                           int32_t measuringUnit);

    // ---- Editing ----
    // Each answers whether the change was made. A name that is taken, an entry that is missing
    // or a link already there (or not there) changes nothing and shows nothing.
    bool addGroup(clsGroupInfo *group); // the record keeps the trimmed name
    bool updateGroup(clsGroupInfo *group, const QString &oldGroupName);
    bool deleteGroup(const QString &groupName); // its categories stay
    bool addCategory(clsCategoryInfo *category);
    bool addCategoryInGroup(const QString &groupName, const QString &categoryName);
    bool updateCategory(clsCategoryInfo *category, const QString &oldCategoryName);
    bool deleteCategory(const QString &categoryName); // its products stay
    // The product's layout, then its label regions; the description keeps the trimmed name.
    bool addProduct(clsTemplateInfo *templateInfo);
    // The layout and name, and the regions written anew under the new name.
    bool updateProduct(clsTemplateInfo *templateInfo, const QString &oldProductName);
    bool deleteProduct(const QString &productName); // with its links and regions
    // Files the category under the group without testing for the link; the category name is
    // trimmed in place.
    bool addGroupCategories(const QString &groupName, QString &categoryName);
    // The group's categories become the list's entries that name categories (each trimmed).
    bool updateGroupCategoriesForGroupName(const QString &groupName,
                                           const controls::IListControl *categories);
    bool deleteGroupCategoriesForGroupName(const QString &groupName);
    // The product name is trimmed in place.
    bool addProductInCategory(const QString &categoryName, QString &productName);
    bool updateCategorizedProductsForCategory(const QString &categoryName,
                                              const controls::IListControl *products);
    bool deleteCategorizedProductsForCategory(const QString &categoryName);
    // The selected entries of the list box, filed under or taken from the category or group.
    void addSelectedProductsInCategory(const QString &categoryName,
                                       const controls::IListControl *products);
    void deleteSelectedProductsFromCategory(const QString &categoryName,
                                            const controls::IListControl *products);
    bool addSelectedCategoriesInGroup(const QString &groupName,
                                      const controls::IListControl *categories);
    bool deleteSelectedCategoriesFromGroup(const QString &groupName,
                                           const controls::IListControl *categories);

    // ---- Opening ----
    void initializeObject() {}
    // Opens the file read-write with the program's database password; a file that does not
    // open leaves the connection closed with the reason kept, shown by the first query.
    void initializeLabelDatabase(const QString &mdbFilePath);
    // Empties a fresh copy of the standard database into a custom one: one group and one
    // category "Custom Templates" holding the product "Custom Template1" (the default label
    // stock). All or nothing.
    void convertToCustomDatabase();

    // ---- Presence ----
    bool isGroupPresent(const QString &groupName);
    bool isCategoryPresent(const QString &categoryName);
    bool isProductPresent(const QString &productName);
    bool isCategoryPresentInGroup(const QString &groupName, const QString &categoryName);
    bool isProductPresentInCategory(const QString &categoryName, const QString &productName);

    // One item per group, the first checked.
    void appendListForAllGroups(controls::IListView *listView);
    // The selected entries filed under the target and then taken from the source; both steps
    // always run, and the move is kept only when both succeed.
    void moveSelectedCategoriesToGroup(const QString &targetGroup, const QString &sourceGroup,
                                       const controls::IListControl *categories);
    void moveSelectedProductsToCategory(const QString &targetCategory,
                                        const QString &sourceCategory,
                                        const controls::IListControl *products);
    // Every category in no group (every product in no category); the named one selected, else
    // the first.
    void fillBoxWithUnassignedCategories(controls::IListControl *box, const QString &nameToSelect);
    void fillBoxWithUnassignedProducts(controls::IListControl *box, const QString &nameToSelect);
    // The unassigned products meeting the criteria, each under the category text
    // "Unassigned Products"; nothing is selected.
    void appendListViewForUnassignedProducts(controls::IListView *listView,
                                             const QString &productName,
                                             const QString &categoryName, const QString &labelWidth,
                                             const QString &labelHeight, const QString &labelsDown,
                                             const QString &labelsAcross, int32_t measuringUnit);

    // The database's Null for empty text, else the text.
    static QVariant getNullIfEmpty(const QString &text);
    // The connection (none before initializeLabelDatabase).
    std::shared_ptr<clsDBConnection> getDBConnection() const { return m_connection; }

private:
    class Transaction;
    struct BoxQuery;

    // Runs a select query; on failure shows the connection's kept text and answers false.
    bool select(const QString &query, const QStringList &names, const QVariantList &values,
                std::shared_ptr<clsDBRecordset> &rows);
    // Runs an action query; on failure shows the kept text and answers false.
    bool execute(const QString &query, const QStringList &names, const QVariantList &values);
    void showConnectionError();
    bool isPresent(const QString &query, const QStringList &names, const QVariantList &values,
                   const QString &reportName);
    void appendBox(const BoxQuery &query, controls::IListControl *box, const QString &nameToSelect);
    void fillBoxWithUnassigned(const QString &query, const QString &column,
                               const QString &reportName, controls::IListControl *box,
                               const QString &nameToSelect);
    void appendListViewForCriteria(bool unassigned, controls::IListView *listView,
                                   const QVariantList &criteria);
    bool addRecord(bool isGroup, const QString &name, const QString &description);
    bool updateRecord(bool isGroup, const QString &newName, const QString &oldName,
                      const QString &description);
    bool deleteEntry(const QString &presenceQuery, const QString &deleteQuery,
                     const QString &parameter, const QString &name, const QString &reportName);
    bool fileEntry(bool products, const QString &ownerName, const QString &entryName, bool testLink,
                   const QString &reportName);
    bool unfileAll(bool products, const QString &ownerName, const QString &reportName);
    bool rebuildLinks(bool products, const QString &ownerName,
                      const controls::IListControl *entries, const QString &reportName);
    bool changeSelected(bool products, bool adding, const QString &ownerName,
                        const controls::IListControl *entries);
    QVariantList productParameters(const clsTemplateInfo &templateInfo) const;
    bool addRegion(const clsCollObj *shapes, const QString &productName);
    bool deleteRegion(const QString &productName);
    std::shared_ptr<clsCollObj> getRegionObjects(const QString &productName);
    int32_t addCustomRow(const QString &table, const QString &idColumn, const QStringList &columns,
                         const QVariantList &values, const QString &reportName);
    int32_t addCustomGroup();
    int32_t addCustomCategory();
    int32_t addCustomProduct();
    bool addCustomRegion(int32_t productId);
    bool addCustomGroupedCategory(int32_t groupId, int32_t categoryId);
    bool addCustomCategorizedProduct(int32_t categoryId, int32_t productId);

    std::shared_ptr<clsDBConnection> m_connection;
};
