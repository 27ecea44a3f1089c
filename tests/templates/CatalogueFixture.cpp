/*
 * Gives the template tests a catalogue database in a temporary SQLite file. CatalogueFile creates
 * the schema, keeps its own connection to the file, and runs SQL through it; query results come
 * back as one text per row, so tests compare plain string lists. TemplateDBTest fills such a file
 * with a small catalogue and then opens a clsTemplateDB on the same path, so what that object
 * reads and writes can be checked through the file's separate connection. Messages raised
 * meanwhile go to the fixture's message service.
 */
#include "CatalogueFixture.h"

#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "templates/modTemplateDBSchema.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tpltest {
namespace {
QSqlDatabase database(const QString &name) {
    // With false, looking up the connection does not open it, so a closed one stays closed.
    return QSqlDatabase::database(name, false);
}
QStringList rowsOf(const QSqlDatabase &db, const QString &sql);
} // namespace

// m_path is built from m_dir, so m_dir has to be declared before it in the class.
CatalogueFile::CatalogueFile() : m_path(m_dir.filePath("catalogue.mdb")) {
    static QAtomicInteger<int> counter;
    // Qt replaces a connection when its name is added again, so each object takes the next number:
    // the first is "catalogue-1", the second "catalogue-2".
    m_connectionName = QStringLiteral("catalogue-%1").arg(++counter);
    QString error;
    EXPECT_TRUE(modTemplateDBSchema::createTemplateDatabase(m_path, error)) << error.toStdString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    EXPECT_TRUE(db.open());
}

CatalogueFile::~CatalogueFile() {
    database(m_connectionName).close();
    // The handle used for closing was a temporary and is already gone; Qt warns when a connection
    // is removed while a handle to it lives.
    QSqlDatabase::removeDatabase(m_connectionName);
}

void CatalogueFile::exec(const QString &sql) const {
    QSqlQuery query(database(m_connectionName));
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n"
                                 << sql.toStdString();
}

QStringList CatalogueFile::rows(const QString &sql) const {
    return rowsOf(database(m_connectionName), sql);
}

QStringList readRows(const QString &path, const QString &sql) {
    const QString name = QStringLiteral("reader");
    QStringList out;
    {
        // This handle must end with the block, before removeDatabase. The fixed name means two
        // reads cannot overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        out = rowsOf(db, sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

namespace {
// A row (2, 'Rolls', null) becomes "2|Rolls|<null>", while an empty text leaves nothing after the
// bar: "3|Empty|". A failed query fails the test and gives an empty list.
QStringList rowsOf(const QSqlDatabase &db, const QString &sql) {
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    QStringList out;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("<null>")
                                               : query.value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

// Each table's rows follow the text of their query, and the sorting makes dumps of equal content
// equal whatever the order of insertion.
QStringList CatalogueFile::dump() const {
    QStringList out;
    for (const char *sql :
         {"select * from [Group] order by GroupId", "select * from Category order by CategoryId",
          "select * from Product order by ProductId",
          "select * from Region order by ProductId, RegionIndex",
          "select * from GroupedCategories order by GroupId, CategoryId",
          "select * from CategorizedProducts order by CategoryId, ProductId"})
        out << QString::fromLatin1(sql) << rows(QString::fromLatin1(sql));
    return out;
}

// Covers the edge cases of the links: group 3 has no category, category 3 no group or product,
// category 2 sits in two groups, product 2 in two categories, and products 4 and 5 in none.
void CatalogueFile::fillSmallCatalogue() const {
    exec("insert into [Group] values (1, 'Sheets', 'Sheet labels'), (2, 'Rolls', null), "
         "(3, 'Empty', '')");
    exec("insert into Category values (1, 'Address', 'Address labels'), (2, 'Shipping', null), "
         "(3, 'Loose', null)");
    exec("insert into Product values (1, 'Letter 30', 0, 1, 8.5, 11, 3, 10, 0.1875, 0.5, 0, "
         "0.125, 0), (2, 'Letter 10', 0, 1, 8.5, 11, 2, 5, 0.15625, 0.5, 0, 0.1875, 0), "
         "(3, 'Roll 4x6', 1, 1, 4, 6, 1, 1, 0, 0, 0, 0, 0), "
         "(4, 'Disc', 0, 1, 8.5, 11, 1, 2, 1.925, 0.5, 0.7, 0, 0), "
         "(5, 'Spare', 0, 1, 8.5, 11, 1, 1, 0, 0, 0, 0, 0)");
    // Region rows out of index order: the query puts the outline first.
    exec("insert into Region values (4, 2, 2, 1.51, 1.51, 1.63, 1.63, 0, 0, 4), "
         "(1, 1, 0, 0, 0, 2.625, 1, 0.125, 0.125, 5), (2, 1, 0, 0, 0, 4, 2, 0, 0, 5), "
         "(3, 1, 0, 0, 0, 4, 6, 0, 0, 5), (4, 1, 2, 0, 0, 4.65, 4.65, 0, 0, 5)");
    exec("insert into GroupedCategories values (1, 1), (1, 2), (2, 2)");
    exec("insert into CategorizedProducts values (1, 1), (1, 2), (2, 2), (2, 3)");
}

void registerClasses() {
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
}

void TemplateDBTest::SetUp() {
    registerClasses();
    ui::setMessageService(messages);
    file.fillSmallCatalogue();
    reopen();
}

void TemplateDBTest::TearDown() {
    db.reset();
    ui::setMessageService(nullptr);
}

void TemplateDBTest::reopen() {
    // The assignment drops the fixture's hold on the previous object before the new one opens the
    // file.
    db = std::make_shared<clsTemplateDB>();
    db->initializeLabelDatabase(file.path());
}

// Clears what it returns, so a second call gives only messages shown since the first.
QStringList TemplateDBTest::takeMessages() {
    QStringList texts;
    for (const auto &shown : messages->shown()) texts << shown.text;
    messages->clear();
    return texts;
}
} // namespace tpltest
