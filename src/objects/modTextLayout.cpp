/*
 * Measuring surfaces, anchor points and record reading for text blocks. Both measuring surfaces
 * carry a scale in mils, so sizes taken on them do not depend on the screen resolution. Anchors
 * are computed from the corner points with rounding at each midpoint, and numbers read from a
 * record pass through one tagged-value reader.
 */
#include "modTextLayout.h"

#include "clsRtfBox.h"
#include "modRTB.h"

#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/clsPictureBox.h"
#include "graphics/modColor.h"
#include "platform/richtext/ParaFormat.h"
#include "platform/vb/VbNumber.h"

#include <memory>

namespace modTextLayout {

int32_t roundedAngle(double angle) {
    return geometry::roundOrZero(angle);
}

devices::Surface *measuringSurface(clsPictureBox &holder) {
    ScratchPictureBox *box = holder.getPicBox();
    if (!box) return nullptr;
    // Pixels divided by dots per inch give inches: 96 pixels at 96 dpi span 1000 units.
    box->setUserScale(0, 0, 1000.0 * box->widthPixels() / box->dpiX(),
                      1000.0 * box->heightPixels() / box->dpiY());
    return box;
}

devices::Surface *measuringSurface() {
    frmScratchPicBoxes &pool = frmScratchPicBoxes::instance();
    if (!pool.hasFreePicTmp()) {
        clsPictureBox none; // the pool says it has none, as to any borrower
        return measuringSurface(none);
    }
    // Set up once as a box is lent for a measurement: a 1 x 1 mil box on the reserved colour
    // in the pool's drawing state. A measurement selects its own font and puts the one before
    // back, so the box is the same for the next one.
    thread_local std::unique_ptr<ScratchPictureBox> kept;
    if (!kept) {
        auto box = std::make_unique<ScratchPictureBox>(-1, QString());
        box->setAutoSize(false);
        box->setAutoRedraw(true);
        box->setBackColorUncleared(static_cast<gdi::ColorRef>(modColor::reservedColor));
        pool.resizePicTmp(box.get(), 1, 1);
        pool.resetDrawProperties(box.get());
        // The scale is derived from the pixel size, so it has to follow the resize.
        box->setUserScale(0, 0, 1000.0 * box->widthPixels() / box->dpiX(),
                          1000.0 * box->heightPixels() / box->dpiY());
        kept = std::move(box);
    }
    return kept.get();
}

std::shared_ptr<clsPoint> getAnchorPoint(const clsRTFCtrlPts &corners, int32_t hAlign,
                                         int32_t vAlign) {
    const auto p1 = corners.getP1(), p2 = corners.getP2(), p3 = corners.getP3(),
               p4 = corners.getP4();
    auto mid = [](const clsPoint &a, const clsPoint &b) {
        // Adding as doubles keeps two large coordinates from overflowing. 2 and 3 give 2.5 and
        // round to 2; 3 and 4 give 3.5 and round to 4.
        return clsPoint(geometry::roundOrZero((double(a.getX()) + b.getX()) / 2),
                        geometry::roundOrZero((double(a.getY()) + b.getY()) / 2));
    };
    // Only the combined index is checked, so hAlign has to stay within 0 to 2: 3 with vAlign 0
    // would land on index 4, the anchor of the next row.
    const int64_t index = 3 * int64_t(vAlign) + hAlign + 1;
    clsPoint anchor;
    switch (index) {
    case 1:
        anchor = *p1;
        break;
    case 2:
        anchor = mid(*p1, *p2);
        break;
    case 3:
        anchor = *p2;
        break;
    case 4:
        anchor = mid(*p4, *p1);
        break;
    case 5:
        // Rounds twice, which can differ from averaging the four corners: x values 1 and 2 on one
        // side and 1 and 1 on the other give 2 and 1, then 2, though their average is 1.25.
        anchor = mid(mid(*p4, *p3), mid(*p1, *p2));
        break;
    case 6:
        anchor = mid(*p3, *p2);
        break;
    case 7:
        anchor = *p4;
        break;
    case 8:
        anchor = mid(*p4, *p3);
        break;
    case 9:
        anchor = *p3;
        break;
    default:
        break;
    }
    return std::make_shared<clsPoint>(anchor.getX(), anchor.getY());
}

int32_t deriveHAlign(const QString &textRTF, int32_t current) {
    clsRtfBox text;
    richtext::RichTextBox *box = text.getRtfBox();
    // The current alignment is the answer only when no box could be had; otherwise the text
    // decides.
    if (!box) return current;
    box->setTextRTF(textRTF);
    return deriveHAlign(*box);
}

int32_t deriveHAlign(richtext::RichTextBox &box) {
    modRTB::selectAllText(&box);
    // An empty alignment is read as left and so gives 0.
    switch (box.SelAlignment().value_or(richtext::AlignLeft)) {
    case richtext::AlignRight:
        return 2;
    case richtext::AlignCenter:
        return 1;
    default:
        return 0;
    }
}

double readNumber(const QString &buffer, QStringView key) {
    return modStringHandler::readTaggedValue(buffer, key).toDouble();
}

void readWhole(const QString &buffer, QStringView key, int32_t &field) {
    bool overflow = false;
    // A missing key reads as 0, which fits, so it overwrites the field with 0; only an overflow
    // keeps the old value.
    const int32_t value = vb::cLng(readNumber(buffer, key), &overflow);
    if (!overflow) field = value;
}
} // namespace modTextLayout
