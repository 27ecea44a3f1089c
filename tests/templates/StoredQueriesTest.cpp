// The template database file: its stored queries found and run by name with named parameters,
// and the criteria searches of the Find Template dialog.
#include "CatalogueFixture.h"

#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "platform/ado/AdoTypes.h"
#include "templates/modTemplateDBSchema.h"

#include <gtest/gtest.h>

using namespace tpltest;

namespace {
// Runs the queries stored in the catalogue file by name and compares one column of their rows with
// the fixture's known data. The tests go through run, which opens no connection of its own but
// uses the one db holds, and turns a failure into a row of text so that results and errors compare
// alike. Where a query's effect cannot be seen through another query, the tables are counted
// directly through file. Several tests change the catalogue step by step, so the order of their
// calls matters.
class StoredQueries : public TemplateDBTest {
protected:
    // Runs a query by name; the rows' values of the column, or "failed: <text>".
    QStringList run(const QString &name, const QStringList &names, const QVariantList &values,
                    const QString &column = {}) {
        std::shared_ptr<clsDBRecordset> rows;
        const auto connection = db->getDBConnection();
        // Names and values are parallel lists: the value at an index belongs to the name at the
        // same index. The flag asks for rows only when a column was named, so an action query is
        // run without expecting a recordset.
        if (!connection->executeStoredProcedure(name, &names, &values, !column.isEmpty(), &rows))
            return {"failed: " + connection->readErrorMessage()};
        QStringList out;
        // An action query returns here before rows is touched. Its empty list looks the same as a
        // select that found nothing, so callers tell success from failure by the "failed" prefix
        // alone.
        if (column.isEmpty()) return out;
        for (; !rows->isEOF(); rows->moveToNextRecord())
            out << rows->getFieldValue(column).toString();
        return out;
    }
};

// One step of the walk through all the queries; names and values must have the same length and
// order.
struct QueryCall {
    const char *name;
    QStringList names;
    QVariantList values;
    const char *column; // nullptr: an action query
};

// Covers the whole set of stored queries in one pass, then compares the names used with the
// schema's own list, so a query added there without a call here makes the test fail.
TEST_F(StoredQueries, EveryQueryIsStoredInTheFileAndRunsByNameWithNamedParameters) {
    // The parameters are handed over in another order than the query declares them: they are
    // matched by name.
    const QVariantList layout = {0, 1, 8.5, 11.0, 1, 1, 0.0, 0.0, 0.0, 0.0, 0};
    // These names run backwards from the order of layout, page type last, so the values have to be
    // reversed with them.
    const QStringList layoutNames = {"page_alignment_",   "column_separation_", "row_separation_",
                                     "top_margin_",       "left_margin_",       "rows_",
                                     "columns_",          "page_height_",       "page_width_",
                                     "page_orientation_", "page_type_"};
    QVariantList layoutValues = layout;
    // Keeps each value with its name after the turn: 11.0 moves from index 3 to 7, where
    // page_height_ stands, and 8.5 from 2 to 8, where page_width_ stands.
    std::reverse(layoutValues.begin(), layoutValues.end());
    const QStringList criteria = {"wild_character_", "columns_",       "rows_",        "height_",
                                  "width_",          "category_name_", "product_name_"};
    // All seven values are alike, so the order of the criteria names cannot change the result.
    const QVariantList every = {"%", "%", "%", "%", "%", "%", "%"};
    // The order is part of the test. The selects come first, while the fixture's data is whole and
    // each can find a row. The actions then build on one another: Added becomes Renamed, Fresh
    // becomes Fresher, Made becomes Remade, and later calls use the new names. Each link is
    // inserted twice because two different queries delete it. The queries that empty whole tables
    // come last.
    const QueryCall calls[] = {
        {"getAllGroups", {}, {}, "GroupName"},
        {"getAllCategories", {}, {}, "CategoryName"},
        {"getAllProducts", {}, {}, "ProductName"},
        {"getAllCategoriesForGroupName", {"group_name_"}, {"sheets"}, "CategoryName"},
        {"getAllCategoriesNotInGroupName", {"group_name_"}, {"Sheets"}, "CategoryName"},
        {"getAllProductsForGroupName", {"group_name_"}, {"Sheets"}, "ProductName"},
        {"getProductsForCategoryName", {"category_name_"}, {"Shipping"}, "ProductName"},
        {"getProductsNotInCategoryName", {"category_name_"}, {"Shipping"}, "ProductName"},
        {"qryUnassignedCategories", {}, {}, "CategoryName"},
        {"qryUnassignedProducts", {}, {}, "ProductName"},
        {"getGroupDataForGroupName", {"group_name_"}, {"ROLLS"}, "GroupName"},
        {"getCategoryDataForCategoryName", {"category_name_"}, {"loose"}, "CategoryName"},
        {"getProductDataForProductName", {"product_name_"}, {"roll 4X6"}, "PageHeight"},
        {"getRegionDataForProductName", {"product_name_"}, {"Disc"}, "CombineMode"},
        {"qryGetGroupNameForCategoryAndProduct",
         {"product_name_", "category_name_"},
         {"Letter 10", "Shipping"},
         "GroupName"},
        {"qryGetGroupedCategoryProductForGroupAndCategory",
         {"category_name_", "group_name_"},
         {"Shipping", "Rolls"},
         "GroupId"},
        {"qryGetCategorizedProductForCategoryAndProduct",
         {"product_name_", "category_name_"},
         {"Roll 4x6", "Shipping"},
         "ProductId"},
        {"qryGetListMapForSelectedCriteria", criteria, every, "ProductName"},
        {"qryGetUnassignedProductListForSelectedCriteria", criteria, every, "ProductName"},
        {"insertGroup", {"group_description_", "group_name_"}, {"New", "Added"}, nullptr},
        {"updateGroup",
         {"group_description_", "new_group_name_", "group_name_"},
         {ado::null(), "Renamed", "Added"},
         nullptr},
        {"insertCategory", {"description_", "category_name_"}, {ado::null(), "Fresh"}, nullptr},
        {"updateCategory",
         {"new_category_name_", "description_", "category_name_"},
         {"Fresher", "d", "Fresh"},
         nullptr},
        {"insertGroupedCategories",
         {"category_name_", "group_name_"},
         {"Fresher", "Renamed"},
         nullptr},
        {"deleteGroupedCategoriesForSelectedCategory",
         {"category_name_", "group_name_"},
         {"Fresher", "Renamed"},
         nullptr},
        {"insertGroupedCategories",
         {"category_name_", "group_name_"},
         {"Fresher", "Renamed"},
         nullptr},
        {"deleteGroupedCategoriesForGroup", {"group_name_"}, {"Renamed"}, nullptr},
        {"insertProduct", QStringList{"product_name_"} + layoutNames,
         QVariantList{"Made"} + layoutValues, nullptr},
        {"updateProduct", QStringList{"product_name_", "new_product_name_"} + layoutNames,
         QVariantList{"Made", "Remade"} + layoutValues, nullptr},
        {"insertRegion",
         {"combine_mode_", "ellipse_height_", "ellipse_width_", "height_", "width_", "y_offset_",
          "x_offset_", "shape_type_", "region_index_", "product_name_"},
         {5, 0.0, 0.0, 2.0, 3.5, 0.0, 0.0, 0, 1, "Remade"},
         nullptr},
        {"insertCategorizedProduct",
         {"product_name_", "category_name_"},
         {"Remade", "Fresher"},
         nullptr},
        {"deleteCategorizedProductsForSelectedProduct",
         {"product_name_", "category_name_"},
         {"Remade", "Fresher"},
         nullptr},
        {"insertCategorizedProduct",
         {"product_name_", "category_name_"},
         {"Remade", "Fresher"},
         nullptr},
        {"deleteCategorizedProductsForCategory", {"category_name_"}, {"Fresher"}, nullptr},
        {"deleteRegionsForProduct", {"product_name_"}, {"Remade"}, nullptr},
        {"deleteProduct", {"product_name_"}, {"Remade"}, nullptr},
        {"deleteCategory", {"category_name_"}, {"Fresher"}, nullptr},
        {"deleteGroup", {"group_name_"}, {"Renamed"}, nullptr},
        {"deleteAllGroups", {}, {}, nullptr},
        {"deleteAllCategories", {}, {}, nullptr},
        {"deleteAllProducts", {}, {}, nullptr},
    };
    // A set, because two insert queries are called twice: 41 calls make 39 names.
    QSet<QString> names;
    for (const QueryCall &call : calls) {
        names << call.name;
        // A null column becomes a null string, which run takes as an action query.
        const QStringList result =
            run(call.name, call.names, call.values, call.column ? QString(call.column) : QString());
        EXPECT_TRUE(result.isEmpty() || !result.first().startsWith("failed"))
            << call.name << ": " << result.join(", ").toStdString();
        // A select that runs but finds nothing would prove little, so each one must return at
        // least one row. An action query has no rows to show.
        if (call.column) {
            EXPECT_FALSE(result.isEmpty()) << call.name << " found no rows";
        }
    }
    EXPECT_EQ(names.size(), 39);
    // Equal sizes together with the loop below make the two sets the same: no schema query is left
    // out and no name is used that the schema lacks.
    EXPECT_EQ(names.size(), qsizetype(modTemplateDBSchema::getStoredQueries().size()));
    for (const auto &query : modTemplateDBSchema::getStoredQueries())
        EXPECT_TRUE(names.contains(query.name)) << query.name.toStdString();
    // The parameterless selects are views, every other query a stored procedure.
    EXPECT_EQ(file.rows("select name from sqlite_master where type = 'view' order by name"),
              QStringList({"getAllCategories", "getAllGroups", "getAllProducts",
                           "qryUnassignedCategories", "qryUnassignedProducts"}));
    // The five views are not in this table: 39 queries less 5 leaves 34.
    EXPECT_EQ(file.rows("select count(*) from lwStoredQueries"), QStringList{"34"});
    // The three "delete all" queries emptied the catalogue with its links and regions.
    for (const char *table :
         {"[Group]", "Category", "Product", "Region", "GroupedCategories", "CategorizedProducts"})
        EXPECT_EQ(file.rows(QString("select count(*) from ") + table), QStringList{"0"}) << table;
}

// A name is compared as a whole and without regard to letter case, both when it is looked up and
// when the file guards against a second one.
TEST_F(StoredQueries, NamesMatchWithoutRegardToCaseAndAsAWhole) {
    const auto product = [&](const QString &name) {
        return run("getProductDataForProductName", {"product_name_"}, {name}, "ProductName");
    };
    EXPECT_EQ(product("LETTER 30"), QStringList{"Letter 30"});
    // "%" and "_" in a name are the characters themselves, not wildcards.
    EXPECT_EQ(product("Letter %"), QStringList{});
    // As a pattern, "_" would stand for the blank and find "Letter 30".
    EXPECT_EQ(product("Letter_30"), QStringList{});
    // A name that holds both characters must still be found by them, again in another letter case.
    file.exec("insert into Product (ProductName) values ('Tags_100%')");
    EXPECT_EQ(product("TAGS_100%"), QStringList{"Tags_100%"});
    // A name is there once, whatever its letter case.
    EXPECT_EQ(run("insertGroup", {"group_name_", "group_description_"}, {"SHEETS", ado::null()}),
              QStringList{"failed: UNIQUE constraint failed: Group.GroupName"});
}

// The text has to survive from the connection to the caller, since it is what tells a missing
// query from a wrong parameter.
TEST_F(StoredQueries, FailuresKeepTheirText) {
    // This is the same text that the fillers show to the user when their query is gone.
    EXPECT_EQ(run("getNothing", {}, {}, "x"),
              QStringList{"failed: Check whether the query exists."});
    // The query exists, but the parameter is called group_name_. As parameters are matched by name
    // and not by position, the misspelt one is refused instead of being taken as the first.
    EXPECT_EQ(run("getGroupDataForGroupName", {"groups_name_"}, {"Sheets"}, "GroupName"),
              QStringList{"failed: Item cannot be found in the collection corresponding to the "
                          "requested name or ordinal."});
}

// Readers depend on this order to tell a label's outline from the cut-outs that follow it.
TEST_F(StoredQueries, RegionsComeBackOutlineFirst) {
    // The disc is 4.65 wide and its second region 1.63; in order of size or by chance the two
    // could change places.
    EXPECT_EQ(run("getRegionDataForProductName", {"product_name_"}, {"Disc"}, "Width"),
              QStringList({"4.65", "1.63"}));
    // A product without regions gives an empty list, not a failure, which would show as a "failed"
    // row.
    EXPECT_EQ(run("getRegionDataForProductName", {"product_name_"}, {"Spare"}, "Width"),
              QStringList{});
}

// Links are held by id, so a new name leaves them valid, while a delete has to clear them or they
// would point at nothing.
TEST_F(StoredQueries, DeletesTakeTheirLinksAndRegionsAndRenamesKeepThem) {
    // The result is not looked at here; a failed rename would show in the next two checks, which
    // ask for the new name.
    run("updateCategory", {"category_name_", "new_category_name_", "description_"},
        {"Shipping", "Parcels", ado::null()});
    EXPECT_EQ(run("getProductsForCategoryName", {"category_name_"}, {"Parcels"}, "ProductName"),
              QStringList({"Letter 10", "Roll 4x6"}));
    EXPECT_EQ(run("getAllCategoriesForGroupName", {"group_name_"}, {"Rolls"}, "CategoryName"),
              QStringList{"Parcels"});

    run("deleteProduct", {"product_name_"}, {"Letter 10"});
    // Id 2 is Letter 10. The rows are counted by id because the product's name can no longer lead
    // to them.
    EXPECT_EQ(file.rows("select count(*) from Region where ProductId = 2"), QStringList{"0"});
    EXPECT_EQ(file.rows("select count(*) from CategorizedProducts where ProductId = 2"),
              QStringList{"0"});
    // A product in no other category becomes unassigned with its category gone.
    run("deleteCategory", {"category_name_"}, {"Parcels"});
    // Roll 4x6 was filed under Parcels alone, so it joins Disc and Spare. Letter 10 was in that
    // category too but is already deleted.
    EXPECT_EQ(run("qryUnassignedProducts", {}, {}, "ProductName"),
              QStringList({"Disc", "Roll 4x6", "Spare"}));
    // Category 2 is the former Shipping, which was linked to both Rolls and Sheets.
    EXPECT_EQ(file.rows("select count(*) from GroupedCategories where CategoryId = 2"),
              QStringList{"0"});
    // Address was only in Sheets and is left without a group, next to Loose, which never had one.
    run("deleteGroup", {"group_name_"}, {"Sheets"});
    EXPECT_EQ(run("qryUnassignedCategories", {}, {}, "CategoryName"),
              QStringList({"Address", "Loose"}));
}

// One set of criteria and what each of the two searches must list for it.
struct SearchCase {
    // Numbers are passed as text, so that "%" can stand for any value and a decimal comma can be
    // tried.
    const char *product, *category, *width, *height, *rows, *columns;
    QStringList listed;     // "category|product" from the search of filed products
    QStringList unassigned; // products from the search of unassigned ones
};

// The same criteria go to both searches, and a product can turn up in only one of them, depending
// on whether it has a category link.
TEST_F(StoredQueries, CriteriaSearchesOfFiledAndUnassignedProducts) {
    // Criteria narrow one another: 5 rows and 2 columns leave Letter 10 alone, listed once for
    // each of its categories. Widths are compared with a small tolerance, so 2.626 still finds
    // Letter 30 and 2.627 does not.
    const SearchCase cases[] = {
        // Everything: each link once (a product in two categories twice), every unassigned.
        {"%",
         "%",
         "%",
         "%",
         "%",
         "%",
         {"Address|Letter 10", "Address|Letter 30", "Shipping|Letter 10", "Shipping|Roll 4x6"},
         {"Disc", "Spare"}},
        // Words typed in order, as the dialog makes them into a pattern.
        {"%letter%30%", "%", "%", "%", "%", "%", {"Address|Letter 30"}, {}},
        {"%30%letter%", "%", "%", "%", "%", "%", {}, {}},
        {"%", "%ship%", "%", "%", "%", "%", {"Shipping|Letter 10", "Shipping|Roll 4x6"}, {}},
        // Two and five-eighths inches as the dialog writes it, in either decimal separator.
        {"%", "%", "2.625", "%", "%", "%", {"Address|Letter 30"}, {}},
        {"%", "%", "2,625", "1", "%", "%", {"Address|Letter 30"}, {}},
        {"%", "%", "2.626", "%", "%", "%", {"Address|Letter 30"}, {}},
        {"%", "%", "2.627", "%", "%", "%", {}, {}},
        {"%", "%", "%", "%", "5", "2", {"Address|Letter 10", "Shipping|Letter 10"}, {}},
        {"%", "%", "4.65", "%", "2", "%", {}, {"Disc"}},
        // Unassigned products are listed under "Unassigned Products".
        {"%", "%unassigned%", "%", "%", "%", "%", {}, {"Disc", "Spare"}},
        {"%", "%Address%", "%", "%", "%", "%", {"Address|Letter 10", "Address|Letter 30"}, {}},
    };
    // The order must match that of values in the loop; the names carry each criterion to its
    // parameter.
    const QStringList names = {"product_name_", "category_name_", "width_",         "height_",
                               "rows_",         "columns_",       "wild_character_"};
    for (const SearchCase &c : cases) {
        const QVariantList values = {c.product, c.category, c.width, c.height,
                                     c.rows,    c.columns,  "%"};
        // run returns a single column, so the search is made twice, once for the categories and
        // once for the products.
        const QStringList categories =
            run("qryGetListMapForSelectedCriteria", names, values, "CategoryName");
        const QStringList products =
            run("qryGetListMapForSelectedCriteria", names, values, "ProductName");
        QStringList listed;
        // Pairs the two columns by index, which holds because both runs list the same rows in the
        // same order. Without rows the loop is skipped and listed stays empty.
        for (qsizetype i = 0; i < products.size(); ++i) listed << categories[i] + "|" + products[i];
        EXPECT_EQ(listed, c.listed) << c.product << " " << c.category << " " << c.width;
        // Only the product is compared, as these rows have no category link to tell them apart.
        EXPECT_EQ(
            run("qryGetUnassignedProductListForSelectedCriteria", names, values, "ProductName"),
            c.unassigned)
            << c.product << " " << c.category << " " << c.width;
    }
}
} // namespace
