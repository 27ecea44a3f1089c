/*
 * Answers questions about application identifiers from a database table, and can also build that
 * table as a new file. Lookups go through two stores: m_answers remembers the outcome for each
 * form asked, and m_cached holds the row found last. A lookup first rewrites the AI to the form
 * under which a whole family is stored and falls back to the AI as typed. A new connection empties
 * m_answers and renews m_stamp. Without a connection, lookups report nothing found.
 */
#include "clsUccAIDB.h"

#include "IFlexGrid.h"

#include "database/clsDBConnection.h"
#include "database/modDatabase.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StoredQueries.h"
#include "text/modMessages.h"

#include <QFile>
#include <atomic>

namespace {
// The table behind the two stored queries; the program names only the queries.
const QString kTableName = QStringLiteral("ApplicationIdentifiers");
// The order is binding: createDB inserts by position without naming columns, so this list, the
// columns of its create statement and the values it passes for each row must agree. The list also
// makes up the select of getDataForAI and sets the number of insert parameters.
const QStringList kRowColumns = {QStringLiteral("AI"),
                                 QStringLiteral("Description"),
                                 QStringLiteral("IsDataNumeric"),
                                 QStringLiteral("MinLen"),
                                 QStringLiteral("MaxLen"),
                                 QStringLiteral("UsesDataCheckDigit"),
                                 QStringLiteral("HasPredefinedLength"),
                                 QStringLiteral("DigitMin"),
                                 QStringLiteral("DigitMax")};
} // namespace

// ---- The table ----

clsUccAIDB::clsUccAIDB() : m_cached(std::make_shared<clsUccAIRow>()) {
    newAnswers();
}

// The counter is shared by all objects and atomic, so two objects never draw the same stamp, even
// on different threads. The first stamp is 1. Call this whenever m_connection changes, or answers
// from the former table would live on.
void clsUccAIDB::newAnswers() {
    static std::atomic<uint64_t> stamps{0};
    m_answers.clear();
    m_stamp = ++stamps;
}

// Both objects then use the same connection, but the remembered answers are not taken over and are
// collected anew.
void clsUccAIDB::assignObject(const clsUccAIDB &other) {
    m_connection = other.m_connection;
    newAnswers();
}

void clsUccAIDB::setDBConnection(std::shared_ptr<clsDBConnection> connection) {
    m_connection = std::move(connection);
    newAnswers();
}

// Rewrites the AI in place and returns false on each path, so callers read the result from the
// argument. "3102" and "3103" both become "310y", "235" becomes "23x", and "01" stays. A form
// already rewritten comes out unchanged, so applying it twice does no harm.
bool clsUccAIDB::stripLotOrDecimalNumber(QString &ai) {
    // QStringView::first must not be asked for more characters than there are, hence the minimum
    // for an empty or one-character AI.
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

// The result tells whether the table could be asked, not whether the AI exists: true with an empty
// row means there is no such AI. The caller must have checked m_connection.
bool clsUccAIDB::lookUpRow(const QString &form, std::optional<clsUccAIRow> &row) const {
    if (const auto known = m_answers.constFind(form); known != m_answers.cend()) {
        row = *known;
        return true;
    }
    std::shared_ptr<clsDBRecordset> records;
    const QStringList names{QStringLiteral("ai_")};
    const QVariantList values{form};
    if (!m_connection->executeStoredProcedure(QStringLiteral("getDataForAI"), &names, &values, true,
                                              &records)) {
        showConnectionError();
        return false;
    }
    row.reset();
    if (records->isPointingToValidRecord()) {
        const auto number = [&](const QString &column) {
            return records->getFieldValue(column).toInt();
        };
        clsUccAIRow &found = row.emplace();
        // The row carries the form that was looked up, such as "310y", not the AI the user typed.
        // The comparison in getAISpec relies on this.
        found.setAI(form);
        found.setIsDataNumeric(number(QStringLiteral("IsDataNumeric")) != 0);
        found.setMinLen(number(QStringLiteral("MinLen")));
        found.setMaxLen(number(QStringLiteral("MaxLen")));
        found.setDescription(records->getFieldValue(QStringLiteral("Description")).toString());
        found.setUsesDataCheckDigit(number(QStringLiteral("UsesDataCheckDigit")) != 0);
        found.setHasPredefinedLength(number(QStringLiteral("HasPredefinedLength")) != 0);
        found.setDigitMin(number(QStringLiteral("DigitMin")));
        found.setDigitMax(number(QStringLiteral("DigitMax")));
    }
    // An AI that was not found is remembered as well, so it costs one query only. A failed query
    // returns before this line and is tried again next time.
    m_answers.insert(form, row);
    return true;
}

// Overwrites *m_cached only when a row is found; after a miss or a failed query it still holds the
// row from before.
bool clsUccAIDB::updateAISpecCache(const QString &ai) const {
    if (!m_connection || !m_cached) return false;
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    // An AI with a row of its own (235 beside the older 23x family) is found as typed.
    const QStringList forms = stored == ai ? QStringList{ai} : QStringList{stored, ai};
    for (const QString &form : forms) {
        std::optional<clsUccAIRow> row;
        if (!lookUpRow(form, row)) return false;
        if (!row) {
            // A miss is final only for the AI as typed, which is the last form in the list; after
            // the rewritten form the search goes on.
            if (form == ai) return false;
            continue;
        }
        *m_cached = *row;
        return true;
    }
    return false;
}

std::shared_ptr<clsUccAIRow> clsUccAIDB::getAISpec(const QString &ai) const {
    if (!m_connection || !m_cached) return nullptr;
    // An AI such as "3102" never equals the stored "310y", so it passes through updateAISpecCache
    // each time, where m_answers spares the query.
    if (m_cached->getAI() != ai && !updateAISpecCache(ai)) return nullptr;
    // Returns a copy because the next lookup overwrites *m_cached, which would change the row in
    // the caller's hands.
    return std::make_shared<clsUccAIRow>(*m_cached);
}

bool clsUccAIDB::isAIPresent(const QString &ai) const {
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    // The stored form first, then the AI as typed (see updateAISpecCache).
    return getAISpec(stored) != nullptr || (stored != ai && getAISpec(ai) != nullptr);
}

// False also stands for an unknown AI or no connection; a caller that must tell these apart asks
// isAIPresent.
bool clsUccAIDB::getHasPredefinedLength(const QString &ai) const {
    QString stored = ai;
    stripLotOrDecimalNumber(stored);
    auto row = getAISpec(stored);
    if (!row && stored != ai) row = getAISpec(ai);
    return row && row->getHasPredefinedLength();
}

void clsUccAIDB::fillGridWithAIs(IFlexGrid *grid, const QString &selectedAI) const {
    if (!m_connection || !grid) return;
    std::shared_ptr<clsDBRecordset> records;
    int selected = 0;
    if (m_connection->executeStoredProcedure(QStringLiteral("getDataForAllAI"), nullptr, nullptr,
                                             true, &records)) {
        // The records are collected first because the grid needs its row count before cells are
        // filled.
        std::vector<std::pair<QString, QString>> rows;
        for (; !records->isEOF(); records->moveToNextRecord())
            rows.emplace_back(records->getFieldValue(0).toString(),
                              records->getFieldValue(1).toString());
        grid->setRows(int(rows.size()) + 1);
        grid->setCols(2);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setTextMatrix(0, 0, modMisc::localize(QStringLiteral("AI")));
        grid->setTextMatrix(0, 1, modMisc::localize(QStringLiteral("Description")));
        grid->setColAlignment(0, 1);
        grid->setColWidth(0, 1600);
        grid->setColWidth(1, grid->width() - 1600 - 200);
        // Row 0 is the heading, so record r goes to grid row r + 1. The AI to select must be given
        // in its stored form: "3102" does not match a row "310y".
        for (int r = 0; r < int(rows.size()); ++r) {
            grid->setTextMatrix(r + 1, 0, rows[r].first);
            grid->setTextMatrix(r + 1, 1, rows[r].second);
            if (rows[r].first == selectedAI) selected = r + 1;
        }
    } else {
        showConnectionError();
    }
    // Runs after a failed query too. Without a match, selected is still 0 and the heading row
    // becomes the current one.
    grid->setRow(selected);
    grid->setCol(0);
    grid->setRowSel(selected);
    grid->setColSel(1);
    // Estimates the position from the height of row 0: with rows of 240 and a grid height of 3000,
    // row 20 lies at 4800 and is scrolled to the top, while row 5 at 1200 leaves the grid where it
    // is.
    if (selected > 0 && grid->rowHeight(0) * selected > grid->height()) grid->setTopRow(selected);
}

bool clsUccAIDB::loadDB() {
    return loadDB(modFilePaths::getUccAIDBPath());
}

// Returns true even when the table cannot be opened; the user then sees the message, and the
// closed connection stays in place.
bool clsUccAIDB::loadDB(const QString &path) {
    m_connection.reset();
    m_cached.reset();
    newAnswers();
    m_connection = std::make_shared<clsDBConnection>();
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(path);
    address.setUserPassword(modDatabase::getProgramDatabasePassword());
    address.setIsReadOnly(true);
    // A table that cannot be opened leaves the connection closed and says why.
    m_connection->openConnection(address);
    // Must exist before the first lookup, since updateAISpecCache gives up when m_cached is null.
    m_cached = std::make_shared<clsUccAIRow>();
    if (!m_connection->isConnectionOpen())
        showConnectionError();
    else
        updateAISpecCache(QStringLiteral("00"));
    return true;
}

// Replaces whatever file is at the path. Once a step fails, ok turns false, the remaining
// statements are skipped and the first failure text is kept. The error text is written on failure
// only, and its pointer may be null.
bool clsUccAIDB::createDB(const QString &path, const std::vector<clsUccAIRow> &rows,
                          const QString &notice, QString *error) {
    QFile::remove(path);
    QString failure;
    const QString connectionString = modDatabase::getAccessConnectionString(path);
    bool ok = ado::Catalog::createFile(path, failure);
    if (ok) {
        const auto connection = std::make_shared<ado::Connection>();
        connection->setConnectionString(connectionString);
        connection->setSource(path);
        // Values are bound by name in their order, p0, p1 and so on, so a statement has to use the
        // matching marks ":p0", ":p1".
        const auto run = [&](const QString &sql, const QVariantList &values = {}) {
            if (!ok) return;
            ado::Command command;
            command.activeConnection = connection;
            command.commandText = sql;
            command.commandType = ado::adCmdText;
            for (qsizetype i = 0; i < values.size(); ++i)
                command.parameters.push_back(
                    {.name = QStringLiteral("p%1").arg(i), .value = values[i]});
            ok = command.execute(failure) != nullptr;
        };
        const QString table = QLatin1Char('[') + kTableName + QLatin1Char(']');
        ok = connection->open();
        if (!ok) failure = connection->lastError();
        run(QStringLiteral("create table %1 ([AI] TEXT PRIMARY KEY NOT NULL, [Description] TEXT, "
                           "[IsDataNumeric] INTEGER NOT NULL, [MinLen] INTEGER NOT NULL, "
                           "[MaxLen] INTEGER NOT NULL, [UsesDataCheckDigit] INTEGER NOT NULL, "
                           "[HasPredefinedLength] INTEGER NOT NULL, [DigitMin] INTEGER NOT NULL, "
                           "[DigitMax] INTEGER NOT NULL)")
                .arg(table));
        run(QStringLiteral("create table [Notice] ([Text] TEXT NOT NULL)"));
        const auto define = [&](const QString &name, const QString &parameters,
                                const QString &sql) {
            if (ok && !ado::defineStoredQuery(*connection, name, parameters, sql)) {
                ok = false;
                failure = connection->lastError();
            }
        };
        define(QStringLiteral("getDataForAllAI"), {},
               QStringLiteral("select [AI], [Description] from %1 order by [AI]").arg(table));
        define(
            QStringLiteral("getDataForAI"), QStringLiteral("ai_ TEXT"),
            QStringLiteral("select %1 from %2 where [AI] = :ai_")
                .arg(QLatin1Char('[') + kRowColumns.join(QStringLiteral("], [")) + QLatin1Char(']'),
                     table));
        // The table and the queries are defined before the transaction; the rows and the notice
        // are then committed together. A result below 1 means that no transaction was begun.
        if (ok && connection->beginTrans() < 1) {
            ok = false;
            failure = connection->lastError();
        }
        QStringList marks;
        // The nine columns give the marks ":p0" to ":p8".
        for (qsizetype i = 0; i < kRowColumns.size(); ++i) marks << QStringLiteral(":p%1").arg(i);
        const QString insert = QStringLiteral("insert into %1 values (%2)")
                                   .arg(table, marks.join(QStringLiteral(", ")));
        // After a failure the loop still runs to its end, but each call of run returns at once.
        for (const clsUccAIRow &row : rows)
            run(insert, {row.getAI(), row.getDescription(), int(row.getIsDataNumeric()),
                         row.getMinLen(), row.getMaxLen(), int(row.getUsesDataCheckDigit()),
                         int(row.getHasPredefinedLength()), row.getDigitMin(), row.getDigitMax()});
        run(QStringLiteral("insert into [Notice] values (:p0)"), {notice});
        if (ok && !connection->commitTrans()) {
            ok = false;
            failure = connection->lastError();
        }
        // Closed on success and failure alike, and before the removal below, because Windows does
        // not normally delete a file that is still open.
        connection->close();
    }
    if (!ok) {
        if (error) *error = failure;
        // A failed build leaves no half-filled table that a later loadDB could open.
        QFile::remove(path);
    }
    return ok;
}
