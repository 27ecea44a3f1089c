// The renderers on real fonts: pictures of every layout at screen and printer resolution, and
// the same-as-screen rule that breaks lines alike on every device.
#include "GoldenImage.h"
#include "TestSupport.h"
#include "TextFixtures.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsPictureBox.h"
#include "objects/clsCircularTextProperties.h"
#include "objects/clsStraightTextProperties.h"
#include "objects/clsTextBoxProperties.h"
#include "objects/modFontRendering.h"
#include "objects/modRTB.h"
#include "objects/modSTF.h"
#include "objects/modTextLayout.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace texttest;

namespace {
// Every layout of one label, its texts of one format or of mixed formats.
struct Sample {
    // An RTF body without the header, which rtf() adds. sampleText reads it as Latin-1, so a
    // character beyond ASCII is spelt as an RTF escape, as the degree sign is with \'b0.
    const char *single;
    const char *mixed;
};

QString sampleText(const Sample &s, bool mixed) {
    return rtf(QString::fromLatin1(mixed ? s.mixed : s.single));
}

// Places and sizes are in mils on a label of 4000 by 3000, so one set of numbers serves both
// resolutions. The three lambdas set the layout's properties first, then compute its coordinates,
// then draw.
void drawLabel(devices::Surface *device, bool mixed) {
    auto straight = [&](const Sample &s, int32_t x, int32_t y, double angle, double spacing,
                        double widthScaling) {
        clsStraightTextProperties layout;
        layout.setAngle(angle);
        layout.setSpacing(spacing);
        layout.setWidthScaling(widthScaling);
        const QString text = sampleText(s, mixed);
        // The straight layout takes its block from the text itself, so the text goes in here as
        // well as to draw. A failed ASSERT returns from the lambda alone, and the layouts after it
        // are still drawn.
        ASSERT_TRUE(layout.computeCoordinates(text));
        layout.draw(device, text, x, y);
    };
    // RTF counts font sizes in half points: \fs28 is 14 points. The mixed spelling keeps the same
    // words and changes the format within the line, so one line is drawn from several runs.
    straight({"\\fs28 Straight text", "\\fs28 Straight \\b\\cf1 bold\\b0\\cf0  and \\i italic"},
             150, 80, 0, 0, 1.0);
    straight({"\\fs28 Turned 30\\'b0", "\\fs28 Turned \\cf2\\fs40 30\\'b0"}, 150, 380, 30, 0, 1.0);
    straight({"\\fs24 Upright 90", "\\fs24\\b Upright\\b0  \\ul 90"}, 3720, 1150, 90, 0, 1.0);
    straight({"\\fs24 Wide 1.6", "\\fs24 Wide \\cf1 1.6"}, 150, 1230, 0, 0, 1.6);
    straight({"\\fs24 Spaced out", "\\fs24 Spaced \\fs32 out"}, 150, 1580, 0, 40, 1.0);
    straight({"\\qc\\fs20 Centred\\par lines of\\par text",
              "\\qc\\fs20 Centred\\par\\b lines\\b0  of\\par\\cf1 text"},
             2100, 2450, 0, 0, 1.0);

    auto circular = [&](const Sample &s, QRect outline, double angle, int32_t direction,
                        bool symmetric) {
        clsCircularTextProperties layout;
        layout.setAngle(angle);
        layout.setDirection(direction);
        layout.setSymmetric(symmetric);
        clsBoundingBox bounds(outline.x(), outline.y(), outline.width(), outline.height());
        // Round and boxed layouts are given their outline instead of measuring a text, hence the
        // empty string; the text itself arrives with draw.
        ASSERT_TRUE(layout.computeCoordinates(QString(), &bounds));
        layout.draw(device, sampleText(s, mixed), outline.x(), outline.y());
    };
    // The two calls differ in direction, symmetry and shape: an outline of 1000 by 700 with
    // symmetry off, then a square of 1100 with it on.
    circular({"\\fs24 Counter-clockwise round", "\\fs24 Counter-\\b clockwise\\b0  \\cf1 round"},
             QRect(2350, 60, 1000, 700), 200, 0, false);
    circular({"\\fs24 Clockwise on a circle", "\\fs24\\i Clockwise\\i0  on a \\cf2 circle"},
             QRect(2700, 1650, 1100, 1100), 150, 1, true);

    auto boxed = [&](const Sample &s, QRect outline, double angle) {
        clsTextBoxProperties layout;
        layout.setAngle(angle);
        clsBoundingBox bounds(outline.x(), outline.y(), outline.width(), outline.height());
        ASSERT_TRUE(layout.computeCoordinates(QString(), &bounds));
        layout.draw(device, sampleText(s, mixed), outline.x(), outline.y());
    };
    // The text is long enough to need wrapping in a box 1700 mils wide, and in the mixed spelling
    // the bold, coloured and larger runs fall inside the wrapped lines.
    boxed({"\\qc\\fs20 Text in a box wraps its words to the width of the box and stops at its "
           "bottom edge, however much is left.",
           "\\qc\\fs20 Text in a box \\b wraps its words\\b0  to the width of the \\cf1 box\\cf0 "
           " and stops at its bottom edge, \\fs28 however\\fs20  much is left."},
          QRect(150, 2050, 1700, 800), 0);
    boxed({"\\fs18 A box turned a quarter", "\\fs18 A box \\b turned\\b0  a \\cf2 quarter"},
          QRect(1950, 1000, 350, 1300), 90);
}

QImage label(int dpi, bool mixed) {
    MilsDevice device(dpi, 4000, 3000);
    device.picture.setBackColor(0xFFFFFF);
    drawLabel(&device.picture, mixed);
    return device.picture.picture();
}

// Records every string drawn (in mils) and draws it with the device's own fonts.
class RecordingTextMetrics final : public ITextMetricsProvider {
public:
    // Installs itself and remembers the provider it displaced, which the destructor puts back.
    // Recorders must therefore end in the reverse order of their making, as objects local to a
    // scope do.
    RecordingTextMetrics() : m_previous(modSTF::setTextMetricsProvider(this)) {}
    ~RecordingTextMetrics() override { modSTF::setTextMetricsProvider(m_previous); }
    // A copy would put the previous provider back a second time when it ended, while the first
    // recorder was still meant to be installed.
    RecordingTextMetrics(const RecordingTextMetrics &) = delete;
    RecordingTextMetrics &operator=(const RecordingTextMetrics &) = delete;

    gdi::TextMetrics getTextMetricsInMils(devices::Surface *device,
                                          const gdi::LogFont &font) override {
        // Goes straight to the device's own metrics. The installed provider is this object, so
        // asking for that one would lead back here.
        return modSTF::deviceTextMetrics().getTextMetricsInMils(device, font);
    }
    TextExtent getTextExtent(devices::Surface *device, const gdi::LogFont &font, double spacing,
                             double widthScaling, const QString &text) override {
        return modSTF::deviceTextMetrics().getTextExtent(device, font, spacing, widthScaling, text);
    }
    bool outputText(devices::Surface *device, const gdi::LogFont &font, int32_t x, int32_t y,
                    int alignment, const QString &text, double angle, double spacing,
                    double widthScaling, gdi::ColorRef color) override {
        // Recorded before drawing, whatever outputText then answers. The size is entered as 0 and
        // widthScaling keeps its default of 1, so tests using this recorder cannot check either of
        // them.
        drawn.push_back({text, x, y, alignment, angle, 0, color});
        return modSTF::deviceTextMetrics().outputText(device, font, x, y, alignment, text, angle,
                                                      spacing, widthScaling, color);
    }

    // The text of each line, the strings joined in the order of their baselines.
    QStringList lines() const {
        // The map sorts by y, so lines come out from top to bottom, and strings of equal y are
        // joined in the order drawn: "Straight " and "bold", both at y 200, give "Straight bold".
        // This suits unturned text; strings whose baselines differ by even one mil count as
        // separate lines.
        std::map<int32_t, QString> byBaseline;
        for (const Drawn &d : drawn) byBaseline[d.y] += d.text;
        QStringList list;
        for (const auto &[y, text] : byBaseline) list << text;
        return list;
    }

    std::vector<Drawn> drawn;

private:
    // Held to be put back, not owned: it has to outlive this recorder.
    ITextMetricsProvider *m_previous;
};
} // namespace

TEST(TextOnDevices, EveryLayoutAtScreenAndPrinterResolution) {
    // Four pictures in all, with names such as text-layouts-mixed-300.
    for (int dpi : {96, 300}) {
        for (bool mixed : {false, true}) {
            const QImage picture = label(dpi, mixed);
            const QString name =
                QStringLiteral("text-layouts-%1-%2")
                    .arg(mixed ? QStringLiteral("mixed") : QStringLiteral("single"))
                    .arg(dpi);
            // The last argument is one five-hundredth of the picture's pixels, so it grows with
            // the resolution: 384 by 288 pixels give 221, and 1200 by 900 give 2160.
            EXPECT_TRUE(
                lwtest::matchesGolden(name, picture, 8, picture.width() * picture.height() / 500));
        }
    }
}

// Draws each paragraph in the same box at 96 and at 600 dpi and compares the recorded lines as
// text; their places are not compared.
TEST(TextOnDevices, SameAsScreenBreaksLinesAlikeOnEveryDevice) {
    // No preferences in the tests: the same-as-screen rule is on.
    const QString paragraph = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while seventy-two wizards quietly "
        "judge the boxing match; lines break where the screen breaks them.");
    const QString texts[] = {
        rtf(paragraph),
        rtf(QStringLiteral("\\b The quick\\b0  brown fox \\fs28 jumps\\fs20  over the \\i lazy "
                           "dog\\i0  while seventy-two \\cf1 wizards\\cf0  quietly judge the "
                           "boxing match; lines break where the screen breaks them.")),
    };
    for (const QString &text : texts) {
        QStringList lines[2];
        const int dpis[] = {96, 600};
        for (int i = 0; i < 2; ++i) {
            MilsDevice device(dpis[i], 3000, 3000);
            // Made anew for each resolution, so its list starts empty, and after the device, so it
            // is taken out again before the device goes.
            RecordingTextMetrics recording;
            clsTextBoxProperties layout;
            clsBoundingBox bounds(0, 0, 1700, 2800);
            ASSERT_TRUE(layout.computeCoordinates(QString(), &bounds));
            layout.draw(&device.picture, text, 100, 100);
            lines[i] = recording.lines();
        }
        // Without this, two empty lists or two unbroken lines would pass as equal. The message
        // shows where the screen's lines broke.
        ASSERT_GE(lines[0].size(), 4) << lines[0].join(u'|').toStdString();
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST(TextOnDevices, SameAsScreenCharactersSpanTheScreensWidth) {
    // Each character is placed where the device's own widths put it, the difference to the
    // screen's width spread over them: the string ends where the screen's measure ends.
    for (int dpi : {96, 300, 600}) {
        MilsDevice device(dpi, 3000, 3000);
        richtext::RichTextBox b = box(rtf("\\fs18 Illegible little lines, wide WWW"));
        // The font is read from the box's selection, so a character has to be selected first. The
        // device is passed as well, and the font is asked for again on each new one.
        modRTB::selectCharacter(&b, 0);
        const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
        const QString text = b.Text();
        for (double spacing : {0.0, 12.0}) {
            // The result has one entry more than the text has characters. Entry i, from 1 on, is
            // what the i-th character adds; entry 0 is left out of the sum below.
            const std::vector<int32_t> advances =
                modSTF::getCharacterAdvances(&device.picture, font, text, spacing, 1.0);
            ASSERT_EQ(advances.size(), size_t(text.size()) + 1);
            int32_t sum = 0;
            for (size_t i = 1; i < advances.size(); ++i) sum += advances[i];
            const int32_t reference =
                modSTF::getTextExtent(&device.picture, font, spacing, 1.0, text).width;
            // The advances are in pixels and the reference in mils, hence pixelWidth. The match
            // must be exact: if each advance were rounded on its own, the errors could add up
            // along the 32 characters.
            EXPECT_EQ(sum, device.picture.pixelWidth(reference)) << dpi << " " << spacing;
        }
    }
}

TEST(TextOnDevices, ALongLinesCharactersArePlacedInOnePass) {
    // 40,000 characters: each place is where the device's extent of the characters before it,
    // plus their share of the difference to the screen, puts it; worked out along the line,
    // not by measuring every prefix again (which took minutes).
    MilsDevice device(300, 3000, 3000);
    richtext::RichTextBox b = box(rtf("\\fs18 Illegible little lines, wide WWW"));
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
    // The piece added is 33 characters long, so the loop stops after 1213 of them, at 40,029
    // characters.
    QString text;
    while (text.size() < 40000) text += QStringLiteral("Illegible little lines, wide WWW ");
    const double spacing = 7;
    QElapsedTimer timer;
    // Started once the text is built and read before the checks below, so the limit of five
    // seconds covers the one call and not the prefixes this test measures itself.
    timer.start();
    const std::vector<int32_t> advances =
        modSTF::getCharacterAdvances(&device.picture, font, text, spacing, 1.0);
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(advances.size(), size_t(text.size()) + 1);
    // The share of one character in the difference between screen and device, in mils. Dividing by
    // a double keeps the fraction: 400 mils over 40,029 characters are about 0.01 each, which
    // whole numbers would turn into 0.
    const double d =
        (modSTF::getTextExtent(&device.picture, font, spacing, 1.0, text).width -
         modSTF::getDeviceTextExtent(&device.picture, font, spacing, 1.0, text).width) /
        double(text.size());
    int32_t place = 0;
    // The next length to check. It runs 1, 4, 13, 40, 121 and so on to 29,524, and the full length
    // is checked as well: eleven prefixes are measured instead of 40,029, close together at the
    // start and sparse later.
    qsizetype checked = 1;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Added before the test below skips ahead, since the place has to include the characters
        // that are not checked.
        place += advances[size_t(i)];
        if (i != checked && i != text.size()) continue;
        const double prefix =
            modSTF::getDeviceTextExtent(&device.picture, font, spacing, 1.0, text.left(i)).width;
        // The sum of whole-pixel advances has to equal the exact place rounded once. That holds at
        // each checked length only if rounding errors do not pile up from one character to the
        // next.
        EXPECT_EQ(place, device.picture.pixelWidth(prefix + double(i) * d)) << i;
        checked = checked * 3 + 1;
    }
}

TEST(TextOnDevices, SameAsScreenCharactersOfAStretchedLineEndWhereTheDeviceAndScreenPutIt) {
    // Stretched or narrowed, spaced or not: the characters end where the device's own extent
    // of the line, plus the difference to the screen's, puts the end.
    richtext::RichTextBox b = box(rtf("\\fs18 Illegible little lines, wide WWW"));
    const QString text = b.Text();
    for (int dpi : {300, 600}) {
        MilsDevice device(dpi, 3000, 3000);
        modRTB::selectCharacter(&b, 0);
        const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
        // One factor narrows and one widens, each with and without spacing, so a mistake in how
        // the two combine shows in at least one pairing.
        for (double widthScaling : {0.7, 1.6}) {
            for (double spacing : {0.0, 9.0}) {
                const std::vector<int32_t> advances = modSTF::getCharacterAdvances(
                    &device.picture, font, text, spacing, widthScaling);
                ASSERT_EQ(advances.size(), size_t(text.size()) + 1);
                int32_t end = 0;
                for (size_t i = 1; i < advances.size(); ++i) end += advances[i];
                const double own =
                    modSTF::getDeviceTextExtent(&device.picture, font, spacing, widthScaling, text)
                        .width;
                const double screen =
                    modSTF::getTextExtent(&device.picture, font, spacing, widthScaling, text).width;
                const double d = (screen - own) / double(text.size());
                // With an own width of 1000 mils, a screen width of 1032 and 32 characters, d is 1
                // and the end is 1000 + 32 = 1032, the screen's measure, which is then turned into
                // pixels.
                EXPECT_EQ(end, device.picture.pixelWidth(own + double(text.size()) * d))
                    << dpi << " dpi, width " << widthScaling << ", spacing " << spacing;
            }
        }
    }
}

TEST(TextOnDevices, ATabbedLinesPiecesStartAtTheStopsAfterWhatWentBefore) {
    // Pieces of very different widths: each starts at the first stop after the pieces before
    // it, as they measure on their own.
    RecordingTextMetrics recorder;
    const QStringList pieces = {QStringLiteral("WWWWWWWWWW"), QStringLiteral("i"),
                                QStringLiteral("Wi W"), QStringLiteral("\u00e9t\u00e9")};
    // This box supplies the font alone; the line drawn is handed to drawTabbedLine as a string.
    richtext::RichTextBox b = box(rtf("\\fs20 x"));
    for (int dpi : {300, 600}) {
        for (const double widthScaling : {1.0, 1.6}) {
            MilsDevice device(dpi, 8000, 3000);
            modRTB::selectCharacter(&b, 0);
            const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
            // One recorder serves all the devices and scalings, so the strings of the round before
            // have to go, or the count and the indices below would be wrong.
            recorder.drawn.clear();
            ASSERT_TRUE(modSTF::drawTabbedLine(&device.picture, 100, 500, &b, pieces.join(u'\t'), 0,
                                               4.0, widthScaling, 0));
            const std::vector<Drawn> &drawn = recorder.drawn;
            ASSERT_EQ(drawn.size(), size_t(pieces.size()));
            // Counted from the left end of the line, which is drawn at 100; the recorded x
            // therefore has to be 100 + start.
            int32_t start = 0;
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(drawn[size_t(i)].text, pieces[i]);
                EXPECT_EQ(drawn[size_t(i)].x, 100 + start)
                    << dpi << " dpi, width " << widthScaling << ", piece " << i;
                // The piece is measured with its tab and from where it starts, as the stop reached
                // depends on both. Were the stops 500 mils apart, a piece 620 wide starting at 0
                // would put the next at 1000, and one 50 wide from there would put the third at
                // 1500.
                start += modSTF::getTabbedTextWidth(&device.picture, font, start, 4.0, widthScaling,
                                                    pieces[i] + u'\t');
            }
        }
    }
}

TEST(TextOnDevices, WithoutSameAsScreenTextIsMeasuredOnTheDeviceItself) {
    ASSERT_TRUE(modMisc::createPreferences());
    // Preferences have to exist before the rule can be switched off; with none created it is on.
    modMisc::getPreferences()->setUseWYSIWYG(false);
    MilsDevice device(600, 3000, 3000);
    richtext::RichTextBox b = box(rtf("\\fs18 Illegible little lines"));
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(&b, &device.picture);
    const TextExtent own = modSTF::getDeviceTextExtent(&device.picture, font, 5.0, 1.0, b.Text());
    // Compares the whole extent and not the width alone. As an EXPECT it lets the test go on to
    // release the preferences.
    EXPECT_EQ(modSTF::getTextExtent(&device.picture, font, 5.0, 1.0, b.Text()), own);
    modMisc::releasePreferences();
    // With the preference back at its default, the printer measures what the screen shows.
    MilsDevice screen(96, 3000, 3000);
    modRTB::selectCharacter(&b, 0);
    const gdi::LogFont screenFont = modRTB::getSelectionLogFont(&b, &screen.picture);
    // Each side has the font made for its own device: the 600 dpi font measured under the rule
    // must give what the 96 dpi font measures on the screen device itself.
    EXPECT_EQ(modSTF::getTextExtent(&device.picture, font, 5.0, 1.0, b.Text()),
              modSTF::getDeviceTextExtent(&screen.picture, screenFont, 5.0, 1.0, b.Text()));
}

TEST(TextOnDevices, WithoutSameAsScreenSpacedRightAlignedLinesEndTogether) {
    // A character beyond 16 bits takes the spacing once where it is drawn: it is measured so
    // too, or the lines holding one end short of the others. Each line ends in "x".
    ASSERT_TRUE(modMisc::createPreferences());
    modMisc::getPreferences()->setUseWYSIWYG(false);
    // RTF writes a UTF-16 unit as a signed number: -10187 is 0xD835 and -9216 is 0xDC00, together
    // the one character U+1D400. The first line holds two such pairs, the second an "e" with a
    // combining accent (769 is U+0301), the third just the "x" the others are held against.
    const QString text = rtf(QStringLiteral("\\qr\\fs24 \\u-10187?\\u-9216?\\u-10187?\\u-9215?x"
                                            "\\par e\\u769?x\\par x"));
    for (int dpi : {96, 300}) {
        MilsDevice device(dpi, 3000, 1500);
        device.picture.setBackColor(0xFFFFFF);
        RecordingTextMetrics recording;
        clsStraightTextProperties layout;
        // Wide enough to show in pixels: 60 mils are nearly 6 pixels at 96 dpi and 18 at 300, so a
        // spacing counted once too often goes well past the tolerance of 1 below.
        layout.setSpacing(60);
        ASSERT_TRUE(layout.computeCoordinates(text));
        layout.draw(&device.picture, text, 100, 100);
        // One string per line, so drawn[k] is line k, which the neighbours k - 1 and k + 1 below
        // rely on.
        ASSERT_EQ(recording.drawn.size(), 3u);
        const QImage picture = device.picture.picture();
        // The rightmost ink of each line, between the baselines' midpoints.
        std::vector<int> rightEdges;
        for (size_t k = 0; k < 3; ++k) {
            const int baseline = device.picture.pixelY(recording.drawn[k].y);
            // Baselines at pixels 50 and 90 put the border between their lines at 70. The first
            // band starts at the top of the picture and the last one ends at its bottom.
            const int top =
                k == 0 ? 0 : (device.picture.pixelY(recording.drawn[k - 1].y) + baseline) / 2;
            const int bottom =
                k == 2 ? picture.height()
                       : (baseline + device.picture.pixelY(recording.drawn[k + 1].y)) / 2;
            // Stays -1 when a band has no dark pixel. Pixels count from the darker half of the
            // grey range on, so the faint rim of a smoothed letter does not move the edge.
            int right = -1;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qGray(picture.pixel(x, y)) < 128) right = std::max(right, x);
            rightEdges.push_back(right);
        }
        EXPECT_NEAR(rightEdges[0], rightEdges[2], 1) << dpi << " dpi";
        EXPECT_NEAR(rightEdges[1], rightEdges[2], 1) << dpi << " dpi";
    }
    modMisc::releasePreferences();
}

// Blocks are measured on a surface kept for it, not on a box lent for each measurement: every
// measure is the one a box just lent gives, whatever was measured before it, with and without
// same-as-screen, and no box of the pool is held.
TEST(TextOnDevices, ABlockMeasuresOnTheKeptSurfaceAsOnABoxJustLent) {
    struct Case {
        const char *body;
        double spacing, widthScaling;
    };
    const Case cases[] = {
        {"\\fs28 Straight text", 0, 1.0},
        {"\\fs20\\b Bold\\par two lines", 0, 1.0},
        {"\\fs40 Wide\\tab tabbed", 25, 1.6},
        {"\\fs24 Mixed \\b\\cf1 bold\\b0  and \\fs40 big", 10, 1.0},
        {"\\fs12\\i small \\u1046?\\u1078?", 0, 0.7},
    };
    for (bool sameAsScreen : {true, false}) {
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->setUseWYSIWYG(sameAsScreen);
        // The second pass runs backwards, so the cases are measured in the order 0 1 2 3 4 4 3 2 1
        // 0. Anything left on the kept surface by the case before would show as a different size
        // in one of the passes.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < int(std::size(cases)); ++k) {
                const Case &c = cases[pass == 0 ? k : int(std::size(cases)) - 1 - k];
                richtext::RichTextBox b = box(rtf(QString::fromLatin1(c.body)));
                int32_t keptWidth = 0, keptHeight = 0, lentWidth = 0, lentHeight = 0;
                ASSERT_TRUE(modFontRendering::measureText(modTextLayout::measuringSurface(), &b,
                                                          c.spacing, c.widthScaling, keptWidth,
                                                          keptHeight));
                // Lent for this round alone: it goes back to the pool at the end of the loop's
                // body, before the tags are looked at.
                clsPictureBox lent;
                devices::Surface *fresh = modTextLayout::measuringSurface(lent);
                ASSERT_NE(fresh, nullptr);
                ASSERT_TRUE(modFontRendering::measureText(fresh, &b, c.spacing, c.widthScaling,
                                                          lentWidth, lentHeight));
                // Both measures are compared as one size, so a failure prints width and height
                // together.
                EXPECT_EQ(QSize(keptWidth, keptHeight), QSize(lentWidth, lentHeight))
                    << c.body << (sameAsScreen ? " same as screen" : " on the device");
            }
        }
        modMisc::releasePreferences();
    }
    for (int i = 0; i < frmScratchPicBoxes::kPictureBoxes; ++i)
        EXPECT_EQ(frmScratchPicBoxes::instance().picTmp(i)->Tag(), QStringLiteral("FREE"));
}

// With every picture box lent a block cannot be measured, as when it took one: the pool says so
// (LW80) and the layout keeps its corners.
TEST(TextOnDevices, ABlockIsNotMeasuredWhileThePoolHasNoPictureBox) {
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    const QString text = rtf(QStringLiteral("\\fs28 Straight text"));
    clsStraightTextProperties layout;
    // Measured while boxes are free, with a text smaller than the one tried below: had the failed
    // attempt altered the corners, the comparison would show it.
    ASSERT_TRUE(layout.computeCoordinates(rtf(QStringLiteral("\\fs20 x"))));
    const auto before = layout.getBoundingBox();
    {
        // Holds all the picture boxes until the block ends, which hands them back for the attempt
        // after it.
        std::vector<clsPictureBox> all(frmScratchPicBoxes::kPictureBoxes);
        EXPECT_FALSE(layout.computeCoordinates(text));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.contains(QStringLiteral("LW80")));
        const auto after = layout.getBoundingBox();
        EXPECT_EQ(QRect(after->getX(), after->getY(), after->getWidth(), after->getHeight()),
                  QRect(before->getX(), before->getY(), before->getWidth(), before->getHeight()));
    }
    EXPECT_TRUE(layout.computeCoordinates(text));
    // Still the one message from before: the successful measurement added none.
    EXPECT_EQ(messages->shown().size(), 1u);
    ui::setMessageService(nullptr);
}

// While a text object is drawn the extents measured are kept for it: its block and picture are
// those of a layout measured and drawn without them, for lines of the same characters in other
// fonts, spacings and stretchings, on the screen and on a printer.
TEST(TextOnDevices, ExtentsKeptWhileATextIsDrawnDrawWhatMeasuringAgainDraws) {
    const char *const bodies[] = {
        "\\fs24 Same\\par\\b Same\\par\\b0\\fs40 Same\\par\\fs24\\i Same",
        "\\fs24 Same \\b Same \\b0\\fs40 Same\\tab Same",
        "\\qr\\fs24 Same\\tab Same\\par\\fs30 Same\\tab Same",
    };
    // Spacing first, then width scaling; each is varied on its own against the plain setting.
    const std::pair<double, double> settings[] = {{0, 1.0}, {30, 1.0}, {0, 1.5}};
    for (int dpi : {96, 600}) {
        for (const char *body : bodies) {
            for (const auto &[spacing, widthScaling] : settings) {
                const QString text = rtf(QString::fromLatin1(body));
                auto draw = [&](bool kept, QRect &block) {
                    // Declared first, so when present it spans both the measuring and the drawing
                    // and ends after the layout and the device. It is gone when the lambda
                    // returns, so no extents pass from one combination to the next.
                    std::optional<modSTF::ExtentsKeptWhileDrawing> extents;
                    if (kept) extents.emplace();
                    MilsDevice device(dpi, 3000, 1500);
                    device.picture.setBackColor(0xFFFFFF);
                    clsStraightTextProperties layout;
                    layout.setSpacing(spacing);
                    layout.setWidthScaling(widthScaling);
                    // EXPECT and not ASSERT: the lambda returns a picture, and a failing ASSERT
                    // can only leave a function that returns nothing.
                    EXPECT_TRUE(layout.computeCoordinates(text));
                    const auto b = layout.getBoundingBox();
                    block = QRect(b->getX(), b->getY(), b->getWidth(), b->getHeight());
                    layout.draw(&device.picture, text, 100, 100);
                    return device.picture.picture();
                };
                QRect measured, keptBlock;
                const QImage expected = draw(false, measured);
                const QImage picture = draw(true, keptBlock);
                EXPECT_EQ(keptBlock, measured) << body << " at " << dpi;
                // Compared pixel for pixel with no tolerance, since both pictures come from the
                // same fonts in the same run.
                EXPECT_TRUE(picture == expected) << body << " at " << dpi << " spacing " << spacing
                                                 << " scaling " << widthScaling;
            }
        }
    }
}

// Chinese with emoji pasted into a text (joined sequences, skin tones, flags, variation
// selectors, the lone halves of pairs that bad input leaves), in one format and with a run that
// ends inside a pair: the saved text keeps every character, and every one of them is drawn,
// straight and round.
TEST(TextOnDevices, ChineseWithEmojiIsSavedAndDrawnWhole) {
    // In the third text a Chinese character stands between the two halves, so they are lone units
    // and do not form a pair.
    const QString texts[] = {
        QString::fromUtf8("中文😀测试👍🏽文字"),
        QString::fromUtf8("家👨‍👩‍👧 🇫🇷 ✌️"),
        QString(u'a') + QChar(0xD83D) + QString::fromUtf8("中") + QChar(0xDE00) + u'b',
    };
    for (const QString &text : texts) {
        for (const bool mixed : {false, true}) {
            SCOPED_TRACE((text + (mixed ? " mixed" : "")).toStdString());
            richtext::RichTextBox pasted = box(rtf("\\fs28 x"));
            modRTB::selectAllText(&pasted);
            pasted.setSelText(text);
            if (mixed) { // a larger run that ends between the halves of the first pair
                // All three texts contain the unit 0xD83D. In the first it is at index 2, so the
                // range covers 3 units and stops after the first half of the emoji; the size then
                // changes from 14 to 20 points in the middle of the pair.
                modRTB::selectRange(&pasted, 0, int32_t(text.indexOf(QChar(0xD83D))) + 1);
                pasted.setSelFontSize(20);
            }
            const QString saved = pasted.TextRTF();
            // Read back by a new box, so the comparison covers both the writing of the RTF and its
            // reading.
            EXPECT_EQ(box(saved).Text(), text);

            MilsDevice device(300, 4000, 3000);
            device.picture.setBackColor(0xFFFFFF);
            // The picture has to be white before drawing, as the count at the end takes anything
            // else for ink.
            device.picture.cls();
            RecordingTextMetrics metrics;
            clsStraightTextProperties straight;
            ASSERT_TRUE(straight.computeCoordinates(saved));
            straight.draw(&device.picture, saved, 200, 200);
            // All the runs share one baseline and are joined unit by unit, so a pair split between
            // two runs is whole again here.
            EXPECT_EQ(metrics.lines(), QStringList{text});
            metrics.drawn.clear();
            clsCircularTextProperties circular;
            clsBoundingBox bounds(200, 800, 2000, 2000);
            ASSERT_TRUE(circular.computeCoordinates(QString(), &bounds));
            circular.draw(&device.picture, saved, 200, 800);
            // Round text has its characters at differing heights, so lines() would sort them
            // apart; they are joined in the order drawn instead.
            QString round;
            for (const Drawn &d : metrics.drawn) round += d.text;
            EXPECT_EQ(round, QString(text).remove(u' ')); // a blank on its own draws nothing
            const QImage picture = device.picture.picture();
            // Counts the pixels of both drawings that are not pure white; the mask leaves out the
            // alpha byte. The recorded strings show what was asked for, this shows that something
            // reached the picture.
            int ink = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ink += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_GT(ink, 1000);
        }
    }
}
