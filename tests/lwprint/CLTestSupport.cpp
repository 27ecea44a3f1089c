#include "CLTestSupport.h"

#include "lwprint/CLMessageService.h"
#include "lwprint/modCLConsole.h"
#include "lwprint/modCLPrint.h"

#include "database/clsDBAddress.h"
#include "database/clsDBFilter.h"
#include "foundation/modMisc.h"
#include "text/modL10.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace lwtest {

FakeDocument::FakeDocument() : printerSettings(std::make_shared<clsPrinterSettings>()) {}

bool FakeDocument::autoSelectPaper() {
    if (autoPaper == 0) return false;
    printerSettings->setPaperNumber(autoPaper);
    return true;
}

void FakeDocument::selectRecordRangeList(const QString &ranges) {
    // Enough of the record selection for the tests: numbers and ranges within the records kept.
    QStringList kept;
    for (const QString &item : ranges.split(QLatin1Char(','))) {
        const QStringList ends = item.trimmed().split(QLatin1Char('-'));
        bool ok = !ends.isEmpty() && ends.size() <= 2;
        for (const QString &end : ends) {
            const int n = end.toInt(&ok);
            ok = ok && n >= 1 && n <= records;
            if (!ok) break;
        }
        if (ok) kept.append(item.trimmed());
    }
    selection = kept.join(QLatin1Char(','));
}

bool FakeDocument::isFilterStatementValid(const QString &statement) {
    // Judged by a real data source: a SQLite file with the table t (a, b) of three rows.
    if (!filterSource) {
        filterFolder = std::make_unique<QTemporaryDir>();
        filterSourcePath = filterFolder->filePath(QStringLiteral("t.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("lwtest-filter"));
            db.setDatabaseName(filterSourcePath);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QStringLiteral("create table t (a integer, b integer)")));
            EXPECT_TRUE(query.exec(QStringLiteral("insert into t values (6, 2), (9, 3), (1, 1)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lwtest-filter"));
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(filterSourcePath);
        filterSource = std::make_shared<clsDBConnection>();
        EXPECT_TRUE(filterSource->openConnection(address));
    }
    clsDBFilter filter;
    return filter.isSQLStatementValid(filterSource.get(), statement);
}

bool FakeDocument::doesPrintFieldExist(const QString &fieldName) {
    for (const QString &f : fields)
        if (f.compare(fieldName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void FakeDocument::setQuantityField(const QString &fieldName) {
    quantityField = fieldName;
    quantityApplies = true;
}

void FakeDocument::synchronizeForPrinting() {
    ++synchronizations;
    if (pagesAfterSynchronizing >= 0) pagesToPrint = pagesAfterSynchronizing;
}

bool FakeDocument::hasRecordsForFilter() {
    if (!filterHasRecords)
        modMisc::showMessage(QStringLiteral("There are no records in the table."), 0, QString(),
                             false);
    return filterHasRecords;
}

bool FakeDocument::printPages(int32_t firstPage, int32_t lastPage, int32_t side,
                              bool printAsGraphics, int32_t resolution, bool spoolEachPage) {
    runs.push_back({firstPage, lastPage, side, printAsGraphics, resolution, spoolEachPage});
    if (whilePrinting) whilePrinting();
    return engineSucceeds;
}

std::shared_ptr<ICLDocument> FakeReader::readDocument(const QString &path, int &result) {
    read.append(path);
    const auto code = results.find(QFileInfo(path).fileName());
    if (code != results.end()) {
        result = code->second;
        return nullptr;
    }
    auto document = maker ? maker() : std::make_shared<FakeDocument>();
    documents.push_back(document);
    result = 0;
    return document;
}

void CLTest::SetUp() {
    modL10::installServices();
    modCLConsole::setConsole(console);
    modCLConsole::setClock([] { return kClock; });
    modCLConsole::initializeConsole();
    modCLConsole::setLogFile(QString());
    ui::setMessageService(std::make_shared<CLMessageService>());
    modCLPrint::setDocumentReader(reader);
    m_dir = std::make_unique<QTemporaryDir>();
    folder = m_dir->path();
}

void CLTest::TearDown() {
    modCLPrint::setDocumentReader(nullptr);
    ui::setMessageService(nullptr);
    modCLConsole::setLogFile(QString());
    modCLConsole::setClock(nullptr);
    modCLConsole::setConsole(nullptr);
}

QString CLTest::lines() const {
    return QString(console->output).replace(QLatin1Char('\n'), QLatin1Char('|'));
}

QString CLTest::makeFile(const QString &name, const QByteArray &content) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return path;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace lwtest
