#include "platform/gdi/RealizedFont.h"

#include "platform/gdi/ShapedText.h"

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace gdi {

namespace {
int u16(const QByteArray &b, int at) {
    if (at + 2 > b.size()) return 0;
    return (uchar(b[at]) << 8) | uchar(b[at + 1]);
}
int s16(const QByteArray &b, int at) {
    return int(int16_t(uint16_t(u16(b, at))));
}
// Halves away from zero, as font rasterisers round metrics.
int roundMetric(double v) {
    return int(std::floor(v + 0.5));
}

constexpr int kDefaultCellHeight = 16;
constexpr size_t kCacheSize = 320;
} // namespace

bool readFontTables(const QByteArray &head, const QByteArray &hhea, const QByteArray &os2,
                    const QByteArray &post, FontTables &out) {
    if (head.size() < 54 || hhea.size() < 36) return false;
    out.unitsPerEm = u16(head, 18);
    if (out.unitsPerEm <= 0) return false;
    out.hheaAscender = s16(hhea, 4);
    out.hheaDescender = s16(hhea, 6);
    out.hheaLineGap = s16(hhea, 8);
    out.advanceWidthMax = u16(hhea, 10);
    if (os2.size() >= 78) {
        out.avgCharWidth = s16(os2, 2);
        out.weightClass = u16(os2, 4);
        out.strikeoutSize = s16(os2, 26);
        out.strikeoutPosition = s16(os2, 28);
        out.winAscent = u16(os2, 74);
        out.winDescent = u16(os2, 76);
    }
    if (out.winAscent + out.winDescent == 0) {
        out.winAscent = out.hheaAscender;
        out.winDescent = -out.hheaDescender;
    }
    if (out.avgCharWidth <= 0) out.avgCharWidth = out.unitsPerEm / 2;
    if (out.strikeoutSize <= 0) out.strikeoutSize = out.unitsPerEm / 20;
    if (out.strikeoutPosition == 0) out.strikeoutPosition = out.winAscent / 3;
    if (post.size() >= 16) {
        out.underlinePosition = s16(post, 8);
        out.underlineThickness = s16(post, 10);
        out.fixedPitch =
            (uchar(post[12]) | uchar(post[13]) | uchar(post[14]) | uchar(post[15])) != 0;
    }
    if (out.underlineThickness <= 0) out.underlineThickness = out.unitsPerEm / 20;
    if (out.underlinePosition == 0) out.underlinePosition = -out.unitsPerEm / 10;
    return true;
}

namespace {
std::mutex &cacheMutex() {
    static std::mutex m;
    return m;
}
// Where each font of the cache stands in it, by its logical font.
struct LogFontHash {
    size_t operator()(const LogFont &f) const noexcept {
        size_t h = qHash(f.faceName);
        for (const int v : {f.height, f.width, f.escapement, f.orientation, f.weight,
                            int(f.italic) | int(f.underline) << 1 | int(f.strikeOut) << 2,
                            int(f.charSet) | int(f.outPrecision) << 8 | int(f.clipPrecision) << 16 |
                                int(f.quality) << 24,
                            int(f.pitchAndFamily)})
            h = (h ^ size_t(uint32_t(v))) * 0x100000001B3ull;
        return h;
    }
};
// Realised fonts, the most recently used first, found by their logical fonts.
struct FontCache {
    std::list<std::shared_ptr<const RealizedFont>> fonts;
    std::unordered_map<LogFont, std::list<std::shared_ptr<const RealizedFont>>::iterator,
                       LogFontHash>
        index;

    // The last few fonts found or made, looked at before the index: a sheet of labels asks for
    // the same few fonts over and over, and comparing logical fonts costs less than hashing one.
    std::array<std::shared_ptr<const RealizedFont>, 8> recent;
    size_t nextRecent = 0;

    void remember(const std::shared_ptr<const RealizedFont> &font) {
        recent[nextRecent] = font;
        nextRecent = (nextRecent + 1) % recent.size();
    }
    std::shared_ptr<const RealizedFont> find(const LogFont &lf) {
        for (const auto &font : recent)
            if (font && font->logFont() == lf) return font;
        const auto at = index.find(lf);
        if (at == index.end()) return nullptr;
        const auto it = at->second;
        if (it != fonts.begin()) fonts.splice(fonts.begin(), fonts, it); // iterators stay valid
        remember(*it);
        return *it;
    }
    std::shared_ptr<const RealizedFont> keep(std::shared_ptr<const RealizedFont> font) {
        remember(font);
        fonts.push_front(font);
        index[font->logFont()] = fonts.begin();
        while (fonts.size() > kCacheSize) {
            index.erase(fonts.back()->logFont());
            fonts.pop_back();
        }
        return font;
    }
    void clear() {
        recent.fill(nullptr);
        index.clear();
        fonts.clear();
    }
};
// Upright fonts and turned ones apart: circular text asks for a font at every character's own
// angle, and those must not push out the upright fonts they are copies of.
FontCache &uprightFonts() {
    static FontCache cache;
    return cache;
}
FontCache &turnedFonts() {
    static FontCache cache;
    return cache;
}
// The glyph outlines of each face, weight, slant, size and stretch: turned text draws the same
// outlines at many angles, and an outline costs FreeType a hinting run each time it is made.
using OutlineKey = std::tuple<QString, int, bool, double, double>;
std::map<OutlineKey, std::shared_ptr<QHash<char16_t, QPainterPath>>> &outlineTables() {
    static std::map<OutlineKey, std::shared_ptr<QHash<char16_t, QPainterPath>>> tables;
    return tables;
}
constexpr size_t kOutlineTables = 256;
// The one-bit glyphs of upright text on pictures, by the same key.
std::map<OutlineKey, std::shared_ptr<RealizedFont::MonoTable>> &monoTables() {
    static std::map<OutlineKey, std::shared_ptr<RealizedFont::MonoTable>> tables;
    return tables;
}

// Fonts belong to the application object: the cache is emptied before it goes.
void clearFontCache() {
    std::lock_guard<std::mutex> lock(cacheMutex());
    uprightFonts().clear();
    turnedFonts().clear();
    outlineTables().clear();
    monoTables().clear();
}
} // namespace

std::shared_ptr<const RealizedFont> RealizedFont::realize(const LogFont &lf) {
    std::lock_guard<std::mutex> lock(cacheMutex());
    static bool cleanupRegistered = false;
    if (!cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(clearFontCache);
        cleanupRegistered = true;
    }
    return realizeLocked(lf);
}

std::shared_ptr<const RealizedFont> RealizedFont::realizeLocked(const LogFont &lf) {
    if (lf.escapement != 0 || lf.orientation != 0) {
        // Nothing realised depends on the angle: a turned font is the upright one under its
        // own logical font, without reading the font file again.
        FontCache &turned = turnedFonts();
        if (auto hit = turned.find(lf)) return hit;
        LogFont upright = lf;
        upright.escapement = 0;
        upright.orientation = 0;
        const std::shared_ptr<const RealizedFont> base = realizeLocked(upright);
        std::shared_ptr<RealizedFont> f(new RealizedFont(*base));
        f->m_logFont = lf;
        return turned.keep(std::move(f));
    }
    FontCache &cache = uprightFonts();
    if (auto hit = cache.find(lf)) return hit;

    std::shared_ptr<RealizedFont> f(new RealizedFont);
    f->m_logFont = lf;
    QFont qf(lf.faceName.left(31));
    qf.setWeight(QFont::Weight(std::clamp(lf.weight <= 0 ? 400 : lf.weight, 100, 900)));
    qf.setItalic(lf.italic);
    qf.setHintingPreference(QFont::PreferNoHinting);
    qf.setPixelSize(100);
    f->m_raw = QRawFont::fromFont(qf);
    FontTables &t = f->m_tables;
    if (!f->m_raw.isValid() ||
        !readFontTables(f->m_raw.fontTable("head"), f->m_raw.fontTable("hhea"),
                        f->m_raw.fontTable("OS/2"), f->m_raw.fontTable("post"), t)) {
        // A face without usable tables: plain proportions so that text still measures.
        t = FontTables{};
        t.winAscent = 1638;
        t.winDescent = 410;
        t.hheaAscender = 1638;
        t.hheaDescender = -410;
        t.avgCharWidth = 1024;
        t.advanceWidthMax = 2048;
        t.strikeoutSize = 102;
        t.strikeoutPosition = 530;
        t.underlinePosition = -205;
        t.underlineThickness = 102;
    }

    // Height: negative asks for the character (em) height, positive for the cell height
    // (ascent + descent), 0 for the default cell.
    const double cellUnits = t.winAscent + t.winDescent;
    int h = lf.height == 0 ? kDefaultCellHeight : lf.height;
    double scale = h < 0 ? double(-h) / t.unitsPerEm : double(h) / cellUnits;
    if (h > 0) {
        // Outline fonts come in whole pixels per em: a cell height is the size of the whole
        // em nearest the exact one whose rounded ascent and descent make that cell, so the
        // cell height a font reports realises that same font again.
        const double exact = scale * t.unitsPerEm;
        double best = 0;
        for (double n = std::floor(exact) - 1; n <= std::ceil(exact) + 1; ++n) {
            const double s = n / t.unitsPerEm;
            if (n >= 1 && roundMetric(t.winAscent * s) + roundMetric(t.winDescent * s) == h &&
                (best == 0 || std::abs(n - exact) < std::abs(best - exact)))
                best = n;
        }
        if (best > 0) scale = best / t.unitsPerEm;
    }
    f->m_ppem = scale * t.unitsPerEm;
    // The stretch is measured against the average width as the metrics report it (whole
    // pixels), so the width of a font's own metrics draws it at its natural width.
    const int avg = roundMetric(t.avgCharWidth * scale);
    f->m_widthScale = (lf.width != 0 && avg > 0) ? std::abs(lf.width) / double(avg) : 1.0;
    if (f->m_raw.isValid()) f->m_raw.setPixelSize(f->m_ppem);
    f->m_description = qf;

    TextMetrics &m = f->m_metrics;
    m.ascent = roundMetric(t.winAscent * scale);
    // A cell height asked for is kept exactly; the descent takes what the ascent leaves.
    m.descent = h > 0 ? std::max(0, h - m.ascent) : roundMetric(t.winDescent * scale);
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - roundMetric(f->m_ppem));
    const int lineGap =
        t.hheaLineGap - (t.winAscent + t.winDescent - (t.hheaAscender - t.hheaDescender));
    m.externalLeading = std::max(0, roundMetric(lineGap * scale));
    m.aveCharWidth = roundMetric(avg * f->m_widthScale);
    m.maxCharWidth = roundMetric(t.advanceWidthMax * scale * f->m_widthScale);
    m.weight = lf.weight <= 0 ? 400 : lf.weight;
    m.overhang = 0;
    m.digitizedAspectX = 96;
    m.digitizedAspectY = 96;
    m.italic = lf.italic;
    m.underlined = lf.underline;
    m.struckOut = lf.strikeOut;
    // Outline font (vector, TrueType bits); the low bit set means variable pitch.
    m.pitchAndFamily = uint8_t((lf.pitchAndFamily & 0xF0) | 0x06 | (t.fixedPitch ? 0 : 1));
    m.charSet = lf.charSet;

    f->m_underlineThickness = std::max(1, roundMetric(t.underlineThickness * scale));
    f->m_underlineOffset = roundMetric(-t.underlinePosition * scale) - f->m_underlineThickness / 2;
    f->m_strikeoutThickness = std::max(1, roundMetric(t.strikeoutSize * scale));
    f->m_strikeoutOffset = -roundMetric(t.strikeoutPosition * scale);

    auto &tables = outlineTables();
    if (tables.size() >= kOutlineTables) tables.clear(); // a bound: begun again when full
    auto &outlines =
        tables[OutlineKey(qf.family(), int(qf.weight()), lf.italic, f->m_ppem, f->m_widthScale)];
    if (!outlines) outlines = std::make_shared<QHash<char16_t, QPainterPath>>();
    f->m_pathCache = outlines;
    auto &monos = monoTables();
    if (monos.size() >= kOutlineTables) monos.clear();
    auto &mono =
        monos[OutlineKey(qf.family(), int(qf.weight()), lf.italic, f->m_ppem, f->m_widthScale)];
    if (!mono) mono = std::make_shared<MonoTable>();
    f->m_monoTable = mono;

    return cache.keep(std::move(f));
}

QString RealizedFont::family() const {
    // The raw font reads a stand-in's family name from its empty list of families.
    return isStandIn() ? QString() : m_raw.familyName();
}

const QRawFont &RealizedFont::rasterFont() const {
    if (!m_rasterMade) {
        // Hinted one-bit glyphs, stretched in whole percent (the shapes only: the pen
        // positions come from the unhinted advances).
        QFont hinted = m_description;
        hinted.setHintingPreference(QFont::PreferFullHinting);
        hinted.setStyleStrategy(QFont::NoAntialias);
        hinted.setStretch(std::clamp(int(std::lround(m_widthScale * 100)), 1, 4000));
        m_rasterRaw = QRawFont::fromFont(hinted);
        if (m_rasterRaw.isValid()) m_rasterRaw.setPixelSize(m_ppem);
        m_rasterMade = true;
    }
    return m_rasterRaw;
}

const RealizedFont::MonoGlyph &RealizedFont::monoGlyph(QChar c) const {
    std::lock_guard<std::mutex> lock(m_monoTable->mutex);
    auto [it, made] = m_monoTable->glyphs.try_emplace(c.unicode());
    MonoGlyph &g = it->second;
    if (!made) return g;
    const QRawFont &raster = rasterFont();
    if (!raster.isValid()) return g;
    const QList<quint32> indexes = raster.glyphIndexesForString(QString(c));
    if (indexes.isEmpty()) return g;
    g.index = indexes.first();
    g.found = true;
    // The glyph drawn alone at a whole-pixel pen position into a clear picture with a margin
    // all round; a set pixel on the picture's edge means the margin was too small, and the
    // glyph is left to the painter.
    const QRectF box = raster.boundingRect(g.index);
    const int margin = int(std::ceil(m_ppem / 4)) + 4;
    const int left = int(std::floor(std::min(box.left(), 0.0))) - margin;
    const int top = int(std::floor(std::min(box.top(), 0.0))) - margin;
    const int right = int(std::ceil(std::max(box.right(), 0.0))) + margin;
    const int bottom = int(std::ceil(std::max(box.bottom(), 0.0))) + margin;
    if (right - left > 4096 || bottom - top > 4096) return g;
    QImage scratch(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull()) return g;
    scratch.fill(0);
    {
        QPainter p(&scratch);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
        p.setPen(QColor(Qt::black));
        QGlyphRun run;
        run.setRawFont(raster);
        run.setGlyphIndexes({g.index});
        run.setPositions({QPointF(-left, -top)});
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    const int w = scratch.width(), h = scratch.height();
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(scratch.constScanLine(y));
        for (int x = 0; x < w;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            if (row[x] != 0xFF000000u) { // not one bit deep
                g.runs.clear();
                return g;
            }
            int end = x;
            while (end < w && row[end] == 0xFF000000u) ++end;
            if (y == 0 || y == h - 1 || x == 0 || end == w) {
                g.runs.clear();
                return g;
            }
            g.runs.push_back({y + top, x + left, end - x});
            x = end;
        }
    }
    for (size_t i = 0; i < g.runs.size(); ++i) {
        const MonoGlyph::Run &r = g.runs[i];
        g.left = i == 0 ? r.dx : std::min(g.left, r.dx);
        g.right = i == 0 ? r.dx + r.length : std::max(g.right, r.dx + r.length);
        g.top = i == 0 ? r.dy : std::min(g.top, r.dy);
        g.bottom = i == 0 ? r.dy : std::max(g.bottom, r.dy);
    }
    g.exact = true;
    return g;
}

std::vector<int> RealizedFont::advances(const QString &text) const {
    // Scripts that join or run right to left, characters beyond 16 bits and characters this
    // font lacks are measured as shaped (ShapedText.h).
    if (needsShaping(text, *this)) return shapedAdvances(text, *this);
    std::vector<int> out(size_t(text.size()), 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 256) {
            if (!m_latinAdvanceKnown[c]) {
                m_latinAdvances[c] = measureAdvance(c);
                m_latinAdvanceKnown[c] = true;
            }
            out[size_t(i)] = m_latinAdvances[c];
            continue;
        }
        auto it = m_advanceCache.constFind(c);
        if (it == m_advanceCache.constEnd()) it = m_advanceCache.insert(c, measureAdvance(c));
        out[size_t(i)] = *it;
    }
    return out;
}

int RealizedFont::measureAdvance(char16_t c) const {
    if (!m_raw.isValid()) return m_metrics.aveCharWidth;
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(QString(QChar(c)));
    if (glyphs.isEmpty()) return 0;
    const QList<QPointF> a = m_raw.advancesForGlyphIndexes(glyphs);
    return a.isEmpty() ? 0 : roundMetric(a.first().x() * m_widthScale);
}

quint32 RealizedFont::glyphIndex(QChar ch) const {
    const char16_t c = ch.unicode();
    if (c < 256 && m_latinGlyphKnown[c]) return m_latinGlyphs[c];
    auto it = m_glyphCache.constFind(c);
    if (it != m_glyphCache.constEnd()) return *it;
    quint32 glyph = 0;
    if (m_raw.isValid()) {
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(QString(ch));
        if (!glyphs.isEmpty()) glyph = glyphs.first();
    }
    if (c < 256) {
        m_latinGlyphs[c] = glyph;
        m_latinGlyphKnown[c] = true;
    } else {
        m_glyphCache.insert(c, glyph);
    }
    return glyph;
}

QRectF RealizedFont::glyphBounds(QChar ch) const {
    const char16_t c = ch.unicode();
    if (c >= 256) return glyphPath(ch).boundingRect();
    if (!m_latinBoundsKnown[c]) {
        m_latinBounds[c] = glyphPath(ch).boundingRect();
        m_latinBoundsKnown[c] = true;
    }
    return m_latinBounds[c];
}

QPainterPath RealizedFont::glyphPath(QChar ch) const {
    const char16_t c = ch.unicode();
    auto it = m_pathCache->constFind(c);
    if (it != m_pathCache->constEnd()) return *it;
    QPainterPath p;
    if (m_raw.isValid()) {
        QList<quint32> glyphs = m_raw.glyphIndexesForString(QString(ch));
        if (!glyphs.isEmpty()) p = m_raw.pathForGlyph(glyphs.first());
        if (m_widthScale != 1.0) p = QTransform::fromScale(m_widthScale, 1.0).map(p);
    }
    m_pathCache->insert(c, p);
    return p;
}

} // namespace gdi
