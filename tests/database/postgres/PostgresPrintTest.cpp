// lwprint itself, started as a process, printing documents linked to tables of the private
// PostgreSQL server through the tests' ODBC data source: what it writes and the PDF it makes.
#include "PostgresFixture.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "samples/modSampleDocuments.h"

#include "WaitBounds.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct PrintedSheet {
    int exitCode = -1;
    QString out;
    QString pdfText; // the text of the PDF made, "" when none was
};

class PostgresPrint : public pgtest::PostgresTest {
protected:
    void SetUp() override {
        PostgresTest::SetUp();
        modSampleDocuments::registerClasses();
        ASSERT_TRUE(home.isValid());
        // Empty stand-ins for the program's own databases.
        QDir().mkpath(home.filePath("Data/Program Data"));
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) {
            QFile f(home.filePath(QStringLiteral("Data/Program Data/") + file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // The 30-up address sheet ("<<FirstName>> <<LastName>>" ...), linked to the table as its
    // saved link spells it, on the server's data source name, printed by lwprint.
    PrintedSheet print(const QString &table, const QStringList &arguments) {
        auto document = modSampleDocuments::makeAddressSheet(QString());
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
        modSampleDocuments::linkToDataSource(*document, 8, dsn, table);
        settings->getDBAddress()->setUserID(pg["LW_PG_USER"]);
        settings->getDBAddress()->setUserPassword(pg["LW_PG_PASSWORD"]);
        const QString path = home.filePath("sheet.lbw");
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        QFile::remove(home.filePath("sheet.pdf"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LABELWRIGHT_HOME", home.path());
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("CUPS_SERVER", home.filePath("no-print-server/cups.sock"));
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(modFilePaths::getApplicationFolder() + "/lwprint", QStringList(arguments)
                                                                             << path);
        EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
        PrintedSheet printed;
        printed.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        printed.out = QString::fromUtf8(process.readAllStandardOutput());
        if (QFileInfo::exists(home.filePath("sheet.pdf"))) {
            QProcess text;
            text.start("pdftotext", {"-layout", home.filePath("sheet.pdf"), "-"});
            EXPECT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
            printed.pdfText = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        }
        return printed;
    }
    QTemporaryDir home;
};
} // namespace

// A document saved against "LW_PrintCustomers" of one data source prints from a server that folds
// unquoted names to lower case and so lists "lw_printcustomers": the link takes the catalogue's
// spelling, the tags find their fields whatever their letter case. A table the server does not
// find says the server's reason, never that the table is empty.
TEST_F(PostgresPrint, ATableSpelledOtherwiseByTheServerPrintsAndOneItCannotFindSaysWhy) {
    run({"create table lw_printcustomers (firstname varchar(40), lastname varchar(40), "
         "address varchar(60), city varchar(40), state varchar(2), postalcode varchar(10), "
         "phone varchar(20))",
         "insert into lw_printcustomers values ('Zoë', 'Ørsted', '1 Rue Été', 'Québec', 'QC', "
         "'G1A0A1', '(200) 555-0101'), ('Åsa', 'Núñez', '2 Main St', 'Springfield', 'IL', "
         "'62701', '(200) 555-0102')",
         "create schema lw_archive",
         "create table lw_archive.lw_printlabels (firstname varchar(40), lastname varchar(40))",
         "insert into lw_archive.lw_printlabels values ('Old', 'Label')"});

    const PrintedSheet printed = print(QStringLiteral("LW_PrintCustomers"), {"/records", "all"});
    EXPECT_EQ(printed.exitCode, 0) << printed.out.toStdString();
    EXPECT_FALSE(printed.out.contains("no records")) << printed.out.toStdString();
    EXPECT_TRUE(printed.pdfText.contains(QStringLiteral("Zoë Ørsted")))
        << printed.pdfText.toStdString();
    for (const QString &text : {QStringLiteral("Åsa Núñez"), QStringLiteral("1 Rue Été"),
                                QStringLiteral("Springfield IL 62701")})
        EXPECT_TRUE(printed.pdfText.contains(text)) << printed.pdfText.toStdString();
    EXPECT_FALSE(printed.pdfText.contains(QStringLiteral("<<"))) << printed.pdfText.toStdString();

    // The catalogue lists the table of the other schema; the statement that reads it does not
    // find it.
    const PrintedSheet missing = print(QStringLiteral("lw_printlabels"), {"/records", "all"});
    EXPECT_EQ(missing.exitCode, 1) << missing.out.toStdString();
    EXPECT_FALSE(missing.out.contains("There are no records present")) << missing.out.toStdString();
    EXPECT_TRUE(missing.out.contains(QStringLiteral("\"lw_printlabels\" does not exist")))
        << missing.out.toStdString();
    EXPECT_TRUE(missing.pdfText.isEmpty());
}
