// A rowset held in memory: the rows of a statement or a schema rowset, read once and walked
// with a static cursor (BOF and EOF, record count, absolute position, moves in every
// direction). A rowset read from one table of a writable connection with a lock other than
// read-only can add, change and delete rows; writes go to the database at once (update) and
// find their row by its key, or by all its original values when the table has no key.
// Rows a backend still fetches after the rowset opened (RowsetData::feed) are waited for only
// as far as a move or a value needs them; the count waits for them all, and a move past the
// last row that came fails with the reason when they stopped coming early.
// The movement and counting members are virtual so that a rowset with fewer abilities (a
// forward-only cursor, say) can stand in for it.
#pragma once
#include "AdoTypes.h"
#include "Backend.h"
#include "Command.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace ado {
class Connection;

class Recordset {
public:
    Recordset() = default;
    virtual ~Recordset() = default;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Opens the command's rows. A command of type adCmdStoredProc gives read-only rows.
    bool open(const Command &command, int cursorType, int lockType);
    // Opens rows made by a function (schema rowsets); reopening calls it again.
    bool open(std::function<bool(RowsetData &, QString &)> source);
    // Open again with its own source and settings.
    virtual bool reopen();
    virtual bool requery() { return reopen(); }
    virtual void close();
    void cancel() {}

    int state() const { return m_open ? adStateOpen : adStateClosed; }
    virtual bool bof() const;
    virtual bool eof() const;
    virtual int64_t recordCount() const;      // -1 when the cursor cannot tell
    virtual int64_t absolutePosition() const; // from 1; -2 before the first, -3 after the last
    virtual bool setAbsolutePosition(int64_t position);
    virtual bool supports(int64_t options) const;
    virtual bool moveFirst();
    virtual bool moveLast();
    virtual bool moveNext();
    virtual bool movePrevious();
    virtual bool move(int64_t count, int start);

    int editMode() const { return m_editMode; }
    bool addNew();
    bool update();
    bool cancelUpdate();
    bool deleteCurrent();

    int fieldCount() const { return int(m_data.columns.size()); }
    // The ordinal of the field of that name (letter case ignored); -1 when none.
    int fieldIndex(const QString &name) const;
    const ColumnInfo &fieldInfo(int index) const { return m_data.columns[size_t(index)]; }
    // The current record's value; Empty with lastError set when there is no current record.
    QVariant value(int index) const;
    // Starts an edit of the current record (or fills the added one); false when the field or
    // the rowset is not updatable.
    bool setValue(int index, const QVariant &value);
    int32_t actualSize(int index) const;

    QString lastError() const { return m_lastError; }
    // Opened with adOpenForwardOnly: the rows are read in order, a bounded number held at a
    // time; no count, no moves back (but to the first row while no row was left behind), no
    // changes.
    bool isForwardOnly() const { return m_cursorType == adOpenForwardOnly; }
    const Command &source() const { return m_command; }

protected:
    bool failNoCurrentRecord() const;
    void setError(const QString &text) const { m_lastError = text; }
    int64_t rowCount() const { return int64_t(m_data.rowCount()); }
    int64_t m_position = 0; // row index from 0; -1 before the first, rowCount() after the last

private:
    bool load();
    void forgetCachedRow(); // after the rows change
    void decideUpdatability();
    // The one table the rows come from, quoted, in its schema where the source names one.
    QString baseTableName(const IBackendConnection &backend) const;
    bool writeRow(bool adding);
    bool isSingleRow(IBackendConnection &backend, const QString &where,
                     const std::vector<Parameter> &parameters);
    // A value of a row; packed rows are read a whole row at a time, once for each row visited.
    const QVariant &cell(int64_t row, int column) const;

    Command m_command;
    std::function<bool(RowsetData &, QString &)> m_generator;
    int m_cursorType = adOpenStatic;
    int m_lockType = adLockReadOnly;
    bool m_open = false;
    RowsetData m_data;
    mutable int64_t m_cachedRow = -1; // the packed row read into m_rowCache
    mutable std::vector<QVariant> m_rowCache;
    QHash<QString, int> m_index; // lower-case name to ordinal
    // Names as they were asked for (in any case) to ordinal: a merge asks the same few names
    // for every record.
    mutable QHash<QString, int> m_askedIndex;
    QString m_baseTable;  // the one table the rows come from; empty when not updatable
    QString m_baseSchema; // its schema, where the source names one
    int m_editMode = adEditNone;
    std::vector<QVariant> m_buffer; // the record being edited or added
    std::vector<bool> m_changed;
    mutable QString m_lastError;
};
} // namespace ado
