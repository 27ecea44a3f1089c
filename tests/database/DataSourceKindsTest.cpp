/*
 * These tests pin down what the data source functions answer for each kind number, mostly by
 * running tables of expected results through them. They cover display names, file filters and
 * yes/no questions, the list boxes offered for kinds and versions, and the data type codes each
 * format accepts. They also fix the form of a settings text, an optional file type number and a
 * TAB before the path, which the Excel and dBASE functions read alike. The address tests then ask
 * the same questions through a clsDBAddress, including a null one.
 */
#include "ListFixtures.h"
#include "database/clsDBAddress.h"
#include "database/modDataSource.h"
#include "database/modDataSourceDbase.h"
#include "database/modDataSourceExcel.h"
#include "database/modDataSourceFoxpro.h"

#include <gtest/gtest.h>

namespace {
// One row of expected answers for a kind number. Authentication and folder depend on a file type
// as well, whereas reconnect is asked by kind alone.
struct Kind {
    int type;
    const char *name;
    const char *filter;
    bool authentication, folder, reconnect; // with file type 0
};
// Numbers 6 and 11 have neither name nor filter, yet 6 still answers yes for folder and reconnect,
// while 11 answers no throughout. A filter alternates label and pattern, split by bars, with
// semicolons between the patterns of one label.
const Kind kKinds[] = {
    {0, "Sample Database", "", false, false, false},
    {1, "Microsoft Access (*.mdb)", "Microsoft Access (*.mdb)|*.mdb", true, false, false},
    {2, "Microsoft Excel (*.xls)", "Microsoft Excel (*.xls)|*.xls", false, true, false},
    {3, "Text File (*.txt,*.csv,*.tab)",
     "Text File (*.txt,*.csv,*.tab)|*.txt;*.csv;*.tab|All files (*.*)|*.*", false, true, true},
    {4, "dBASE File (*.dbf)", "dBASE File (*.dbf)|*.dbf", false, true, true},
    {5, "Visual FoxPro File (*.dbc, *.dbf)",
     "All Visual FoxPro File Types (*.dbc,*.dbf)|*.dbc;*.dbf|Visual FoxPro Database (*.dbc)|*.dbc|"
     "Visual FoxPro Free Table (*.dbf)|*.dbf",
     true, false, false},
    {6, "", "", false, true, true},
    {7, "ODBC: File Data Source (*.dsn)", "ODBC: File Data Source (*.dsn)|*.dsn", true, false,
     true},
    {8, "ODBC: Data Source Name", "", true, false, true},
    {9, "OLE DB: Data Link / UDL File (*.udl)", "OLE DB: Data Link / UDL File (*.udl)|*.udl", true,
     false, true},
    {10, "OLE DB: Connection String", "", true, false, true},
    {11, "", "", false, false, false},
};
} // namespace

TEST(DataSourceKinds, NamesFiltersAndTestsOfEveryType) {
    // The kind number is streamed into each check, so a failure tells which row it came from.
    for (const auto &k : kKinds) {
        EXPECT_EQ(modDataSource::getDataSourceTypeName(k.type), k.name) << k.type;
        EXPECT_EQ(modDataSource::getDataSourceFileFilter(k.type), k.filter) << k.type;
        EXPECT_EQ(modDataSource::supportsAuthentication(k.type, 0), k.authentication) << k.type;
        EXPECT_EQ(modDataSource::isFolderDataSource(k.type, 0), k.folder) << k.type;
        EXPECT_EQ(modDataSource::requiresReconnect(k.type), k.reconnect) << k.type;
    }
    // The file type changes the answers of Excel and FoxPro only.
    EXPECT_TRUE(modDataSource::isFolderDataSource(2, 1));
    // Excel counts as a folder for file types 0 and 1 but not for 2.
    EXPECT_FALSE(modDataSource::isFolderDataSource(2, 2));
    // FoxPro swaps both answers with its file type: 0 takes authentication and is no folder, 1 is
    // a folder and takes none.
    EXPECT_TRUE(modDataSource::isFolderDataSource(5, 1));
    EXPECT_FALSE(modDataSource::supportsAuthentication(5, 1));
}

TEST(DataSourceKinds, TypeListOffersTenKindsWithTheSampleSelected) {
    // The box starts with an old entry, so the count of 10 also proves that filling clears it
    // first.
    lwtest::ListBox box({"old"}, 0, 0, controls::ListKind::ComboBox);
    modDataSource::fillBoxWithDataSourceTypes(&box);
    ASSERT_EQ(box.listCount(), 10);
    std::vector<int> data;
    // The kind number travels in the item data, not in the position. Since 6 is left out, position
    // 6 holds kind 7, and code that used the index as the kind would be wrong from there on.
    for (int i = 0; i < box.listCount(); ++i) data.push_back(box.itemData(i));
    EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
    EXPECT_EQ(box.listIndex(), 0);
    EXPECT_EQ(box.list(0), "Sample Database");
}

TEST(DataSourceKinds, VersionListsAndSettingsTexts) {
    lwtest::ListBox excel, dbase, fox;
    modDataSourceExcel::fillBoxWithVersions(&excel);
    modDataSourceDbase::fillBoxWithVersions(&dbase);
    modDataSourceFoxpro::fillBoxWithFileTypes(&fox);
    EXPECT_EQ(excel.listCount(), 6);
    // Looking up the text at listIndex checks the preselected entry without fixing its position.
    EXPECT_EQ(excel.list(excel.listIndex()), "Excel 2000");
    EXPECT_EQ(excel.list(3), "Excel 95/7.0");
    EXPECT_EQ(dbase.list(dbase.listIndex()), "dBASE 5.0");
    EXPECT_EQ(fox.list(fox.listIndex()), "Database (*.dbc)");
    EXPECT_EQ(fox.list(1), "Free Tables (*.dbf)");
    // The six entries have indexes 0 to 5, so 6 is the first number past them and gets an empty
    // name.
    EXPECT_EQ(modDataSourceExcel::getVersionName(6), "");

    struct Settings {
        const char *text;
        int fileType;
        const char *path;
    };
    // Without a TAB the whole text is the path and the type is 0. A prefix that is no number also
    // gives 0, and 4.6 is rounded to 5 rather than cut to 4. With two TABs the type still comes
    // from the front, here 2, although the path is taken from the back.
    const Settings settings[] = {
        {"3\t/d/Book.xls", 3, "/d/Book.xls"},
        {"/d/Book.xls", 0, "/d/Book.xls"},
        {"2\t/d/a\tb.xls", 2, "b.xls"}, // a TAB in the path: the part after the last
        {"x\t/d/B.xls", 0, "/d/B.xls"},
        {"4.6\t/d/B.xls", 5, "/d/B.xls"}};
    // Excel and dBASE have their own functions for the same format, so each text goes through
    // both.
    for (const auto &s : settings) {
        EXPECT_EQ(modDataSourceExcel::getPathFromSettings(s.text), s.path) << s.text;
        EXPECT_EQ(modDataSourceDbase::getPathFromSettings(s.text), s.path) << s.text;
        EXPECT_EQ(modDataSourceExcel::getFileTypeFromSettings(s.text), s.fileType) << s.text;
        EXPECT_EQ(modDataSourceDbase::getFileTypeFromSettings(s.text), s.fileType) << s.text;
    }
    // What makeConnectionSettings writes must be readable by getFileTypeFromSettings, so the 5 has
    // to survive the round trip.
    const QString made = modDataSourceExcel::makeConnectionSettings(5, "/d/Book.xls");
    EXPECT_EQ(made, "5\t/d/Book.xls");
    EXPECT_EQ(modDataSourceExcel::getFileTypeFromSettings(made), 5);
    // The table name is the file name without folder, type prefix and extension, and an upper-case
    // extension is removed too.
    EXPECT_EQ(modDataSourceDbase::getTableNameFromSettings("0\t/data/dbf/Orders.DBF"), "Orders");
    EXPECT_EQ(modDataSourceFoxpro::getTableNameFromSettings("/data/Items.dbf"), "Items");
    // FoxPro settings here are a bare path, and the file type follows from the extension in either
    // case. The results match the rows of the list above: 0 for a database, 1 for free tables.
    EXPECT_EQ(modDataSourceFoxpro::getFileTypeFromSettings("/data/ITEMS.DBF"), 1);
    EXPECT_EQ(modDataSourceFoxpro::getFileTypeFromSettings("/data/Sales.dbc"), 0);
}

TEST(DataSourceKinds, AddressQuestions) {
    clsDBAddress dsn, text, excel, access;
    dsn.setDataSourceType(8);
    dsn.setConnectionSettings("Payroll");
    text.setDataSourceType(3);
    text.setConnectionSettings("/t/a.csv");
    excel.setDataSourceType(2);
    excel.setConnectionSettings("4\t/x/b.xls");
    access.setDataSourceType(1);
    // The settings of kind 8 hold a data source name, not a file, so the path is empty instead of
    // "Payroll".
    EXPECT_EQ(modDataSource::getDataSourcePath(&dsn), "");
    EXPECT_EQ(modDataSource::getDataSourcePath(&text), "/t/a.csv");
    EXPECT_EQ(modDataSource::getDataSourcePath(&excel), "/x/b.xls");
    EXPECT_EQ(modDataSource::getFileType(&excel), 4);
    // A text file has no file type in its settings, and it gets 0 just as a null address does.
    EXPECT_EQ(modDataSource::getFileType(&text), 0);
    EXPECT_EQ(modDataSource::getFileType(nullptr), 0);
    // A null address separates the two functions: it passes as "none" here but is not itself an
    // Access source.
    EXPECT_TRUE(modDataSource::isAccessDataSourceOrNone(nullptr));
    EXPECT_FALSE(modDataSource::isAccessDataSource(nullptr));
    EXPECT_TRUE(modDataSource::isAccessDataSource(&access));
    EXPECT_FALSE(modDataSource::isAccessDataSource(&dsn));
}

TEST(DataSourceKinds, DataTypesEachKindCanCreate) {
    // Pairs a type test with the complete list of codes it should accept, written in ascending
    // order because the loop below collects them that way.
    struct KindTest {
        bool (*test)(int32_t);
        std::vector<int> codes;
    };
    const KindTest tests[] = {
        {&modDataSource::isSupportedAccessDataType,
         {2, 3, 4, 5, 6, 7, 11, 17, 128, 131, 202, 203, 204, 205}},
        {&modDataSourceExcel::isSupportedDataType, {5, 6, 11, 135, 200}},
        {&modDataSourceDbase::isSupportedDataType, {5, 11, 133, 200, 201, 205}},
        {&modDataSourceFoxpro::isSupportedDataType, {3, 5, 6, 11, 129, 131, 133, 135, 201, 205}},
    };
    for (const auto &t : tests) {
        std::vector<int> supported;
        // Trying each code from -1 to 299 and comparing whole lists catches a code wrongly
        // accepted as well as one missing. For example, 135 must turn up for Excel and FoxPro but
        // not for Access or dBASE.
        for (int code = -1; code < 300; ++code)
            if (t.test(code)) supported.push_back(code);
        EXPECT_EQ(supported, t.codes);
    }
}
