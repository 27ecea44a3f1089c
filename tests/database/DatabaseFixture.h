// A SQLite file made by a test, and addresses of it.
#pragma once
#include "database/clsDBAddress.h"
#include "database/clsDBRecordset.h"
#include "database/modDatabaseClasses.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {
inline QString makeDatabase(const QString &path, const QStringList &statements) {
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

inline clsDBAddress accessAddress(const QString &path) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(path);
    return address;
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        modDatabaseClasses::registerDatabaseClasses();
        ui::setMessageService(messages);
    }
    void TearDown() override { ui::setMessageService(nullptr); }
    QTemporaryDir dir;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

// The pallets of the long whole number tests, read back: an 18-digit SSCC, a number past a
// double's exact whole numbers and a small one, each with its weight (the field named so).
inline void expectPalletsReadWhole(clsDBRecordset &rows, const QString &weight) {
    const struct {
        const char *sscc, *weight;
    } expected[] = {{"340123450000000018", "12.5"}, {"-9007199254740993", "3"}, {"12", "0.25"}};
    for (int r = 1; r <= 3; ++r) {
        ASSERT_TRUE(rows.setRecordPosition(r));
        EXPECT_EQ(rows.getFieldValue("SSCC").toString(), expected[r - 1].sscc) << r;
        EXPECT_EQ(rows.getFieldValue(weight).toString(), expected[r - 1].weight) << r;
    }
}
} // namespace dbtest
