/*
 * Copies a font symbol and turns it into tagged text and back, under the tags FontName and
 * FontChar, which reading and writing must share.
 */
#include "clsFontSymbol.h"

#include "modStringHandler.h"

bool clsFontSymbol::assignObject(const IPersistentObject &other) {
    const auto *symbol = dynamic_cast<const clsFontSymbol *>(&other);
    // An object of another class is refused before either field changes.
    if (!symbol) return false;
    m_fontName = symbol->m_fontName;
    m_fontChar = symbol->m_fontChar;
    return true;
}

bool clsFontSymbol::readObject(const QString &buffer) {
    m_fontName = modStringHandler::readTaggedString(buffer, u"FontName");
    m_fontChar = modStringHandler::readTaggedString(buffer, u"FontChar");
    return true;
}

QString clsFontSymbol::writeObject() const {
    return modStringHandler::writeTaggedObject(
        getSaveTag(), modStringHandler::writeTaggedString(u"FontName", m_fontName) +
                          modStringHandler::writeTaggedString(u"FontChar", m_fontChar));
}
