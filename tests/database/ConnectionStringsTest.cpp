/*
 * Pins the exact connection strings that a clsDBAddress builds from a type number and a settings
 * text, and the driver ids and names that go into some of them. A table of cases feeds one loop,
 * which fills a new address for each row and compares the whole string. The sample database is
 * tested apart, since its expected text holds a path known only at run time. The last test calls
 * the Excel, dBase and FoxPro lookup functions directly, also with numbers outside their tables.
 * Nothing is opened here; only text and numbers are compared.
 */
#include "database/clsDBAddress.h"
#include "database/modDataSourceDbase.h"
#include "database/modDataSourceExcel.h"
#include "database/modDataSourceFoxpro.h"
#include "database/modDatabase.h"
#include "foundation/modFilePaths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// One row: the two inputs given to an address and the string expected back. Several rows share a
// type, because the form of the settings, not just the type, decides the result.
struct StringCase {
    int type;
    // Its form depends on the type. Types 2 and 4 take a file type number, a TAB and a path, so
    // "5\t/data/Book.xls" is file type 5 at /data/Book.xls. Type 8 takes a data source name and
    // type 10 a finished connection string, which comes back as it is.
    const char *settings;
    // Empty for types 6 and 11, which yield no string whatever their settings hold.
    const char *connectionString;
};
// Every kind's connection string, byte for byte.
const StringCase kStrings[] = {
    {1, "/data/Orders.mdb",
     "Provider=Microsoft.Jet.OLEDB.4.0;Data Source='/data/Orders.mdb';Mode=ReadWrite;Persist "
     "Security Info=False"},
    {1, "/data/O'Brien.mdb", // inserted unchanged
     "Provider=Microsoft.Jet.OLEDB.4.0;Data Source='/data/O'Brien.mdb';Mode=ReadWrite;Persist "
     "Security Info=False"},
    {2, "5\t/data/Book.xls",
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/data/Book.xls;"
     "DefaultDir=/data;Driver={Microsoft Excel Driver (*.xls)};DriverId=790;FIL=Excel 8.0;"
     "MaxBufferSize=2048;MaxScanRows=0;PageTimeout=5;ReadOnly=0;SafeTransactions=0;Threads=3;"
     "UID=admin;UserCommitSync=Yes;\""},
    {2, "0\t/data/Sheets",
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/data/Sheets;"
     "DefaultDir=/data/Sheets;Driver={Microsoft Excel Driver (*.xls)};DriverId=534;FIL=Excel 3.0;"
     "MaxBufferSize=2048;MaxScanRows=0;PageTimeout=5;ReadOnly=0;SafeTransactions=0;Threads=3;"
     "UID=admin;UserCommitSync=Yes;\""},
    {2, "/data/Book.xls", // no TAB: file type 0, all path
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/data/Book.xls;"
     "DefaultDir=/data/Book.xls;Driver={Microsoft Excel Driver (*.xls)};DriverId=534;FIL=Excel 3.0;"
     "MaxBufferSize=2048;MaxScanRows=0;PageTimeout=5;ReadOnly=0;SafeTransactions=0;Threads=3;"
     "UID=admin;UserCommitSync=Yes;\""},
    {2, "9\t/data/Book.xls", // a file type outside the table
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/data/Book.xls;"
     "DefaultDir=/data;Driver={Microsoft Excel Driver (*.xls)};DriverId=0;FIL=;"
     "MaxBufferSize=2048;MaxScanRows=0;PageTimeout=5;ReadOnly=0;SafeTransactions=0;Threads=3;"
     "UID=admin;UserCommitSync=Yes;\""},
    {3, "/data/text/names.csv",
     "Provider=MSDASQL.1;Extended Properties=\"DBQ=/data/text;DefaultDir=/data/text;"
     "Driver={Microsoft Text Driver (*.txt; *.csv)};DriverId=27;Extensions=*;FIL=text;"
     "MaxBufferSize=2048;MaxScanRows=25;PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;"
     "UserCommitSync=Yes;\""},
    {3, "/names.csv", // a file in the root folder gives the bare root: nothing
     "Provider=MSDASQL.1;Extended Properties=\"DBQ=;DefaultDir=;"
     "Driver={Microsoft Text Driver (*.txt; *.csv)};DriverId=27;Extensions=*;FIL=text;"
     "MaxBufferSize=2048;MaxScanRows=25;PageTimeout=5;SafeTransactions=0;Threads=3;UID=admin;"
     "UserCommitSync=Yes;\""},
    {4, "1\t/data/dbf/Orders.DBF",
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DBQ=/data/dbf;"
     "DefaultDir=/data/dbf;Driver={Microsoft dBase Driver (*.dbf)};DriverId=277;FIL=dBase IV;"
     "MaxBufferSize=2048;MaxScanRows=8;PageTimeout=600;ReadOnly=0;Deleted=1;"
     "CollatingSequence=ASCII;SafeTransactions=0;Statistics=1;Threads=3;UID=admin;"
     "UserCommitSync=Yes;\""},
    {5, "/data/fox/Sales.dbc",
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver={Microsoft "
     "Visual FoxPro Driver};UID=;SourceDB=/data/fox/Sales.dbc;SourceType=DBC;Exclusive=No;"
     "BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;\""},
    {5, "/data/fox/Items.DBF",
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver={Microsoft "
     "Visual FoxPro Driver};UID=;SourceDB=/data/fox;SourceType=DBF;Exclusive=No;"
     "BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;\""},
    {5, "/data/fox/Items.txt", // any other extension is a container
     "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"Driver={Microsoft "
     "Visual FoxPro Driver};UID=;SourceDB=/data/fox/Items.txt;SourceType=DBC;Exclusive=No;"
     "BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;\""},
    {6, "/data/anything", ""},
    {7, "/data/Orders.dsn", "Provider=MSDASQL.1;FILEDSN=/data/Orders.dsn"},
    {8, "", "Provider=MSDASQL.1;Data Source="},
    {8, "Payroll", "Provider=MSDASQL.1;Data Source=Payroll"},
    {9, "/data/link.udl", "File Name=/data/link.udl"},
    {10, "Driver={PostgreSQL};Server=localhost", "Driver={PostgreSQL};Server=localhost"},
    {11, "/data/x", ""},
};
} // namespace

// The Excel rows show how the file type steers DefaultDir. With 5, /data/Book.xls is a workbook,
// so DefaultDir is its folder, /data. With 0 the path itself counts as the folder, which is why
// the row without a TAB repeats /data/Book.xls as DefaultDir.
TEST(ConnectionStrings, EveryKindGivesItsStringByteForByte) {
    for (const auto &c : kStrings) {
        // A new address for each row keeps a type or setting of one case from leaking into the
        // next.
        clsDBAddress address;
        address.setDataSourceType(c.type);
        address.setConnectionSettings(QString::fromUtf8(c.settings));
        // EXPECT lets the loop go on after a mismatch, and the type and settings are printed
        // because the comparison alone would not tell which row failed.
        EXPECT_EQ(address.getConnectionString(), QString::fromUtf8(c.connectionString))
            << c.type << " " << c.settings;
    }
}

// No type is set, so the address keeps its initial type 0. The path given here must not show up in
// the string, which names the sample database in the same layout as type 1.
TEST(ConnectionStrings, TheSampleDatabaseIgnoresItsSettings) {
    clsDBAddress address;
    address.setConnectionSettings("/somewhere/else.mdb");
    EXPECT_EQ(address.getConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source='" +
                                                 modFilePaths::getSampleDBPath() +
                                                 "';Mode=ReadWrite;Persist Security Info=False");
}

TEST(ConnectionStrings, DriverValuesByFileType) {
    // Both arrays are indexed by file type. Types 2 and 3 share id 22, and 4 and 5 share 790, so
    // the id alone does not identify the file type; the FIL name does.
    const int excelIds[] = {534, 278, 22, 22, 790, 790};
    const char *excelFil[] = {"Excel 3.0", "Excel 4.0", "Excel 5.0",
                              "Excel 7.0", "Excel 97",  "Excel 8.0"};
    // The bound must match the length of both arrays, or the loop reads past their end.
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(modDataSourceExcel::getDriverId(t), excelIds[t]);
        EXPECT_EQ(modDataSourceExcel::getFILValue(t), excelFil[t]);
    }
    // Entry 1, with 277 and "dBase IV", is the pair that the type 4 row of the table above
    // expects.
    const int dbaseIds[] = {21, 277, 533};
    const char *dbaseFil[] = {"dBase III", "dBase IV", "dBase 5.0"};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(modDataSourceDbase::getDriverId(t), dbaseIds[t]);
        EXPECT_EQ(modDataSourceDbase::getFILValue(t), dbaseFil[t]);
    }
    // The nearest numbers on either side of the valid range 0 to 5. Their 0 and empty text are
    // what the row with file type 9 shows as "DriverId=0;FIL=;".
    for (int outside : {-1, 6}) {
        EXPECT_EQ(modDataSourceExcel::getDriverId(outside), 0);
        EXPECT_EQ(modDataSourceExcel::getFILValue(outside), "");
    }
    // 3 is a valid Excel file type but lies just past the three dBase ones.
    for (int outside : {-1, 3}) {
        EXPECT_EQ(modDataSourceDbase::getDriverId(outside), 0);
        EXPECT_EQ(modDataSourceDbase::getFILValue(outside), "");
    }
    // 0 stands for a container and 1 for single tables, matching the SourceType values in the type
    // 5 rows; 2 is outside and gives empty text.
    EXPECT_EQ(modDataSourceFoxpro::getSourceTypeValue(0), "DBC");
    EXPECT_EQ(modDataSourceFoxpro::getSourceTypeValue(1), "DBF");
    EXPECT_EQ(modDataSourceFoxpro::getSourceTypeValue(2), "");
}
