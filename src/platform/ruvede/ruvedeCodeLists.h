// The helper library's tests of barcode character codes for the PDF417 compaction choice. Codes
// are character codes as the barcode layer lists them: 0 to 255 for bytes, anything else for
// characters no byte carries.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <span>

namespace ruvede {
// Non-zero when a code is none of the characters PDF417 text compaction holds (horizontal tab,
// line feed, carriage return and the printable ASCII characters blank to "~").
int32_t lbwContainsSpecialChars(std::span<const int32_t> codes);
// Non-zero when a code is other than the digits "0" to "9".
int32_t lbwContainsTextChars(std::span<const int32_t> codes);
// Non-zero when the code, written in decimal, is one barcode data writes as a special-character
// tag: the control codes 0-31 and 127, the function characters -1 to -4, the codes 128-255.
int32_t lbwIsSpecialChar(QByteArrayView decimalCode);
} // namespace ruvede
