#include "platform/gdi/ShapedText.h"

#include "platform/gdi/RealizedFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <bitset>
#include <cmath>

namespace gdi {
namespace {
// Scripts drawn character by character: one glyph per character, left to right. Combining
// marks (the inherited script) are placed on their letter by the shaper.
bool isSimpleScript(QChar::Script script) {
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
        return true;
    default:
        return false;
    }
}

bool isRightToLeft(QChar::Direction d) {
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO ||
           d == QChar::DirRLI || d == QChar::DirAN;
}

// The Latin-1 characters' answers, worked out once: those whose script or direction is shaped,
// and the visible ones (shaped when the font lacks them).
struct Latin1Classes {
    std::bitset<256> shaped;
    std::bitset<256> visible;
    Latin1Classes() {
        for (char16_t u = 0; u < 256; ++u) {
            const QChar c(u);
            shaped[u] = isRightToLeft(c.direction()) || !isSimpleScript(c.script());
            visible[u] = u >= 0x20 && c.isPrint() && !c.isSpace();
        }
    }
};
} // namespace

bool needsShaping(const QString &text, const RealizedFont &font) {
    // The text layout needs the application's font database.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return false;
    static const Latin1Classes latin1;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 256) {
            signed char &shaped = font.m_latinShaped[u];
            if (shaped < 0)
                shaped = latin1.shaped[u] || (latin1.visible[u] && font.glyphIndex(c) == 0);
            if (shaped) return true;
            continue;
        }
        if (c.isSurrogate()) return true;
        if (isRightToLeft(c.direction()) || !isSimpleScript(c.script())) return true;
        // A visible character the font lacks is drawn from a font that has it.
        if (c.unicode() >= 0x20 && font.glyphIndex(c) == 0 && c.isPrint() && !c.isSpace())
            return true;
    }
    return false;
}

namespace {
constexpr int kLayoutPixels = 256;

// The font at a large em size for the layout (fallback fonts at the same size); results are
// scaled to the font's own em size afterwards, and stretched by its width.
QFont layoutFont(const RealizedFont &font) {
    const LogFont &lf = font.logFont();
    const QString family = font.family();
    QFont described(family.isEmpty() ? lf.faceName.left(31) : family);
    described.setWeight(QFont::Weight(std::clamp(lf.weight <= 0 ? 400 : lf.weight, 100, 900)));
    described.setItalic(lf.italic);
    described.setHintingPreference(QFont::PreferNoHinting);
    described.setKerning(false);
    described.setPixelSize(kLayoutPixels);
    return described;
}

// One line, never wrapped, its paragraph running left to right.
QTextLine layOut(QTextLayout &layout) {
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(false);
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}
} // namespace

namespace {
// The run at the font's em size, its positions from the baseline, moved right by shift pixels.
// Where no font loads, the layout's stand-in (a box for every character) cannot be sized: its
// boxes are the font's own stand-in's, which is at the font's size.
QGlyphRun atFontSize(QGlyphRun run, const RealizedFont &font, double scale, double ascent,
                     double shift) {
    QRawFont raw = run.rawFont();
    if (font.isStandIn() && !(raw.pixelSize() > 0))
        raw = font.outlineFont();
    else
        raw.setPixelSize(raw.pixelSize() * scale);
    QList<QPointF> positions = run.positions();
    for (QPointF &p : positions) p = QPointF(p.x() * scale + shift, (p.y() - ascent) * scale);
    run.setRawFont(raw);
    run.setPositions(positions);
    return run;
}
} // namespace

ShapedLine shapeText(const QString &text, const RealizedFont &font, const std::vector<int> &extra) {
    ShapedLine line;
    QTextLayout layout(text, layoutFont(font));
    const QTextLine textLine = layOut(layout);
    if (!textLine.isValid()) return line;
    const double scale = font.pixelsPerEm() / kLayoutPixels;
    line.stretch = font.widthScale();
    const double ascent = textLine.ascent();
    line.width = textLine.naturalTextWidth() * scale * line.stretch;
    const bool spaced = std::any_of(extra.begin(), extra.end(), [](int e) { return e != 0; });
    if (!spaced) {
        for (const QGlyphRun &run : textLine.glyphRuns())
            line.runs.append(atFontSize(run, font, scale, ascent, 0));
        return line;
    }
    // Cluster by cluster (the glyphs of the characters between two caret positions), each with
    // the extra of its characters, placed in display order.
    struct Cluster {
        QList<QGlyphRun> runs;
        double x = 0;
        int extra = 0;
    };
    std::vector<Cluster> clusters;
    for (int from = 0; from < text.size();) {
        const int to = std::max(from + 1, layout.nextCursorPosition(from));
        Cluster c;
        c.runs = textLine.glyphRuns(from, to - from);
        c.x = 1e300;
        for (const QGlyphRun &run : c.runs)
            for (const QPointF &p : run.positions()) c.x = std::min(c.x, p.x());
        for (int i = from; i < to && size_t(i) < extra.size(); ++i) c.extra += extra[size_t(i)];
        line.width += c.extra;
        clusters.push_back(std::move(c));
        from = to;
    }
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const Cluster &a, const Cluster &b) { return a.x < b.x; });
    // The shift in the runs' own units: the stretch applies to the positions when drawn.
    double shift = 0;
    for (const Cluster &c : clusters) {
        for (const QGlyphRun &run : c.runs)
            line.runs.append(atFontSize(run, font, scale, ascent, shift / line.stretch));
        shift += c.extra;
    }
    return line;
}

std::vector<int> shapedAdvances(const QString &text, const RealizedFont &font) {
    std::vector<int> out(size_t(text.size()), 0);
    const int total = int(std::lround(shapeText(text, font).width));
    // The shaped width shared among the characters in proportion to their own widths (from
    // whichever font draws each), placed at whole pixels along the line: never negative, and
    // adding up to the shaped width.
    const QFontMetricsF metrics(layoutFont(font));
    std::vector<double> own(out.size(), 0);
    double sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) continue;
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        own[size_t(i)] = std::max(0.0, metrics.horizontalAdvance(text.mid(i, units)));
        sum += own[size_t(i)];
    }
    double before = 0;
    int placed = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        before += own[i];
        const int place =
            sum > 0 ? int(std::lround(total * before / sum)) : (i + 1 == out.size() ? total : 0);
        out[i] = place - placed;
        placed = place;
    }
    return out;
}

QPainterPath shapedPath(const ShapedLine &line) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QGlyphRun &run : line.runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k)
            path.addPath(raw.pathForGlyph(glyphs[k]).translated(positions[k]));
    }
    if (line.stretch != 1.0) path = QTransform::fromScale(line.stretch, 1.0).map(path);
    return path;
}
} // namespace gdi
