// Desktop data files opened as data sources: addresses of each kind, files written by the test,
// and walks of the rows a statement gives.
#pragma once
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/modDataSourceDbase.h"
#include "database/modDataSourceExcel.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>

namespace dbtest {
inline clsDBAddress fileAddress(int32_t type, const QString &settings) {
    clsDBAddress address;
    address.setDataSourceType(type);
    address.setConnectionSettings(settings);
    return address;
}
inline clsDBAddress textAddress(const QString &path) {
    return fileAddress(3, path);
}
inline clsDBAddress dbaseAddress(const QString &path) {
    return fileAddress(4, modDataSourceDbase::makeConnectionSettings(2, path));
}
inline clsDBAddress excelAddress(const QString &path) {
    return fileAddress(2, modDataSourceExcel::makeConnectionSettings(5, path));
}

inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
inline QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields' names and data types of a table, as "name:type" in field order.
inline QStringList fieldTypes(clsDBConnection &connection, const QString &table) {
    QStringList list;
    const auto rows = connection.getDBRecordsetForTable(table);
    if (!rows || !rows->getRecordset()) return {connection.peekErrorMessage()};
    const auto &rowset = *rows->getRecordset();
    for (int i = 0; i < rowset.fieldCount(); ++i)
        list << rowset.fieldInfo(i).name + QLatin1Char(':') +
                    QString::number(rowset.fieldInfo(i).type);
    return list;
}

// The rows of the statement, each row's values joined by "|" (Null as "<null>", dates as
// yyyy-MM-dd).
// Dates as yyyy-MM-dd; with times, a time of day other than midnight follows.
inline QStringList walk(clsDBConnection &connection, const QString &table, const QString &sql,
                        bool times = false) {
    clsDBFilter filter;
    filter.setTargetTable(table);
    filter.setUseCustomQuery(!sql.isEmpty());
    filter.setCustomQuery(sql);
    const auto rows = connection.fetchDBRecordset(&filter);
    if (!rows || !rows->getRecordset())
        return {QStringLiteral("error: ") + connection.readErrorMessage()};
    QStringList lines;
    auto &rowset = *rows->getRecordset();
    for (rowset.moveFirst(); !rowset.eof(); rowset.moveNext()) {
        QStringList values;
        for (int i = 0; i < rowset.fieldCount(); ++i) {
            const QVariant v = rowset.value(i);
            if (ado::isNull(v))
                values << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QDateTime)
                values << v.toDateTime().toString(!times || v.toDateTime().time() == QTime(0, 0)
                                                      ? QStringLiteral("yyyy-MM-dd")
                                                      : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            else if (v.typeId() == QMetaType::QDate)
                values << v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            else if (v.typeId() == QMetaType::QByteArray)
                values << QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
            else
                values << v.toString();
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}
} // namespace dbtest
