/*
 * Makes the small data files the tests link to, and prints a document to read back its text. The
 * makers draw on one shared list of people, so every format that holds them gives the same rows in
 * the same order. The ODBC functions share one configuration object, built on first use. The
 * printing function runs the real program in a throwaway home and joins the text of the PDF pages
 * it leaves beside the document.
 */
#include "DataSourceFiles.h"

#include "JetDatabaseWriter.h"
#include "OdbcTestConfig.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace datafiles {
namespace {
// Paired by index with kCities, which must be at least as long because the loops count kNames.
// Entries go unescaped into SQL literals and CSV lines, so keep them free of apostrophes and
// commas.
const QStringList kNames{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")};
const QStringList kCities{QStringLiteral("Oslo"), QStringLiteral("Rome"), QStringLiteral("Lima")};

// Replaces any existing file and succeeds only if every byte was accepted. Empty bytes leave an
// empty file and still count as success, since 0 equals 0.
bool write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
} // namespace

bool makeSqlite(const QString &path) {
    bool ok = true;
    {
        // The inner block destroys the connection and the query before removeDatabase, which Qt
        // requires to be called with neither still alive.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("create table People (Name text, City text)"));
        // The first failed insert ends the loop, and its false is what the caller gets.
        for (int i = 0; ok && i < kNames.size(); ++i)
            ok = query.exec(QStringLiteral("insert into People values ('%1', '%2')")
                                .arg(kNames[i], kCities[i]));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

bool makeAccess(const QString &path) {
    jetfile::Table table{
        QStringLiteral("People"),
        {{QStringLiteral("Name"), jetfile::Text, 20}, {QStringLiteral("City"), jetfile::Text, 20}},
        {}};
    for (int i = 0; i < kNames.size(); ++i) table.rows.push_back({kNames[i], kCities[i]});
    const QByteArray bytes = jetfile::write({table});
    // An empty result from the Jet writer counts as failure, and the path is then left untouched.
    return !bytes.isEmpty() && write(path, bytes);
}

QString makeCsv(const QString &folder) {
    QByteArray lines = "Name,City\r\n";
    for (int i = 0; i < kNames.size(); ++i)
        lines += (kNames[i] + ',' + kCities[i] + "\r\n").toUtf8();
    const QString path = QDir(folder).filePath(QStringLiteral("people.csv"));
    write(path, lines);
    // The section name must match the CSV file's name, and Col1 and Col2 follow the order of its
    // header.
    write(QDir(folder).filePath(QStringLiteral("schema.ini")),
          "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=ANSI\r\n"
          "Col1=Name Text Width 20\r\nCol2=City Text Width 20\r\n");
    return path;
}

QString makeDbf(const QString &folder) {
    const QString stem = QDir(folder).filePath(QStringLiteral("people"));
    // The tools get the path without its extension, which is added only for the answer. The values
    // given to dbfadd follow the field order set here.
    QProcess::execute(QStringLiteral("dbfcreate"),
                      {stem, QStringLiteral("-s"), QStringLiteral("NAME"), QStringLiteral("12"),
                       QStringLiteral("-s"), QStringLiteral("CITY"), QStringLiteral("12")});
    for (int i = 0; i < kNames.size(); ++i)
        QProcess::execute(QStringLiteral("dbfadd"), {stem, kNames[i], kCities[i]});
    return stem + QStringLiteral(".dbf");
}

QString makeWorkbook(const QString &folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("products.xls"));
    QFile::copy(lwtest::fixturePath(QStringLiteral("database/fixtures/products.xls")), path);
    // A copy takes over the fixture's permissions, so a read-only source tree would otherwise give
    // a workbook that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

namespace {
odbctest::Config &odbcConfiguration() {
    static odbctest::Config config;
    return config;
}
} // namespace

void useOwnOdbcConfiguration() {
    // Called only for its effect: the first call constructs the static object, later ones change
    // nothing.
    odbcConfiguration();
}

void addSqliteDataSource(const QString &name, const QString &database) {
    odbcConfiguration().addDataSource(name, QStringLiteral("SQLite3"),
                                      {{QStringLiteral("Database"), database}});
}

QString printedText(const QString &documentPath, QString *output) {
    QTemporaryDir home;
    // Empty stand-ins for the program's own databases; the identifier table is the build's.
    for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) {
        QDir().mkpath(home.filePath(QStringLiteral("Data/Program Data")));
        write(home.filePath(QStringLiteral("Data/Program Data/") + QLatin1String(file)), {});
    }
    // The PDF printer writes each page beside the document: the pages of this run only.
    const QDir pages = QFileInfo(documentPath).absoluteDir();
    const QString stem = QFileInfo(documentPath).completeBaseName();
    for (const QString &old : pages.entryList({stem + QStringLiteral("*.pdf")}, QDir::Files))
        QFile::remove(pages.filePath(old));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LABELWRIGHT_HOME"), home.path());
    environment.insert(QStringLiteral("LABELWRIGHT_PDF_DIR"), pages.path());
    // Nothing creates this socket in the fresh home, so the run cannot reach the machine's own
    // print server.
    environment.insert(QStringLiteral("CUPS_SERVER"),
                       home.filePath(QStringLiteral("none/cups.sock")));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"),
                  {documentPath});
    // Ends the program's standard input, so a read there meets end of file instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(lwtest::kProgramWaitMs);
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    QString text;
    // Sorting by name fixes the order in which the pages' text is joined.
    for (const QString &pdf :
         pages.entryList({stem + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {pages.filePath(pdf), QStringLiteral("-")});
        reader.waitForFinished(lwtest::kProgramWaitMs);
        text += QString::fromUtf8(reader.readAllStandardOutput());
    }
    return text;
}
} // namespace datafiles
