/*
 * Loads the rows of a command or a generator into m_data, walks them by a zero-based position and
 * writes single-record changes back to the table they came from. Both forms of open() end in
 * load(), which replaces the rows, rebuilds the name index and lets decideUpdatability() mark the
 * columns that may be written. An edit lives in m_buffer and m_changed from setValue() or addNew()
 * until update() writes it through writeRow() or cancelUpdate() drops it. Moves write a pending
 * edit first and stay on the record when that fails. The row cached for cell() has to be forgotten
 * whenever the rows in m_data change.
 */
#include "Recordset.h"

#include "Connection.h"
#include "FieldValues.h"

#include <QSet>

namespace ado {
namespace {
const QString kNoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                   "Requested operation requires a current record.");
const QString kClosed = QStringLiteral("Operation is not allowed when the object is closed.");
const QString kNoItem = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kNotUpdatable =
    QStringLiteral("Current Recordset does not support updating. This may be a limitation of "
                   "the provider, or of the selected locktype.");
const QString kOutOfRange = QStringLiteral(
    "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one "
    "another.");

// The text types whose definedSize setValue() enforces; a text of another type is stored at
// whatever length it has.
bool isSizedText(int type) {
    return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar ||
           type == adBSTR;
}

const QString kRowNotFound = QStringLiteral("Row cannot be located for updating. Some values may "
                                            "have been changed since it was last read.");
const QString kRowNotUnique =
    QStringLiteral("Insufficient key column information for updating or refreshing.");

// The closing quote is doubled inside the name so that it cannot end the quoting early: with [ and
// ] as quotes, a]b becomes [a]]b].
QString quoted(const IBackendConnection &backend, const QString &name) {
    QString inner = name;
    const QString suffix = backend.quoteSuffix();
    if (!suffix.isEmpty()) inner.replace(suffix, suffix + suffix);
    return backend.quotePrefix() + inner + suffix;
}

// The table a column is read from, with its schema where the source names one.
QString tableOf(const ColumnInfo &c) {
    // The schema takes part so that decideUpdatability() counts tables of the same name in two
    // schemas as two.
    return c.baseSchema.isEmpty() ? c.baseTable : c.baseSchema + QLatin1Char('.') + c.baseTable;
}
} // namespace

bool Recordset::open(const Command &command, int cursorType, int lockType) {
    // Drops the earlier rows, and a pending edit unwritten.
    close();
    m_command = command;
    // load() prefers a generator to the command, so one left from an earlier open would win.
    m_generator = nullptr;
    // A negative cursor type counts as not given and becomes static; a negative lock type becomes
    // read only.
    m_cursorType = cursorType < 0 ? adOpenStatic : cursorType;
    // Rows read forward only are read only.
    m_lockType =
        command.commandType == adCmdStoredProc || lockType < 0 || m_cursorType == adOpenForwardOnly
            ? adLockReadOnly
            : lockType;
    return load();
}

bool Recordset::open(std::function<bool(RowsetData &, QString &)> source) {
    close();
    // The empty command has no connection, so decideUpdatability() finds nothing writable. The
    // source is kept, as reopen() calls it again.
    m_command = Command();
    m_generator = std::move(source);
    m_cursorType = adOpenStatic;
    m_lockType = adLockReadOnly;
    return load();
}

// Unpacked values lie row after row in one vector: with 5 columns, column 3 of row 2 is at 2 * 5 +
// 3 = 13. A packed row is decoded whole into m_rowCache, and the reference returned then holds
// only until another row is asked for or the cache is forgotten. Neither index is checked here;
// callers rule out bof() and eof() first.
const QVariant &Recordset::cell(int64_t row, int column) const {
    if (!m_data.packed) return m_data.values[size_t(row) * m_data.columns.size() + size_t(column)];
    if (m_cachedRow != row) {
        m_data.readRow(size_t(row), m_rowCache);
        m_cachedRow = row;
    }
    return m_rowCache[size_t(column)];
}

// The cache is known by its row number alone, so after an erase or a replacement it would answer
// with the old values. -1 is the number of no row.
void Recordset::forgetCachedRow() {
    m_cachedRow = -1;
    m_rowCache.clear();
}

// The old rows are gone even when this fails. m_open is set only on success, so callers clear it
// beforehand, through close() or as reopen() does.
bool Recordset::load() {
    m_data = RowsetData();
    forgetCachedRow();
    m_askedIndex.clear();
    QString error;
    if (m_generator) {
        if (!m_generator(m_data, error)) {
            setError(error);
            return false;
        }
    } else {
        const auto &connection = m_command.activeConnection;
        IBackendConnection *backend = connection ? connection->backend() : nullptr;
        if (!backend) {
            setError(QStringLiteral("The connection cannot be used to perform this operation. "
                                    "It is either closed or invalid in this context."));
            return false;
        }
        QString sql = m_command.commandText;
        // The whole command text is quoted as one table name.
        if (m_command.commandType == adCmdTable)
            sql = QStringLiteral("select * from ") + quoted(*backend, sql);
        ExecuteResult result;
        // queryOnly is looked at before the cursor type, and runQuery() is given no parameters. A
        // table command skips it, its select having been built just above.
        const bool ran = m_command.queryOnly && m_command.commandType != adCmdTable
                             ? backend->runQuery(sql, m_data, error)
                         : isForwardOnly()
                             ? backend->runForward(sql, m_command.parameters, m_data, error)
                             : backend->run(sql, m_command.parameters, m_data, result, error);
        if (!ran) {
            setError(error);
            m_data = RowsetData();
            return false;
        }
    }
    // A statement that returns no rows succeeds here but leaves the recordset closed.
    m_open = m_data.returnsRows;
    m_index.clear();
    // From the last column to the first, so that the first of several columns with one name is
    // inserted last and wins: with id, name, id a lookup of id gives 0.
    for (int i = int(m_data.columns.size()) - 1; i >= 0; --i)
        m_index.insert(m_data.columns[size_t(i)].name.toLower(), i);
    decideUpdatability();
    m_position = 0;
    m_editMode = adEditNone;
    return true;
}

// Writing needs exactly one base table among the columns. Columns without one, such as computed
// values, do not count against it, while a join of two tables leaves m_baseTable empty. That empty
// name is what supports() and writeRow() take as not updatable.
void Recordset::decideUpdatability() {
    m_baseTable.clear();
    m_baseSchema.clear();
    const auto &connection = m_command.activeConnection;
    const bool writable = !m_generator && m_lockType != adLockReadOnly && connection &&
                          connection->backend() && !connection->backend()->isReadOnly();
    // Lower case, so that one table spelled in two ways is not counted twice.
    QSet<QString> tables;
    for (const ColumnInfo &c : m_data.columns)
        if (!c.baseTable.isEmpty()) tables.insert(tableOf(c).toLower());
    if (writable && tables.size() == 1)
        for (const ColumnInfo &c : m_data.columns)
            if (!c.baseTable.isEmpty()) {
                m_baseTable = c.baseTable;
                m_baseSchema = c.baseSchema;
                break;
            }
    for (ColumnInfo &c : m_data.columns) {
        // The flags the backend gave are replaced by the decision made here. Auto-increment
        // columns stay without adFldUpdatable, which makes setValue() refuse them.
        c.attributes &= ~(adFldUpdatable | adFldUnknownUpdatable);
        if (!m_baseTable.isEmpty() && !c.baseTable.isEmpty() && !c.autoIncrement)
            c.attributes |= adFldUpdatable;
    }
}

QString Recordset::baseTableName(const IBackendConnection &backend) const {
    // Schema and table are quoted apart, so that the dot between them stays a separator and does
    // not become part of a name.
    return (m_baseSchema.isEmpty() ? QString() : quoted(backend, m_baseSchema) + QLatin1Char('.')) +
           quoted(backend, m_baseTable);
}

// Runs the same source again with the same cursor and lock; a pending edit is not written. The
// result is false too when the source succeeds but returns no rows.
bool Recordset::reopen() {
    if (!m_generator && !m_command.activeConnection) return false;
    m_open = false;
    return load() && m_open;
}

// The command and the generator are kept, so reopen() still works after this.
void Recordset::close() {
    m_open = false;
    m_data = RowsetData();
    forgetCachedRow();
    m_index.clear();
    m_askedIndex.clear();
    m_editMode = adEditNone;
    m_buffer.clear();
    m_changed.clear();
    m_position = 0;
}

// A record being added is the current record. Rows still coming are waited for only as far as
// the current record.
bool Recordset::bof() const {
    // With no rows both this and eof() are true.
    return m_editMode != adEditAdd && (m_position < 0 || !m_data.hasRow(0));
}

bool Recordset::eof() const {
    // The position before the first row is -1, which would turn into a huge row number as size_t
    // and look like the end; it is tested as row 0 instead.
    return m_editMode != adEditAdd && !m_data.hasRow(size_t(qMax<int64_t>(m_position, 0)));
}

int64_t Recordset::recordCount() const {
    // A cursor that reads forward only cannot tell before it has read them all.
    return m_open && !isForwardOnly() ? rowCount() : -1;
}

// Counted from 1. An empty recordset gives -2, since bof() is asked first.
int64_t Recordset::absolutePosition() const {
    if (bof()) return -2;
    if (eof()) return -3;
    return m_position + 1;
}

bool Recordset::setAbsolutePosition(int64_t position) {
    if (!m_open) return setError(kClosed), false;
    // Tested before the pending edit is written, so a position out of range leaves the edit as it
    // was.
    if (position < 1 || !m_data.hasRow(size_t(position - 1))) return setError(kOutOfRange), false;
    if (m_editMode != adEditNone && !update()) return false;
    m_position = position - 1;
    return true;
}

// True only when every option asked for is there, so 0 is always supported, and it is the one
// answer a forward-only cursor gives.
bool Recordset::supports(int64_t options) const {
    if (isForwardOnly()) return options == 0;
    int64_t abilities = adMovePrevious | adBookmark | adApproxPosition;
    if (m_open && !m_baseTable.isEmpty()) abilities |= adAddNew | adUpdate | adDelete;
    return (abilities & options) == options;
}

// Always false, so that callers can return it directly.
bool Recordset::failNoCurrentRecord() const {
    setError(m_open ? kNoCurrentRecord : kClosed);
    return false;
}

bool Recordset::moveFirst() {
    if (isForwardOnly()) {
        // Only while no row was left behind.
        if (!m_open || m_data.firstRow > 0 || !m_data.hasRow(0)) return failNoCurrentRecord();
        m_position = 0;
        return true;
    }
    if (!m_open || rowCount() == 0) return failNoCurrentRecord();
    // Written while m_position still names the edited record, since writeRow() and update() find
    // the row by it.
    if (m_editMode != adEditNone && !update()) return false;
    m_position = 0;
    return true;
}

bool Recordset::moveLast() {
    if (!m_open || isForwardOnly() || rowCount() == 0) return failNoCurrentRecord();
    if (m_editMode != adEditNone && !update()) return false;
    // Counted after update(), so a record just added is included: 3 rows and a new one give
    // position 3.
    m_position = rowCount() - 1;
    return true;
}

bool Recordset::moveNext() {
    if (!m_open || eof()) return failNoCurrentRecord();
    if (m_editMode != adEditNone && !update()) return false;
    // From the last row this steps to the row count, where eof() is true; another call then fails.
    ++m_position;
    // Rows that stopped coming before their end: the move past the last row that came fails.
    if (!m_data.hasRow(size_t(m_position)) && !m_data.feedError.isEmpty())
        return setError(m_data.feedError), false;
    return true;
}

bool Recordset::movePrevious() {
    if (!m_open || bof() || isForwardOnly()) return failNoCurrentRecord();
    if (m_editMode != adEditNone && !update()) return false;
    // From the first row this gives -1, where bof() is true; from past the end it gives the last
    // row.
    --m_position;
    return true;
}

bool Recordset::move(int64_t count, int start) {
    if (!m_open) return failNoCurrentRecord();
    // A start other than the first or last bookmark counts from the current record.
    int64_t base = m_position;
    if (start == adBookmarkFirst)
        base = 0;
    else if (start == adBookmarkLast && isForwardOnly())
        return failNoCurrentRecord();
    else if (start == adBookmarkLast)
        base = rowCount() - 1;
    else if (bof() || eof())
        return failNoCurrentRecord();
    if (m_editMode != adEditNone && !update()) return false;
    const int64_t target = base + count;
    if (isForwardOnly() && target < m_position) return failNoCurrentRecord();
    // Targets outside the rows stop just beyond either end: with 10 rows and position 7, a count
    // of 5 aims at 12 and lands on 10, and -9 aims at -2 and lands on -1.
    m_position = target < 0 ? -1 : m_data.hasRow(size_t(target)) ? target : rowCount();
    return true;
}

// m_askedIndex remembers answers under the exact spelling asked for, which saves lowering the name
// each time. Names not found are remembered too, as -1, so it has to be emptied whenever the
// columns change.
int Recordset::fieldIndex(const QString &name) const {
    const auto asked = m_askedIndex.constFind(name);
    if (asked != m_askedIndex.constEnd()) return *asked;
    const int index = m_index.value(name.toLower(), -1);
    if (m_askedIndex.size() >= 256) m_askedIndex.clear(); // a bound: begun again when full
    m_askedIndex.insert(name, index);
    return index;
}

QVariant Recordset::value(int index) const {
    if (!m_open) return setError(kClosed), QVariant();
    if (index < 0 || index >= fieldCount()) return setError(kNoItem), QVariant();
    // During an edit the unsaved values answer. This comes before the bof() and eof() test because
    // a record being added has no row yet.
    if (m_editMode != adEditNone) return m_buffer[size_t(index)];
    if (bof() || eof()) return failNoCurrentRecord(), QVariant();
    return cell(m_position, index);
}

// UTF-16 units for text and bytes for binary data; 0 for null or when the value cannot be read.
int32_t Recordset::actualSize(int index) const {
    const QVariant v = value(index);
    if (!v.isValid() || isNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return int32_t(v.toString().size());
    case QMetaType::QByteArray:
        return int32_t(v.toByteArray().size());
    default:
        return fieldInfo(index).definedSize;
    }
}

bool Recordset::setValue(int index, const QVariant &value) {
    if (!m_open) return setError(kClosed), false;
    if (index < 0 || index >= fieldCount()) return setError(kNoItem), false;
    const ColumnInfo &info = fieldInfo(index);
    if (!(info.attributes & adFldUpdatable)) {
        setError(QStringLiteral("The field '%1' cannot be updated.").arg(info.name));
        return false;
    }
    // Converted first, so that the length test below sees the text as it will be stored. An
    // invalid variant is stored as null.
    QVariant stored = value.isValid() ? toFieldValue(info.type, value) : null();
    if (isSizedText(info.type) && stored.typeId() == QMetaType::QString &&
        stored.toString().size() > info.definedSize) {
        setError(QStringLiteral("The field is too small to accept the amount of data you "
                                "attempted to add. Try inserting or pasting less data."));
        return false;
    }
    // The edit begins only after the checks above, so a refused value does not start one.
    if (m_editMode == adEditNone) {
        if (bof() || eof()) return failNoCurrentRecord();
        // The whole row is copied, since value() reads every field from the buffer and
        // replaceRow() needs a complete row.
        m_data.readRow(size_t(m_position), m_buffer);
        m_changed.assign(size_t(fieldCount()), false);
        m_editMode = adEditInProgress;
    }
    m_buffer[size_t(index)] = stored;
    m_changed[size_t(index)] = true;
    return true;
}

bool Recordset::addNew() {
    if (!m_open) return setError(kClosed), false;
    if (!supports(adAddNew)) return setError(kNotUpdatable), false;
    if (m_editMode != adEditNone && !update()) return false;
    m_buffer.assign(size_t(fieldCount()), null());
    m_changed.assign(size_t(fieldCount()), false);
    IBackendConnection *backend = m_command.activeConnection->backend();
    for (int i = 0; i < fieldCount(); ++i) {
        const ColumnInfo &c = fieldInfo(i);
        // The expected number can be read before the record is saved. It is not marked in
        // m_changed, but writeRow() sends auto-increment values that are not null.
        if (c.autoIncrement && !c.baseTable.isEmpty())
            m_buffer[size_t(i)] =
                toFieldValue(c.type, backend->nextAutoNumber(m_baseTable, c.baseColumn));
    }
    // m_position stays as it is, so cancelUpdate() returns to the record that was current before.
    m_editMode = adEditAdd;
    return true;
}

bool Recordset::cancelUpdate() {
    m_editMode = adEditNone;
    m_buffer.clear();
    m_changed.clear();
    return true;
}

bool Recordset::update() {
    if (m_editMode == adEditNone) return true;
    // The database is written before the rows in memory. When it fails, the edit stays pending, to
    // be corrected or cancelled.
    if (!writeRow(m_editMode == adEditAdd)) return false;
    forgetCachedRow();
    if (m_editMode == adEditAdd) {
        m_data.appendRow(m_buffer);
        // The new record becomes the last row, whatever order the query asked for.
        m_position = rowCount() - 1;
    } else {
        m_data.replaceRow(size_t(m_position), m_buffer);
    }
    return cancelUpdate();
}

bool Recordset::writeRow(bool adding) {
    IBackendConnection *backend =
        m_command.activeConnection ? m_command.activeConnection->backend() : nullptr;
    if (!backend || m_baseTable.isEmpty()) return setError(kNotUpdatable), false;
    std::vector<Parameter> parameters;
    // Stores a value as the next parameter and returns its placeholder. Numbers follow the order
    // of the calls, so changing one name by its key gives set name = :p0 where id = :p1.
    const auto parameter = [&](const QVariant &v) {
        Parameter p;
        p.name = QStringLiteral("p%1").arg(parameters.size());
        p.value = v;
        parameters.push_back(p);
        return QLatin1Char(':') + p.name;
    };
    // A base table being present is enough: decideUpdatability() sets m_baseTable only when the
    // columns share a single one.
    const auto isMine = [](const ColumnInfo &c) { return !c.baseTable.isEmpty(); };
    QString sql;
    if (adding) {
        QStringList names, values;
        for (int i = 0; i < fieldCount(); ++i) {
            // Columns left unset are not named, so the database fills in their defaults instead of
            // receiving nulls.
            const ColumnInfo &c = fieldInfo(i);
            if (!isMine(c) ||
                !(m_changed[size_t(i)] || (c.autoIncrement && !isNull(m_buffer[size_t(i)]))))
                continue;
            names << quoted(*backend, c.baseColumn);
            values << parameter(m_buffer[size_t(i)]);
        }
        sql = QStringLiteral("insert into ") + baseTableName(*backend) +
              (names.isEmpty() ? QStringLiteral(" default values")
                               : QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                     QStringLiteral(") values (") +
                                     values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    } else {
        QStringList sets, conditions;
        for (int i = 0; i < fieldCount(); ++i)
            if (m_changed[size_t(i)] && isMine(fieldInfo(i)))
                sets << quoted(*backend, fieldInfo(i).baseColumn) + QStringLiteral(" = ") +
                            parameter(m_buffer[size_t(i)]);
        if (sets.isEmpty()) return true;
        bool hasKey = false;
        // With a key column among the fields, the key alone finds the record; without one, all
        // columns of the table except long ones must still hold the values read.
        for (const ColumnInfo &c : m_data.columns) hasKey = hasKey || (isMine(c) && c.key);
        for (int i = 0; i < fieldCount(); ++i) {
            const ColumnInfo &c = fieldInfo(i);
            if (!isMine(c) || (hasKey && !c.key) || (c.attributes & adFldLong)) continue;
            // Taken from the stored row, not the buffer, so that a record whose key is being
            // changed is still found by its old key. Null needs its own form, as = null is never
            // true in SQL.
            const QVariant &original = cell(m_position, i);
            conditions << quoted(*backend, c.baseColumn) +
                              (isNull(original) ? QStringLiteral(" is null")
                                                : QStringLiteral(" = ") + parameter(original));
        }
        const QString where = conditions.join(QStringLiteral(" and "));
        // The row is found before it is written: a condition that meets no row, or several,
        // changes nothing.
        if (!isSingleRow(*backend, where, parameters)) return false;
        sql = QStringLiteral("update ") + baseTableName(*backend) + QStringLiteral(" set ") +
              sets.join(QStringLiteral(", ")) + QStringLiteral(" where ") + where;
    }
    RowsetData ignored;
    ExecuteResult result;
    QString error;
    if (!backend->run(sql, parameters, ignored, result, error)) return setError(error), false;
    // The row may have changed between the count and the update, so the number of rows written is
    // checked as well.
    if (!adding && result.rowsAffected != 1) return setError(kRowNotFound), false;
    // The number the database really gave replaces the one addNew() expected.
    for (int i = 0; i < fieldCount(); ++i) {
        const ColumnInfo &c = fieldInfo(i);
        if (adding && c.autoIncrement && isMine(c) && result.lastInsertId.isValid())
            m_buffer[size_t(i)] = toFieldValue(c.type, result.lastInsertId);
    }
    return true;
}

// Guards update and delete against conditions that fit several rows: two identical records in a
// table without a key give a count of 2 and are refused, where the statement itself would change
// both.
bool Recordset::isSingleRow(IBackendConnection &backend, const QString &where,
                            const std::vector<Parameter> &parameters) {
    RowsetData rows;
    ExecuteResult result;
    QString error;
    if (!backend.run(QStringLiteral("select count(*) from ") + baseTableName(backend) +
                         QStringLiteral(" where ") + where,
                     parameters, rows, result, error))
        return setError(error), false;
    const qlonglong count = rows.rowCount() == 0 ? 0 : rows.value(0, 0).toLongLong();
    if (count == 1) return true;
    setError(count == 0 ? kRowNotFound : kRowNotUnique);
    return false;
}

bool Recordset::deleteCurrent() {
    if (!m_open) return setError(kClosed), false;
    if (!supports(adDelete)) return setError(kNotUpdatable), false;
    if (bof() || eof()) return failNoCurrentRecord();
    // A pending edit is dropped, not written, as its record is about to go.
    cancelUpdate();
    IBackendConnection *backend = m_command.activeConnection->backend();
    std::vector<Parameter> parameters;
    QStringList conditions;
    bool hasKey = false;
    // The record is found by the same rule as in writeRow(): by its key columns, or else by all
    // columns that are not long.
    for (const ColumnInfo &c : m_data.columns) hasKey = hasKey || (!c.baseTable.isEmpty() && c.key);
    for (int i = 0; i < fieldCount(); ++i) {
        const ColumnInfo &c = fieldInfo(i);
        if (c.baseTable.isEmpty() || (hasKey && !c.key) || (c.attributes & adFldLong)) continue;
        const QVariant &original = cell(m_position, i);
        if (isNull(original)) {
            conditions << quoted(*backend, c.baseColumn) + QStringLiteral(" is null");
            continue;
        }
        Parameter p;
        p.name = QStringLiteral("p%1").arg(parameters.size());
        p.value = original;
        conditions << quoted(*backend, c.baseColumn) + QStringLiteral(" = :") + p.name;
        parameters.push_back(p);
    }
    const QString where = conditions.join(QStringLiteral(" and "));
    if (!isSingleRow(*backend, where, parameters)) return false;
    const QString sql = QStringLiteral("delete from ") + baseTableName(*backend) +
                        QStringLiteral(" where ") + where;
    RowsetData ignored;
    ExecuteResult result;
    QString error;
    if (!backend->run(sql, parameters, ignored, result, error)) return setError(error), false;
    if (result.rowsAffected != 1) return setError(kRowNotFound), false;
    // The rows after the deleted one move down by one, so the cached number would stand for
    // another record.
    forgetCachedRow();
    // m_position is unchanged and now names the record that followed, or the end when the last one
    // was deleted.
    m_data.eraseRow(size_t(m_position));
    return true;
}
} // namespace ado
