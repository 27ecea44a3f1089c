/*
 * Opens Excel workbooks as data sources and checks what the rest of the data layer sees: sheets as
 * tables, column types derived from the cells, and query results. The first test also covers the
 * limits, a refused write and a file that is no workbook. The second reads formula cells from two
 * storage layouts and expects the same rows from both. Classes are registered before a connection
 * is opened.
 */
#include "FileSourceFixture.h"
#include "TestSupport.h"

using namespace dbtest;

// products.xls is made by fixtures/make-workbook.py (Debian's python3-xlwt).
TEST(ExcelDataSource, SheetsAreSystemTablesWithTypesFromTheirCells) {
    modDatabaseClasses::registerDatabaseClasses();
    clsDBConnection connection;
    const QString path = lwtest::buildPath(LW_FIXTURES_DIR "/products.xls");
    ASSERT_TRUE(connection.openConnection(excelAddress(path)))
        << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList({"Products$", "Price List$"}));
    // Types are ADO numbers: 200 is text, 5 a double and 135 a date with time. Code holds both 17
    // and "A-1", so the column becomes text and the number is read as "17".
    EXPECT_EQ(fieldTypes(connection, "Products$"),
              QStringList({"Name:200", "Price:5", "Added:135", "Code:200"}));
    EXPECT_EQ(
        walk(connection, "Products$",
             "select Name, Price, Added, Code from [Products$] where Price < 2 order by Price"),
        QStringList({"Nut|0.1|2022-01-31|17", "Bolt|0.25|2023-05-01|A-1",
                     QString::fromUtf8("Wäscher|1.5|<null>|C-3")}));
    // The name F2 comes from the column's position, the second in the sheet.
    EXPECT_EQ(walk(connection, "Price List$", ""), QStringList{QString::fromUtf8("Ещё|3")})
        << "an empty header cell names its column F2";
    EXPECT_EQ(fieldTypes(connection, "Price List$"), QStringList({"Item:200", "F2:5"}));

    // A workbook is read only.
    EXPECT_FALSE(connection.getConnection()->execute("delete from [Products$]"));
    EXPECT_EQ(connection.getConnection()->lastError(),
              "Cannot update. Database or object is read-only.");

    // A Python script stands where a workbook is expected, so the failure comes from the content
    // and not from a missing file. Only the start of the message is compared.
    clsDBConnection damaged;
    EXPECT_FALSE(damaged.openConnection(
        excelAddress(lwtest::buildPath(LW_FIXTURES_DIR "/make-workbook.py"))));
    EXPECT_TRUE(
        damaged.peekErrorMessage().startsWith("External table is not in the expected format."))
        << damaged.peekErrorMessage().toStdString();
}

// formulas.xls and formulas-small.xls (its workbook stream in the compound file's small-stream
// area) are made by fixtures/make-formula-workbook.py.
TEST(ExcelDataSource, FormulaCellsReadTheResultsTheWorkbookKeeps) {
    modDatabaseClasses::registerDatabaseClasses();
    for (const char *file : {"formulas.xls", "formulas-small.xls"}) {
        SCOPED_TRACE(file);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(excelAddress(lwtest::buildPath(LW_FIXTURES_DIR) +
                                                           QLatin1Char('/') + QLatin1String(file))))
            << connection.peekErrorMessage().toStdString();
        // Code stays a text column although two of its four cells have no value, and yes/no
        // results become doubles, 1 for yes and 0 for no.
        EXPECT_EQ(fieldTypes(connection, "Formulas$"),
                  QStringList({"Name:200", "Code:200", "Price:5", "Flag:5"}));
        // Texts (one beyond Latin-1), numbers and yes/no values of formulas; an empty text and
        // an error value are no value.
        EXPECT_EQ(walk(connection, "Formulas$", "select * from [Formulas$] order by Price"),
                  QStringList({"Gear|<null>|-4|1", QString::fromUtf8("Nut|Wäscher-Ω|0.1|0"),
                               "Bolt|BOLT-1|2.5|1", "Pin|<null>|12|0"}));
    }
}
