// A dBase or FoxPro table of arbitrary bytes, with the same bytes as its memo file: opening it
// and reading every record must not crash, hang or read beyond the files.
#include "platform/ado/DbfTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    for (const char *name : {"t.dbf", "t.dbt", "t.fpt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(bytes);
    }
    ado::DbfTable table;
    QString error;
    if (!table.open(path, false, error)) return 0;
    std::vector<QVariant> values;
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        bool deleted = false;
        if (!table.readRecord(r, values, deleted, error)) break;
    }
    return 0;
}
