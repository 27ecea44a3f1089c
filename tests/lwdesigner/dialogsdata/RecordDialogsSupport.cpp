/*
 * Gives the record dialog tests a closed world: scripted message, file and dialog services, a
 * temporary folder, and the sqlite3 and pdftotext programs to read results back independently of
 * the tested code. SetUp points process-wide state (services, preferences, environment variables)
 * at the fixture's own objects, and TearDown clears it again. Documents from linkedDocument print
 * into the folder that printedText later reads and empties.
 */
#include "RecordDialogsSupport.h"

#include "database/clsDBAddress.h"
#include "database/clsDocumentDBSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modRecordPrinting.h"
#include "lwdesigner/dialogs/data/ucRecordRangeSelector.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "samples/modSampleDocuments.h"

#include "WaitBounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace recordtest {
QString sqlite(const QString &database, const QString &statements) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {database});
    process.write(statements.toUtf8());
    // End of input is what makes sqlite3 exit; with the channel open, the wait below would run to
    // its limit.
    process.closeWriteChannel();
    process.waitForFinished(lwtest::kProgramWaitMs);
    QStringList lines;
    // A row holding a single null or empty column prints as a blank line, so it vanishes from the
    // result.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    // A failed statement adds a last "ERROR: " line, so a caller expecting "" from its setup
    // statements also notices failures.
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (!errors.isEmpty()) lines << QStringLiteral("ERROR: ") + errors;
    return lines.join('\n');
}

void RecordDialogs::SetUp() {
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("pdf"));
    // This process prints on the PDF printer alone, into the folder.
    qputenv("LABELWRIGHT_PDF_DIR", folder.filePath(QStringLiteral("pdf")).toLocal8Bit());
    qputenv("CUPS_SERVER", folder.filePath(QStringLiteral("no-server.sock")).toLocal8Bit());
    modSampleDocuments::registerClasses();
    clsDocumentDBSettings::install();
    ASSERT_TRUE(modMisc::createPreferences());
    modMisc::getPreferences()->setWorkingDirectory(folder.path());
    ui::setMessageService(messages);
    setFileDialogService(files);
    common::setDialogRunner(runner);
}

void RecordDialogs::TearDown() {
    // A test's handler may capture its local variables by reference, and those are gone by now.
    modDialogs::setPrintDialog(nullptr);
    ucRecordRangeSelector::setFilterDialog(nullptr);
    common::setDialogRunner(nullptr);
    setFileDialogService(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
    qunsetenv("LABELWRIGHT_PDF_DIR");
    qunsetenv("CUPS_SERVER");
}

std::shared_ptr<clsDocument>
RecordDialogs::linkedDocument(const QString &database, const QString &table, const QString &text) {
    modSampleDocuments::Stock stock;
    stock.rows = 3;
    stock.columns = 1;
    stock.labelHeight = 1000;
    auto document = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
    if (!text.isEmpty()) modSampleDocuments::addText(*document, text, 12, 100, 100, 3000, 400);
    clsDBSettings *settings = settingsOf(document);
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(database);
    settings->setDBAddress(&address);
    // The result goes unchecked, so a test can name a missing database and still get a document.
    settings->linkToTable(table);
    settings->synchronizeForEditing();
    return document;
}

clsDBSettings *RecordDialogs::settingsOf(const std::shared_ptr<clsDocument> &document) {
    return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
        ->getSettings();
}

QString RecordDialogs::printedText() {
    const QDir pages(folder.filePath(QStringLiteral("pdf")));
    QString text;
    for (const QString &pdf : pages.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {pages.filePath(pdf), QStringLiteral("-")});
        reader.waitForFinished(lwtest::kProgramWaitMs);
        text += QString::fromUtf8(reader.readAllStandardOutput());
        // Without this the next call would return earlier prints again, and a test expecting ""
        // after a print would fail.
        QFile::remove(pages.filePath(pdf));
    }
    // Line breaks and page feeds collapse to single spaces: "Dee of\nBergen\f" becomes "Dee of
    // Bergen".
    return text.simplified();
}

// Covers the messages since the test last cleared them; the same index in shownTitles is the same
// message.
QStringList RecordDialogs::shownTexts() const {
    QStringList list;
    for (const auto &shown : messages->shown()) list << shown.text;
    return list;
}

QStringList RecordDialogs::shownTitles() const {
    QStringList list;
    for (const auto &shown : messages->shown()) list << shown.title;
    return list;
}
} // namespace recordtest
