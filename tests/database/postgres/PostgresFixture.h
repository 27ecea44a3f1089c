// The private PostgreSQL server of the fixture (tools/pg-test-server.sh): its address, a data
// source name for it in the tests' own ODBC configuration, and statements run on it directly.
#pragma once
#include "../DatabaseFixture.h"
#include "OdbcTestConfig.h"
#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QMap>

namespace pgtest {
// The lines of the server's env file: LW_PG_PORT, LW_PG_USER, LW_PG_PASSWORD, ...
inline QMap<QString, QString> server() {
    QMap<QString, QString> values;
    QFile file(lwtest::buildPath(LW_PG_TEST_DIR "/env"));
    if (!file.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
    }
    return values;
}

class PostgresTest : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        pg = server();
        ASSERT_FALSE(pg.value("LW_PG_PORT").isEmpty()) << "the server of the fixture is running";
        static int count = 0;
        dsn = QStringLiteral("LabelServer%1").arg(++count);
        config.addDataSource(dsn, "PostgreSQL Unicode",
                             {{"Servername", pg["LW_PG_HOST"]},
                              {"Port", pg["LW_PG_PORT"]},
                              {"Database", pg["LW_PG_DATABASE"]}});
    }
    // An address of the data source name, signing in as the server's user.
    clsDBAddress address() const {
        clsDBAddress a;
        a.setDataSourceType(8);
        a.setConnectionSettings(dsn);
        a.setUserID(pg["LW_PG_USER"]);
        a.setUserPassword(pg["LW_PG_PASSWORD"]);
        return a;
    }
    // A connection to a data source name of the server (the fixture's own by default), open
    // unless the test failed.
    std::shared_ptr<ado::Connection> connect(const QString &source = QString()) {
        auto c = std::make_shared<ado::Connection>();
        c->setConnectionString(
            QStringLiteral("DSN=%1;UID=%2;PWD=%3")
                .arg(source.isEmpty() ? dsn : source, pg["LW_PG_USER"], pg["LW_PG_PASSWORD"]));
        EXPECT_TRUE(c->open()) << c->lastError().toStdString();
        return c;
    }
    // Opens the rows of a statement on a connection; fails with the reason.
    static ::testing::AssertionResult openRows(ado::Recordset &rows,
                                               const std::shared_ptr<ado::Connection> &connection,
                                               const QString &sql,
                                               int lockType = ado::adLockOptimistic) {
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = sql;
        command.commandType = ado::adCmdText;
        if (rows.open(command, ado::adOpenStatic, lockType)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << rows.lastError().toStdString();
    }
    // Runs statements on the server as they stand.
    void run(const QStringList &statements) {
        ado::Connection c;
        c.setConnectionString(QStringLiteral("DSN=%1;UID=%2;PWD=%3")
                                  .arg(dsn, pg["LW_PG_USER"], pg["LW_PG_PASSWORD"]));
        ASSERT_TRUE(c.open()) << c.lastError().toStdString();
        for (const QString &s : statements)
            ASSERT_TRUE(c.execute(s)) << s.toStdString() << ": " << c.lastError().toStdString();
    }
    odbctest::Config config;
    QMap<QString, QString> pg;
    QString dsn;
};
} // namespace pgtest
