/*
 * Turns a connection string into a map of its keys in one pass from left to right. A position
 * moves over the text: the key runs up to the next "=", the value to its closing quote or the next
 * ";".
 */
#include "ConnectionString.h"

namespace ado {
std::map<QString, QString> parseConnectionString(const QString &text) {
    std::map<QString, QString> keys;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0) break;
            i = semicolon + 1; // a piece without "=" carries nothing
            continue;
        }
        const QString key = text.mid(i, equals - i).trimmed().toLower();
        i = equals + 1;
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
        QString value;
        // For a='x;y';b=1 this branch keeps x;y whole and goes on at b. A quote further inside an
        // unquoted value is plain text.
        if (i < n && (text[i] == QLatin1Char('\'') || text[i] == QLatin1Char('"'))) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Text between the closing quote and the next ";" is dropped.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty()) keys[key] = value;
    }
    return keys;
}
} // namespace ado
