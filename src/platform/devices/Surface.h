// platform/devices/Surface.h: a drawing surface as the drawing code expects one (a picture box,
// the printer object, the screen): its own coordinate scale, the draw and fill settings that
// become the device context's pen and brush, font settings, line drawing and text measures.
// Coordinates in the surface's scale become device pixels here, once for every caller.
#pragma once
#include "platform/gdi/Dc.h"

#include <QString>
#include <memory>

namespace devices {

// Scale modes: 0 user-defined, 1 twips, 2 points, 3 pixels, 4 characters, 5 inches,
// 6 millimetres, 7 centimetres.
enum ScaleMode : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

class Surface {
public:
    virtual ~Surface();
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    // The device context (always the same one for the surface's life).
    gdi::Dc &dc() { return *m_dc; }
    virtual bool isPrinter() const { return false; }
    int widthPixels() const { return m_widthPx; }
    int heightPixels() const { return m_heightPx; }
    int dpiX() const { return m_dc->dpiX(); }
    int dpiY() const { return m_dc->dpiY(); }
    int bitsPerPixel() const { return 32; }

    // The coordinate scale. Setting ScaleLeft, ScaleTop, ScaleWidth or ScaleHeight makes the
    // scale user-defined; setting a mode other than 0 resets the origin to (0, 0) and the extents
    // to the surface's size in that mode.
    int scaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const { return m_scaleTop; }
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Sets a user-defined scale in one step: the surface shows left..left+width across.
    void setUserScale(double left, double top, double width, double height);
    // A horizontal (vertical) length converted between two scale modes; -1 as a mode stands for
    // the surface's current one.
    double scaleX(double value, int fromMode, int toMode) const;
    double scaleY(double value, int fromMode, int toMode) const;

    // Whole device pixels from coordinates and lengths in the current scale: a coordinate gets
    // half a unit added before the origin is taken away; halves round to the even neighbour.
    int pixelX(double x) const;
    int pixelY(double y) const;
    int pixelWidth(double length) const;
    int pixelHeight(double length) const;
    int pixelWidthAtLeastOne(double length) const;
    int pixelHeightAtLeastOne(double length) const;
    // Inches covered by 1000 units of the current scale (1 on a surface in mils).
    double deviceScaleFactor() const;

    // Draw and fill settings; each change selects the matching pen or brush into the context.
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    int drawMode() const { return m_dc->rop2(); }
    void setDrawMode(int mix) { m_dc->setROP2(mix); }
    gdi::ColorRef foreColor() const { return m_foreColor; }
    void setForeColor(gdi::ColorRef c);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    // All five draw and fill settings as the setters above leave them, the pen and the brush
    // selected once.
    void setShapeSettings(int fillStyle, int drawStyle, int drawWidth, gdi::ColorRef foreColor,
                          gdi::ColorRef fillColor);
    gdi::ColorRef fillColor() const { return m_fillColor; }
    void setFillColor(gdi::ColorRef c);
    gdi::ColorRef backColor() const { return m_backColor; }
    // Changing the back colour clears the surface to it, as a picture box does.
    void setBackColor(gdi::ColorRef c);
    // The back colour the next clearing uses, the surface left as it is (for a surface about to
    // be cleared anyway).
    void setBackColorUncleared(gdi::ColorRef c);
    // Clears the surface to the back colour.
    virtual void cls();

    // Font settings, and text measured and drawn with them (in the current scale).
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    double fontSize() const { return m_fontSize; } // points
    void setFontSize(double points);
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool on);
    bool fontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on);
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on);
    // Name, size, bold and italic at once, the font selected once: as the four setters leave
    // it one after the other (a size of 0 or less keeps the size).
    void setFont(const QString &name, double points, bool bold, bool italic);
    // The font the settings describe, as a logical font in this surface's pixels.
    gdi::LogFont logFont() const;
    double textWidth(const QString &text);
    double textHeight(const QString &text);
    // Draws text with its top-left corner at (x, y) in the current scale, in the fore colour.
    void print(double x, double y, const QString &text);

    // The surface's own line drawing: from (x1, y1) to (x2, y2) in the current scale with the
    // draw settings and the given colour.
    void line(double x1, double y1, double x2, double y2, gdi::ColorRef color);

    // Where the surface's client area starts on the screen, for outlines drawn on the screen.
    QPoint clientToScreen(QPoint p) const { return p + m_screenOrigin; }
    void setScreenOrigin(QPoint origin) { m_screenOrigin = origin; }

    // The region of the window showing the surface (none: the whole window).
    bool getWindowRegion(gdi::Region &out) const;
    void setWindowRegion(const gdi::Region *region);

protected:
    Surface(std::unique_ptr<gdi::Dc> dc, int widthPx, int heightPx);
    void setPixelSize(int widthPx, int heightPx);

private:
    // The two factors of a conversion from the current scale to pixels along one axis, kept
    // with what they were worked out from and worked out again when any of it changes.
    struct PixelFactors {
        bool valid = false;
        int dpi = 0;
        int mode = 0;
        int sizePx = 0;
        double extent = 0;
        double fromUnit = 0; // twips a unit of the current scale
        double toUnit = 0;   // twips a pixel
    };
    const PixelFactors &pixelFactorsX() const;
    const PixelFactors &pixelFactorsY() const;
    double twipsPerUnitX(int mode) const;
    double twipsPerUnitY(int mode) const;
    void resetExtents();
    void updatePen();
    void updateBrush();
    void updateFont();

    std::unique_ptr<gdi::Dc> m_dc;
    mutable PixelFactors m_pixelX;
    mutable PixelFactors m_pixelY;
    int m_widthPx = 0;
    int m_heightPx = 0;
    int m_scaleMode = vbTwips;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_scaleWidth = 0;
    double m_scaleHeight = 0;
    int m_drawStyle = 0;
    int m_drawWidth = 1;
    gdi::ColorRef m_foreColor = 0;
    int m_fillStyle = 1;
    gdi::ColorRef m_fillColor = 0;
    gdi::ColorRef m_backColor = 0xFFFFFF;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8.25;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontTransparent = true;
    QPoint m_screenOrigin;
    std::unique_ptr<gdi::Region> m_windowRegion;
};

} // namespace devices
