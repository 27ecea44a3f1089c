// The raw thermal back end: the job steps on the spooler and the label objects drawing through
// an EPL2 print context into the job.
#include "Epl2Reader.h"
#include "ThermalTestSupport.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawProperties.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "platform/devices/PictureBox.h"
#include "print/modLBD.h"
#include "print/thermal/modEPL2.h"
#include "print/thermal/modThermal.h"

#include <QPainter>

using namespace thermaltest;

namespace {
const QByteArray kHeader = "\r\nOD\r\nQ1218,25\r\nq812\r\nS3\r\nD7\r\nZT\r\nJF\r\n";

QString textRtf(const QString &body) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs72 ") + body +
           u'}';
}
} // namespace

class ThermalJob : public ThermalTest {};

TEST_F(ThermalJob, StepsWithoutAJobOrContextDoNothing) {
    EXPECT_FALSE(modThermal::startDoc(nullptr));
    EXPECT_FALSE(modThermal::endDoc(nullptr));
    EXPECT_FALSE(modThermal::startPage(&context));
    EXPECT_FALSE(modThermal::endPage(&context));
    EXPECT_FALSE(modThermal::abortDoc(&context));
    EXPECT_FALSE(modThermal::endDoc(&context));
    EXPECT_EQ(modThermal::setCopies(nullptr), 0);
    EXPECT_EQ(modThermal::writeRaw(0, QByteArray("N\r\n")), 0);
    EXPECT_TRUE(driver->jobs.empty());
}

TEST_F(ThermalJob, APrinterThatCannotBeOpenedOrRefusesTheJobLeavesNoJob) {
    // A printer object the spooler does not know.
    context.getDeviceInfo()->setPrinterObject(
        std::make_shared<devices::PrinterDevice>(QStringLiteral("Nowhere")));
    EXPECT_FALSE(modThermal::startDoc(&context));
    EXPECT_EQ(context.getDeviceInfo()->getHPrinter(), 0);
    EXPECT_FALSE(modThermal::startPage(&context)); // the run stops at its first label

    // The spooler refuses the document: no handle is kept, nothing is written.
    context.getDeviceInfo()->setPrinterObject(printer);
    driver->refuseJobs = true;
    EXPECT_FALSE(modThermal::startDoc(&context));
    EXPECT_EQ(context.getDeviceInfo()->getHPrinter(), 0);
    EXPECT_FALSE(modThermal::startPage(&context));
    EXPECT_TRUE(driver->jobs.empty());
    // The printer was closed again: the next job opens it anew.
    driver->refuseJobs = false;
    startLabel();
    endLabel();
    EXPECT_EQ(jobBytes(), kHeader + "GK\"*\"\r\nN\r\nP1\r\n");
}

TEST_F(ThermalJob, AHeaderThatCannotBeBuiltEndsTheJob) {
    settings->getAdvancedPrinterSettings()->setGapHeight(20'000'000);
    EXPECT_FALSE(modThermal::startDoc(&context));
    EXPECT_EQ(context.getDeviceInfo()->getHPrinter(), 0);
    ASSERT_EQ(driver->jobs.size(), 1u);
    EXPECT_TRUE(lastJob()->writes.isEmpty());
}

TEST_F(ThermalJob, AStoppedRunDropsTheJobAndPrintsNothingOfTheLabel) {
    startLabel();
    modThermal::drawLine(&context, 0, 0, 1000, 0, 10);
    EXPECT_TRUE(modThermal::abortDoc(&context));
    EXPECT_EQ(context.getDeviceInfo()->getHPrinter(), 0);
    EXPECT_TRUE(lastJob()->cancelled);
    EXPECT_FALSE(lastJob()->finished);
    EXPECT_FALSE(jobBytes().contains("P1"));
    EXPECT_FALSE(modThermal::endDoc(&context));
}

TEST_F(ThermalJob, EachLabelIsOneSpoolerPageOfTheOneJob) {
    ASSERT_TRUE(modThermal::startDoc(&context));
    for (int label = 0; label < 3; ++label) {
        ASSERT_TRUE(modThermal::startPage(&context));
        modThermal::drawLine(&context, 0, label * 100, 1000, label * 100, 10);
        ASSERT_TRUE(modThermal::endPage(&context));
    }
    ASSERT_TRUE(modThermal::endDoc(&context));
    ASSERT_EQ(driver->jobs.size(), 1u);
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 3);
    EXPECT_EQ(job.labels[2].commands.value(0).line, "LS0,41,2,203,41");
}

TEST_F(ThermalJob, OnlyAnEpl2DocumentSendsCommands) {
    startLabel();
    settings->setPrinterType(7); // a ZPL printer now
    EXPECT_FALSE(modThermal::drawLine(&context, 0, 0, 1000, 0, 10));
    EXPECT_FALSE(
        modThermal::paintPicture(&context, QImage(10, 10, QImage::Format_RGB32), 0, 0, 100, 100));
    EXPECT_EQ(modThermal::setCopies(&context), 1);
    settings->setPrinterType(modLBD::kEpl2Thermal);
    endLabel();
    EXPECT_EQ(jobBytes(), kHeader + "GK\"*\"\r\nN\r\nP1\r\n");
}

TEST_F(ThermalJob, AWholeLabelPictureIsOneBitmapAtItsPlace) {
    QImage label(812, 406, QImage::Format_RGB32);
    label.fill(Qt::white);
    QPainter(&label).fillRect(QRect(100, 50, 200, 100), Qt::black);
    startLabel();
    EXPECT_TRUE(modThermal::paintPicture(&context, label, 0, 1000, 4000, 2000));
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_EQ(job.labels.value(0).commands.size(), 1);
    const auto &gw = job.labels[0].commands[0];
    EXPECT_EQ(gw.fields.mid(0, 4), QList<QByteArray>({"0", "203", "104", "406"}));
    const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
    EXPECT_EQ(epl2test::inkIn(raster.image, raster.image.rect()), 200 * 100);
    EXPECT_EQ(epl2test::inkIn(raster.image, QRect(100, 253, 200, 100)), 200 * 100);
}

TEST_F(ThermalJob, LabelObjectsDrawTheirCommandsIntoTheJob) {
    clsLine line;
    line.setX1(500);
    line.setY1(500);
    line.setX2(3500);
    line.setY2(500);
    line.getDrawProperties()->setDrawWidth(10);

    clsRectangle box;
    box.reshape(500, 1000, 3000, 1000);
    box.getDrawProperties()->setDrawWidth(20);

    clsEllipse ellipse;
    ellipse.reshape(500, 2500, 1000, 1000);

    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(0, 0, 50, 50), Qt::black);
    clsImage image;
    image.setOriginalImage(picture);
    image.reshape(2000, 2500, 1000, 500);
    image.setMaintainAspect(false);
    clsImage emptyImage;
    emptyImage.setOriginalImage(picture);
    emptyImage.reshape(2000, 3500, 0, 500);

    auto barcode = std::make_unique<clsBarcode>();
    barcode->setCodeType(8);
    barcode->getVariableData()->setFixedInputData("LW-24");
    barcode->setLeft(500);
    barcode->setTop(4000);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    auto noData = std::make_unique<clsBarcode>();
    noData->setCodeType(8);
    noData->getVariableData()->setFixedInputData("");

    startLabel();
    line.draw(&context);
    box.draw(&context);
    ellipse.draw(&context);
    image.draw(&context);
    emptyImage.draw(&context);
    barcode->draw(&context);
    noData->draw(&context);
    endLabel();

    const auto job = epl2test::readJob(jobBytes());
    ASSERT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 1);
    const auto &commands = job.labels[0].commands;
    ASSERT_EQ(commands.size(), 4); // no ellipse, no empty picture, no barcode without data
    EXPECT_EQ(commands[0].line, "LS102,102,2,710,102");
    EXPECT_EQ(commands[1].line, "X102,203,4,710,406");
    EXPECT_EQ(commands[2].name, "GW");
    EXPECT_EQ(commands[3].name, "B");

    const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
    // The picture: its left half printed over its box at 406, 508 (203 x 102 dots).
    EXPECT_EQ(commands[2].fields.mid(0, 4), QList<QByteArray>({"406", "508", "28", "102"}));
    const int halfInk = epl2test::inkIn(raster.image, QRect(406, 508, 101, 102));
    EXPECT_GE(halfInk, 100 * 101);
    EXPECT_LE(epl2test::inkIn(raster.image, QRect(508, 508, 101, 102)), 102);
    // Nothing of the ellipse's box is printed.
    EXPECT_EQ(epl2test::inkIn(raster.image, QRect(102, 508, 203, 203)), 0);
    // The barcode's bars centred in its box of 1500 mils from 500, 4000 (305 dots from 102,
    // 812), as it draws them.
    ASSERT_EQ(raster.barcodes.size(), 1);
    const auto &symbol = raster.barcodes[0];
    EXPECT_EQ(symbol.data, "LW-24");
    ASSERT_TRUE(symbol.drawn);
    EXPECT_EQ(symbol.y, 812);
    EXPECT_NEAR(symbol.bars.left() - 102, 102 + 305 - (symbol.bars.right() + 1), 1)
        << symbol.bars.left() << " to " << symbol.bars.right();
}

TEST_F(ThermalJob, ASolidFillThatPrintsBlackIsAFilledBoxUnderTheOutline) {
    // 1000 x 500 mils at 1000, 1000: 203 x 101 dots at 203, 203; a 10-mil outline, 2 dots.
    struct Case {
        const char *fill;
        int32_t pattern, color, style;
        bool filled;
    };
    const Case cases[] = {
        {"solid black", 0, 0x000000, 0, true},
        {"solid dark blue", 0, 0x600000, 0, true},
        {"solid light grey", 0, 0xC0C0C0, 0, false},
        {"transparent", 1, 0x000000, 0, false},
        {"hatched black", 4, 0x000000, 0, false},
        {"gradient", 0, 0x000000, 1, false},
        {"system colour", 0, int32_t(0x80000012), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fill);
        driver->jobs.clear();
        clsRectangle box;
        box.reshape(1000, 1000, 1000, 500);
        box.getDrawProperties()->setDrawWidth(10);
        box.getFillProperties()->setFillPattern(c.pattern);
        box.getFillProperties()->setFillColor(c.color);
        box.getFillProperties()->setFillStyle(c.style);
        startLabel();
        box.draw(&context);
        endLabel();
        const auto job = epl2test::readJob(jobBytes());
        ASSERT_EQ(job.labels.size(), 1);
        const auto &commands = job.labels[0].commands;
        ASSERT_EQ(commands.size(), c.filled ? 2 : 1);
        EXPECT_EQ(commands.back().line, "X203,203,2,406,304");
        const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
        const QRect inside(205, 205, 199, 97);
        EXPECT_EQ(epl2test::inkIn(raster.image, inside), c.filled ? 199 * 97 : 0);
        // Nothing outside the box.
        EXPECT_EQ(epl2test::inkIn(raster.image, raster.image.rect()),
                  epl2test::inkIn(raster.image, QRect(203, 203, 203, 101)));
        if (c.filled) {
            EXPECT_EQ(commands[0].line, "LO203,203,203,101");
        }
    }

    // Corners left of or above the label are cut at its edge; a box wholly left of it sends none.
    startLabel();
    EXPECT_TRUE(modThermal::fillRectangle(&context, -500, -500, 1000, 500));
    EXPECT_FALSE(modThermal::fillRectangle(&context, -900, 100, -100, 300));
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_EQ(job.labels.back().commands.size(), 1);
    EXPECT_EQ(job.labels.back().commands[0].line, "LO0,0,203,102");
}

TEST_F(ThermalJob, TextPrintsWholeWhereItReachesPastItsBoxAndIsCutOnlyAtTheLabelsEdge) {
    // An address as the shipped sample lays it out: the descenders of its last line ("g" of
    // "Springfield") reach below the box the layout measures.
    struct Case {
        const char *name;
        int32_t left, top;
        bool onBottomEdge; // moved down until its box ends 5 mils above the label's bottom edge
    };
    const Case cases[] = {
        {"inside the label", 1000, 1000, false},
        {"cut at the label's left and top edges", -150, -100, false},
        {"cut at the label's bottom edge", 1000, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsText text;
        text.setTextStyle(clsText::kStraight);
        text.setTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs16 "
                                       "Pat Doe\\par 12 Main St\\par Springfield IL 62701}"));
        text.setCoordinates(c.left, c.top, 2450, 420);
        text.recalculateBounds();
        if (c.onBottomEdge) text.move(0, 5995 - text.getBoundingBox()->getYMax());
        // The screen's picture of the label at the printer's resolution.
        auto designPicture = std::make_shared<devices::PictureBox>(812, 1218, 203);
        designPicture->setUserScale(0, 0, 4000, 6000);
        clsDrawContext design;
        design.getDeviceInfo()->setDrawDevice(0, designPicture);
        design.setDrawMode(1);
        text.draw(&design);
        const QImage onScreen = designPicture->picture();

        startLabel();
        text.draw(&context);
        endLabel();
        const auto job = epl2test::readJob(jobBytes());
        ASSERT_EQ(job.labels.value(0).commands.size(), 1);
        const auto &gw = job.labels[0].commands[0];
        // Never past the label's edges.
        EXPECT_GE(gw.fields[0].toInt(), 0);
        EXPECT_GE(gw.fields[1].toInt(), 0);
        EXPECT_LE(gw.fields[1].toInt() + gw.fields[3].toInt(), job.heightDots);
        const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
        const int below = *modEPL2::milsToDots(text.getBoundingBox()->getYMax(), 203);
        int ink = 0, inkBelow = 0, printedBelow = 0, differ = 0;
        for (int y = 0; y < onScreen.height(); ++y)
            for (int x = 0; x < onScreen.width(); ++x) {
                const bool printed = qGray(raster.image.pixel(x, y)) < 128;
                const bool shown = qGray(onScreen.pixel(x, y)) < 128;
                ink += shown;
                inkBelow += shown && y >= below;
                printedBelow += printed && y >= below;
                differ += printed != shown;
            }
        // What the screen shows below the box is printed.
        if (!c.onBottomEdge) {
            EXPECT_GT(inkBelow, 10);
        }
        EXPECT_GE(printedBelow, inkBelow * 9 / 10) << inkBelow;
        EXPECT_LT(differ, ink / 10) << differ << " of " << ink;
    }
}

TEST_F(ThermalJob, TextIsSentAsTheBitmapTheScreenWouldShow) {
    clsText text;
    text.setTextStyle(0);
    text.setTextRTF(textRtf(QStringLiteral("EPL2 Text")));
    // Laid out once in design view, then moved to its place.
    auto designPicture = std::make_shared<devices::PictureBox>(812, 1218, 203);
    designPicture->setUserScale(0, 0, 4000, 6000);
    clsDrawContext design;
    design.getDeviceInfo()->setDrawDevice(0, designPicture);
    text.draw(&design);
    text.move(1000, 1000);
    designPicture = std::make_shared<devices::PictureBox>(812, 1218, 203);
    designPicture->setUserScale(0, 0, 4000, 6000);
    design.getDeviceInfo()->setDrawDevice(0, designPicture);
    design.setDrawMode(1);
    text.draw(&design);
    const QImage onScreen = designPicture->picture();

    startLabel();
    text.draw(&context);
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_EQ(job.labels.value(0).commands.size(), 1);
    const auto &gw = job.labels[0].commands[0];
    ASSERT_EQ(gw.name, "GW");
    const auto bounds = text.getBoundingBox();
    EXPECT_EQ(gw.fields[0].toInt(), *modEPL2::milsToDots(bounds->getXMin(), 203));
    EXPECT_EQ(gw.fields[1].toInt(), *modEPL2::milsToDots(bounds->getYMin(), 203));

    // The printed label and the same text drawn at the printer's resolution agree pixel for
    // pixel, give or take the edge pixels of the glyphs.
    const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
    int ink = 0, differ = 0;
    for (int y = 0; y < onScreen.height(); ++y)
        for (int x = 0; x < onScreen.width(); ++x) {
            const bool printed = qGray(raster.image.pixel(x, y)) < 128;
            const bool shown = qGray(onScreen.pixel(x, y)) < 128;
            ink += shown;
            differ += printed != shown;
        }
    EXPECT_GT(ink, 500);
    EXPECT_LT(differ, ink / 10) << differ << " of " << ink;
}

// A spooler that loses part of the job (a write not taken whole) or refuses the finished job (a
// queue deleted meanwhile) fails the run: endDoc answers false, the failure is reported, and a
// job of which a part was lost is dropped rather than printed incomplete.
TEST_F(ThermalJob, AJobTheSpoolerDidNotTakeWholeFailsAndIsReported) {
    struct Case {
        const char *name;
        qsizetype capacity; // bytes the spooler takes (-1: all)
        bool refuseFinish;
        bool startsDoc; // the header was taken
    };
    const Case cases[] = {
        {"a write of a label cut short", kHeader.size() + 8, false, true},
        {"the header cut short", 10, false, false},
        {"the finished job refused", -1, true, true},
    };
    for (const Case &c : cases) {
        messages->clear();
        driver->capacity = c.capacity;
        driver->refuseFinish = c.refuseFinish;
        const size_t jobs = driver->jobs.size();
        ASSERT_EQ(modThermal::startDoc(&context), c.startsDoc) << c.name;
        ASSERT_EQ(driver->jobs.size(), jobs + 1) << c.name;
        if (c.startsDoc) {
            ASSERT_TRUE(modThermal::startPage(&context)) << c.name;
            modThermal::drawLine(&context, 0, 0, 1000, 0, 10);
            modThermal::drawRectangle(&context, 100, 100, 2000, 1000, 10);
            modThermal::endPage(&context);
            EXPECT_FALSE(modThermal::endDoc(&context)) << c.name;
            ASSERT_EQ(messages->shown().size(), 1u) << c.name;
            EXPECT_TRUE(messages->shown()[0].text.contains(QLatin1String("modThermal.endDoc")))
                << c.name;
        }
        EXPECT_EQ(context.getDeviceInfo()->getHPrinter(), 0) << c.name;
        EXPECT_FALSE(lastJob()->finished) << c.name;
        EXPECT_TRUE(lastJob()->cancelled) << c.name;
    }
    // The same printer then prints a whole job again.
    driver->capacity = -1;
    driver->refuseFinish = false;
    startLabel();
    endLabel();
    EXPECT_TRUE(lastJob()->finished);
}
