/*
 * Keeps the fill of a shape and converts it to tagged text and back, together with a gradient
 * object that the constructor creates. Copying, reading, writing and colour correction each handle
 * the fill's own values and then pass the matching work on to that gradient. Gradients from
 * outside are copied by value, so the fill keeps its own object throughout.
 */
#include "clsFillProperties.h"

#include "TaggedFields.h"
#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "modColor.h"

using graphics_detail::readTaggedInt;

clsFillProperties::clsFillProperties()
    : m_fillPattern(modDefaults::getDefaultFillPattern()),
      m_fillColor(modDefaults::getDefaultBackgroundColor()), m_fillStyle(0),
      m_gradient(std::make_shared<clsGradientProperties>()) {}

void clsFillProperties::assignObject(const clsFillProperties &source) {
    m_fillColor = source.m_fillColor;
    m_fillPattern = source.m_fillPattern;
    m_fillStyle = source.m_fillStyle;
    // The setter takes a changeable reference and may put a new gradient into it, so it gets a
    // local pointer and the const source is left alone.
    auto gradient = source.m_gradient;
    setGradientProperties(gradient);
}

void clsFillProperties::setGradientProperties(std::shared_ptr<clsGradientProperties> &gradient) {
    // A caller without a gradient receives a new one with default colours, whose values are then
    // copied; the caller's object and the fill's stay separate.
    if (!gradient) gradient = std::make_shared<clsGradientProperties>();
    // Never share a gradient between two fills: the values are copied into our own.
    m_gradient->assignObject(*gradient);
}

void clsFillProperties::replacePoundTags(QString &text) const {
    // Older texts kept the fill pattern under "FillStyle".
    text = modStringHandler::replacePoundTags(text, u"FillColor", u"FillColor");
    text = modStringHandler::replacePoundTags(text, u"FillStyle", u"FillPattern");
}

std::span<const modEnumeratedFields::Field> clsFillProperties::enumeratedFields() {
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"FillProperties", u"FillPattern", 0, 7},
        {u"FillProperties", u"FillStyle", 0, 1},
    };
    // The order counts: readObject takes entry 0 for the pattern and entry 1 for the style. The
    // array is static, so the returned span stays valid after the call.
    return kFields;
}

void clsFillProperties::readObject(QString &text) {
    // Conversion has to come before the reads, since it moves an older "FillStyle" value to the
    // name "FillPattern" that is looked up below.
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty()) replacePoundTags(text);
    readTaggedInt(text, QStringLiteral("FillColor"), m_fillColor);
    m_fillPattern = 0; // absent: 0
    modEnumeratedFields::read(text, enumeratedFields()[0], m_fillPattern);
    m_fillStyle = 0; // absent: 0
    modEnumeratedFields::read(text, enumeratedFields()[1], m_fillStyle);
    // The gradient searches the same text for its own record and, finding none, converts its pound
    // tags there too, so the caller's text may be rewritten twice.
    m_gradient->readObject(text);
}

QString clsFillProperties::writeObject() const {
    using namespace modStringHandler;
    // The gradient is written for a pattern fill as well, so its colours survive saving while
    // style 0 is in use.
    const QString content = writeTaggedValue(u"FillColor", m_fillColor) +
                            writeTaggedValue(u"FillPattern", m_fillPattern) +
                            writeTaggedValue(u"FillStyle", m_fillStyle) +
                            m_gradient->writeObject() + QStringLiteral("\r\n");
    return writeTaggedObject(getSaveTag(), content);
}

void clsFillProperties::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_fillColor = modColor::replaceReservedColor(m_fillColor);
    // A gradient fill shows its two colours as well: they must not be left reserved either.
    m_gradient->correctColors(oldMaskColor, newMaskColor);
}

bool clsFillProperties::readObject(const QString &buffer) {
    QString text = buffer;
    readObject(text);
    return true;
}

bool clsFillProperties::assignObject(const IPersistentObject &other) {
    // A different kind of object, for example a gradient, fails the cast and leaves this fill
    // unchanged.
    const auto *source = dynamic_cast<const clsFillProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
