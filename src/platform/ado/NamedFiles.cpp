/*
 * Reads a small file whole and examines the path only after a failed read, to choose the message.
 */
#include "NamedFiles.h"

#include "Messages.h"
#include "platform/files/RegularFile.h"

#include <QFileInfo>

namespace ado {
bool readNamedFile(const QString &path, const QString &unreadable, QByteArray &bytes,
                   QString &error) {
    if (files::readRegularFile(path, kMaxNamedFileBytes, bytes)) return true;
    const QFileInfo file(path);
    // A missing path also fails isFile(), so absence is tested first; a link whose target is gone
    // counts as missing too.
    if (!file.exists())
        error = localizeMessage(QStringLiteral("Could not find file '{%s}'."), {path});
    else if (!file.isFile())
        error = localizeMessage(QStringLiteral("'{%s}' is not a regular file: a data source is "
                                               "read only from a file, never from a device or a "
                                               "pipe."),
                                {path});
    else
        error = localizeMessage(unreadable, {path});
    return false;
}
} // namespace ado
