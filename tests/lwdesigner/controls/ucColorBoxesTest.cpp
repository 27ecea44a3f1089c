/*
 * Checks the colour conversions and the group of number boxes that shows one colour as RGB, HSV,
 * CMYK and hexadecimal. A table of known colours is read from a fixture file and used twice: for
 * the conversion functions at full precision, and for the rounded numbers the boxes show after
 * typing. The other tests type into single boxes and look at the rest, at the signal raised and at
 * the messages shown. They share a fixture that replaces the message service with a scripted one,
 * so a refusal is recorded and can be read afterwards.
 */
#include "lwdesigner/controls/ucColorBoxes.h"
#include "TestSupport.h"
#include "foundation/modMisc.h"
#include "graphics/modColorGraphics.h"
#include "lwdesigner/controls/ucHexBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace modColorGraphics;

namespace {
// One line of colour_models.tsv (made by make_colour_models.py with Python's colorsys).
struct ModelCase {
    // Red, green and blue from 0 to 255.
    int rgb[3];
    double hsv[3];  // hue in degrees, saturation and value 0 to 1
    double cmyk[4]; // 0 to 1
    int boxes[7];   // H, S, V, C, M, Y, K as the boxes show them
};

// Returns an empty list when the file cannot be opened, which the first test catches by asking for
// more than 300 cases.
std::vector<ModelCase> readModelCases() {
    std::vector<ModelCase> cases;
    QFile file(lwtest::fixturePath(QStringLiteral("lwdesigner/controls/colour_models.tsv")));
    if (!file.open(QIODevice::ReadOnly)) return cases;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.startsWith(u'#') || line.isEmpty()) continue;
        const QStringList f = line.split(u'\t');
        // 3 RGB, 3 HSV, 4 CMYK and 7 box numbers make 17 columns. Lines with another count are
        // skipped, so a new column needs this number and the offsets below changed together.
        if (f.size() != 17) continue;
        ModelCase c{};
        for (int i = 0; i < 3; ++i) c.rgb[i] = f[i].toInt();
        for (int i = 0; i < 3; ++i) c.hsv[i] = f[3 + i].toDouble();
        for (int i = 0; i < 4; ++i) c.cmyk[i] = f[6 + i].toDouble();
        for (int i = 0; i < 7; ++i) c.boxes[i] = f[10 + i].toInt();
        cases.push_back(c);
    }
    return cases;
}

QString caseName(const ModelCase &c) {
    return QStringLiteral("RGB %1,%2,%3").arg(c.rgb[0]).arg(c.rgb[1]).arg(c.rgb[2]);
}

// Turns a fraction into a channel number by rounding, not cutting: 0.5 * 255 = 127.5 gives 128.
int byte(double fraction) {
    return int(std::nearbyint(fraction * 255));
}

TEST(ColourModels, RgbToHsvAndCmykAndBackAgreeWithTheFixtures) {
    const auto cases = readModelCases();
    ASSERT_GT(cases.size(), 300u);
    for (const auto &c : cases) {
        const double r = c.rgb[0] / 255.0, g = c.rgb[1] / 255.0, b = c.rgb[2] / 255.0;
        double h = 0, s = 0, v = 0;
        // The functions take channels from 0 to 1 and return the hue in degrees, which is why the
        // hue is compared with a wider tolerance than the fractions.
        convertRGBToHSV(r, g, b, h, s, v);
        const bool black = c.rgb[0] == 0 && c.rgb[1] == 0 && c.rgb[2] == 0;
        // colorsys gives black hue 0; here black has no hue (-1).
        EXPECT_NEAR(h, black ? -1 : c.hsv[0], 1e-9) << caseName(c).toStdString();
        EXPECT_NEAR(s, c.hsv[1], 1e-12) << caseName(c).toStdString();
        EXPECT_NEAR(v, c.hsv[2], 1e-12) << caseName(c).toStdString();
        double cy = 0, m = 0, y = 0, k = 0;
        convertRGBToCMYK(r, g, b, cy, m, y, k);
        EXPECT_NEAR(cy, c.cmyk[0], 1e-12) << caseName(c).toStdString();
        EXPECT_NEAR(m, c.cmyk[1], 1e-12) << caseName(c).toStdString();
        EXPECT_NEAR(y, c.cmyk[2], 1e-12) << caseName(c).toStdString();
        EXPECT_NEAR(k, c.cmyk[3], 1e-12) << caseName(c).toStdString();

        // Starting at -1 makes an output that was never set fail, as byte(-1) is -255 and matches
        // no channel.
        double br = -1, bg = -1, bb = -1;
        // Black goes back with hue -1, so the conversion has to accept that hue and still give 0,
        // 0, 0.
        convertHSVToRGB(h, s, v, br, bg, bb);
        EXPECT_EQ(std::tuple(byte(br), byte(bg), byte(bb)),
                  std::tuple(c.rgb[0], c.rgb[1], c.rgb[2]))
            << "HSV back " << caseName(c).toStdString();
        convertCMYKToRGB(cy, m, y, k, br, bg, bb);
        EXPECT_EQ(std::tuple(byte(br), byte(bg), byte(bb)),
                  std::tuple(c.rgb[0], c.rgb[1], c.rgb[2]))
            << "CMYK back " << caseName(c).toStdString();
    }
}

struct Boxes {
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    // The control is a member and is built before this body runs, so the services are set after it
    // exists but before a test types anything.
    Boxes() {
        ui::setMessageService(messages);
        modL10::installServices();
    }
    // Clears the shared services again so that the next test does not find this one's. This runs
    // before the control itself is destroyed.
    ~Boxes() {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
    }
    ucColorBoxes control;
    // Takes any of the control's box groups, whatever its length, and lists the texts in box
    // order.
    QStringList texts(const auto &group) const {
        QStringList out;
        for (const QLineEdit *box : group) out << box->text();
        return out;
    }
    // Backspace is sent separately so that an empty text really empties the box; typing nothing
    // over a selection would leave the old number. The keys arrive one by one, so the control also
    // sees the unfinished numbers on the way.
    void type(QLineEdit *box, const QString &text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The keyboard leaves the box.
    static void leave(QLineEdit *box) {
        // The event is sent directly, so the box needs neither a shown window nor the real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
};

TEST(ucColorBoxes, TypedRgbShowsTheFixturesHsvCmykAndHexNumbers) {
    Boxes b;
    for (const auto &c : readModelCases()) {
        // Starts from black so that nothing of the previous case is left in the boxes.
        b.control.setColor(0, 0, 0);
        // Set the first two channels quietly, then type the third as the user would.
        b.control.txtRGB[0]->setText(QString::number(c.rgb[0]));
        b.control.txtRGB[1]->setText(QString::number(c.rgb[1]));
        // This is the edit that makes the control read all three channels. It works for a channel
        // of 0 too, because the box is emptied first.
        b.type(b.control.txtRGB[2], QString::number(c.rgb[2]));
        const QStringList expected = {QString::number(c.boxes[0]), QString::number(c.boxes[1]),
                                      QString::number(c.boxes[2]), QString::number(c.boxes[3]),
                                      QString::number(c.boxes[4]), QString::number(c.boxes[5]),
                                      QString::number(c.boxes[6])};
        EXPECT_EQ(b.texts(b.control.txtHSV) + b.texts(b.control.txtCMYK), expected)
            << caseName(c).toStdString();
        // The colour number has red in the lowest byte: 255, 128, 0 gives 0x0080FF.
        EXPECT_EQ(b.control.hexBox()->getColor(), c.rgb[0] | c.rgb[1] << 8 | c.rgb[2] << 16)
            << caseName(c).toStdString();
    }
}

// A group's whole numbers rewrite the other groups as they are typed; any other text changes
// nothing and is refused when the box is left, naming the box's range, the colour from before
// the edit shown again in every box ("256" once became 255, "2.5" 25, "1e3" 13 and an emptied
// box 0).
TEST(ucColorBoxes, EachGroupRewritesTheOthersOrIsRefusedNamingItsRange) {
    struct Case {
        const char *name;
        int group; // 0 RGB, 1 HSV, 2 CMYK
        int box;
        const char *typed;
        const char *rgb; // the RGB group after leaving
        const char *hsv;
        const char *cmyk;
        const char *said; // the refusal's beginning; "" when none
    };
    // Each starts from RGB 128, 64, 0 (H 30, S 100, V 50; C 0, M 50, Y 100, K 50).
    const char *start[] = {"128 64 0", "30 100 50", "0 50 100 50"};
    // Some worked rows: key 50 with magenta 50 gives green 0.5 * 0.5 * 255 = 63.75, so 64 again;
    // 255, 64, 0 has hue 60 * 64 / 255 = 15.06, shown as 15; and a typed hue of 360 stays 360 in
    // its box although the colour is that of hue 0.
    const Case cases[] = {
        {"red above 255", 0, 0, "256", start[0], start[1], start[2],
         "\"256\" is out of range: the value must be from 0 to 255."},
        {"hue above 360", 1, 0, "400", start[0], start[1], start[2],
         "\"400\" is out of range: the value must be from 0 to 360."},
        {"a fraction", 0, 1, "2.5", start[0], start[1], start[2],
         "\"2.5\" is not a whole number: the value must be a whole number from 0 to 255."},
        {"an exponent", 0, 0, "1e3", start[0], start[1], start[2], "\"1e3\" is not a whole number"},
        {"a thousands separator", 0, 0, "1,000", start[0], start[1], start[2],
         "\"1,000\" is not a whole number: type digits only"},
        {"letters", 2, 1, "12abc", start[0], start[1], start[2], "\"12abc\" is not a whole number"},
        {"a sign", 0, 2, "-1", start[0], start[1], start[2], "\"-1\" is out of range"},
        {"an emptied box says nothing", 0, 1, "", start[0], start[1], start[2], ""},
        {"the CMYK the colour shows gives it back", 2, 3, "50", "128 64 0", "30 100 50",
         "0 50 100 50", ""},
        {"a tie of red and green takes the red formula", 0, 1, "128", "128 128 0", "60 100 50",
         "0 0 100 50", ""},
        {"blanks around a number", 0, 0, " 255 ", "255 64 0", "15 100 100", "0 75 100 0", ""},
        {"hue 360, which is hue 0", 1, 0, "360", "128 0 0", "360 100 50", "0 100 100 50", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Boxes b;
        // The value is 128 / 255 and not 0.5, so that the exact comparison after a refusal can
        // tell the kept colour from one worked out again from the rounded boxes.
        b.control.setColor(30, 1, 128 / 255.0);
        ASSERT_EQ(b.texts(b.control.txtRGB).join(u' '), QStringLiteral("128 64 0"));
        QSignalSpy spy(&b.control, &ucColorBoxes::colorChanged);
        QLineEdit *box = c.group == 0   ? b.control.txtRGB[c.box]
                         : c.group == 1 ? b.control.txtHSV[c.box]
                                        : b.control.txtCMYK[c.box];
        // A refused text may begin with valid numbers: "256" passes through 2 and 25, which
        // rewrite the other groups before the box is left.
        b.type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "every character kept";
        Boxes::leave(box);
        EXPECT_EQ(b.texts(b.control.txtRGB).join(u' '), QLatin1String(c.rgb));
        EXPECT_EQ(b.texts(b.control.txtHSV).join(u' '), QLatin1String(c.hsv));
        EXPECT_EQ(b.texts(b.control.txtCMYK).join(u' '), QLatin1String(c.cmyk));
        double h = 0, s = 0, v = 0;
        b.control.getColor(h, s, v);
        const QString said = QString::fromLatin1(c.said);
        // One message for a refusal and none otherwise. The test stops here on a wrong count, so
        // the first message is read only when there is one.
        ASSERT_EQ(b.messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            // Only the beginning is compared, as several rows give just the first words of the
            // message.
            EXPECT_TRUE(b.messages->shown()[0].text.startsWith(said))
                << b.messages->shown()[0].text.toStdString();
            EXPECT_EQ(std::tuple(h, s, v), std::tuple(30.0, 1.0, 128 / 255.0));
            // What was raised on the way ends with the colour from before.
            if (!spy.isEmpty()) {
                EXPECT_EQ(spy.last().at(0).toDouble(), 30.0);
            }
        }
    }
}

TEST(ucColorBoxes, BlackShowsHueZeroAndKeyOnlyAndSetColorRaisesNothing) {
    Boxes b;
    QSignalSpy spy(&b.control, &ucColorBoxes::colorChanged);
    b.control.setColor(-1, 0, 0);
    EXPECT_EQ(b.texts(b.control.txtHSV).join(u' '), QStringLiteral("0 0 0"));
    EXPECT_EQ(b.texts(b.control.txtCMYK).join(u' '), QStringLiteral("0 0 0 100"));
    b.control.setColor(200, 0.25, 0.75); // changes the hexadecimal box too
    // Blue is 0.75 * 255 = 191 (BF), red 0.75 * 0.75 * 255 = 143 (8F), and green, a third of the
    // way from blue to red at hue 200, is 175 (AF).
    EXPECT_EQ(b.control.hexBox()->getHexColor(), QStringLiteral("8FAFBF"));
    EXPECT_EQ(spy.count(), 0);

    // Typing black: the hue is kept as -1 while the box shows 0.
    b.type(b.control.txtRGB[0], QStringLiteral("0"));
    b.type(b.control.txtRGB[1], QStringLiteral("0"));
    b.type(b.control.txtRGB[2], QStringLiteral("0"));
    double h = 0, s = 0, v = 0;
    b.control.getColor(h, s, v);
    EXPECT_EQ(std::tuple(h, s, v), std::tuple(-1.0, 0.0, 0.0));
    EXPECT_EQ(b.control.txtHSV[0]->text(), QStringLiteral("0"));
    // Stops the test before the last signal is read from an empty list.
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).toDouble(), -1.0);
}

TEST(ucColorBoxes, HexTypingRewritesTheNumberGroups) {
    Boxes b;
    QSignalSpy spy(&b.control, &ucColorBoxes::colorChanged);
    QLineEdit *hex = b.control.hexBox()->textBox();
    // Six keys are typed but one signal is expected, so the unfinished codes must raise nothing.
    // The hue is 60 * 128 / 255 = 30.1, shown as 30.
    b.type(hex, QStringLiteral("FF8000"));
    EXPECT_EQ(b.texts(b.control.txtRGB).join(u' '), QStringLiteral("255 128 0"));
    EXPECT_EQ(b.texts(b.control.txtHSV).join(u' '), QStringLiteral("30 100 100"));
    EXPECT_EQ(spy.count(), 1); // the whole colour, once
}
} // namespace
