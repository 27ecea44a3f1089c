// A text as documents and label-stock template files keep it on disk: the 4-byte tag 04 20 16 06,
// the text's length in bytes (32-bit little-endian) and the text packed by zlib, one byte per
// character in code page 1252. A file without the tag is read as plain text.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

class clsUnicodeData {
public:
    static constexpr uint32_t kTag = 0x06162004;

    QString getOriginalData() const { return m_data; }
    void setOriginalData(const QString &data) { m_data = data; }

    // The file's bytes for the text held.
    QByteArray toFileBytes() const;
    // The text of a file's bytes; false (text unchanged) for a tagged stream that does not unpack
    // to at most its stated length, or a negative length. A tagged file of length 0 without a
    // stream holds the empty text.
    bool fromFileBytes(const QByteArray &bytes);

    // Writes a new file beside the target and renames it over the target only once it is
    // complete and on the disk, so a failed write leaves the old file as it was; false on any
    // failure. A symbolic link is followed.
    bool writeToFile(const QString &path) const;
    // A missing or empty file holds the empty text. False (text unchanged) for a file that
    // cannot be read or unpacked.
    bool readFromFile(const QString &path);

private:
    QString m_data;
};
