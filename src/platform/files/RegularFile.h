// platform/files/RegularFile.h: reading a file that may be anything the user, a document or a
// connection string named.
#pragma once
#include <QByteArray>
#include <QString>

namespace files {
// The bytes of a regular file (a link to one is followed) of at most maxBytes; false, with bytes
// left empty, for anything else: a pipe or device is never waited on or read, a larger file is
// not read at all.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes);
} // namespace files
