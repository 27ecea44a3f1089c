// The EPL2 command stream: units, the job header, the label frame, lines, boxes and bitmaps,
// written into a recorded raw job.
#include "Epl2Reader.h"
#include "ThermalTestSupport.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/thermal/modEPL2.h"
#include "print/thermal/modThermal.h"

#include <QPainter>
#include <random>

using namespace thermaltest;

TEST(Epl2Units, MilsBecomeDotsWithTiesToEven) {
    struct Case {
        int32_t mils, dpi, dots;
    };
    const Case cases[] = {
        {2500, 203, 508}, // 507.5
        {1500, 203, 304}, // 304.5
        {500, 203, 102},  // 101.5
        {3500, 203, 710}, // 710.5
        {10, 203, 2},     // 2.03
        {1, 203, 0},      // 0.203
        {125, 203, 25},   // 25.375
        {-2500, 203, -508}, {-1500, 203, -304}, {1000, 300, 300},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modEPL2::milsToDots(c.mils, c.dpi), c.dots) << c.mils << " at " << c.dpi;
        // The cast selects the floating-point overload, which must agree with the integer one for
        // whole mils.
        EXPECT_EQ(modEPL2::milsToDots(double(c.mils), c.dpi), c.dots) << c.mils << " at " << c.dpi;
    }
    // The integer product overflows 32 bits: no value at all.
    EXPECT_EQ(modEPL2::milsToDots(int32_t(10'600'000), 203), std::nullopt);
    // 10,500,000 x 203 is 2,131,500,000, just under the 32-bit limit of 2,147,483,647; the
    // 10,600,000 above gives 2,151,800,000 and passes it.
    EXPECT_EQ(modEPL2::milsToDots(int32_t(10'500'000), 203), 2'131'500);
    EXPECT_EQ(modEPL2::milsToDots(1e13, 203), std::nullopt);
}

TEST(Epl2Header, EachLineFollowsItsSetting) {
    clsAdvancedPrinterSettings s;
    struct OptionsCase {
        int32_t cutter, printMode;
        bool tap;
        const char *line;
    };
    // The line is O and then the parts that apply, joined by commas in the order cutter, D for
    // print mode 0, L for tap: 2, 0, true gives OCb,D,L. Cutter 3 adds no part.
    const OptionsCase options[] = {
        {0, 0, false, "OD\r\n"}, {1, 0, false, "OC1,D\r\n"}, {2, 0, true, "OCb,D,L\r\n"},
        {0, 1, true, "OL\r\n"},  {1, 1, false, "OC1\r\n"},   {2, 1, false, "OCb\r\n"},
        {0, 1, false, ""}, // nothing applies: no line at all
        {3, 1, false, ""},
    };
    // One settings object serves all cases, so each case sets all three values and nothing carries
    // over from the case before.
    for (const auto &c : options) {
        s.setLabelCutter(c.cutter);
        s.setThermalPrintMode(c.printMode);
        s.setTapToPrint(c.tap);
        EXPECT_EQ(modEPL2::getOptionsLine(s), QLatin1String(c.line))
            << c.cutter << " " << c.printMode << " " << c.tap;
    }
    const char *const speeds[] = {"\r\n", "S0\r\n", "S3\r\n", "S6\r\n", "\r\n"};
    const char *const darkness[] = {"\r\n", "D0\r\n", "D7\r\n", "D15\r\n", "\r\n"};
    // v + 1 indexes the tables, so their first and last entries belong to -1 and 3, outside the
    // settings 0 to 2. Those give a bare CR LF, not the empty string an options line without parts
    // gives.
    for (int v = -1; v <= 3; ++v) {
        EXPECT_EQ(modEPL2::getSpeedLine(v), QLatin1String(speeds[v + 1])) << v;
        EXPECT_EQ(modEPL2::getDarknessLine(v), QLatin1String(darkness[v + 1])) << v;
    }
    EXPECT_EQ(modEPL2::getOrientationLine(0), "ZT\r\n");
    EXPECT_EQ(modEPL2::getOrientationLine(1), "ZB\r\n");
    EXPECT_EQ(modEPL2::getOrientationLine(7), "ZB\r\n");
    EXPECT_EQ(modEPL2::getTopOfFormBackupLine(true), "JF\r\n");
    EXPECT_EQ(modEPL2::getTopOfFormBackupLine(false), "");
    EXPECT_EQ(modEPL2::getLabelWidthLine(4000, 203), "q812\r\n");

    clsAdvancedPrinterSettings gapped;
    // 6000 x 203 / 1000 is 1218 dots; the 25 after the comma is the gap of untouched settings,
    // also in dots.
    EXPECT_EQ(modEPL2::getLabelLengthLine(6000, 203, gapped), "Q1218,25\r\n");
    gapped.setGapHeight(0);
    EXPECT_EQ(modEPL2::getLabelLengthLine(2000, 300, gapped), "Q600,0\r\n");
    gapped.setGapHeight(20'000'000); // the gap's product overflows
    EXPECT_EQ(modEPL2::getLabelLengthLine(2000, 300, gapped), std::nullopt);
    clsAdvancedPrinterSettings continuous;
    continuous.setThermalPageMode(1);
    // Page mode 1 writes Q0,0 whatever the length and gap, so a gap whose product would overflow
    // does not make the line fail here.
    continuous.setGapHeight(20'000'000);
    EXPECT_EQ(modEPL2::getLabelLengthLine(6000, 203, continuous), "Q0,0\r\n");
}

TEST(Epl2Header, WholeHeaderVariants) {
    clsAdvancedPrinterSettings s;
    // The order is fixed: an empty line, options, Q, q, speed, darkness, orientation, and the
    // backup line last.
    EXPECT_EQ(modEPL2::getJobHeader(4000, 6000, 203, s),
              "\r\nOD\r\nQ1218,25\r\nq812\r\nS3\r\nD7\r\nZT\r\nJF\r\n");
    // Transfer printing, no cutter, no tap: the empty line is followed by Q directly; without
    // the backup the header ends with the orientation; a speed out of range leaves its line
    // empty.
    s.setThermalPrintMode(1);
    s.setTopOfFormBackup(false);
    s.setPrintSpeed(9);
    s.setPrintOrientation(1);
    EXPECT_EQ(modEPL2::getJobHeader(4000, 6000, 203, s),
              "\r\nQ1218,25\r\nq812\r\n\r\nD7\r\nZB\r\n");
}

// Adds nothing to ThermalTest; it gives these tests their own suite name while they draw through
// its context and read back the recorded job.
class Epl2Stream : public ThermalTest {};

TEST_F(Epl2Stream, TheJobHeaderGoesOutFirstWithTheDocumentsPageAndOptions) {
    ASSERT_TRUE(modThermal::startDoc(&context));
    ASSERT_TRUE(modThermal::endDoc(&context));
    // A job without labels holds the header only.
    EXPECT_EQ(jobBytes(), "\r\nOD\r\nQ1218,25\r\nq812\r\nS3\r\nD7\r\nZT\r\nJF\r\n");
    EXPECT_EQ(lastJob()->title, "Labelwright 2.0");
    EXPECT_TRUE(lastJob()->finished);

    // Settings changed between two jobs show in the next job's header: 2000 mils become q406, and
    // page mode 1 replaces the page height with Q0,0.
    settings->getAdvancedPrinterSettings()->setLabelCutter(2);
    settings->getAdvancedPrinterSettings()->setTapToPrint(true);
    settings->getAdvancedPrinterSettings()->setThermalPageMode(1);
    setPageSize(2000, 1000);
    ASSERT_TRUE(modThermal::startDoc(&context));
    ASSERT_TRUE(modThermal::endDoc(&context));
    EXPECT_EQ(jobBytes(), "\r\nOCb,D,L\r\nQ0,0\r\nq406\r\nS3\r\nD7\r\nZT\r\nJF\r\n");
}

TEST_F(Epl2Stream, OneLabelWithOneLineByteForByte) {
    startLabel();
    // LS holds x1, y1, thickness, x2, y2. 500 mils are 101.5 dots and become 102, 3500 are 710.5
    // and become 710, and a thickness of 10 is 2.03, so 2.
    EXPECT_TRUE(modThermal::drawLine(&context, 500, 500, 3500, 500, 10));
    endLabel();
    EXPECT_EQ(jobBytes(), "\r\nOD\r\nQ1218,25\r\nq812\r\nS3\r\nD7\r\nZT\r\nJF\r\n"
                          "GK\"*\"\r\nN\r\nLS102,102,2,710,102\r\nP1\r\n");
    // One write for the header, the label start, each command and the label end.
    EXPECT_EQ(lastJob()->writes.size(), 4);
    // Since each write ends a line, no command is split between two writes.
    for (const QByteArray &w : lastJob()->writes)
        EXPECT_TRUE(w.endsWith("\r\n")) << w.toStdString();
}

TEST_F(Epl2Stream, EmptyLabelAndCopies) {
    startLabel();
    endLabel();
    EXPECT_TRUE(jobBytes().endsWith("JF\r\nGK\"*\"\r\nN\r\nP1\r\n"));
    context.getPrintContext()->setNumDuplicateCopies(3);
    EXPECT_EQ(modThermal::setCopies(&context), 3);
    startLabel();
    endLabel();
    EXPECT_TRUE(jobBytes().endsWith("N\r\nP3\r\n"));
    // A print context that asks for none still prints the label once.
    context.getPrintContext()->setNumDuplicateCopies(0);
    // setCopies is not called again here, yet P1 shows that the 3 of the earlier job is not kept.
    startLabel();
    endLabel();
    EXPECT_TRUE(jobBytes().endsWith("N\r\nP1\r\n"));
}

TEST_F(Epl2Stream, LinesAndBoxesAreClampedToTheLabel) {
    startLabel();
    // A 1-mil line is still one dot thick; corners left of or above the origin become 0.
    EXPECT_TRUE(modThermal::drawLine(&context, 0, 1000, 2000, 1000, 1));
    // X holds left, top, thickness, right, bottom. Only the negative corner is moved to 0; 1500
    // and 2500 still become 304 and 508, so the box is cut, not shifted.
    EXPECT_TRUE(modThermal::drawRectangle(&context, -300, -100, 1500, 2500, 19.5));
    EXPECT_TRUE(modThermal::drawRectangle(&context, 100, 100, 200, 200, 0.4));
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(job.labels.size(), 1);
    const auto &commands = job.labels[0].commands;
    ASSERT_EQ(commands.size(), 3);
    EXPECT_EQ(commands[0].line, "LS0,203,1,406,203");
    EXPECT_EQ(commands[1].line, "X0,0,4,304,508"); // 19.5 mils round to 20, 4.06 dots
    EXPECT_EQ(commands[2].line, "X20,20,1,41,41");
}

TEST_F(Epl2Stream, AnOverflowDropsTheWholeCommandAndTheJobReportsIt) {
    startLabel();
    EXPECT_FALSE(modThermal::drawLine(&context, 0, 0, 20'000'000, 0, 10));
    // The corners are valid here; the thickness alone, about 6 x 10^9 dots, is enough to drop the
    // command.
    EXPECT_FALSE(modThermal::drawRectangle(&context, 0, 0, 100, 100, 3e10));
    // A picture of 2,030,000 x 203 dots fits the numbers but no label: refused before rendering.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    EXPECT_FALSE(modThermal::drawImage(&context, picture, 0, 0, 10'000'000, 1000, false));
    EXPECT_FALSE(modThermal::paintPicture(&context, picture, 0, 0, 10'000'000, 1000));
    // A valid line after the four refusals is still sent: a failure costs its own command, not the
    // label.
    EXPECT_TRUE(modThermal::drawLine(&context, 0, 0, 1000, 0, 10));
    EXPECT_TRUE(messages->shown().empty()); // nothing is reported while the label is built
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 1);
    ASSERT_EQ(job.labels[0].commands.size(), 1);
    EXPECT_EQ(job.labels[0].commands[0].line, "LS0,0,2,203,0");
    // Reported once, when the job ends.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains(QLatin1String("modThermal.endDoc")))
        << messages->shown()[0].text.toStdString();
    // The next job starts clean.
    startLabel();
    endLabel();
    // The list still holds the first job's message, so a count of 1 means the second job added
    // none.
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST(Epl2Graphic, BytesPerRowPadTo32Dots) {
    struct Case {
        int dots, bytesPerRow;
    };
    // The width is rounded up to a multiple of 32 dots and divided by 8: 100 dots pad to 128,
    // which is 16 bytes, and 33 pad to 64, which is 8.
    for (const Case c : {Case{100, 16}, Case{32, 4}, Case{33, 8}, Case{1, 4}, Case{64, 8}}) {
        QImage picture(c.dots, 3, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // width in mils that gives exactly c.dots at 1000 dpi
        const QByteArray command = modEPL2::getGraphicCommand(picture, 0, 0, c.dots, 3, 1000);
        // The reader collects commands between N and P, so the bare command is wrapped in a
        // minimal label.
        const auto job = epl2test::readJob("N\r\n" + command + "P1\r\n");
        ASSERT_EQ(job.labels.size(), 1);
        ASSERT_EQ(job.labels[0].commands.size(), 1);
        const auto &gw = job.labels[0].commands[0];
        EXPECT_EQ(gw.fields[2].toInt(), c.bytesPerRow) << c.dots;
        EXPECT_EQ(gw.fields[3].toInt(), 3);
        // The padding dots stay blank.
        const QImage bits = epl2test::bitmapOf(gw);
        // With an all-black picture the ink is exactly dots x 3: for 100 dots the bitmap is 128
        // wide, and any printed padding column would raise the count above 300.
        EXPECT_EQ(epl2test::inkIn(bits, bits.rect()), c.dots * 3) << c.dots;
    }
    // Nothing to send: no command.
    EXPECT_TRUE(modEPL2::getGraphicCommand(QImage(10, 10, QImage::Format_RGB32), 0, 0, 0, 10, 203)
                    .isEmpty());
    // The size is valid this time, 20 x 20 dots; it is the null picture that yields no command.
    EXPECT_TRUE(modEPL2::getGraphicCommand(QImage(), 0, 0, 100, 100, 203).isEmpty());
}

TEST(Epl2Graphic, EveryBitmapReadsBackAsThePictureItCameFrom) {
    // The fixed seed repeats the same pictures on every run, so a failing round can be reproduced.
    std::mt19937 random(24);
    for (int round = 0; round < 20; ++round) {
        const int w = std::uniform_int_distribution<int>(1, 150)(random);
        const int h = std::uniform_int_distribution<int>(1, 60)(random);
        QImage picture(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int grey = std::uniform_int_distribution<int>(0, 255)(random);
                picture.setPixel(x, y, qRgb(grey, grey, grey));
            }
        // At 1000 dpi one mil is one dot, so the picture keeps its size and its pixels can be
        // compared one to one.
        const QByteArray command = modEPL2::getGraphicCommand(picture, 1000, 2000, w, h, 1000);
        const auto job = epl2test::readJob("N\r\n" + command + "P1\r\n");
        ASSERT_TRUE(job.complete) << round;
        const auto &gw = job.labels.value(0).commands.value(0);
        EXPECT_EQ(gw.fields[0], "1000");
        EXPECT_EQ(gw.fields[1], "2000");
        const QImage bits = epl2test::bitmapOf(gw);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < bits.width(); ++x) {
                const bool printed = bits.pixel(x, y) == qRgb(0, 0, 0);
                // The bitmap may be wider than the picture: x < w is tested first to keep pixel()
                // in range, and it makes the padding count as blank. Grey 127 prints, 128 does
                // not.
                const bool dark = x < w && qGray(picture.pixel(x, y)) < 128;
                ASSERT_EQ(printed, dark) << round << ": " << x << "," << y;
            }
    }
}

TEST(Epl2Graphic, TransparentPixelsLeaveThePaperBlank) {
    QImage picture(8, 1, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Black in colour but with alpha 0, so a conversion that looked at the colour alone would
    // print it.
    picture.setPixel(7, 0, qRgba(0, 0, 0, 0));
    const QByteArray bits = modThermal::getMonochromeBits(picture, 8, 1);
    ASSERT_EQ(bits.size(), 4);
    // A clear bit prints and the leftmost dot is the high bit: 0x7F is 0111 1111, so only pixel 0
    // is black. The three padding bytes are all ones, hence blank.
    EXPECT_EQ(uchar(bits[0]), 0x7F);
    EXPECT_EQ(bits.mid(1), QByteArray(3, char(0xFF)));
}
