// A small SQLite database made by a test in a temporary folder, and a connection to it.
#pragma once
#include "platform/ado/Connection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace adotest {
// Runs the statements on a new SQLite file and closes it.
inline QString makeDatabase(const QTemporaryDir &dir, const QStringList &statements,
                            const QString &name = QStringLiteral("test.mdb")) {
    const QString path = dir.filePath(name);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString &s : statements) EXPECT_TRUE(query.exec(s)) << s.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

inline QString jetString(const QString &path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source='") + path +
           QStringLiteral("';Mode=ReadWrite;Persist Security Info=False");
}

inline std::shared_ptr<ado::Connection> open(const QString &path, int mode = ado::adModeReadWrite) {
    auto connection = std::make_shared<ado::Connection>();
    connection->setConnectionString(jetString(path));
    connection->setMode(mode);
    EXPECT_TRUE(connection->open()) << connection->lastError().toStdString();
    return connection;
}
} // namespace adotest
