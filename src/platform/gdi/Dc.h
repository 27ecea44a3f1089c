// platform/gdi/Dc.h: a device context as the drawing code expects one: the selected pen, brush
// and font, text colour and alignment, background mode, character extra and justification,
// the clip region and the pen mix, over a QPainter whose world transform stays identity. All
// coordinates are device pixels; shapes exclude their right and bottom edges.
#pragma once
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace gdi {
class RealizedFont;

class Dc {
public:
    // A context over a picture (raster: pen mixes and block transfers work on its pixels).
    explicit Dc(QImage *image);
    // A context over a vector device (a PDF page): drawn without pen mixes.
    Dc(QPaintDevice *device, int dpiX, int dpiY);
    ~Dc();
    Dc(const Dc &) = delete;
    Dc &operator=(const Dc &) = delete;

    bool isRaster() const { return m_image != nullptr; }
    // The picture, in 32 bits a pixel (one held in 8-bit greys is converted first).
    QImage *image() const {
        flushGround();
        promote();
        return m_image;
    }
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }
    // The resolution: a printer's, set before its document starts, or a picture's, which its
    // image then carries too (fonts in points take their pixel size from it).
    void setResolution(int dpiX, int dpiY);
    int bitsPerPixel() const { return 32; }
    // Ends the painter (a PDF page is written then); the next call begins it again.
    void end();
    // Points a vector context at another device (none: nothing can be drawn until one is set).
    void setDevice(QPaintDevice *device);
    // The painter, begun on first use; null when the device cannot be painted on.
    QPainter *painter();

    // Selected objects and modes; each setter answers the previous value.
    Pen selectPen(const Pen &pen);
    Brush selectBrush(const Brush &brush);
    LogFont selectFont(const LogFont &font);
    const Pen &pen() const { return m_pen; }
    const Brush &brush() const { return m_brush; }
    const LogFont &font() const { return m_font; }
    ColorRef setTextColor(ColorRef c);
    ColorRef textColor() const { return m_textColor; }
    ColorRef setBkColor(ColorRef c);
    ColorRef bkColor() const { return m_bkColor; }
    int setBkMode(int mode);
    int bkMode() const { return m_bkMode; }
    int setTextAlign(int align);
    int textAlign() const { return m_textAlign; }
    int setTextCharacterExtra(int extra);
    int textCharacterExtra() const { return m_charExtra; }
    // Spreads extra pixels over the break characters (blanks) of the next text.
    void setTextJustification(int extra, int breakCount);
    int setROP2(int mix);
    int rop2() const { return m_rop2; }
    int setArcDirection(int direction);
    int arcDirection() const { return m_arcDirection; }

    // Shapes with the selected pen and brush.
    bool rectangle(int left, int top, int right, int bottom);
    // Within a ground scope a solid rectangle drawn on a picture (a symbol's background) is held
    // back and painted in one pass with the areas of the next fillRects() (its bars or modules),
    // so that each of its pixels is written once; anything else drawn, or the scope's end,
    // paints it first.
    class GroundScope {
    public:
        explicit GroundScope(Dc &dc);
        ~GroundScope();
        GroundScope(const GroundScope &) = delete;
        GroundScope &operator=(const GroundScope &) = delete;

    private:
        Dc &m_dc;
        bool m_outer;
    };
    // Paints a held-back ground now.
    void flushGround() const;
    // Exactly the pixels of each area filled with the selected brush, without an outline: the
    // same as rectangle() of each with no pen (whose fill stops a pixel short), all at once.
    bool fillRects(const std::vector<QRect> &areas);
    // A grid of cells, `columns` wide and `rows` high, given row after row (non-zero: dark),
    // each cell `cell` pixels with the grid's top left at `origin`: the dark cells filled with
    // the selected solid brush exactly as fillRects() of their rectangles would fill them, the
    // light ones left as they are (over a held-back ground, written in the same pass). False,
    // with nothing drawn, where the pixels cannot be written straight into a picture (a vector
    // device, another mix or brush, a grid reaching past the 32-bit plane): the caller then
    // draws the cells its own way.
    bool fillCells(QPoint origin, QSize cell, const uint8_t *cells, int columns, int rows);
    bool roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    bool ellipse(int left, int top, int right, int bottom);
    // The arc of the ellipse in the rectangle from the radial through the start point to the
    // radial through the end point, in the context's arc direction.
    bool arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool polygon(const std::vector<QPoint> &points, int fillMode = ALTERNATE);
    bool polyline(const std::vector<QPoint> &points);
    // Lines from the current position; the end pixel is left out, as the platform does.
    void moveTo(int x, int y);
    QPoint currentPosition() const { return m_position; }
    bool lineTo(int x, int y);
    // A path of moves and lines, stroked with the selected pen (caps and joins honoured).
    bool beginPath();
    bool endPath();
    bool strokePath();

    // Regions in device pixels.
    bool fillRegion(const Region &region, const Brush &brush);
    bool frameRegion(const Region &region, const Brush &brush, int width, int height);
    // Clipping, kept here: no region means no clipping. The region is copied.
    void selectClipRegion(const Region *region);
    // A copy of the clip region; false (and out untouched) when the context has none.
    bool getClipRegion(Region &out) const;
    bool hasClipRegion() const { return m_clip.has_value(); }
    void offsetClipRegion(int dx, int dy);

    // Text with the selected font, alignment, colours and background mode.
    TextMetrics textMetrics() const;
    QSize textExtent(const QString &text) const;
    // The advance of every character of the text (one entry each, spacing included): the
    // extent of any first n characters is the sum of the first n advances.
    std::vector<int> characterAdvances(const QString &text) const;
    bool textOut(int x, int y, const QString &text);
    // Explicit advance for every character (one entry each).
    bool extTextOut(int x, int y, const QString &text, const std::vector<int> &advances);

    bool gradientFill(const std::vector<GradientVertex> &vertices,
                      const std::vector<GradientRect> &meshes, int mode);
    bool gradientFill(const std::vector<GradientVertex> &vertices,
                      const std::vector<GradientTriangle> &meshes);

    // Block transfers from a raster context (stretched when the sizes differ).
    bool bitBlt(int x, int y, int width, int height, Dc &source, int sx, int sy, uint32_t rop);
    bool stretchBlt(int x, int y, int width, int height, Dc &source, int sx, int sy, int sw, int sh,
                    uint32_t rop);
    // Draws a picture into the rectangle (stretched), clipped and mixed like a copy.
    bool drawImage(const QRect &target, const QImage &image, const QRect &sourceRect);

    bool setPixel(int x, int y, ColorRef c);
    ColorRef getPixel(int x, int y) const; // 0xFFFFFFFF outside the picture

private:
    // Sets the painter's modes and clip for the next drawing. Given the drawing's ink (all it
    // can mark, in device pixels), a page's painter is left without a clip where the clip region
    // is one rectangle holding that ink: on a page each change of the clip writes the graphics
    // state into the content again.
    void prepare(QPainter &p, const QRect &ink = QRect());
    // Whether solid fills can be written straight into the picture's pixels as the raster
    // painter's solid fill with the copy mix would write them.
    bool canWritePixels() const;
    // A picture held in 8-bit greys while only greys are drawn (a black-and-white symbol writes
    // a quarter of the bytes) becomes 32 bits a pixel before a colour or the painter needs it.
    bool isGreys() const { return m_image && m_image->format() == QImage::Format_Grayscale8; }
    void promote() const;
    // Promotes a picture of greys that the colours cannot be written in.
    void promoteFor(std::initializer_list<ColorRef> colors) const;
    // The parts of the areas inside the picture and the clip region.
    std::vector<QRect> visibleParts(const std::vector<QRect> &areas) const;
    // Writes the ground's parts and then the parts over them, row by row.
    void writePixels(std::vector<QRect> ground, ColorRef groundColor, std::vector<QRect> parts,
                     ColorRef color) const;
    template <typename Pixel>
    void writeRows(std::vector<QRect> ground, ColorRef groundColor, std::vector<QRect> parts,
                   ColorRef color) const;
    // Fills the area with an opaque colour straight in the picture's pixels (held back as the
    // ground within a ground scope); false (nothing drawn) when the painter has to do it.
    bool fillPixels(const QRect &area, ColorRef color);
    // Writes the ground's parts and then the dark cells' pixels inside the limits, row by row.
    struct CellGrid;
    void writeCells(const std::vector<QRect> &ground, ColorRef groundColor,
                    const std::vector<QRect> &limits, const CellGrid &grid, ColorRef color) const;
    template <typename Pixel>
    void writeCellRows(const std::vector<QRect> &ground, ColorRef groundColor,
                       const std::vector<QRect> &limits, const CellGrid &grid,
                       ColorRef color) const;
    // Writes the text's one-bit glyphs straight into the picture's pixels in the text colour,
    // each at its pen position on the baseline, as the painter would draw them; false (nothing
    // drawn) when the painter has to do it.
    bool writeGlyphs(const QPainter *p, const RealizedFont &font, const QString &text,
                     const std::vector<int> &adv, int penX, int baselineY);
    // The glyphs (null where a character has none) written at their pen positions.
    template <typename Pixel, typename Glyphs>
    bool writeGlyphRuns(const Glyphs &glyphs, const std::vector<int> &adv, int penX, int baselineY);
    QPen makePen(bool lineEndExcluded = false) const;
    QBrush makeBrush(const Brush &b) const;
    // Selects the brush for a shape whose filled area is given; on a vector device a hatch is
    // drawn here as bands over the area (an image pattern would be resampled by the reader).
    void applyBrush(QPainter &p, const QPainterPath &area);
    void fillHatchVector(QPainter &p, const QPainterPath &area, const Brush &b);
    bool drawText(int x, int y, const QString &text, const std::vector<int> &advances);
    // Where text in the text alignment starts (x) and has its baseline (y) from its reference
    // point.
    QPoint textOrigin(const TextMetrics &m, int width) const;
    // Upright, unshaped text written into a picture of greys; false when the painter has to
    // draw it (what was written then is drawn again the same way).
    bool writeGreyText(int x, int y, const QString &text, const std::vector<int> &advances);
    // The selected font realised upright; the last one is remembered (without keeping it alive)
    // while the same logical font is selected, as text is measured and drawn in one font many
    // times.
    std::shared_ptr<const RealizedFont> realizedFont() const;
    bool blit(const QRect &target, Dc &source, const QRect &sourceRect, uint32_t rop);

    QImage *m_image = nullptr;
    QPaintDevice *m_device = nullptr;
    int m_dpiX = 96;
    int m_dpiY = 96;
    std::unique_ptr<QPainter> m_painter;
    bool m_groundScope = false;
    mutable std::vector<QRect> m_ground; // held back: the parts, clipped when they were drawn
    ColorRef m_groundColor = 0;

    Pen m_pen;
    Brush m_brush;
    LogFont m_font;
    mutable LogFont m_realizedFor;
    mutable std::weak_ptr<const RealizedFont> m_realized;
    ColorRef m_textColor = 0;
    ColorRef m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_textAlign = TA_LEFT | TA_TOP;
    int m_charExtra = 0;
    int m_justExtra = 0;
    int m_justBreaks = 0;
    int m_rop2 = R2_COPYPEN;
    int m_arcDirection = AD_COUNTERCLOCKWISE;
    std::optional<Region> m_clip;
    bool m_clipApplied = false;     // the painter's clip is the clip region
    bool m_painterUnclipped = true; // the painter has no clip at all
    QPoint m_position;
    bool m_pathOpen = false;
    bool m_pathDone = false;
    QPainterPath m_path;
};

// The dash table of the styled pens, in pen widths: on, off, on, off...
std::vector<double> dashPattern(int penStyle);

} // namespace gdi
