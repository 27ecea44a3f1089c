#include "modSampleDocuments.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/clsHRTextProperties.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modClassFactory.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsDBField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/thermal/modThermal.h"

#include <QFileInfo>

namespace modSampleDocuments {
namespace {
constexpr int32_t kTextObject = 5;
constexpr int32_t kDatabaseTextObject = 8;
constexpr int32_t kBarcodeObject = 7;
constexpr int32_t kCode128 = 8;

void add(clsDocument &document, clsObjectPtr holder, int32_t side) {
    document.getDesigns()
        ->getCurrentDesign()
        ->getLayers(side)
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
}

// One paragraph of the text in Arial; line breaks of the text become paragraphs.
QString rtf(const QString &text, int32_t points) {
    QString body = text;
    body.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('{'), QStringLiteral("\\{"))
        .replace(QLatin1Char('}'), QStringLiteral("\\}"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\par "));
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs%1 %2}")
        .arg(points * 2)
        .arg(body);
}
} // namespace

void registerClasses() {
    modClassFactory::registerFoundationClasses();
    modDatabaseClasses::registerDatabaseClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modThermal::registerThermalPrinting();
    modColor::initializeReservedColors();
    modBarcode::initializeBarcodeEncodingTables();
    modLBD::installPrinterServices();
}

Stock singleLabel(double width, double height) {
    Stock stock;
    stock.rows = stock.columns = 1;
    stock.labelWidth = stock.pageWidth = width;
    stock.labelHeight = stock.pageHeight = height;
    stock.leftMargin = stock.topMargin = stock.rowSeparation = stock.columnSeparation = 0;
    return stock;
}

std::shared_ptr<clsDocument> makeDocument(const Stock &stock, const QString &printerName) {
    auto document = std::make_shared<clsDocument>();
    const auto page = document->getPageSettings();
    const auto info = page->getTemplateInfo();
    info->setRows(stock.rows);
    info->setColumns(stock.columns);
    info->setLeftMargin(stock.leftMargin);
    info->setTopMargin(stock.topMargin);
    info->setRowSeparation(stock.rowSeparation);
    info->setColumnSeparation(stock.columnSeparation);
    info->setPageWidth(stock.pageWidth);
    info->setPageHeight(stock.pageHeight);
    page->setDocumentDimensions(stock.labelWidth, stock.labelHeight);
    const auto settings = document->getPrinterSettings();
    if (!printerName.isEmpty()) settings->selectPrinter(printerName);
    settings->setPaperNumber(modLBD::getPrinterPaperNumber(settings->getPrinterObject()));
    settings->setBinNumber(modLBD::getPrinterBinNumber(settings->getPrinterObject()));
    return document;
}

void addText(clsDocument &document, const QString &text, int32_t points, int32_t left, int32_t top,
             int32_t width, int32_t height, int32_t side) {
    const bool merged = text.contains(QStringLiteral("<<"));
    auto holder = modClasses::createObject(merged ? kDatabaseTextObject : kTextObject);
    clsText *inner = nullptr;
    if (merged)
        inner = &dynamic_cast<clsDBField *>(holder->getObjectData().get())->getTextProperties();
    else
        inner = dynamic_cast<clsText *>(holder->getObjectData().get());
    inner->setTextRTF(rtf(text, points));
    inner->setCoordinates(left, top, width, height);
    inner->recalculateBounds();
    add(document, holder, side);
}

void addCode128(clsDocument &document, const QString &data, const QString &sampleValue,
                int32_t left, int32_t top, int32_t height, int32_t side, int32_t textPoints) {
    auto holder = modClasses::createObject(kBarcodeObject);
    auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
    barcode->setCodeType(kCode128);
    if (textPoints > 0)
        barcode->getBarcodeProperties()->getHRTextProperties().setFontSize(float(textPoints));
    const auto variable = barcode->getVariableData();
    if (data.contains(QStringLiteral("<<"))) {
        variable->setDataSource(clsVariableData::DatabaseSource);
        variable->setDBText(data);
        variable->setDefaultData(sampleValue);
    } else {
        variable->setDataSource(clsVariableData::FixedSource);
        variable->setFixedInputData(data);
    }
    barcode->fitSizeToData(sampleValue);
    barcode->setLeft(left);
    barcode->setTop(top);
    barcode->setHeight(height);
    add(document, holder, side);
}

void linkToDataSource(clsDocument &document, int32_t sourceType, const QString &settings,
                      const QString &table) {
    clsDBSettings *database = clsDocumentDBSettings::settingsOf(&document);
    if (!database) return;
    // Read as a saved block: the link is kept without opening the data source now.
    database->readObject(QStringLiteral("<DBSettings><LinkedTable>%1</LinkedTable></DBSettings>")
                             .arg(table.toHtmlEscaped()));
    database->getDBAddress()->setDataSourceType(sourceType);
    database->getDBAddress()->setConnectionSettings(settings);
    database->getPrintSelection()->selectAll();
}

std::shared_ptr<clsDocument> makeAddressSheet(const QString &printerName) {
    auto document = makeDocument(Stock{}, printerName);
    addText(*document,
            QStringLiteral("<<FirstName>> <<LastName>>\n<<Address>>\n<<City>> <<State>> "
                           "<<PostalCode>>"),
            8, 100, 60, 2450, 420);
    addCode128(*document, QStringLiteral("<<Phone>>"), QStringLiteral("(200) 555-1000"), 100, 520,
               380);
    linkToDataSource(*document, 0, QString(), QStringLiteral("Customers"));
    return document;
}

std::shared_ptr<clsDocument> makeShippingLabel(const QString &printerName) {
    auto document = makeDocument(singleLabel(4000, 2000), printerName);
    // On an EPL2 printer the texts print as bitmaps, the Code 128 as the printer's own barcode:
    // its readable text leaves the printer's own (30 dots at 203 dpi) room under the bars.
    addText(*document, QStringLiteral("Ship to"), 14, 150, 100, 1700, 300);
    addText(*document, QStringLiteral("<<FirstName>> <<LastName>>"), 14, 150, 400, 3700, 400);
    addCode128(*document, QStringLiteral("<<Phone>>"), QStringLiteral("(200) 555-1000"), 150, 850,
               900, 0, 12);
    linkToDataSource(*document, 0, QString(), QStringLiteral("Customers"));
    return document;
}

std::shared_ptr<clsDocument> makeMergeSheet(const QString &printerName, const QString &textFile) {
    auto document = makeDocument(Stock{}, printerName);
    addText(*document, QStringLiteral("<<Name>>, <<Street>>, <<City>>"), 8, 100, 80, 2450, 250);
    addCode128(*document, QStringLiteral("<<Code>>"), QStringLiteral("LW-0000001"), 100, 420, 450);
    linkToDataSource(*document, 3, textFile, QFileInfo(textFile).fileName());
    return document;
}

std::shared_ptr<clsDocument> makeStockSheet(const QString &printerName, const QString &database,
                                            bool pictures) {
    auto document = makeDocument(Stock{}, printerName);
    addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    if (pictures) {
        auto holder = modClasses::createObject(9);
        if (auto *picture = dynamic_cast<clsDBPicture *>(holder->getObjectData().get())) {
            picture->setDBText(QStringLiteral("<<Photo>>"));
            picture->move(100, 400);
            document->getDesigns()
                ->getCurrentDesign()
                ->getFrontLayers()
                ->getCurrentLayer()
                ->getObjects()
                ->addObjectToBottom(holder);
        }
    }
    linkToDataSource(*document, 1, database, QStringLiteral("Stock"));
    return document;
}

std::shared_ptr<clsDocument> makeTextPage(int32_t count, const QString &pattern) {
    auto document = makeDocument(singleLabel(8500, 11000), QString());
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    for (int32_t i = 1; i <= count; ++i) {
        auto holder = modClasses::createObject(5);
        auto *text = dynamic_cast<clsText *>(holder->getObjectData().get());
        text->setTextRTF(rtf(pattern.arg(i), 8));
        text->setCoordinates(100 + ((i - 1) * 37) % 7800, 100 + ((i - 1) * 53) % 10400, 1500, 200);
        text->recalculateBounds();
        holder->setObjectName(QStringLiteral("text%1").arg(i));
        objects->addObjectToBottom(holder);
    }
    return document;
}

bool writeDocument(const std::shared_ptr<clsDocument> &document, const QString &path) {
    clsLBWFile file;
    auto held = document;
    file.setDocumentData(held);
    return modFileOperations::writeUnicodeFile(path, file.writeObject());
}
} // namespace modSampleDocuments
