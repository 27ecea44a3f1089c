#include "modSTF.h"

#include "TextTurn.h"
#include "modRTB.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/modGDI.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"

#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace modSTF {
namespace {
using geometry::fits;
using geometry::roundOrZero;
using geometry::roundToInt;

// The screen's resolution: the reference every WYSIWYG measure is taken at.
constexpr int kReferenceDpi = 96;

bool useWysiwyg() {
    const auto preferences = modMisc::getPreferences();
    return !preferences || preferences->getUseWYSIWYG();
}

// Pixels of a device at dpi to mils.
double pixelsToMils(double pixels, int dpi) {
    return dpi > 0 ? pixels * 1000.0 / dpi : 0.0;
}

// Whether the code unit at i takes the spacing on the device: a character beyond 16 bits takes
// it once, as the device draws it, on its first unit.
bool takesSpacing(const QString &text, qsizetype i) {
    return !(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
}

// The characters of the text that take the spacing on the device.
qsizetype spacedCharacters(const QString &text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (takesSpacing(text, i)) ++n;
    return n;
}
} // namespace

// A line is drawn segment by segment, and each segment's extent is asked for twice: to place
// its characters and to go on past it; a text is measured before it is drawn, on the measuring
// surface and again on the device. While a line or a text object is drawn the reference extents
// asked for are kept with everything they are worked out from: the font at the reference
// resolution, the spacing, the width scaling and the text.
struct KeptExtent {
    gdi::LogFont font;
    double spacing;
    double widthScaling;
    QString text;
    TextExtent extent;
};
namespace {
thread_local std::vector<KeptExtent> *t_keptExtents = nullptr;
} // namespace

// An inner scope keeps what it measures with the outer one's.
ExtentsKeptWhileDrawing::ExtentsKeptWhileDrawing() {
    if (t_keptExtents) return;
    m_kept = std::make_unique<std::vector<KeptExtent>>();
    t_keptExtents = m_kept.get();
}

ExtentsKeptWhileDrawing::~ExtentsKeptWhileDrawing() {
    if (m_kept) t_keptExtents = nullptr;
}

namespace {
// The device's own GDI text: what the renderers measure and draw with unless told otherwise.
class DeviceTextMetrics final : public ITextMetricsProvider {
public:
    gdi::TextMetrics getTextMetricsInMils(Surface *device, const gdi::LogFont &font) override {
        gdi::TextMetrics m = modGDI::gdiGetTextMetrics(&device->dc(), font);
        auto vertical = [&](int &v) { v = roundOrZero(pixelsToMils(v, device->dpiY())); };
        auto horizontal = [&](int &v) { v = roundOrZero(pixelsToMils(v, device->dpiX())); };
        vertical(m.height);
        vertical(m.ascent);
        vertical(m.descent);
        vertical(m.internalLeading);
        vertical(m.externalLeading);
        horizontal(m.aveCharWidth);
        horizontal(m.maxCharWidth);
        horizontal(m.overhang);
        return m;
    }

    TextExtent getTextExtent(Surface *device, const gdi::LogFont &font, double spacing,
                             double widthScaling, const QString &text) override {
        if (!useWysiwyg()) return getDeviceTextExtent(device, font, spacing, widthScaling, text);
        // Measured at the reference resolution: the device counts by its vertical resolution.
        const int dpiY = device->dpiY();
        // The font keeps its size in points: its pixel height scales with the resolution.
        gdi::LogFont f = font;
        f.height = roundOrZero(double(kReferenceDpi) / dpiY * font.height);
        if (t_keptExtents) {
            for (const KeptExtent &k : *t_keptExtents)
                if (k.spacing == spacing && k.widthScaling == widthScaling && k.text == text &&
                    k.font == f)
                    return k.extent;
        }
        gdi::Dc reference(static_cast<QPaintDevice *>(nullptr), kReferenceDpi, kReferenceDpi);
        const QSize cx = modGDI::gdiGetTextExtent(&reference, f, widthScaling, text);
        const TextExtent extent{
            roundOrZero(spacing * text.size() + pixelsToMils(cx.width(), kReferenceDpi)),
            roundOrZero(pixelsToMils(cx.height(), kReferenceDpi))};
        if (t_keptExtents) t_keptExtents->push_back({f, spacing, widthScaling, text, extent});
        return extent;
    }

    bool outputText(Surface *device, const gdi::LogFont &font, int32_t x, int32_t y, int alignment,
                    const QString &text, double angle, double spacing, double widthScaling,
                    gdi::ColorRef color) override {
        // The zoom of the device applies to the font, which stays at least one pixel high.
        gdi::LogFont scaled = font;
        scaled.height =
            std::min(-1, roundOrZero(double(font.height) * device->deviceScaleFactor()));
        const int px = device->pixelX(x), py = device->pixelY(y);
        const int background = device->fontTransparent() ? gdi::TRANSPARENT : gdi::OPAQUE;
        if (useWysiwyg()) {
            const std::vector<int32_t> advances =
                getCharacterAdvances(device, font, text, spacing, widthScaling);
            return modGDI::gdiExtTextOut(&device->dc(), scaled, px, py, alignment, 0, text, angle,
                                         widthScaling, background, color,
                                         std::vector<int>(advances.begin(), advances.end()));
        }
        return modGDI::gdiTextOut(&device->dc(), scaled, px, py, alignment, 0, text, angle,
                                  device->pixelWidth(spacing), widthScaling, background, color, 0);
    }
};

DeviceTextMetrics g_deviceMetrics;
ITextMetricsProvider *g_installedMetrics = nullptr;

ITextMetricsProvider &metrics() {
    return g_installedMetrics ? *g_installedMetrics : g_deviceMetrics;
}

bool isLineBreakString(const QString &s) {
    return s.isEmpty() || s == u"\r\n" || s == u"\n" || s == u"\r";
}

int32_t lineAdvance(const gdi::TextMetrics &tm) {
    return tm.height + tm.externalLeading;
}

// Rounded to four decimals, as the angles along an ellipse are kept (fixed point).
double fixedPoint(double v) {
    return std::nearbyint(v * 10000.0) / 10000.0;
}
} // namespace

QList<qsizetype> characterLengths(const QString &text) {
    QList<qsizetype> lengths;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() > start) {
        lengths.append(finder.position() - start);
        start = finder.position();
    }
    return lengths;
}

bool holdsRightToLeft(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO ||
               d == QChar::DirRLI;
    });
}

std::vector<ShownCharacter> charactersInDisplayOrder(const QString &line) {
    std::vector<ShownCharacter> characters;
    qsizetype at = 0;
    for (const qsizetype length : characterLengths(line)) {
        characters.push_back({at, length, false});
        at += length;
    }
    // The order needs the application's font database; without it the text keeps its order.
    if (!holdsRightToLeft(line) || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return characters;
    QTextLayout layout(line);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine shown = layout.createLine();
    layout.endLayout();
    if (!shown.isValid()) return characters;
    // Each character where its glyphs stand (the caret's place when it has none).
    std::vector<double> x(characters.size(), 0);
    for (size_t i = 0; i < characters.size(); ++i) {
        ShownCharacter &c = characters[i];
        x[i] = std::numeric_limits<double>::max();
        for (const QGlyphRun &glyphs : shown.glyphRuns(int(c.start), int(c.length))) {
            c.rightToLeft = c.rightToLeft || glyphs.isRightToLeft();
            for (const QPointF &position : glyphs.positions()) x[i] = std::min(x[i], position.x());
        }
        if (x[i] == std::numeric_limits<double>::max()) x[i] = shown.cursorToX(int(c.start));
    }
    std::vector<size_t> order(characters.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return x[a] < x[b]; });
    std::vector<ShownCharacter> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order) sorted.push_back(characters[i]);
    return sorted;
}

QString joinedForm(const QString &line, qsizetype start, qsizetype length,
                   const QString &character) {
    constexpr QChar kJoiner(0x200D);
    if (start < 0 || length <= 0 || start + length > line.size()) return character;
    const auto typeAt = [&](qsizetype i, qsizetype step) {
        // Marks between letters are passed over: they do not break a join.
        while (i >= 0 && i < line.size() && line.at(i).joiningType() == QChar::Joining_Transparent)
            i += step;
        return i >= 0 && i < line.size() ? line.at(i).joiningType() : QChar::Joining_None;
    };
    const QChar::JoiningType own = line.at(start).joiningType();
    const QChar::JoiningType before = typeAt(start - 1, -1), after = typeAt(start + length, 1);
    const auto joinsItsNext = [](QChar::JoiningType t) {
        return t == QChar::Joining_Dual || t == QChar::Joining_Left || t == QChar::Joining_Causing;
    };
    const auto joinsItsPrevious = [](QChar::JoiningType t) {
        return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
    };
    QString form = character;
    if (joinsItsPrevious(own) && joinsItsNext(before)) form.prepend(kJoiner);
    if (joinsItsNext(own) && joinsItsPrevious(after)) form.append(kJoiner);
    return form;
}

double usableWidthScaling(double widthScaling) {
    return std::isfinite(widthScaling) && widthScaling > 0 ? widthScaling : 1.0;
}

ITextMetricsProvider &deviceTextMetrics() {
    return g_deviceMetrics;
}

ITextMetricsProvider *setTextMetricsProvider(ITextMetricsProvider *provider) {
    ITextMetricsProvider *previous = g_installedMetrics;
    g_installedMetrics = provider;
    return previous;
}

QStringList splitAtTabs(const QString &text) {
    if (text.isEmpty()) return {};
    return text.split(u'\t');
}

int32_t getAlignmentOffset(int32_t availableWidth, int32_t lineWidth, int32_t alignment) {
    const int64_t free = int64_t(availableWidth) - lineWidth;
    switch (alignment) {
    case richtext::AlignRight:
        return fits(free) ? int32_t(free) : 0;
    case richtext::AlignCenter:
        return fits(free / 2) ? int32_t(free / 2) : 0; // truncated towards zero
    default:
        return 0;
    }
}

gdi::TextMetrics getTextMetricsInMils(Surface *device, const gdi::LogFont &font) {
    if (!device) return {};
    return metrics().getTextMetricsInMils(device, font);
}

TextExtent getTextExtent(Surface *device, const gdi::LogFont &font, double spacing,
                         double widthScaling, const QString &text) {
    if (!device) return {};
    return metrics().getTextExtent(device, font, spacing, usableWidthScaling(widthScaling), text);
}

TextExtent getDeviceTextExtent(Surface *device, const gdi::LogFont &font, double spacing,
                               double widthScaling, const QString &text) {
    if (!device) return {};
    const double f = device->deviceScaleFactor();
    if (!(f > 0)) return {};
    gdi::LogFont scaled = font;
    scaled.height = roundOrZero(font.height * f);
    const QSize cx =
        modGDI::gdiGetTextExtent(&device->dc(), scaled, usableWidthScaling(widthScaling), text);
    return {roundOrZero(spacing * double(spacedCharacters(text)) +
                        pixelsToMils(cx.width(), device->dpiX()) / f),
            roundOrZero(pixelsToMils(cx.height(), device->dpiY()) / f)};
}

std::vector<int32_t> getCharacterAdvances(Surface *device, const gdi::LogFont &font,
                                          const QString &text, double spacing,
                                          double widthScaling) {
    const qsizetype n = text.size();
    std::vector<int32_t> advances(size_t(n) + 1, 0);
    if (!device || n == 0) return advances;
    const double reference = getTextExtent(device, font, spacing, widthScaling, text).width;
    // Each prefix's device extent, as getDeviceTextExtent gives it, from the pixel advances
    // accumulated along the line: one measurement of the line, not one per prefix, and the
    // whole line's is the last.
    const double f = device->deviceScaleFactor();
    if (!(f > 0)) return advances;
    gdi::LogFont scaled = font;
    scaled.height = roundOrZero(font.height * f);
    const std::vector<int> pixels = modGDI::gdiGetCharacterAdvances(
        &device->dc(), scaled, usableWidthScaling(widthScaling), text);
    int lineWidth = 0; // in pixels, summed as the device sums a text's extent
    for (const int p : pixels) lineWidth += p;
    const double own = roundOrZero(spacing * double(spacedCharacters(text)) +
                                   pixelsToMils(lineWidth, device->dpiX()) / f);
    const double d = (reference - own) / double(n);
    int64_t pen = 0;
    int32_t previous = 0;
    qsizetype spaced = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        pen += pixels[size_t(i - 1)];
        if (takesSpacing(text, i - 1)) ++spaced;
        const double prefix =
            roundOrZero(spacing * double(spaced) + pixelsToMils(double(pen), device->dpiX()) / f);
        const int32_t position = device->pixelWidth(prefix + double(i) * d);
        advances[size_t(i)] = position - previous;
        previous = position;
    }
    return advances;
}

int32_t getTabbedTextWidth(Surface *device, const gdi::LogFont &font, int32_t tabOrigin,
                           double spacing, double widthScaling, const QString &text) {
    const QStringList segments = splitAtTabs(text);
    int64_t r = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (!isLineBreakString(segments[i]))
            r += getTextExtent(device, font, spacing, widthScaling, segments[i]).width;
        // To the next stop strictly to the right; the remainder keeps the sign of origin + r.
        if (i + 1 < segments.size()) r += kTabStop - ((tabOrigin + r) % kTabStop);
    }
    return fits(r) ? int32_t(r) : 0;
}

int32_t getTextHeight(Surface *device, const gdi::LogFont &font, const QString &text) {
    return getTextExtent(device, font, 0.0, 1.0, text).height;
}

bool outputText(Surface *device, const gdi::LogFont &font, int32_t x, int32_t y,
                int horizontalAlignment, int verticalAlignment, RichTextBox *box,
                const QString &text, double angle, double spacing, double widthScaling) {
    if (modStringHandler::isBlankText(text)) return true;
    if (!device) return false;
    return metrics().outputText(device, font, x, y, horizontalAlignment + verticalAlignment, text,
                                angle, spacing, usableWidthScaling(widthScaling),
                                gdi::ColorRef(modRTB::getSelColor(box)));
}

namespace {
// A line as drawTabbedLine draws it, in the font of the box's selection given.
bool drawTabbedLineIn(Surface *device, const gdi::LogFont &font, int32_t x, int32_t y,
                      RichTextBox *box, const QString &text, double angle, double spacing,
                      double widthScaling, int32_t tabOrigin) {
    const TextTurn turn(angle);
    const ExtentsKeptWhileDrawing kept;
    int64_t o = 0;
    for (const QString &segment : splitAtTabs(text)) {
        int32_t px = 0, py = 0;
        if (!turn.place(x, y, double(o), 0.0, px, py)) return false;
        outputText(device, font, px, py, gdi::TA_LEFT, gdi::TA_BASELINE, box, segment, angle,
                   spacing, widthScaling);
        if (!fits(tabOrigin + o)) return false;
        o += getTabbedTextWidth(device, font, int32_t(tabOrigin + o), spacing, widthScaling,
                                segment + u'\t');
    }
    return true;
}
} // namespace

bool drawTabbedLine(Surface *device, int32_t x, int32_t y, RichTextBox *box, const QString &text,
                    double angle, double spacing, double widthScaling, int32_t tabOrigin) {
    return drawTabbedLineIn(device, modRTB::getSelectionLogFont(box, device), x, y, box, text,
                            angle, spacing, widthScaling, tabOrigin);
}

bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height) {
    const QStringList paragraphs = modRTB::getParagraphs(box);
    modRTB::selectCharacter(box, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
    const gdi::TextMetrics tm = getTextMetricsInMils(device, font);
    int32_t widest = 0;
    for (const QString &p : paragraphs)
        widest = std::max(widest, getTabbedTextWidth(device, font, 0, spacing, widthScaling, p));
    const int64_t h = int64_t(lineAdvance(tm)) * paragraphs.size();
    const auto w = roundToInt(double(widest) + tm.overhang + spacing);
    if (!w || !fits(h)) return false;
    width = *w;
    height = int32_t(h);
    return true;
}

bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling) {
    const QStringList paragraphs = modRTB::getParagraphs(box);
    const bool notLeft = !modRTB::isLeftAligned(box);
    const TextTurn turn(angle);
    int32_t blockWidth = 0, blockHeight = 0;
    if (notLeft && !measureText(device, box, spacing, widthScaling, blockWidth, blockHeight))
        return false;
    modRTB::selectCharacter(box, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
    const gdi::TextMetrics tm = getTextMetricsInMils(device, font);
    int64_t o = 0, start = 0;
    for (const QString &p : paragraphs) {
        int32_t m = 0;
        if (notLeft) {
            modRTB::selectRange(box, int32_t(start), int32_t(p.size()));
            m = getAlignmentOffset(blockWidth,
                                   getTabbedTextWidth(device, font, 0, spacing, widthScaling, p),
                                   modRTB::getSelAlignment(box));
        }
        int32_t px = 0, py = 0;
        if (!turn.place(x, y, m, double(o + tm.ascent), px, py)) return false;
        // Left aligned, the selection stays on the first character: its font is the line's.
        if (notLeft)
            drawTabbedLine(device, px, py, box, p, angle, spacing, widthScaling, m);
        else
            drawTabbedLineIn(device, font, px, py, box, p, angle, spacing, widthScaling, m);
        o += lineAdvance(tm);
        start += p.size() + 2;
        if (!fits(o) || !fits(start)) return false;
    }
    return true;
}

bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap, int32_t &usedHeight) {
    const bool notLeft = !modRTB::isLeftAligned(box);
    const TextTurn turn(angle);
    modRTB::selectCharacter(box, 0);
    const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
    const gdi::TextMetrics tm = getTextMetricsInMils(device, font);
    const QList<modRTB::LineRange> lines =
        modRTB::getWrappedLineRanges(box, device, width, wordWrap);
    int64_t o = 0;
    int32_t m = 0;
    for (const modRTB::LineRange &line : lines) {
        if (o + lineAdvance(tm) > int64_t(height) + kWidthSlack) break;
        const QString text = line.text;
        if (notLeft) {
            modRTB::selectRange(box, line.start, line.length);
            m = getAlignmentOffset(width,
                                   getTabbedTextWidth(device, font, 0, spacing, widthScaling, text),
                                   modRTB::getSelAlignment(box));
        }
        int32_t px = 0, py = 0;
        if (!turn.place(x, y, m, double(o + tm.ascent), px, py)) return false;
        drawTabbedLine(device, px, py, box, text, angle, spacing, widthScaling, m);
        o += lineAdvance(tm);
        if (!fits(o)) return false;
    }
    usedHeight = int32_t(o);
    return true;
}

bool drawCircularCharacter(Surface *device, RichTextBox *box, const gdi::LogFont &font,
                           const QString &character, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                           int k, double spacing, double &alpha) {
    const double w = getTabbedTextWidth(device, font, 0, spacing, 1.0, character);
    // The characters are placed at (rx cos a, ry sin a): the sweep that covers their width is
    // taken from how fast that point moves along the curve (on a circle: the radius) in the
    // middle of the sweep; the middle is first guessed at the start, then refined twice.
    auto speedAt = [&](double degrees) {
        const double a = degrees * geometry::kPi / 180;
        return std::hypot(rx * std::sin(a), ry * std::cos(a));
    };
    double radians = 0, middle = alpha;
    for (int step = 0; step < 3; ++step) {
        const double speed = speedAt(middle);
        if (!(speed > 0)) return false;
        radians = w / speed;
        middle = alpha + k * radians * 90 / geometry::kPi;
    }
    const double sweep = fixedPoint(radians * 180 / geometry::kPi);
    const double half = fixedPoint(sweep / 2);
    const double mid = fixedPoint(alpha + k * half) * geometry::kPi / 180;
    const auto dx = roundToInt(rx * fixedPoint(std::cos(mid)));
    const auto dy = roundToInt(ry * fixedPoint(std::sin(mid)));
    if (!dx || !dy) return false;
    const int64_t px = int64_t(cx) + *dx, py = int64_t(cy) - *dy;
    if (!fits(px) || !fits(py)) return false;
    const double glyphAngle = fixedPoint(alpha + k * (half + 90));
    if (!outputText(device, font, int32_t(px), int32_t(py), gdi::TA_CENTER, gdi::TA_BASELINE, box,
                    character, glyphAngle, 0.0, 1.0))
        return false;
    // The next character starts where this one's sweep ends, fractions of a degree kept, so
    // that narrow characters never pile up on one whole degree.
    alpha = fixedPoint(std::fmod(alpha + k * sweep, 360.0));
    return true;
}

bool drawCircularLine(Surface *device, RichTextBox *box, const QString &text, int32_t cx,
                      int32_t cy, int32_t rx, int32_t ry, double startAngle, int32_t direction,
                      double spacing) {
    if (modStringHandler::isBlankText(text)) return true;
    const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
    const int k = direction != 0 ? -1 : 1;
    double alpha = fixedPoint(startAngle);
    for (const ShownCharacter &c : charactersInDisplayOrder(text))
        if (!drawCircularCharacter(device, box, font,
                                   joinedForm(text, c.start, c.length, text.mid(c.start, c.length)),
                                   cx, cy, rx, ry, k, spacing, alpha))
            return false;
    return true;
}
} // namespace modSTF
