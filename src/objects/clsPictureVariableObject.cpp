/*
 * Forwards geometry, hit tests and properties to the picture object in m_image, and gives neutral
 * answers while there is none, such as false, 0 or an empty box. draw splits on the draw mode: a
 * token box in mode 0, otherwise the picture from getPrintPicture drawn by the inner object. A
 * derived class supplies the token text and the print picture, and stores its own record beside
 * the inner one through writeWith and readImage.
 */
#include "clsPictureVariableObject.h"

#include "modImageObjects.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsDrawDeviceInfo.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"

namespace {
constexpr int32_t kNewSize = 1000; // mils
} // namespace

// createImage may return no object, so m_image can be null, and the methods below check for that
// before using it.
clsPictureVariableObject::clsPictureVariableObject() : m_image(modImageObjects::createImage()) {
    if (!m_image) return;
    m_image->setWidth(kNewSize);
    m_image->setHeight(kNewSize);
}

// Mode 0 needs both a device and a token text; if either is missing, nothing is drawn. The inner
// object contributes just its box and angle there, not its picture.
void clsPictureVariableObject::draw(clsDrawContext *context) {
    if (!context || !m_image) return;
    if (context->getDrawMode() == 0) {
        const auto device = context->getDeviceInfo()->getDrawDevice();
        const auto token = getTokenText();
        if (device && token)
            modGraphics::lbwDrawTokenBox(device.get(), *getBoundingBox(), m_image->getAngle(),
                                         *token, 0, true);
        return;
    }
    // Setting, drawing and clearing must stay in this order. A picture left in the inner object
    // would outlast the label and could end up in a saved record. One that was set there earlier
    // does not survive a print either.
    m_image->setOriginalImage(getPrintPicture(*context));
    m_image->draw(context);
    m_image->setOriginalImage(QImage()); // lent for this label only
}

// Needs no inner object: the token text is printed at the device's origin, whatever the picture's
// size and angle.
void clsPictureVariableObject::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto picture = context->getDeviceInfo()->getPicDevice();
    const auto token = getTokenText();
    if (picture && token) picture->print(0, 0, *token);
}

// The flag is cleared before the copy, so the inner object takes it over along with the other
// values.
void clsPictureVariableObject::setImageProperties(IImageObject *image) {
    if (!image || !m_image) return;
    image->setSourceEditable(false);
    m_image->assignObject(*image);
}

// The other object is const, so the flag is cleared after the copy and on this side, the reverse
// of the order in setImageProperties.
void clsPictureVariableObject::copyImage(const clsPictureVariableObject &other) {
    if (!m_image || !other.m_image) return;
    m_image->assignObject(*other.m_image);
    m_image->setSourceEditable(false);
}

// The inner record comes first, then the derived class's own, both inside one element. Without an
// inner object the own record stands alone.
QString clsPictureVariableObject::writeWith(const QString &ownRecord) const {
    const QString image = m_image ? m_image->writeObject() + QStringLiteral("\r\n") : QString();
    return modStringHandler::writeTaggedObject(getSaveTag(), image + ownRecord);
}

// Without an inner object the stored picture settings are skipped.
void clsPictureVariableObject::readImage(const QString &buffer) {
    if (m_image) m_image->readObject(modStringHandler::readTaggedObjectText(buffer, u"Image"));
}

// ---- Handed to the inner picture object ----

gdi::RegionPtr clsPictureVariableObject::getWin32RegionInPixels(devices::Surface *destDevice) {
    // A null region means there is no inner object, so callers have to allow for it.
    return m_image ? m_image->getWin32RegionInPixels(destDevice) : nullptr;
}
gdi::RegionPtr clsPictureVariableObject::getWin32Region() {
    return m_image ? m_image->getWin32Region() : nullptr;
}
// Unlike the regions, the fallback here is a default box and not null, which is why
// getControlPoints can dereference the result.
std::shared_ptr<clsBoundingBox> clsPictureVariableObject::getBoundingBox() const {
    return m_image ? m_image->getBoundingBox() : std::make_shared<clsBoundingBox>();
}
std::shared_ptr<clsControlPoints> clsPictureVariableObject::getControlPoints() const {
    return m_image ? m_image->getControlPoints() : getBoundingBox()->getControlPoints();
}
void clsPictureVariableObject::move(int32_t dx, int32_t dy) {
    if (m_image) m_image->move(dx, dy);
}
void clsPictureVariableObject::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    if (m_image) m_image->modify(dxMin, dyMin, dxMax, dyMax);
}
void clsPictureVariableObject::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (m_image) m_image->reshape(x, y, width, height);
}
void clsPictureVariableObject::resize(int32_t width, int32_t height) {
    if (m_image) m_image->resize(width, height);
}
void clsPictureVariableObject::rescale(double xScale, double yScale) {
    if (m_image) m_image->rescale(xScale, yScale);
}
void clsPictureVariableObject::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc,
                                              int32_t dxMin, int32_t dyMin, int32_t dxMax,
                                              int32_t dyMax) {
    if (m_image) m_image->showGhostImage(canvas, screenDc, dxMin, dyMin, dxMax, dyMax);
}
bool clsPictureVariableObject::isPointOnObject(int32_t x, int32_t y) {
    return m_image && m_image->isPointOnObject(x, y);
}
bool clsPictureVariableObject::isRectOnObject(const clsBoundingBox *rect) {
    return m_image && m_image->isRectOnObject(rect);
}
// Without an inner object the object is neither resizable nor locked in aspect or centre.
bool clsPictureVariableObject::isResizable() {
    return m_image && m_image->isResizable();
}
bool clsPictureVariableObject::isAspectLocked() {
    return m_image && m_image->isAspectLocked();
}
bool clsPictureVariableObject::isCenterLocked() {
    return m_image && m_image->isCenterLocked();
}
void clsPictureVariableObject::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    if (m_image) m_image->correctColors(oldMaskColor, newMaskColor);
}
// False also covers a missing inner object, so the caller sees the value as not taken.
bool clsPictureVariableObject::setProperty(int32_t propertyId, const QVariant &value) {
    return m_image && m_image->setProperty(propertyId, value);
}
QVariant clsPictureVariableObject::getProperty(int32_t propertyId) {
    return m_image ? m_image->getProperty(propertyId) : QVariant();
}
bool clsPictureVariableObject::isPropertyEditable(int32_t propertyId) {
    return m_image && m_image->isPropertyEditable(propertyId);
}
// This and the next three getters give 0 without an inner object, which a caller cannot tell from
// a real 0.
int32_t clsPictureVariableObject::getLeft() const {
    return m_image ? m_image->getLeft() : 0;
}
int32_t clsPictureVariableObject::getTop() const {
    return m_image ? m_image->getTop() : 0;
}
int32_t clsPictureVariableObject::getWidth() const {
    return m_image ? m_image->getWidth() : 0;
}
int32_t clsPictureVariableObject::getHeight() const {
    return m_image ? m_image->getHeight() : 0;
}
