/*
 * Implements a straight line on a label, held as two end points and a stroke of colour, pattern
 * and width in a clsDrawProperties object. The ends keep their order, and getBoundingBox sorts
 * them when a box is needed. Moves and resizes go through addOffset, which reports whether the new
 * coordinate could be formed. draw sends the ends to the thermal interface or to the context's
 * device. setProperty, assignObject and readObject change the values inside the line's stroke
 * object and do not replace the object itself.
 */
#include "clsLine.h"

#include "modPropertyEditor.h"
#include "modShapeSupport.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

namespace {
// The platform's square end cap: the line's ends extend half a pen width past its end points.
constexpr int kSquareEndCap = 0x100;
// Distance of the sample line from the thumbnail's edges, in the scale units of its device.
constexpr int32_t kThumbnailMargin = 5;
} // namespace

// The stroke object is made here because the methods below use m_drawProperties without a null
// check.
clsLine::clsLine() : m_drawProperties(std::make_shared<clsDrawProperties>()) {}

gdi::RegionPtr clsLine::getWin32RegionInPixels(devices::Surface *destDevice) {
    return getBoundingBox()->getWin32RegionInPixels(destDevice);
}

gdi::RegionPtr clsLine::getWin32Region() {
    return getBoundingBox()->getWin32Region();
}

std::shared_ptr<IPropertyEditor> clsLine::getPropertyEditor() {
    return modPropertyEditor::getLinePropertyEditor();
}

// The ends may lie in either order, so each axis is sorted on its own: ends (300, 50) and (100,
// 200) give the corners (100, 50) and (300, 200). The pen width is not included; getUpdateArea
// adds it.
std::shared_ptr<clsBoundingBox> clsLine::getBoundingBox() const {
    auto box = std::make_shared<clsBoundingBox>();
    box->setCornerPoints(std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2),
                         std::max(m_y1, m_y2));
    return box;
}

// A wide stroke reaches past its end points, so the box is grown by the pen width on both axes.
// Repainting the bare box could leave parts of the stroke behind.
std::shared_ptr<clsBoundingBox> clsLine::getUpdateArea() const {
    auto box = getBoundingBox();
    const int32_t width = modShapeSupport::wholeMils(m_drawProperties->getDrawWidth());
    box->expandCentered(width, width);
    return box;
}

// The first end comes first, the same order in which modify takes its offsets.
std::shared_ptr<clsControlPoints> clsLine::getControlPoints() const {
    auto points = std::make_shared<clsControlPoints>();
    points->addPoint(m_x1, m_y1);
    points->addPoint(m_x2, m_y2);
    return points;
}

void clsLine::move(int32_t xOffset, int32_t yOffset) {
    modShapeSupport::addOffset(m_x1, xOffset);
    modShapeSupport::addOffset(m_x2, xOffset);
    modShapeSupport::addOffset(m_y1, yOffset);
    modShapeSupport::addOffset(m_y2, yOffset);
}

// Each end has its own pair of offsets, so moving one end alone means passing 0 for the other. The
// ends may pass each other; they are not swapped.
void clsLine::modify(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) {
    modShapeSupport::addOffset(m_x1, dx1);
    modShapeSupport::addOffset(m_y1, dy1);
    modShapeSupport::addOffset(m_x2, dx2);
    modShapeSupport::addOffset(m_y2, dy2);
}

void clsLine::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_x1 = x;
    m_y1 = y;
    resize(width, height);
}

// Sizes count both end positions, hence the minus 1 below: x1 = 100, x2 = 150 and a width of 200
// put x2 at 299. With x1 = 150 and x2 = 100 it is x1 that goes to 299. The choice is made for each
// axis separately, so a falling line is not turned into a rising one.
void clsLine::resize(int32_t width, int32_t height) {
    // The end with the smaller coordinate stays; a vertical line moves its first end.
    if (m_x1 < m_x2) {
        int32_t x2 = m_x1;
        // The subtraction is made in 64 bits, so the smallest int32_t width cannot wrap. The field
        // is written only if addOffset succeeds; otherwise this axis keeps its old extent.
        if (modShapeSupport::addOffset(x2, int64_t(width) - 1)) m_x2 = x2;
    } else {
        int32_t x1 = m_x2;
        if (modShapeSupport::addOffset(x1, int64_t(width) - 1)) m_x1 = x1;
    }
    if (m_y1 < m_y2) {
        int32_t y2 = m_y1;
        if (modShapeSupport::addOffset(y2, int64_t(height) - 1)) m_y2 = y2;
    } else {
        int32_t y1 = m_y2;
        if (modShapeSupport::addOffset(y1, int64_t(height) - 1)) m_y1 = y1;
    }
}

// Scales about the origin, so the position changes along with the length: x from 100 to 150 at
// ratio 2 becomes 200 to 300. The pen width is left as it is.
void clsLine::rescale(double widthRatio, double heightRatio) {
    modShapeSupport::scaleBy(m_x1, widthRatio);
    modShapeSupport::scaleBy(m_y1, heightRatio);
    modShapeSupport::scaleBy(m_x2, widthRatio);
    modShapeSupport::scaleBy(m_y2, heightRatio);
}

void clsLine::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t dx1, int32_t dy1,
                             int32_t dx2, int32_t dy2) {
    if (!canvas || !screenDc) {
        modMisc::reportError(QStringLiteral("showGhostImage"), vb::errObjectNotSet);
        return;
    }
    // Sums are made in local copies and checked before anything is drawn, so an overflow is
    // reported without a partial outline, and the line itself does not move.
    int32_t x1 = m_x1, y1 = m_y1, x2 = m_x2, y2 = m_y2;
    if (!modShapeSupport::addOffset(x1, dx1) || !modShapeSupport::addOffset(y1, dy1) ||
        !modShapeSupport::addOffset(x2, dx2) || !modShapeSupport::addOffset(y2, dy2)) {
        modMisc::reportError(QStringLiteral("showGhostImage"), vb::errOverflow);
        return;
    }
    // Two conversions are needed: label coordinates to canvas pixels, then canvas pixels to screen
    // pixels, because screenDc draws in screen coordinates.
    const QPoint from = canvas->clientToScreen(QPoint(canvas->pixelX(x1), canvas->pixelY(y1)));
    const QPoint to = canvas->clientToScreen(QPoint(canvas->pixelX(x2), canvas->pixelY(y2)));
    screenDc->moveTo(from.x(), from.y());
    screenDc->lineTo(to.x(), to.y());
}

// Tests against the line between the control points and not against the bounding box, which for a
// slanted line is mostly empty ground.
bool clsLine::isPointOnObject(int32_t x, int32_t y) {
    return getControlPoints()->isPointOnControlLines(x, y, false);
}

// Passes the real end points, since a rectangle can overlap the bounding box of a slanted line
// without touching the line. A null rectangle is a miss.
bool clsLine::isRectOnObject(const clsBoundingBox *rect) {
    return rect && rect->isLineInsideBoundingBox(m_x1, m_y1, m_x2, m_y2);
}

// The thermal route comes first and needs no drawing device; with no thermal drawing installed the
// line is left out. Both routes use the pen width in whole mils, the same figure that
// getUpdateArea grows the box by.
void clsLine::draw(clsDrawContext *context) {
    if (!context) return;
    const int32_t width = modShapeSupport::wholeMils(m_drawProperties->getDrawWidth());
    if (context->isThermalPrinter()) {
        // Pattern and colour have no form on such a printer.
        if (IThermalDrawing *thermal = modThermalDrawing::get())
            thermal->drawLine(context, m_x1, m_y1, m_x2, m_y2, width);
        return;
    }
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) return;
    modGraphics::lbwDrawLine(device.get(), m_x1, m_y1, m_x2, m_y2,
                             m_drawProperties->getDrawPattern(), width,
                             gdi::ColorRef(m_drawProperties->getDrawColor()), kSquareEndCap);
}

void clsLine::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_drawProperties->correctColors(oldMaskColor, newMaskColor);
}

// Draws a sample from top left to bottom right in the line's stroke, whatever the line's own slope
// and length.
void clsLine::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto box = context->getDeviceInfo()->getPicDevice();
    if (!box) return;
    // The setters below change the device's own state, so style, colour and width are saved here
    // and put back at the end. Otherwise later drawing on the same device would inherit this
    // stroke.
    const int style = box->drawStyle();
    const gdi::ColorRef fore = box->foreColor();
    const int width = box->drawWidth();
    bool overflow = false;
    // The stored width is a double, but the device is given a 16-bit whole number. One that does
    // not fit leaves the device's current width in use, and the sample is still drawn.
    const int16_t pen = vb::cInt(m_drawProperties->getDrawWidth(), &overflow);
    box->setDrawStyle(m_drawProperties->getDrawPattern());
    box->setForeColor(gdi::ColorRef(m_drawProperties->getDrawColor()));
    if (!overflow) box->setDrawWidth(pen);
    box->line(kThumbnailMargin, kThumbnailMargin, box->scaleWidth() - kThumbnailMargin,
              box->scaleHeight() - kThumbnailMargin,
              gdi::ColorRef(m_drawProperties->getDrawColor()));
    box->setDrawStyle(style);
    box->setForeColor(fore);
    box->setDrawWidth(width);
}

// True means that the stroke changed. A value equal to the current one gives false, just like an
// unknown id or a value that cannot be converted, so the result does not tell these cases apart.
bool clsLine::setProperty(int32_t propertyId, const QVariant &value) {
    clsDrawProperties &stroke = *m_drawProperties;
    switch (propertyId) {
    case 0:
    case 2: {
        int32_t number = 0;
        if (!modShapeSupport::toLong(value, number)) return false;
        // Colour and pattern are both whole numbers and share this branch; the id picks which one
        // is compared and then set.
        const int32_t current = propertyId == 0 ? stroke.getDrawColor() : stroke.getDrawPattern();
        if (number == current) return false;
        propertyId == 0 ? stroke.setDrawColor(number) : stroke.setDrawPattern(number);
        return true;
    }
    case 9: {
        double width = 0;
        if (!modShapeSupport::toDouble(value, width) || width == stroke.getDrawWidth())
            return false;
        stroke.setDrawWidth(width);
        return true;
    }
    default:
        return false;
    }
}

// Id 1 can be read but not set: its answer does not come from the stroke.
QVariant clsLine::getProperty(int32_t propertyId) {
    switch (propertyId) {
    case 0:
        return m_drawProperties->getDrawColor();
    case 1:
        return modColor::replaceReservedColor(0xFFFFFF);
    case 2:
        return m_drawProperties->getDrawPattern();
    case 9:
        return m_drawProperties->getDrawWidth();
    default:
        return {};
    }
}

// These are the ids setProperty accepts, so a change to one list needs the same change in the
// other.
bool clsLine::isPropertyEditable(int32_t propertyId) {
    return propertyId == 0 || propertyId == 2 || propertyId == 9;
}

// Copies the values into the line's own stroke object instead of adopting the pointer. A null
// pointer is filled with a new default object, which the caller then holds as well.
void clsLine::setDrawProperties(std::shared_ptr<clsDrawProperties> &properties) {
    if (!properties) properties = std::make_shared<clsDrawProperties>();
    m_drawProperties->assignObject(*properties);
}

void clsLine::assignObject(const clsLine &source) {
    if (&source == this) return;
    m_x1 = source.m_x1;
    m_x2 = source.m_x2;
    m_y1 = source.m_y1;
    m_y2 = source.m_y2;
    // setDrawProperties takes a non-const reference, to which a member of a const source cannot
    // bind, so a local copy of the pointer is passed.
    auto stroke = source.m_drawProperties;
    setDrawProperties(stroke);
}

bool clsLine::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsLine *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsLine::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    QString content = writeTaggedValue(u"X1", m_x1) + crlf;
    content += writeTaggedValue(u"Y1", m_y1) + crlf;
    content += writeTaggedValue(u"X2", m_x2) + crlf;
    content += writeTaggedValue(u"Y2", m_y2) + crlf;
    content += m_drawProperties->writeObject() + crlf;
    return writeTaggedObject(getSaveTag(), content);
}

// The line adds no fields of its own; the list is that of its stroke.
std::vector<modEnumeratedFields::Field> clsLine::getEnumeratedFields() const {
    return modEnumeratedFields::joined({clsDrawProperties::enumeratedFields()});
}

bool clsLine::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    if (!readTaggedString(text, getSaveTag()).isEmpty()) {
        // A coordinate that does not fit int32_t leaves the field as it was.
        const auto coordinate = [&](QStringView key, int32_t &field) {
            bool overflow = false;
            const int32_t v = vb::cLng(readTaggedValue(text, key).toDouble(), &overflow);
            if (!overflow) field = v;
        };
        coordinate(u"X1", m_x1);
        coordinate(u"Y1", m_y1);
        coordinate(u"X2", m_x2);
        coordinate(u"Y2", m_y2);
    } else {
        // Older documents: the end points as "X1|X2|Y1|Y2" under the pound tags of COORDI.
        text = replacePoundTags(text, u"COORDI", u"BoundingBox");
        // The stored text has both x values before both y values, while the fields are passed end
        // by end.
        ReadR5LineBetween(text, u"BoundingBox", m_x1, m_y1, m_x2, m_y2);
    }
    // Both layouts meet here: the stroke is read from the same text, after any renaming of tags.
    m_drawProperties->readObject(readTaggedObjectText(text, m_drawProperties->getSaveTag()));
    return true;
}
