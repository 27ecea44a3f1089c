// The draw context family: device, document, counters and data set.
#include "TestSupport.h"
#include "graphics/clsDrawContext.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"

#include <gtest/gtest.h>

// The document model is not part of this library: a stand-in with a printer type.
class clsDocument {
public:
    // Starts at -1, a value for which the thermal check below answers false.
    int32_t printerType = -1;
};
class clsDBRecordset {
public:
    // Changed through one data set and read through another to show that both hold the same
    // recordset.
    int position = 0;
};

namespace {
// Tells the draw contexts how to get a printer type out of a document. The function is set on the
// class, not on one context, so it serves each context made during the test.
struct PrinterTypeQuery : ::testing::Test {
    void SetUp() override {
        clsDrawContext::setPrinterTypeOfDocument(
            [](const clsDocument &d) { return d.printerType; });
    }
    // Takes the function out again, because a class-wide setting would otherwise stay for tests
    // that run later.
    void TearDown() override { clsDrawContext::setPrinterTypeOfDocument(nullptr); }
};
} // namespace

TEST(DrawContext, NewContextIsADesignContextOnAPicture) {
    // Taken before the context is built, so the time it stores must lie between this reading and
    // one taken at the end.
    const QDateTime before = QDateTime::currentDateTime();
    clsDrawContext c;
    EXPECT_EQ(c.getDrawMode(), 0);
    EXPECT_EQ(c.getDeviceInfo()->getDeviceType(), 0);
    EXPECT_EQ(c.getDeviceInfo()->getHPrinter(), 0);
    EXPECT_FALSE(c.getDeviceInfo()->getPicDevice());
    EXPECT_EQ(c.getDeviceInfo()->getPrinterObject(), devices::currentPrinter());
    EXPECT_EQ(c.getDrawAttributes()->getOpacity(), 255);
    EXPECT_EQ(c.getDesignContext()->getDesignSide(), 0);
    EXPECT_EQ(c.getSequencePos(), 0);
    EXPECT_FALSE(c.isThermalPrinter());
    EXPECT_FALSE(c.getDocument());
    clsPrintContext *p = c.getPrintContext();
    EXPECT_EQ(p->getNumDuplicateCopies(), 0);
    // The three counters are separate objects, and each must start with its four values at zero.
    for (clsPositionContext *pc :
         {p->getPageContext(), p->getLabelContext(), p->getLabelPosition()}) {
        EXPECT_EQ(pc->getStartPosition(), 0);
        EXPECT_EQ(pc->getEndPosition(), 0);
        EXPECT_EQ(pc->getTotal(), 0);
        EXPECT_EQ(pc->getCurrentPosition(), 0);
    }
    EXPECT_FALSE(c.getDataSet()->getRecords());
    // Joins the separately stored date and time into one moment that can be compared.
    const QDateTime made(c.getDataSet()->getSystemData()->getDate(),
                         c.getDataSet()->getSystemData()->getTime());
    // Allows one millisecond of slack on the lower bound.
    EXPECT_GE(made.addMSecs(1), before);
    EXPECT_LE(made, QDateTime::currentDateTime());
}

TEST_F(PrinterTypeQuery, OnlyPrintOutputToAnEpl2PrinterIsThermal) {
    auto doc = std::make_shared<clsDocument>();
    auto picture = std::make_shared<devices::PictureBox>(10, 10);
    // Thermal needs four things together: draw mode 1, device type 1, printer type 6 and a
    // document to ask. The rows that expect false each break one of these, so no single condition
    // can be dropped unnoticed.
    struct Case {
        int mode, deviceType, printerType;
        bool withDocument, thermal;
    } cases[] = {
        {1, 1, 6, true, true},   {1, 1, 7, true, false},
        {1, 1, -1, true, false}, {1, 0, 6, true, false}, // print preview on a picture
        {1, 1, 6, false, false},                         // no document
        {0, 1, 6, true, false},                          // design drawing
    };
    for (const auto &c : cases) {
        // A new context for each row starts without a document, so a row without one does not
        // inherit the previous row's.
        clsDrawContext ctx;
        ctx.setDrawMode(c.mode);
        if (c.deviceType == 0)
            ctx.getDeviceInfo()->setDrawDevice(0, picture);
        else
            ctx.getDeviceInfo()->setDrawDevice(1, devices::currentPrinter());
        // The shared document gets its type even in the row that leaves it out; the context has no
        // way to reach the 6 there.
        doc->printerType = c.printerType;
        if (c.withDocument) ctx.setDocument(doc);
        EXPECT_EQ(ctx.isThermalPrinter(), c.thermal)
            << c.mode << " " << c.deviceType << " " << c.printerType << " " << c.withDocument;
    }
}

TEST(DrawContext, DeviceSlotsAndCopies) {
    auto picture = std::make_shared<devices::PictureBox>(10, 10);
    auto printer = std::make_shared<devices::PrinterDevice>(QStringLiteral("Other"));
    clsDrawDeviceInfo info;
    info.setDrawDevice(1, printer);
    // Each device type has its own slot, and setting a device also makes its type the current one.
    // The picture is now the draw device while the printer stays stored.
    info.setDrawDevice(0, picture);
    EXPECT_EQ(info.getDrawDevice(), picture);
    EXPECT_EQ(info.getPrinterObject(), printer);
    // Switches between the stored devices without setting either again.
    info.setDeviceType(1);
    EXPECT_EQ(info.getDrawDevice(), printer);

    clsDrawContext ctx;
    clsDrawDeviceInfo other;
    other.setDrawDevice(0, picture);
    // Copies the device information, so the printer set on the original afterwards changes neither
    // the type nor the device in the context.
    ctx.setDeviceInfo(&other);
    other.setDrawDevice(1, printer); // the context keeps its copy
    EXPECT_EQ(ctx.getDeviceInfo()->getDeviceType(), 0);
    EXPECT_EQ(ctx.getDeviceInfo()->getDrawDevice(), picture);
}

TEST(DrawContext, AssignObjectCopiesAllButTheOpacityAndSharesTheDocument) {
    auto doc = std::make_shared<clsDocument>();
    auto records = std::make_shared<clsDBRecordset>();
    clsDrawContext source;
    source.setDocument(doc);
    source.setDrawMode(1);
    source.getDrawAttributes()->setOpacity(40);
    source.getDesignContext()->setDesignSide(1);
    source.getPrintContext()->setNumDuplicateCopies(4);
    source.getPrintContext()->getLabelContext()->setCurrentPosition(17);
    source.getDataSet()->setRecords(records);
    source.getDeviceInfo()->setHPrinter(99);

    clsDrawContext copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.getDocument(), doc);
    EXPECT_EQ(copy.getDrawMode(), 1);
    // Keeps the target's own 255 instead of taking the source's 40.
    EXPECT_EQ(copy.getDrawAttributes()->getOpacity(), 255);
    EXPECT_EQ(copy.getDesignContext()->getDesignSide(), 1);
    // The sequence position is read from the label counter, which was set to 17 on the source.
    EXPECT_EQ(copy.getSequencePos(), 17);
    // The number of duplicate copies is not carried over either: the source has 4 and the copy
    // stays at 0.
    EXPECT_EQ(copy.getPrintContext()->getNumDuplicateCopies(), 0);
    EXPECT_EQ(copy.getDeviceInfo()->getHPrinter(), 99);
    // Both data sets answer the same recordset: moving it in one moves it in the other.
    ASSERT_EQ(copy.getDataSet()->getRecords(), records);
    source.getDataSet()->getRecords()->position = 5;
    EXPECT_EQ(copy.getDataSet()->getRecords()->position, 5);
}

TEST(DrawContext, PositionCountersAreIndependent) {
    clsPositionContext p;
    p.setStartPosition(3);
    p.setEndPosition(7);
    // The total is a value of its own and is not worked out from start 3 and end 7.
    EXPECT_EQ(p.getTotal(), 0);
    clsPrintContext pc;
    // Stores a copy of the counter, so changing p to 9 afterwards leaves 3 in the print context.
    pc.setPageContext(&p);
    p.setStartPosition(9);
    EXPECT_EQ(pc.getPageContext()->getStartPosition(), 3);
}

TEST(SystemData, DateAndTimeComeFromOneReadingOfTheClock) {
    // A clock that has just passed midnight by its second reading: date and time must belong
    // to the same moment (mended: they were two readings, a day apart).
    int reads = 0;
    // The first reading gives the last millisecond before midnight and later ones the next day. A
    // constructor that read the clock twice would join the old date to a time of 0:00, almost a
    // day off.
    clsSystemData::setClock([&reads] {
        ++reads;
        return reads == 1 ? QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))
                          : QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0));
    });
    clsSystemData d;
    // The lambda holds a reference to the local counter, so it must be removed before the test
    // ends. The object built below then no longer raises the count.
    clsSystemData::setClock(nullptr);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(d.getDate(), QDate(2026, 12, 31));
    EXPECT_EQ(d.getTime(), QTime(23, 59, 59, 999));

    clsSystemData later;
    // Gives the target a different time first, so equality afterwards proves that the assignment
    // overwrote it.
    later.setTime(QTime(1, 2, 3));
    later.assignObject(d);
    EXPECT_EQ(later.getDate(), d.getDate());
    EXPECT_EQ(later.getTime(), d.getTime());
}
