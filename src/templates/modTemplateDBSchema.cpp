/*
 * Describes a label-stock database as SQLite statements and writes it into a new file. Small
 * helpers build the conditions that recur, two lists combine them into the tables and the named
 * queries, and the creation step runs both lists in one transaction. The tables link groups,
 * categories and products by id, but callers pass names, so the queries find the ids themselves. A
 * placeholder such as :group_name_ has to be declared under the same name in the parameter text of
 * its query.
 */
#include "modTemplateDBSchema.h"

#include "database/modDatabase.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StoredQueries.h"

#include <QFile>
#include <QFileInfo>

namespace modTemplateDBSchema {
namespace {
// Names are matched as the database compares text, without regard to the case of the letters A
// to Z, through the index of each name column.
QString same(const QString &column, const QString &parameter) {
    // Gives for example g.[GroupName] = :group_name_ collate nocase; the parameter is passed
    // without its colon. The collation has to be in the condition because the name columns are
    // declared without one. A plain = would tell "Address" from "address" and could not use the
    // nocase indexes.
    return column + QStringLiteral(" = :") + parameter + QStringLiteral(" collate nocase");
}

// A label length criterion: the wild character, or inches as the search dialog writes them (in
// the user's locale, so "2,625" too), met within a mil of the stored length.
QString sizeMatches(const QString &column, const QString &parameter) {
    // Both sides are multiplied by 1000 to compare in mils. "2,625" becomes 2.625 and then 2625,
    // so a stored 2.6255 is met, half a mil off, and 2.63 is not, 5 mils off. Without the
    // tolerance a length rounded for display could miss its own product. A null column is met only
    // by the wild character, and text that does not begin with a number counts as 0. The outer
    // brackets keep the "or" together when the condition is joined to others with "and".
    return QStringLiteral("(:") + parameter + QStringLiteral(" = :wild_character_ or abs(") +
           column + QStringLiteral(" * 1000 - cast(replace(:") + parameter +
           QStringLiteral(", ',', '.') as real) * 1000) <= 1)");
}

// A count criterion: the wild character, or the count as a whole number.
QString countMatches(const QString &column, const QString &parameter) {
    // Counts have no tolerance: "3" finds 3 and not 4. The cast reads the leading digits, so "3.7"
    // counts as 3 and text without a number as 0. The brackets are needed for the same reason as
    // in sizeMatches().
    return QStringLiteral("(:") + parameter + QStringLiteral(" = :wild_character_ or ") + column +
           QStringLiteral(" = cast(:") + parameter + QStringLiteral(" as integer))");
}

// Without the collation SQLite sorts by byte value, which puts "Zip" before "address" because
// capitals come first. The leading space lets the text follow a condition or a closing bracket
// directly.
QString byName(const QString &column) {
    return QStringLiteral(" order by ") + column + QStringLiteral(" collate nocase");
}

// This and the next two constants find the id behind a name, for use inside "in (...)" in the
// queries that delete links and regions. A name that is not there gives an empty set, and the
// delete then removes nothing. Each brings its own placeholder, which the query around it must
// declare: deleteGroupedCategoriesForSelectedCategory uses two of them and declares group_name_
// and category_name_.
const QString kGroupOfName = QStringLiteral("select [GroupId] from [Group] where ") +
                             same(QStringLiteral("[GroupName]"), QStringLiteral("group_name_"));
const QString kCategoryOfName =
    QStringLiteral("select [CategoryId] from [Category] where ") +
    same(QStringLiteral("[CategoryName]"), QStringLiteral("category_name_"));
const QString kProductOfName =
    QStringLiteral("select [ProductId] from [Product] where ") +
    same(QStringLiteral("[ProductName]"), QStringLiteral("product_name_"));

// Both search queries declare the same seven parameters in this order, so one set of criteria
// serves the two. Lengths and counts are text as well, since the wild character may stand in their
// place. Only they are compared with wild_character_; the names are matched with "like", where %
// and _ in the given text act as wildcards.
const QString kCriteria = QStringLiteral(
    "product_name_ TEXT, category_name_ TEXT, width_ TEXT, height_ TEXT, rows_ TEXT, "
    "columns_ TEXT, wild_character_ TEXT");
// Brings in the region with index 1, whose width and height the search compares. Product and index
// are unique together, so the join does not repeat a product. The index test belongs in the "on"
// clause of a left join: a product without that region then stays in the result while width and
// height are both wild, whereas a test in the "where" clause would drop it.
const QString kLabelSizeJoin = QStringLiteral(
    " left join [Region] r on r.[ProductId] = p.[ProductId] and r.[RegionIndex] = 1");
// Begins with "and", so it must follow a "where" that already has a condition, and it needs the
// alias p for the product and r from kLabelSizeJoin. All four tests have to hold. Width "4" and
// height "2" with wild counts accept a label within a mil of 4 by 2 inches in any layout, but not
// one of 2 by 4.
const QString kSizeAndCounts =
    QStringLiteral(" and ") + sizeMatches(QStringLiteral("r.[Width]"), QStringLiteral("width_")) +
    QStringLiteral(" and ") + sizeMatches(QStringLiteral("r.[Height]"), QStringLiteral("height_")) +
    QStringLiteral(" and ") + countMatches(QStringLiteral("p.[Rows]"), QStringLiteral("rows_")) +
    QStringLiteral(" and ") +
    countMatches(QStringLiteral("p.[Columns]"), QStringLiteral("columns_"));

// Shared by insertProduct and updateProduct. A new layout column has to be added here, in both
// statements, in the table and in getProductDataForProductName. Columns are declared before rows
// here, while that query selects rows before columns, so code that goes by position must not carry
// the order over.
const QString kProductLayout = QStringLiteral(
    "page_type_ INTEGER, page_orientation_ INTEGER, page_width_ DOUBLE, page_height_ DOUBLE, "
    "columns_ INTEGER, rows_ INTEGER, left_margin_ DOUBLE, top_margin_ DOUBLE, "
    "row_separation_ DOUBLE, column_separation_ DOUBLE, page_alignment_ INTEGER");
} // namespace

// The statements run in list order, so the tables stand before the indexes and triggers that name
// them. No foreign keys are declared; the triggers clear up instead. Deleting a group removes its
// links and leaves its categories, which become unassigned if no other group holds them. Deleting
// a product removes its links and its regions. AUTOINCREMENT does not give out an id again, so a
// new row cannot take over rows that belonged to a deleted one.
const std::vector<QString> &getTableDefinitions() {
    // The links and regions are unique per pair, without a primary key of their own: the rows
    // are only ever found through the names of what they link.
    static const std::vector<QString> definitions = {
        QStringLiteral("create table [Group] ([GroupId] INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "[GroupName] VARCHAR(255) NOT NULL, [GroupDescription] VARCHAR(255))"),
        QStringLiteral("create table [Category] ([CategoryId] INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, [CategoryName] VARCHAR(255) NOT NULL, [Description] "
                       "VARCHAR(255))"),
        QStringLiteral("create table [Product] ([ProductId] INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "[ProductName] VARCHAR(255) NOT NULL, [PageType] INTEGER, "
                       "[PageOrientation] INTEGER, [PageWidth] DOUBLE, [PageHeight] DOUBLE, "
                       "[Columns] INTEGER, [Rows] INTEGER, [LeftMargin] DOUBLE, [TopMargin] "
                       "DOUBLE, [RowSeparation] DOUBLE, [ColumnSeparation] DOUBLE, "
                       "[PageAlignment] INTEGER)"),
        QStringLiteral("create table [Region] ([ProductId] INTEGER NOT NULL, [RegionIndex] "
                       "INTEGER NOT NULL, [ShapeType] INTEGER, [XOffSet] DOUBLE, [YOffSet] "
                       "DOUBLE, [Width] DOUBLE, [Height] DOUBLE, [EllipseWidth] DOUBLE, "
                       "[EllipseHeight] DOUBLE, [CombineMode] INTEGER, unique ([ProductId], "
                       "[RegionIndex]))"),
        QStringLiteral("create table [GroupedCategories] ([GroupId] INTEGER NOT NULL, "
                       "[CategoryId] INTEGER NOT NULL, unique ([GroupId], [CategoryId]))"),
        QStringLiteral("create table [CategorizedProducts] ([CategoryId] INTEGER NOT NULL, "
                       "[ProductId] INTEGER NOT NULL, unique ([CategoryId], [ProductId]))"),
        // Each name once in its table, letter case aside; the indexes find a name at once.
        QStringLiteral("create unique index [GroupNames] on [Group] ([GroupName] collate "
                       "nocase)"),
        QStringLiteral("create unique index [CategoryNames] on [Category] ([CategoryName] "
                       "collate nocase)"),
        QStringLiteral("create unique index [ProductNames] on [Product] ([ProductName] collate "
                       "nocase)"),
        QStringLiteral("create index [GroupedCategoriesOfCategory] on [GroupedCategories] "
                       "([CategoryId])"),
        QStringLiteral("create index [CategorizedProductsOfProduct] on [CategorizedProducts] "
                       "([ProductId])"),
        QStringLiteral("create trigger [GroupDeleted] after delete on [Group] begin delete from "
                       "[GroupedCategories] where [GroupId] = old.[GroupId]; end"),
        QStringLiteral("create trigger [CategoryDeleted] after delete on [Category] begin "
                       "delete from [GroupedCategories] where [CategoryId] = old.[CategoryId]; "
                       "delete from [CategorizedProducts] where [CategoryId] = "
                       "old.[CategoryId]; end"),
        QStringLiteral("create trigger [ProductDeleted] after delete on [Product] begin delete "
                       "from [CategorizedProducts] where [ProductId] = old.[ProductId]; delete "
                       "from [Region] where [ProductId] = old.[ProductId]; end"),
    };
    // A unique pair has an index that begins with its first column. It finds the categories of a
    // group quickly but not the groups of a category, which is why CategoryId and ProductId have
    // indexes of their own in the link tables. A change to this list reaches only databases
    // created afterwards, as nothing here alters an existing file.
    return definitions;
}

// Each entry is a name, its parameter declarations and its SQL. Updates and deletes by name change
// no row when the name is not there, and raise no error. The inserts of links and regions behave
// alike, because they select from the named rows: without the group or the category there is
// nothing to insert. A statement that succeeds is therefore no proof that something was written.
const std::vector<QueryDefinition> &getStoredQueries() {
    // The lambda builds the list on the first call and it is kept for the rest of the run. It
    // reads the string constants above, which are constructed at start-up, so the first call must
    // not come from the initialiser of a static object in another source file, which could run
    // before them.
    static const std::vector<QueryDefinition> queries = [] {
        // Declarations of the single names; queries with more parameters join them with a comma.
        // The order differs among the updates: updateGroup and updateCategory declare the old name
        // before the new one, updateProduct the new name before the old. In all three the old name
        // selects the row, which keeps its id when renamed and with it its links.
        const QString group = QStringLiteral("group_name_ TEXT");
        const QString category = QStringLiteral("category_name_ TEXT");
        const QString product = QStringLiteral("product_name_ TEXT");
        // The three conditions that follow are for queries using the aliases g, c and p.
        // Statements without an alias, such as the updates, call same() on the bare column
        // instead.
        const QString groupIs =
            same(QStringLiteral("g.[GroupName]"), QStringLiteral("group_name_"));
        const QString categoryIs =
            same(QStringLiteral("c.[CategoryName]"), QStringLiteral("category_name_"));
        // Names are unique apart from letter case, so each of these conditions picks one row at
        // most. That is why insertGroupedCategories and insertCategorizedProduct can list two
        // tables without a join condition: one row from each side makes a single pair.
        const QString productIs =
            same(QStringLiteral("p.[ProductName]"), QStringLiteral("product_name_"));
        // Starts from the links, so a category without a group gives no row. In
        // getAllCategoriesNotInGroupName it stands in a subquery tied to the outer category c. For
        // a group name that is not there the subquery is empty and that query lists every
        // category, while getAllCategoriesForGroupName lists none.
        const QString groupLinks = QStringLiteral(
            " from [GroupedCategories] gc inner join [Group] g on g.[GroupId] = gc.[GroupId]");
        // A product in two categories of one group is listed once by getAllProductsForGroupName,
        // because "exists" does not repeat rows as a join would. qryGetListMapForSelectedCriteria
        // does join and gives a row for each pair of category and product, so such a product comes
        // twice. qryGetGroupNameForCategoryAndProduct may also give several rows, sorted by name,
        // when the category is in several groups. Regions are read by index, so the shapes come
        // back in the order of their numbers.
        return std::vector<QueryDefinition>{
            // ---- Select queries ----
            {QStringLiteral("getAllGroups"),
             {},
             QStringLiteral("select [GroupName] from [Group]") +
                 byName(QStringLiteral("[GroupName]"))},
            {QStringLiteral("getAllCategories"),
             {},
             QStringLiteral("select [CategoryName] from [Category]") +
                 byName(QStringLiteral("[CategoryName]"))},
            {QStringLiteral("getAllProducts"),
             {},
             QStringLiteral("select [ProductName] from [Product]") +
                 byName(QStringLiteral("[ProductName]"))},
            {QStringLiteral("getAllCategoriesForGroupName"), group,
             QStringLiteral("select c.[CategoryName] as [CategoryName]") + groupLinks +
                 QStringLiteral(
                     " inner join [Category] c on c.[CategoryId] = gc.[CategoryId] where ") +
                 groupIs + byName(QStringLiteral("c.[CategoryName]"))},
            {QStringLiteral("getAllCategoriesNotInGroupName"), group,
             QStringLiteral("select c.[CategoryName] as [CategoryName] from [Category] c where not "
                            "exists (select 1") +
                 groupLinks + QStringLiteral(" where gc.[CategoryId] = c.[CategoryId] and ") +
                 groupIs + QLatin1Char(')') + byName(QStringLiteral("c.[CategoryName]"))},
            {QStringLiteral("getAllProductsForGroupName"), group,
             QStringLiteral(
                 "select p.[ProductName] as [ProductName] from [Product] p where exists "
                 "(select 1 from [CategorizedProducts] cp inner join [GroupedCategories] "
                 "gc on gc.[CategoryId] = cp.[CategoryId] inner join [Group] g on "
                 "g.[GroupId] = gc.[GroupId] where cp.[ProductId] = p.[ProductId] and ") +
                 groupIs + QLatin1Char(')') + byName(QStringLiteral("p.[ProductName]"))},
            {QStringLiteral("getProductsForCategoryName"), category,
             QStringLiteral("select p.[ProductName] as [ProductName] from [Product] p inner join "
                            "[CategorizedProducts] cp on cp.[ProductId] = p.[ProductId] inner join "
                            "[Category] c on c.[CategoryId] = cp.[CategoryId] where ") +
                 categoryIs + byName(QStringLiteral("p.[ProductName]"))},
            {QStringLiteral("getProductsNotInCategoryName"), category,
             QStringLiteral(
                 "select p.[ProductName] as [ProductName] from [Product] p where not "
                 "exists (select 1 from [CategorizedProducts] cp inner join [Category] c "
                 "on c.[CategoryId] = cp.[CategoryId] where cp.[ProductId] = "
                 "p.[ProductId] and ") +
                 categoryIs + QLatin1Char(')') + byName(QStringLiteral("p.[ProductName]"))},
            {QStringLiteral("qryUnassignedCategories"),
             {},
             QStringLiteral("select c.[CategoryName] as [CategoryName] from [Category] c where not "
                            "exists (select 1 from [GroupedCategories] gc where gc.[CategoryId] = "
                            "c.[CategoryId])") +
                 byName(QStringLiteral("c.[CategoryName]"))},
            {QStringLiteral("qryUnassignedProducts"),
             {},
             QStringLiteral("select p.[ProductName] as [ProductName] from [Product] p where not "
                            "exists (select 1 from [CategorizedProducts] cp where cp.[ProductId] = "
                            "p.[ProductId])") +
                 byName(QStringLiteral("p.[ProductName]"))},
            {QStringLiteral("getGroupDataForGroupName"), group,
             QStringLiteral("select g.[GroupName] as [GroupName], g.[GroupDescription] as "
                            "[GroupDescription] from [Group] g where ") +
                 groupIs},
            {QStringLiteral("getCategoryDataForCategoryName"), category,
             QStringLiteral("select c.[CategoryName] as [CategoryName], c.[Description] as "
                            "[Description] from [Category] c where ") +
                 categoryIs},
            {QStringLiteral("getProductDataForProductName"), product,
             QStringLiteral("select [ProductName], [PageType], [PageOrientation], [PageWidth], "
                            "[PageHeight], [Rows], [Columns], [LeftMargin], [TopMargin], "
                            "[RowSeparation], [ColumnSeparation], [PageAlignment] from [Product] p "
                            "where ") +
                 productIs},
            {QStringLiteral("getRegionDataForProductName"), product,
             QStringLiteral(
                 "select r.[ShapeType] as [ShapeType], r.[XOffSet] as [XOffSet], "
                 "r.[YOffSet] as [YOffSet], r.[Width] as [Width], r.[Height] as "
                 "[Height], r.[EllipseWidth] as [EllipseWidth], r.[EllipseHeight] as "
                 "[EllipseHeight], r.[CombineMode] as [CombineMode] from [Region] r inner "
                 "join [Product] p on p.[ProductId] = r.[ProductId] where ") +
                 productIs + QStringLiteral(" order by r.[RegionIndex]")},
            {QStringLiteral("qryGetGroupNameForCategoryAndProduct"),
             category + QStringLiteral(", ") + product,
             QStringLiteral("select g.[GroupName] as [GroupName]") + groupLinks +
                 QStringLiteral(
                     " inner join [Category] c on c.[CategoryId] = gc.[CategoryId] inner "
                     "join [CategorizedProducts] cp on cp.[CategoryId] = c.[CategoryId] "
                     "inner join [Product] p on p.[ProductId] = cp.[ProductId] where ") +
                 categoryIs + QStringLiteral(" and ") + productIs +
                 byName(QStringLiteral("g.[GroupName]"))},
            {QStringLiteral("qryGetGroupedCategoryProductForGroupAndCategory"),
             group + QStringLiteral(", ") + category,
             QStringLiteral("select gc.[GroupId] as [GroupId], gc.[CategoryId] as [CategoryId]") +
                 groupLinks +
                 QStringLiteral(
                     " inner join [Category] c on c.[CategoryId] = gc.[CategoryId] where ") +
                 groupIs + QStringLiteral(" and ") + categoryIs},
            {QStringLiteral("qryGetCategorizedProductForCategoryAndProduct"),
             category + QStringLiteral(", ") + product,
             QStringLiteral("select cp.[CategoryId] as [CategoryId], cp.[ProductId] as [ProductId] "
                            "from [CategorizedProducts] cp inner join [Category] c on "
                            "c.[CategoryId] = cp.[CategoryId] inner join [Product] p on "
                            "p.[ProductId] = cp.[ProductId] where ") +
                 categoryIs + QStringLiteral(" and ") + productIs},
            {QStringLiteral("qryGetListMapForSelectedCriteria"), kCriteria,
             QStringLiteral("select c.[CategoryName] as [CategoryName], p.[ProductName] as "
                            "[ProductName] from [Product] p inner join [CategorizedProducts] cp on "
                            "cp.[ProductId] = p.[ProductId] inner join [Category] c on "
                            "c.[CategoryId] = cp.[CategoryId]") +
                 kLabelSizeJoin +
                 QStringLiteral(" where p.[ProductName] like :product_name_ and c.[CategoryName] "
                                "like :category_name_") +
                 kSizeAndCounts +
                 QStringLiteral(
                     " order by c.[CategoryName] collate nocase, p.[ProductName] collate "
                     "nocase")},
            // An unassigned product is listed under the entry "Unassigned Products", which is what
            // a category criterion is matched against.
            {QStringLiteral("qryGetUnassignedProductListForSelectedCriteria"), kCriteria,
             QStringLiteral("select p.[ProductName] as [ProductName] from [Product] p") +
                 kLabelSizeJoin +
                 QStringLiteral(" where not exists (select 1 from [CategorizedProducts] cp where "
                                "cp.[ProductId] = p.[ProductId]) and p.[ProductName] like "
                                ":product_name_ and 'Unassigned Products' like :category_name_") +
                 kSizeAndCounts + byName(QStringLiteral("p.[ProductName]"))},

            // ---- Action queries ----
            {QStringLiteral("insertGroup"),
             QStringLiteral("group_name_ TEXT, group_description_ TEXT"),
             QStringLiteral("insert into [Group] ([GroupName], [GroupDescription]) values "
                            "(:group_name_, :group_description_)")},
            {QStringLiteral("updateGroup"),
             QStringLiteral("group_name_ TEXT, new_group_name_ TEXT, group_description_ TEXT"),
             QStringLiteral(
                 "update [Group] set [GroupName] = :new_group_name_, [GroupDescription] = "
                 ":group_description_ where ") +
                 same(QStringLiteral("[GroupName]"), QStringLiteral("group_name_"))},
            {QStringLiteral("deleteGroup"), group,
             QStringLiteral("delete from [Group] where ") +
                 same(QStringLiteral("[GroupName]"), QStringLiteral("group_name_"))},
            {QStringLiteral("insertCategory"),
             QStringLiteral("category_name_ TEXT, description_ TEXT"),
             QStringLiteral("insert into [Category] ([CategoryName], [Description]) values "
                            "(:category_name_, :description_)")},
            {QStringLiteral("updateCategory"),
             QStringLiteral("category_name_ TEXT, new_category_name_ TEXT, description_ TEXT"),
             QStringLiteral("update [Category] set [CategoryName] = :new_category_name_, "
                            "[Description] = :description_ where ") +
                 same(QStringLiteral("[CategoryName]"), QStringLiteral("category_name_"))},
            {QStringLiteral("deleteCategory"), category,
             QStringLiteral("delete from [Category] where ") +
                 same(QStringLiteral("[CategoryName]"), QStringLiteral("category_name_"))},
            {QStringLiteral("insertProduct"), product + QStringLiteral(", ") + kProductLayout,
             QStringLiteral("insert into [Product] ([ProductName], [PageType], [PageOrientation], "
                            "[PageWidth], [PageHeight], [Columns], [Rows], [LeftMargin], "
                            "[TopMargin], [RowSeparation], [ColumnSeparation], [PageAlignment]) "
                            "values (:product_name_, :page_type_, :page_orientation_, "
                            ":page_width_, :page_height_, :columns_, :rows_, :left_margin_, "
                            ":top_margin_, :row_separation_, :column_separation_, "
                            ":page_alignment_)")},
            {QStringLiteral("updateProduct"),
             QStringLiteral("new_product_name_ TEXT, ") + product + QStringLiteral(", ") +
                 kProductLayout,
             QStringLiteral("update [Product] set [ProductName] = :new_product_name_, [PageType] = "
                            ":page_type_, [PageOrientation] = :page_orientation_, [PageWidth] = "
                            ":page_width_, [PageHeight] = :page_height_, [Columns] = :columns_, "
                            "[Rows] = :rows_, [LeftMargin] = :left_margin_, [TopMargin] = "
                            ":top_margin_, [RowSeparation] = :row_separation_, [ColumnSeparation] "
                            "= :column_separation_, [PageAlignment] = :page_alignment_ where ") +
                 same(QStringLiteral("[ProductName]"), QStringLiteral("product_name_"))},
            {QStringLiteral("deleteProduct"), product,
             QStringLiteral("delete from [Product] where ") +
                 same(QStringLiteral("[ProductName]"), QStringLiteral("product_name_"))},
            // A link that is already there is kept as it is.
            {QStringLiteral("insertGroupedCategories"), group + QStringLiteral(", ") + category,
             QStringLiteral("insert into [GroupedCategories] ([GroupId], [CategoryId]) select "
                            "g.[GroupId], c.[CategoryId] from [Group] g, [Category] c where ") +
                 groupIs + QStringLiteral(" and ") + categoryIs +
                 QStringLiteral(" and not exists (select 1 from [GroupedCategories] x where "
                                "x.[GroupId] = g.[GroupId] and x.[CategoryId] = c.[CategoryId])")},
            {QStringLiteral("deleteGroupedCategoriesForGroup"), group,
             QStringLiteral("delete from [GroupedCategories] where [GroupId] in (") + kGroupOfName +
                 QLatin1Char(')')},
            {QStringLiteral("deleteGroupedCategoriesForSelectedCategory"),
             group + QStringLiteral(", ") + category,
             QStringLiteral("delete from [GroupedCategories] where [GroupId] in (") + kGroupOfName +
                 QStringLiteral(") and [CategoryId] in (") + kCategoryOfName + QLatin1Char(')')},
            {QStringLiteral("insertCategorizedProduct"), category + QStringLiteral(", ") + product,
             QStringLiteral("insert into [CategorizedProducts] ([CategoryId], [ProductId]) select "
                            "c.[CategoryId], p.[ProductId] from [Category] c, [Product] p where ") +
                 categoryIs + QStringLiteral(" and ") + productIs +
                 QStringLiteral(
                     " and not exists (select 1 from [CategorizedProducts] x where "
                     "x.[CategoryId] = c.[CategoryId] and x.[ProductId] = p.[ProductId])")},
            {QStringLiteral("deleteCategorizedProductsForCategory"), category,
             QStringLiteral("delete from [CategorizedProducts] where [CategoryId] in (") +
                 kCategoryOfName + QLatin1Char(')')},
            {QStringLiteral("deleteCategorizedProductsForSelectedProduct"),
             category + QStringLiteral(", ") + product,
             QStringLiteral("delete from [CategorizedProducts] where [CategoryId] in (") +
                 kCategoryOfName + QStringLiteral(") and [ProductId] in (") + kProductOfName +
                 QLatin1Char(')')},
            {QStringLiteral("insertRegion"),
             product + QStringLiteral(", region_index_ INTEGER, shape_type_ INTEGER, x_offset_ "
                                      "DOUBLE, y_offset_ DOUBLE, width_ DOUBLE, height_ DOUBLE, "
                                      "ellipse_width_ DOUBLE, ellipse_height_ DOUBLE, "
                                      "combine_mode_ INTEGER"),
             QStringLiteral("insert into [Region] ([ProductId], [RegionIndex], [ShapeType], "
                            "[XOffSet], [YOffSet], [Width], [Height], [EllipseWidth], "
                            "[EllipseHeight], [CombineMode]) select p.[ProductId], :region_index_, "
                            ":shape_type_, :x_offset_, :y_offset_, :width_, :height_, "
                            ":ellipse_width_, :ellipse_height_, :combine_mode_ from [Product] p "
                            "where ") +
                 productIs},
            {QStringLiteral("deleteRegionsForProduct"), product,
             QStringLiteral("delete from [Region] where [ProductId] in (") + kProductOfName +
                 QLatin1Char(')')},
            {QStringLiteral("deleteAllGroups"), {}, QStringLiteral("delete from [Group]")},
            {QStringLiteral("deleteAllCategories"), {}, QStringLiteral("delete from [Category]")},
            {QStringLiteral("deleteAllProducts"), {}, QStringLiteral("delete from [Product]")},
        };
    }();
    // The queries that empty a table rely on the triggers, which SQLite runs for each deleted row
    // even without a "where" clause. deleteAllProducts thus clears the regions and the category
    // links too, and leaves the groups, the categories and the links between those two in place.
    return queries;
}

// Makes a database with its tables and queries but no groups, categories or products; the
// catalogue builder adds those afterwards. Everything after the creation of the file happens in
// one transaction, so a failure halfway commits nothing. On failure the result is false and error
// takes the reason.
bool createTemplateDatabase(const QString &path, QString &error) {
    // The failure path at the end deletes the file at this path, so it must not be reached with a
    // file that was there before. A caller that wants to rebuild removes the old file first, as
    // the catalogue builder does.
    if (QFileInfo::exists(path)) {
        error = QStringLiteral("Database already exists.");
        return false;
    }
    const QString connectionString = modDatabase::getAccessConnectionString(path);
    if (!ado::Catalog::createFile(path, error)) return false;
    bool ok = true;
    {
        ado::Connection connection;
        connection.setConnectionString(connectionString);
        connection.setSource(path);
        // beginTrans gives the nesting level, so 1 means this is the outermost transaction and the
        // commit below is final. If the connection does not open, no transaction is begun.
        ok = connection.open() && connection.beginTrans() == 1;
        // The loops run on after a failure, but && keeps further statements from being executed,
        // so none of them can replace the error of the first one that failed.
        for (const QString &definition : getTableDefinitions())
            ok = ok && connection.execute(definition);
        // The queries are stored in the same transaction as the tables, so a committed file has
        // both.
        for (const QueryDefinition &query : getStoredQueries())
            ok = ok && ado::defineStoredQuery(connection, query.name, query.parameters, query.sql);
        ok = ok && connection.commitTrans();
        // The message belongs to the connection, so it has to be copied out before the connection
        // is closed and leaves its block.
        if (!ok) error = connection.lastError();
        connection.close();
    }
    // By now the connection is closed and destroyed, which matters on Windows, where an open file
    // usually cannot be deleted. Removing the unfinished file also lets the next attempt pass the
    // existence test at the top.
    if (!ok) QFile::remove(path);
    return ok;
}
} // namespace modTemplateDBSchema
