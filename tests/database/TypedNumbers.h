// Numbers typed for a record's number field, as the record dialog and the Database Editor write
// them (clsDBRecordset::editRecord), and what a data source does with them: the refusals as the
// user reads them in English, and a walk over typed values that reads each result back through
// a connection of its own.
#pragma once
#include "DatabaseFixture.h"
#include "FileSourceFixture.h"
#include "database/clsDBConnection.h"
#include "platform/ado/Field.h"

#include <QString>
#include <vector>

namespace dbtest {
inline QString notANumber(const QString &typed, const QString &field, const QString &signs) {
    const QString form = signs.size() == 1
                             ? QStringLiteral("\"%1\"").arg(signs)
                             : QStringLiteral("\"%1\" or \"%2\"").arg(signs.at(0), signs.at(1));
    return QStringLiteral("\"%1\" is not a number the field %2 takes: type digits only, with %3 "
                          "before the decimals and no thousands separator.")
        .arg(typed.trimmed(), field, form);
}
inline QString readsTwoWays(const QString &typed, const QString &field, const QString &sign) {
    return QStringLiteral("\"%1\" may be read two ways: type the number for the field %2 without "
                          "a thousands separator, with \"%3\" before the decimals.")
        .arg(typed.trimmed(), field, sign);
}
inline QString notWhole(const QString &typed, const QString &field) {
    return QStringLiteral("\"%1\" is not a whole number: the field %2 takes whole numbers only.")
        .arg(typed.trimmed(), field);
}
inline QString tooManyDecimals(const QString &typed, const QString &field, int decimals) {
    return QStringLiteral("\"%1\" has more decimals than the field %2 keeps: it takes at most %3 "
                          "decimals.")
        .arg(typed.trimmed(), field)
        .arg(decimals);
}
inline QString outOfRange(const QString &typed, const QString &field, const QString &lowest,
                          const QString &highest) {
    return QStringLiteral("\"%1\" is out of range: the field %2 takes numbers from %3 to %4.")
        .arg(typed.trimmed(), field, lowest, highest);
}

// One value typed for a field and what comes of it: the value read back (as text), or the
// refusal.
struct Typed {
    QString field;
    QString typed;
    QString stored; // empty when refused
    QString refusal;
};

// Types each value into the first record of the table (a new connection each time) and checks
// what the data source holds afterwards through another one; a refused value leaves the data
// file's bytes as they were (file: "" for a server).
inline void typeEach(const clsDBAddress &address, const QString &table, const QString &file,
                     const std::vector<Typed> &cases) {
    for (const Typed &c : cases) {
        SCOPED_TRACE((c.field + " " + c.typed).toStdString());
        const QByteArray before = file.isEmpty() ? QByteArray() : readFile(file);
        QString said;
        {
            clsDBConnection connection;
            ASSERT_TRUE(connection.openConnection(address))
                << connection.peekErrorMessage().toStdString();
            const auto rows = connection.getDBRecordsetForTable(table);
            ASSERT_TRUE(rows);
            QVariantList values{c.typed};
            if (!rows->editRecord(1, {c.field}, values)) said = rows->readErrorMessage();
        }
        EXPECT_EQ(said, c.refusal);
        if (!c.refusal.isEmpty() && !file.isEmpty()) {
            EXPECT_EQ(readFile(file), before) << "the file as it was";
        }
        clsDBConnection fresh;
        ASSERT_TRUE(fresh.openConnection(address));
        const auto rows = fresh.getDBRecordsetForTable(table);
        ASSERT_TRUE(rows && rows->setRecordPosition(1));
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(rows->getField(c.field)->value().toString(), c.stored);
        }
    }
}
} // namespace dbtest
