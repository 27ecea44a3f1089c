// Runs merged from a copy of the sample database through the document's own database settings:
// each label carries its record, read back from the printed page; a print filter the data
// source fell back from, a data source that cannot be reached or a record that is gone stops
// the run with a message, never with success; a document without data-linked objects opens no
// database at all; printed as pictures, a counter in a group numbers every label of a page.
#include "EngineTestSupport.h"
#include "TestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "foundation/modTaggedField.h"
#include "objects/clsCounter.h"
#include "objects/clsVariableData.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <ZXing/ReadBarcode.h>

using namespace engtest;

namespace {
constexpr int32_t kBarcode = 7;
constexpr int32_t kCode128 = 8;

class LinkedRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modDatabaseClasses::registerDatabaseClasses();
        modBarcodeClasses::registerBarcodeClasses();
        modBarcode::initializeBarcodeEncodingTables();
        database = folder.filePath(QStringLiteral("LabelwrightSample.mdb"));
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        clsDocument::setDBSettingsMaker(nullptr);
        EngineTest::TearDown();
    }

    static clsDBSettings &settingsOf(const clsDocument &document) {
        const auto *held =
            dynamic_cast<const clsDocumentDBSettings *>(document.getDBSettings().get());
        EXPECT_NE(held, nullptr);
        return *held->getSettings();
    }
    // A 3 x 2 sheet of labels each showing the customer's ID as a Code 128 symbol, linked to the
    // Customers table of the file with the records chosen.
    std::shared_ptr<clsDocument> customerSheet(const QString &file, const QString &records,
                                               const Options &options) {
        auto document = makeDocument({}, options, QStringLiteral("Office"));
        auto symbol = modClasses::createObject(kBarcode);
        auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
        barcode->setCodeType(kCode128);
        const auto data = barcode->getVariableData();
        data->setDataSource(clsVariableData::DatabaseSource);
        data->setDBText(modTaggedField::getDBFieldTag(QStringLiteral("ID")));
        barcode->fitSizeToData(QStringLiteral("00"));
        barcode->setLeft(1200);
        barcode->setTop(700);
        barcode->setHeight(800);
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(symbol);
        clsDBSettings &settings = settingsOf(*document);
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(file);
        settings.setDBAddress(&address);
        if (settings.isLinked()) {
            settings.synchronizeForPrinting();
            settings.getPrintSelection()->selectRangeList(records);
        }
        return document;
    }
    static bool printAll(const std::shared_ptr<clsDocument> &document) {
        clsPrintEngine engine;
        return engine.printPages(document, 0, int32_t(document->getPagesToPrint()) - 1, 0, false,
                                 300, false, false);
    }
    static QString decode(const QImage &image) {
        const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
        const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                    ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        hints.setTryDownscale(false);
        const ZXing::Result result = ZXing::ReadBarcode(view, hints);
        return result.isValid() ? QString::fromStdWString(result.text()) : QString();
    }
    // Runs a statement on the database file behind the data layer's back.
    void alter(const QString &statement) {
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
            db.setDatabaseName(database);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alter"));
    }

    QString database;
};
} // namespace

// The record is positioned again only where it changes: a label drawn with the record of the
// label before would show that record's symbol.
TEST_F(LinkedRun, EveryLabelCarriesItsRecordOnThePrintedPage) {
    struct Case {
        const char *name;
        Options options;
        QList<int32_t> records; // label by label
        int pages;
    };
    const Case cases[] = {
        {"copies of a record together", {.copies = 2}, {2, 2, 3, 3, 4, 4, 9, 9}, 2},
        {"whole sets repeated", {.copies = 2, .order = 1}, {2, 3, 4, 9, 2, 3, 4, 9}, 2},
        {"each record on a new page",
         {.copies = 2, .start = 5, .pageBreak = true},
         {2, 2, 3, 3, 4, 4, 9, 9},
         5},
    };
    for (const Case &c : cases) {
        auto document = customerSheet(database, QStringLiteral("2-4,9"), c.options);
        ASSERT_TRUE(document->isLinkedWithDB()) << c.name;
        ASSERT_EQ(document->getPagesToPrint(), c.pages) << c.name;
        RecordingBackEnd session;
        ASSERT_TRUE(printAll(document)) << c.name;
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        QList<int32_t> records;
        for (const PrintedLabel &label : session.labels) records << label.record;
        EXPECT_EQ(records, c.records) << c.name;

        const int dpi = 300;
        const auto pages = pdfPages(keptPdf(), dpi);
        ASSERT_EQ(pages.size(), size_t(c.pages)) << c.name;
        for (const PrintedLabel &label : session.labels) {
            // The printer's page starts at its printable corner: 250 mils left, 166.5 mils top.
            const QRect cell(int((label.x + 250) * dpi / 1000), int((label.y + 166.5) * dpi / 1000),
                             int(label.width * dpi / 1000), int(label.height * dpi / 1000));
            EXPECT_EQ(decode(pages[size_t(label.page - 1)].copy(cell)),
                      QString::number(label.record))
                << c.name << ": label " << label.sequence;
        }
    }
}

// Printed as pictures, a counter inside a group (here alone in it) takes its value on every label
// of a page, each record's copies on a page of their own after an empty start: the labels are
// those of the same counter outside a group.
TEST_F(LinkedRun, ACounterInAGroupNumbersEveryLabelPrintedAsPictures) {
    std::vector<QImage> printed[2];
    for (const bool grouped : {false, true}) {
        auto document = customerSheet(database, QStringLiteral("2-4,9"),
                                      {.copies = 2, .start = 5, .pageBreak = true});
        auto number = modClasses::createObject(6);
        number->reshape(100, 1000, 1500, 600);
        auto &serial =
            dynamic_cast<clsCounter &>(*number->getObjectData()).getSerialDataProperties();
        serial.setStart(QStringLiteral("41"));
        serial.setStep(7);
        if (grouped) {
            auto group = modClasses::createObject(11);
            dynamic_cast<clsObjectGroup &>(*group->getObjectData()).addObject(number.get());
            number = group;
        }
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObject(number);
        RecordingBackEnd session;
        clsPrintEngine engine;
        ASSERT_TRUE(engine.printPages(document, 0, int32_t(document->getPagesToPrint()) - 1, 0,
                                      true, 150, false, false));
        printed[grouped] = session.pictures;
    }
    ASSERT_EQ(printed[false].size(), 8u);
    ASSERT_EQ(printed[true].size(), 8u);
    for (size_t n = 0; n < 8; ++n) {
        if (n > 0) {
            EXPECT_NE(printed[false][n], printed[false][n - 1]) << n;
        }
        EXPECT_EQ(printed[true][n], printed[false][n]) << "label " << n + 1;
    }
}

TEST_F(LinkedRun, ARunWhoseRecordsCannotAllBeReadStopsWithAMessage) {
    struct Case {
        const char *name;
        std::function<void(clsDocument &)> spoil;
        const char *message; // the beginning of the one message shown
        bool started;        // the job was started, and abandoned
    };
    const Case cases[] = {
        {"the print filter fell back to the whole table",
         [](clsDocument &document) {
             // A last condition linked by AND is refused by the data source, which gives the
             // table without the filter.
             auto condition = std::make_shared<clsFilterCriteria>();
             condition->setFieldName(QStringLiteral("Quantity"));
             condition->setCompareMethod(4);
             condition->setFieldValue(QStringLiteral("1"));
             condition->setLogicalOperation(2);
             clsDBFilter *filter = settingsOf(document).getDBFilterForPrinting();
             filter->getFilterCriteria()->add(condition);
             filter->setApplyMatchCondition(true);
         },
         "The filter could not be applied", false},
        {"the data source cannot be opened",
         [this](clsDocument &document) {
             clsDBAddress nowhere;
             nowhere.setDataSourceType(1);
             nowhere.setConnectionSettings(folder.filePath(QStringLiteral("none.mdb")));
             settingsOf(document).setDBAddress(&nowhere);
             settingsOf(document).linkToTable(QStringLiteral("Customers"));
         },
         "", false},
        {"a chosen record was deleted since",
         [this](clsDocument &document) {
             alter(QStringLiteral("delete from Customers where ID > 8"));
             settingsOf(document).resetConnection();
         },
         "The record position could not be set.", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QFile::remove(database) || !QFile::exists(database));
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        auto document = customerSheet(database, QStringLiteral("2-4,9"), {});
        ASSERT_TRUE(document->isLinkedWithDB()) << c.name;
        c.spoil(*document);
        messages->clear();
        RecordingBackEnd session(modLBD::BackEnd::WindowsPrinter, false);
        EXPECT_FALSE(printAll(document)) << c.name;

        ASSERT_EQ(messages->shown().size(), 1u) << c.name;
        EXPECT_TRUE(messages->shown()[0].text.startsWith(QLatin1String(c.message)))
            << c.name << ": " << messages->shown()[0].text.toStdString();
        EXPECT_FALSE(session.steps.contains(QStringLiteral("end"))) << c.name;
        EXPECT_EQ(session.steps.contains(QStringLiteral("abort")), c.started) << c.name;
        if (!c.started) {
            EXPECT_TRUE(session.steps.isEmpty()) << c.name;
        }
    }
}

// A custom statement written for the table of another data source (the document was linked
// anew) is not reported as a field comparison the connection cannot make: the one message says
// that the statement does not match the table and offers to clear it; nothing is printed.
TEST_F(LinkedRun, ACustomStatementLeftFromAnotherSourceCanBeClearedAndPrintsNothing) {
    const QString statement = QStringLiteral("select * from Members where City = 'Oslo'");
    for (const int answer : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(answer);
        auto document = customerSheet(database, QStringLiteral("1-4"), {});
        clsDBFilter *filter = settingsOf(*document).getDBFilterForPrinting();
        filter->setCustomQuery(statement);
        filter->setUseCustomQuery(true);
        // As the Print dialog and lwprint do before every run.
        settingsOf(*document).synchronizeForPrinting();
        messages->clear();
        messages->queueAnswer(answer);
        RecordingBackEnd session(modLBD::BackEnd::WindowsPrinter, false);
        EXPECT_FALSE(printAll(document));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Filter Not Applied"));
        EXPECT_EQ(messages->shown()[0].text,
                  QStringLiteral("The custom SQL statement of the filter does not match the table "
                                 "\"Customers\" of the data source, so the records cannot be "
                                 "filtered with it:\r\n\r\n") +
                      statement +
                      QStringLiteral("\r\n\r\nNothing has been printed. Do you want to clear "
                                     "this statement?"));
        EXPECT_TRUE(session.steps.isEmpty());
        filter = settingsOf(*document).getDBFilterForPrinting();
        EXPECT_EQ(filter->getCustomQuery(), answer == ui::IDYES ? QString() : statement);
        // Kept, it stays in force, so that the next run asks again.
        EXPECT_EQ(filter->getUseCustomQuery(), answer == ui::IDNO);
    }
}

TEST_F(LinkedRun, ADocumentWithoutDataLinkedObjectsOpensNoDatabase) {
    // Its settings name a data source that cannot be opened: had the run asked for records,
    // it would have failed with a message.
    auto document = makeDocument({}, {.copies = 6}, QStringLiteral("Office"));
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(folder.filePath(QStringLiteral("none.mdb")));
    settingsOf(*document).setDBAddress(&address);
    ASSERT_TRUE(settingsOf(*document).linkToTable(QStringLiteral("Customers")));
    RecordingBackEnd session;
    EXPECT_TRUE(printAll(document));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(session.labels.size(), 6u);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.mdb"))));
}
