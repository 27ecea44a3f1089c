// The text label object: its outline following the layout of its style, the font accessors of
// the whole text, the property table, hit tests, drawing (also to an EPL2 printer), its record
// and the older records it reads.
#include "TestSupport.h"
#include "TextFixtures.h"

#include "foundation/modClassFactory.h"
#include "foundation/modDefaults.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsText.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"

#include <gtest/gtest.h>

using namespace texttest;

void PrintTo(const QRectF &r, std::ostream *os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {
QRectF outline(const clsText &t) {
    return QRectF(t.getLeft(), t.getTop(), t.getWidth(), t.getHeight());
}

// Ten letters of Arial 10: a block of 1000 x 200 with the fake metrics, 1001 x 201 laid out.
const QString kTen = rtf("AAAAAAAAAA");

// The EPL2 entries, recording the texts handed to them.
struct RecordingThermal final : IThermalDrawing {
    struct Text {
        ITextLayout *layout;
        QString rtf;
        QRect box;
    };
    std::vector<Text> texts;
    RecordingThermal() { modThermalDrawing::install(this); }
    ~RecordingThermal() override { modThermalDrawing::install(nullptr); }
    bool drawLine(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return false;
    }
    bool drawRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, double) override {
        return false;
    }
    bool fillRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t) override {
        return false;
    }
    bool drawText(clsDrawContext *, ITextLayout *layout, const QString &textRTF, int32_t left,
                  int32_t top, int32_t width, int32_t height) override {
        texts.push_back({layout, textRTF, QRect(left, top, width, height)});
        return true;
    }
    bool drawImage(clsDrawContext *, const QImage &, int32_t, int32_t, int32_t, int32_t,
                   bool) override {
        return false;
    }
    bool drawBarcode(clsDrawContext *, ILabelObject *) override { return false; }
    bool drawBarcode2d(clsDrawContext *, ILabelObject *) override { return false; }
};

// A context printing to a printer whose document is an EPL2 printer (type 6). The document is
// only a token here: the printer-type query never looks into it.
struct ThermalContext {
    int token = 0;
    clsDrawContext context;
    ThermalContext() {
        clsDrawContext::setPrinterTypeOfDocument([](const clsDocument &) { return 6; });
        context.setDrawMode(1);
        context.getDeviceInfo()->setDrawDevice(1, devices::currentPrinter());
        context.setDocument(std::shared_ptr<clsDocument>(std::shared_ptr<void>(),
                                                         reinterpret_cast<clsDocument *>(&token)));
    }
    ~ThermalContext() { clsDrawContext::setPrinterTypeOfDocument(nullptr); }
};

// A design context on a picture laid out in mils.
struct PictureContext {
    MilsDevice device;
    clsDrawContext context;
    PictureContext() {
        context.getDeviceInfo()->setDrawDevice(
            0, std::shared_ptr<devices::Surface>(&device.picture, [](devices::Surface *) {}));
    }
};

std::unique_ptr<clsText> textOf(const QString &rtfText, int32_t style) {
    auto t = std::make_unique<clsText>();
    t->setTextStyle(style);
    t->setTextRTF(rtfText);
    return t;
}
} // namespace

TEST(clsText, NewObjectsHoldAnEmptyTextInTheDefaultFont) {
    clsText t;
    EXPECT_EQ(t.getTextStyle(), 0); // no preferences in the tests
    EXPECT_EQ(outline(t), QRectF(0, 0, 1, 1));
    EXPECT_TRUE(t.IsEditable());
    EXPECT_TRUE(t.IsTransformable());
    EXPECT_TRUE(t.getTextRTF().startsWith(u"{\\rtf1")) << t.getTextRTF().toStdString();
    EXPECT_EQ(t.getTextStr(), u"");
    EXPECT_EQ(t.getFontName(), modDefaults::getDefaultFontName());
    EXPECT_EQ(t.getFontSize(), modDefaults::getDefaultFontSize());
    EXPECT_EQ(t.getFontColor(), modDefaults::getDefaultTextColor());
    EXPECT_EQ(t.getObjectIdentifier(), u"text");
    EXPECT_EQ(t.getSaveTag(), u"Text");
    {
        EveryBoxLent lent; // the pool lends one more box: the new object is formatted alike
        clsText another;
        EXPECT_EQ(another.getTextRTF(), t.getTextRTF());
        EXPECT_EQ(another.getFontSize(), t.getFontSize());
        EXPECT_EQ(another.getFontName(), t.getFontName());
    }
}

TEST(clsText, FontsOfTheWholeTextAndTheirMixedState) {
    struct Case {
        const char *body;
        int size;
        const char16_t *name;
        int color;
    };
    const Case cases[] = {
        {"one", 10, u"Arial", 0},
        {"\\cf1 red", 10, u"Arial", 0x0000FF},
        {"one \\fs40 two", 0, u"Arial", 0},        // two sizes
        {"one {\\f1 two}", 10, u"", 0},            // two fonts
        {"\\cf1 red \\cf2 blue", 10, u"Arial", 0}, // two colours
    };
    for (const Case &c : cases) {
        QString body = QString::fromLatin1(c.body);
        QString text = rtf(body);
        text.replace(QStringLiteral("{\\f0\\fcharset0 Arial;}"),
                     QStringLiteral("{\\f0\\fcharset0 Arial;}{\\f1 Courier New;}"));
        auto tHeld = textOf(text, 0);
        clsText &t = *tHeld;
        EXPECT_EQ(t.getFontSize(), c.size) << c.body;
        EXPECT_EQ(t.getFontName(), QString::fromUtf16(c.name)) << c.body;
        EXPECT_EQ(t.getFontColor(), c.color) << c.body;
    }
}

TEST(clsText, FontSettersChangeTheStoredTextOnlyWhenTheValueIsNew) {
    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    t.setFontSize(10);
    t.setFontName(QStringLiteral("Arial"));
    t.setFontColor(0);
    EXPECT_EQ(t.getTextRTF(), kTen); // byte for byte

    t.setFontSize(24);
    EXPECT_EQ(t.getFontSize(), 24);
    EXPECT_EQ(t.getTextStr(), u"AAAAAAAAAA");

    // A plain string is stored as it is and becomes rich text at the first new format.
    t.setTextRTF(QStringLiteral("plain <text>"));
    EXPECT_EQ(t.getTextRTF(), u"plain <text>");
    t.setFontColor(0x00FF00);
    EXPECT_TRUE(t.getTextRTF().startsWith(u"{\\rtf1"));
    EXPECT_EQ(t.getTextStr(), u"plain <text>");
    EXPECT_EQ(t.getFontColor(), 0x00FF00);

    EveryBoxLent lent; // a box is lent all the same
    t.setFontSize(8);
    EXPECT_EQ(t.getFontSize(), 8);
    EXPECT_EQ(t.getTextStr(), u"plain <text>");
}

TEST(clsText, TheOutlineFollowsTheLayoutAndKeepsItsReferencePoint) {
    FakeTextMetrics metrics;
    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    t.setCoordinates(100, 200, 1, 1);
    ASSERT_TRUE(t.recalculateBounds());
    EXPECT_EQ(outline(t), QRectF(100, 200, 1001, 201));
    EXPECT_TRUE(t.recalculateBounds()); // idempotent
    EXPECT_EQ(outline(t), QRectF(100, 200, 1001, 201));

    // Right-aligned text keeps its right edge when it grows; left-aligned its left edge.
    t.setTextRTF(rtf("\\qr AAAAAAAAAA"));
    ASSERT_TRUE(t.recalculateBounds());
    t.setTextRTF(rtf("\\qr AAAAAAAAAAAAAAA"));
    ASSERT_TRUE(t.recalculateBounds());
    EXPECT_EQ(outline(t), QRectF(-400, 200, 1501, 201));

    // Circular text keeps its centre; the box keeps its place.
    auto roundHeld = textOf(kTen, 1);
    clsText &round = *roundHeld;
    round.getCircularTextProperties().setSymmetric(false);
    round.setCoordinates(1000, 1000, 1001, 501);
    ASSERT_TRUE(round.recalculateBounds());
    EXPECT_EQ(outline(round), QRectF(1000, 1000, 1001, 501));
    ASSERT_TRUE(round.recalculateBounds());
    EXPECT_EQ(outline(round), QRectF(1000, 1000, 1001, 501));

    auto boxedHeld = textOf(kTen, 2);

    clsText &boxed = *boxedHeld;
    boxed.setCoordinates(10, 20, 2000, 500);
    ASSERT_TRUE(boxed.recalculateBounds());
    EXPECT_EQ(outline(boxed), QRectF(10, 20, 2000, 500));

    auto noneHeld = textOf(kTen, 3);

    clsText &none = *noneHeld;
    none.setCoordinates(10, 20, 30, 40);
    EXPECT_FALSE(none.recalculateBounds());
    EXPECT_EQ(outline(none), QRectF(10, 20, 30, 40));
    EXPECT_EQ(none.getAngle(), 0);
}

// A text in a box given a new angle through its property, as the main window's band gives it,
// turns within its outline as the Text dialog turns it: the outline stays, the box takes its
// size at the new angle (width and height swapped when turned across), whatever the angle it
// had, and a later layout does not move it.
TEST(clsText, ATextInABoxGivenAnAngleTurnsWithinItsOutline) {
    FakeTextMetrics metrics;
    struct Case {
        double from, to;
    };
    const Case cases[] = {{0, 90},  {0, 180},  {0, 270}, {0, 45},
                          {0, -90}, {90, 270}, {270, 0}, {90, 180}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        auto boxedHeld = textOf(kTen, 2);
        clsText &boxed = *boxedHeld;
        boxed.setAngle(c.from);
        boxed.setCoordinates(1000, 500, 1400, 700);
        ASSERT_TRUE(boxed.recalculateBounds());
        ASSERT_EQ(outline(boxed), QRectF(1000, 500, 1400, 700));
        ASSERT_TRUE(boxed.setProperty(5, c.to));
        EXPECT_EQ(boxed.getAngle(), c.to);
        EXPECT_EQ(outline(boxed), QRectF(1000, 500, 1400, 700));
        const bool across = int(c.to) % 180 != 0;
        const clsTextBoxProperties &box = boxed.getTextBoxProperties();
        EXPECT_EQ(QSizeF(box.getBoxWidth(), box.getBoxHeight()),
                  across ? QSizeF(700, 1400) : QSizeF(1400, 700));
        ASSERT_TRUE(boxed.recalculateBounds());
        EXPECT_EQ(outline(boxed), QRectF(1000, 500, 1400, 700));
    }
}

TEST(clsText, ResizingScalesStraightFontsButOnlyReflowsOtherStyles) {
    FakeTextMetrics metrics;
    auto straightHeld = textOf(kTen, 0);
    clsText &straight = *straightHeld;
    ASSERT_TRUE(straight.recalculateBounds());
    straight.move(50, 70);
    EXPECT_EQ(outline(straight), QRectF(50, 70, 1001, 201)); // moved, not laid out again
    straight.resize(2001, 401);
    EXPECT_EQ(fontSizes(straight.getTextRTF()), std::vector<int>(10, 20));
    EXPECT_EQ(outline(straight), QRectF(50, 70, 2001, 401));

    auto boxedHeld = textOf(kTen, 2);

    clsText &boxed = *boxedHeld;
    boxed.setCoordinates(0, 0, 1000, 300);
    ASSERT_TRUE(boxed.recalculateBounds());
    boxed.resize(1500, 600);
    EXPECT_EQ(outline(boxed), QRectF(0, 0, 1500, 600));
    EXPECT_EQ(boxed.getTextRTF(), kTen);

    auto roundHeld = textOf(kTen, 1);

    clsText &round = *roundHeld;
    round.getCircularTextProperties().setSymmetric(false);
    round.setCoordinates(0, 0, 1001, 501);
    round.reshape(100, 100, 2001, 1001);
    EXPECT_EQ(outline(round), QRectF(100, 100, 2001, 1001));
    EXPECT_EQ(round.getTextRTF(), kTen);

    // Rescaling scales position and size (2001 / 2 is 1000.5, halves to even).
    round.rescale(0.5, 0.5);
    EXPECT_EQ(outline(round), QRectF(50, 50, 1000, 500));
    // Move alone with fit-to-box leaves the fonts.
    straight.getStraighTextProperties().setFitToBox(true);
    const QString before = straight.getTextRTF();
    straight.move(-50, -70);
    EXPECT_EQ(straight.getTextRTF(), before);
    EXPECT_EQ(outline(straight), QRectF(0, 0, 2001, 401));
}

TEST(clsText, PropertyTable) {
    FakeTextMetrics metrics;
    const QVariant empty;
    for (int32_t style : {0, 1, 2}) {
        auto tHeld = textOf(kTen, style);
        clsText &t = *tHeld;
        EXPECT_EQ(t.getProperty(0).toInt(), 0) << style;
        EXPECT_EQ(t.getProperty(1).toInt(), modColor::replaceReservedColor(0xFFFFFF));
        EXPECT_EQ(t.getProperty(6).toInt(), 10);
        EXPECT_EQ(t.getProperty(7).toString(), u"Arial");
        EXPECT_EQ(t.getProperty(8).toInt(), style == 2 ? 0 : 1) << style;
        EXPECT_EQ(t.getProperty(3), empty);
        EXPECT_EQ(t.getProperty(11), empty);
        for (int32_t id : {0, 5, 6, 7}) EXPECT_TRUE(t.isPropertyEditable(id)) << id;
        for (int32_t id : {1, 2, 3, 8, 9, 10, 11, 12, -1}) EXPECT_FALSE(t.isPropertyEditable(id));

        // Refused ids lay nothing out.
        t.setCoordinates(5, 5, 1, 1);
        EXPECT_FALSE(t.setProperty(1, 0xFF));
        EXPECT_FALSE(t.setProperty(8, 0));
        EXPECT_EQ(outline(t), QRectF(5, 5, 1, 1));
    }
    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    EXPECT_TRUE(t.setProperty(0, 0x0000FF));
    EXPECT_EQ(t.getFontColor(), 0x0000FF);
    EXPECT_TRUE(t.setProperty(6, 20.4)); // whole points
    EXPECT_EQ(t.getFontSize(), 20);
    EXPECT_EQ(outline(t), QRectF(0, 0, 2001, 401)); // laid out again
    EXPECT_TRUE(t.setProperty(5, QStringLiteral("90")));
    EXPECT_EQ(t.getAngle(), 90);
    // Turned about the start of its first line, which stays in place.
    EXPECT_EQ(outline(t), QRectF(0, -2000, 401, 2001));
    EXPECT_TRUE(t.setProperty(7, QStringLiteral("Courier New")));
    EXPECT_EQ(t.getFontName(), u"Courier New");
    EXPECT_TRUE(t.setProperty(6, QStringLiteral("not a size"))); // accepted, nothing applied
    EXPECT_EQ(t.getFontSize(), 20);
}

TEST(clsText, TheFirstSizeComesOnceAndOnlyToEmptyCircularOrBoxedText) {
    FakeTextMetrics metrics;
    auto boxedHeld = textOf(kTen, 2);
    clsText &boxed = *boxedHeld;
    boxed.setCoordinates(300, 400, 1, 1);
    EXPECT_TRUE(boxed.setProperty(11, QString()));
    EXPECT_EQ(outline(boxed), QRectF(300, 400, 500, 500));
    boxed.setCoordinates(300, 400, 1, 1);
    EXPECT_TRUE(boxed.setProperty(11, QString())); // never a second time
    EXPECT_EQ(outline(boxed), QRectF(300, 400, 1, 1));

    // Straight text keeps its size and its first size is still to come.
    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    EXPECT_TRUE(t.setProperty(11, QString()));
    EXPECT_EQ(outline(t), QRectF(0, 0, 1001, 201));
    t.setTextStyle(1);
    t.setCoordinates(0, 0, 1, 1);
    EXPECT_TRUE(t.setProperty(11, QString()));
    // The circle's centre stays where the 1 x 1 outline had it.
    EXPECT_EQ(outline(t), QRectF(-250, -250, 501, 501));
}

TEST(clsText, ShapesAndLocksFollowTheStyle) {
    struct Case {
        int32_t style;
        bool cornerHit, aspectLocked, centerLocked;
    };
    const Case cases[] = {
        {0, true, true, false},
        {1, false, true, true}, // symmetric by default
        {2, true, false, false},
        {3, false, false, false}, // no layout: the ellipse, and no locks
    };
    for (const Case &c : cases) {
        auto tHeld = textOf(kTen, c.style);
        clsText &t = *tHeld;
        t.setCoordinates(1000, 1000, 1000, 600);
        EXPECT_TRUE(t.isPointOnObject(1500, 1300)) << c.style;
        EXPECT_EQ(t.isPointOnObject(1000, 1000), c.cornerHit) << c.style;
        EXPECT_EQ(t.isPointOnObject(1999, 1599), c.cornerHit) << c.style;
        EXPECT_FALSE(t.isPointOnObject(999, 1300)) << c.style;
        const clsBoundingBox corner(900, 900, 150, 150), middle(1400, 1200, 10, 10);
        EXPECT_EQ(t.isRectOnObject(&corner), c.cornerHit) << c.style;
        EXPECT_TRUE(t.isRectOnObject(&middle)) << c.style;
        EXPECT_EQ(t.getWin32Region()->contains(1002, 1002), c.cornerHit) << c.style;
        EXPECT_EQ(t.isAspectLocked(), c.aspectLocked) << c.style;
        EXPECT_EQ(t.isCenterLocked(), c.centerLocked) << c.style;
        EXPECT_FALSE(t.isSerialized() || t.isAutoGenerated() || t.requiresPrompting() ||
                     t.containsAnyDBField() || t.containsDBField(QStringLiteral("x")));
    }
    // A huge circle is hit-tested without building its region.
    auto hugeHeld = textOf(kTen, 1);
    clsText &huge = *hugeHeld;
    huge.setCoordinates(-1e9, -1e9, 2e9, 2e9);
    EXPECT_TRUE(huge.isPointOnObject(0, 0));
    EXPECT_FALSE(huge.isPointOnObject(-999999990, -999999990));
    const clsBoundingBox nearCentre(-10, -10, 20, 20);
    EXPECT_TRUE(huge.isRectOnObject(&nearCentre));

    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    t.getStraighTextProperties().allowWidthScaling(true);
    EXPECT_FALSE(t.isAspectLocked());
    t.setTextStyle(1);
    t.getCircularTextProperties().setSymmetric(false);
    EXPECT_FALSE(t.isAspectLocked());
}

TEST(clsText, DrawingLaysOutAndDrawsAtTheOutline) {
    FakeTextMetrics metrics;
    PictureContext picture;
    auto tHeld = textOf(rtf("Label"), 0);
    clsText &t = *tHeld;
    t.setCoordinates(300, 400, 1, 1);
    t.draw(&picture.context);
    ASSERT_EQ(metrics.texts(), QStringList{"Label"});
    EXPECT_EQ(metrics.drawn[0].x, 300);
    EXPECT_EQ(metrics.drawn[0].y, 400 + 160); // on the baseline
    clsStraightTextProperties alone;
    ASSERT_TRUE(alone.computeCoordinates(rtf("Label")));
    EXPECT_EQ(outline(t), QRectF(300, 400, alone.getBoundingBox()->getWidth(), 201));

    metrics.drawn.clear();
    EveryBoxLent lent; // a box is lent all the same
    t.draw(&picture.context);
    EXPECT_EQ(metrics.texts(), QStringList{"Label"});
}

// Drawing lays a grown text out as recalculateBounds does: a right-aligned text keeps its right
// edge, a centred one its centre, a left-aligned one its left edge, and the lines are drawn from
// the outline's corner; alike for a text stored as the rich-text box writes it (drawn from the
// box it was read into) and for one stored otherwise (read again by the layout).
TEST(clsText, DrawingAGrownTextKeepsItsAlignedEdge) {
    FakeTextMetrics metrics;
    PictureContext picture;
    struct Case {
        const char *alignment;
        double left; // of the grown text's outline
    };
    const Case cases[] = {{"", 1000}, {"\\qc ", 750}, {"\\qr ", 500}};
    for (bool asWritten : {false, true}) {
        for (const Case &c : cases) {
            const QString a = QString::fromLatin1(c.alignment);
            auto stored = [asWritten](const QString &text) {
                return asWritten ? richtext::RichTextBox(box(text)).TextRTF() : text;
            };
            auto tHeld = textOf(stored(rtf(a + "AAAAAAAAAA")), 0);
            clsText &t = *tHeld;
            ASSERT_TRUE(t.recalculateBounds()); // the layout's anchor follows the alignment
            t.setCoordinates(1000, 200, 1001, 201);
            ASSERT_TRUE(t.recalculateBounds());
            ASSERT_EQ(outline(t), QRectF(1000, 200, 1001, 201)) << c.alignment;
            t.setTextRTF(stored(rtf(a + "AAAAAAAAAAAAAAA\\par AAAAA")));
            metrics.drawn.clear();
            t.draw(&picture.context);
            EXPECT_EQ(outline(t), QRectF(c.left, 200, 1501, 401)) << c.alignment << asWritten;
            ASSERT_EQ(metrics.texts(), (QStringList{"AAAAAAAAAAAAAAA", "AAAAA"})) << c.alignment;
            EXPECT_EQ(metrics.drawn[0].x, int32_t(c.left)) << c.alignment << asWritten;
            // The short line is placed by the paragraph's alignment within the block.
            const int32_t shift = c.alignment[0] == 0 ? 0 : c.alignment[2] == 'c' ? 500 : 1000;
            EXPECT_EQ(metrics.drawn[1].x, int32_t(c.left) + shift) << c.alignment << asWritten;
            EXPECT_EQ(metrics.drawn[1].y - metrics.drawn[0].y, 200) << c.alignment << asWritten;
        }
    }
}

TEST(clsText, EPL2PrintersGetTheTextAndItsLayoutInsteadOfDrawing) {
    FakeTextMetrics metrics;
    RecordingThermal thermal;
    ThermalContext printer;
    auto tHeld = textOf(kTen, 2);
    clsText &t = *tHeld;
    t.setCoordinates(100.4, 200.6, 2000, 500);
    t.draw(&printer.context);
    EXPECT_TRUE(metrics.drawn.empty());
    ASSERT_EQ(thermal.texts.size(), 1u);
    EXPECT_EQ(thermal.texts[0].layout, &t.getTextBoxProperties());
    EXPECT_EQ(richtext::RichTextBox(box(thermal.texts[0].rtf)).Text(), u"AAAAAAAAAA");
    EXPECT_EQ(thermal.texts[0].box, QRect(100, 201, 2000, 500));
}

TEST(clsText, SubstitutesFitIntoTheBlockOnlyWhenAsked) {
    FakeTextMetrics metrics;
    auto tHeld = textOf(kTen, 0);
    clsText &t = *tHeld;
    ASSERT_TRUE(t.recalculateBounds());
    const QString twenty = rtf("AAAAAAAAAAAAAAAAAAAA");
    t.substituteTextRTF(twenty);
    EXPECT_EQ(t.getTextRTF(), twenty);

    t.setTextRTF(kTen);
    t.getStraighTextProperties().setFitToBox(true);
    t.substituteTextRTF(twenty);
    EXPECT_EQ(fontSizes(t.getTextRTF()), std::vector<int>(20, 5)); // half the size fits

    // Plain substitutes take the format of the first character and the alignment.
    t.setTextRTF(rtf("\\qc \\cf1 AAAAAAAAAA"));
    t.substituteText(QStringLiteral("BB"));
    EXPECT_EQ(t.getTextStr(), u"BB");
    EXPECT_EQ(t.getFontColor(), 0x0000FF);
    t.replaceText(QStringLiteral("CCC"));
    EXPECT_EQ(t.getTextStr(), u"CCC");
    t.getStraighTextProperties().deriveHAlign(t.getTextRTF());
    EXPECT_EQ(t.getStraighTextProperties().getHAlign(), 1);
}

TEST(clsText, ColourCorrectionIgnoresItsArguments) {
    modColor::setScreenBitsPerPixel(32);
    modColor::initializeReservedColors();
    const QString reserved =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green1"
                       "\\blue0;}\\f0\\fs20\\cf1 X}");
    auto aHeld = textOf(reserved, 0);
    auto bHeld = textOf(reserved, 0);
    aHeld->correctColors(0, 0);
    bHeld->correctColors(0x123456, 0xFFFFFF);
    EXPECT_EQ(aHeld->getTextRTF(), bHeld->getTextRTF());
    EXPECT_EQ(aHeld->getFontColor(), modColor::replacementColor);
    EXPECT_NE(modColor::replacementColor, modColor::reservedColor);
}

TEST(clsText, RecordsRoundTripToWholeMilsWithoutALayoutPass) {
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    FakeTextMetrics metrics;
    auto tHeld = textOf(rtf("\\qr one <<two>> \\cf1 three"), 1);
    clsText &t = *tHeld;
    t.setCoordinates(10.5, 11.5, 500.25, 250.75);
    t.setEditable(false);
    t.setTransformable(false);
    t.getStraighTextProperties().setAngle(30);
    t.getStraighTextProperties().setWidthScaling(0.75);
    t.getCircularTextProperties().setDirection(0);
    t.getCircularTextProperties().setAngle(120);
    t.getTextBoxProperties().setWordWrap(false);
    t.getTextBoxProperties().setBoxWidth(700);

    const QString record = t.writeObject();
    EXPECT_TRUE(record.startsWith(u"<Text><BoundingBox>")) << record.toStdString();
    EXPECT_TRUE(record.endsWith(u"<IsTransformable>False</IsTransformable>\r\n</Text>\r\n"));
    EXPECT_TRUE(record.contains(u"&LT;&LT;two&GT;&GT;")); // the text is escaped

    clsText r;
    ASSERT_TRUE(r.readObject(record));
    EXPECT_EQ(outline(r), QRectF(10, 12, 500, 251)); // whole mils, halves to even
    EXPECT_EQ(r.getTextRTF(), t.getTextRTF());
    EXPECT_EQ(r.getTextStyle(), 1);
    EXPECT_FALSE(r.IsEditable());
    EXPECT_FALSE(r.IsTransformable());
    EXPECT_EQ(r.getStraighTextProperties().writeObject(),
              t.getStraighTextProperties().writeObject());
    EXPECT_EQ(r.getCircularTextProperties().writeObject(),
              t.getCircularTextProperties().writeObject());
    EXPECT_EQ(r.getTextBoxProperties().writeObject(), t.getTextBoxProperties().writeObject());
    EXPECT_EQ(r.writeObject(), record);

    // A copy shares nothing with its source.
    clsText copy;
    copy.assignObject(t);
    EXPECT_EQ(copy.writeObject(), record);
    copy.getStraighTextProperties().setAngle(45);
    EXPECT_EQ(t.getStraighTextProperties().getAngle(), 30);
}

TEST(clsText, OlderRecordsAreTranslated) {
    // A text object of an older document: pound tags, the four-number bounds and the older
    // names of the style and the layouts' keys.
    const QString older = QStringLiteral("<#COORDI#>200|1000|50|60<##COORDI##>\r\n"
                                         "<#RTFext#>%1<##RTFext##>\r\n"
                                         "<#RTFIE#>False<##RTFIE##>\r\n"
                                         "<textorientation>1</TEXTORIENTATION>\r\n"
                                         "<#RTFAngle#>15<##RTFAngle##>\r\n"
                                         "<ArcDirection>0</ArcDirection>\r\n"
                                         "<ArcStartAngle>135</ArcStartAngle>\r\n")
                              .arg(kTen);
    clsText t;
    ASSERT_TRUE(t.readObject(older));
    EXPECT_EQ(outline(t), QRectF(50, 60, 1000, 200));
    EXPECT_EQ(t.getTextStr(), u"AAAAAAAAAA");
    EXPECT_FALSE(t.IsEditable());
    EXPECT_TRUE(t.IsTransformable());
    EXPECT_EQ(t.getTextStyle(), 1);
    EXPECT_EQ(t.getStraighTextProperties().getAngle(), 15);
    EXPECT_EQ(t.getStraighTextProperties().getWidthScaling(), 0); // kept as read
    EXPECT_EQ(t.getCircularTextProperties().getDirection(), 0);
    EXPECT_EQ(t.getCircularTextProperties().getAngle(), 135);

    // Absent values of the current form leave what they say.
    clsText current;
    current.setTextStyle(2);
    ASSERT_TRUE(current.readObject(QStringLiteral("<Text><TextRTF>x</TextRTF></Text>")));
    EXPECT_EQ(current.getTextStyle(), 2);
    EXPECT_EQ(current.getTextRTF(), u"x");
    EXPECT_TRUE(current.IsEditable());
}
