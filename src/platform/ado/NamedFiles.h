// The files a connection string names (a file data source, a data-link file): text of a few lines
// that comes from wherever the document came from. Each is read through the one regular-file
// reader, so a pipe or a device named as one is refused at once instead of waited on.
#pragma once
#include <QByteArray>
#include <QString>

namespace ado {
// The largest such file read: they hold a few lines.
constexpr qint64 kMaxNamedFileBytes = 1 << 20;
// The file's bytes; false with error set to why not: not found, not a regular file, or
// unreadable (too large, no permission), the last said as the caller's own text ("{%s}" the
// path) in the user's language.
bool readNamedFile(const QString &path, const QString &unreadable, QByteArray &bytes,
                   QString &error);
} // namespace ado
