// Two-colour gradient fills of eleven kinds, the colour models of the colour dialog (RGB, HSV,
// CMYK, hexadecimal text) and the dialog's colour plane and colour bar.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace gdi {
class Dc;
}
namespace devices {
class Surface;
}

namespace modColorGraphics {
// One corner of a gradient mesh: device pixels, and 16-bit channels holding component x 256
// in a signed 16-bit integer (components from 128 up read negative); alpha is always 0.
struct GradientVertex {
    int32_t x = 0;
    int32_t y = 0;
    int16_t red = 0;
    int16_t green = 0;
    int16_t blue = 0;
    int16_t alpha = 0;
};
struct TriangleMesh {
    int32_t v1 = 0, v2 = 0, v3 = 0;
};
struct RectangleMesh {
    int32_t upperLeft = 0, lowerRight = 0;
};

void splitColor(int32_t color, int32_t &red, int32_t &green, int32_t &blue);
int16_t toColor16(int32_t component);
void setVertex(GradientVertex &vertex, int32_t x, int32_t y, int32_t red, int32_t green,
               int32_t blue);
void setVertexHSV(GradientVertex &vertex, int32_t x, int32_t y, double hue, double saturation,
                  double value);

void getNormalizedRGB(int32_t color, double &red, double &green, double &blue);
void convertRGBToHSV(double red, double green, double blue, double &hue, double &saturation,
                     double &value);
void convertHSVToRGB(double hue, double saturation, double value, double &red, double &green,
                     double &blue);
void convertRGBToCMYK(double red, double green, double blue, double &cyan, double &magenta,
                      double &yellow, double &black);
void convertCMYKToRGB(double cyan, double magenta, double yellow, double black, double &red,
                      double &green, double &blue);
int32_t convertHexToColor(const QString &hex);
QString convertColorToHex(int32_t color);

int getGradientVertexCount(int gradientType);
int getTriangleMeshCount(int gradientType);
int getRectangleMeshCount(int gradientType);
// Fills the vertices of a gradient over the pixel rectangle (x1, y1)-(x2, y2); the vector is
// sized by the caller to getGradientVertexCount. False for an unknown type or a short vector.
bool computeGradientVertices(std::vector<GradientVertex> &vertices, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2, int32_t startColor, int32_t endColor,
                             int gradientType);
// Fills the rectangle (x1, y1)-(x2, y2), in the device's own coordinates (mils in the drawing
// code), with the gradient of the type from the start to the end colour.
void drawGradient(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t startColor, int32_t endColor, int gradientType);
// The colour dialog's picking surfaces, in device pixels.
void drawColorPlane(devices::Surface *pictureBox, double value);
void drawColorPlaneSegment(gdi::Dc *dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           double hueLeft, double hueRight, double saturationBottom,
                           double saturationTop, double value);
void drawColorBar(gdi::Dc *dc, int32_t left, int32_t top, int32_t right, int32_t bottom, double hue,
                  double saturation, double valueBottom, double valueTop);
void setTriangleMeshes(std::vector<TriangleMesh> &triangles, int gradientType);
void setRectangleMeshes(std::vector<RectangleMesh> &rectangles, int gradientType);
} // namespace modColorGraphics
