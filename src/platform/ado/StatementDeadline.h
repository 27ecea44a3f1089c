// A statement that never ends: a recursive query without an end, tables joined without a
// condition, a view of either kept in a database file that came with a document. Every SQLite
// connection of the process (the program's own and those of the SQLite ODBC drivers, which share
// its SQLite library) asks, as a statement runs, whether the statement has outrun the time the
// code that runs it gave with a StatementDeadline; one that has is stopped.
#pragma once
#include <QString>

struct sqlite3;

namespace ado {
// The time a statement is given: the time a statement on an ODBC data source is given too.
constexpr int kStatementSeconds = 30;

// The time of the statements run on this thread while it lives. A deadline inside another keeps
// the earlier of the two.
class StatementDeadline {
public:
    explicit StatementDeadline(int seconds = kStatementSeconds);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline &) = delete;
    StatementDeadline &operator=(const StatementDeadline &) = delete;
    // Whether a statement run while this deadline lived was stopped for it.
    bool stoppedStatement() const;

private:
    long long m_previous;
    bool m_previousStopped;
};

// Makes the connection ask about the deadline as its statements run.
void boundSqliteConnection(sqlite3 *db);
// What a statement stopped at its deadline says, in the user's language.
QString statementDidNotEndMessage(int seconds = kStatementSeconds);
} // namespace ado
