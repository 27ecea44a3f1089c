/*
 * Converts colours between packed, RGB, HSV, CMYK and hexadecimal forms, and paints gradients by
 * colouring a few vertices and letting the platform blend between them. For drawGradient,
 * computeGradientVertices places and colours the vertices of types 0 to 10, and the mesh functions
 * say which of them form each triangle or rectangle. Vertex order and mesh indices belong
 * together, so a change to one type has to be made in both. The colour bar and colour plane go
 * through fillQuad with HSV colours instead.
 */
#include "modColorGraphics.h"

#include "foundation/modMisc.h"
#include "modGDI.h"
#include "platform/devices/Surface.h"

#include <algorithm>
#include <cmath>

namespace modColorGraphics {
namespace {
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t roundToInt(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

struct TypeCounts {
    int vertices, triangles, rectangles;
};
bool countsOf(int type, TypeCounts &c) {
    if (type < 0 || type > 10) return false;
    // Types 2 and 3 are two bands that meet in a middle line, hence six vertices; type 4 adds a
    // centre point to the four corners.
    if (type == 2 || type == 3)
        c = {6, 4, 2};
    else if (type == 4)
        c = {5, 4, 1};
    else
        c = {4, 2, 1};
    return true;
}
} // namespace

void splitColor(int32_t color, int32_t &red, int32_t &green, int32_t &blue) {
    // Expects a colour that is not negative. For 0x030201, which is 197121, blue is 3, the
    // remaining 513 gives green 2, and red is 1.
    blue = color / 65536;
    green = (color - blue * 65536) / 256;
    red = color - blue * 65536 - green * 256;
}

int16_t toColor16(int32_t component) {
    // The component goes into the high byte of a 16-bit channel kept in a signed type, so the
    // upper half wraps: 127 gives 32512, but 255 gives 65280 and is stored as -256. Components
    // have to lie in 0 to 255.
    int32_t channel = component * 256;
    if (channel > 32767) channel -= 65536;
    return static_cast<int16_t>(channel);
}

void setVertex(GradientVertex &vertex, int32_t x, int32_t y, int32_t red, int32_t green,
               int32_t blue) {
    vertex.x = x;
    vertex.y = y;
    vertex.red = toColor16(red);
    vertex.green = toColor16(green);
    vertex.blue = toColor16(blue);
    vertex.alpha = 0;
}

void setVertexHSV(GradientVertex &vertex, int32_t x, int32_t y, double hue, double saturation,
                  double value) {
    // Set to 0 because convertHSVToRGB leaves its outputs alone for a hue out of range; such a
    // vertex comes out black.
    double r = 0, g = 0, b = 0;
    convertHSVToRGB(hue, saturation, value, r, g, b);
    setVertex(vertex, x, y, roundToInt(r * 255), roundToInt(g * 255), roundToInt(b * 255));
}

void getNormalizedRGB(int32_t color, double &red, double &green, double &blue) {
    int32_t r = 0, g = 0, b = 0;
    splitColor(color, r, g, b);
    red = r / 255.0;
    green = g / 255.0;
    blue = b / 255.0;
}

void convertRGBToHSV(double red, double green, double blue, double &hue, double &saturation,
                     double &value) {
    const double mn = std::min({red, green, blue});
    const double mx = std::max({red, green, blue});
    value = mx;
    const double delta = mx - mn;
    // Black is handled apart to avoid dividing by zero, with hue -1 to show that it has none.
    // Other greys get saturation 0 and hue 0.
    if (mx == 0) {
        saturation = 0;
        hue = -1;
        value = 0;
        return;
    }
    saturation = delta / mx;
    double h = 0;
    if (delta > 0) {
        if (mx == red)
            h = (green - blue) / delta;
        else if (mx == green)
            h = (blue - red) / delta + 2;
        else
            h = (red - green) / delta + 4;
    }
    h *= 60;
    // Hues between magenta and red come out negative at first: red 1, green 0, blue 0.5 gives
    // -0.5, so -30 degrees, which becomes 330.
    if (h < 0) h += 360;
    hue = h;
}

void convertHSVToRGB(double hue, double saturation, double value, double &red, double &green,
                     double &blue) {
    // A grey needs no hue, so the -1 that convertRGBToHSV gives for black does no harm here.
    if (saturation == 0) {
        red = green = blue = value;
        return;
    }
    // Hue 90 with full saturation and value falls in sector 1 with f 0.5, so q is 0.5 and p is 0:
    // red 0.5, green 1, blue 0.
    const double sectorReal = std::floor(hue / 60);
    if (sectorReal < -32768 || sectorReal > 32767) return;
    const int sector = static_cast<int16_t>(sectorReal);
    const double f = hue / 60 - sector;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0:
    // Sector 6 lets hue 360 give the same red as hue 0; the right edge of the colour plane relies
    // on it.
    case 6:
        red = value, green = t, blue = p;
        break;
    case 1:
        red = q, green = value, blue = p;
        break;
    case 2:
        red = p, green = value, blue = t;
        break;
    case 3:
        red = p, green = q, blue = value;
        break;
    case 4:
        red = t, green = p, blue = value;
        break;
    case 5:
        red = value, green = p, blue = q;
        break;
    default:
        break; // outside 0 to 420 degrees: the caller's values stay
    }
}

void convertRGBToCMYK(double red, double green, double blue, double &cyan, double &magenta,
                      double &yellow, double &black) {
    // The black share is the smallest complement. Red 0.5, green 0.25, blue 0 gives black 0.5,
    // cyan 0, magenta 0.5 and yellow 1, and convertCMYKToRGB turns these back into the same
    // colour.
    black = std::min({1 - red, 1 - green, 1 - blue});
    // Pure black would make the divisor 1 - black zero.
    if (black == 1) {
        cyan = magenta = yellow = 0;
        return;
    }
    // Divided by what the key leaves, so that convertCMYKToRGB gives the colour back.
    cyan = (1 - red - black) / (1 - black);
    magenta = (1 - green - black) / (1 - black);
    yellow = (1 - blue - black) / (1 - black);
}

void convertCMYKToRGB(double cyan, double magenta, double yellow, double black, double &red,
                      double &green, double &blue) {
    // The same as (1 - cyan) * (1 - black), multiplied out.
    red = 1 - cyan - black + cyan * black;
    green = 1 - magenta - black + magenta * black;
    blue = 1 - yellow - black + yellow * black;
}

int32_t convertHexToColor(const QString &hex) {
    // The digits are put in the platform's order (blue, green, red) and read as one
    // hexadecimal number up to the first character that is not a hexadecimal digit.
    const QString digits = hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
    uint32_t value = 0;
    int read = 0;
    for (const QChar c : digits) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0 || read == 8) break;
        value = value * 16 + static_cast<uint32_t>(d);
        ++read;
    }
    return static_cast<int32_t>(value);
}

QString convertColorToHex(int32_t color) {
    double r = 0, g = 0, b = 0;
    getNormalizedRGB(color, r, g, b);
    QString text;
    // Each channel is padded to two digits, since convertHexToColor finds the channels by
    // position. 0x0080FF gives "FF8000".
    for (const double c : {r, g, b})
        text += QString::number(roundToInt(c * 255), 16).toUpper().rightJustified(2, u'0');
    return text;
}

int getGradientVertexCount(int gradientType) {
    // The count is 0 for an unknown type, which computeGradientVertices and drawGradient take as
    // the sign of an error.
    TypeCounts c{};
    return countsOf(gradientType, c) ? c.vertices : 0;
}
int getTriangleMeshCount(int gradientType) {
    TypeCounts c{};
    return countsOf(gradientType, c) ? c.triangles : 0;
}
int getRectangleMeshCount(int gradientType) {
    TypeCounts c{};
    return countsOf(gradientType, c) ? c.rectangles : 0;
}

bool computeGradientVertices(std::vector<GradientVertex> &vertices, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2, int32_t startColor, int32_t endColor,
                             int gradientType) {
    const int count = getGradientVertexCount(gradientType);
    // The caller sizes the vector beforehand; it is not enlarged here, and vertices beyond the
    // count are left as they are.
    if (count == 0 || static_cast<int>(vertices.size()) < count) {
        modMisc::reportError(QStringLiteral("computeGradientVertices"), 9);
        return false;
    }
    int32_t sr = 0, sg = 0, sb = 0, er = 0, eg = 0, eb = 0;
    splitColor(startColor, sr, sg, sb);
    splitColor(endColor, er, eg, eb);
    // One operand is widened to double before adding, so large coordinates cannot overflow the
    // sum. 0 and 5 have the middle 2, as 2.5 rounds to even.
    const int32_t mx = roundToInt((x1 + static_cast<double>(x2)) / 2);
    const int32_t my = roundToInt((y1 + static_cast<double>(y2)) / 2);
    auto S = [&](int i, int32_t x, int32_t y) { setVertex(vertices[i], x, y, sr, sg, sb); };
    auto E = [&](int i, int32_t x, int32_t y) { setVertex(vertices[i], x, y, er, eg, eb); };
    // Corners for the kinds that colour the four corners: 0 (x1, y1), 1 (x2, y1), 2 (x2, y2),
    // 3 (x1, y2); 'E' marks the corners with the end colour.
    auto corners = [&](const char *pattern) {
        const int32_t xs[] = {x1, x2, x2, x1};
        const int32_t ys[] = {y1, y1, y2, y2};
        for (int i = 0; i < 4; ++i)
            if (pattern[i] == 'E')
                E(i, xs[i], ys[i]);
            else
                S(i, xs[i], ys[i]);
    };
    switch (gradientType) {
    case 0:
        corners("SEES");
        break;
    case 1:
        // Runs from top to bottom. The corners are numbered the other way round from the corners
        // helper: 1 is at (x1, y2) and 3 at (x2, y1).
        S(0, x1, y1), E(1, x1, y2), E(2, x2, y2), S(3, x2, y1);
        break;
    case 2:
        // The left and right edges have the start colour and the middle column the end colour;
        // type 3 does the same from top and bottom towards the middle row.
        S(0, x1, y1), E(1, mx, y1), S(2, x2, y1), S(3, x2, y2), E(4, mx, y2), S(5, x1, y2);
        break;
    case 3:
        S(0, x1, y1), S(1, x2, y1), E(2, x2, my), S(3, x2, y2), S(4, x1, y2), E(5, x1, my);
        break;
    case 4:
        corners("SSSS"), E(4, mx, my);
        break;
    case 5:
        corners("SESE");
        break;
    case 6:
        corners("ESES");
        break;
    case 7:
        corners("SSES");
        break;
    case 8:
        corners("SSSE");
        break;
    case 9:
        corners("SESS");
        break;
    case 10:
        corners("ESSS");
        break;
    }
    return true;
}

void setTriangleMeshes(std::vector<TriangleMesh> &triangles, int gradientType) {
    triangles.assign(getTriangleMeshCount(gradientType), TriangleMesh{});
    // The dividing diagonal matters for the blend. Types 7 to 10 split through the one corner with
    // the end colour, as the other diagonal would leave one triangle entirely in the start colour.
    // Types 5 and 6 split along the two start corners, so the colour changes towards the two end
    // corners.
    switch (gradientType) {
    case 0:
    case 1:
    case 5:
    case 7:
    case 10:
        triangles[0] = {0, 3, 2}, triangles[1] = {0, 1, 2};
        break;
    case 6:
    case 8:
    case 9:
        triangles[0] = {0, 1, 3}, triangles[1] = {1, 2, 3};
        break;
    case 4:
        triangles[0] = {0, 1, 4}, triangles[1] = {1, 2, 4}, triangles[2] = {2, 3, 4},
        triangles[3] = {0, 3, 4};
        break;
    default:
        break; // 2 and 3 fill rectangles; their triangle array stays unused
    }
}

void setRectangleMeshes(std::vector<RectangleMesh> &rectangles, int gradientType) {
    // In type 2, vertices 0 and 4 span the left half, and 2 and 4 the right half from its top
    // right corner to the bottom middle. In type 3, 0 and 2 span the upper half and 3 and 5 the
    // lower. Other types get an empty list.
    rectangles.assign(getRectangleMeshCount(gradientType), RectangleMesh{});
    if (gradientType == 2)
        rectangles[0] = {0, 4}, rectangles[1] = {2, 4};
    else if (gradientType == 3)
        rectangles[0] = {0, 2}, rectangles[1] = {3, 5};
}
namespace {
std::vector<gdi::GradientVertex> toPlatform(const std::vector<GradientVertex> &vertices) {
    std::vector<gdi::GradientVertex> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const GradientVertex &v = vertices[i];
        // Casting to unsigned undoes the wrap made by toColor16: -256 becomes 65280 again.
        out[i] = {v.x,
                  v.y,
                  static_cast<uint16_t>(v.red),
                  static_cast<uint16_t>(v.green),
                  static_cast<uint16_t>(v.blue),
                  static_cast<uint16_t>(v.alpha)};
    }
    return out;
}

std::vector<gdi::GradientTriangle> toPlatform(const std::vector<TriangleMesh> &meshes) {
    std::vector<gdi::GradientTriangle> out;
    for (const TriangleMesh &m : meshes)
        out.push_back({static_cast<uint32_t>(m.v1), static_cast<uint32_t>(m.v2),
                       static_cast<uint32_t>(m.v3)});
    return out;
}

// Two triangles over the four corners, each corner with its own HSV colour.
void fillQuad(gdi::Dc *dc, const int32_t (&xs)[4], const int32_t (&ys)[4], const double (&hues)[4],
              const double (&saturations)[4], const double (&values)[4]) {
    if (!dc) return;
    std::vector<GradientVertex> vertices(4);
    for (int i = 0; i < 4; ++i)
        setVertexHSV(vertices[i], xs[i], ys[i], hues[i], saturations[i], values[i]);
    // The corners have to be passed in order round the quad; both triangles share the diagonal
    // from corner 0 to corner 2.
    const std::vector<TriangleMesh> triangles = {{0, 1, 2}, {2, 3, 0}};
    modGDI::gdiGradientFillTri(dc, toPlatform(vertices), 4, toPlatform(triangles), 2,
                               gdi::GRADIENT_FILL_TRIANGLE);
}
} // namespace

void drawGradient(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t startColor, int32_t endColor, int gradientType) {
    const int vertexCount = getGradientVertexCount(gradientType);
    if (!device || vertexCount == 0) {
        // The arrays of an unknown type have no elements: nothing can be filled.
        modMisc::reportError(QStringLiteral("drawGradient "), 9);
        return;
    }
    std::vector<GradientVertex> vertices(vertexCount);
    // Converted before the vertices are computed, so the middle points are rounded to whole pixels
    // and not to scale units.
    const int32_t px1 = device->pixelX(x1), py1 = device->pixelY(y1);
    const int32_t px2 = device->pixelX(x2), py2 = device->pixelY(y2);
    if (!computeGradientVertices(vertices, px1, py1, px2, py2, startColor, endColor, gradientType))
        return;
    // The two-band types blend along one axis only, so rectangles are enough: across for type 2,
    // down for type 3.
    if (gradientType == 2 || gradientType == 3) {
        std::vector<RectangleMesh> rectangles;
        setRectangleMeshes(rectangles, gradientType);
        std::vector<gdi::GradientRect> meshes;
        for (const RectangleMesh &m : rectangles)
            meshes.push_back(
                {static_cast<uint32_t>(m.upperLeft), static_cast<uint32_t>(m.lowerRight)});
        modGDI::gdiGradientFillRect(&device->dc(), toPlatform(vertices), vertexCount, meshes,
                                    static_cast<int>(meshes.size()),
                                    gradientType == 2 ? gdi::GRADIENT_FILL_RECT_H
                                                      : gdi::GRADIENT_FILL_RECT_V);
        return;
    }
    std::vector<TriangleMesh> triangles;
    setTriangleMeshes(triangles, gradientType);
    modGDI::gdiGradientFillTri(&device->dc(), toPlatform(vertices), vertexCount,
                               toPlatform(triangles), static_cast<int>(triangles.size()),
                               gdi::GRADIENT_FILL_TRIANGLE);
}

void drawColorBar(gdi::Dc *dc, int32_t left, int32_t top, int32_t right, int32_t bottom, double hue,
                  double saturation, double valueBottom, double valueTop) {
    // Only the value changes, from valueTop along the upper edge to valueBottom along the lower
    // one.
    fillQuad(dc, {left, right, right, left}, {top, top, bottom, bottom}, {hue, hue, hue, hue},
             {saturation, saturation, saturation, saturation},
             {valueTop, valueTop, valueBottom, valueBottom});
}

void drawColorPlaneSegment(gdi::Dc *dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           double hueLeft, double hueRight, double saturationBottom,
                           double saturationTop, double value) {
    fillQuad(dc, {left, right, right, left}, {top, top, bottom, bottom},
             {hueLeft, hueRight, hueRight, hueLeft},
             {saturationTop, saturationTop, saturationBottom, saturationBottom},
             {value, value, value, value});
}

void drawColorPlane(devices::Surface *pictureBox, double value) {
    if (!pictureBox) return;
    // The scale extents taken as pixels.
    const double w = pictureBox->scaleWidth(), h = pictureBox->scaleHeight();
    const int32_t bottom = roundToInt(h);
    // Hue runs across from 0 to 360 and saturation falls from 1 at the top to 0 at the bottom.
    // Within 60 degrees only one of red, green and blue changes with the hue, and evenly, so a
    // plain blend fits; a wider segment from red to green would miss yellow.
    for (int i = 0; i < 6; ++i) {
        // Edges are worked out from the index, so neighbours share the same pixel edge and
        // rounding does not add up. A width of 100 gives 0, 17, 33, 50, 67, 83 and 100.
        const int32_t a = roundToInt(i * w / 6), b = roundToInt((i + 1) * w / 6);
        // Odd segments are passed right to left, so that the triangles' dividing diagonals
        // alternate.
        if (i % 2 == 0)
            drawColorPlaneSegment(&pictureBox->dc(), a, 0, b, bottom, i * 60.0, (i + 1) * 60.0, 0,
                                  1, value);
        else
            drawColorPlaneSegment(&pictureBox->dc(), b, 0, a, bottom, (i + 1) * 60.0, i * 60.0, 0,
                                  1, value);
    }
}
} // namespace modColorGraphics
