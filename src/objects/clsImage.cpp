/*
 * Implements a picture object on a label: its frame, rotation, drawing, properties and stored text
 * form. The frame in m_frame is kept as if the picture were not turned, and getBoundingBox swaps
 * its sides for a quarter turn to give the box as displayed. Moves and resizes start from that
 * displayed box and hand their result to setDisplayedBounds, which swaps the sides back. draw
 * turns a copy of the picture and picks one of four painting routes. writeObject and readObject
 * carry the same fields, and readObject also accepts an older layout.
 */
#include "clsImage.h"

#include "modPropertyEditor.h"
#include "modShapeSupport.h"

#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modAngle.h"
#include "graphics/modColor.h"
#include "graphics/modPictureBox.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

namespace {
// Handed to rotatePicture by draw, and the base of the answer to property 1.
constexpr int32_t kWhite = 0xFFFFFF;

// The device's own picture painting: stretched to the box, in the device's scale.
void paintStretched(devices::Surface *device, const QImage &picture, int32_t x, int32_t y,
                    int32_t width, int32_t height) {
    // Both edges are converted to pixels and the size is their difference: x 10 and width 20 give
    // the pixel of 30 minus the pixel of 10. The box therefore ends on the same pixel where a
    // neighbour starting at 30 begins. The sum is made in double, so x + width cannot overflow
    // int32_t.
    const int left = device->pixelX(x), top = device->pixelY(y);
    const QRect target(left, top, device->pixelX(double(x) + width) - left,
                       device->pixelY(double(y) + height) - top);
    device->dc().drawImage(target, picture, picture.rect());
}
} // namespace

clsImage::clsImage() : m_angle(modDefaults::getDefaultAngle()) {}

// Tells whether displayed width and height trade places. Orientation indexes 1 and 3 do so; other
// indexes leave the sides as stored.
bool clsImage::isQuarterTurned() const {
    const int32_t index = modAngle::getOrientationIndex(m_angle);
    return index == 1 || index == 3;
}

// Returns a fresh copy, so changing the result does not change the picture. A stored frame 300
// wide and 100 high comes back 100 wide and 300 high when quarter-turned.
std::shared_ptr<clsBoundingBox> clsImage::getBoundingBox() const {
    auto box = std::make_shared<clsBoundingBox>(m_frame);
    if (isQuarterTurned()) {
        box->setWidth(m_frame.getHeight());
        box->setHeight(m_frame.getWidth());
    }
    return box;
}

// The inverse of getBoundingBox: takes the sides as seen and stores them unturned. With a quarter
// turn, 100 wide by 300 high is stored as 300 by 100. Displayed sizes written straight to m_frame
// would come out swapped at the next getBoundingBox.
void clsImage::setDisplayedBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (isQuarterTurned())
        m_frame.setBounds(x, y, height, width);
    else
        m_frame.setBounds(x, y, width, height);
}

// The stored frame without the swap, so for a quarter-turned picture its sides differ from those
// of getBoundingBox.
std::shared_ptr<clsBoundingBox> clsImage::getPhysicalBoundingBox() const {
    return std::make_shared<clsBoundingBox>(m_frame);
}

// Regions, hit tests, control points and the update area start from the displayed box, so they
// agree with the box that draw fills.
gdi::RegionPtr clsImage::getWin32RegionInPixels(devices::Surface *destDevice) {
    return getBoundingBox()->getWin32RegionInPixels(destDevice);
}

gdi::RegionPtr clsImage::getWin32Region() {
    return getBoundingBox()->getWin32Region();
}

std::shared_ptr<IPropertyEditor> clsImage::getPropertyEditor() {
    return modPropertyEditor::getImagePropertyEditor();
}

std::shared_ptr<clsBoundingBox> clsImage::getUpdateArea() const {
    return getBoundingBox();
}

std::shared_ptr<clsControlPoints> clsImage::getControlPoints() const {
    return getBoundingBox()->getControlPoints();
}

// Works on m_frame directly because the original size describes the unturned picture;
// setDisplayedBounds would swap it for a quarter turn. Without a valid picture both sizes are 0,
// and the frame takes them.
void clsImage::restoreToOriginal() {
    const int32_t width = getOriginalWidth(), height = getOriginalHeight();
    if (m_frame.getWidth() != width || m_frame.getHeight() != height) {
        m_frame.setWidth(width);
        m_frame.setHeight(height);
    }
}

int32_t clsImage::getOriginalWidth() const {
    return modPictureBox::isValidPicture(m_picture)
               ? modPictureBox::getPictureWidthInMils(m_picture)
               : 0;
}

int32_t clsImage::getOriginalHeight() const {
    return modPictureBox::isValidPicture(m_picture)
               ? modPictureBox::getPictureHeightInMils(m_picture)
               : 0;
}

// The axes are independent: if an offset cannot be added, that coordinate goes back to its old
// value while the other may still move.
void clsImage::move(int32_t xOffset, int32_t yOffset) {
    const auto box = getBoundingBox();
    int32_t x = box->getX(), y = box->getY();
    if (!modShapeSupport::addOffset(x, xOffset)) x = box->getX();
    if (!modShapeSupport::addOffset(y, yOffset)) y = box->getY();
    setDisplayedBounds(x, y, box->getWidth(), box->getHeight());
}

// Moves the displayed edges by separate offsets. With left 100 and width 200, xMinOffset 50 and
// xMaxOffset 0 give left 150 and width 150.
void clsImage::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                      int32_t yMaxOffset) {
    const auto box = getBoundingBox();
    // Summed in 64 bits, since a sum of two int32_t values can overflow, which is undefined for
    // signed integers.
    const int64_t left = int64_t(box->getXMin()) + xMinOffset;
    const int64_t right = int64_t(box->getXMax()) + xMaxOffset;
    const int64_t top = int64_t(box->getYMin()) + yMinOffset;
    const int64_t bottom = int64_t(box->getYMax()) + yMaxOffset;
    // A right edge dragged past the left one starts the frame there instead.
    const int64_t x = right >= left ? left : right;
    const int64_t y = bottom >= top ? top : bottom;
    // The sum goes negative when one edge passes the other, and abs makes it a size again: width
    // 200 with xMaxOffset -260 gives -60, stored as 60.
    const int64_t width = std::abs(int64_t(box->getWidth()) + xMaxOffset - xMinOffset);
    const int64_t height = std::abs(int64_t(box->getHeight()) + yMaxOffset - yMinOffset);
    // One value out of range drops the whole edit before anything is stored, so the frame is not
    // left half changed.
    for (int64_t v : {x, y, width, height})
        if (v < INT32_MIN || v > INT32_MAX) return;
    setDisplayedBounds(int32_t(x), int32_t(y), int32_t(width), int32_t(height));
}

void clsImage::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    setDisplayedBounds(x, y, width, height);
}

void clsImage::resize(int32_t width, int32_t height) {
    const auto box = getBoundingBox();
    setDisplayedBounds(box->getX(), box->getY(), width, height);
}

// Position and size are scaled alike, so the picture keeps its place relative to the origin: x 200
// and width 100 at ratio 1.5 become 300 and 150. The ratios belong to the displayed axes, so any
// swap of sides has to wait until after the scaling.
void clsImage::rescale(double widthRatio, double heightRatio) {
    const auto box = getBoundingBox();
    int32_t x = box->getX(), y = box->getY(), width = box->getWidth(), height = box->getHeight();
    modShapeSupport::scaleBy(x, widthRatio);
    modShapeSupport::scaleBy(width, widthRatio);
    modShapeSupport::scaleBy(y, heightRatio);
    modShapeSupport::scaleBy(height, heightRatio);
    setDisplayedBounds(x, y, width, height);
}

void clsImage::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                              int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) {
    const auto box = getBoundingBox();
    // addOffset writes into its first argument, so the edges are shifted in local copies and
    // m_frame stays as it is.
    int32_t left = box->getXMin(), top = box->getYMin();
    int32_t right = box->getXMax(), bottom = box->getYMax();
    if (!canvas || !screenDc || !modShapeSupport::addOffset(left, xMinOffset) ||
        !modShapeSupport::addOffset(top, yMinOffset) ||
        !modShapeSupport::addOffset(right, xMaxOffset) ||
        !modShapeSupport::addOffset(bottom, yMaxOffset)) {
        modMisc::reportError(QStringLiteral("showGhostImage"), vb::errObjectNotSet);
        return;
    }
    clsBoundingBox ghost;
    ghost.setCornerPoints(left, top, right, bottom);
    // The canvas supplies the conversion to screen coordinates, in which screenDc draws.
    const auto screen = ghost.getScreenAbsoluteBox(canvas);
    screenDc->rectangle(screen->getXMin(), screen->getYMin(), screen->getXMax(), screen->getYMax());
}

bool clsImage::isPointOnObject(int32_t x, int32_t y) {
    return getBoundingBox()->isPointInsideBoundingBox(x, y);
}

bool clsImage::isRectOnObject(const clsBoundingBox *rect) {
    return rect && rect->intersectsWith(getBoundingBox().get());
}

// Without a context nothing happens, while a missing device is reported. An empty box, or a
// picture that is not valid after rotation, ends the drawing quietly.
void clsImage::draw(clsDrawContext *context) {
    if (!context) return;
    const auto box = getBoundingBox();
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) {
        modMisc::reportError(QStringLiteral("Image.draw"), vb::errObjectNotSet);
        return;
    }
    if (box->getWidth() == 0 || box->getHeight() == 0) return;
    // The turned copy goes into the displayed box, whose sides are already swapped for a quarter
    // turn. m_picture stays unturned for later drawings and for saving.
    const QImage picture = modPictureBox::rotatePicture(m_picture, m_angle, kWhite);
    if (!modPictureBox::isValidPicture(picture)) return;
    const int32_t x = box->getX(), y = box->getY();
    const int32_t width = box->getWidth(), height = box->getHeight();
    // The mask colour only on a picture: the printer object cannot show through.
    if (m_applyMaskColor && context->getDeviceInfo()->getDeviceType() == 0) {
        modPictureBox::drawPictureWithOpacity(device.get(), picture, x, y, width, height,
                                              m_maintainAspect, m_maskColor);
    } else if (context->isThermalPrinter()) {
        // With no thermal drawing installed the picture is left out; there is no fallback to
        // painting on the device.
        if (IThermalDrawing *thermal = modThermalDrawing::get())
            thermal->drawImage(context, picture, x, y, width, height, m_maintainAspect);
    } else if (m_maintainAspect) {
        modPictureBox::paintMaintainingAspectRatio(device.get(), picture, x, y, width, height);
    } else {
        paintStretched(device.get(), picture, x, y, width, height);
    }
}

// Stretches the picture as stored over the whole device. Angle, aspect flag and mask colour play
// no part, so a turned picture appears unturned here.
void clsImage::drawThumbnailPicture(clsDrawContext *context) {
    if (!context || !modPictureBox::isValidPicture(m_picture)) return;
    const auto box = context->getDeviceInfo()->getDrawDevice();
    if (!box) return;
    const int left = box->pixelX(0), top = box->pixelY(0);
    const QRect whole(left, top, box->pixelX(box->scaleWidth()) - left,
                      box->pixelY(box->scaleHeight()) - top);
    box->dc().drawImage(whole, m_picture, m_picture.rect());
}

// The angle, id 5, is the one property that can be set; other ids and values that do not convert
// give false and change nothing. A new angle can change the displayed box although m_frame stays
// the same, because getBoundingBox reads m_angle.
bool clsImage::setProperty(int32_t propertyId, const QVariant &value) {
    if (propertyId != 5) return false;
    double angle = 0;
    if (!modShapeSupport::toDouble(value, angle)) return false;
    m_angle = angle;
    return true;
}

// Ids 0, 1 and 8 are not answered from the object's fields. An unknown id gives an invalid
// QVariant.
QVariant clsImage::getProperty(int32_t propertyId) {
    switch (propertyId) {
    case 0:
        return modColor::replaceReservedColor(0);
    case 1:
        return modColor::replaceReservedColor(kWhite);
    case 5:
        return m_angle;
    case 8:
        return int32_t(0);
    case 13:
        return m_applyMaskColor;
    default:
        return {};
    }
}

void clsImage::assignObject(const clsImage &source) {
    if (&source == this) return;
    setLeft(source.getLeft());
    setTop(source.getTop());
    setWidth(source.getWidth());
    setHeight(source.getHeight());
    m_angle = source.m_angle;
    m_maintainAspect = source.m_maintainAspect;
    m_sourceEditable = source.m_sourceEditable;
    // QImage shares its pixels until one side changes them, so this copy is cheap and the two
    // objects still stay independent.
    m_picture = source.m_picture;
    m_allowedFormats = source.m_allowedFormats;
    m_originalPath = source.m_originalPath;
    m_applyMaskColor = source.m_applyMaskColor;
    m_maskColor = source.m_maskColor;
}

bool clsImage::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsImage *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// The frame goes out unturned beside the angle, and readObject needs both to rebuild the displayed
// box. The keys must match those readObject asks for.
QString clsImage::writeObject() const {
    using namespace modStringHandler;
    QString content = m_frame.writeObject();
    // An angle above 0 and below 4 degrees would be read as an older count of quarter turns: it is
    // written as the quarter turn it is drawn at, none.
    content += writeTaggedValue(u"Angle", m_angle > 0 && m_angle < 4 ? 0.0 : m_angle);
    content += writeTaggedBoolean(u"isSourceEditable", m_sourceEditable);
    content += writeTaggedBoolean(u"MaintainAspect", m_maintainAspect);
    content += writeTaggedValue(u"AllowedFormats", m_allowedFormats);
    content += writeTaggedString(u"OriginalPath", m_originalPath);
    content += writeTaggedPicture(u"OriginalImage", m_picture.isNull() ? QVariant() : m_picture);
    content += writeTaggedBoolean(u"ApplyMaskColor", m_applyMaskColor);
    content += writeTaggedValue(u"MaskColor", m_maskColor);
    return writeTaggedObject(getSaveTag(), content);
}

// The layout is chosen by whether the save tag holds any text. For the older layout the keys are
// renamed first, so the reads after the branch serve both. The result is true whatever was found.
bool clsImage::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    if (readTaggedString(text, getSaveTag()).isEmpty()) {
        // Older documents: pound-tagged keys, the frame as "Height|Width|X|Y".
        const std::pair<const char16_t *, const char16_t *> older[] = {
            {u"COORDI", u"BoundingBox"},     {u"IMGRA", u"Angle"},
            {u"IMGSE", u"isSourceEditable"}, {u"IMGMAR", u"MaintainAspect"},
            {u"IMGAF", u"AllowedFormats"},   {u"IMGOP", u"OriginalPath"},
        };
        for (const auto &[from, to] : older) text = replacePoundTags(text, from, to);
        const R5Bounds bounds = ReadR5BoundsBetween(text, u"BoundingBox");
        m_frame.setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    } else {
        m_frame.readObject(readTaggedVariant(text, m_frame.getSaveTag()).toString());
    }
    // Reads a whole number; one that does not fit int32_t becomes 0 instead of leaving the old
    // value in place.
    const auto whole = [&](QStringView key) {
        bool overflow = false;
        const int32_t v = vb::cLng(readTaggedValue(text, key).toDouble(), &overflow);
        return overflow ? 0 : v;
    };
    m_sourceEditable = readTaggedBoolean(text, u"isSourceEditable", true);
    m_maintainAspect = readTaggedBoolean(text, u"MaintainAspect", false);
    m_allowedFormats = whole(u"AllowedFormats");
    m_originalPath = readTaggedString(text, u"OriginalPath");
    m_picture = readTaggedPicture(text, u"OriginalImage").value<QImage>();
    m_applyMaskColor = readTaggedBoolean(text, u"ApplyMaskColor", false);
    m_maskColor = whole(u"MaskColor");
    // Older documents counted quarter turns (1, 2, 3); so a stored 1, 2 or 3 reads as such.
    const double angle = readTaggedValue(text, u"Angle").toDouble();
    // A stored 1 becomes 90 and 3 becomes 270, while 45 stays 45. writeObject keeps its angles out
    // of this range, so 2.5 degrees comes back as 0 and not as 225.
    m_angle = angle > 0 && angle < 4 ? angle * 90 : angle;
    return true;
}
