// platform/gdi/Region.h: a region of device pixels as the drawing code builds, combines,
// fills and clips with it. Right and bottom edges given to the constructors are excluded.
#pragma once
#include <QPoint>
#include <QRegion>
#include <memory>
#include <vector>

namespace gdi {

enum PolyFillMode : int { ALTERNATE = 1, WINDING = 2 };
enum CombineMode : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// What combine answers, as the platform's region calls do.
enum RegionKind : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

class Region {
public:
    Region() = default;
    explicit Region(const QRegion &r) : m_region(r) {}

    // The pixels from (left, top) up to but not including (right, bottom); corners given the
    // wrong way round are sorted first.
    static Region rect(int left, int top, int right, int bottom);
    // The ellipse inscribed in that rectangle: a pixel belongs when its centre lies inside.
    static Region ellipse(int left, int top, int right, int bottom);
    // The rectangle with its corners rounded by an ellipse cornerWidth by cornerHeight.
    static Region roundRect(int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight);
    static Region polygon(const std::vector<QPoint> &points, int fillMode);

    // This region becomes a op b (b is ignored by RGN_COPY); answers the kind of the result.
    int combine(const Region &a, const Region &b, int mode);
    void offset(int dx, int dy) { m_region.translate(dx, dy); }
    bool isEmpty() const { return m_region.isEmpty(); }
    bool contains(int x, int y) const { return m_region.contains(QPoint(x, y)); }
    QRect boundingRect() const { return m_region.boundingRect(); }
    int kind() const;
    // The pixels of the region that lie within width columns or height rows of its outside:
    // what a frame of that size paints.
    Region frame(int width, int height) const;

    const QRegion &qregion() const { return m_region; }
    bool operator==(const Region &other) const { return m_region == other.m_region; }

private:
    QRegion m_region;
};

// A region handle: no object stands for the platform's 0.
using RegionPtr = std::unique_ptr<Region>;

} // namespace gdi
