// 2D barcodes drawn by the object for print output on devices of 203, 300 and 600 DPI, at the four
// quarter turns, in fixed and automatic mode, with fixed data, the fields of a record set in
// memory, serial numbers and prompted answers: zxing-cpp reads PDF417 and Data Matrix, libdmtx Data
// Matrix, back to the data of the label drawn. The module rows a thermal printer gets read back the
// same.
#include "Barcode2dTestSupport.h"
#include "BarcodeObjectTestSupport.h"
#include "MemoryRecords.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "graphics/clsDrawContext.h"
#include "objects/clsVariableData.h"
#include "objects/modDBRecords.h"
#include "platform/codepage/Cp1252.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using objtest::MemoryRecords;

namespace {
enum class Source { Fixed, Database, Serial, Prompted };

// The records every data set answers while a test runs.
class InstalledRecords {
public:
    explicit InstalledRecords(std::shared_ptr<IDBRecords> records) {
        modDBRecords::setDataSetRecords([records](const clsDataSet &) { return records; });
    }
    ~InstalledRecords() { modDBRecords::setDataSetRecords(nullptr); }
    InstalledRecords(const InstalledRecords &) = delete;
    InstalledRecords &operator=(const InstalledRecords &) = delete;
};

std::shared_ptr<MemoryRecords> parts() {
    return std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{
            {"Part", objtest::Text}, {"Qty", objtest::Integer}, {"Note", objtest::Text}},
        std::vector<std::vector<QVariant>>{
            {QStringLiteral("B-7731"), 12, QStringLiteral("Lötstelle prüfen")},
            {QStringLiteral("C-0042/x"), 3, QVariant()}, // Null reads as empty text
            {QStringLiteral("A1"), 250, QStringLiteral("<fragile> & \"dry\"")},
            {QStringLiteral("Z"), 0, QStringLiteral("12345678901234567890")},
        });
}

// The label's data for the source at the position (the record is the position's, from 0).
struct Label {
    QString data;
    int32_t position;
};
Label prepare(clsBarcode2d &barcode, Source source, int index, bctest::Random2d &random) {
    auto data = barcode.getVariableData();
    switch (source) {
    case Source::Fixed: {
        const QByteArray bytes = index % 2 ? random.text(40) : random.bytes(30);
        data->setFixedInputData(bctest::dataOfBytes(bytes));
        return {bctest::dataOfBytes(bytes), 1};
    }
    case Source::Database: {
        data->setDataSource(clsVariableData::DatabaseSource);
        data->setDBText(QStringLiteral("<<Part>>;<<Qty>>;<<Note>>"));
        const int record = index % 4;
        const QString expected[] = {"B-7731;12;Lötstelle prüfen", "C-0042/x;3;",
                                    "A1;250;<fragile> & \"dry\"", "Z;0;12345678901234567890"};
        return {expected[record], record + 1};
    }
    case Source::Prompted: {
        data->setDataSource(clsVariableData::PromptedSource);
        data->getPromptedDataProperties()->setFieldName(QStringLiteral("Batch"));
        const QString answer = QStringLiteral("Batch %1 answered").arg(index);
        data->getPromptedDataProperties()->setFieldValue(answer);
        return {answer, 2};
    }
    case Source::Serial:
    default: {
        data->setDataSource(clsVariableData::SerialSource);
        data->getSerialDataProperties()->setPrefix(QStringLiteral("SN"));
        data->getSerialDataProperties()->setStart(QStringLiteral("998"));
        const int32_t position = 3 + index;
        return {QStringLiteral("SN%1").arg(997 + position, 5, 10, QChar(u'0')), position};
    }
    }
}

clsDrawContext printContext(int32_t position, const std::shared_ptr<MemoryRecords> &records) {
    clsDrawContext context;
    context.setDrawMode(1);
    context.getPrintContext()->getLabelContext()->setCurrentPosition(position);
    records->moveTo(position - 1);
    return context;
}

// Modules of two and three device pixels at each resolution.
struct Resolution {
    int dpi;
    int moduleMils[2];
};
const Resolution kResolutions[] = {{203, {10, 15}}, {300, {7, 10}}, {600, {4, 5}}};
} // namespace

TEST(Barcode2dDrawn, EverySourceReadsBackAtEveryResolutionAndQuarterTurn) {
    const auto records = parts();
    InstalledRecords installed(records);
    bctest::Random2d random(18);
    int index = 0;
    for (int32_t codeType : {0, 1}) {
        for (const Resolution &resolution : kResolutions) {
            for (int module = 0; module < 2; ++module) {
                for (int orientation = 0; orientation < 4; ++orientation) {
                    for (Source source :
                         {Source::Fixed, Source::Database, Source::Serial, Source::Prompted}) {
                        ++index;
                        clsBarcode2d barcode;
                        barcode.setCodeType(codeType);
                        barcode.setAngle(90.0 * orientation + (index % 3 == 0 ? 10 : 0));
                        barcode.setModuleWidth(resolution.moduleMils[module]);
                        const Label label = prepare(barcode, source, index, random);
                        clsDrawContext context = printContext(label.position, records);
                        const botest::Drawing drawing =
                            botest::drawOnPicture(barcode, resolution.dpi, context);
                        const std::string what = "code type " + std::to_string(codeType) + " at " +
                                                 std::to_string(resolution.dpi) + " DPI, module " +
                                                 std::to_string(resolution.moduleMils[module]) +
                                                 ", turn " + std::to_string(orientation) +
                                                 ", source " + std::to_string(int(source)) + ", " +
                                                 label.data.toStdString();
                        ASSERT_TRUE(drawing.drawn) << what;
                        const QByteArray expected = cp1252::fromUnicode(label.data);
                        EXPECT_EQ(bctest::readWithZxing(drawing.image, codeType == 0).bytes,
                                  expected)
                            << what;
                        // libdmtx does not find every small symbol of two-pixel modules (the
                        // same picture scaled twice reads); it reads those of three.
                        if (codeType == 1 && module == 1) {
                            EXPECT_EQ(bctest::readDataMatrixWithDmtx(drawing.image), expected)
                                << what;
                        }
                    }
                }
            }
        }
    }
}

TEST(Barcode2dDrawn, AutomaticModeFitsTheSymbolToTheBoxDrawn) {
    const auto records = parts();
    bctest::Random2d random(1802);
    const struct {
        int32_t codeType;
        int32_t width, height; // the box drawn, across and down the label
        double angle;
    } cases[] = {
        {0, 3000, 600, 0},  {0, 1200, 1500, 90}, {0, 2500, 2500, 180},
        {1, 800, 300, 270}, {1, 450, 900, 0},
    };
    for (const auto &c : cases) {
        clsBarcode2d barcode;
        barcode.setCodeType(c.codeType);
        barcode.setDimensionsSpecificationOption(1);
        barcode.setAngle(c.angle);
        const QString data = bctest::dataOfBytes(random.text(60));
        barcode.getVariableData()->setFixedInputData(data);
        barcode.reshape(0, 0, c.width, c.height);
        // Corrected to whole mils a module (and row), so within half a mil a module of the box
        // drawn along the symbol; Data Matrix modules are square.
        const bool turned = int(c.angle) % 180 == 90;
        const int32_t along = turned ? c.height : c.width, across = turned ? c.width : c.height;
        EXPECT_LE(std::abs(barcode.getWidth() - along), barcode.calculateWidthInModules(true) / 2.0)
            << c.codeType << " " << c.width << " x " << c.height;
        if (c.codeType == 0) {
            EXPECT_LE(std::abs(barcode.getHeight() - across),
                      barcode.calculateHeightInModules(true) / 2.0);
        } else {
            EXPECT_EQ(barcode.getWidth(), barcode.getHeight());
        }
        clsDrawContext context = printContext(1, records);
        const botest::Drawing drawing = botest::drawOnPicture(barcode, 300, context);
        EXPECT_EQ(bctest::readWithZxing(drawing.image, c.codeType == 0).bytes,
                  cp1252::fromUnicode(data))
            << c.codeType << " " << c.width << " x " << c.height;
    }
}

TEST(Barcode2dDrawn, TheModuleRowsOfAThermalPrinterReadBack) {
    bctest::Random2d random(24);
    for (int32_t codeType : {0, 1}) {
        for (int32_t dimensions : {0, 1}) {
            clsBarcode2d barcode;
            barcode.setCodeType(codeType);
            barcode.setDimensionsSpecificationOption(dimensions);
            const QString data = bctest::dataOfBytes(random.latin1Bytes(50));
            barcode.getVariableData()->setFixedInputData(data);
            barcode.reshape(0, 0, 1500, 900);
            const auto rows = barcode.getModuleRows(data);
            ASSERT_FALSE(rows.empty());
            // Three pixels a module, the rows as high as their vertical units, a quiet zone of
            // four modules.
            const int module = 3, quiet = 4 * module;
            const int unit = dimensions == 1 && codeType == 0 ? 3 * module : module;
            const int rowPixels = barcode.getRowHeightInUnits() * unit;
            QImage image(int(rows[0].size()) * module + 2 * quiet,
                         int(rows.size()) * rowPixels + 2 * quiet, QImage::Format_RGB32);
            image.fill(Qt::white);
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t m = 0; m < rows[r].size(); ++m)
                    if (rows[r][m])
                        for (int y = 0; y < rowPixels; ++y)
                            for (int x = 0; x < module; ++x)
                                image.setPixel(quiet + int(m) * module + x,
                                               quiet + int(r) * rowPixels + y, qRgb(0, 0, 0));
            EXPECT_EQ(bctest::readWithZxing(image, codeType == 0).bytes, cp1252::fromUnicode(data))
                << codeType << " " << dimensions;
        }
    }
}

// Code-page characters written as special-character tags, as the Insert Special Char chooser
// writes them: what the symbol holds decides its character set, never the tags' own text. A
// character beyond ISO 8859-1 ("€", the dashes) makes the data UTF-8 behind the ECI of UTF-8,
// as the same character typed does; a tag of an ISO 8859-1 character stays one byte.
TEST(Barcode2dDrawn, CharactersWrittenAsTagsReadAsThemselves) {
    const struct {
        const char16_t *data, *read;
        bool utf8;
    } cases[] = {
        {u"[[128]]AB 12", u"€AB 12", true},  {u"[[128]]AB12", u"€AB12", true},
        {u"[[150]]x", u"–x", true},          {u"[[128]]€", u"€€", true},
        {u"[[233]]t[[233]]", u"été", false},
    };
    const auto records = parts();
    for (const int32_t codeType : {0, 1}) {
        for (const auto &c : cases) {
            const QString data = QString::fromUtf16(c.data), read = QString::fromUtf16(c.read);
            const std::string what = std::to_string(codeType) + " " + data.toStdString();
            clsBarcode2d barcode;
            barcode.setCodeType(codeType);
            barcode.setModuleWidth(10);
            barcode.getVariableData()->setFixedInputData(data);
            clsDrawContext context = printContext(1, records);
            const botest::Drawing drawing = botest::drawOnPicture(barcode, 300, context);
            ASSERT_TRUE(drawing.drawn) << what;
            const bctest::ZxingRead symbol = bctest::readWithZxing(drawing.image, codeType == 0);
            EXPECT_EQ(symbol.text, read) << what;
            EXPECT_EQ(symbol.bytes, c.utf8 ? read.toUtf8() : read.toLatin1()) << what;
        }
    }
}
