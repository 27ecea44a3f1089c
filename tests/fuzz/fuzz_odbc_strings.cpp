// Connection strings, data-link texts and statements from arbitrary bytes: no crash, no hang; an
// ODBC connection string joined from its keys reads back as the same keys, and a statement turned
// into a source's dialect hands out exactly one value per marker.
#include "platform/ado/ConnectionString.h"
#include "platform/ado/OdbcConnectionString.h"
#include "platform/ado/SqlDialect.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = ado::decodeTextFile(bytes);

    const auto keys = ado::parseOdbcConnectionString(text);
    const auto again = ado::parseOdbcConnectionString(ado::joinOdbcConnectionString(keys));
    if (again.size() != keys.size()) abort();
    for (size_t i = 0; i < keys.size(); ++i)
        if (again[i].key != keys[i].key || again[i].value != keys[i].value) abort();

    ado::OpenRequest request;
    request.connectionString = text;
    request.keys = ado::parseConnectionString(text);
    if (ado::isOdbcRequest(request) && request.value(QStringLiteral("filedsn")).isEmpty() &&
        !text.contains(QLatin1String("filedsn"), Qt::CaseInsensitive)) {
        QString odbc, error;
        ado::odbcConnectionString(request, odbc, error);
    }

    std::vector<ado::Parameter> parameters(2);
    parameters[0].name = QStringLiteral("a");
    parameters[0].value = 1;
    parameters[1].name = QStringLiteral("b");
    parameters[1].value = QStringLiteral("x");
    for (const ado::OdbcDialect &dialect :
         {ado::OdbcDialect{QStringLiteral("\""), QStringLiteral("\""), true},
          ado::OdbcDialect{QStringLiteral("["), QStringLiteral("]"), false},
          ado::OdbcDialect{QString(), QString(), false}}) {
        QString out, error;
        std::vector<QVariant> values;
        if (ado::toOdbcDialect(text, dialect, parameters, out, values, error) &&
            size_t(out.count(QLatin1Char('?'))) < values.size())
            abort();
    }
    ado::toSqliteDialect(text);
    return 0;
}
