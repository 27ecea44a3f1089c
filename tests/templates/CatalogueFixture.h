// Template database files for the tests: a new file with the program's tables and stored
// queries, filled and read through a connection of its own (QtSql), so that what the template
// database writes is checked by another reader.
#pragma once
#include "platform/ui/ScriptedMessageService.h"
#include "templates/clsTemplateDB.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tpltest {
class CatalogueFile {
public:
    // A new, empty template database in a folder of its own.
    CatalogueFile();
    ~CatalogueFile();
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // Runs one statement; the test fails when it does not.
    void exec(const QString &sql) const;
    // Each row's values joined by "|" (Null as "<null>").
    QStringList rows(const QString &sql) const;
    // Every table of the catalogue in a fixed order: what "as it was" compares.
    QStringList dump() const;

    // The small catalogue most tests use:
    //   groups     "Sheets" ("Sheet labels"): Address, Shipping; "Rolls" (Null): Shipping;
    //              "Empty" ("")
    //   categories "Address": Letter 30, Letter 10; "Shipping": Letter 10, Roll 4x6;
    //              "Loose" (in no group, no products)
    //   products   "Letter 30" 8.5 x 11 in, 3 x 10 of 2.625 x 1 in, corners 0.125 in across;
    //              "Letter 10" 2 x 5 of 4 x 2 in; "Roll 4x6" one 4 x 6 in label;
    //              "Disc" (unassigned) a 4.65 in circle with a 1.63 in hole;
    //              "Spare" (unassigned, no regions)
    void fillSmallCatalogue() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connectionName;
};

// The classes the label-stock library builds its descriptions from, registered once.
void registerClasses();

// The rows of a statement on any database file, read through a connection of its own.
QStringList readRows(const QString &path, const QString &sql);

// A catalogue file, the template database opened on it, and the messages it shows.
class TemplateDBTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens (again) the database on the file, as the program does after a restart.
    void reopen();
    // The texts of the messages shown since the last call.
    QStringList takeMessages();

    CatalogueFile file;
    std::shared_ptr<clsTemplateDB> db;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};
} // namespace tpltest
