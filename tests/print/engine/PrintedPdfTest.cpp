// Printed pages read back as a reader sees them: a 3 x 2 sheet of text, shapes, a picture and
// barcodes merged from the sample database, printed to PDF, drawn directly and as card pictures,
// and previewed; the pages rasterised by poppler and compared with their golden pictures, every
// barcode decoded to the value of its label's record, every text found as text.
#include "EngineTestSupport.h"
#include "GoldenImage.h"
#include "TestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "foundation/modTaggedField.h"
#include "objects/clsCounter.h"
#include "objects/clsDBField.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsRectangle.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "platform/devices/PictureBox.h"
#include "print/clsPrinterSettings.h"

#include <QFile>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <map>

using namespace engtest;

namespace {
constexpr int32_t kCode128Type = 8;
constexpr int32_t kDataMatrix = 1;

QString rtfText(const QString &text, int points) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl ;"
                          "\\red0\\green0\\blue128;}\\f0\\cf1\\fs%1 %2}")
        .arg(points * 2)
        .arg(text);
}

// A small picture of four coloured quarters.
QImage quarters() {
    QImage image(40, 40, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 20, QColor(200, 30, 30));
    p.fillRect(20, 0, 20, 20, QColor(30, 160, 30));
    p.fillRect(0, 20, 20, 20, QColor(30, 30, 200));
    p.fillRect(20, 20, 20, 20, QColor(230, 200, 30));
    return image;
}

class PrintedPdf : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modBarcodeClasses::registerBarcodeClasses();
        modBarcode::initializeBarcodeEncodingTables();
        modDatabaseClasses::registerDatabaseClasses();
        database = folder.filePath(QStringLiteral("LabelwrightSample.mdb"));
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        // The customers as the sample database holds them, read past the data layer.
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read"));
            db.setDatabaseName(database);
            ASSERT_TRUE(db.open());
            QSqlQuery query(QStringLiteral("select ID, LastName, PostalCode from Customers"), db);
            while (query.next())
                customers[query.value(0).toInt()] = {query.value(1).toString(),
                                                     query.value(2).toString()};
        }
        QSqlDatabase::removeDatabase(QStringLiteral("read"));
        ASSERT_GE(customers.size(), 6u);
    }
    void TearDown() override {
        clsDocument::setDBSettingsMaker(nullptr);
        EngineTest::TearDown();
    }

    void add(clsDocument &document, clsObjectPtr holder) {
        document.getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(holder);
    }

    // The sample sheet: 3 rows of 2 labels of 3500 x 2000 mils, linked to the first six
    // customers of the sample database, each a framed rectangle, an ellipse, a picture, a title,
    // a counter from 41, the customer's last name, a Code 128 symbol of the postal code and a
    // Data Matrix symbol numbered from 501.
    std::shared_ptr<clsDocument> sampleSheet() {
        auto document = makeDocument({}, {.copies = 1}, QStringLiteral("Office"));
        // The fake object of the suites stays out of this sheet.
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->clearAllObjects();

        auto frame = modClasses::createObject(1);
        frame->reshape(50, 50, 3400, 1900);
        auto *rectangle = dynamic_cast<clsRectangle *>(frame->getObjectData().get());
        rectangle->getFillProperties()->setFillPattern(1); // transparent
        add(*document, frame);

        auto oval = modClasses::createObject(2);
        oval->reshape(150, 1250, 700, 550);
        dynamic_cast<clsEllipse *>(oval->getObjectData().get())
            ->getFillProperties()
            ->setFillColor(0x00C0FF);
        add(*document, oval);

        auto picture = modClasses::createObject(4);
        picture->reshape(2600, 150, 700, 700);
        dynamic_cast<clsImage *>(picture->getObjectData().get())->setOriginalImage(quarters());
        add(*document, picture);

        auto title = modClasses::createObject(5);
        auto *text = dynamic_cast<clsText *>(title->getObjectData().get());
        text->setTextRTF(rtfText(QStringLiteral("Labelwright"), 14));
        text->setCoordinates(200, 150, 2000, 300);
        text->recalculateBounds();
        add(*document, title);

        auto number = modClasses::createObject(6);
        auto *counter = dynamic_cast<clsCounter *>(number->getObjectData().get());
        counter->getSerialDataProperties().setStart(QStringLiteral("41"));
        counter->getSerialDataProperties().setStep(1);
        counter->getSerialDataProperties().setFixedLength(2);
        number->reshape(200, 600, 1000, 300);
        add(*document, number);

        auto symbol = modClasses::createObject(7);
        auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
        barcode->setCodeType(kCode128Type);
        const auto data = barcode->getVariableData();
        data->setDataSource(clsVariableData::DatabaseSource);
        data->setDBText(modTaggedField::getDBFieldTag(QStringLiteral("PostalCode")));
        barcode->fitSizeToData(QStringLiteral("62701"));
        barcode->setLeft(1100);
        barcode->setTop(1050);
        barcode->setHeight(700);
        add(*document, symbol);

        auto square = modClasses::createObject(16);
        auto *matrix = dynamic_cast<clsBarcode2d *>(square->getObjectData().get());
        matrix->setCodeType(kDataMatrix);
        const auto matrixData = matrix->getVariableData();
        matrixData->setDataSource(clsVariableData::SerialSource);
        matrixData->getSerialDataProperties()->setStart(QStringLiteral("501"));
        matrixData->getSerialDataProperties()->setStep(1);
        matrixData->getSerialDataProperties()->setFixedLength(3);
        matrixData->getSerialDataProperties()->setPrefix(QStringLiteral("DM-"));
        square->reshape(2700, 1050, 600, 600);
        add(*document, square);

        auto name = modClasses::createObject(8);
        dynamic_cast<clsDBField *>(name->getObjectData().get())
            ->getTextProperties()
            .setTextRTF(rtfText(QStringLiteral("<<LastName>>"), 12));
        name->reshape(1300, 650, 1000, 220);
        add(*document, name);

        clsDBSettings &settings =
            *dynamic_cast<const clsDocumentDBSettings &>(*document->getDBSettings()).getSettings();
        clsDBAddress address;
        address.setDataSourceType(1);
        address.setConnectionSettings(database);
        settings.setDBAddress(&address);
        EXPECT_TRUE(settings.isLinked());
        settings.synchronizeForPrinting();
        settings.getPrintSelection()->selectRangeList(QStringLiteral("1-6"));
        EXPECT_TRUE(document->isLinkedWithDB());
        EXPECT_EQ(document->getPrintQuantity(), 6);
        return document;
    }

    // The sheet's objects moved into one group, itself inside another.
    void groupAll(clsDocument &document) {
        const auto objects = document.getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        auto inner = modClasses::createObject(11);
        auto &members = dynamic_cast<clsObjectGroup &>(*inner->getObjectData());
        while (objects->getNumberOfObjects() > 0) {
            members.addObject(objects->getObjectItem(1).get());
            objects->removeObject(1);
        }
        auto outer = modClasses::createObject(11);
        dynamic_cast<clsObjectGroup &>(*outer->getObjectData()).addObject(inner.get());
        objects->addObject(outer);
    }

    // Prints every label of the sheet and answers the printed page at the resolution.
    QImage printed(const std::shared_ptr<clsDocument> &document, bool asPictures, int dpi) {
        clsPrintEngine engine;
        EXPECT_TRUE(engine.printPages(document, 0, 0, 0, asPictures, 300, false, false));
        const auto pages = pdfPages(keptPdf(), dpi);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? QImage() : pages.front();
    }

    QString database;
    struct Customer {
        QString lastName, postalCode;
    };
    std::map<int32_t, Customer> customers; // by ID, the record number of the unsorted table
};
} // namespace

TEST_F(PrintedPdf, TheSheetPrintsAsItsGoldenPictureDirectlyAndAsCardPictures) {
    auto document = sampleSheet();
    {
        EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("print-sheet-direct"),
                                          printed(document, false, 75), 16, 40));
    }
    {
        RecordingBackEnd session;
        EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("print-sheet-pictures"),
                                          printed(document, true, 75), 16, 40));
        EXPECT_EQ(session.pictures.size(), 6u);
    }
}

TEST_F(PrintedPdf, ThePreviewShowsTheSamePage) {
    auto document = sampleSheet();
    auto box = std::make_shared<devices::PictureBox>(638, 825, 75);
    box->setUserScale(0, 0, 8500, 11000);
    clsPrintEngine engine;
    const auto records = dynamic_cast<const clsDocumentDBSettings &>(*document->getDBSettings())
                             .getSettings()
                             ->getDBRecordsetForPrinting();
    ASSERT_TRUE(engine.previewCurrentPage(box, document, records, 0, 0, false, false));
    EXPECT_TRUE(
        lwtest::matchesGolden(QStringLiteral("print-sheet-preview"), box->picture(), 16, 40));
}

// Six labels on a page, drawn directly and as card pictures, with the sheet's objects as they
// are and inside groups: a group holds objects linked to the records and numbered ones alike.
TEST_F(PrintedPdf, EveryBarcodeDecodesToItsLabelsValue) {
    for (const auto &[asPictures, grouped] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        auto document = sampleSheet();
        if (grouped) groupAll(*document);
        const std::string how = std::string(asPictures ? "pictures" : "direct") +
                                (grouped ? " grouped" : "") + " label ";
        RecordingBackEnd session;
        const int dpi = 300;
        const QImage page = printed(document, asPictures, dpi);
        ASSERT_EQ(session.labels.size(), 6u);
        // The printer's page starts at its printable corner: 250 mils left, 166.5 mils top.
        for (const PrintedLabel &label : session.labels) {
            const QRect cell(int((label.x + 250) * dpi / 1000), int((label.y + 166.5) * dpi / 1000),
                             int(label.width * dpi / 1000), int(label.height * dpi / 1000));
            const QImage labelPicture = page.copy(cell);
            EXPECT_EQ(label.record, label.sequence);
            EXPECT_EQ(readSymbol(labelPicture, ZXing::BarcodeFormat::Code128),
                      customers[label.record].postalCode)
                << how << label.sequence;
            // The Data Matrix symbol in its corner of the label, with its quiet zone.
            const QRect corner(int(2500 * dpi / 1000), int(900 * dpi / 1000),
                               int(1000 * dpi / 1000), int(900 * dpi / 1000));
            EXPECT_EQ(readSymbol(labelPicture.copy(corner), ZXing::BarcodeFormat::DataMatrix),
                      QStringLiteral("DM-%1").arg(500 + label.sequence))
                << how << label.sequence;
        }
    }
}

TEST_F(PrintedPdf, TextIsRealTextInAnEmbeddedFont) {
    auto document = sampleSheet();
    RecordingBackEnd session;
    clsPrintEngine engine;
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    const QString text = pdfText(keptPdf());
    EXPECT_EQ(text.count(QStringLiteral("Labelwright")), 6) << text.toStdString();
    for (int n = 41; n <= 46; ++n) EXPECT_TRUE(text.contains(QString::number(n))) << n;
    // Each customer's name, and the barcodes' readable text too.
    for (int32_t id = 1; id <= 6; ++id) {
        EXPECT_TRUE(text.contains(customers[id].lastName)) << id;
        EXPECT_TRUE(text.contains(customers[id].postalCode)) << id;
    }
    const QString fonts = pdfFonts(keptPdf());
    EXPECT_FALSE(fonts.contains(QStringLiteral("Type 3")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("Liberation"))) << fonts.toStdString();
    // Every font embedded ("emb" yes).
    for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2))
        EXPECT_TRUE(line.trimmed().isEmpty() || line.contains(QStringLiteral(" yes ")));
}
