#include "clsUccAIDB.h"

#include "IFlexGrid.h"

#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "text/modMessages.h"

#include <QAtomicInteger>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The table behind the two stored queries; the program names only the queries.
constexpr const char *kTableName = "ApplicationIdentifiers";

QString quoted(const QString &name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

// ---- Connection ----

clsUccAIDB::Connection::Connection() {
    static QAtomicInteger<quint64> counter;
    m_name = QStringLiteral("lbwUccAIDB-%1").arg(++counter);
}

clsUccAIDB::Connection::~Connection() {
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool clsUccAIDB::Connection::openConnection(const QString &path) {
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.close();
    // Read-only: opening must never create the file.
    if (!QFile::exists(path)) {
        m_error = QStringLiteral("Could not find file '%1'.").arg(path);
        return false;
    }
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    m_views = db.tables(QSql::Views);
    return true;
}

bool clsUccAIDB::Connection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString clsUccAIDB::Connection::readErrorMessage() {
    QString text;
    text.swap(m_error);
    return text;
}

bool clsUccAIDB::Connection::executeStoredProcedure(const QString &queryName,
                                                    const QStringList &parameterNames,
                                                    const QVariantList &parameterValues,
                                                    bool returnsRows, QSqlQuery &result) {
    if (!isOpen()) return false;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!m_views.contains(queryName)) {
        m_error = QStringLiteral("Check whether the query exists.");
        return false;
    }
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(queryName);
    for (qsizetype i = 0; i < parameterNames.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               quoted(parameterNames.at(i)) + QStringLiteral(" = ?");
    result = QSqlQuery(db);
    result.setForwardOnly(true);
    if (!result.prepare(sql)) {
        m_error = result.lastError().text();
        return false;
    }
    for (qsizetype i = 0; i < parameterNames.size(); ++i)
        result.addBindValue(parameterValues.value(i));
    if (!result.exec()) {
        m_error = result.lastError().text();
        return false;
    }
    if (returnsRows) result.next();
    return true;
}

// ---- The table ----

clsUccAIDB::clsUccAIDB() : m_cached(std::make_shared<clsUccAISpec>()) {}

void clsUccAIDB::assignObject(const clsUccAIDB &other) {
    m_connection = other.m_connection;
}

void clsUccAIDB::setDBConnection(std::shared_ptr<Connection> connection) {
    m_connection = std::move(connection);
}

bool clsUccAIDB::stripLotOrDecimalNumber(QString &ai) {
    const QStringView head = QStringView(ai).first(std::min<qsizetype>(2, ai.size()));
    static const char16_t *const kDecimalFamilies[] = {u"31", u"32", u"33", u"34",
                                                       u"35", u"36", u"39"};
    for (const char16_t *family : kDecimalFamilies) {
        if (head == QStringView(family)) {
            ai = ai.left(3) + u'y';
            return false;
        }
    }
    if (head == u"23") ai = QStringLiteral("23x");
    return false;
}

void clsUccAIDB::showConnectionError() const {
    if (m_connection && !m_connection->peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(m_connection->readErrorMessage());
}

bool clsUccAIDB::updateAISpecCache(const QString &ai) const {
    if (!m_connection || !m_cached) return false;
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    // An AI with a row of its own (235 beside the older 23x family) is found as typed.
    const QStringList forms = stored == ai ? QStringList{ai} : QStringList{stored, ai};
    for (const QString &form : forms) {
        QSqlQuery query;
        if (!m_connection->executeStoredProcedure(QStringLiteral("getDataForAI"),
                                                  {QStringLiteral("ai_")}, {form}, true, query)) {
            showConnectionError();
            return false;
        }
        if (!query.isValid()) {
            if (form == ai) return false;
            continue;
        }
        const QSqlRecord row = query.record();
        const auto number = [&](const char *column) { return row.value(column).toInt(); };
        m_cached->setAI(form);
        m_cached->setIsDataNumeric(number("IsDataNumeric") != 0);
        m_cached->setMinLen(number("MinLen"));
        m_cached->setMaxLen(number("MaxLen"));
        m_cached->setDescription(row.value("Description").toString());
        m_cached->setUsesDataCheckDigit(number("UsesDataCheckDigit") != 0);
        m_cached->setHasPredefinedLength(number("HasPredefinedLength") != 0);
        m_cached->setDigitMin(number("DigitMin"));
        m_cached->setDigitMax(number("DigitMax"));
        return true;
    }
    return false;
}

std::shared_ptr<clsUccAISpec> clsUccAIDB::getAISpec(const QString &ai) const {
    if (!m_connection || !m_cached) return nullptr;
    if (m_cached->getAI() != ai && !updateAISpecCache(ai)) return nullptr;
    return std::make_shared<clsUccAISpec>(*m_cached);
}

bool clsUccAIDB::isAIPresent(const QString &ai) const {
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    // The stored form first, then the AI as typed (see updateAISpecCache).
    return getAISpec(stored) != nullptr || (stored != ai && getAISpec(ai) != nullptr);
}

bool clsUccAIDB::getHasPredefinedLength(const QString &ai) const {
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    auto row = getAISpec(stored);
    if (!row && stored != ai) row = getAISpec(ai);
    return row && row->getHasPredefinedLength();
}

void clsUccAIDB::fillGridWithAIs(IFlexGrid *grid, const QString &selectedAI) const {
    if (!m_connection || !grid) return;
    QSqlQuery query;
    int selected = 0;
    if (m_connection->executeStoredProcedure(QStringLiteral("getDataForAllAI"), {}, {}, false,
                                             query)) {
        std::vector<std::pair<QString, QString>> rows;
        while (query.next())
            rows.emplace_back(query.value(0).toString(), query.value(1).toString());
        grid->setRows(int(rows.size()) + 1);
        grid->setCols(2);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setTextMatrix(0, 0, QStringLiteral("AI"));
        grid->setTextMatrix(0, 1, QStringLiteral("Description"));
        grid->setColAlignment(0, 1);
        grid->setColWidth(0, 1600);
        grid->setColWidth(1, grid->width() - 1600 - 200);
        for (int r = 0; r < int(rows.size()); ++r) {
            grid->setTextMatrix(r + 1, 0, rows[r].first);
            grid->setTextMatrix(r + 1, 1, rows[r].second);
            if (rows[r].first == selectedAI) selected = r + 1;
        }
    } else {
        showConnectionError();
    }
    grid->setRow(selected);
    grid->setCol(0);
    grid->setRowSel(selected);
    grid->setColSel(1);
    if (selected > 0 && grid->rowHeight(0) * selected > grid->height()) grid->setTopRow(selected);
}

bool clsUccAIDB::loadDB() {
    return loadDB(modFilePaths::getUccAIDBPath());
}

bool clsUccAIDB::loadDB(const QString &path) {
    m_connection.reset();
    m_cached.reset();
    m_connection = std::make_shared<Connection>();
    // A table that cannot be opened leaves the connection closed; the read of AI "00" below
    // shows why.
    m_connection->openConnection(path);
    m_cached = std::make_shared<clsUccAISpec>();
    if (!m_connection->isOpen())
        showConnectionError();
    else
        updateAISpecCache(QStringLiteral("00"));
    return true;
}

bool clsUccAIDB::createDB(const QString &path, const std::vector<clsUccAISpec> &rows,
                          const QString &notice, QString *error) {
    const QString name = QStringLiteral("lbwUccAIDB-create");
    QFile::remove(path);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        const QString table = quoted(QString::fromLatin1(kTableName));
        const auto run = [&](const QString &sql) {
            if (ok && !query.exec(sql)) {
                ok = false;
                if (error) *error = query.lastError().text();
            }
        };
        if (!db.open()) {
            if (error) *error = db.lastError().text();
            ok = false;
        }
        run(QStringLiteral("CREATE TABLE %1 (\"AI\" TEXT PRIMARY KEY NOT NULL, \"Description\" "
                           "TEXT, \"IsDataNumeric\" INTEGER NOT NULL, \"MinLen\" INTEGER NOT NULL, "
                           "\"MaxLen\" INTEGER NOT NULL, \"UsesDataCheckDigit\" INTEGER NOT NULL, "
                           "\"HasPredefinedLength\" INTEGER NOT NULL, \"DigitMin\" INTEGER NOT "
                           "NULL, \"DigitMax\" INTEGER NOT NULL)")
                .arg(table));
        run(QStringLiteral("CREATE VIEW \"getDataForAllAI\" AS SELECT \"AI\", \"Description\" "
                           "FROM %1 ORDER BY \"AI\"")
                .arg(table));
        run(QStringLiteral("CREATE VIEW \"getDataForAI\" AS SELECT \"AI\" AS \"ai_\", "
                           "\"IsDataNumeric\", \"MinLen\", \"MaxLen\", \"Description\", "
                           "\"UsesDataCheckDigit\", \"HasPredefinedLength\", \"DigitMin\", "
                           "\"DigitMax\" FROM %1")
                .arg(table));
        run(QStringLiteral("CREATE TABLE \"Notice\" (\"Text\" TEXT NOT NULL)"));
        if (ok) {
            db.transaction();
            query.prepare(
                QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table));
            for (const clsUccAISpec &row : rows) {
                for (const QVariant &value :
                     {QVariant(row.getAI()), QVariant(row.getDescription()),
                      QVariant(int(row.getIsDataNumeric())), QVariant(row.getMinLen()),
                      QVariant(row.getMaxLen()), QVariant(int(row.getUsesDataCheckDigit())),
                      QVariant(int(row.getHasPredefinedLength())), QVariant(row.getDigitMin()),
                      QVariant(row.getDigitMax())})
                    query.addBindValue(value);
                if (!query.exec()) {
                    ok = false;
                    if (error) *error = query.lastError().text();
                    break;
                }
            }
            query.prepare(QStringLiteral("INSERT INTO \"Notice\" VALUES (?)"));
            query.addBindValue(notice);
            if (ok && !query.exec()) {
                ok = false;
                if (error) *error = query.lastError().text();
            }
            if (ok) db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) QFile::remove(path);
    return ok;
}
