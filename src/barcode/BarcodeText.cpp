/*
 * Converts barcode text to and from code page 1252 and cuts tags out of it as views, which are
 * valid only while the caller's data is.
 */
#include "BarcodeText.h"

#include "platform/codepage/Cp1252.h"

namespace barcodeText {
QByteArray toAnsi(QStringView text) {
    // Every UTF-16 unit yields exactly one byte, so the buffer is filled completely.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else {
            const int byte = cp1252::fromUnicode(u);
            *out++ = char(byte < 0 ? 0x7F : byte);
        }
    }
    return bytes;
}

QString fromAnsi(const QByteArray &bytes) {
    return cp1252::toUnicode(bytes);
}

QStringView tagTextAt(QStringView data, qsizetype i) {
    if (i < 0 || i + 1 >= data.size() || data[i] != u'[' || data[i + 1] != u'[') return {};
    const qsizetype close = data.indexOf(u"]]", i + 2);
    if (close < 0) return {};
    return data.sliced(i, close + 2 - i);
}
} // namespace barcodeText
