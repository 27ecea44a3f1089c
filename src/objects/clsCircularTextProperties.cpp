/*
 * Converts a text object's box into the two radii of its inscribed ellipse, converts the radii
 * back into a box, and draws rich text along that ellipse. The radii are the state the methods
 * share: computeCoordinates sets them, getBoundingBox and getRefPoint derive size and centre from
 * them on each call, and modify runs the whole circle from radii to box to radii. A layout, the
 * setters or a stored record must therefore supply the radii before draw has an ellipse of any
 * extent to follow.
 */
#include "clsCircularTextProperties.h"

#include "clsRtfBox.h"
#include "modFontRendering.h"
#include "modTextLayout.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"

#include <algorithm>

namespace {
constexpr int kObjectNotSet = 91;
constexpr int kOverflow = 6;

// The radius of the ellipse inscribed in a size with inclusive edges, and back.
double radiusOf(int32_t size) {
    // Both edges count in a size, so 21 units span 20 and give radius 10. Size 0 would give -0.5
    // and is held at 0. Widening to double before subtracting keeps the smallest int32_t from
    // overflowing.
    return std::max(0.0, (double(size) - 1) / 2);
}
int32_t sizeOf(double radius) {
    // Needs the fraction radiusOf keeps: size 10 has radius 4.5, and 2 * 4.5 + 1 is 10 again,
    // while a radius cut to 4 would give 9.
    return geometry::roundOrZero(2 * radius + 1);
}
} // namespace

// The text is ignored, since the box alone decides the radii. A null box leaves the earlier radii
// in place.
bool clsCircularTextProperties::computeCoordinates(const QString &, clsBoundingBox *bounds) {
    if (!bounds) {
        modMisc::reportError(QStringLiteral("CircularTextProperties.computeCoordinates"),
                             kObjectNotSet);
        return false;
    }
    m_rx = radiusOf(bounds->getWidth());
    m_ry = radiusOf(bounds->getHeight());
    if (m_symmetric) {
        // Rounding comes before the comparison, so a 10 by 21 box has radii 4.5 and 10, compares 4
        // with 10, and sets both to 10. The second line already sees the new m_rx, which is what
        // makes the two equal.
        m_rx = std::max(geometry::roundOrZero(m_rx), geometry::roundOrZero(m_ry));
        m_ry = std::max(geometry::roundOrZero(m_ry), geometry::roundOrZero(m_rx));
    }
    return true;
}

std::shared_ptr<clsBoundingBox> clsCircularTextProperties::getBoundingBox() const {
    // Radii can also come from the setters or a record, where nothing limits them: a radius of -3
    // would give size -5, so each side is raised to at least 1.
    return std::make_shared<clsBoundingBox>(0, 0, std::max(1, sizeOf(m_rx)),
                                            std::max(1, sizeOf(m_ry)));
}

std::shared_ptr<clsPoint> clsCircularTextProperties::getRefPoint() const {
    return std::make_shared<clsPoint>(geometry::roundOrZero(m_rx), geometry::roundOrZero(m_ry));
}

// With Symmetric set the larger side wins: a circle in a 21 by 21 box that becomes 21 by 31 gets
// radius 15 both ways, and one squeezed to 21 by 11 stays at 10.
bool clsCircularTextProperties::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                                       QString &textRTF) {
    const auto box = getBoundingBox();
    box->modifyBox(dxMin, dyMin, dxMax, dyMax);
    if (!computeCoordinates(textRTF, box.get())) {
        modMisc::reportError(QStringLiteral("CircularTextProperties.modify"), kObjectNotSet);
        return false;
    }
    return true;
}

bool clsCircularTextProperties::draw(devices::Surface *device, const QString &textRTF, int32_t x,
                                     int32_t y) {
    clsRtfBox text;
    // The box is obtained through the local text object, which has to stay in scope until the
    // drawing call below has returned.
    richtext::RichTextBox *box = text.getRtfBox();
    if (!box) return true; // the pool is exhausted: nothing is drawn, nothing reported
    box->setTextRTF(textRTF);
    const auto centre = getRefPoint();
    // The sum is made in 64 bits because x plus the centre offset can pass the int32_t range. The
    // check then comes before the narrowing casts in the drawing call, so a centre out of range is
    // reported and not wrapped.
    const int64_t cx = int64_t(x) + centre->getX(), cy = int64_t(y) + centre->getY();
    if (!geometry::fits(cx) || !geometry::fits(cy)) {
        modMisc::reportError(QStringLiteral("CircularTextProperties.draw"), kOverflow);
        return false;
    }
    modFontRendering::drawCircularText(
        device, box, int32_t(cx), int32_t(cy), geometry::roundOrZero(m_rx),
        geometry::roundOrZero(m_ry), modTextLayout::roundedAngle(m_angle), m_direction, m_spacing);
    return true;
}

// Copies all nine fields; a new field has to be added here as well as in writeObject and
// readObject, or copies and saved records lose it.
void clsCircularTextProperties::assignObject(const clsCircularTextProperties &other) {
    m_angle = other.m_angle;
    m_hAlign = other.m_hAlign;
    m_vAlign = other.m_vAlign;
    m_spacing = other.m_spacing;
    m_direction = other.m_direction;
    m_rx = other.m_rx;
    m_ry = other.m_ry;
    m_rd = other.m_rd;
    m_symmetric = other.m_symmetric;
}

bool clsCircularTextProperties::assignObject(const IPersistentObject &other) {
    // An object of another type gives a null pointer here, and this one stays unchanged.
    const auto *source = dynamic_cast<const clsCircularTextProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsCircularTextProperties::writeObject() const {
    using namespace modStringHandler;
    // The tag names must match those in readObject. The radii are written unrounded, so a fraction
    // such as 4.5 is still there for the box size.
    const QString content =
        writeTaggedValue(u"Angle", m_angle) + writeTaggedValue(u"HAlign", m_hAlign) +
        writeTaggedValue(u"VAlign", m_vAlign) + writeTaggedValue(u"Spacing", m_spacing) +
        writeTaggedValue(u"Direction", m_direction) + writeTaggedValue(u"Rx", m_rx) +
        writeTaggedValue(u"Ry", m_ry) + writeTaggedValue(u"Rd", m_rd) +
        writeTaggedBoolean(u"Symmetric", m_symmetric);
    return writeTaggedObject(getSaveTag(), content);
}

std::span<const modEnumeratedFields::Field> clsCircularTextProperties::enumeratedFields() {
    // Static storage keeps the returned span valid after the call.
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"CircularTextProperties", u"HAlign", 0, 2},
        {u"CircularTextProperties", u"VAlign", 0, 2},
        {u"CircularTextProperties", u"Direction", 0, 1},
    };
    return kFields;
}

bool clsCircularTextProperties::readObject(const QString &buffer) {
    using modTextLayout::readNumber;
    m_angle = readNumber(buffer, u"Angle");
    // A record without one of them reads 0.
    m_hAlign = m_vAlign = 0;
    modEnumeratedFields::read(buffer, enumeratedFields(), u"HAlign", m_hAlign);
    modEnumeratedFields::read(buffer, enumeratedFields(), u"VAlign", m_vAlign);
    m_spacing = readNumber(buffer, u"Spacing");
    // Cleared first so that a record without the tag reads 0, not the 1 a new object starts with
    // or a value left from earlier use.
    m_direction = 0;
    modEnumeratedFields::read(buffer, enumeratedFields(), u"Direction", m_direction);
    m_rx = readNumber(buffer, u"Rx");
    m_ry = readNumber(buffer, u"Ry");
    m_rd = readNumber(buffer, u"Rd");
    m_symmetric = modStringHandler::readTaggedBoolean(buffer, u"Symmetric", true);
    return true;
}
