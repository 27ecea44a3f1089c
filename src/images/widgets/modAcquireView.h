// The working picture of the Acquire Image dialog as plain operations: fitting the picture into
// the view, the crop frame (in the snapshot's mils) and its mapping onto the picture, the crop
// itself, quarter turns and mirrors, and the status texts. The dialog's widgets call these.
#pragma once
#include "graphics/clsBoundingBox.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace modAcquireView {
inline constexpr int32_t kBackColor = 0xFFFFFF; // white, in the platform's colour format
inline constexpr int32_t kMargin = 60;          // mils on every side of the view

// Where the snapshot goes in a view of the given scale (mils): the area is the view less the
// margins, rounded to whole mils; the picture is centred in it, always scaled to fit with its
// aspect kept. False, with the box unchanged, when a size is 0 or less.
bool fitSnapshot(double viewLeft, double viewTop, double viewWidth, double viewHeight,
                 int32_t pictureWidth, int32_t pictureHeight, clsBoundingBox &snapshot);

// "640x480": the picture's width and height in pixels.
QString imageSizeText(const QImage &picture);
// "10,20 300x200": a box's X, Y, width and height.
QString cropSizeText(const clsBoundingBox &box);

// The frame (snapshot mils) mapped onto a target of the given scale: each of left and width
// divided by the snapshot's width, top and height by its height, times the target's, rounded.
clsBoundingBox getCropBoxOnPicture(const clsBoundingBox &frame, double snapshotWidth,
                                   double snapshotHeight, double targetWidth, double targetHeight);
// The part of the picture under the frame, on white where the box runs past the picture; a null
// picture for no picture or a box of no size.
QImage getCroppedSection(const QImage &picture, const clsBoundingBox &frame, double snapshotWidth,
                         double snapshotHeight);

// A dragged box is taken only when it lies inside the snapshot with xMin < xMax and
// yMin < yMax; the frame then becomes (xMin, yMin, xMax - xMin + 1, yMax - yMin + 1).
bool applyCropFrameBounds(double xMin, double yMin, double xMax, double yMax, double snapshotWidth,
                          double snapshotHeight, clsBoundingBox &frame);
// The frame shrunk to the snapshot where larger, then moved inside it.
void constrainCropFrame(clsBoundingBox &frame, double snapshotWidth, double snapshotHeight);
// A dragged frame's edges (xMax, yMax inclusive, as clsBoundingBox has them).
struct FrameEdges {
    double xMin, yMin, xMax, yMax;
};
// The edges after grip gripIndex was dragged by dx, dy: the grips run clockwise from the top-left
// corner (0 top left, 1 top, 2 top right, 3 right, 4 bottom right, 5 bottom, 6 bottom left,
// 7 left) and each moves the edges it sits on; -1 moves the whole frame. Edges dragged past each
// other are not swapped, so applyCropFrameBounds drops such a box.
FrameEdges dragFrame(const clsBoundingBox &box, int gripIndex, double dx, double dy);
// A press at (x, y) lies inside the frame, its edges included.
bool isInsideCropFrame(double x, double y, const clsBoundingBox &frame);

// The edit commands' new working pictures.
QImage rotateSelection(const QImage &picture); // a quarter turn counter-clockwise
QImage hFlipSelection(const QImage &picture);  // left and right exchanged
QImage vFlipSelection(const QImage &picture);  // top and bottom exchanged
} // namespace modAcquireView
