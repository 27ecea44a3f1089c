/*
 * Does the geometry and pixel work of cropping without holding any state: every function works on
 * its arguments alone. A picture is first fitted into the view, which gives the snapshot's box; a
 * drag then turns the frame into new edges, which are checked before they become the frame. For
 * the crop itself the frame is scaled from snapshot mils to picture pixels and that part is
 * painted into a new image.
 */
#include "modAcquireView.h"

#include "foundation/modNumericHandler.h"
#include "graphics/modPictureBox.h"

#include <QPainter>
#include <cmath>

namespace modAcquireView {
namespace {
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t roundHalfEven(double v) {
    return int32_t(std::nearbyint(v));
}
} // namespace

bool fitSnapshot(double viewLeft, double viewTop, double viewWidth, double viewHeight,
                 int32_t pictureWidth, int32_t pictureHeight, clsBoundingBox &snapshot) {
    const int32_t areaWidth = roundHalfEven(viewWidth - 2 * kMargin);
    const int32_t areaHeight = roundHalfEven(viewHeight - 2 * kMargin);
    int32_t ox = 0, oy = 0;
    if (!modNumericHandler::getCenteringOffsets(areaWidth, areaHeight, pictureWidth, pictureHeight,
                                                ox, oy, false))
        return false;
    // The offsets are taken off both sides. In a view 3120 mils high the area is 3000; an oy of
    // 500 puts the top at viewTop + 560 and leaves a height of 2000.
    snapshot.setBounds(roundHalfEven(viewLeft + kMargin + ox),
                       roundHalfEven(viewTop + kMargin + oy), areaWidth - 2 * ox,
                       areaHeight - 2 * oy);
    return true;
}

QString imageSizeText(const QImage &picture) {
    return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
}

QString cropSizeText(const clsBoundingBox &box) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box.getX())
        .arg(box.getY())
        .arg(box.getWidth())
        .arg(box.getHeight());
}

clsBoundingBox getCropBoxOnPicture(const clsBoundingBox &frame, double snapshotWidth,
                                   double snapshotHeight, double targetWidth, double targetHeight) {
    if (snapshotWidth <= 0 || snapshotHeight <= 0) return clsBoundingBox(0, 0, 0, 0);
    // For a snapshot of 4000 x 3000 and a target of 800 x 600 both factors are 0.2, so a frame at
    // 1000,500 of 2000 x 1500 becomes 200,100 of 400 x 300. Position and size are rounded
    // separately, so the far edge can differ by one from its own rounded value.
    const double sx = targetWidth / snapshotWidth, sy = targetHeight / snapshotHeight;
    return clsBoundingBox(roundHalfEven(frame.getX() * sx), roundHalfEven(frame.getY() * sy),
                          roundHalfEven(frame.getWidth() * sx),
                          roundHalfEven(frame.getHeight() * sy));
}

QImage getCroppedSection(const QImage &picture, const clsBoundingBox &frame, double snapshotWidth,
                         double snapshotHeight) {
    if (picture.isNull()) return {};
    const clsBoundingBox box = getCropBoxOnPicture(frame, snapshotWidth, snapshotHeight,
                                                   picture.width(), picture.height());
    // A frame with a size can still round to nothing: 2 mils at a factor of 0.2 is 0.4, hence 0
    // pixels.
    if (box.getWidth() <= 0 || box.getHeight() <= 0) return {};
    QImage section(box.getWidth(), box.getHeight(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before painting; transparent parts of
    // the picture also end up on white.
    section.fill(QColor(255, 255, 255));
    QPainter painter(&section);
    painter.drawImage(QPoint(0, 0), picture,
                      QRect(box.getX(), box.getY(), box.getWidth(), box.getHeight()));
    return section;
}

bool applyCropFrameBounds(double xMin, double yMin, double xMax, double yMax, double snapshotWidth,
                          double snapshotHeight, clsBoundingBox &frame) {
    // Rejected edges leave the frame untouched. An xMax equal to the snapshot's width passes, and
    // the frame is then one mil wider than the snapshot until constrainCropFrame shrinks it.
    if (xMin < 0 || yMin < 0 || xMax > snapshotWidth || yMax > snapshotHeight || xMin >= xMax ||
        yMin >= yMax)
        return false;
    // The far edges are inclusive, hence the + 1: from 100 to 299 is a width of 200.
    frame.setBounds(roundHalfEven(xMin), roundHalfEven(yMin), roundHalfEven(xMax - xMin + 1),
                    roundHalfEven(yMax - yMin + 1));
    return true;
}

void constrainCropFrame(clsBoundingBox &frame, double snapshotWidth, double snapshotHeight) {
    // The limits start at 0,0 because the frame is measured from the snapshot's corner, not the
    // view's.
    const clsBoundingBox limits(0, 0, roundHalfEven(snapshotWidth), roundHalfEven(snapshotHeight));
    frame.constrainToBoundingBox(&limits);
}

FrameEdges dragFrame(const clsBoundingBox &box, int gripIndex, double dx, double dy) {
    // Which edges each grip moves: left, top, right, bottom.
    static constexpr bool kEdges[8][4] = {{true, true, false, false}, {false, true, false, false},
                                          {false, true, true, false}, {false, false, true, false},
                                          {false, false, true, true}, {false, false, false, true},
                                          {true, false, false, true}, {true, false, false, false}};
    static constexpr bool kAll[4] = {true, true, true, true};
    // An index outside 0 to 7 shifts all four edges alike, which keeps the size. Grip 2 dragged by
    // 50,-30 adds 50 to the right edge and -30 to the top.
    const bool *e = gripIndex >= 0 && gripIndex < 8 ? kEdges[gripIndex] : kAll;
    return {box.getXMin() + (e[0] ? dx : 0), box.getYMin() + (e[1] ? dy : 0),
            box.getXMax() + (e[2] ? dx : 0), box.getYMax() + (e[3] ? dy : 0)};
}

bool isInsideCropFrame(double x, double y, const clsBoundingBox &frame) {
    // The far side is X plus width, so a frame at 100 of width 200 still takes a press at 300.
    return frame.getX() <= x && x <= frame.getX() + frame.getWidth() && frame.getY() <= y &&
           y <= frame.getY() + frame.getHeight();
}

QImage rotateSelection(const QImage &picture) {
    return modPictureBox::rotatePicture(picture, 90, kBackColor);
}
QImage hFlipSelection(const QImage &picture) {
    return modPictureBox::flipPictureHorizontally(picture, kBackColor);
}
QImage vFlipSelection(const QImage &picture) {
    return modPictureBox::flipPictureVertically(picture, kBackColor);
}
} // namespace modAcquireView
