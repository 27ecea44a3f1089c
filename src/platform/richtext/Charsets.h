// Character sets of RTF fonts and the code pages their bytes are read in.
#pragma once
#include <QByteArray>
#include <QString>

namespace richtext::charsets {
constexpr int kSymbolCharset = 2;

// The code page of a font character set (\fcharset); 1 (the default set) takes the document's
// \ansicpg. The symbol set answers 0: its bytes stand for themselves (U+0000 to U+00FF).
int codePageOfCharset(int charset, int ansiCodePage);

// Bytes of a code page as text; 0 reads each byte as its own code point, 1252 through our own
// table, others through the system's converters (unknown code pages read as 1252). In a two-byte
// code page a pair that names no character reads as U+FFFD, the rest of the run as it is.
QString decode(const QByteArray &bytes, int codePage);

// True for the code pages of two-byte characters (Japanese, Chinese, Korean).
bool isDoubleByte(int codePage);
// True when the byte opens a two-byte character in that code page.
bool isLeadByte(unsigned char byte, int codePage);

// The character of one byte of a single-byte code page (not one of the double-byte ones).
char16_t decodeByte(unsigned char byte, int codePage);

// The single byte of a character in a code page, or -1 when it has none.
int encodeByte(char16_t ch, int codePage);
} // namespace richtext::charsets
