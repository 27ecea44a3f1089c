/*
 * Draws, edits and stores a rectangle with optional rounded corners. The geometry is a bounding
 * box plus two corner lengths, m_rdw and m_rdh; fill and outline are separate property objects
 * that the shape owns and copies by value. Editing calls change the box, and draw reads all of
 * these afresh, choosing between a thermal printer and an ordinary drawing device. Reading accepts
 * the current record and an older layout, which it converts to the same members.
 */
#include "clsRectangle.h"

#include "modPropertyEditor.h"
#include "modShapeSupport.h"

#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modGradientShapes.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <QColor>

#include <algorithm>

namespace {
constexpr int kSolid = 0;
constexpr int kTransparent = 1;
constexpr int32_t kThumbnailMargin = 5;

// A colour (0x00BBGGRR; system colours have the high bit) that a one-bit printer prints black:
// darker than mid-grey, as pictures sent to such a printer are cut.
bool printsBlack(int32_t color) {
    const auto c = uint32_t(color);
    // Any bit in the top byte rules the colour out, since the low three bytes are then not plain
    // colour values.
    if (c & 0xFF000000u) return false;
    // Red is the lowest byte. The grey is weighted, so bright colours can count as black: pure
    // blue, 0x00FF0000, gives 39 and pure green, 0x0000FF00, gives 127, both below 128, while
    // yellow, 0x0000FFFF, gives 215 and does not print.
    return qGray(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) < 128;
}

} // namespace

clsRectangle::clsRectangle()
    : m_fill(std::make_shared<clsFillProperties>()),
      m_outline(std::make_shared<clsDrawProperties>()) {}

// Unlike getWin32Region, this takes the device, which the helper needs to express the region in
// that device's pixels.
gdi::RegionPtr clsRectangle::getWin32RegionInPixels(devices::Surface *destDevice) {
    return modGraphics::lbwCreateRoundRectRgn(destDevice, m_box.getXMin(), m_box.getYMin(),
                                              m_box.getXMax(), m_box.getYMax(), m_rdw, m_rdh);
}

gdi::RegionPtr clsRectangle::getWin32Region() {
    using modShapeSupport::regionEdge;
    const int32_t left = regionEdge(m_box.getXMin()), top = regionEdge(m_box.getYMin());
    const int32_t right = regionEdge(m_box.getXMax()), bottom = regionEdge(m_box.getYMax());
    // Rounding needs both corner lengths. If either is below 1 the region is a plain rectangle.
    if (m_rdw < 1 || m_rdh < 1)
        return std::make_unique<gdi::Region>(gdi::Region::rect(left, top, right, bottom));
    return std::make_unique<gdi::Region>(
        gdi::Region::roundRect(left, top, right, bottom, m_rdw, m_rdh));
}

std::shared_ptr<IPropertyEditor> clsRectangle::getPropertyEditor() {
    return modPropertyEditor::getRectanglePropertyEditor();
}

std::shared_ptr<clsBoundingBox> clsRectangle::getBoundingBox() const {
    return std::make_shared<clsBoundingBox>(m_box);
}

std::shared_ptr<clsBoundingBox> clsRectangle::getUpdateArea() const {
    // getBoundingBox returns a copy, so growing it here leaves the shape's own box alone. The
    // outline width is added so that a repaint covers the outline as well as the area inside it.
    auto box = getBoundingBox();
    const int32_t width = modShapeSupport::wholeMils(m_outline->getDrawWidth());
    box->expandCentered(width, width);
    return box;
}

std::shared_ptr<clsControlPoints> clsRectangle::getControlPoints() const {
    return m_box.getControlPoints();
}

void clsRectangle::move(int32_t xOffset, int32_t yOffset) {
    int32_t x = m_box.getX(), y = m_box.getY();
    // Each axis stands alone: if the x sum overflows, x stays put and y still moves. modify, in
    // contrast, is all or nothing.
    if (modShapeSupport::addOffset(x, xOffset)) m_box.setX(x);
    if (modShapeSupport::addOffset(y, yOffset)) m_box.setY(y);
}

void clsRectangle::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                          int32_t yMaxOffset) {
    int32_t left = m_box.getXMin(), right = m_box.getXMax();
    int32_t top = m_box.getYMin(), bottom = m_box.getYMax();
    // All four sums are made on local copies first. One overflow leaves the box entirely
    // unchanged, never with some edges moved and others not.
    if (!modShapeSupport::addOffset(left, xMinOffset) ||
        !modShapeSupport::addOffset(right, xMaxOffset) ||
        !modShapeSupport::addOffset(top, yMinOffset) ||
        !modShapeSupport::addOffset(bottom, yMaxOffset))
        return;
    // An edge dragged across the opposite one flips the box rather than making it negative.
    if (right < left) std::swap(left, right);
    // For example, with a left edge at 100 and a right edge at 300, dragging the left by 250 puts
    // it at 350; the swap then gives a box from 300 to 350. The vertical edges follow the same
    // rule.
    if (bottom < top) std::swap(top, bottom);
    m_box.setCornerPoints(left, top, right, bottom);
}

void clsRectangle::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    setLeft(x);
    setTop(y);
    resize(width, height);
}

void clsRectangle::resize(int32_t width, int32_t height) {
    setWidth(width);
    setHeight(height);
}

void clsRectangle::rescale(double widthRatio, double heightRatio) {
    using modNumericHandler::getLongFromDouble;
    setLeft(getLongFromDouble(getLeft() * widthRatio));
    setTop(getLongFromDouble(getTop() * heightRatio));
    setWidth(getLongFromDouble(getWidth() * widthRatio));
    setHeight(getLongFromDouble(getHeight() * heightRatio));
    // The corners are lengths along the axes: they scale with them (an older file's corners,
    // read in its dots, become mils with the box).
    setRDW(getLongFromDouble(m_rdw * widthRatio));
    setRDH(getLongFromDouble(m_rdh * heightRatio));
}

// Previews the result of modify with the same four offsets while leaving the shape itself
// unchanged. An overflow is reported and nothing is drawn.
void clsRectangle::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                                  int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) {
    int32_t left = m_box.getXMin(), right = m_box.getXMax();
    int32_t top = m_box.getYMin(), bottom = m_box.getYMax();
    if (!modShapeSupport::addOffset(left, xMinOffset) ||
        !modShapeSupport::addOffset(right, xMaxOffset) ||
        !modShapeSupport::addOffset(top, yMinOffset) ||
        !modShapeSupport::addOffset(bottom, yMaxOffset)) {
        modMisc::reportError(QStringLiteral("showGhostImage"), vb::errOverflow);
        return;
    }
    clsBoundingBox ghost;
    ghost.setCornerPoints(left, top, right, bottom);
    // The dragged edges may have crossed, so they are put in order here, as the swaps in modify do
    // for the real box.
    ghost.normalizeBox();
    modGraphics::lbwDrawGhostRectangle(canvas, screenDc, ghost, m_rdw, m_rdh);
}

bool clsRectangle::isPointOnObject(int32_t x, int32_t y) {
    // The test uses the box alone, so a point in an unfilled interior, or in the corner area that
    // rounding cuts away, counts as a hit as well.
    return m_box.isPointInsideBoundingBox(x, y);
}

bool clsRectangle::isRectOnObject(const clsBoundingBox *rect) {
    return rect && rect->intersectsWith(&m_box);
}

void clsRectangle::draw(clsDrawContext *context) {
    if (!context) return;
    const int32_t xMin = m_box.getXMin(), yMin = m_box.getYMin();
    const int32_t xMax = m_box.getXMax(), yMax = m_box.getYMax();
    // The thermal path ends here in every case and never reaches the drawing device. With no
    // thermal drawing registered, nothing is drawn.
    if (context->isThermalPrinter()) {
        // Gradients, colours, hatching, line style and rounding have no form on such a printer;
        // a solid fill that prints black is a filled box under the outline.
        if (IThermalDrawing *thermal = modThermalDrawing::get()) {
            if (!isGradient() && m_fill->getFillPattern() == kSolid &&
                printsBlack(m_fill->getFillColor()))
                thermal->fillRectangle(context, xMin, yMin, xMax, yMax);
            // The outline comes after the fill so that it lies on top. Its width is passed as it
            // stands, whereas the device path below first turns it into whole mils.
            thermal->drawRectangle(context, xMin, yMin, xMax, yMax, m_outline->getDrawWidth());
        }
        return;
    }
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) {
        modMisc::reportError(QStringLiteral("Rectangle.draw"), vb::errObjectNotSet);
        return;
    }
    // The gradient has to be painted first: the outline call further down draws over it, and the
    // reverse order would cover the inner part of the outline.
    if (isGradient()) {
        const auto colors = m_fill->getGradientProperties();
        modGraphics::lbwDrawGradientRect(device.get(), xMin, yMin, xMax, yMax,
                                         colors->getStartColor(), colors->getEndColor(),
                                         colors->getGradientType(), m_rdw, m_rdh);
    }
    // Over a gradient the outline is drawn unfilled so that the gradient shows.
    modGraphics::lbwRoundRect(device.get(), xMin, yMin, xMax, yMax, m_outline->getDrawPattern(),
                              modShapeSupport::wholeMils(m_outline->getDrawWidth()),
                              gdi::ColorRef(m_outline->getDrawColor()),
                              isGradient() ? kTransparent : m_fill->getFillPattern(),
                              gdi::ColorRef(m_fill->getFillColor()), m_rdw, m_rdh);
}

void clsRectangle::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_fill->correctColors(oldMaskColor, newMaskColor);
}

void clsRectangle::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto box = context->getDeviceInfo()->getDrawDevice();
    if (!box) return;
    // A temporary copy is resized to the picture and drawn, so the real shape keeps its position
    // and size. The copy carries the fill, outline and corner lengths, and it goes through the
    // ordinary draw.
    clsRectangle copy;
    copy.assignObject(*this);
    copy.reshape(kThumbnailMargin, kThumbnailMargin,
                 modShapeSupport::wholeMils(box->scaleWidth() - kThumbnailMargin),
                 modShapeSupport::wholeMils(box->scaleHeight() - kThumbnailMargin));
    copy.draw(context);
}

bool clsRectangle::setProperty(int32_t propertyId, const QVariant &value) {
    // Fill and outline share one set of property ids; the helper picks the object an id belongs
    // to. getProperty uses the same pair, so what is set through an id is read back from the same
    // place.
    return modShapeSupport::setShapeProperty(*m_fill, *m_outline, propertyId, value);
}

QVariant clsRectangle::getProperty(int32_t propertyId) {
    return modShapeSupport::getShapeProperty(*m_fill, *m_outline, propertyId);
}

bool clsRectangle::isPropertyEditable(int32_t propertyId) {
    return modShapeSupport::isShapePropertyEditable(*m_fill, propertyId);
}

// Null means the default fill, not "no change". The values go into the existing object, so
// pointers to it remain valid; setDrawProperties works the same way for the outline.
void clsRectangle::setFillProperties(const clsFillProperties *fill) {
    const clsFillProperties defaults;
    m_fill->assignObject(fill ? *fill : defaults);
}

void clsRectangle::setDrawProperties(const clsDrawProperties *outline) {
    const clsDrawProperties defaults;
    m_outline->assignObject(outline ? *outline : defaults);
}

void clsRectangle::assignObject(const clsRectangle &source) {
    if (&source == this) return;
    setLeft(source.getLeft());
    setTop(source.getTop());
    setWidth(source.getWidth());
    setHeight(source.getHeight());
    // Contents are copied, not the shared pointers: otherwise a later colour change on one
    // rectangle would show on the other.
    setFillProperties(source.m_fill.get());
    setDrawProperties(source.m_outline.get());
    setRDW(source.m_rdw);
    setRDH(source.m_rdh);
}

bool clsRectangle::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsRectangle *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsRectangle::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    // The box, fill and outline each write their own tagged record, which readObject finds again
    // by tag. The corner lengths follow as plain values directly inside the rectangle's record.
    QString content = m_box.writeObject() + crlf;
    content += m_fill->writeObject() + crlf;
    content += m_outline->writeObject() + crlf;
    content += writeTaggedValue(u"RDW", m_rdw);
    content += writeTaggedValue(u"RDH", m_rdh);
    return writeTaggedObject(getSaveTag(), content);
}

// The rectangle's own values are not enumerated, so the list is made up from the records nested in
// it, including the gradient's.
std::vector<modEnumeratedFields::Field> clsRectangle::getEnumeratedFields() const {
    return modEnumeratedFields::joined({clsFillProperties::enumeratedFields(),
                                        clsGradientProperties::enumeratedFields(),
                                        clsDrawProperties::enumeratedFields()});
}

bool clsRectangle::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    // A filled record under the class's own tag marks the current format; anything else is taken
    // as the older layout.
    if (!readTaggedString(text, getSaveTag()).isEmpty()) {
        m_box.readObject(readTaggedVariant(text, m_box.getSaveTag()).toString());
    } else {
        // Older documents: the box as "Height|Width|X|Y" under the pound tags of COORDI.
        text = replacePoundTags(text, u"COORDI", u"BoundingBox");
        // The name stays the same on purpose: the call only changes the pound tags into the
        // current tag form, so that the Roundness lookup further down can find the value.
        text = replacePoundTags(text, u"Roundness", u"Roundness");
        const R5Bounds bounds = ReadR5BoundsBetween(text, u"BoundingBox");
        m_box.setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    }
    m_fill->readObject(readTaggedObjectText(text, m_fill->getSaveTag()));
    m_outline->readObject(readTaggedObjectText(text, m_outline->getSaveTag()));
    const auto corner = [&](QStringView key) {
        bool overflow = false;
        // A length too large for 32 bits becomes 0, which means square corners, instead of keeping
        // whatever the object held before.
        const int32_t v = vb::cLng(readTaggedValue(text, key).toDouble(), &overflow);
        return overflow ? 0 : v;
    };
    // These are set before the percentage is looked at, so a Roundness found in the text replaces
    // them.
    setRDW(corner(u"RDW"));
    setRDH(corner(u"RDH"));
    // Older documents rounded the corners by a percentage of the smaller side.
    if (!readTaggedString(text, u"Roundness").isEmpty()) {
        const double roundness = readTaggedValue(text, u"Roundness").toDouble();
        bool overflow = false;
        // The box must already be read, because the result depends on its size. A box of 400 by
        // 200 with a roundness of 25 gives 200 * 25 / 100 = 50 for both corner lengths. On
        // overflow the lengths set above stay.
        const int32_t size =
            vb::cLng(std::min(getWidth(), getHeight()) * roundness / 100, &overflow);
        if (!overflow) {
            setRDW(size);
            // Taken from the stored horizontal length, so that both directions round equally.
            setRDH(getRDW());
        }
    }
    return true;
}
