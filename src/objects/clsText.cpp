#include "clsText.h"

#include "clsRtfBox.h"
#include "modPropertyEditor.h"
#include "modRTB.h"
#include "modRTF.h"
#include "modSTF.h"

#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modReadingDepth.h"
#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsDrawDeviceInfo.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/MessageService.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {
using geometry::fits;
using geometry::roundToInt;

constexpr modEnumeratedFields::Field kTextFields[] = {
    {u"Text", u"TextStyle", clsText::kStraight, clsText::kTextBox},
};

constexpr int32_t kOverflow = 6;    // the run-time error number of an overflow
constexpr int32_t kFirstSize = 500; // mils, the first outline of circular and boxed text
constexpr int32_t kWhite = 0xFFFFFF;

// A whole number of the value, halves to even; none when it does not fit 32 bits.
std::optional<int32_t> whole(double v) {
    return roundToInt(v);
}

// A property value as a 32-bit integer (halves to even); none when it is not a number or does
// not fit.
std::optional<int32_t> toLong(const QVariant &value) {
    double d = 0;
    if (!vb::toNumber(value, d)) return std::nullopt;
    return roundToInt(d);
}

// Loads the text into the handle's box and selects all of it: none when the pool has no box.
richtext::RichTextBox *selectWholeText(clsRtfBox &handle, const QString &textRTF) {
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return nullptr;
    box->setTextRTF(textRTF);
    modRTB::selectRange(box, 0, int32_t(box->Text().size()));
    return box;
}

// The ellipse inscribed in a box, as the ellipse object makes its region in mils: each corner
// coordinate turned into the nearest whole number of coordinate + 0.5, halves to even; a point
// (a pixel of a mil) belongs when its centre lies inside.
struct InscribedEllipse {
    explicit InscribedEllipse(const clsBoundingBox &box)
        : left(corner(box.getXMin())), top(corner(box.getYMin())), right(corner(box.getXMax())),
          bottom(corner(box.getYMax())) {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    static int corner(int32_t c) { return int(vb::roundHalfEven(double(c) + 0.5)); }

    gdi::Region region() const { return gdi::Region::ellipse(left, top, right, bottom); }

    // Worked out without building the region, so that a huge outline costs nothing.
    bool contains(int64_t x, int64_t y) const {
        const double rx = (double(right) - left) / 2, ry = (double(bottom) - top) / 2;
        if (!(rx > 0) || !(ry > 0)) return false;
        const double dx = (double(x) + 0.5 - (left + rx)) / rx;
        const double dy = (double(y) + 0.5 - (top + ry)) / ry;
        return dx * dx + dy * dy <= 1;
    }
    // The rectangle's pixel nearest the centre on each axis is its nearest in the ellipse's
    // own measure, which adds the two axes' parts.
    bool meets(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) const {
        auto nearest = [](double centre, int32_t from, int32_t to) {
            return std::clamp<int64_t>(int64_t(std::floor(centre)), std::min(from, to),
                                       std::max(from, to));
        };
        return contains(nearest((double(left) + right) / 2, xMin, xMax),
                        nearest((double(top) + bottom) / 2, yMin, yMax));
    }

    int left, top, right, bottom;
};
} // namespace

clsText::clsText() {
    m_textStyle = modDefaults::getDefaultTextStyle();
    {
        // The empty text as rich text, so that it carries the default formats even where the
        // box's own font already has them.
        clsRtfBox handle;
        if (richtext::RichTextBox *box = handle.getRtfBox()) {
            box->setTextRTF(QString());
            m_textRTF = box->TextRTF();
        }
    }
    setFontSize(modDefaults::getDefaultFontSize());
    setFontName(modDefaults::getDefaultFontName());
    setFontColor(modDefaults::getDefaultTextColor());
}

clsText::~clsText() = default;

const ITextLayout *clsText::getStyleProperties() const {
    switch (m_textStyle) {
    case kStraight:
        return &m_straight;
    case kCircular:
        return &m_circular;
    case kTextBox:
        return &m_textBox;
    default:
        return nullptr;
    }
}

ITextLayout *clsText::getStyleProperties() {
    return const_cast<ITextLayout *>(std::as_const(*this).getStyleProperties());
}

// ---- Outline and layout ----

std::shared_ptr<clsBoundingBox> clsText::getBoundingBox() const {
    return m_outline.getBoundingBox();
}

std::shared_ptr<clsControlPoints> clsText::getControlPoints() const {
    return getBoundingBox()->getControlPoints();
}

bool clsText::recalculateBounds() {
    clsRtfBox handle;
    richtext::RichTextBox *text = handle.getRtfBox();
    if (!text) return false;
    text->setTextRTF(m_textRTF);
    return recalculateBounds(*text);
}

bool clsText::recalculateBounds(richtext::RichTextBox &text) {
    // One reading of the text serves the alignment and the measuring.
    m_straight.deriveHAlign(text);
    text.setSelStart(0); // as read: the caret at the start
    const auto box = getBoundingBox();
    ITextLayout *layout = getStyleProperties();
    if (!layout) return false;
    const auto before = layout->getRefPoint();
    const bool laidOut = layout == &m_straight ? m_straight.computeCoordinates(text)
                                               : layout->computeCoordinates(m_textRTF, box.get());
    if (!laidOut) return false;
    const auto after = layout->getRefPoint();
    const auto extent = layout->getBoundingBox();
    const int64_t left = int64_t(box->getX()) + before->getX() - after->getX();
    const int64_t top = int64_t(box->getY()) + before->getY() - after->getY();
    if (!fits(left) || !fits(top)) return false;
    m_outline.setBounds(double(left), double(top), extent->getWidth(), extent->getHeight());
    return true;
}

void clsText::modifyOutline(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    const auto box = getBoundingBox();
    box->modifyBox(dxMin, dyMin, dxMax, dyMax);
    ITextLayout *layout = getStyleProperties();
    if (!layout) return;
    if (!layout->modify(dxMin, dyMin, dxMax, dyMax, m_textRTF)) return;
    const auto extent = layout->getBoundingBox();
    m_outline.setBounds(box->getX(), box->getY(), extent->getWidth(), extent->getHeight());
}

void clsText::move(int32_t dx, int32_t dy) {
    m_outline.setBounds(m_outline.getLeft() + dx, m_outline.getTop() + dy, m_outline.getWidth(),
                        m_outline.getHeight());
}

void clsText::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    modifyOutline(dxMin, dyMin, dxMax, dyMax);
}

void clsText::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    const clsBoundingBox target(x, y, width, height);
    const auto dxMin = whole(target.getXMin() - m_outline.getLeft());
    const auto dyMin = whole(target.getYMin() - m_outline.getTop());
    const auto dxMax = whole(target.getXMax() - m_outline.getRight());
    const auto dyMax = whole(target.getYMax() - m_outline.getBottom());
    if (dxMin && dyMin && dxMax && dyMax) modifyOutline(*dxMin, *dyMin, *dxMax, *dyMax);
}

void clsText::resize(int32_t width, int32_t height) {
    const auto left = whole(m_outline.getLeft());
    const auto top = whole(m_outline.getTop());
    if (left && top) reshape(*left, *top, width, height);
}

void clsText::rescale(double xScale, double yScale) {
    using modNumericHandler::getLongFromDouble;
    const clsPreciseRect target(getLongFromDouble(m_outline.getLeft() * xScale),
                                getLongFromDouble(m_outline.getTop() * yScale),
                                getLongFromDouble(m_outline.getWidth() * xScale),
                                getLongFromDouble(m_outline.getHeight() * yScale));
    recalculateBounds();
    // The offsets are taken against the outline just laid out.
    const auto dxMin = whole(target.getLeft() - m_outline.getLeft());
    const auto dyMin = whole(target.getTop() - m_outline.getTop());
    const auto dxMax = whole(target.getRight() - m_outline.getRight());
    const auto dyMax = whole(target.getBottom() - m_outline.getBottom());
    if (dxMin && dyMin && dxMax && dyMax) modifyOutline(*dxMin, *dyMin, *dxMax, *dyMax);
}

void clsText::setCoordinates(double left, double top, double width, double height) {
    m_outline.setBounds(left, top, width, height);
    // A text in a box takes its box from the new outline too: a box that kept its former size
    // would move the outline by the difference at the next layout, by up to the box's size for a
    // turned box, off its label.
    if (m_textStyle == kCircular)
        m_circular.computeCoordinates(m_textRTF, getBoundingBox().get());
    else if (m_textStyle == kTextBox)
        m_textBox.computeCoordinates(m_textRTF, getBoundingBox().get());
}

bool clsText::isAspectLocked() {
    switch (m_textStyle) {
    case kStraight:
        return !m_straight.isWidthScalingAllowed();
    case kCircular:
        return m_circular.getSymmetric();
    default:
        return false;
    }
}

// ---- Shape ----

gdi::RegionPtr clsText::getWin32RegionInPixels(devices::Surface *destDevice) {
    const auto box = getBoundingBox();
    if (!hasEllipseShape()) return box->getWin32RegionInPixels(destDevice);
    return modGraphics::lbwCreateEllipticRgn(destDevice, box->getXMin(), box->getYMin(),
                                             box->getXMax(), box->getYMax());
}

gdi::RegionPtr clsText::getWin32Region() {
    const auto box = getBoundingBox();
    if (!hasEllipseShape()) return box->getWin32Region();
    return std::make_unique<gdi::Region>(InscribedEllipse(*box).region());
}

bool clsText::isPointOnObject(int32_t x, int32_t y) {
    const auto box = getBoundingBox();
    if (!hasEllipseShape()) return box->isPointInsideBoundingBox(x, y);
    return InscribedEllipse(*box).contains(x, y);
}

bool clsText::isRectOnObject(const clsBoundingBox *rect) {
    if (!rect) return false;
    const auto box = getBoundingBox();
    if (!hasEllipseShape()) return rect->intersectsWith(box.get());
    return InscribedEllipse(*box).meets(rect->getXMin(), rect->getYMin(), rect->getXMax(),
                                        rect->getYMax());
}

void clsText::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t dxMin,
                             int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    const auto box = getBoundingBox();
    const int64_t xMin = int64_t(box->getXMin()) + dxMin, yMin = int64_t(box->getYMin()) + dyMin;
    const int64_t xMax = int64_t(box->getXMax()) + dxMax, yMax = int64_t(box->getYMax()) + dyMax;
    if (!fits(xMin) || !fits(yMin) || !fits(xMax) || !fits(yMax) || !fits(xMax - xMin + 1) ||
        !fits(yMax - yMin + 1)) {
        modMisc::reportError(QStringLiteral("showGhostImage"), kOverflow);
        return;
    }
    box->setCornerPoints(int32_t(xMin), int32_t(yMin), int32_t(xMax), int32_t(yMax));
    if (!canvas || !screenDc) return;
    const auto screen = box->getScreenAbsoluteBox(canvas);
    if (!screen) return;
    if (hasEllipseShape())
        modGraphics::lbwDrawGhostArc(screenDc, *screen, 0, 360, 0);
    else
        screenDc->rectangle(screen->getXMin(), screen->getYMin(), screen->getXMax(),
                            screen->getYMax());
}

// ---- Drawing ----

void clsText::draw(clsDrawContext *context) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box || !context) return;
    // The text is measured to be laid out and again to be drawn.
    const modSTF::ExtentsKeptWhileDrawing kept;
    box->setTextRTF(m_textRTF);
    // What the layout draws: the text as the box writes it back (laying out leaves it alone).
    const QString drawn = box->TextRTF();
    recalculateBounds(*box);
    const auto device = context->getDeviceInfo()->getDrawDevice();
    ITextLayout *layout = getStyleProperties();
    if (!layout) return;
    const auto left = whole(m_outline.getLeft());
    const auto top = whole(m_outline.getTop());
    if (!left || !top) return;
    if (context->isThermalPrinter()) {
        // The printer's own routine has the layout draw into a picture and sends that.
        if (IThermalDrawing *thermal = modThermalDrawing::get()) {
            const auto outline = getBoundingBox();
            thermal->drawText(context, layout, drawn, *left, *top, outline->getWidth(),
                              outline->getHeight());
        }
        return;
    }
    if (!device) return;
    if (layout == &m_straight && drawn == m_textRTF) {
        // The layout would read the text it is handed into a box just as this one was read:
        // it draws this one, the caret back at the start.
        box->setSelStart(0);
        m_straight.draw(device.get(), *box, *left, *top);
        return;
    }
    layout->draw(device.get(), drawn, *left, *top);
}

void clsText::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) return;
    device->setFontName(getFontName());
    device->setForeColor(gdi::ColorRef(getFontColor()));
    device->print(0, 0, getTextStr());
}

void clsText::correctColors(int32_t, int32_t) {
    QString text = m_textRTF;
    modRTF::correctTextColors(text);
    setTextRTF(text);
}

// ---- Text ----

QString clsText::getTextStr() const {
    return modRTF::getPlainText(m_textRTF);
}

void clsText::substituteTextRTF(const QString &textRTF) {
    QString text = textRTF;
    if (m_textStyle == kStraight && m_straight.getFitToBox()) {
        recalculateBounds();
        m_straight.fitToBox(text);
    }
    m_textRTF = text;
}

void clsText::substituteText(const QString &text) {
    const QString rtf = modRTF::replacePlainText(m_textRTF, text);
    if (!rtf.isEmpty()) substituteTextRTF(rtf); // empty: no scratch box was free
}

void clsText::replaceText(const QString &text) {
    const QString rtf = modRTF::replacePlainText(m_textRTF, text);
    if (!rtf.isEmpty()) setTextRTF(rtf);
}

// ---- Fonts ----

void clsText::setFontSize(int32_t points) {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return;
    const auto size = box->SelFontSize();
    if (size && *size == points) return; // the stored text stays exactly as it was
    if (box->setSelFontSize(points)) m_textRTF = box->TextRTF();
}

int32_t clsText::getFontSize() const {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return 0;
    const auto size = box->SelFontSize();
    if (!size) return 0;
    return whole(*size).value_or(0);
}

void clsText::setFontName(const QString &name) {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return;
    const auto current = box->SelFontName();
    if (current && *current == name) return;
    if (box->setSelFontName(name)) m_textRTF = box->TextRTF();
}

QString clsText::getFontName() const {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return QString();
    return box->SelFontName().value_or(QString());
}

void clsText::setFontColor(int32_t color) {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return;
    const auto current = box->SelColor();
    if (current && *current == uint32_t(color)) return;
    if (box->setSelColor(uint32_t(color))) m_textRTF = box->TextRTF();
}

int32_t clsText::getFontColor() const {
    clsRtfBox handle;
    richtext::RichTextBox *box = selectWholeText(handle, m_textRTF);
    if (!box) return 0;
    return int32_t(box->SelColor().value_or(0));
}

void clsText::setAngle(double angle) {
    ITextLayout *layout = getStyleProperties();
    if (!layout) return;
    layout->setAngle(angle);
    // A text in a box turns within its outline: its box takes the outline's size at the new
    // angle now. Kept at its former size, the next layout compared the anchors of two boxes of
    // different shape and moved the outline by their difference, off its label at 270 degrees.
    if (layout == &m_textBox) m_textBox.computeCoordinates(m_textRTF, getBoundingBox().get());
}

double clsText::getAngle() const {
    const ITextLayout *layout = getStyleProperties();
    return layout ? layout->getAngle() : 0.0;
}

// ---- Properties ----

std::shared_ptr<IPropertyEditor> clsText::getPropertyEditor() {
    return modPropertyEditor::getTextPropertyEditor();
}

bool clsText::setProperty(int32_t propertyId, const QVariant &value) {
    switch (propertyId) {
    case 0:
        if (const auto color = toLong(value)) setFontColor(*color);
        break;
    case 5: {
        double angle = 0;
        if (vb::toNumber(value, angle)) setAngle(angle);
        break;
    }
    case 6:
        if (const auto size = toLong(value)) setFontSize(*size);
        break;
    case 7:
        setFontName(value.toString());
        break;
    case 11:
        if (!m_initialSizeApplied && m_textStyle != kStraight && m_outline.getWidth() <= 1 &&
            m_outline.getHeight() <= 1) {
            m_outline.setBounds(m_outline.getLeft(), m_outline.getTop(), kFirstSize, kFirstSize);
            m_initialSizeApplied = true;
        }
        break;
    default:
        return false;
    }
    recalculateBounds();
    return true;
}

QVariant clsText::getProperty(int32_t propertyId) {
    switch (propertyId) {
    case 0:
        return getFontColor();
    case 1:
        return modColor::replaceReservedColor(kWhite);
    case 5:
        return getAngle();
    case 6:
        return getFontSize();
    case 7:
        return getFontName();
    case 8:
        return m_textStyle != kTextBox ? 1 : 0;
    default:
        return QVariant();
    }
}

bool clsText::isPropertyEditable(int32_t propertyId) {
    return propertyId == 0 || propertyId == 5 || propertyId == 6 || propertyId == 7;
}

// ---- Layout setters ----

void clsText::setStraighTextProperties(const clsStraightTextProperties *layout) {
    if (layout) m_straight.assignObject(*layout);
}

void clsText::setCircularTextProperties(const clsCircularTextProperties *layout) {
    if (layout) m_circular.assignObject(*layout);
}

void clsText::setTextBoxProperties(const clsTextBoxProperties *layout) {
    if (layout) m_textBox.assignObject(*layout);
}

// ---- Persistence ----

QString clsText::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    const QString content =
        getBoundingBox()->writeObject() + crlf + writeTaggedString(u"TextRTF", m_textRTF) +
        writeTaggedValue(u"TextStyle", int(m_textStyle)) + m_straight.writeObject() + crlf +
        m_circular.writeObject() + crlf + m_textBox.writeObject() + crlf +
        writeTaggedBoolean(u"IsEditable", m_isEditable) +
        writeTaggedBoolean(u"IsTransformable", m_isTransformable);
    return writeTaggedObject(getSaveTag(), content);
}

QString clsText::translateLegacyTags(const QString &buffer) {
    using modStringHandler::replacePoundTags;
    QString text = replacePoundTags(buffer, u"COORDI", u"BoundingBox");
    text = replacePoundTags(text, u"RTFext", u"TextRTF");
    text = replacePoundTags(text, u"RTFIE", u"IsEditable");
    return text.replace(QStringLiteral("TextOrientation"), QStringLiteral("TextStyle"),
                        Qt::CaseInsensitive);
}

void clsText::readStraightProperties(const QString &buffer) {
    using namespace modStringHandler;
    const QString own = readTaggedVariant(buffer, u"StraightTextProperties").toString();
    if (!own.isEmpty()) {
        m_straight.readObject(own);
        return;
    }
    // An older text: the angle and width scaling stood among the text's own keys, and an
    // absent one reads 0.
    const QString text = replacePoundTags(buffer, u"RTFAngle", u"Angle");
    m_straight.setAngle(readTaggedValue(text, u"Angle").toDouble());
    m_straight.setWidthScaling(readTaggedValue(text, u"WidthScaling").toDouble());
}

void clsText::readCircularProperties(const QString &buffer) {
    using namespace modStringHandler;
    const QString own = readTaggedVariant(buffer, u"CircularTextProperties").toString();
    if (!own.isEmpty()) {
        m_circular.readObject(own);
        return;
    }
    if (const auto direction = whole(readTaggedValue(buffer, u"ArcDirection").toDouble()))
        m_circular.setDirection(*direction);
    m_circular.setAngle(readTaggedValue(buffer, u"ArcStartAngle").toDouble());
}

std::vector<modEnumeratedFields::Field> clsText::getEnumeratedFields() const {
    return modEnumeratedFields::joined({kTextFields, clsStraightTextProperties::enumeratedFields(),
                                        clsCircularTextProperties::enumeratedFields(),
                                        clsTextBoxProperties::enumeratedFields()});
}

bool clsText::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    clsBoundingBox box;
    if (!readTaggedString(text, getSaveTag()).isEmpty()) {
        box.readObject(readTaggedVariant(text, u"BoundingBox").toString());
    } else {
        text = translateLegacyTags(text);
        const R5Bounds older = ReadR5BoundsBetween(text, u"BoundingBox");
        box.setBounds(older.x, older.y, older.width, older.height);
    }
    m_outline.setBounds(box.getXMin(), box.getYMin(),
                        double(int64_t(box.getXMax()) - box.getXMin() + 1),
                        double(int64_t(box.getYMax()) - box.getYMin() + 1));

    // A record without a style keeps the one there is.
    modEnumeratedFields::read(text, kTextFields[0], m_textStyle);
    m_textRTF = readTaggedString(text, u"TextRTF");
    // Refused, never cut: a cut text would print as another.
    if (m_textRTF.size() > kMaxTextCharacters) {
        m_textRTF.clear();
        modReadingDepth::refuse();
        modMisc::showMessage(QStringLiteral("A text of the document is longer than {%s} "
                                            "characters: the document cannot be read."),
                             ui::MB_OK | ui::MB_ICONEXCLAMATION, QString(), true,
                             {kMaxTextCharacters});
        return false;
    }
    m_isEditable = readTaggedBoolean(text, u"IsEditable", true);
    m_isTransformable = readTaggedBoolean(text, u"IsTransformable", true);
    readStraightProperties(text);
    readCircularProperties(text);
    m_textBox.readObject(readTaggedVariant(text, u"TextBoxProperties").toString());
    return true;
}

void clsText::assignObject(const clsText &source) {
    if (&source == this) return;
    m_outline.assignObject(source.m_outline);
    m_textRTF = source.m_textRTF;
    m_textStyle = source.m_textStyle;
    m_straight.assignObject(source.m_straight);
    m_circular.assignObject(source.m_circular);
    m_textBox.assignObject(source.m_textBox);
    m_isEditable = source.m_isEditable;
    m_isTransformable = source.m_isTransformable;
}

bool clsText::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsText *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
