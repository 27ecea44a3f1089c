/*
 * Loads, resizes, turns, blends and paints pictures, mostly by drawing them in scratch picture
 * boxes and taking the box's image as the result. Box sizes are in mils and convert at 96 pixels
 * to the inch. A file loaded with the reserved colour as its back colour goes through
 * loadPictureIntoBox to renderPictureWithTransparency, which draws it on two backgrounds and
 * combines them so that transparent pixels end in the reserved colour; with another back colour it
 * is simply copied at the wanted size. Resizing a box clears it, so an image that must survive is
 * taken out first and painted back afterwards.
 */
#include "modPictureBox.h"

#include "ScratchPictureBox.h"
#include "clsPictureBox.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "modAngle.h"
#include "modColor.h"
#include "modPictureFiles.h"
#include "platform/daziza/modDaziza.h"
#include "platform/vb/VbNumber.h"

#include <QFileInfo>
#include <cmath>

namespace modPictureBox {
namespace {
// An inch has 1000 mils, so 96 pixels are 1000 mils and 48 pixels are 500.
constexpr double kMilsPerPixel = 1000.0 / 96.0;
// The raster operation that keeps only the bits set in both the source and the target.
constexpr uint32_t kSrcAnd = 0x8800C6;

// Box sizes pass through here before they are compared, so that a fraction in Width or Height does
// not make equal sizes differ.
int32_t wholeMils(double mils) {
    return vb::cLng(mils);
}
int32_t pixelsToMils(double pixels) {
    return vb::cLng(pixels * kMilsPerPixel);
}
gdi::ColorRef colorRef(int32_t color) {
    return static_cast<gdi::ColorRef>(color);
}

// Draws a picture stretched into a rectangle of the device's own coordinates.
void paintOnDevice(devices::Surface *device, const QImage &picture, double x, double y,
                   double width, double height) {
    if (!device || picture.isNull()) return;
    // A scratch box paints in its own coordinates; other surfaces need the rectangle converted to
    // pixels first.
    if (auto *box = dynamic_cast<ScratchPictureBox *>(device)) {
        box->PaintPicture(picture, x, y, width, height);
        return;
    }
    const int l = device->pixelX(x), t = device->pixelY(y);
    // The size is the distance between two converted edges, not a converted width, so pictures
    // that share an edge in the device's coordinates also meet in pixels.
    const QRect target(l, t, device->pixelX(x + width) - l, device->pixelY(y + height) - t);
    device->dc().drawImage(target, picture, picture.rect());
}

// The source picture in a box of its natural size on the back colour.
bool putIntoAutoSizedBox(ScratchPictureBox *box, const QImage &picture, int32_t backColor) {
    if (!box) return false;
    // Auto size has to be on while the picture is assigned, so that the box takes its natural size
    // and assignPicture sets the scale to match. It goes off again afterwards to keep later
    // changes from resizing the box.
    box->setAutoSize(true);
    box->setBackColor(colorRef(backColor));
    if (!assignPicture(box, picture)) return false;
    box->setAutoSize(false);
    return true;
}

using BlockRoutine = int (*)(gdi::Dc &, int, int, gdi::Dc &, int, int, int, int);

// Mirrors or turns a picture through the imaging library, on two scratch boxes.
QImage transformPicture(const QImage &picture, int32_t backColor, BlockRoutine routine,
                        bool exchangeSides) {
    clsPictureBox source, target;
    if (!putIntoAutoSizedBox(source.getPicBox(), picture, backColor)) return {};
    ScratchPictureBox *s = source.getPicBox();
    const int32_t w = wholeMils(s->Width()), h = wholeMils(s->Height());
    // A quarter turn exchanges the sides: a source of 300 by 200 needs a target of 200 by 300.
    if (!target.reallocatePicBox(exchangeSides ? h : w, exchangeSides ? w : h, backColor))
        return {};
    ScratchPictureBox *t = target.getPicBox();
    // The routine is given the source's size in pixels, also when the target has its sides
    // exchanged.
    if (routine) // no routine: a blank picture on the back colour
        routine(t->dc(), 0, 0, s->dc(), 0, 0, s->widthPixels(), s->heightPixels());
    return t->Image();
}
} // namespace

bool isValidPicture(const QImage &picture) {
    return !picture.isNull();
}

// Counts 96 pixels to the inch whatever resolution the image itself carries: 960 pixels are 10000
// mils. A null picture measures 0.
int32_t getPictureWidthInMils(const QImage &picture) {
    return picture.isNull() ? 0 : pixelsToMils(picture.width());
}
int32_t getPictureHeightInMils(const QImage &picture) {
    return picture.isNull() ? 0 : pixelsToMils(picture.height());
}

// Leaves the box empty at the wanted size. True means that the box really has that size, in whole
// mils.
bool resizePictureBox(ScratchPictureBox *box, int32_t width, int32_t height) {
    if (!box || width < 0 || height < 0) return false;
    // A box that already fits is only cleared and keeps the user scale it has.
    if (wholeMils(box->Width()) == width && wholeMils(box->Height()) == height) {
        box->cls();
        return true;
    }
    box->setPicture(QImage());
    box->setWidth(width);
    box->setHeight(height);
    // The box keeps its own coordinates in mils from its top-left corner.
    box->setUserScale(0, 0, box->Width(), box->Height());
    box->cls();
    // The size is read back because the box may settle on another one than it was given.
    return wholeMils(box->Width()) == width && wholeMils(box->Height()) == height;
}

// An invalid picture empties the box and gives false, so the old picture never stays behind.
bool assignPicture(ScratchPictureBox *box, const QImage &picture) {
    if (!box) return false;
    if (isValidPicture(picture)) {
        box->setPicture(picture);
        // With auto size the box has just taken the picture's size, so its scale has to follow; a
        // box of fixed size keeps its scale.
        if (box->AutoSize()) box->setUserScale(0, 0, box->Width(), box->Height());
        return true;
    }
    box->setPicture(QImage());
    return false;
}

void clearPicture(ScratchPictureBox *box) {
    if (box) box->setPicture(QImage());
}

void setBackColor(ScratchPictureBox *box, int32_t color) {
    if (!box) return;
    box->setBackColor(colorRef(color));
    box->Refresh();
}

namespace {
PictureFileLoader &installedLoader() {
    // Made on the first call, so a loader can be installed at any point of program start. While it
    // is null, files are read by loadNativePicture.
    static PictureFileLoader loader = nullptr;
    return loader;
}
} // namespace

void setPictureFileLoader(PictureFileLoader loader) {
    installedLoader() = loader;
}

QImage loadPictureFromPath(const QString &path) {
    // Only a regular file is read (a link to one is followed), and only when it is no larger
    // than one picture may take: a pipe would wait for a writer, a device never end, and a
    // larger file could only hold a picture that is refused.
    const QFileInfo file(path);
    // A missing file, a folder and an empty path end here too, with a null picture and no report.
    if (!file.isFile()) return {};
    if (file.size() > modPictureFiles::kMaxPictureBytes) {
        modPictureFiles::reportPictureFileTooLarge(path, file.size());
        return {};
    }
    // An installed loader replaces the native reading altogether: when it returns a null picture,
    // no second attempt follows. The checks above hold for both ways.
    if (const PictureFileLoader loader = installedLoader()) return loader(path);
    return modPictureFiles::loadNativePicture(path);
}

QImage flipPictureHorizontally(const QImage &picture, int32_t backColor) {
    return transformPicture(picture, backColor, modDaziza::lbwFlipHorizontal, false);
}

QImage flipPictureVertically(const QImage &picture, int32_t backColor) {
    return transformPicture(picture, backColor, modDaziza::lbwFlipVertical, false);
}

// Turns by quarter turns only. Index 0 hands the picture back untouched, so the back colour is not
// laid under it, and an index outside 0 to 3 gives a blank picture of the same size.
QImage rotatePicture(const QImage &picture, double angle, int32_t backColor) {
    switch (modAngle::getOrientationIndex(angle)) {
    case 0:
        return picture;
    case 1:
        return transformPicture(picture, backColor, modDaziza::lbwRotate90, true);
    case 2:
        return transformPicture(picture, backColor, modDaziza::lbwRotate180, false);
    case 3:
        return transformPicture(picture, backColor, modDaziza::lbwRotate270, true);
    default:
        return transformPicture(picture, backColor, nullptr, false);
    }
}

void paintMaintainingAspectRatio(devices::Surface *device, const QImage &picture, int32_t x,
                                 int32_t y, int32_t width, int32_t height) {
    if (!device || !isValidPicture(picture)) return;
    const int32_t pw = getPictureWidthInMils(picture), ph = getPictureHeightInMils(picture);
    int32_t ox = 0, oy = 0;
    if (!modNumericHandler::getCenteringOffsets(width, height, pw, ph, ox, oy, false)) return;
    // The offsets are taken off on both sides. In an area of 1000 by 1000 with the offsets 0 and
    // 250, the picture starts 250 down and is 1000 wide and 500 high.
    const double tx = x + ox, ty = y + oy, tw = width - 2.0 * ox, th = height - 2.0 * oy;
    // A large picture drawn very small goes through a small intermediate first, which keeps
    // the stretching from dropping most of its lines.
    if ((width < 100 && pw > 1400) || (height < 100 && ph > 1400)) {
        clsPictureBox scratch;
        if (!scratch.reallocatePicBox(256, 256, 0xFFFFFF)) {
            modMisc::reportError(QStringLiteral("paintMaintainingAspectRatio"), 91);
            return;
        }
        // The picture is squeezed into a square here without regard to its proportions; the second
        // stretch, to tw by th, restores them.
        scratch.getPicBox()->PaintPicture(picture, 0, 0, 256, 256);
        paintOnDevice(device, scratch.getPicBox()->Image(), tx, ty, tw, th);
        return;
    }
    paintOnDevice(device, picture, tx, ty, tw, th);
}

void showPictureToFit(QImage &picture, ImageControl &control, int32_t naturalWidth,
                      int32_t naturalHeight, int32_t areaWidth, int32_t areaHeight) {
    // Keeps 150 free on each side: an area 3000 wide leaves 2700 for the picture.
    const int32_t aw = areaWidth - 300, ah = areaHeight - 300;
    {
        clsPictureBox scratch;
        scratch.reallocatePicBox(1, 1, 0xFFFFFF);
        ScratchPictureBox *box = scratch.getPicBox();
        if (isValidPicture(picture) && box) {
            box->setAutoSize(true);
            box->setPicture(picture);
            // The natural size passed in counts only when there is no valid picture; otherwise it
            // is replaced by the measured one, where 1000 mils become 1440.
            naturalWidth = vb::cLng(box->Width() * 1.44);
            naturalHeight = vb::cLng(box->Height() * 1.44);
        } else if (box) {
            // The caller's picture is a reference, so a null picture is replaced there as well by
            // the blank image of the box.
            picture = box->Image();
        }
    }
    int32_t ox = 0, oy = 0;
    // Without a usable fit the control keeps its earlier picture and position.
    if (!modNumericHandler::getCenteringOffsets(aw, ah, naturalWidth, naturalHeight, ox, oy, true))
        return;
    control.Width = aw - 2.0 * ox;
    control.Height = ah - 2.0 * oy;
    control.Left = (areaWidth - control.Width) / 2;
    control.Top = (areaHeight - control.Height) / 2;
    control.Picture = picture;
}

void drawPictureWithOpacity(devices::Surface *device, const QImage &picture, double x, double y,
                            double width, double height, bool keepAspect, int32_t maskColor) {
    if (!device) return;
    const int px = device->pixelX(x), py = device->pixelY(y);
    int pw = device->pixelWidthAtLeastOne(width), ph = device->pixelHeightAtLeastOne(height);
    clsPictureBox scratch;
    // The scratch box is given the target's size in pixels, because the blend below uses one width
    // and height for both source and target.
    if (!scratch.reallocatePicBox(pixelsToMils(pw), pixelsToMils(ph), 0xFFFFFF)) return;
    ScratchPictureBox *box = scratch.getPicBox();
    const int32_t bw = wholeMils(box->Width()), bh = wholeMils(box->Height());
    if (keepAspect)
        paintMaintainingAspectRatio(box, picture, 0, 0, bw, bh);
    else
        box->PaintPicture(picture, 0, 0, bw, bh);
    int sx = 0, sy = 0;
    // The part left of or above the device is skipped in the source as well: at pixel -30 with a
    // width of 100, drawing starts at source column 30, is 70 wide and lands at 0.
    if (px < 0) sx = -px, pw -= -px;
    if (py < 0) sy = -py, ph -= -py;
    modDaziza::lbwBlendBlt(device->dc(), std::max(px, 0), std::max(py, 0), box->dc(), sx, sy, pw,
                           ph, colorRef(maskColor), 255);
}

// ---- scaled loading with transparency ----

QImage loadScaledPicture(const QString &path, bool keepNaturalSize, int32_t width, int32_t height,
                         int32_t backColor, bool keepAspect) {
    if (path.isEmpty()) return {};
    clsPictureBox result, natural;
    if (!result.reallocatePicBox(1, 1, backColor) || !natural.reallocatePicBox(1, 1, backColor))
        return {};
    ScratchPictureBox *n = natural.getPicBox();
    n->setAutoSize(true);
    assignPicture(n, loadPictureFromPath(path));
    n->setAutoSize(false);
    // The reserved colour as back colour is the request for transparency.
    const bool transparent = backColor == modColor::reservedColor;
    if (keepNaturalSize) {
        if (!transparent) return n->Image();
        // The file is loaded again from its path, because the two backgrounds need the picture
        // itself, not the image already laid on one back colour. The box is still tiny here and
        // takes the picture's size.
        loadPictureIntoBox(result.getPicBox(), path, true, keepAspect);
    } else {
        // The box must have its final size before either way of filling it, since both fit the
        // picture to the box they are given.
        if (!result.reallocatePicBox(width, height, backColor)) return {};
        if (transparent)
            loadPictureIntoBox(result.getPicBox(), path, false, keepAspect);
        else
            copyPictureBoxImage(result.getPicBox(), n, keepAspect);
    }
    return result.getPicBox()->Image();
}

QImage loadIconSizedPicture(const QString &path, int32_t backColor) {
    // Sixteen pixels as mils, the unit that loadScaledPicture expects.
    const int32_t s = pixelsToMils(16);
    return loadScaledPicture(path, false, s, s, backColor, true);
}

bool loadPictureIntoBox(ScratchPictureBox *box, const QString &path, bool fitBoxToPicture,
                        bool keepAspect) {
    if (!box) return false;
    const QImage picture = loadPictureFromPath(path);
    clsPictureBox holder;
    ScratchPictureBox *s = holder.getPicBox();
    if (!s) return false;
    s->setAutoSize(true);
    assignPicture(s, picture);
    s->setAutoSize(false);
    const int32_t w = wholeMils(s->Width()), h = wholeMils(s->Height());
    // After this the two areas compared below are equal when the resize succeeds, so the picture
    // is rendered directly.
    if (fitBoxToPicture) resizePictureBox(box, w, h);
    const int32_t bw = wholeMils(box->Width()), bh = wholeMils(box->Height());
    // Areas are compared, not sides: a picture of 2000 by 100 counts as smaller than a box of 500
    // by 500. The product is taken in 64 bits because 50000 by 50000 already exceeds 32.
    if (static_cast<int64_t>(w) * h < static_cast<int64_t>(bw) * bh) {
        // Rendered at its natural size, then scaled up once.
        resizePictureBox(box, w, h);
        renderPictureWithTransparency(box, picture, w, h, false);
        // Brings the box back to the size it had before. The proportions are applied only in this
        // step, as the box matched the picture while rendering.
        resizePictureBoxKeepingImage(box, bw, bh, keepAspect);
        return true;
    }
    return renderPictureWithTransparency(box, picture, w, h, keepAspect);
}

bool renderPictureWithTransparency(ScratchPictureBox *box, const QImage &picture,
                                   int32_t naturalWidth, int32_t naturalHeight, bool keepAspect) {
    if (!box) return false;
    // Pool boxes are compatible with the screen: they have its colour depth.
    const int depth = modColor::getScreenBitsPerPixel();
    const int32_t r = modColor::reservedColor;
    // From 16 bits on, the two colours share no bits (0x0000FF & 0xFFFF00 is 0), which is why the
    // AND below leaves just the reserved colour in transparent pixels. With fewer bits both are
    // white and the AND is left out.
    const int32_t a = depth >= 16 ? 0x0000FF : 0xFFFFFF;
    const int32_t b = depth >= 16 ? 0xFFFF00 : 0xFFFFFF;
    const int32_t boxW = wholeMils(box->Width()), boxH = wholeMils(box->Height());
    int32_t bw = boxW, bh = boxH;
    // Gives the working boxes the picture's proportions: 800 by 400 in a box of 600 by 600 works
    // at 600 by 300, and 400 by 800 at 300 by 600. The products are 64 bit to avoid overflow.
    if (keepAspect && naturalWidth > 0 && naturalHeight > 0) {
        if (naturalWidth > naturalHeight)
            bh = static_cast<int32_t>(static_cast<int64_t>(boxW) * naturalHeight / naturalWidth);
        else
            bw = static_cast<int32_t>(static_cast<int64_t>(boxH) * naturalWidth / naturalHeight);
    }
    clsPictureBox s1, s2, s3, s4;
    if (!s1.reallocatePicBox(bw, bh, r) || !s2.reallocatePicBox(bw, bh, r) ||
        !s3.reallocatePicBox(bw, bh, a | r) || !s4.reallocatePicBox(bw, bh, b | r))
        return false;
    // The picture on two backgrounds: where it is transparent each shows its own.
    fitPictureToBox(s3.getPicBox(), picture, naturalWidth, naturalHeight);
    fitPictureToBox(s4.getPicBox(), picture, naturalWidth, naturalHeight);
    copyWithoutReservedColor(s1.getPicBox(), s3.getPicBox(), -1);
    if (depth >= 16) {
        copyWithoutReservedColor(s2.getPicBox(), s4.getPicBox(), -1);
        // Opaque pixels are equal in both and stay; transparent ones become
        // (A | R) & (B | R) = R.
        ScratchPictureBox *p1 = s1.getPicBox();
        p1->PaintPicture(s2.getPicBox()->Image(), 0, 0, p1->scaleWidth(), p1->scaleHeight(),
                         kSrcAnd);
    }
    // The working size may still differ from the box, so this last copy does the final fitting.
    copyPictureBoxImage(box, s1.getPicBox(), keepAspect);
    return true;
}

// The width and height are the picture's natural size in mils, not the size wanted; the box keeps
// its own size.
void fitPictureToBox(ScratchPictureBox *box, const QImage &picture, int32_t width, int32_t height) {
    if (!box) return;
    // Read before auto size changes the box, because this size has to be restored below.
    const int32_t bw = wholeMils(box->Width()), bh = wholeMils(box->Height());
    if (width == bw && height == bh) {
        box->setPicture(picture);
        return;
    }
    box->setAutoSize(true);
    box->setPicture(picture);
    box->setAutoSize(false);
    // Taken before resizePictureBox clears the box. It shows the picture on the box's back colour,
    // so the stretching works on that combined image.
    const QImage taken = box->Image();
    resizePictureBox(box, bw, bh);
    box->PaintPicture(taken, 0, 0, bw, bh);
}

void copyWithoutReservedColor(ScratchPictureBox *target, ScratchPictureBox *source,
                              int32_t backColor) {
    if (!target || !source) return;
    // The target takes the source's size first, as the blend copies pixel for pixel; when that
    // fails nothing is copied.
    if (!resizePictureBox(target, wholeMils(source->Width()), wholeMils(source->Height()))) return;
    // The value -1 stands for the replacement colour. It lies under the blend, so where the
    // reserved colour is masked out of the source, this colour shows instead.
    target->setBackColor(colorRef(backColor == -1 ? modColor::replacementColor : backColor));
    modDaziza::lbwBlendBlt(target->dc(), 0, 0, source->dc(), 0, 0, source->widthPixels(),
                           source->heightPixels(), colorRef(modColor::reservedColor), 255);
}

void copyPictureBoxImage(ScratchPictureBox *target, ScratchPictureBox *source, bool keepAspect) {
    if (!target || !source) return;
    const int32_t tw = wholeMils(target->Width()), th = wholeMils(target->Height());
    if (keepAspect) {
        // Paints over the target without clearing it, so the margins beside the picture keep what
        // was there.
        paintMaintainingAspectRatio(target, source->Image(), 0, 0, tw, th);
        return;
    }
    // The image is stretched to the target's size (shown at its natural size it would leave
    // the rest of a larger target empty and lose the rest of a smaller one).
    const QImage image = source->Image();
    // The fast transformation takes over existing pixels without mixing them. Smoothing would
    // blend the reserved colour with its neighbours, and those pixels would no longer match it.
    target->setPicture(image.scaled(target->widthPixels(), target->heightPixels(),
                                    Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void resizePictureBoxKeepingImage(ScratchPictureBox *box, int32_t width, int32_t height,
                                  bool keepAspect) {
    if (!box || width <= 0 || height <= 0) return;
    // The image has to be taken first, since the resize leaves the box empty.
    const QImage taken = box->Image();
    resizePictureBox(box, width, height);
    if (keepAspect)
        paintMaintainingAspectRatio(box, taken, 0, 0, width, height);
    else
        box->PaintPicture(taken, 0, 0, width, height);
}
} // namespace modPictureBox
