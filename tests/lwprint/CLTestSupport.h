// What the lwprint tests share: a console that records what is written and answers from a queue,
// a document and a reader of the tests' own making, and a fixture that puts lwprint's console
// state back to its start for every test.
#pragma once
#include "database/clsDBConnection.h"
#include "lwprint/ICLDocument.h"
#include "platform/console/Console.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace lwtest {

class FakeConsole : public console::IConsole {
public:
    void write(const QString &text) override { output += text; }
    void writeQuestion(const QString &text) override {
        if (terminal)
            output += text;
        else
            questions += text;
    }
    bool isTerminal() const override { return terminal; }
    bool isInputTerminal() const override { return inputTerminal; }
    int width() const override { return terminal ? columns : 80; }
    void setTitle(const QString &title) override { titles.append(title); }
    void restoreTitle() override { ++restored; }
    std::optional<QString> readLine(bool isHidden, const std::function<void()> &ask) override {
        if (ask) ask();
        hidden.push_back(isHidden);
        if (input.empty()) return std::nullopt;
        QString line = input.front();
        input.pop_front();
        return line;
    }

    QString output;
    QString questions; // what was asked on standard error
    bool terminal = false;
    bool inputTerminal = false;
    int columns = 80;
    QStringList titles;
    int restored = 0;
    std::deque<QString> input;
    std::vector<bool> hidden; // one entry per read: was it hidden
};

// A document whose print options and printer settings are the real classes; everything else is
// what each test sets, and every call that changes the document or prints is recorded.
class FakeDocument : public ICLDocument {
public:
    FakeDocument();

    QString getPassword() const override { return password; }
    void openForPrinting(const QString &path) override { openedAs = path; }
    clsPrintOptions &getPrintOptions() override { return printOptions; }
    std::shared_ptr<clsPrinterSettings> getPrinterSettings() override { return printerSettings; }
    int32_t getLabelsPerPage() const override { return labelsPerPage; }
    bool isDoubleSided() const override { return doubleSided; }
    bool autoSelectPaper() override;
    int32_t getPagesToPrint() override { return pagesToPrint; }
    bool requiresPrompting() const override { return prompting; }
    bool hasDBSettings() const override { return dbSettings; }
    bool isLinkedWithDB() const override { return linked; }
    void selectAllRecords() override {
        selection = QStringLiteral("1-") + QString::number(records);
    }
    void selectRecordRangeList(const QString &ranges) override;
    QString getRecordRangeList() const override { return selection; }
    bool isFilterStatementValid(const QString &statement) override;
    void setCustomFilter(const QString &statement) override { customFilter = statement; }
    bool doesPrintFieldExist(const QString &fieldName) override;
    void setQuantityField(const QString &fieldName) override;
    bool getQuantityAppliesToPrinting() const override { return quantityApplies; }
    int64_t getTotalQuantity() const override { return totalQuantity; }
    void synchronizeForPrinting() override;
    bool hasRecordsForFilter() override;
    bool printPages(int32_t firstPage, int32_t lastPage, int32_t side, bool printAsGraphics,
                    int32_t resolution, bool spoolEachPage) override;

    // What the test sets.
    QString password;
    int32_t labelsPerPage = 30;
    bool doubleSided = false;
    int32_t autoPaper = 0; // the paper autoSelectPaper finds; 0: none
    int32_t pagesToPrint = 5;
    bool prompting = false;
    bool dbSettings = true;
    bool linked = false;
    int32_t records = 30;
    QStringList fields = {QStringLiteral("Qty")};
    bool quantityApplies = false;
    int64_t totalQuantity = 0;
    int32_t pagesAfterSynchronizing = -1; // the page count synchronising brings, -1: unchanged
    bool filterHasRecords = true;
    bool engineSucceeds = true;
    std::function<void()> whilePrinting; // what the print engine does with the document

    // What happened.
    clsPrintOptions printOptions;
    std::shared_ptr<clsPrinterSettings> printerSettings;
    QString openedAs;
    QString selection;
    QString customFilter;
    // The data source the filter statements are judged by, made at the first one.
    std::shared_ptr<clsDBConnection> filterSource;
    std::unique_ptr<QTemporaryDir> filterFolder;
    QString filterSourcePath;
    QString quantityField;
    int synchronizations = 0;
    struct Run {
        int32_t first, last, side;
        bool graphics;
        int32_t resolution;
        bool spool;
    };
    std::vector<Run> runs;
};

// Hands out a new FakeDocument for each file read, made by the test's maker (default: a plain
// one); a file named in results answers that result code instead.
class FakeReader : public ICLDocumentReader {
public:
    std::shared_ptr<ICLDocument> readDocument(const QString &path, int &result) override;
    std::function<std::shared_ptr<FakeDocument>()> maker;
    std::map<QString, int> results; // by file name
    QStringList read;               // paths in the order read
    std::vector<std::shared_ptr<FakeDocument>> documents;
};

// Every lwprint test starts from a fresh console state: verbosity normal, no log file, a fixed
// clock (12-10-2026 14:05:09), lwprint's message service, and a recording console.
class CLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The console text as one would read it: every line break a "|".
    QString lines() const;
    // An empty file of that name in the test's own folder; its path.
    QString makeFile(const QString &name, const QByteArray &content = QByteArray());
    std::shared_ptr<FakeConsole> console = std::make_shared<FakeConsole>();
    std::shared_ptr<FakeReader> reader = std::make_shared<FakeReader>();
    QString folder;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString &path);

inline const QDateTime kClock(QDate(2026, 12, 10), QTime(14, 5, 9));
inline const QString kBanner = QStringLiteral("Labelwright 2.0 [Build 13]    ");

} // namespace lwtest
