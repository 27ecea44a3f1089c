/*
 * Reads the connection string out of a data-link file and writes one back. Reading decodes the
 * bytes to text and looks for the first usable line in the section; writing builds the whole
 * content in memory and then replaces the file.
 */
#include "DataLinkFile.h"

#include "Messages.h"
#include "NamedFiles.h"
#include "OdbcConnectionString.h"
#include "platform/files/CheckedWrite.h"

namespace ado {
bool readDataLinkFile(const QString &path, QString &connectionString, QString &error) {
    QByteArray bytes;
    if (!readNamedFile(path, QStringLiteral("Could not read the data link file '{%s}'."), bytes,
                       error))
        return false;
    const QString text = decodeTextFile(bytes);
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Also takes off the CR that splitting at LF leaves.
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Another heading switches the search off until "[oledb]" comes again.
            inSection = line.compare(QLatin1String("[oledb]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        // The first line that is neither empty nor a comment is the answer; later ones are not
        // read.
        connectionString = line;
        return true;
    }
    error = localizeMessage(QStringLiteral("The data link file '{%s}' holds no connection string."),
                            {path});
    return false;
}

bool writeDataLinkFile(const QString &path, const QString &connectionString, QString &error) {
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB "
                                        "initstring\r\n") +
                         connectionString + QStringLiteral("\r\n");
    // Low byte first, as the mark FF FE says: "A" becomes 41 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    if (!files::replaceFile(path, bytes)) {
        error =
            localizeMessage(QStringLiteral("Could not write the data link file '{%s}'."), {path});
        return false;
    }
    return true;
}
} // namespace ado
