// Code page 1252, the byte encoding of documents, templates and tagged text.
#pragma once
#include <QByteArray>
#include <QString>

namespace cp1252 {
// The character of one byte. All 256 bytes have one: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number.
char16_t toUnicode(unsigned char byte);
// The byte of one character, or -1 when code page 1252 has none for it.
int fromUnicode(char16_t ch);

QString toUnicode(const QByteArray &bytes);
// Characters without a byte become '?'; *lossless (when given) tells whether any did.
QByteArray fromUnicode(const QString &text, bool *lossless = nullptr);
// True when every character of the text has a byte.
bool canEncode(const QString &text);
} // namespace cp1252
