#include "SqlDialect.h"

#include "FieldValues.h"

namespace ado {
QString toSqliteDialect(const QString &sql) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name: copied whole, its doubled quotes included.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            qsizetype j = i + 1;
            QString name;
            bool doubled = false;
            while (j < n) {
                if (sql[j] == QLatin1Char(']')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char(']')) {
                        name += QLatin1Char(']');
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += sql[j++];
            }
            if (doubled) {
                name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                out += QLatin1Char('"') + name + QLatin1Char('"');
            } else {
                out += sql.mid(i, j + 1 - i);
            }
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            const QDateTime date =
                end < 0 ? QDateTime() : parseDateText(sql.mid(i + 1, end - i - 1));
            if (!date.isValid()) {
                out += c;
                ++i;
                continue;
            }
            out += QLatin1Char('\'') + toIsoDateText(date) + QLatin1Char('\'');
            i = end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            out += sql.mid(i, end < 0 ? -1 : end + 1 - i);
            i = end < 0 ? n : end + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
} // namespace ado
