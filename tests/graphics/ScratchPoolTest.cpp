/*
 * Checks how a fixed set of scratch picture boxes is lent out and taken back, seen through the
 * leases, the boxes and the messages that refusals leave. A lease owns its loan: moving it passes
 * the loan on, and giving it back or destroying it frees the box. The form behind the pool is
 * shared by the whole process, so tests unload it first and the next instance() call starts
 * afresh. Messages are read from a scripted service or, in the console test, from a temporary
 * file. Box sizes are in mils, and colours are written with blue in the high byte.
 */
#include "TestSupport.h"
#include "graphics/clsPictureBox.h"
#include "graphics/frmScratchPicBoxes.h"
#include "graphics/modColor.h"
#include "graphics/modPictureBox.h"
#include "platform/richtext/RichTextBoxPool.h"
#include "platform/ui/ConsoleMessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
class ScratchPool : public ::testing::Test {
protected:
    // The reserved colours come first because loading the form paints boxes with one of them, and
    // the first pool() call after the unload loads it.
    void SetUp() override {
        modColor::initializeReservedColors();
        ui::setMessageService(messages);
        frmScratchPicBoxes::unload();
    }
    // The form goes while the recorder is still installed, so a message raised by unloading would
    // reach this test's recorder and not the service that follows it.
    void TearDown() override {
        frmScratchPicBoxes::unload();
        ui::setMessageService(nullptr);
    }
    frmScratchPicBoxes &pool() { return frmScratchPicBoxes::instance(); }
    // Counts messages, not occurrences: contains() gives a bool, so a message adds 0 or 1 however
    // often it holds the text.
    int lw80Count() const {
        int n = 0;
        for (const auto &m : messages->shown()) n += m.text.contains(QStringLiteral("LW80"));
        return n;
    }
    // Shared with the message service slot, so the fixture can read what was shown while the code
    // under test writes to it.
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

TEST_F(ScratchPool, TenBoxesAreLentInIndexOrderThenLW80AndNoBox) {
    // The leases must be kept: one dropped at the end of a loop pass would give its box back, and
    // index 0 would be lent every time.
    std::vector<PicTmpLease> leases;
    for (int i = 0; i < 10; ++i) {
        leases.push_back(pool().allocatePicTmp(100, 100, 0xFFFFFF));
        ASSERT_TRUE(leases.back());
        EXPECT_EQ(leases.back()->Index(), i);
        EXPECT_EQ(leases.back()->Tag(), QStringLiteral("ALLOCATED"));
    }
    EXPECT_TRUE(messages->shown().empty());
    PicTmpLease eleventh = pool().allocatePicTmp(100, 100, 0xFFFFFF);
    EXPECT_FALSE(eleventh);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              QStringLiteral("Error Code: LW80\r\n\r\nLabelwright was unable to allocate\r\n"
                             "memory for a picture box. \r\n\r\nPlease consult Labelwright "
                             "Support\r\nregarding this error message."));
    EXPECT_EQ(messages->shown()[0].style, 0); // a plain OK box

    // The lowest free index is lent next.
    EXPECT_TRUE(pool().freePicTmp(leases[6]));
    EXPECT_FALSE(leases[6]);
    // Box 6 is given back before box 3, so lending in the order of return would give 6 here and
    // not 3.
    EXPECT_TRUE(pool().freePicTmp(leases[3]));
    PicTmpLease again = pool().allocatePicTmp(10, 10, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Index(), 3);
}

TEST_F(ScratchPool, AGivenBackLeaseCannotFreeTheBoxLentToSomeoneElse) {
    PicTmpLease first = pool().allocatePicTmp(100, 100, 0xFFFFFF);
    // The pool owns the boxes, so this plain pointer stays usable after the lease is given back
    // and can identify the box when it is lent again.
    ScratchPictureBox *box = first.get();
    PicTmpLease stale = std::move(first);
    EXPECT_TRUE(pool().freePicTmp(stale));
    PicTmpLease second = pool().allocatePicTmp(200, 100, 0xFFFFFF);
    // Without this the test would prove nothing: the stale holders must once have held the very
    // box that is now lent to another.
    ASSERT_EQ(second.get(), box);
    // Both former holders are empty: giving back again is a harmless no-op.
    EXPECT_FALSE(pool().freePicTmp(first));
    EXPECT_FALSE(pool().freePicTmp(stale));
    // Resizing through an empty lease is refused too, and the tag checked next shows that the new
    // holder's loan was not disturbed.
    EXPECT_FALSE(pool().reallocatePicTmp(stale, 5, 5, 0));
    EXPECT_EQ(box->Tag(), QStringLiteral("ALLOCATED"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(pool().freePicTmp(second));
    // The first call emptied the lease, so the second has nothing to free and reports false.
    EXPECT_FALSE(pool().freePicTmp(second));
}

TEST_F(ScratchPool, LeasesGiveThemselvesBack) {
    ScratchPictureBox *box = nullptr;
    {
        PicTmpLease lease = pool().allocatePicTmp(100, 100, 0xFFFFFF);
        box = lease.get();
        PicTmpLease moved;
        // Move assignment must leave the source empty. Both leases end with this block, and the
        // box has to stay lent until the one that now holds it is destroyed.
        moved = std::move(lease);
        EXPECT_EQ(box->Tag(), QStringLiteral("ALLOCATED"));
    }
    EXPECT_EQ(box->Tag(), QStringLiteral("FREE"));
    // A box given back shrinks to nothing, so a free box keeps no bitmap of the last holder's
    // size.
    EXPECT_EQ(box->Width(), 0);
    EXPECT_EQ(box->Height(), 0);
}

TEST_F(ScratchPool, ALeaseOfAnUnloadedPoolFreesNothingAndIsRefusedByTheNewOne) {
    PicTmpLease old = pool().allocatePicTmp(100, 100, 0xFFFFFF);
    frmScratchPicBoxes::unload();
    // This pool() call loads a new form. The old lease still holds something, unlike an empty one,
    // so the refusal is reported with LW79 as well as by the return value.
    EXPECT_FALSE(pool().freePicTmp(old));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("Error Code: LW79")));
    PicTmpLease none;
    EXPECT_FALSE(pool().freePicTmp(none)); // none: false and nothing shown
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(ScratchPool, ALentBoxHasItsOwnCoordinatesInMils) {
    // Requested size in mils, then the size the box should report once its pixels are whole. For
    // example 1003 mils is 96.288 pixels, which becomes 96 and reads back as 1000, while 1010 mils
    // is 96.96 pixels, which becomes 97 and reads back as 97 / 96 * 1000 = 1010.4167. One mil is
    // 0.096 pixel and leaves a size of 0.
    struct Case {
        double width, height, scaleWidth, scaleHeight;
    };
    // 96 pixels per inch: whole-pixel sizing takes off what is not a whole pixel.
    const Case cases[] = {
        {1000, 500, 1000, 500}, {1003, 1010, 1000, 1010.4166666666666}, {1, 1, 0, 0}};
    for (const auto &c : cases) {
        PicTmpLease lease = pool().allocatePicTmp(c.width, c.height, 0x00FF00);
        ASSERT_TRUE(lease);
        EXPECT_EQ(lease->scaleLeft(), 0);
        EXPECT_EQ(lease->scaleTop(), 0);
        EXPECT_NEAR(lease->scaleWidth(), c.scaleWidth, 1e-9) << c.width;
        EXPECT_NEAR(lease->scaleHeight(), c.scaleHeight, 1e-9) << c.height;
        EXPECT_EQ(lease->backColor(), 0x00FF00u);
        EXPECT_EQ(lease->drawWidth(), 1);
        EXPECT_EQ(lease->fillStyle(), 1);
        EXPECT_TRUE(lease->fontTransparent());
    }
    PicTmpLease lease = pool().allocatePicTmp(1000, 500, 0xFFFFFF);
    EXPECT_EQ(lease->Image().size(), QSize(96, 48));
    // Black along the top edge, through pixel (0, 0), so that the pixel read after the resize
    // shows whether the old drawing was wiped.
    lease->line(0, 0, 999, 0, 0);
    ASSERT_TRUE(pool().reallocatePicTmp(lease, 2000, 1000, 0x0000FF));
    const QImage image = lease->Image();
    EXPECT_EQ(image.size(), QSize(192, 96));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0)); // cleared to the new background
}

TEST_F(ScratchPool, SizingABoxClearsItsDrawingsEvenToTheSizeItHas) {
    // Sized to the size it has, a box keeps its bitmap: it must be cleared to the background
    // all the same, as a box given a new size is, and a box lent again holds nothing of the
    // last holder's drawings.
    const auto clearedTo = [](ScratchPictureBox &box, QRgb colour) {
        const QImage image = box.Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != colour) return false;
        return true;
    };
    struct Case {
        double width, height; // the second size; the box is 1000 x 500 mils first
    };
    // Covers the same size, a change of height alone and a change of width alone. A height of 600
    // mils is 57.6 pixels and rounds to 58.
    for (const Case c : {Case{1000, 500}, Case{1000, 600}, Case{2000, 500}}) {
        PicTmpLease lease = pool().allocatePicTmp(1000, 500, 0x00FF00);
        ASSERT_TRUE(lease);
        lease->setDrawWidth(3);
        lease->line(0, 0, 1000, 500, 0); // a black diagonal
        // The box is 96 x 48 pixels, so the diagonal falls one pixel for two across and passes
        // through (10, 5). This proves there is something to clear.
        ASSERT_EQ(lease->Image().pixel(10, 5), qRgb(0, 0, 0));
        lease->setSize(c.width, c.height);
        EXPECT_EQ(lease->Image().size(),
                  QSize(int(std::lround(c.width * 0.096)), int(std::lround(c.height * 0.096))));
        EXPECT_TRUE(clearedTo(*lease.get(), qRgb(0, 255, 0))) << c.width << " x " << c.height;
        lease->line(0, 0, 1000, 500, 0);
        // Setting just the width, to the value it already has, must clear as setSize does.
        lease->setWidth(c.width);
        EXPECT_TRUE(clearedTo(*lease.get(), qRgb(0, 255, 0))) << c.width << " x " << c.height;

        ScratchPictureBox *box = lease.get();
        lease->line(0, 0, 1000, 500, 0);
        ASSERT_TRUE(pool().freePicTmp(lease));
        PicTmpLease again = pool().allocatePicTmp(c.width, c.height, 0xFF0000);
        ASSERT_EQ(again.get(), box);
        EXPECT_TRUE(clearedTo(*again.get(), qRgb(0, 0, 255))) << c.width << " x " << c.height;
        EXPECT_EQ(again->drawWidth(), 1); // the drawing state is lent afresh as well
    }
}

TEST_F(ScratchPool, ABoxLentAgainShowsNothingOfTheLastHoldersPictureOrColour) {
    // The last holder left a background picture (drawn again at every clearing) and its own
    // colour; the box is lent again at the size it has and at another.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    // Auto size and the new width are crossed, so that neither a size left by the picture nor an
    // unchanged size can hide a leftover.
    for (const bool autoSize : {false, true}) {
        for (const double width : {1000.0, 1500.0}) {
            PicTmpLease lease = pool().allocatePicTmp(1000, 500, 0xFFFFFF);
            ASSERT_TRUE(lease);
            ScratchPictureBox *box = lease.get();
            lease->setAutoSize(autoSize);
            lease->setPicture(picture);
            lease->setBackColor(0x00FFFF); // yellow
            // The picture still covers the corner after the colour change, which shows that it is
            // painted over the background.
            ASSERT_EQ(lease->Image().pixel(0, 0), qRgb(200, 0, 0));
            ASSERT_TRUE(pool().freePicTmp(lease));
            // The picture goes when the box is given back, not when it is next lent.
            EXPECT_TRUE(box->Picture().isNull());

            PicTmpLease again = pool().allocatePicTmp(width, 500, 0xFF0000); // blue
            ASSERT_EQ(again.get(), box);
            EXPECT_TRUE(again->Picture().isNull());
            EXPECT_FALSE(again->AutoSize());
            EXPECT_EQ(again->backColor(), 0xFF0000u);
            const QImage image = again->Image();
            // 1000 mils give 96 pixels and 1500 give 144; the 500 mils of height give 48.
            EXPECT_EQ(image.size(), QSize(int(std::lround(width * 0.096)), 48));
            bool blue = true;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    blue = blue && image.pixel(x, y) == qRgb(0, 0, 255);
            EXPECT_TRUE(blue) << "auto size " << autoSize << ", " << width << " mils";
        }
    }
}

TEST_F(ScratchPool, HolderOfAnExhaustedPoolHoldsNothing) {
    // A holder takes its box when it is constructed, so these ten empty the pool.
    std::vector<clsPictureBox> holders(10);
    for (const auto &h : holders) ASSERT_NE(h.getPicBox(), nullptr);
    EXPECT_EQ(holders[0].getPicBox()->backColor(), static_cast<uint32_t>(modColor::reservedColor));
    clsPictureBox late;
    EXPECT_EQ(late.getPicBox(), nullptr);
    EXPECT_FALSE(late.reallocatePicBox(10, 10, 0));
    EXPECT_FALSE(late.freePicBox());
    // The failed construction accounts for the one message: resizing or freeing a holder without a
    // box returns false and adds no LW80.
    EXPECT_EQ(lw80Count(), 1);

    EXPECT_TRUE(holders[4].freePicBox());
    EXPECT_FALSE(holders[4].reallocatePicBox(10, 10, 0)); // given back for good
    clsPictureBox next;
    ASSERT_NE(next.getPicBox(), nullptr);
    // Box 4 is the only free one, and the refused resize above did not take it back.
    EXPECT_EQ(next.getPicBox()->Index(), 4);
}
} // namespace

namespace {
// lwprint answers every message on the console: an exhausted pool prints the LW80 line once
// per refused box and the drawing that needed the box gives nothing.
TEST(ScratchPoolOnTheConsole, ExhaustionPrintsLW80AndDrawsNothing) {
    std::FILE *out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ui::setMessageService(std::make_shared<ui::ConsoleMessageService>(out));
    frmScratchPicBoxes::unload();
    modColor::initializeReservedColors();
    {
        // The inner block matters: these holders must be destroyed, and their boxes returned,
        // before the tags are checked at the end.
        std::vector<clsPictureBox> all(frmScratchPicBoxes::kPictureBoxes);
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(modPictureBox::flipPictureHorizontally(picture, 0xFFFFFF).isNull());
        EXPECT_TRUE(modPictureBox::rotatePicture(picture, 90, 0xFFFFFF).isNull());
    }
    std::fflush(out);
    // The same stream was just written to, so it is flushed and set back to the start before it is
    // read.
    std::rewind(out);
    QByteArray text;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    const QString console = QString::fromUtf8(text);
    EXPECT_TRUE(console.contains(QStringLiteral("Error Code: LW80"))) << console.toStdString();
    EXPECT_EQ(console.count(QStringLiteral("LW80")), 4); // two boxes asked for by each
    // Holders that never got a box must not report a failed return when they are destroyed.
    EXPECT_FALSE(console.contains(QStringLiteral("LW79")));
    for (int i = 0; i < frmScratchPicBoxes::kPictureBoxes; ++i)
        EXPECT_EQ(frmScratchPicBoxes::instance().picTmp(i)->Tag(), QStringLiteral("FREE"));
    frmScratchPicBoxes::unload();
    ui::setMessageService(nullptr);
}
} // namespace

namespace {
TEST_F(ScratchPool, LoadingTheFormSetsUpTheRichTextBoxes) {
    // A box lent before the form loads is free again afterwards, on the reserved colour and
    // holding the default rich text in the preferred font.
    richtext::RtfTmpLease early = richtext::RichTextBoxPool::instance().allocateRtfTmp(0xFFFFFF);
    ASSERT_TRUE(early);
    early->setText(QStringLiteral("left over"));
    // The rich text pool is separate from the form and outlives it, so the early loan still stands
    // until the next pool() call loads the form.
    frmScratchPicBoxes::unload();
    const QString rtf = pool().getDefaultRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Arial"))) << rtf.toStdString();
    // RTF gives font sizes in half points, so 16 means 8 point.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fs16"))) << rtf.toStdString();
    EXPECT_EQ(richtext::RichTextBoxPool::instance().freeCount(),
              frmScratchPicBoxes::kRichTextBoxes);
    // The early lease still points at its box, which lets the test see what loading did to it.
    EXPECT_EQ(early->BackColor(), static_cast<uint32_t>(modColor::reservedColor));
    EXPECT_EQ(early->TextRTF(), rtf);
    // The lease of before the load is stale: giving it back frees nothing.
    richtext::RtfTmpLease later = richtext::RichTextBoxPool::instance().allocateRtfTmp(0);
    // The new loan must be of the same box, or the refusal that follows would not show that the
    // new holder is protected.
    ASSERT_EQ(later.get(), early.get());
    EXPECT_FALSE(richtext::RichTextBoxPool::instance().freeRtfTmp(early));
    EXPECT_TRUE(richtext::RichTextBoxPool::instance().isAllocated(0));
}
} // namespace
