// The 2D barcode label object: a new object, its setters' limits, the box snapped to whole modules
// in fixed and automatic mode and turned by quarter turns, code-type changes, records in every
// form, the holder, the property panel, what it draws and what a thermal printer gets.
#include "BarcodeObjectTestSupport.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "document/clsObject.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "objects/clsPromptedData.h"
#include "objects/clsVariableData.h"
#include "objects/modPropertyEditor.h"
#include "platform/devices/PictureBox.h"

#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
struct Box {
    int32_t x, y, width, height;
};
void expectBox(const clsBoundingBox &b, const Box &e, const std::string &what) {
    EXPECT_EQ(b.getX(), e.x) << what;
    EXPECT_EQ(b.getY(), e.y) << what;
    EXPECT_EQ(b.getWidth(), e.width) << what;
    EXPECT_EQ(b.getHeight(), e.height) << what;
}

std::unique_ptr<clsBarcode2d> makeBarcode2d(int32_t codeType, const QString &data) {
    auto barcode = std::make_unique<clsBarcode2d>();
    barcode->setCodeType(codeType);
    barcode->getVariableData()->setFixedInputData(data);
    return barcode;
}

// "12345" at level 0 in two data columns: three rows (3 data codewords, 3 of overhead).
std::unique_ptr<clsBarcode2d> threeByTwoPdf417() {
    auto barcode = makeBarcode2d(0, "12345");
    auto pdf = std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcode->getBarcodeObject());
    pdf->setEccLevelOption(1);
    pdf->setEccLevel(0);
    barcode->setNumOfDataCodewordColsOption(1);
    barcode->setNumOfDataCodewordCols(2);
    return barcode;
}

clsDrawContext contextOf(int32_t drawMode) {
    clsDrawContext context;
    context.setDrawMode(drawMode);
    return context;
}

// A dialog that does nothing: only which one is handed out is looked at.
struct Dialog final : IPropertyEditor {
    void setOriginalObject(std::shared_ptr<clsObject> &) override {}
    std::shared_ptr<clsObject> getOriginalObject() const override { return nullptr; }
    std::shared_ptr<clsObject> fetchCurrentObject() override { return nullptr; }
    void setDocument(std::shared_ptr<clsDocument>) override {}
    std::shared_ptr<clsDocument> getDocument() const override { return nullptr; }
    void hideApply(bool) override {}
    bool isAccepted() const override { return false; }
    void setAccepted(bool) override {}
    void show() override {}
};

// Pixels of the picture that are not white.
int inkIn(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x) ink += gray.constScanLine(y)[x] < 255;
    return ink;
}
} // namespace

TEST(Barcode2d, ANewObjectIsAPdf417OfTheDefaultDataFittedWhenFirstDrawn) {
    clsBarcode2d barcode;
    const std::pair<const char *, double> values[] = {
        {"CodeType", barcode.getCodeType()},
        {"ModuleWidth", barcode.getModuleWidth()},
        {"RowHeightInModules", barcode.getRowHeightInModules()},
        {"QuietZoneInModules", barcode.getQuietZoneInModules()},
        {"NumOfDataCodewordRows", barcode.getNumOfDataCodewordRows()},
        {"NumOfDataCodewordCols", barcode.getNumOfDataCodewordCols()},
        {"NumOfDataCodewordRowsOption", barcode.getNumOfDataCodewordRowsOption()},
        {"NumOfDataCodewordColsOption", barcode.getNumOfDataCodewordColsOption()},
        {"DimensionsSpecificationOption", barcode.getDimensionsSpecificationOption()},
        {"Angle", barcode.getAngle()},
    };
    const double expected[] = {0, 15, 3, 2, 0, 1, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i].second, expected[i]) << values[i].first;
    expectBox(*barcode.getPhysicalBoundingBox(), {0, 0, 2000, 90}, "new");
    EXPECT_EQ(barcode.getStaticData(), "12345");
    EXPECT_EQ(barcode.getBarcodeIdentifier(), "PDF417");
    EXPECT_EQ(barcode.getObjectIdentifier(), "barcode2d");
    EXPECT_FALSE(barcode.isAspectLocked());
    EXPECT_FALSE(barcode.isModuleAspectRatioLocked());

    // Twelve rows of one column: 4 + 17 + 3 x 17 + 18 modules across, 4 + 12 x 3 down.
    clsDrawContext design = contextOf(0);
    ASSERT_TRUE(botest::drawOnPicture(barcode, 300, design, 0).drawn);
    EXPECT_EQ(barcode.getNumOfDataCodewordRows(), 12);
    EXPECT_EQ(barcode.getNumOfDataCodewordCols(), 1);
    EXPECT_EQ(barcode.getWidth(), 1350);
    EXPECT_EQ(barcode.getHeight(), 600);
    EXPECT_EQ(barcode.getErrorMessage(), "");
}

TEST(Barcode2d, SettersHoldTheirValuesWithinTheSymbologysLimits) {
    using Setter = std::function<void(clsBarcode2d &)>;
    using Getter = std::function<double(const clsBarcode2d &)>;
    const Getter moduleWidth = [](const clsBarcode2d &b) { return b.getModuleWidth(); };
    const Getter rowHeightInModules = [](const clsBarcode2d &b) {
        return double(b.getRowHeightInModules());
    };
    const Getter columns = [](const clsBarcode2d &b) {
        return double(b.getNumOfDataCodewordCols());
    };
    const Getter quietZone = [](const clsBarcode2d &b) {
        return double(b.getQuietZoneInModules());
    };
    const Getter automaticRowHeight = [](const clsBarcode2d &b) { return b.getRowHeight(); };
    const struct {
        const char *what;
        Setter set;
        Getter get;
        double pdf417, dataMatrix;
    } cases[] = {
        {"module width 0.4", [](auto &b) { b.setModuleWidth(0.4); }, moduleWidth, 1, 1},
        {"module width 2.5 (halves to even)", [](auto &b) { b.setModuleWidth(2.5); }, moduleWidth,
         2, 2},
        {"module width 3.5", [](auto &b) { b.setModuleWidth(3.5); }, moduleWidth, 4, 4},
        {"module width 5000", [](auto &b) { b.setModuleWidth(5000); }, moduleWidth, 1000, 1000},
        {"module width not a number", [](auto &b) { b.setModuleWidth(std::nan("")); }, moduleWidth,
         1, 1},
        {"row height in modules 20", [](auto &b) { b.setRowHeightInModules(20); },
         rowHeightInModules, 10, 1},
        {"row height in modules -4", [](auto &b) { b.setRowHeightInModules(-4); },
         rowHeightInModules, 1, 1},
        {"columns 40", [](auto &b) { b.setNumOfDataCodewordCols(40); }, columns, 30, 40},
        {"columns 0", [](auto &b) { b.setNumOfDataCodewordCols(0); }, columns, 1, 1},
        {"automatic row height 0.4",
         [](auto &b) {
             b.setDimensionsSpecificationOption(1);
             b.setRowHeight(0.4);
         },
         automaticRowHeight, 1, 1},
        {"automatic row height 1e6",
         [](auto &b) {
             b.setDimensionsSpecificationOption(1);
             b.setRowHeight(1e6);
         },
         automaticRowHeight, 1000, 1000},
        // A margin is never negative nor beyond a thousand modules.
        {"quiet zone -3", [](auto &b) { b.setQuietZoneInModules(-3); }, quietZone, 0, 0},
        {"quiet zone 5000", [](auto &b) { b.setQuietZoneInModules(5000); }, quietZone, 1000, 1000},
    };
    for (const auto &c : cases) {
        for (int32_t codeType : {0, 1}) {
            clsBarcode2d barcode;
            barcode.setCodeType(codeType);
            c.set(barcode);
            EXPECT_EQ(c.get(barcode), codeType == 0 ? c.pdf417 : c.dataMatrix)
                << c.what << ", code type " << codeType;
        }
    }
    clsBarcode2d barcode;
    barcode.setNumOfDataCodewordRows(7);
    barcode.setNumOfDataCodewordRowsOption(1);
    EXPECT_EQ(barcode.getNumOfDataCodewordRows(), 7);
    barcode.setNumOfDataCodewordRowsOption(0);
    EXPECT_EQ(barcode.getNumOfDataCodewordRows(), 0);
}

TEST(Barcode2d, TheBoxSnapsToWholeModulesOfTheEncodedGrid) {
    const struct {
        const char *what;
        std::function<std::unique_ptr<clsBarcode2d>()> make;
        int32_t resizeWidth, resizeHeight;
        double moduleWidth, rowHeight; // the vertical unit
        int32_t width, height;
    } cases[] = {
        // 4 + 17 + 4 x 17 + 18 = 107 modules across, 4 + 3 rows x 3 down, 15 mils each.
        {"fixed PDF417 3 x 2", threeByTwoPdf417, 3000, 900, 15, 15, 1605, 195},
        {"automatic PDF417 3 x 2",
         [] {
             auto b = threeByTwoPdf417();
             b->setDimensionsSpecificationOption(1);
             return b;
         },
         2000, 500, 19, 71, 2033, 497},
        // 10 x 10 modules and a quiet zone of 2: the box decides the width, rows are square.
        {"automatic Data Matrix 10 x 10",
         [] {
             auto b = makeBarcode2d(1, "ABC");
             b->setDimensionsSpecificationOption(1);
             return b;
         },
         500, 300, 36, 36, 504, 504},
        {"fixed Data Matrix 10 x 10", [] { return makeBarcode2d(1, "ABC"); }, 900, 100, 30, 30, 420,
         420},
    };
    for (const auto &c : cases) {
        auto barcode = c.make();
        barcode->reshape(100, 200, c.resizeWidth, c.resizeHeight);
        EXPECT_EQ(barcode->getModuleWidth(), c.moduleWidth) << c.what;
        EXPECT_EQ(barcode->getRowHeight(), c.rowHeight) << c.what;
        expectBox(*barcode->getPhysicalBoundingBox(), {100, 200, c.width, c.height}, c.what);
        // Fitting once more changes nothing.
        EXPECT_TRUE(barcode->setProperty(11, QVariant()));
        expectBox(*barcode->getPhysicalBoundingBox(), {100, 200, c.width, c.height}, c.what);
    }
}

TEST(Barcode2d, TheDisplayBoxTurnsWithTheNearestQuarterTurn) {
    const std::pair<double, bool> angles[] = {{0, false},   {44, false}, {46, true},  {90, true},
                                              {180, false}, {270, true}, {314, true}, {-90, true}};
    for (const auto &[angle, turned] : angles) {
        auto barcode = threeByTwoPdf417();
        barcode->setProperty(11, QVariant()); // 1605 x 195
        barcode->setAngle(angle);
        barcode->move(50, 60);
        const auto display = barcode->getBoundingBox();
        expectBox(*display, {50, 60, turned ? 195 : 1605, turned ? 1605 : 195},
                  "angle " + std::to_string(angle));
        EXPECT_EQ(barcode->isPointOnObject(50 + 1000, 60 + 100), !turned) << angle;
        EXPECT_EQ(barcode->isPointOnObject(50 + 100, 60 + 1000), turned) << angle;
        expectBox(*barcode->getPhysicalBoundingBox(), {50, 60, 1605, 195}, "unrotated");
    }
    // A resize of the turned display box is stored across, then snaps back in fixed mode.
    auto barcode = threeByTwoPdf417();
    barcode->setProperty(11, QVariant());
    barcode->setAngle(90);
    barcode->resize(195, 2000);
    expectBox(*barcode->getPhysicalBoundingBox(), {0, 0, 1605, 195}, "resized at 90");
    barcode->setDimensionsSpecificationOption(1);
    barcode->resize(195, 2000);
    EXPECT_EQ(barcode->getModuleWidth(), 19); // 2000 / 107 along the symbol
    EXPECT_EQ(barcode->getWidth(), 2033);
}

TEST(Barcode2d, GeometryOperationsGoThroughTheDisplayBox) {
    // A move never encodes: no message appears and a box that is not fitted stays so.
    auto barcode = makeBarcode2d(0, "[[FNC1]]"); // nothing PDF417 can carry
    barcode->setWidth(10);
    barcode->move(5, 7);
    expectBox(*barcode->getBoundingBox(), {5, 7, 10, 90}, "move");
    EXPECT_EQ(barcode->getErrorMessage(), "");
    barcode->resize(11, 90);
    EXPECT_FALSE(barcode->getErrorMessage().isEmpty());
    EXPECT_EQ(barcode->getErrorMessage(), ""); // read once

    // Dragging the right edge past the left one starts the box at the dragged edge; the
    // automatic fit then takes 967 mils for 107 modules of 9.
    auto automatic = threeByTwoPdf417();
    automatic->setDimensionsSpecificationOption(1);
    automatic->reshape(1000, 1000, 2000, 500);
    expectBox(*automatic->getBoundingBox(), {1000, 1000, 2033, 497}, "automatic");
    automatic->modify(0, 0, -3000, 0);
    expectBox(*automatic->getBoundingBox(), {32, 1000, 963, 497}, "modify past the left edge");

    // In fixed mode a rescale moves the box (halves to even) and the size snaps back.
    auto fixed = threeByTwoPdf417();
    fixed->reshape(1000, 1001, 1605, 195);
    fixed->rescale(0.5, 2.5);
    expectBox(*fixed->getBoundingBox(), {500, 2502, 1605, 195}, "rescale");
}

TEST(Barcode2d, ACodeTypeChangeAppliesTheNewSymbologysDefaultsOnly) {
    auto barcode = threeByTwoPdf417();
    barcode->setForeColor(0x0000FF);
    barcode->setBackColor(0x00FF00);
    barcode->setAngle(180);
    barcode->setDimensionsSpecificationOption(1);
    barcode->setModuleWidth(22);
    barcode->setQuietZoneInModules(7);
    barcode->setRowHeightInModules(5);
    barcode->setNumOfDataCodewordRowsOption(1);
    barcode->reshape(10, 20, 3000, 400);
    barcode->setNumOfDataCodewordRows(9);
    const auto box = barcode->getPhysicalBoundingBox();
    barcode->getVariableData()->setDataSource(clsVariableData::PromptedSource);
    barcode->getVariableData()->setDefaultData("other");

    barcode->setCodeType(1);
    EXPECT_EQ(barcode->getBarcodeIdentifier(), "DATAMATRIXECC200");
    EXPECT_EQ(barcode->getModuleWidth(), 30);
    EXPECT_EQ(barcode->getNumOfDataCodewordCols(), 1);
    EXPECT_EQ(barcode->getRowHeightInModules(), 1);
    EXPECT_EQ(barcode->getQuietZoneInModules(), 2);
    EXPECT_EQ(barcode->getStaticData(), "12345");
    EXPECT_TRUE(barcode->isAspectLocked());
    // What the symbology does not decide stays.
    EXPECT_EQ(barcode->getForeColor(), 0x0000FFu);
    EXPECT_EQ(barcode->getBackColor(), 0x00FF00);
    EXPECT_EQ(barcode->getAngle(), 180);
    EXPECT_EQ(barcode->getDimensionsSpecificationOption(), 1);
    EXPECT_EQ(barcode->getNumOfDataCodewordColsOption(), 1);
    EXPECT_EQ(barcode->getNumOfDataCodewordRows(), 9);
    EXPECT_EQ(*barcode->getPhysicalBoundingBox(), *box);

    // Another code type is stored, keeps the symbology and its defaults come back.
    barcode->setModuleWidth(17);
    barcode->setCodeType(5);
    EXPECT_EQ(barcode->getCodeType(), 5);
    EXPECT_EQ(barcode->getBarcodeIdentifier(), "DATAMATRIXECC200");
    EXPECT_EQ(barcode->getModuleWidth(), 30);
    EXPECT_TRUE(barcode->writeObject().contains("<CodeType>5</CodeType>"));
}

TEST(Barcode2d, RecordsRoundTripInTheirOrderAndCopiesAreDeep) {
    auto pdf = makeBarcode2d(0, "PDF <data> & more");
    auto pdfSymbology = std::dynamic_pointer_cast<clsBarcode2dPdf417>(pdf->getBarcodeObject());
    pdfSymbology->setTruncated(true);
    pdfSymbology->setEccLevelOption(1);
    pdfSymbology->setEccLevel(5);
    pdf->setAngle(270);
    pdf->setQuietZoneInModules(3);
    pdf->setRowHeightInModules(4);
    pdf->setNumOfDataCodewordColsOption(1);
    pdf->setNumOfDataCodewordCols(6);
    pdf->setForeColor(0x102030);
    pdf->setBackColor(modColor::reservedColor);
    pdf->reshape(150, 250, 900, 3000);
    // Rows are kept by the record only where they are not chosen at every encoding.
    pdf->setNumOfDataCodewordRowsOption(1);

    auto dm = makeBarcode2d(1, "DM");
    std::dynamic_pointer_cast<clsBarcode2dDataMatrix>(dm->getBarcodeObject())->setPrefixOption(3);
    auto data = dm->getVariableData();
    data->setDataSource(clsVariableData::SerialSource);
    data->getSerialDataProperties()->setPrefix("SN");
    dm->setDimensionsSpecificationOption(1);
    dm->reshape(10, 10, 700, 700);
    dm->setNumOfDataCodewordRowsOption(1);

    for (clsBarcode2d *original : {pdf.get(), dm.get()}) {
        const QString text = original->writeObject();
        // The box, the values, the variable data and the symbology's settings, in this order.
        const QString order[] = {"<Barcode2d>",
                                 "<BoundingBox>",
                                 "<CodeType>",
                                 "<NumOfDataCodewordRows>",
                                 "<NumOfDataCodewordRowsOption>",
                                 "<NumOfDataCodewordCols>",
                                 "<NumOfDataCodewordColsOption>",
                                 "<ModuleWidth>",
                                 "<DimensionsSpecificationOption>",
                                 "<RowHeightInModules>",
                                 "<QuietZoneInModules>",
                                 "<BackColor>",
                                 "<ForeColor>",
                                 "<Angle>",
                                 "<VariableData>",
                                 original->getBarcodeObject()->getSaveTag()};
        qsizetype at = -1;
        for (const QString &tag : order) {
            const qsizetype next = text.indexOf(tag);
            EXPECT_GT(next, at) << tag.toStdString();
            at = next;
        }
        clsBarcode2d read;
        read.readObject(text);
        EXPECT_EQ(read.writeObject(), text);
        clsBarcode2d copy;
        copy.assignObject(*original);
        EXPECT_EQ(copy.writeObject(), text);
        // The copy has its own variable data and symbology.
        EXPECT_NE(copy.getVariableData(), original->getVariableData());
        EXPECT_NE(copy.getBarcodeObject(), original->getBarcodeObject());
        copy.getVariableData()->setFixedInputData("changed");
        EXPECT_EQ(original->writeObject(), text);
    }
    clsBarcode2d read;
    read.readObject(pdf->writeObject());
    const auto readPdf = std::dynamic_pointer_cast<clsBarcode2dPdf417>(read.getBarcodeObject());
    ASSERT_TRUE(readPdf);
    EXPECT_TRUE(readPdf->isTruncated());
    EXPECT_EQ(readPdf->getEccLevel(), 5);
    EXPECT_EQ(read.getStaticData(), "PDF <data> & more");
    EXPECT_EQ(*read.getPhysicalBoundingBox(), *pdf->getPhysicalBoundingBox());
    // A copy of a symbol whose rows are chosen at each encoding has the rows it was fitted to.
    auto fitted = makeBarcode2d(0, "Numéro de lot 4711");
    ASSERT_EQ(fitted->getNumOfDataCodewordRowsOption(), 0);
    fitted->encodeSymbol(fitted->getStaticData());
    ASSERT_GT(fitted->getNumOfDataCodewordRows(), 0);
    clsBarcode2d fittedCopy;
    fittedCopy.assignObject(*fitted);
    EXPECT_EQ(fittedCopy.writeObject(), fitted->writeObject());
    // The Data Matrix aspect lock is no setting of the record.
    auto locked = makeBarcode2d(1, "X");
    std::dynamic_pointer_cast<clsBarcode2dDataMatrix>(locked->getBarcodeObject())
        ->setAspectLocked(false);
    clsBarcode2d unlocked;
    unlocked.assignObject(*locked);
    EXPECT_TRUE(unlocked.isAspectLocked());
}

TEST(Barcode2d, OlderAndDamagedRecordsReadThroughTheSetters) {
    const struct {
        const char *what;
        const char *record;
        int32_t codeType;
        double moduleWidth;
        int32_t backColor, quietZone, rowHeightInModules, columns;
        const char *data;
        Box box;
    } cases[] = {
        // Values added to the record later are missing: they read 0, held by the setters.
        {"no ModuleWidth, BackColor or CodeType",
         "<Barcode2d><BoundingBox><X>10</X><Y>20</Y><Width>500</Width><Height>300</Height>"
         "</BoundingBox><NumOfDataCodewordCols>4</NumOfDataCodewordCols>"
         "<RowHeightInModules>3</RowHeightInModules><QuietZoneInModules>2</QuietZoneInModules>"
         "<ForeColor>255</ForeColor><VariableData><DataSource>0</DataSource>"
         "<FixedInputData>NEWER</FixedInputData></VariableData></Barcode2d>",
         0,
         1,
         0,
         2,
         3,
         4,
         "NEWER",
         {10, 20, 500, 300}},
        // The variable data of the oldest records stood in the owner's record in pound tags.
        {"older variable data",
         "<Barcode2d><CodeType>1</CodeType><ModuleWidth>12</ModuleWidth>"
         "<#BCDS#>0<##BCDS##><#INPUTCODE#>OLD DATA<##INPUTCODE##></Barcode2d>",
         1,
         12,
         0,
         0,
         1,
         1,
         "OLD DATA",
         {0, 0, 0, 0}},
        // Numbers no setting can hold.
        {"values out of range",
         "<Barcode2d><CodeType>1e12</CodeType><ModuleWidth>-7.5</ModuleWidth>"
         "<QuietZoneInModules>-9</QuietZoneInModules><RowHeightInModules>99</RowHeightInModules>"
         "<NumOfDataCodewordCols>1e15</NumOfDataCodewordCols><BackColor>x</BackColor>"
         "</Barcode2d>",
         0,
         1,
         0,
         0,
         10,
         1,
         "",
         {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        clsBarcode2d read;
        EXPECT_TRUE(read.readObject(c.record));
        EXPECT_EQ(read.getCodeType(), c.codeType) << c.what;
        EXPECT_EQ(read.getModuleWidth(), c.moduleWidth) << c.what;
        EXPECT_EQ(read.getBackColor(), c.backColor) << c.what;
        EXPECT_EQ(read.getQuietZoneInModules(), c.quietZone) << c.what;
        EXPECT_EQ(read.getRowHeightInModules(), c.rowHeightInModules) << c.what;
        EXPECT_EQ(read.getNumOfDataCodewordCols(), c.columns) << c.what;
        EXPECT_EQ(read.getStaticData(), c.data) << c.what;
        expectBox(*read.getPhysicalBoundingBox(), c.box, c.what);
        // Whatever was read draws (or leaves nothing) without harm.
        clsDrawContext print = contextOf(1);
        botest::drawOnPicture(read, 96, print, 0);
    }
}

TEST(Barcode2d, TheHolderMakesCopiesAndCorrectsNoColours) {
    clsObject holder;
    auto barcode = makeBarcode2d(1, "HOLDER");
    barcode->setForeColor(0x00AA00);
    barcode->reshape(10, 20, 420, 420);
    holder.setObjectData(16, barcode.get());
    const auto held = std::dynamic_pointer_cast<clsBarcode2d>(holder.getObjectData());
    ASSERT_TRUE(held);
    EXPECT_EQ(holder.getObjectIdentifier(), "barcode2d");
    const QString before = held->writeObject();
    holder.correctColors(8, 24);
    EXPECT_EQ(held->writeObject(), before);

    clsObject read;
    read.readObject(holder.writeObject());
    const auto copy = std::dynamic_pointer_cast<clsBarcode2d>(read.getObjectData());
    ASSERT_TRUE(copy);
    // The record keeps no rows chosen at every encoding: read, the symbol has them once fitted.
    copy->encodeSymbol(copy->getStaticData());
    EXPECT_EQ(copy->writeObject(), before);
    // Lists rebuild it by its class name.
    const auto made = modClassFactory::createInstance(held->getClassName());
    ASSERT_TRUE(std::dynamic_pointer_cast<clsBarcode2d>(made));
    ASSERT_TRUE(made->assignObject(*held));
    EXPECT_EQ(made->writeObject(), before);
}

TEST(Barcode2d, PropertyPanelIds) {
    auto barcode = makeBarcode2d(0, "P");
    const int32_t fore = int32_t(barcode->getForeColor());
    const struct {
        int32_t id;
        QVariant value;
        bool changes;
    } sets[] = {
        {0, fore, false},    {0, 0x00FF00, true}, {1, barcode->getBackColor(), false},
        {1, 0x0000FF, true}, {5, 90.0, true},     {5, 90.0, false},
        {3, 1, false},       {8, 1, false},       {10, 3, false}, // not serial
        {42, 1, false},
    };
    for (const auto &s : sets)
        EXPECT_EQ(barcode->setProperty(s.id, s.value), s.changes)
            << s.id << " " << s.value.toString().toStdString();
    EXPECT_EQ(barcode->getProperty(0), QVariant(int32_t(0x00FF00)));
    EXPECT_EQ(barcode->getProperty(1), QVariant(int32_t(0x0000FF)));
    EXPECT_EQ(barcode->getProperty(5), QVariant(90.0));
    EXPECT_EQ(barcode->getProperty(8), QVariant(int32_t(0)));
    EXPECT_EQ(barcode->getProperty(3), QVariant(false));
    EXPECT_EQ(barcode->getProperty(10), QVariant(false));
    for (int32_t id : {0, 1, 5}) EXPECT_TRUE(barcode->isPropertyEditable(id)) << id;
    for (int32_t id : {3, 8, 10, 11}) EXPECT_FALSE(barcode->isPropertyEditable(id)) << id;
    // Id 11 is not offered for editing, yet fits the box.
    barcode->setWidth(5);
    EXPECT_TRUE(barcode->setProperty(11, QVariant()));
    EXPECT_GT(barcode->getWidth(), 5);
}

TEST(Barcode2d, TheVariableDataAnswersForItsSource) {
    const struct {
        int32_t source;
        bool serialized, prompting, anyField;
    } cases[] = {
        {clsVariableData::FixedSource, false, false, false},
        {clsVariableData::DatabaseSource, false, false, true},
        {clsVariableData::SerialSource, true, false, false},
        {clsVariableData::PromptedSource, false, true, false},
    };
    for (const auto &c : cases) {
        auto barcode = makeBarcode2d(1, "X");
        barcode->getVariableData()->setDataSource(c.source);
        barcode->getVariableData()->setDBText("<<Lot>>");
        EXPECT_EQ(barcode->isSerialized(), c.serialized) << c.source;
        EXPECT_EQ(barcode->requiresPrompting(), c.prompting) << c.source;
        EXPECT_EQ(barcode->isAutoGenerated(), c.prompting) << c.source;
        EXPECT_EQ(barcode->containsAnyDBField(), c.anyField) << c.source;
        EXPECT_EQ(barcode->containsDBField("Lot"), c.anyField) << c.source;
        EXPECT_EQ(barcode->getPromptedDataProperties().get(),
                  barcode->getPromptedDataPropertiesObject());
    }
    // The serial start advances through property 10 when the serial settings ask for it.
    auto serial = makeBarcode2d(0, "");
    serial->getVariableData()->setDataSource(clsVariableData::SerialSource);
    serial->getSerialDataProperties()->setUpdateStart(true);
    EXPECT_TRUE(serial->isPropertyEditable(10));
    EXPECT_TRUE(serial->setProperty(10, 4));
    EXPECT_EQ(serial->getStaticData(), "00004");
}

TEST(Barcode2d, EmptyDataDrawsNothingAndUnencodableDataOnlyItsBackground) {
    // Empty data: nothing at all, not even the background.
    auto empty = makeBarcode2d(0, "");
    empty->setBackColor(0x0000FF);
    clsDrawContext print = contextOf(1);
    EXPECT_FALSE(botest::drawOnPicture(*empty, 300, print).drawn);

    // Data PDF417 cannot carry: the background only, and the reason is read once.
    auto unencodable = makeBarcode2d(0, "[[FNC2]][[FNC3]]");
    unencodable->setBackColor(0x0000FF);
    unencodable->reshape(0, 0, 1000, 500);
    const QImage background = botest::drawOnPicture(*unencodable, 300, print).image;
    EXPECT_FALSE(unencodable->getErrorMessage().isEmpty());
    EXPECT_EQ(unencodable->getErrorMessage(), "");
    const QImage gray = background.convertToFormat(QImage::Format_Grayscale8);
    int red = 0, other = 0;
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x) {
            const QColor c = background.pixelColor(x, y);
            red += c == QColor(255, 0, 0);
            other += c != QColor(255, 0, 0) && c != QColor(Qt::white);
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);

    // In design view the token of the source stands over it; the reserved colour paints none.
    unencodable->getVariableData()->setDataSource(clsVariableData::PromptedSource);
    unencodable->getVariableData()->getPromptedDataProperties()->setFieldName("Batch");
    unencodable->getVariableData()->setDefaultData("[[FNC2]]");
    unencodable->setBackColor(modColor::reservedColor);
    clsDrawContext design = contextOf(0);
    const QImage token = botest::drawOnPicture(*unencodable, 300, design).image;
    EXPECT_GT(inkIn(token), 20);
    for (int y = 0; y < token.height(); ++y)
        for (int x = 0; x < token.width(); ++x)
            ASSERT_NE(token.pixelColor(x, y), QColor(255, 0, 0));
}

// Data the symbol cannot carry (too long for either symbology, or what PDF417 cannot encode)
// leaves the printed label without its symbol: the print run is told why, in the words the
// dialog would show; data that fits says nothing, nor does the design view.
TEST(Barcode2d, APrintRunIsToldWhyASymbolCannotBeMadeOfItsData) {
    struct Case {
        int32_t codeType;
        QString data;
        bool fault;
    };
    const Case cases[] = {
        {0, QString(3000, QLatin1Char('A')), true},    {1, QString(4000, QLatin1Char('9')), true},
        {0, QStringLiteral("[[FNC2]][[FNC3]]"), true}, {0, QStringLiteral("Zoë 12345"), false},
        {1, QStringLiteral("Zoë 12345"), false},
    };
    for (const Case &c : cases) {
        auto barcode = makeBarcode2d(c.codeType, c.data);
        barcode->reshape(0, 0, 1000, 1000);
        clsDrawContext print = contextOf(1);
        botest::drawOnPicture(*barcode, 300, print);
        const auto fault = print.takeDataFault();
        EXPECT_EQ(fault.has_value(), c.fault) << c.codeType << " " << c.data.left(20).toStdString();
        if (fault) {
            EXPECT_EQ(fault->reason, barcode->getErrorMessage()) << c.codeType;
            EXPECT_FALSE(fault->reason.isEmpty()) << c.codeType;
            EXPECT_TRUE(fault->fields.isEmpty()) << "fixed data names no field";
        }
        clsDrawContext design = contextOf(0);
        botest::drawOnPicture(*barcode, 300, design);
        EXPECT_FALSE(design.takeDataFault().has_value()) << c.codeType;
    }
}

// A value typed at the print-time prompt is checked as the print would draw it: one the symbol
// cannot carry is refused there with the reason the print run would be told, instead of being
// taken and stopping the run; one that fits passes, and the check leaves the symbol as it was.
TEST(Barcode2d, ThePromptRefusesAValueTheSymbolCannotCarryWithTheRunsReason) {
    struct Case {
        int32_t codeType;
        QString value;
        bool refused;
    };
    const Case cases[] = {
        {0, QString(3000, QLatin1Char('A')), true},    {1, QString(4000, QLatin1Char('9')), true},
        {0, QStringLiteral("[[FNC2]][[FNC3]]"), true}, {0, QStringLiteral("Zoë 12345"), false},
        {1, QStringLiteral("Zoë 12345"), false},       {1, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.codeType << " " << c.value.left(20).toStdString());
        auto barcode = makeBarcode2d(c.codeType, "");
        barcode->getVariableData()->setDataSource(clsVariableData::PromptedSource);
        barcode->reshape(0, 0, 1000, 1000);
        const QString before = barcode->writeObject();
        // The prompt sees the object's prompt as the print-time panel gets it.
        clsPromptedData copy;
        copy.assignObject(*barcode->getPromptedDataPropertiesObject());
        const QString reason = copy.whyValueNotPrintable(c.value);
        EXPECT_EQ(barcode->writeObject(), before);

        // What the print run would tell of the same value.
        barcode->getVariableData()->getPromptedDataProperties()->setFieldValue(c.value);
        clsDrawContext print = contextOf(1);
        botest::drawOnPicture(*barcode, 300, print);
        const auto fault = print.takeDataFault();
        EXPECT_EQ(!reason.isEmpty(), c.refused);
        EXPECT_EQ(fault.has_value(), c.refused);
        EXPECT_EQ(reason, fault ? fault->reason : QString());
    }
}

TEST(Barcode2d, AThermalPrinterGetsTheFittedObjectInsteadOfADrawing) {
    botest::ThermalRecorder thermal;
    modThermalDrawing::install(&thermal);
    clsDrawContext::setPrinterTypeOfDocument([](const clsDocument &) { return 6; });
    // The document model lies above this library; only its presence counts here.
    int stand = 0;
    clsDrawContext context;
    context.setDocument(std::shared_ptr<clsDocument>(reinterpret_cast<clsDocument *>(&stand),
                                                     [](clsDocument *) {}));
    context.setDrawMode(1);
    auto printer = std::make_shared<devices::PictureBox>(200, 200, 203);
    context.getDeviceInfo()->setDrawDevice(1, printer);
    ASSERT_TRUE(context.isThermalPrinter());

    auto barcode = makeBarcode2d(0, "12345");
    barcode->setWidth(10);
    barcode->draw(&context);
    ASSERT_EQ(thermal.barcodes2d.size(), 1u);
    EXPECT_EQ(thermal.barcodes2d[0], barcode.get());
    EXPECT_EQ(printer->picture().pixelColor(100, 100), QColor(Qt::white));
    // What the printer's command is built from: the fitted box and the symbology's settings of
    // this data (automatic level 2, numeric compaction).
    EXPECT_EQ(barcode->getWidth(), 1350);
    const auto pdf = std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcode->getBarcodeObject());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->getEccLevelOption(), 0);
    EXPECT_EQ(pdf->getEccLevel(), 2);
    EXPECT_EQ(pdf->getDataCompactionFormat(), 2);
    EXPECT_EQ(barcode->getModuleWidth(), 15);
    EXPECT_EQ(barcode->getRowHeightInUnits(), 3);

    // The module rows: 12 rows of 86 modules, each between the start and stop patterns.
    const auto rows = barcode->getModuleRows("12345");
    ASSERT_EQ(rows.size(), 12u);
    const std::vector<uint8_t> start = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    const std::vector<uint8_t> stop = {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), 86u);
        EXPECT_TRUE(std::equal(start.begin(), start.end(), row.begin()));
        EXPECT_TRUE(std::equal(stop.begin(), stop.end(), row.end() - 18));
    }
    EXPECT_TRUE(barcode->getModuleRows("[[FNC2]]").empty());

    // Nothing is sent for empty data.
    barcode->getVariableData()->setFixedInputData("");
    barcode->draw(&context);
    EXPECT_EQ(thermal.barcodes2d.size(), 1u);
    modThermalDrawing::install(nullptr);
    clsDrawContext::setPrinterTypeOfDocument(nullptr);
}

TEST(Barcode2d, TheDialogTheGhostAndTheThumbnail) {
    // Both symbologies hand out the one 2D barcode dialog, and only where there is one.
    auto dialog = std::make_shared<Dialog>();
    modPropertyEditor::setProvider(
        [&](modPropertyEditor::Editor editor) -> std::shared_ptr<IPropertyEditor> {
            return editor == modPropertyEditor::Editor::Barcode2d ? dialog : nullptr;
        });
    for (int32_t codeType : {0, 1})
        EXPECT_EQ(makeBarcode2d(codeType, "X")->getPropertyEditor(), dialog) << codeType;
    modPropertyEditor::setProvider(nullptr);
    EXPECT_EQ(makeBarcode2d(0, "X")->getPropertyEditor(), nullptr);

    // The ghost is the display box moved by the offsets, drawn with the caller's mix: a second
    // drawing takes it away. At a quarter turn it stands upright.
    clsObject holder;
    auto barcode = threeByTwoPdf417();
    barcode->setAngle(90);
    barcode->reshape(100, 100, 195, 1605);
    holder.setObjectData(16, barcode.get());
    auto canvas = std::make_shared<devices::PictureBox>(2000, 2000, 1000);
    canvas->setUserScale(0, 0, 2000, 2000);
    const QImage before = canvas->picture();
    holder.showGhostImageOnScreen(canvas.get(), 300, 0, 300, 0);
    const QImage ghost = canvas->picture();
    int left = 2000, top = 2000, right = -1, bottom = -1;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 2000; ++x)
            if (ghost.pixel(x, y) != before.pixel(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // 300 mils right of the upright display box (100, 100)-(294, 1704).
    EXPECT_NEAR(left, 400, 1);
    EXPECT_NEAR(right, 594, 1);
    EXPECT_NEAR(top, 100, 1);
    EXPECT_NEAR(bottom, 1704, 1);
    holder.showGhostImageOnScreen(canvas.get(), 300, 0, 300, 0);
    EXPECT_EQ(canvas->picture(), before);

    // The thumbnail is the data in the module colour, or the token of its source.
    const auto thumbnail = [](clsBarcode2d &b) {
        auto picture = std::make_shared<devices::PictureBox>(300, 100, 96);
        clsDrawContext context;
        context.getDeviceInfo()->setPicDevice(picture);
        b.drawThumbnailPicture(&context);
        return picture->picture();
    };
    auto fixed = makeBarcode2d(1, "THUMB");
    fixed->setForeColor(0x0000FF);
    const QImage data = thumbnail(*fixed);
    int red = 0;
    for (int y = 0; y < data.height(); ++y)
        for (int x = 0; x < data.width(); ++x) red += QColor(data.pixel(x, y)) == QColor(Qt::red);
    EXPECT_GT(red, 10);
    fixed->getVariableData()->setDataSource(clsVariableData::PromptedSource);
    fixed->getVariableData()->getPromptedDataProperties()->setFieldName("A much longer field");
    EXPECT_GT(inkIn(thumbnail(*fixed)), inkIn(data));
}
