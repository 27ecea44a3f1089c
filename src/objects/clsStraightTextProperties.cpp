/*
 * Measures rich text as one turned block, keeps the block's four corners, and draws or resizes the
 * text from them. computeCoordinates fills the corners, and the bounding box, the anchor point and
 * draw all read them, so it has to run after a change of text, angle, spacing or width scaling and
 * before those are used. modify and fitToBox rewrite the font sizes in the caller's text and
 * measure again through the same corners.
 */
#include "clsStraightTextProperties.h"

#include "clsRtfBox.h"
#include "modFontRendering.h"
#include "modRTB.h"
#include "modRTF.h"
#include "modTextLayout.h"

#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/clsPictureBox.h"
#include "graphics/clsPreciseRect.h"
#include "platform/richtext/ParaFormat.h"

#include <cmath>

namespace {
using geometry::fits;
using geometry::roundToInt;
} // namespace

clsStraightTextProperties::clsStraightTextProperties()
    : m_fitToBox(modDefaults::getDefaultFitToBox()), m_ctrlPts(std::make_unique<clsRTFCtrlPts>()) {}

// The whole-degree angle picks the branch in modify, so 89.7 degrees is handled as a quarter turn.
int32_t clsStraightTextProperties::roundedAngle() const {
    return modTextLayout::roundedAngle(m_angle);
}

bool clsStraightTextProperties::computeCoordinates(const QString &textRTF, clsBoundingBox *) {
    clsRtfBox text;
    richtext::RichTextBox *box = text.getRtfBox();
    if (!box) return false;
    box->setTextRTF(textRTF);
    return computeCoordinates(*box);
}

// A failed measurement returns before the corners are touched, so the previous layout stays.
bool clsStraightTextProperties::computeCoordinates(richtext::RichTextBox &box) {
    devices::Surface *device = modTextLayout::measuringSurface();
    if (!device) return false;
    int32_t width = 0, height = 0;
    if (!modFontRendering::measureText(device, &box, m_spacing, m_widthScaling, width, height))
        return false;
    modFontRendering::setRotatedCorners(clsPreciseRect(0, 0, width, height), m_angle, *m_ctrlPts);
    // The corners are kept relative to their own bounding box.
    const auto bounds = getBoundingBox();
    // The bounds were taken before this loop because moving the first corner would already shift
    // them. Afterwards the smallest x and y are 0, which lets draw add the block's position
    // directly.
    for (const auto &p :
         {m_ctrlPts->getP1(), m_ctrlPts->getP2(), m_ctrlPts->getP3(), m_ctrlPts->getP4()})
        p->setPoint(p->getX() - bounds->getX(), p->getY() - bounds->getY());
    return true;
}

// Corners are inclusive, hence the + 1: x from 0 to 99 is a width of 100. The sums are 64-bit
// because corners far apart can overflow 32 bits; the box then keeps its default bounds.
std::shared_ptr<clsBoundingBox> clsStraightTextProperties::getBoundingBox() const {
    auto box = std::make_shared<clsBoundingBox>();
    const auto p = {m_ctrlPts->getP1(), m_ctrlPts->getP2(), m_ctrlPts->getP3(), m_ctrlPts->getP4()};
    int32_t xMin = INT32_MAX, yMin = INT32_MAX, xMax = INT32_MIN, yMax = INT32_MIN;
    for (const auto &point : p) {
        xMin = std::min(xMin, point->getX());
        yMin = std::min(yMin, point->getY());
        xMax = std::max(xMax, point->getX());
        yMax = std::max(yMax, point->getY());
    }
    const int64_t width = int64_t(xMax) - xMin + 1, height = int64_t(yMax) - yMin + 1;
    if (fits(width) && fits(height)) box->setBounds(xMin, yMin, int32_t(width), int32_t(height));
    return box;
}

// The point is relative to the block's bounding box. clsText compares it before and after a layout
// to hold the anchor still: an outline at 500 whose anchor goes from 100 to 150 moves to 450.
std::shared_ptr<clsPoint> clsStraightTextProperties::getRefPoint() const {
    return modTextLayout::getAnchorPoint(*m_ctrlPts, m_hAlign, m_vAlign);
}

void clsStraightTextProperties::deriveHAlign(const QString &textRTF) {
    m_hAlign = modTextLayout::deriveHAlign(textRTF, m_hAlign);
}

// clsText calls this before it takes the old anchor, so both anchors it compares use the same
// alignment.
void clsStraightTextProperties::deriveHAlign(richtext::RichTextBox &box) {
    m_hAlign = modTextLayout::deriveHAlign(box);
}

bool clsStraightTextProperties::draw(devices::Surface *device, const QString &textRTF, int32_t x,
                                     int32_t y) {
    clsRtfBox text;
    richtext::RichTextBox *box = text.getRtfBox();
    if (!box) return true;
    box->setTextRTF(textRTF);
    return draw(device, *box, x, y);
}

bool clsStraightTextProperties::draw(devices::Surface *device, richtext::RichTextBox &box,
                                     int32_t x, int32_t y) {
    const auto p1 = m_ctrlPts->getP1();
    // With the block at (100, 50) and P1 at (0, 300), the text starts at (100, 350). A start
    // outside 32 bits draws nothing, and the answer is still true.
    const int64_t px = int64_t(x) + p1->getX(), py = int64_t(y) + p1->getY();
    if (!fits(px) || !fits(py)) return true;
    modFontRendering::drawText(device, int32_t(px), int32_t(py), &box, roundedAngle(), m_spacing,
                               m_widthScaling);
    return true;
}

bool clsStraightTextProperties::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                                       QString &textRTF) {
    // Measured afresh, since the stored corners may belong to another text than the one passed in.
    if (!computeCoordinates(textRTF)) return false;
    const auto old = getBoundingBox();
    clsBoundingBox target;
    target.assignObject(old.get());
    target.modifyBox(dxMin, dyMin, dxMax, dyMax);

    const int32_t a = roundedAngle();
    double ratio;
    // Font size follows the height of the lines, which lies along y at 0 and 180 degrees and along
    // x at 90 and 270. A target 300 high for a block 200 high gives 1.5. At other angles both
    // sides mix height and length, so the diagonals are compared: 300 by 400 to 600 by 800 gives
    // 2.
    if (a % 180 == 0)
        ratio = double(target.getHeight()) / old->getHeight();
    else if (a % 90 == 0)
        ratio = double(target.getWidth()) / old->getWidth();
    else
        ratio = std::hypot(double(target.getHeight()), double(target.getWidth())) /
                std::hypot(double(old->getHeight()), double(old->getWidth()));
    if (!modRTF::scaleFontSizes(textRTF, ratio)) return false;

    const double saved = m_widthScaling;
    // The rescaled text is measured unstretched, so the new factor replaces the old one instead of
    // multiplying it: a target 600 wide over a natural 400 gives 1.5.
    m_widthScaling = 1.0;
    if (!computeCoordinates(textRTF)) return false;
    const auto natural = getBoundingBox();
    if (m_allowWidthScaling) {
        if (a % 180 == 0)
            m_widthScaling = double(target.getWidth()) / natural->getWidth();
        else if (a % 90 == 0)
            m_widthScaling = double(target.getHeight()) / natural->getHeight();
        else
            m_widthScaling = 1.0;
        return computeCoordinates(textRTF);
    }
    m_widthScaling = saved;
    return true;
}

// The stored corners must be those of the current text on entry, as they are the block to fit
// into; clsText lays the current text out just before calling.
bool clsStraightTextProperties::fitToBox(QString &textRTF) {
    // Measuring the substitute and modify both overwrite the corners, so they are copied here and
    // put back on every path. A width scaling set by modify stays.
    clsRTFCtrlPts kept;
    kept.assignObject(*m_ctrlPts);
    const auto old = getBoundingBox();
    bool result = false;
    if (computeCoordinates(textRTF)) {
        const auto substitute = getBoundingBox();
        if (substitute->getHeight() > old->getHeight() ||
            substitute->getWidth() > old->getWidth()) {
            // One factor for both directions, so the text keeps its proportions whatever its
            // angle (the boxes are those of the turned block), and it only ever shrinks.
            const double r = std::min({double(old->getWidth()) / substitute->getWidth(),
                                       double(old->getHeight()) / substitute->getHeight(), 1.0});
            // A substitute of 800 by 120 for a block of 400 by 100 has ratios 0.5 and 0.83, so the
            // target is 400 by 60. The floor of 1 below keeps a very thin block from rounding to
            // nothing.
            const auto width = roundToInt(substitute->getWidth() * r);
            const auto height = roundToInt(substitute->getHeight() * r);
            if (width && height) {
                clsBoundingBox target(0, 0, std::max(1, *width), std::max(1, *height));
                result = modify(target.getXMin() - substitute->getXMin(),
                                target.getYMin() - substitute->getYMin(),
                                target.getXMax() - substitute->getXMax(),
                                target.getYMax() - substitute->getYMax(), textRTF);
            }
        }
    }
    m_ctrlPts->assignObject(kept);
    return result;
}

void clsStraightTextProperties::assignObject(const clsStraightTextProperties &other) {
    m_angle = other.m_angle;
    m_hAlign = other.m_hAlign;
    m_vAlign = other.m_vAlign;
    m_spacing = other.m_spacing;
    m_allowWidthScaling = other.m_allowWidthScaling;
    m_widthScaling = other.m_widthScaling;
    m_fitToBox = other.m_fitToBox;
    // Copied into the existing corners object, so references given out by getRTFCtrlPts stay
    // valid.
    m_ctrlPts->assignObject(*other.m_ctrlPts);
}

bool clsStraightTextProperties::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsStraightTextProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsStraightTextProperties::writeObject() const {
    using namespace modStringHandler;
    const QString content =
        writeTaggedValue(u"Angle", m_angle) + writeTaggedValue(u"HAlign", m_hAlign) +
        writeTaggedValue(u"VAlign", m_vAlign) + writeTaggedValue(u"Spacing", m_spacing) +
        writeTaggedBoolean(u"AllowWidthScaling", m_allowWidthScaling) +
        writeTaggedValue(u"WidthScaling", m_widthScaling) +
        writeTaggedBoolean(u"FitToBox", m_fitToBox) + m_ctrlPts->writeObject() +
        QStringLiteral("\r\n");
    return writeTaggedObject(getSaveTag(), content);
}

std::span<const modEnumeratedFields::Field> clsStraightTextProperties::enumeratedFields() {
    // Static, because the returned span only points at the table.
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"StraightTextProperties", u"HAlign", 0, 2},
        {u"StraightTextProperties", u"VAlign", 0, 2},
    };
    return kFields;
}

// Expects the content inside the StraightTextProperties tag, as clsText passes it. Fields are
// found by name, so their order is free.
bool clsStraightTextProperties::readObject(const QString &buffer) {
    using modTextLayout::readNumber;
    m_angle = readNumber(buffer, u"Angle");
    // A record without one of them reads 0.
    m_hAlign = m_vAlign = 0;
    modEnumeratedFields::read(buffer, enumeratedFields(), u"HAlign", m_hAlign);
    modEnumeratedFields::read(buffer, enumeratedFields(), u"VAlign", m_vAlign);
    m_spacing = readNumber(buffer, u"Spacing");
    m_allowWidthScaling = modStringHandler::readTaggedBoolean(buffer, u"AllowWidthScaling", false);
    m_widthScaling = readNumber(buffer, u"WidthScaling");
    m_fitToBox = modStringHandler::readTaggedBoolean(buffer, u"FitToBox", false);
    m_ctrlPts->readObject(buffer);
    return true;
}
