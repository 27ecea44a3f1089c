/*
 * Keeps the outline settings of a shape, starting from the program's defaults, and converts them
 * to tagged text and back. Writing wraps the three values in the object's save tag. Reading first
 * brings text in the older pound-tag form into today's form, then looks up each value by its name.
 * The overrides that take a const text or a general persistent object only prepare their argument
 * and pass it to the overload that does the work.
 */
#include "clsDrawProperties.h"

#include "TaggedFields.h"
#include "foundation/modDefaults.h"
#include "foundation/modStringHandler.h"
#include "modColor.h"

using graphics_detail::readTaggedInt;

clsDrawProperties::clsDrawProperties()
    : m_drawPattern(modDefaults::getDefaultDrawPattern()),
      m_drawWidth(modDefaults::getDefaultDrawWidth()),
      m_drawColor(modDefaults::getDefaultForegroundColor()) {}

void clsDrawProperties::assignObject(const clsDrawProperties &source) {
    m_drawWidth = source.m_drawWidth;
    m_drawPattern = source.m_drawPattern;
    m_drawColor = source.m_drawColor;
}

void clsDrawProperties::replacePoundTags(QString &text) const {
    text = modStringHandler::replacePoundTags(text, u"LStyle", u"DrawPattern");
    text = modStringHandler::replacePoundTags(text, u"LColor", u"DrawColor");
    text = modStringHandler::replacePoundTags(text, u"LWidth", u"DrawWidth");
}

std::span<const modEnumeratedFields::Field> clsDrawProperties::enumeratedFields() {
    static constexpr modEnumeratedFields::Field kFields[] = {
        {u"DrawProperties", u"DrawPattern", 0, 6},
    };
    return kFields;
}

void clsDrawProperties::readObject(QString &text) {
    // The extracted record serves only as a test: when it is missing or empty, the text is
    // converted first, because the reads below look for today's tag names in the whole text.
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty()) replacePoundTags(text);
    modEnumeratedFields::read(text, enumeratedFields()[0], m_drawPattern);
    readTaggedInt(text, QStringLiteral("DrawColor"), m_drawColor);
    // Text that is not a number gives width 0, not the former width.
    m_drawWidth = modStringHandler::readTaggedValue(text, u"DrawWidth").toDouble();
}

QString clsDrawProperties::writeObject() const {
    using namespace modStringHandler;
    const QString content = writeTaggedValue(u"DrawPattern", m_drawPattern) +
                            writeTaggedValue(u"DrawColor", m_drawColor) +
                            writeTaggedValue(u"DrawWidth", m_drawWidth);
    return writeTaggedObject(getSaveTag(), content);
}

void clsDrawProperties::correctColors(int32_t, int32_t) {
    // Both mask colours are ignored; the replacement depends on the current colour alone.
    m_drawColor = modColor::replaceReservedColor(m_drawColor);
}

bool clsDrawProperties::readObject(const QString &buffer) {
    // The working copy keeps the caller's text unchanged, and being non-const it selects the
    // rewriting overload; passing buffer itself would call this method again without end.
    QString text = buffer;
    readObject(text);
    return true;
}

bool clsDrawProperties::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDrawProperties *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
