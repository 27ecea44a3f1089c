// One favourite symbol: a character of a font.
#pragma once
#include "IPersistentObject.h"

class clsFontSymbol : public IPersistentObject {
public:
    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    void setFontName(const QString &name) { m_fontName = name; }
    QString getFontName() const { return m_fontName; }
    void setFontChar(const QString &character) { m_fontChar = character; }
    QString getFontChar() const { return m_fontChar; }
    // writeObject() wraps both fields in this tag, so changing it changes the text that is
    // written.
    QString getSaveTag() const override { return QStringLiteral("FontSymbol"); }
    QString getClassName() const override { return QStringLiteral("clsFontSymbol"); }

private:
    // A new symbol is the letter A in Arial. The setters take any text, so nothing here holds
    // m_fontChar to a single character.
    QString m_fontName = QStringLiteral("Arial");
    QString m_fontChar = QStringLiteral("A");
};
