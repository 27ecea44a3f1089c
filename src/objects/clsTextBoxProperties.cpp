/*
 * Keeps the size, angle, alignment and wrapping of a text box, and turns them into whole-number
 * bounds, a drawing start point and an anchor point. The stored width and height are those of the
 * unturned box. getBoundingBox swaps them for a box lying across the label, and computeCoordinates
 * swaps them back, so the two must use the same angle test. Drawing adds the start point to the
 * position of the bounds and hands over the unturned size with the rounded angle.
 */
#include "clsTextBoxProperties.h"

#include "clsRTFCtrlPts.h"
#include "clsRtfBox.h"
#include "modFontRendering.h"
#include "modTextLayout.h"

#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/clsPreciseRect.h"

namespace {
int32_t whole(double v) {
    return geometry::roundOrZero(v);
}
} // namespace

// A new box measures 1 by 1 with word wrap on, which differs from what readObject leaves when the
// keys are missing.
void clsTextBoxProperties::initializeObject() {
    m_angle = 0;
    m_hAlign = 0;
    m_vAlign = 0;
    m_wordWrap = true;
    m_boxWidth = 1.0;
    m_boxHeight = 1.0;
}

bool clsTextBoxProperties::isTurnedAcross() const {
    // The remainder may be negative, but only zero matters, so -90 counts as across just as 90
    // does. Angles such as 45 count too, while 0, 180 and 360 do not.
    return modTextLayout::roundedAngle(m_angle) % 180 != 0;
}

bool clsTextBoxProperties::computeCoordinates(const QString &, clsBoundingBox *bounds) {
    // Without bounds the size stays as it was and the call still succeeds.
    if (!bounds) return true;
    // Bounds describe the turned box: at 90 degrees, bounds 100 wide and 300 high give a box width
    // of 300 and a box height of 100.
    m_boxWidth = isTurnedAcross() ? bounds->getHeight() : bounds->getWidth();
    m_boxHeight = isTurnedAcross() ? bounds->getWidth() : bounds->getHeight();
    return true;
}

std::shared_ptr<clsBoundingBox> clsTextBoxProperties::getBoundingBox() const {
    const int32_t w = whole(m_boxWidth), h = whole(m_boxHeight);
    return isTurnedAcross() ? std::make_shared<clsBoundingBox>(0, 0, h, w)
                            : std::make_shared<clsBoundingBox>(0, 0, w, h);
}

std::shared_ptr<clsPoint> clsTextBoxProperties::getStartPoint() const {
    // The rounded angle decides, as it decides the swap of width and height: 90.4 starts
    // where 90 does and -90 where 270 does.
    int32_t a = modTextLayout::roundedAngle(m_angle) % 360;
    // The remainder keeps the sign of the angle, so -90 arrives here as -90 and becomes 270. The
    // cases below then need positive angles only.
    if (a < 0) a += 360;
    switch (a) {
    // For a box 300 wide and 100 high, the start is (0, 300) here, the bottom-left corner of the
    // turned bounds. It is (300, 100) at 180 degrees and (100, 0) at 270.
    case 90:
        return std::make_shared<clsPoint>(0, whole(m_boxWidth));
    case 180:
        return std::make_shared<clsPoint>(whole(m_boxWidth), whole(m_boxHeight));
    case 270:
        return std::make_shared<clsPoint>(whole(m_boxHeight), 0);
    default:
        return std::make_shared<clsPoint>(0, 0);
    }
}

std::shared_ptr<clsPoint> clsTextBoxProperties::getRefPoint() const {
    clsRTFCtrlPts corners;
    // The corners come from the exact angle and the unrounded size, unlike getStartPoint, which
    // works with the rounded angle and whole numbers.
    modFontRendering::setRotatedCorners(clsPreciseRect(0, 0, m_boxWidth, m_boxHeight), m_angle,
                                        corners);
    return modTextLayout::getAnchorPoint(corners, m_hAlign, m_vAlign);
}

void clsTextBoxProperties::deriveHAlign(const QString &textRTF) {
    m_hAlign = modTextLayout::deriveHAlign(textRTF, m_hAlign);
}

bool clsTextBoxProperties::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                                  QString &textRTF) {
    // This is a new object, so moving its edges changes nothing here until computeCoordinates
    // takes over its size. Only width and height are kept, not the position of the edges, and the
    // stored size is then based on whole-number bounds.
    const auto box = getBoundingBox();
    box->modifyBox(dxMin, dyMin, dxMax, dyMax);
    computeCoordinates(textRTF, box.get());
    return true;
}

bool clsTextBoxProperties::draw(devices::Surface *device, const QString &textRTF, int32_t x,
                                int32_t y) {
    clsRtfBox text;
    richtext::RichTextBox *box = text.getRtfBox();
    if (!box) return true;
    box->setTextRTF(textRTF);
    const auto start = getStartPoint();
    // The sums are made in 64 bits because x or y near the 32-bit limit would overflow. A start
    // that does not fit is not drawn, and the call still returns true.
    const int64_t sx = int64_t(x) + start->getX(), sy = int64_t(y) + start->getY();
    if (!geometry::fits(sx) || !geometry::fits(sy)) return true;
    // Width and height go in unswapped, since the angle passed along does the turning. It is the
    // same rounded angle that chose the start point, so the two agree.
    modFontRendering::drawTextInBox(device, int32_t(sx), int32_t(sy), whole(m_boxWidth),
                                    whole(m_boxHeight), box, modTextLayout::roundedAngle(m_angle),
                                    0.0, 1.0, m_wordWrap);
    return true;
}

void clsTextBoxProperties::assignObject(const clsTextBoxProperties &other) {
    m_angle = other.m_angle;
    m_hAlign = other.m_hAlign;
    m_vAlign = other.m_vAlign;
    m_wordWrap = other.m_wordWrap;
    m_boxWidth = other.m_boxWidth;
    m_boxHeight = other.m_boxHeight;
}

bool clsTextBoxProperties::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTextBoxProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsTextBoxProperties::writeObject() const {
    using namespace modStringHandler;
    const QString content =
        writeTaggedValue(u"Angle", m_angle) + writeTaggedValue(u"HAlign", m_hAlign) +
        writeTaggedValue(u"VAlign", m_vAlign) + writeTaggedBoolean(u"WordWrap", m_wordWrap) +
        writeTaggedValue(u"BoxWidth", m_boxWidth) + writeTaggedValue(u"BoxHeight", m_boxHeight);
    return writeTaggedObject(getSaveTag(), content);
}

std::span<const modEnumeratedFields::Field> clsTextBoxProperties::enumeratedFields() {
    // Static storage keeps the array alive behind the returned span.
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"TextBoxProperties", u"HAlign", 0, 2},
        {u"TextBoxProperties", u"VAlign", 0, 2},
    };
    return kFields;
}

bool clsTextBoxProperties::readObject(const QString &buffer) {
    using modTextLayout::readNumber;
    m_angle = readNumber(buffer, u"Angle");
    // A record without one of them reads 0.
    m_hAlign = m_vAlign = 0;
    modEnumeratedFields::read(buffer, enumeratedFields(), u"HAlign", m_hAlign);
    modEnumeratedFields::read(buffer, enumeratedFields(), u"VAlign", m_vAlign);
    m_wordWrap = modStringHandler::readTaggedBoolean(buffer, u"WordWrap", false);
    m_boxWidth = readNumber(buffer, u"BoxWidth");
    m_boxHeight = readNumber(buffer, u"BoxHeight");
    return true;
}
