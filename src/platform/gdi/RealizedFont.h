// platform/gdi/RealizedFont.h: a logical font matched to a font file, with the metrics, advance
// widths and glyph outlines the text calls need, all taken from the font's own tables so that
// screen, pictures, printer and PDF measure text alike.
#pragma once
#include "platform/gdi/GdiObjects.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <array>
#include <bitset>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace gdi {

// The values of the font file's tables that the metrics are computed from, in font units.
struct FontTables {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int hheaAscender = 0;
    int hheaDescender = 0;
    int hheaLineGap = 0;
    int advanceWidthMax = 0;
    int avgCharWidth = 0;
    int weightClass = 400;
    int strikeoutSize = 0;
    int strikeoutPosition = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    bool fixedPitch = false;
};

class RealizedFont {
public:
    // The font for a logical font; fonts are shared and kept in a small cache.
    static std::shared_ptr<const RealizedFont> realize(const LogFont &logFont);

    const LogFont &logFont() const { return m_logFont; }
    const FontTables &tables() const { return m_tables; }
    const TextMetrics &metrics() const { return m_metrics; }
    // The family of the font file the font was matched to; empty for a stand-in.
    QString family() const;
    // Whether the font is the font system's stand-in for a font it could not load (no font file
    // it finds loads): a box for every character, of no family and no size of its own.
    bool isStandIn() const { return m_raw.isValid() && !(m_raw.pixelSize() > 0); }
    // Pixels per em and the horizontal stretch the width asks for (1 when width is 0).
    double pixelsPerEm() const { return m_ppem; }
    double widthScale() const { return m_widthScale; }
    // Underline and strike-out bars: offset of their top below the baseline, and thickness.
    int underlineOffset() const { return m_underlineOffset; }
    int underlineThickness() const { return m_underlineThickness; }
    int strikeoutOffset() const { return m_strikeoutOffset; }
    int strikeoutThickness() const { return m_strikeoutThickness; }

    // Whole-pixel advance of every character (no kerning, no character extra).
    std::vector<int> advances(const QString &text) const;
    // The outline of one character with its origin on the baseline, stretched by the width.
    QPainterPath glyphPath(QChar c) const;
    // The font's glyph of one character (0 when the font has none).
    quint32 glyphIndex(QChar c) const;
    // The box of one character's outline (glyphPath), empty for a character without ink.
    QRectF glyphBounds(QChar c) const;
    // The unhinted font at the em size in pixels (not stretched): the font PDF text is written
    // in, so that its glyphs are the outlines above and its file is embedded.
    const QRawFont &outlineFont() const { return m_raw; }
    // The font as upright text on a picture is drawn with: hinted and rendered one bit deep
    // with dropout control, so that no stem of small text vanishes at screen resolution, and
    // stretched by the width. Only the glyph shapes come from it; the advances stay the
    // unhinted ones above, so text measures alike on every device.
    // Made on first use: turned text and vector devices never need it.
    const QRawFont &rasterFont() const;

    // One character of the raster font as the painter draws it upright on a picture: the set
    // pixels of its one-bit glyph as runs along the rows, relative to the pen on the baseline.
    struct MonoGlyph {
        struct Run {
            int dy, dx, length;
        };
        quint32 index = 0;
        bool found = false; // the raster font has a glyph for the character
        bool exact = false; // the runs are the whole glyph (else only the painter can draw it)
        std::vector<Run> runs;
        // The runs' extent from the pen position: columns left to right (exclusive), rows top
        // to bottom (inclusive).
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    // Made on first use by drawing the glyph alone; the reference stays valid with the font.
    const MonoGlyph &monoGlyph(QChar c) const;
    // The glyphs made so far, shared by every font of the same face, weight, slant, size and
    // stretch.
    struct MonoTable {
        std::mutex mutex;
        std::unordered_map<char16_t, MonoGlyph> glyphs;
    };

private:
    RealizedFont() = default;
    RealizedFont(const RealizedFont &) = default;
    // realize() with the cache's lock held.
    static std::shared_ptr<const RealizedFont> realizeLocked(const LogFont &logFont);
    // One character's whole-pixel advance, measured from the font.
    int measureAdvance(char16_t c) const;
    LogFont m_logFont;
    QRawFont m_raw;
    FontTables m_tables;
    TextMetrics m_metrics;
    double m_ppem = 0;
    double m_widthScale = 1;
    int m_underlineOffset = 0;
    int m_underlineThickness = 1;
    int m_strikeoutOffset = 0;
    int m_strikeoutThickness = 1;
    mutable QHash<char16_t, int> m_advanceCache;
    // The Latin-1 characters' advances, looked up without hashing like their glyphs.
    mutable std::array<int, 256> m_latinAdvances{};
    mutable std::bitset<256> m_latinAdvanceKnown;
    // Shared by every font of the same face, weight, slant, size and stretch (fonts that differ
    // only in their angle or lines draw the same outlines).
    std::shared_ptr<QHash<char16_t, QPainterPath>> m_pathCache;
    mutable QHash<char16_t, quint32> m_glyphCache;
    // The Latin-1 characters' glyphs, asked for most, looked up without hashing.
    mutable std::array<quint32, 256> m_latinGlyphs{};
    mutable std::bitset<256> m_latinGlyphKnown;
    // The Latin-1 characters' outline boxes, looked up without hashing.
    mutable std::array<QRectF, 256> m_latinBounds{};
    mutable std::bitset<256> m_latinBoundsKnown;
    // Whether each Latin-1 character alone sends a text in this font to the shaper (it is
    // visible and the font lacks it, or its script is shaped): -1 until first asked.
    mutable std::array<signed char, 256> m_latinShaped = [] {
        std::array<signed char, 256> unknown;
        unknown.fill(-1);
        return unknown;
    }();
    friend bool needsShaping(const QString &text, const RealizedFont &font);
    mutable QRawFont m_rasterRaw;
    mutable bool m_rasterMade = false;
    // The one-bit glyphs, shared like the outlines.
    std::shared_ptr<MonoTable> m_monoTable;
    QFont m_description;
};

// Reads the tables of a font file's data (a TrueType or OpenType file); false when a table
// the metrics need is missing.
bool readFontTables(const QByteArray &head, const QByteArray &hhea, const QByteArray &os2,
                    const QByteArray &post, FontTables &out);

} // namespace gdi
