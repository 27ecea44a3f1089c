/*
 * Keeps the two colours and the type of a gradient and converts them to tagged text and back. A
 * new gradient takes its colours from the default foreground and background. Reading accepts the
 * older pound-tag form by rewriting the text before any value is looked up. A fill uses these same
 * methods for its nested gradient, handing over its own whole text, so the tag names here must
 * differ from the fill's.
 */
#include "clsGradientProperties.h"

#include "TaggedFields.h"
#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "modColor.h"

using graphics_detail::readTaggedInt;

clsGradientProperties::clsGradientProperties() {
    const int32_t foreground = modDefaults::getDefaultForegroundColor();
    const int32_t background = modDefaults::getDefaultBackgroundColor();
    // Equal defaults would give a gradient with no visible change, so black (0) and white
    // (0xFFFFFF) are used instead, each passed through the replacement so that neither end stays
    // on a reserved colour.
    if (foreground == background) {
        m_startColor = modColor::replaceReservedColor(0);
        m_endColor = modColor::replaceReservedColor(0xFFFFFF);
    } else {
        m_startColor = foreground;
        m_endColor = background;
    }
}

void clsGradientProperties::assignObject(const clsGradientProperties &source) {
    m_startColor = source.m_startColor;
    m_endColor = source.m_endColor;
    m_gradientType = source.m_gradientType;
}

void clsGradientProperties::replacePoundTags(QString &text) const {
    // The older names are the same as today's; only the pound-tag form changes.
    for (const char *name : {"StartColor", "EndColor", "GradientStyle"})
        text = modStringHandler::replacePoundTags(text, QString::fromLatin1(name),
                                                  QString::fromLatin1(name));
}

std::span<const modEnumeratedFields::Field> clsGradientProperties::enumeratedFields() {
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"GradientProperties", u"GradientStyle", 0, 10},
    };
    return kFields;
}

void clsGradientProperties::readObject(QString &text) {
    // An empty result means no record under this save tag, or one without content; only then are
    // the pound tags converted. The values are afterwards read from the whole text, not from the
    // extracted record.
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty()) replacePoundTags(text);
    readTaggedInt(text, QStringLiteral("StartColor"), m_startColor);
    readTaggedInt(text, QStringLiteral("EndColor"), m_endColor);
    // Clearing the type first keeps an object that is read a second time from holding on to its
    // former type.
    m_gradientType = 0; // absent: 0
    modEnumeratedFields::read(text, enumeratedFields()[0], m_gradientType);
}

QString clsGradientProperties::writeObject() const {
    using namespace modStringHandler;
    const QString content = writeTaggedValue(u"StartColor", m_startColor) +
                            writeTaggedValue(u"EndColor", m_endColor) +
                            writeTaggedValue(u"GradientStyle", m_gradientType);
    return writeTaggedObject(getSaveTag(), content);
}

void clsGradientProperties::correctColors(int32_t, int32_t) {
    // Start and end are replaced independently of each other, and the two mask colours passed in
    // play no part.
    m_startColor = modColor::replaceReservedColor(m_startColor);
    m_endColor = modColor::replaceReservedColor(m_endColor);
}

bool clsGradientProperties::readObject(const QString &buffer) {
    QString text = buffer;
    readObject(text);
    return true;
}

bool clsGradientProperties::assignObject(const IPersistentObject &other) {
    // The cast also picks the overload: with the concrete type the copying version is called,
    // while passing other on would call this method again.
    const auto *source = dynamic_cast<const clsGradientProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
