// objects/modTextLayout.h: what the three text layouts share: the rounded angle, the surface text
// is measured on, the nine anchors of a turned block, the anchor a paragraph alignment asks for,
// and reading their record's numbers.
#pragma once
#include "clsRTFCtrlPts.h"

#include "graphics/clsPoint.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
namespace richtext {
class RichTextBox;
}
class clsPictureBox;

namespace modTextLayout {
// The angle rounded to whole degrees (halves to even); 0 when it does not fit.
int32_t roundedAngle(double angle);
// The held scratch picture box laid out in mils (1000 units an inch), which is what every text
// block is measured on; none when the pool had no box.
devices::Surface *measuringSurface(clsPictureBox &holder);
// The same without a lease: a surface kept for the thread, set up as a lent box is, on which
// every measurement gives what it gives on a box just lent. None, as above, when the pool has no
// free box.
devices::Surface *measuringSurface();
// Anchor 3 x vAlign + hAlign + 1 of the four corners: 1 P1, 2 mid(P1, P2), 3 P2, 4 mid(P4, P1),
// 5 mid(anchor 8, anchor 2), 6 mid(P3, P2), 7 P4, 8 mid(P4, P3), 9 P3; halves of the midpoints
// round to even. (0, 0) for any other index.
std::shared_ptr<clsPoint> getAnchorPoint(const clsRTFCtrlPts &corners, int32_t hAlign,
                                         int32_t vAlign);
// The horizontal anchor of a text from its paragraph alignment: right 2, centre 1, anything else
// (left, or paragraphs that differ) 0.
int32_t deriveHAlign(const QString &textRTF, int32_t current);
// The same of the text a box holds; the whole text is selected afterwards.
int32_t deriveHAlign(richtext::RichTextBox &box);
// The first element of the key read as a number; 0 when missing.
double readNumber(const QString &buffer, QStringView key);
// The same rounded to a whole number (halves to even); the field keeps its value when the
// number does not fit in 32 bits.
void readWhole(const QString &buffer, QStringView key, int32_t &field);
} // namespace modTextLayout
