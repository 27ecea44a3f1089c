#pragma once
// A TIFF of width x height 8-bit grey pixels as scanners write it: the directory first, one
// strip of uncompressed rows after it (at byte 122). The picture library's own TIFF has its
// directory last.
#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <utility>

namespace lwtest {
inline QByteArray greyTiff(uint32_t width, uint32_t height, char grey) {
    QByteArray tiff("II*\0\x08\0\0\0\x09\0", 10);
    const std::pair<uint16_t, uint32_t> tags[] = {
        {256, width},  {257, height},        {258, 8}, {259, 1}, {262, 1}, {273, 122}, {277, 1},
        {278, height}, {279, width * height}};
    for (const auto &[tag, value] : tags) {
        char entry[12];
        qToLittleEndian(tag, entry);
        qToLittleEndian(uint16_t(4), entry + 2); // one 32-bit value
        qToLittleEndian(uint32_t(1), entry + 4);
        qToLittleEndian(value, entry + 8);
        tiff.append(entry, 12);
    }
    return tiff + QByteArray(4, '\0') + QByteArray(qsizetype(width) * height, grey);
}
} // namespace lwtest
