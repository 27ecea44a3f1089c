// Operations on pictures and picture boxes: loading a picture file, resizing and clearing boxes,
// mirroring and turning pictures by quarter turns, painting a picture scaled with its aspect
// ratio kept, showing it centred in an image control, drawing it through a mask colour, and
// loading a picture scaled with its transparent parts in the reserved colour.
// Pictures are images held at the screen's resolution: a picture of w pixels is w x 1000 / 96
// mils wide (its natural size). A null image stands for no picture.
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}
class ScratchPictureBox;
class ILabelShapes;

namespace modPictureBox {
// The platform's image control as the template dialogs use it: placement in twips and the
// picture it shows.
struct ImageControl {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    QImage Picture;
};

bool resizePictureBox(ScratchPictureBox *box, int32_t width, int32_t height);
bool assignPicture(ScratchPictureBox *box, const QImage &picture);
void clearPicture(ScratchPictureBox *box);
void setBackColor(ScratchPictureBox *box, int32_t color);
bool isValidPicture(const QImage &picture);
// The picture's natural size in whole mils.
int32_t getPictureWidthInMils(const QImage &picture);
int32_t getPictureHeightInMils(const QImage &picture);

// The one picture loader of the system: the installed loader of picture files (the images
// layer's, which sends the platform's formats to the native route and every other one to its
// picture library), or the native route alone while none is installed. A null image when the
// file cannot be read.
QImage loadPictureFromPath(const QString &path);
using PictureFileLoader = QImage (*)(const QString &path);
void setPictureFileLoader(PictureFileLoader loader);

QImage flipPictureHorizontally(const QImage &picture, int32_t backColor);
QImage flipPictureVertically(const QImage &picture, int32_t backColor);
QImage rotatePicture(const QImage &picture, double angle, int32_t backColor);

void paintMaintainingAspectRatio(devices::Surface *device, const QImage &picture, int32_t x,
                                 int32_t y, int32_t width, int32_t height);
void showPictureToFit(QImage &picture, ImageControl &control, int32_t naturalWidth,
                      int32_t naturalHeight, int32_t areaWidth, int32_t areaHeight);
void drawPictureWithOpacity(devices::Surface *device, const QImage &picture, double x, double y,
                            double width, double height, bool keepAspect, int32_t maskColor);

// Scaled loading with transparency.
QImage loadScaledPicture(const QString &path, bool keepNaturalSize, int32_t width, int32_t height,
                         int32_t backColor, bool keepAspect);
QImage loadIconSizedPicture(const QString &path, int32_t backColor);
bool loadPictureIntoBox(ScratchPictureBox *box, const QString &path, bool fitBoxToPicture,
                        bool keepAspect);
bool renderPictureWithTransparency(ScratchPictureBox *box, const QImage &picture,
                                   int32_t naturalWidth, int32_t naturalHeight, bool keepAspect);
void fitPictureToBox(ScratchPictureBox *box, const QImage &picture, int32_t width, int32_t height);
void copyWithoutReservedColor(ScratchPictureBox *target, ScratchPictureBox *source,
                              int32_t backColor);
void copyPictureBoxImage(ScratchPictureBox *target, ScratchPictureBox *source, bool keepAspect);
void resizePictureBoxKeepingImage(ScratchPictureBox *box, int32_t width, int32_t height,
                                  bool keepAspect);

// The picture of a label-stock page, one eighth of its size: the sheet with a drop shadow and
// every label cell outlined with the label's shapes; with showNumbers the cells are numbered
// in printing order and cells firstHighlighted to lastHighlighted (counted from 1) filled.
// Lengths in mils. A null image when the drawing fails.
QImage drawPagePreview(const ILabelShapes *clipObjects, double pageWidth, double pageHeight,
                       double labelWidth, double labelHeight, double rowSeparation,
                       double columnSeparation, double topMargin, double leftMargin, int32_t rows,
                       int32_t columns, bool showNumbers, int32_t firstHighlighted,
                       int32_t lastHighlighted, bool downFirst, bool backSide);
} // namespace modPictureBox
