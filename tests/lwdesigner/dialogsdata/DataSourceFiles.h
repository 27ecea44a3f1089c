// Data files of every kind the Database Settings dialog links, made by the tests: a SQLite
// database, a Jet 4 Access file, a CSV file with its schema.ini, a dBase table (shapelib's
// dbfcreate), an Excel workbook, and an ODBC data source name over the SQLite ODBC driver in the
// tests' own odbc.ini. Each holds three people (Ann of Oslo, Bob of Rome, Cy of Lima) unless it
// says otherwise.
#pragma once
#include <QString>
#include <QStringList>

namespace datafiles {
// A SQLite file at the path with the table "People" (Name, City).
bool makeSqlite(const QString &path);
// A Jet 4 (Access 2000) file with the table "People" (Name, City).
bool makeAccess(const QString &path);
// "people.csv" in the folder with a header line and its section of schema.ini.
QString makeCsv(const QString &folder);
// "people.dbf" (NAME, CITY) in the folder.
QString makeDbf(const QString &folder);
// "products.xls" in the folder: the sheet "Products" (Name, Price, Added, Code) of the workbook
// tests/database/fixtures/make-workbook.py writes (Bolt, Nut, Wäscher, Gear).
QString makeWorkbook(const QString &folder);
// The ODBC configuration of the tests' own (ODBCSYSINI, ODBCINI), never the machine's; set before
// the first dialog lists the data source names.
void useOwnOdbcConfiguration();
// Adds a user data source name for the SQLite ODBC driver on the database file.
void addSqliteDataSource(const QString &name, const QString &database);

// Prints the document file with lwprint on the built-in PDF printer (a home of its own), which
// writes its PDF pages beside the document, and answers their text ("" when nothing was printed;
// the program's output is given back through output).
QString printedText(const QString &documentPath, QString *output = nullptr);
} // namespace datafiles
