/*
 * Gives text tests predictable measurements and ready input. While it lives, the fake provider
 * replaces real font metrics with simple multiples of the point size and records text output
 * instead of drawing it. The remaining helpers supply a device scaled in mils, wrap text in a
 * small RTF document, read font sizes character by character, and use up the free boxes of the
 * rich text pool.
 */
#include "TextFixtures.h"

#include "objects/clsRtfBox.h"
#include "platform/richtext/RichTextBoxPool.h"

#include "objects/modRTB.h"
#include "platform/devices/Surface.h"

#include <cmath>

namespace texttest {
namespace {
// The font's size in points from its height in the device's pixels.
int pointsOf(devices::Surface *device, const gdi::LogFont &font) {
    // The height may be negative, as LOGFONT allows, so its sign is dropped: -16 pixels at 96 dpi
    // gives 16 * 72 / 96 = 12 points.
    return int(std::lround(std::abs(font.height) * 72.0 / device->dpiY()));
}

double characterWidth(QChar c, int points) {
    const double p = points;
    switch (c.unicode()) {
    case u'W':
        return 30 * p;
    case u'i':
        return 5 * p;
    case u'l':
        return 3 * p;
    case u'.':
        return 1.5 * p;
    default:
        return 10 * p;
    }
}
} // namespace

// Setting the provider returns the one it replaces, which the destructor puts back. Nested fakes
// must therefore end in reverse order.
FakeTextMetrics::FakeTextMetrics() : m_previous(modSTF::setTextMetricsProvider(this)) {}

FakeTextMetrics::~FakeTextMetrics() {
    modSTF::setTextMetricsProvider(m_previous);
}

gdi::TextMetrics FakeTextMetrics::getTextMetricsInMils(devices::Surface *device,
                                                       const gdi::LogFont &font) {
    const int p = pointsOf(device, font);
    gdi::TextMetrics m;
    // Ascent and descent add up to the height: at 12 points 192 + 48 = 240 mils.
    m.height = 20 * p;
    m.ascent = 16 * p;
    m.descent = 4 * p;
    // The leading is given for 10 points and scales with the size; the overhang below does not.
    m.externalLeading = externalLeading * p / 10;
    m.aveCharWidth = 10 * p;
    m.overhang = overhang;
    return m;
}

TextExtent FakeTextMetrics::getTextExtent(devices::Surface *device, const gdi::LogFont &font,
                                          double spacing, double widthScaling,
                                          const QString &text) {
    const int p = pointsOf(device, font);
    double w = 0;
    // Spacing is added after each character, the last included, and is not scaled: "Wi" at 10
    // points with spacing 2 and scaling 1 measures 302 + 52 = 354.
    for (QChar c : text) w += characterWidth(c, p) * widthScaling + spacing;
    return {int32_t(std::nearbyint(w)), 20 * p};
}

bool FakeTextMetrics::outputText(devices::Surface *device, const gdi::LogFont &font, int32_t x,
                                 int32_t y, int alignment, const QString &text, double angle,
                                 double, double widthScaling, gdi::ColorRef color) {
    drawn.push_back({text, x, y, alignment, angle, pointsOf(device, font), color, widthScaling});
    return true;
}

QStringList FakeTextMetrics::texts() const {
    QStringList list;
    for (const Drawn &d : drawn) list << d.text;
    return list;
}

MilsDevice::MilsDevice(int dpi, int widthMils, int heightMils)
    : picture(widthMils * dpi / 1000, heightMils * dpi / 1000, dpi) {
    picture.setUserScale(0, 0, widthMils, heightMils);
}

QString rtf(const QString &body) {
    // \fs counts half points, so the text starts at 10 points. The body is inserted as it is and
    // may use colours 1, red, and 2, blue; literal braces or backslashes must already be escaped.
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl ;"
                          "\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 ") +
           body + u'}';
}

richtext::RichTextBox box(const QString &rtfOrText) {
    richtext::RichTextBox b;
    b.setTextRTF(rtfOrText);
    return b;
}

std::vector<int> fontSizes(const QString &rtfText) {
    richtext::RichTextBox b = box(rtfText);
    std::vector<int> sizes;
    const int n = int(b.Text().size());
    for (int i = 0; i < n; ++i) {
        // Line ends are skipped, so positions in the result match the text only up to the first
        // break.
        if (b.Text()[i] == u'\r' || b.Text()[i] == u'\n') continue;
        modRTB::selectCharacter(&b, i);
        sizes.push_back(modRTB::getSelFontSize(&b));
    }
    return sizes;
}

EveryBoxLent::EveryBoxLent() {
    // Each new clsRtfBox has to take a box from the pool, or this loop would not end. Keeping them
    // in held stops them from being released early.
    while (richtext::RichTextBoxPool::instance().freeCount() > 0)
        held.push_back(std::make_unique<clsRtfBox>());
}

EveryBoxLent::~EveryBoxLent() = default;

} // namespace texttest
