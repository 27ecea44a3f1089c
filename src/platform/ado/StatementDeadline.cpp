#include "StatementDeadline.h"

#include "Messages.h"

#include <chrono>
#include <sqlite3.h>

namespace ado {
namespace {
// The steady clock's milliseconds at which the statements of this thread are stopped; 0 when
// none is bounded.
thread_local long long t_deadline = 0;
thread_local bool t_stopped = false;

long long nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Asked every so many steps of a statement's program: a few thousand steps take well under a
// millisecond, so the time is read often enough and costs nothing seen.
constexpr int kStepsBetweenQuestions = 10000;

int progress(void *) {
    if (t_deadline == 0 || nowMilliseconds() < t_deadline) return 0;
    t_stopped = true;
    return 1; // the statement ends with SQLITE_INTERRUPT
}
} // namespace

StatementDeadline::StatementDeadline(int seconds)
    : m_previous(t_deadline), m_previousStopped(t_stopped) {
    const long long deadline = nowMilliseconds() + seconds * 1000LL;
    if (t_deadline == 0 || deadline < t_deadline) t_deadline = deadline;
    t_stopped = false;
}

StatementDeadline::~StatementDeadline() {
    t_deadline = m_previous;
    t_stopped = m_previousStopped || t_stopped;
}

bool StatementDeadline::stoppedStatement() const {
    return t_stopped;
}

void boundSqliteConnection(sqlite3 *db) {
    sqlite3_progress_handler(db, kStepsBetweenQuestions, &progress, nullptr);
}

QString statementDidNotEndMessage(int seconds) {
    return localizeMessage(
        QStringLiteral("The query did not end within {%s} seconds and was stopped: it goes on "
                       "without end or reads far too many rows (a recursive query that never "
                       "stops, tables joined without a condition)."),
        {seconds});
}
} // namespace ado
