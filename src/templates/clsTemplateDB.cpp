/*
 * Keeps a label-stock library of groups, categories and products, tied together by link rows, with
 * each product's label shapes stored as region rows. Reads and edits run named stored queries
 * through select and execute, while the seeding of a custom database adds rows straight to the
 * tables. Lengths are inches in the database and mils in the objects. initializeLabelDatabase has
 * to come first, because the other operations need its connection object. Editing operations check
 * presence and write inside one Transaction, so a refused or failed step undoes the whole
 * operation.
 */
#include "clsTemplateDB.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/modDatabase.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/ControlAdapters.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"
#include "text/modMessages.h"

namespace {
constexpr int32_t kInches = 1;
const QString kCustomTemplates = QStringLiteral("Custom Templates");
const QString kCustomProduct = QStringLiteral("Custom Template1");

// These are parameter names of the stored queries, not column names. A call passes names and
// values as two parallel lists, so the position in one list must match the position in the other.
const QString kGroupName = QStringLiteral("group_name_");
const QString kCategoryName = QStringLiteral("category_name_");
const QString kProductName = QStringLiteral("product_name_");

// Used on the way into the database: a label width of 2625 mils is stored as 2.625 inches.
double inchesOf(double mils) {
    return modMeasurements::convertFromMils(mils, kInches);
}
double milsOf(const QVariant &inches) {
    return modMeasurements::convertToMils(kInches, inches.toDouble());
}
// A stored whole number (or a length in mils) as a 32-bit integer, halves to even.
int32_t longOf(double value) {
    // Halves go to the even neighbour, so 62.5 becomes 62 and 63.5 becomes 64. A value outside the
    // 32-bit range, such as 3000000000, gives 0 instead of a wrapped number.
    bool overflow = false;
    const int32_t result = vb::cLng(value, &overflow);
    return overflow ? 0 : result;
}
// Going through double loses nothing for stored 32-bit whole numbers, since a double holds each of
// them exactly.
int32_t longOf(const QVariant &value) {
    return longOf(value.toDouble());
}
// Null and missing values both read as an empty text. This is the counterpart of getNullIfEmpty,
// so an empty description that was stored as Null comes back empty.
QString textOf(const QVariant &value) {
    return value.isValid() && !ado::isNull(value) ? value.toString() : QString();
}
bool sameName(const QString &a, const QString &b) {
    return modStringHandler::isStringEqual(a, b, true);
}

// What a product's layout is handed to insertProduct and updateProduct as, after its name.
const QStringList kLayoutParameters = {
    QStringLiteral("page_type_"),      QStringLiteral("page_orientation_"),
    QStringLiteral("page_width_"),     QStringLiteral("page_height_"),
    QStringLiteral("columns_"),        QStringLiteral("rows_"),
    QStringLiteral("left_margin_"),    QStringLiteral("top_margin_"),
    QStringLiteral("row_separation_"), QStringLiteral("column_separation_"),
    QStringLiteral("page_alignment_")};
// Ten names in the order in which addRegion lists its ten values. A name added or moved here needs
// the same change there.
const QStringList kRegionParameters = {kProductName,
                                       QStringLiteral("region_index_"),
                                       QStringLiteral("shape_type_"),
                                       QStringLiteral("x_offset_"),
                                       QStringLiteral("y_offset_"),
                                       QStringLiteral("width_"),
                                       QStringLiteral("height_"),
                                       QStringLiteral("ellipse_width_"),
                                       QStringLiteral("ellipse_height_"),
                                       QStringLiteral("combine_mode_")};
// Seven names in the order of the criteria built by the two list view searches: labels down go to
// the rows parameter and labels across to the columns parameter.
const QStringList kCriteriaParameters = {kProductName,
                                         kCategoryName,
                                         QStringLiteral("width_"),
                                         QStringLiteral("height_"),
                                         QStringLiteral("rows_"),
                                         QStringLiteral("columns_"),
                                         QStringLiteral("wild_character_")};
} // namespace

// One editing operation's changes, kept together: begun when the operation starts, kept by
// finish(true) and undone by finish(false) or when the operation ends without finishing. Nested
// operations nest their transactions, so an inner one undoes only its own changes.
class clsTemplateDB::Transaction {
public:
    // Uses m_connection at once, so each operation calls hasConnection before it constructs one of
    // these. When no transaction could be begun, m_open stays false and the later steps neither
    // commit nor roll back.
    explicit Transaction(clsTemplateDB &database)
        : m_database(database), m_open(database.m_connection->beginTransaction()) {
        // A closed connection keeps the text of its failed opening for the first query to show.
        if (!m_open && database.m_connection->isConnectionOpen()) database.showConnectionError();
    }
    // Covers the ways out that never reach finish, such as an exception. After finish this does
    // nothing, because m_open is already false by then.
    ~Transaction() {
        if (m_open) m_database.m_connection->rollbackTransaction();
    }
    // A copy would carry the same m_open, and the one transaction would then be ended twice.
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool finish(bool succeeded) {
        // Without a transaction there is nothing to commit or undo, so the caller's own result
        // goes back as it stands.
        if (!m_open) return succeeded;
        // Cleared before the commit or rollback below, so the destructor does not end the
        // transaction a second time.
        m_open = false;
        // Three outcomes are possible. A good operation whose commit works gives true. A good
        // operation whose commit fails shows the error, is rolled back and gives false. A failed
        // operation is rolled back without a message here, because a failing query has already
        // shown its own and a refusal is told by the false result alone.
        if (succeeded && m_database.m_connection->commitTransaction()) return true;
        if (succeeded) m_database.showConnectionError();
        m_database.m_connection->rollbackTransaction();
        return false;
    }

private:
    // Only a reference, so the database object must outlive the transaction; the ones created here
    // are locals of its own methods.
    clsTemplateDB &m_database;
    bool m_open;
};

// One of the box fillers: its query, the query's one parameter and its value (none for the
// lists of everything), the column it appends and the name it reports a failure under.
struct clsTemplateDB::BoxQuery {
    QString query;
    QString parameter;
    QString value;
    QString column;
    QString reportName;
};

clsTemplateDB::clsTemplateDB() {
    initializeObject();
}

clsTemplateDB::~clsTemplateDB() = default;

// Lets an optional description be stored as Null instead of an empty text. The names are passed as
// they are and do not go through here.
QVariant clsTemplateDB::getNullIfEmpty(const QString &text) {
    return text.isEmpty() ? ado::null() : QVariant(text);
}

// ---- Queries ----

namespace {
// A database object whose connection was never made fails at run time.
bool hasConnection(const std::shared_ptr<clsDBConnection> &connection, const QString &reportName) {
    // Tests only that the connection object exists, not that the connection is open. After a
    // failed opening this still gives true, and the first query then reports the failure.
    if (connection) return true;
    modMisc::reportError(reportName, vb::errObjectNotSet);
    return false;
}
} // namespace

// Shows nothing when the connection holds no message, so callers can use it after each failed step
// without bringing up an empty box.
void clsTemplateDB::showConnectionError() {
    if (!m_connection->peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(m_connection->readErrorMessage());
}

// True means that the query ran and that rows is set, so callers may use rows without a null test.
// It does not mean that a record was found: they still test isEOF, containsRecords or
// isPointingToValidRecord. Empty lists are passed on as null pointers, which is how a query
// without parameters is run.
bool clsTemplateDB::select(const QString &query, const QStringList &names,
                           const QVariantList &values, std::shared_ptr<clsDBRecordset> &rows) {
    const bool ok =
        m_connection->executeStoredProcedure(query, names.isEmpty() ? nullptr : &names,
                                             values.isEmpty() ? nullptr : &values, true, &rows) &&
        rows;
    if (!ok) showConnectionError();
    return ok;
}

// For queries that change data. The result tells whether the query ran, with no count of the rows
// it touched, so the editing methods look for the named record themselves before they call this.
bool clsTemplateDB::execute(const QString &query, const QStringList &names,
                            const QVariantList &values) {
    const bool ok =
        m_connection->executeStoredProcedure(query, names.isEmpty() ? nullptr : &names,
                                             values.isEmpty() ? nullptr : &values, false, nullptr);
    if (!ok) showConnectionError();
    return ok;
}

// ---- Opening and the custom database ----

void clsTemplateDB::initializeLabelDatabase(const QString &mdbFilePath) {
    // A second call replaces this object's connection with a new one, and later queries then run
    // against the new file.
    m_connection = std::make_shared<clsDBConnection>();
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(mdbFilePath);
    address.setUserPassword(modDatabase::getProgramDatabasePassword());
    // The outcome is not returned. The connection object stays in place even when the opening
    // fails, so hasConnection still passes and the message comes up with the first query.
    m_connection->openConnection(address);
}

// Empties a copy of the standard database and seeds it with one group, one category in it, one
// product in that category and the product's label shape. All of it is one transaction, so a
// failure at any step also brings back the rows deleted at the beginning.
void clsTemplateDB::convertToCustomDatabase() {
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.convertToCustomDatabase"))) return;
    Transaction transaction(*this);
    bool ok = true;
    // The && stops the run at the first failure, so no further delete is tried after one has
    // failed.
    for (const char *query : {"deleteAllGroups", "deleteAllCategories", "deleteAllProducts"})
        ok = ok && execute(QString::fromLatin1(query), {}, {});
    // Each identifier is the one the database gave the stored row.
    const int32_t groupId = ok ? addCustomGroup() : 0;
    // An identifier of 0 stands for failure and passes down the chain. If the category cannot be
    // added, categoryId is 0, no product is tried, productId is 0, and the whole conversion is
    // rolled back.
    const int32_t categoryId = groupId > 0 ? addCustomCategory() : 0;
    const int32_t productId = categoryId > 0 ? addCustomProduct() : 0;
    // The region and the two link rows carry the identifiers obtained above, so they can only be
    // written after the group, the category and the product are stored.
    ok = productId > 0 && addCustomRegion(productId) &&
         addCustomGroupedCategory(groupId, categoryId) &&
         addCustomCategorizedProduct(categoryId, productId);
    transaction.finish(ok);
}

// Adds one row straight to a table and returns its identifier, or 0 on failure. With an empty
// idColumn, as for regions and links, success gives 1, so those callers test for a result above 0.
// The columns and values lists are paired by position and must be equally long.
int32_t clsTemplateDB::addCustomRow(const QString &table, const QString &idColumn,
                                    const QStringList &columns, const QVariantList &values,
                                    const QString &reportName) {
    const auto rows = m_connection->getDBRecordsetForTable(table);
    if (!rows) {
        showConnectionError();
        return 0;
    }
    // Shows the recordset's own message, if it has one, and gives the 0 that callers take as
    // failure.
    const auto fail = [&] {
        const QString text = rows->readErrorMessage();
        if (!text.isEmpty()) modMessages::showErrorMsg(text);
        return 0;
    };
    if (!rows->executeActionAddNew()) return fail();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto field = rows->getField(columns[i]);
        // A column that is missing and a value that the column refuses are reported alike. The
        // method leaves before executeActionUpdate, so the partly filled row is not sent for
        // storing.
        if (!field || !field->setValue(values[i])) {
            modMisc::reportError(reportName, vb::errTypeMismatch);
            return 0;
        }
    }
    if (!rows->executeActionUpdate()) return fail();
    // Read once the row is stored: only then is its number the one the database kept.
    return idColumn.isEmpty() ? 1 : longOf(rows->getFieldValue(idColumn));
}

int32_t clsTemplateDB::addCustomGroup() {
    return addCustomRow(QStringLiteral("Group"), QStringLiteral("GroupId"),
                        {QStringLiteral("GroupName"), QStringLiteral("GroupDescription")},
                        {kCustomTemplates, kCustomTemplates},
                        QStringLiteral("LabelsDB.addCustomGroup"));
}

int32_t clsTemplateDB::addCustomCategory() {
    return addCustomRow(QStringLiteral("Category"), QStringLiteral("CategoryId"),
                        {QStringLiteral("CategoryName"), QStringLiteral("Description")},
                        {kCustomTemplates, kCustomTemplates},
                        QStringLiteral("LabelsDB.addCustomCategory"));
}

int32_t clsTemplateDB::addCustomProduct() {
    // The layout of a new label-stock description.
    const clsTemplateInfo stock;
    // Twelve columns are paired with twelve values by position. PageOrientation comes before
    // PageType here, while kLayoutParameters has them the other way round, so neither list can
    // stand in for the other.
    return addCustomRow(
        QStringLiteral("Product"), QStringLiteral("ProductId"),
        {QStringLiteral("ProductName"), QStringLiteral("PageOrientation"),
         QStringLiteral("PageType"), QStringLiteral("PageWidth"), QStringLiteral("PageHeight"),
         QStringLiteral("Columns"), QStringLiteral("Rows"), QStringLiteral("LeftMargin"),
         QStringLiteral("TopMargin"), QStringLiteral("RowSeparation"),
         QStringLiteral("ColumnSeparation"), QStringLiteral("PageAlignment")},
        {kCustomProduct, stock.getPageOrientation(), stock.getPageType(),
         inchesOf(stock.getPageWidth()), inchesOf(stock.getPageHeight()),
         QVariant::fromValue(int16_t(stock.getColumns())),
         QVariant::fromValue(int16_t(stock.getRows())), inchesOf(stock.getLeftMargin()),
         inchesOf(stock.getTopMargin()), inchesOf(stock.getRowSeparation()),
         inchesOf(stock.getColumnSeparation()), stock.getPageAlignment()},
        QStringLiteral("LabelsDB.addCustomProduct"));
}

// Writes the outline of a new label-stock description as the product's single shape. It has index
// 1, the number addRegion also gives to a first shape. Without an outline the result is false, and
// the conversion is undone.
bool clsTemplateDB::addCustomRegion(int32_t productId) {
    const clsTemplateInfo stock;
    const auto outline = stock.getOutlineObject();
    if (!outline) return false;
    return addCustomRow(
               QStringLiteral("Region"), {},
               {QStringLiteral("ProductId"), QStringLiteral("RegionIndex"),
                QStringLiteral("ShapeType"), QStringLiteral("XOffSet"), QStringLiteral("YOffSet"),
                QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("EllipseWidth"),
                QStringLiteral("EllipseHeight"), QStringLiteral("CombineMode")},
               {productId, 1, outline->getLabelShapeType(), inchesOf(outline->getLabelXPos()),
                inchesOf(outline->getLabelYpos()), inchesOf(outline->getLabelWidth()),
                inchesOf(outline->getLabelHeight()), inchesOf(outline->getLabelRDW()),
                inchesOf(outline->getLabelRDH()), outline->getCombineMode()},
               QStringLiteral("LabelsDB.addCustomRegion")) > 0;
}

bool clsTemplateDB::addCustomGroupedCategory(int32_t groupId, int32_t categoryId) {
    return addCustomRow(QStringLiteral("GroupedCategories"), {},
                        {QStringLiteral("GroupId"), QStringLiteral("CategoryId")},
                        {groupId, categoryId},
                        QStringLiteral("LabelsDB.addCustomGroupedCategory")) > 0;
}

bool clsTemplateDB::addCustomCategorizedProduct(int32_t categoryId, int32_t productId) {
    return addCustomRow(QStringLiteral("CategorizedProducts"), {},
                        {QStringLiteral("CategoryId"), QStringLiteral("ProductId")},
                        {categoryId, productId},
                        QStringLiteral("LabelsDB.addCustomCategorizedProduct")) > 0;
}

// ---- Label regions ----

std::shared_ptr<clsCollObj> clsTemplateDB::getRegionObjects(const QString &productName) {
    // The result is never null: a missing connection, a failed query and a product without shapes
    // all give an empty collection.
    auto shapes = std::make_shared<clsCollObj>();
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.getRegionObjects"))) return shapes;
    std::shared_ptr<clsDBRecordset> rows;
    if (!select(QStringLiteral("getRegionDataForProductName"), {kProductName}, {productName}, rows))
        return shapes;
    // Shapes join the collection in the order in which the query returns them; RegionIndex is not
    // looked at here. The counter starts at 0 and serves only for the names, so the first shape is
    // "shape0" although addRegion numbers its stored rows from 1.
    for (int counter = 0; !rows->isEOF(); ++counter) {
        auto holder = std::make_shared<clsObject>();
        // -1 is what is stored for a shape that is neither rectangle nor ellipse: the new
        // holder's own object stands for it.
        const int32_t shape = longOf(rows->getFieldValue(QStringLiteral("ShapeType")));
        if (shape != -1) holder->setLabelShapeType(shape);
        holder->setLabelXPos(milsOf(rows->getFieldValue(QStringLiteral("XOffSet"))));
        holder->setLabelYpos(milsOf(rows->getFieldValue(QStringLiteral("YOffSet"))));
        holder->setLabelWidth(milsOf(rows->getFieldValue(QStringLiteral("Width"))));
        holder->setLabelHeight(milsOf(rows->getFieldValue(QStringLiteral("Height"))));
        // The two ellipse sizes are kept as whole mils and therefore go through longOf, while
        // position, width and height keep their fractions.
        holder->setLabelRDW(longOf(milsOf(rows->getFieldValue(QStringLiteral("EllipseWidth")))));
        holder->setLabelRDH(longOf(milsOf(rows->getFieldValue(QStringLiteral("EllipseHeight")))));
        holder->setCombineMode(longOf(rows->getFieldValue(QStringLiteral("CombineMode"))));
        shapes->addObjectToBottom(holder);
        // Set after the holder has joined the collection, so this name stands whatever adding does
        // with names.
        holder->setObjectName(QStringLiteral("shape%1").arg(counter));
        // Stops when the move fails; otherwise the loop could read the same record again and
        // again.
        if (!rows->moveToNextRecord()) break;
    }
    return shapes;
}

// Stores the shapes in collection order with the indexes 1, 2, 3 and so on. It opens no
// transaction of its own: when the third insert fails, the first two are undone by the transaction
// of addProduct or updateProduct. A null or empty collection gives false, so those two methods do
// not keep a product without a shape.
bool clsTemplateDB::addRegion(const clsCollObj *shapes, const QString &productName) {
    if (!shapes || shapes->getNumberOfObjects() == 0) return false;
    const QString name = vb::trim(productName);
    for (int32_t i = 1; i <= shapes->getNumberOfObjects(); ++i) {
        const auto shape = shapes->getObjectItem(i);
        if (!shape) return false;
        if (!execute(QStringLiteral("insertRegion"), kRegionParameters,
                     {name, i, shape->getLabelShapeType(), inchesOf(shape->getLabelXPos()),
                      inchesOf(shape->getLabelYpos()), inchesOf(shape->getLabelWidth()),
                      inchesOf(shape->getLabelHeight()), inchesOf(shape->getLabelRDW()),
                      inchesOf(shape->getLabelRDH()), shape->getCombineMode()}))
            return false;
    }
    return true;
}

bool clsTemplateDB::deleteRegion(const QString &productName) {
    return execute(QStringLiteral("deleteRegionsForProduct"), {kProductName},
                   {vb::trim(productName)});
}

// ---- Reading records ----

std::shared_ptr<clsGroupInfo> clsTemplateDB::getGroupData(const QString &groupName) {
    // The record is returned even when nothing was found, with whatever a new record holds. A
    // caller who has to tell an unknown group from a stored one can ask isGroupPresent.
    auto record = std::make_shared<clsGroupInfo>();
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.getGroupData"))) return record;
    std::shared_ptr<clsDBRecordset> rows;
    if (select(QStringLiteral("getGroupDataForGroupName"), {kGroupName}, {groupName}, rows) &&
        rows->isPointingToValidRecord()) {
        record->setName(textOf(rows->getFieldValue(QStringLiteral("GroupName"))));
        record->setDescription(textOf(rows->getFieldValue(QStringLiteral("GroupDescription"))));
    }
    return record;
}

std::shared_ptr<clsCategoryInfo> clsTemplateDB::getCategoryData(const QString &categoryName) {
    // As in getGroupData, the result is never null, and a category that is not found leaves the
    // new record untouched.
    auto record = std::make_shared<clsCategoryInfo>();
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.getCategoryData"))) return record;
    std::shared_ptr<clsDBRecordset> rows;
    if (select(QStringLiteral("getCategoryDataForCategoryName"), {kCategoryName}, {categoryName},
               rows) &&
        rows->isPointingToValidRecord()) {
        record->setName(textOf(rows->getFieldValue(QStringLiteral("CategoryName"))));
        record->setDescription(textOf(rows->getFieldValue(QStringLiteral("Description"))));
    }
    return record;
}

// Reads the layout with one query and the shapes with a second. When the product is not found, the
// layout keeps the values of a new clsTemplateInfo, so the result alone does not show that the
// product is missing; isProductPresent does.
clsTemplateInfoPtr clsTemplateDB::getLabelData(const QString &productName) {
    auto stock = std::make_shared<clsTemplateInfo>();
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.getLabelData"))) return stock;
    std::shared_ptr<clsDBRecordset> rows;
    if (select(QStringLiteral("getProductDataForProductName"), {kProductName}, {productName},
               rows) &&
        rows->isPointingToValidRecord()) {
        // Reads from the recordset's current record, so it may only be used once
        // isPointingToValidRecord has given true.
        const auto value = [&](const char *column) {
            return rows->getFieldValue(QString::fromLatin1(column));
        };
        stock->setProductName(textOf(value("ProductName")));
        stock->setPageType(longOf(value("PageType")));
        stock->setPageOrientation(longOf(value("PageOrientation")));
        stock->setPageWidth(milsOf(value("PageWidth")));
        stock->setPageHeight(milsOf(value("PageHeight")));
        stock->setRows(longOf(value("Rows")));
        stock->setColumns(longOf(value("Columns")));
        stock->setLeftMargin(milsOf(value("LeftMargin")));
        stock->setTopMargin(milsOf(value("TopMargin")));
        stock->setRowSeparation(milsOf(value("RowSeparation")));
        stock->setColumnSeparation(milsOf(value("ColumnSeparation")));
        stock->setPageAlignment(longOf(value("PageAlignment")));
    }
    const auto shapes = getRegionObjects(productName);
    stock->setClipObjects(shapes.get());
    return stock;
}

// Gives an empty text both when the query fails and when no group matches. Only the first record
// is read, so for a category that is filed under several groups the order of the query decides
// which name comes back.
QString clsTemplateDB::getGroupNameForCategoryAndProduct(const QString &categoryName,
                                                         const QString &productName) {
    if (!hasConnection(m_connection,
                       QStringLiteral("LabelDatabase.getGroupNameForCategoryAndProduct")))
        return {};
    std::shared_ptr<clsDBRecordset> rows;
    if (!select(QStringLiteral("qryGetGroupNameForCategoryAndProduct"),
                {kCategoryName, kProductName}, {categoryName, productName}, rows) ||
        !rows->isPointingToValidRecord())
        return {};
    return textOf(rows->getFieldValue(QStringLiteral("GroupName")));
}

// ---- Boxes and list views ----

void clsTemplateDB::appendBox(const BoxQuery &query, controls::IListControl *box,
                              const QString &nameToSelect) {
    // Adds to what the box already holds, without clearing it. With the names A, B and C and B to
    // select, the item of B is selected as soon as it is added and the loop still goes on to C. If
    // several names match, the last one ends up selected.
    if (!box || !hasConnection(m_connection, query.reportName)) return;
    QStringList names;
    QVariantList values;
    // An empty parameter name marks a query that lists everything. Both lists then stay empty, and
    // select runs the query without parameters.
    if (!query.parameter.isEmpty()) {
        names << query.parameter;
        values << query.value;
    }
    std::shared_ptr<clsDBRecordset> rows;
    if (select(query.query, names, values, rows)) {
        for (; !rows->isEOF(); rows->moveToNextRecord()) {
            const QString name = textOf(rows->getFieldValue(query.column));
            box->addItem(name);
            if (!sameName(name, nameToSelect)) continue;
            // A sorted box puts the new item in its place among the others.
            int position = box->listCount() - 1;
            // Adding C to a sorted box with B and D gives B, C, D: the last position, 2, belongs
            // to D, and the search finds C at 1. This has to be done while the loop runs, as later
            // items can move the position again.
            if (box->sorted())
                for (int i = 0; i < box->listCount(); ++i)
                    if (box->list(i) == name) position = i;
            modUtilities::selectListItem(box, position);
        }
    }
    // Reached after a failed query too. It asks the box for its selection, so an item that was
    // already selected before this call stays selected when no name matches.
    if (!modUtilities::hasListSelection(box)) modUtilities::selectListItem(box, 0);
}

void clsTemplateDB::appendBoxWithProductsInGroup(const QString &groupName,
                                                 controls::IListControl *box,
                                                 const QString &nameToSelect) {
    appendBox({QStringLiteral("getAllProductsForGroupName"), kGroupName, groupName,
               QStringLiteral("ProductName"),
               QStringLiteral("LabelsDB.appendBoxWithProductsInGroup")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithAllGroups(controls::IListControl *box,
                                           const QString &nameToSelect) {
    appendBox({QStringLiteral("getAllGroups"),
               {},
               {},
               QStringLiteral("GroupName"),
               QStringLiteral("LabelsDB.appendBoxWithAllGroups")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithAllCategories(controls::IListControl *box,
                                               const QString &nameToSelect) {
    appendBox({QStringLiteral("getAllCategories"),
               {},
               {},
               QStringLiteral("CategoryName"),
               QStringLiteral("LabelsDB.appendBoxWithAllCategories")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithAllProducts(controls::IListControl *box,
                                             const QString &nameToSelect) {
    appendBox({QStringLiteral("getAllProducts"),
               {},
               {},
               QStringLiteral("ProductName"),
               QStringLiteral("LabelsDB.appendBoxWithAllProducts")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithCategoriesInGroup(const QString &groupName,
                                                   controls::IListControl *box,
                                                   const QString &nameToSelect) {
    appendBox({QStringLiteral("getAllCategoriesForGroupName"), kGroupName, groupName,
               QStringLiteral("CategoryName"),
               QStringLiteral("LabelsDB.appendBoxWithCategoriesInGroup")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithCategoriesNotInGroup(const QString &groupName,
                                                      controls::IListControl *box,
                                                      const QString &nameToSelect) {
    // The name is trimmed before it becomes the query's value, so surrounding spaces cannot make a
    // known group look unknown, which would change the list of what is not in it.
    appendBox({QStringLiteral("getAllCategoriesNotInGroupName"), kGroupName, vb::trim(groupName),
               QStringLiteral("CategoryName"),
               QStringLiteral("LabelsDB.appendBoxWithCategoriesNotInGroup")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithProductsInCategory(const QString &categoryName,
                                                    controls::IListControl *box,
                                                    const QString &nameToSelect) {
    appendBox({QStringLiteral("getProductsForCategoryName"), kCategoryName, categoryName,
               QStringLiteral("ProductName"),
               QStringLiteral("LabelsDB.appendBoxWithProductsInCategory")},
              box, nameToSelect);
}

void clsTemplateDB::appendBoxWithProductsNotInCategory(const QString &categoryName,
                                                       controls::IListControl *box,
                                                       const QString &nameToSelect) {
    appendBox({QStringLiteral("getProductsNotInCategoryName"), kCategoryName, categoryName,
               QStringLiteral("ProductName"),
               QStringLiteral("LabelsDB.appendBoxWithProductsNotInCategory")},
              box, nameToSelect);
}

void clsTemplateDB::fillBoxWithUnassigned(const QString &query, const QString &column,
                                          const QString &reportName, controls::IListControl *box,
                                          const QString &nameToSelect) {
    // Unlike appendBox, this goes by its own matched flag and not by the box's selection. When no
    // name matches, the first item is selected even if another one was selected before the call.
    if (!box || !hasConnection(m_connection, reportName)) return;
    bool matched = false;
    std::shared_ptr<clsDBRecordset> rows;
    if (select(query, {}, {}, rows)) {
        for (; !rows->isEOF(); rows->moveToNextRecord()) {
            const QString name = textOf(rows->getFieldValue(column));
            box->addItem(name);
            if (!sameName(name, nameToSelect)) continue;
            // Takes the last position as that of the new item, which holds for a box that keeps
            // its items in the order they were added.
            modUtilities::selectListItem(box, box->listCount() - 1);
            matched = true;
        }
    }
    if (!matched) modUtilities::selectListItem(box, 0);
}

void clsTemplateDB::fillBoxWithUnassignedCategories(controls::IListControl *box,
                                                    const QString &nameToSelect) {
    fillBoxWithUnassigned(QStringLiteral("qryUnassignedCategories"), QStringLiteral("CategoryName"),
                          QStringLiteral("fillBoxWithUnassignedCategories"), box, nameToSelect);
}

void clsTemplateDB::fillBoxWithUnassignedProducts(controls::IListControl *box,
                                                  const QString &nameToSelect) {
    fillBoxWithUnassigned(QStringLiteral("qryUnassignedProducts"), QStringLiteral("ProductName"),
                          QStringLiteral("fillBoxWithUnassignedProducts"), box, nameToSelect);
}

void clsTemplateDB::appendListViewForCriteria(bool unassigned, controls::IListView *listView,
                                              const QVariantList &criteria) {
    const QString reportName = unassigned ? QStringLiteral("appendListViewForUnassignedProducts")
                                          : QStringLiteral("appendListViewForSelectedCriteria");
    if (!listView) {
        // The search of unassigned products expects its list view.
        if (unassigned) modMisc::reportError(reportName, vb::errObjectNotSet);
        return;
    }
    if (!hasConnection(m_connection, reportName)) return;
    std::shared_ptr<clsDBRecordset> rows;
    if (!select(unassigned ? QStringLiteral("qryGetUnassignedProductListForSelectedCriteria")
                           : QStringLiteral("qryGetListMapForSelectedCriteria"),
                kCriteriaParameters, criteria, rows))
        return;
    // Leaves before the selection at the end, so a search without results does not touch the list
    // view.
    if (!rows->containsRecords()) return;
    for (; !rows->isEOF(); rows->moveToNextRecord()) {
        // A product that is filed nowhere has no category to show, so a localised label takes the
        // first column. The product name goes into sub-item 1 in both searches.
        const int item = listView->addItem(
            unassigned ? modMisc::localize(QStringLiteral("Unassigned Products"))
                       : textOf(rows->getFieldValue(QStringLiteral("CategoryName"))));
        listView->setSubItem(item, 1, textOf(rows->getFieldValue(QStringLiteral("ProductName"))));
    }
    // Items count from 1 here, unlike the list boxes above. Rows are added without clearing the
    // view, so item 1 is the first of the whole view and not necessarily the first row of this
    // search.
    if (!unassigned) listView->setSelected(1, true);
}

void clsTemplateDB::appendListViewForSelectedCriteria(
    controls::IListView *listView, const QString &productName, const QString &categoryName,
    const QString &labelWidth, const QString &labelHeight, const QString &labelsDown,
    const QString &labelsAcross, int32_t) {
    // The values follow the order of kCriteriaParameters. The % at the end is handed to the query
    // as its wild character.
    appendListViewForCriteria(false, listView,
                              {productName, categoryName, labelWidth, labelHeight, labelsDown,
                               labelsAcross, QStringLiteral("%")});
}

void clsTemplateDB::appendListViewForUnassignedProducts(
    controls::IListView *listView, const QString &productName, const QString &categoryName,
    const QString &labelWidth, const QString &labelHeight, const QString &labelsDown,
    const QString &labelsAcross, int32_t) {
    appendListViewForCriteria(true, listView,
                              {productName, categoryName, labelWidth, labelHeight, labelsDown,
                               labelsAcross, QStringLiteral("%")});
}

void clsTemplateDB::appendListForAllGroups(controls::IListView *listView) {
    if (!listView ||
        !hasConnection(m_connection, QStringLiteral("LabelsDB.appendListForAllGroups")))
        return;
    std::shared_ptr<clsDBRecordset> rows;
    if (select(QStringLiteral("getAllGroups"), {}, {}, rows))
        for (; !rows->isEOF(); rows->moveToNextRecord())
            listView->addItem(textOf(rows->getFieldValue(QStringLiteral("GroupName"))));
    // Item 1 is checked only when there is one. The test looks at the view itself, so groups
    // already listed before this call count as well.
    if (listView->count() >= 1) listView->setChecked(1, true);
}

// ---- Presence ----

bool clsTemplateDB::isPresent(const QString &query, const QStringList &names,
                              const QVariantList &values, const QString &reportName) {
    // False means either that no record matches or that the query could not be run. In the second
    // case select has already shown the error, so callers refuse or skip without a message of
    // their own.
    if (!hasConnection(m_connection, reportName)) return false;
    std::shared_ptr<clsDBRecordset> rows;
    return select(query, names, values, rows) && rows->containsRecords();
}

bool clsTemplateDB::isGroupPresent(const QString &groupName) {
    return isPresent(QStringLiteral("getGroupDataForGroupName"), {kGroupName},
                     {vb::trim(groupName)}, QStringLiteral("LabelsDB.isGroupPresent"));
}

bool clsTemplateDB::isCategoryPresent(const QString &categoryName) {
    return isPresent(QStringLiteral("getCategoryDataForCategoryName"), {kCategoryName},
                     {vb::trim(categoryName)}, QStringLiteral("LabelsDB.isCategoryPresent"));
}

bool clsTemplateDB::isProductPresent(const QString &productName) {
    return isPresent(QStringLiteral("getProductDataForProductName"), {kProductName},
                     {vb::trim(productName)}, QStringLiteral("LabelsDB.isProductPresent"));
}

bool clsTemplateDB::isCategoryPresentInGroup(const QString &groupName,
                                             const QString &categoryName) {
    return isPresent(QStringLiteral("qryGetGroupedCategoryProductForGroupAndCategory"),
                     {kGroupName, kCategoryName}, {vb::trim(groupName), vb::trim(categoryName)},
                     QStringLiteral("LabelsDB.isCategoryPresentInGroup"));
}

bool clsTemplateDB::isProductPresentInCategory(const QString &categoryName,
                                               const QString &productName) {
    // The category name is used as given. fileEntry and changeSelected, which call this, pass an
    // owner name that has been trimmed already.
    return isPresent(QStringLiteral("qryGetCategorizedProductForCategoryAndProduct"),
                     {kCategoryName, kProductName}, {categoryName, vb::trim(productName)},
                     QStringLiteral("LabelsDB.isProductPresentInCategory"));
}

// ---- Groups and categories ----

bool clsTemplateDB::addRecord(bool isGroup, const QString &name, const QString &description) {
    // Shared by addGroup and addCategory, which have checked the connection and trimmed the name
    // before. The duplicate test and the insert lie in one transaction.
    Transaction transaction(*this);
    // A name that is already taken is refused without a message; the caller learns of it only from
    // the false result.
    if (isGroup ? isGroupPresent(name) : isCategoryPresent(name)) return transaction.finish(false);
    return transaction.finish(isGroup ? execute(QStringLiteral("insertGroup"),
                                                {kGroupName, QStringLiteral("group_description_")},
                                                {name, getNullIfEmpty(description)})
                                      : execute(QStringLiteral("insertCategory"),
                                                {kCategoryName, QStringLiteral("description_")},
                                                {name, getNullIfEmpty(description)}));
}

bool clsTemplateDB::addGroup(clsGroupInfo *group) {
    if (!group) return false;
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.addGroup"))) return false;
    // The trimmed name goes back into the caller's record, so " Mailing " reads "Mailing" there
    // afterwards, even when the group is then refused.
    group->setName(vb::trim(group->getName()));
    return addRecord(true, group->getName(), group->getDescription());
}

bool clsTemplateDB::addCategory(clsCategoryInfo *category) {
    // A missing connection is reported by hasConnection itself, so only the null record is left to
    // be reported in the block below.
    if (!category || !hasConnection(m_connection, QStringLiteral("LabelsDB.addCategory"))) {
        if (!category)
            modMisc::reportError(QStringLiteral("LabelsDB.addCategory"), vb::errObjectNotSet);
        return false;
    }
    category->setName(vb::trim(category->getName()));
    return addRecord(false, category->getName(), category->getDescription());
}

// Shared by updateGroup and updateCategory. Renaming A to B is refused when B exists, then when A
// does not, and only after that does the update run. When both names count as the same, the first
// test is skipped, because it would find the very record being changed and refuse the change.
bool clsTemplateDB::updateRecord(bool isGroup, const QString &newName, const QString &oldName,
                                 const QString &description) {
    Transaction transaction(*this);
    const auto present = [&](const QString &name) {
        return isGroup ? isGroupPresent(name) : isCategoryPresent(name);
    };
    // A change of letter case alone, or of the description alone, keeps the name.
    if (!sameName(newName, oldName) && present(newName)) return transaction.finish(false);
    if (!present(oldName)) return transaction.finish(false);
    // The plain name parameter carries the old name, and the one beginning with new_ carries the
    // name to be stored. Swapping the two values would look for the new name as the record to
    // change.
    return transaction.finish(isGroup
                                  ? execute(QStringLiteral("updateGroup"),
                                            {kGroupName, QStringLiteral("new_group_name_"),
                                             QStringLiteral("group_description_")},
                                            {oldName, newName, getNullIfEmpty(description)})
                                  : execute(QStringLiteral("updateCategory"),
                                            {kCategoryName, QStringLiteral("new_category_name_"),
                                             QStringLiteral("description_")},
                                            {oldName, newName, getNullIfEmpty(description)}));
}

bool clsTemplateDB::updateGroup(clsGroupInfo *group, const QString &oldGroupName) {
    if (!group) {
        modMisc::reportError(QStringLiteral("LabelsDB.updateGroup"), vb::errObjectNotSet);
        return false;
    }
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.updateGroup"))) return false;
    group->setName(vb::trim(group->getName()));
    // The old name is trimmed only for the queries, while the new one was also written back into
    // the record above.
    return updateRecord(true, group->getName(), vb::trim(oldGroupName), group->getDescription());
}

bool clsTemplateDB::updateCategory(clsCategoryInfo *category, const QString &oldCategoryName) {
    if (!category) {
        modMisc::reportError(QStringLiteral("LabelsDB.updateCategory"), vb::errObjectNotSet);
        return false;
    }
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.updateCategory"))) return false;
    category->setName(vb::trim(category->getName()));
    return updateRecord(false, category->getName(), vb::trim(oldCategoryName),
                        category->getDescription());
}

// Shared by the three delete methods, which differ only in their queries and parameter. The
// presence query and the delete query take the same single parameter, so one trimmed name serves
// both.
bool clsTemplateDB::deleteEntry(const QString &presenceQuery, const QString &deleteQuery,
                                const QString &parameter, const QString &name,
                                const QString &reportName) {
    if (!hasConnection(m_connection, reportName)) return false;
    const QString trimmed = vb::trim(name);
    Transaction transaction(*this);
    // An unknown name has to give false. Without this test a delete query that matches no row
    // could still count as a success.
    if (!isPresent(presenceQuery, {parameter}, {trimmed}, reportName))
        return transaction.finish(false);
    return transaction.finish(execute(deleteQuery, {parameter}, {trimmed}));
}

bool clsTemplateDB::deleteGroup(const QString &groupName) {
    return deleteEntry(QStringLiteral("getGroupDataForGroupName"), QStringLiteral("deleteGroup"),
                       kGroupName, groupName, QStringLiteral("LabelsDB.deleteGroup"));
}

bool clsTemplateDB::deleteCategory(const QString &categoryName) {
    return deleteEntry(QStringLiteral("getCategoryDataForCategoryName"),
                       QStringLiteral("deleteCategory"), kCategoryName, categoryName,
                       QStringLiteral("LabelsDB.deleteCategory"));
}

bool clsTemplateDB::deleteProduct(const QString &productName) {
    return deleteEntry(QStringLiteral("getProductDataForProductName"),
                       QStringLiteral("deleteProduct"), kProductName, productName,
                       QStringLiteral("LabelsDB.deleteProduct"));
}

// ---- Products ----

QVariantList clsTemplateDB::productParameters(const clsTemplateInfo &stock) const {
    // Eleven values in exactly the order of kLayoutParameters, with columns before rows. The
    // product name is left out because addProduct puts one name in front and updateProduct puts
    // two.
    return {stock.getPageType(),
            stock.getPageOrientation(),
            inchesOf(stock.getPageWidth()),
            inchesOf(stock.getPageHeight()),
            stock.getColumns(),
            stock.getRows(),
            inchesOf(stock.getLeftMargin()),
            inchesOf(stock.getTopMargin()),
            inchesOf(stock.getRowSeparation()),
            inchesOf(stock.getColumnSeparation()),
            stock.getPageAlignment()};
}

// Writes the product row first and its shapes after it, since insertRegion refers to the product
// by name. If the shapes fail or there are none, the product row is undone as well.
bool clsTemplateDB::addProduct(clsTemplateInfo *templateInfo) {
    if (!templateInfo) return false;
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.addProduct"))) return false;
    templateInfo->setProductName(vb::trim(templateInfo->getProductName()));
    const QString name = templateInfo->getProductName();
    Transaction transaction(*this);
    if (isProductPresent(name)) return transaction.finish(false);
    // One name and eleven layout values make twelve pairs; both lists are put together in the same
    // way so that they stay aligned.
    if (!execute(QStringLiteral("insertProduct"), QStringList{kProductName} + kLayoutParameters,
                 QVariantList{name} + productParameters(*templateInfo)))
        return transaction.finish(false);
    return transaction.finish(addRegion(templateInfo->getClipObjects().get(), name));
}

bool clsTemplateDB::updateProduct(clsTemplateInfo *templateInfo, const QString &oldProductName) {
    const QString oldName = vb::trim(oldProductName);
    if (!templateInfo) return false;
    if (!hasConnection(m_connection, QStringLiteral("LabelsDB.updateProduct"))) return false;
    templateInfo->setProductName(vb::trim(templateInfo->getProductName()));
    const QString newName = templateInfo->getProductName();
    Transaction transaction(*this);
    // The new name is tested only when it really differs. Otherwise the product would find itself
    // and each change of its layout alone would be refused as a duplicate.
    if (!sameName(newName, oldName) && isProductPresent(newName)) return transaction.finish(false);
    if (!isProductPresent(oldName)) return transaction.finish(false);
    // The new name stands first here and the old one second, the reverse of updateRecord; what
    // matters is that names and values agree. From this query on the product is known by its new
    // name, so the region steps below use newName although nothing is committed yet.
    if (!execute(QStringLiteral("updateProduct"),
                 QStringList{QStringLiteral("new_product_name_"), kProductName} + kLayoutParameters,
                 QVariantList{newName, oldName} + productParameters(*templateInfo)))
        return transaction.finish(false);
    // The shapes are written anew in full, numbered from 1.
    deleteRegion(newName);
    // Null or empty clip objects make this false. The renaming, the new layout and the removal of
    // the earlier shapes are then all rolled back, and the stored product remains as it was.
    return transaction.finish(addRegion(templateInfo->getClipObjects().get(), newName));
}

// ---- Links ----

bool clsTemplateDB::fileEntry(bool products, const QString &ownerName, const QString &entryName,
                              bool testLink, const QString &reportName) {
    // Files one entry under one owner: a product under a category when products is true, otherwise
    // a category under a group. Both must exist already, since only the link row is written here.
    // The names are used as given for the insert, so callers trim them first.
    if (!hasConnection(m_connection, reportName)) return false;
    Transaction transaction(*this);
    if (!(products ? isCategoryPresent(ownerName) : isGroupPresent(ownerName)))
        return transaction.finish(false);
    if (!(products ? isProductPresent(entryName) : isCategoryPresent(entryName)))
        return transaction.finish(false);
    // With testLink a pair that is already linked is refused. Without it the insert is tried
    // regardless, and the database decides what happens to a second link of the same pair.
    if (testLink && (products ? isProductPresentInCategory(ownerName, entryName)
                              : isCategoryPresentInGroup(ownerName, entryName)))
        return transaction.finish(false);
    return transaction.finish(products
                                  ? execute(QStringLiteral("insertCategorizedProduct"),
                                            {kCategoryName, kProductName}, {ownerName, entryName})
                                  : execute(QStringLiteral("insertGroupedCategories"),
                                            {kGroupName, kCategoryName}, {ownerName, entryName}));
}

bool clsTemplateDB::addCategoryInGroup(const QString &groupName, const QString &categoryName) {
    return fileEntry(false, vb::trim(groupName), vb::trim(categoryName), true,
                     QStringLiteral("LabelsDB.addCategoryInGroup"));
}

bool clsTemplateDB::addGroupCategories(const QString &groupName, QString &categoryName) {
    // categoryName is a reference, so the caller gets the trimmed name back whatever the result.
    // The false passed below leaves out the link test that addCategoryInGroup asks for.
    categoryName = vb::trim(categoryName);
    return fileEntry(false, vb::trim(groupName), categoryName, false,
                     QStringLiteral("LabelsDB.addGroupCategories"));
}

bool clsTemplateDB::addProductInCategory(const QString &categoryName, QString &productName) {
    // The trimmed name goes back to the caller through the reference, also when the product is
    // then not filed.
    productName = vb::trim(productName);
    return fileEntry(true, vb::trim(categoryName), productName, true,
                     QStringLiteral("LabelsDB.addProductInCategory"));
}

// Runs only the query for the owner's links, so the products or categories themselves are not
// deleted by name. An owner that does not exist gives false; one without links still gives true as
// long as the query runs.
bool clsTemplateDB::unfileAll(bool products, const QString &ownerName, const QString &reportName) {
    if (!hasConnection(m_connection, reportName)) return false;
    const QString name = vb::trim(ownerName);
    Transaction transaction(*this);
    if (!(products ? isCategoryPresent(name) : isGroupPresent(name)))
        return transaction.finish(false);
    return transaction.finish(
        products
            ? execute(QStringLiteral("deleteCategorizedProductsForCategory"), {kCategoryName},
                      {name})
            : execute(QStringLiteral("deleteGroupedCategoriesForGroup"), {kGroupName}, {name}));
}

bool clsTemplateDB::deleteGroupCategoriesForGroupName(const QString &groupName) {
    return unfileAll(false, groupName,
                     QStringLiteral("LabelsDB.deleteGroupCategoriesForGroupName"));
}

bool clsTemplateDB::deleteCategorizedProductsForCategory(const QString &categoryName) {
    return unfileAll(true, categoryName,
                     QStringLiteral("LabelsDB.deleteCategorizedProductsForCategory"));
}

// Replaces an owner's links by the whole content of the box, selected or not. For a group and a
// box with A, X and C, where X is no known category, the group ends up with A and C. An empty box
// leaves the owner without links.
bool clsTemplateDB::rebuildLinks(bool products, const QString &ownerName,
                                 const controls::IListControl *entries, const QString &reportName) {
    if (!entries) {
        modMisc::reportError(reportName, vb::errObjectNotSet);
        return false;
    }
    if (!hasConnection(m_connection, reportName)) return false;
    const QString owner = vb::trim(ownerName);
    Transaction transaction(*this);
    if (!(products ? isCategoryPresent(owner) : isGroupPresent(owner)))
        return transaction.finish(false);
    // Opens a transaction inside this one. Its commit is not final, so a failed insert further
    // down still brings the removed links back.
    unfileAll(products, owner, reportName);
    for (int i = 0; i < entries->listCount(); ++i) {
        const QString entry = vb::trim(entries->list(i));
        // A name that is no longer in the database is passed over and does not spoil the rest,
        // whereas a failing insert ends the operation and undoes it.
        if (!(products ? isProductPresent(entry) : isCategoryPresent(entry))) continue;
        const bool filed = products ? execute(QStringLiteral("insertCategorizedProduct"),
                                              {kCategoryName, kProductName}, {owner, entry})
                                    : execute(QStringLiteral("insertGroupedCategories"),
                                              {kGroupName, kCategoryName}, {owner, entry});
        if (!filed) return transaction.finish(false);
    }
    return transaction.finish(true);
}

bool clsTemplateDB::updateGroupCategoriesForGroupName(const QString &groupName,
                                                      const controls::IListControl *categories) {
    return rebuildLinks(false, groupName, categories,
                        QStringLiteral("LabelsDB.updateGroupCategoriesForGroupName"));
}

bool clsTemplateDB::updateCategorizedProductsForCategory(const QString &categoryName,
                                                         const controls::IListControl *products) {
    return rebuildLinks(true, categoryName, products,
                        QStringLiteral("LabelsDB.updateCategorizedProductsForCategory"));
}

// One method for four operations: products chooses between category links and group links, and
// adding between filing and taking out. Only the selected items of the box are handled, in
// contrast to rebuildLinks, and links to other entries stay as they are.
bool clsTemplateDB::changeSelected(bool products, bool adding, const QString &ownerName,
                                   const controls::IListControl *entries) {
    const QString reportName = products
                                   ? (adding ? QStringLiteral("addSelectedProductsInCategory")
                                             : QStringLiteral("deleteSelectedProductsFromCategory"))
                                   : (adding ? QStringLiteral("addSelectedCategoriesInGroup")
                                             : QStringLiteral("deleteSelectedCategoriesFromGroup"));
    if (!entries) {
        modMisc::reportError(reportName, vb::errObjectNotSet);
        return false;
    }
    if (!hasConnection(m_connection, reportName)) return false;
    const QString owner = vb::trim(ownerName);
    Transaction transaction(*this);
    if (!(products ? isCategoryPresent(owner) : isGroupPresent(owner)))
        return transaction.finish(false);
    for (const QString &entry : modUtilities::getSelectedItemsCollectionFromListBox(entries)) {
        if (!(products ? isProductPresent(entry) : isCategoryPresent(entry))) continue;
        const bool filed = products ? isProductPresentInCategory(owner, entry)
                                    : isCategoryPresentInGroup(owner, entry);
        // Skips what is already as wanted. When adding, a linked entry has filed true and is
        // passed over; when taking out, an unlinked entry has filed false and is passed over.
        // Repeating a call therefore changes nothing and still succeeds.
        if (filed == adding) continue;
        QString query;
        if (products)
            query = adding ? QStringLiteral("insertCategorizedProduct")
                           : QStringLiteral("deleteCategorizedProductsForSelectedProduct");
        else
            query = adding ? QStringLiteral("insertGroupedCategories")
                           : QStringLiteral("deleteGroupedCategoriesForSelectedCategory");
        // The insert and the delete query of one kind take the same two parameters, so the names
        // depend only on products.
        const QStringList names = products ? QStringList{kCategoryName, kProductName}
                                           : QStringList{kGroupName, kCategoryName};
        // The first failing entry also undoes those handled before it in this call.
        if (!execute(query, names, {owner, entry})) return transaction.finish(false);
    }
    return transaction.finish(true);
}

void clsTemplateDB::addSelectedProductsInCategory(const QString &categoryName,
                                                  const controls::IListControl *products) {
    changeSelected(true, true, categoryName, products);
}

void clsTemplateDB::deleteSelectedProductsFromCategory(const QString &categoryName,
                                                       const controls::IListControl *products) {
    changeSelected(true, false, categoryName, products);
}

bool clsTemplateDB::addSelectedCategoriesInGroup(const QString &groupName,
                                                 const controls::IListControl *categories) {
    return changeSelected(false, true, groupName, categories);
}

bool clsTemplateDB::deleteSelectedCategoriesFromGroup(const QString &groupName,
                                                      const controls::IListControl *categories) {
    return changeSelected(false, false, groupName, categories);
}

void clsTemplateDB::moveSelectedCategoriesToGroup(const QString &targetGroup,
                                                  const QString &sourceGroup,
                                                  const controls::IListControl *categories) {
    if (!hasConnection(m_connection, QStringLiteral("LabelDatabase.moveSelectedCategoriesToGroup")))
        return;
    // Filing under the group they are taken from would only take them out of it.
    if (sameName(vb::trim(targetGroup), vb::trim(sourceGroup))) return;
    // The outer transaction ties the two steps together. Each changeSelected call has a
    // transaction of its own inside it, and what that commits is still undone here when the other
    // step fails.
    Transaction transaction(*this);
    const bool added = changeSelected(false, true, targetGroup, categories);
    // Runs even when the adding failed; the outer transaction then undoes both. The selection is
    // read from the box a second time here, so the box must not change between the two calls.
    const bool removed = changeSelected(false, false, sourceGroup, categories);
    transaction.finish(added && removed);
}

void clsTemplateDB::moveSelectedProductsToCategory(const QString &targetCategory,
                                                   const QString &sourceCategory,
                                                   const controls::IListControl *products) {
    if (!hasConnection(m_connection, QStringLiteral("moveSelectedProductsToCategory"))) return;
    // With equal names the adding would skip each product as already filed, and the removal would
    // then delete that same link.
    if (sameName(vb::trim(targetCategory), vb::trim(sourceCategory))) return;
    Transaction transaction(*this);
    // A product that already belongs to the target is passed over here without an error and is
    // still taken out of the source below, so the move ends with it in the target only.
    const bool added = changeSelected(true, true, targetCategory, products);
    const bool removed = changeSelected(true, false, sourceCategory, products);
    // The method returns nothing, so a caller who needs the outcome has to read the categories
    // again.
    transaction.finish(added && removed);
}
