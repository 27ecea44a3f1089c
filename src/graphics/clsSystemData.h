// graphics/clsSystemData.h: the date and time a print run shows, fixed when the data is made.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

class clsSystemData {
public:
    // Date and time come from one reading of the clock, so a run started at midnight never
    // shows a date and a time a day apart.
    clsSystemData();
    void assignObject(const clsSystemData &source) { *this = source; }
    void setDate(const QDate &d) { m_date = d; }
    QDate getDate() const { return m_date; }
    void setTime(const QTime &t) { m_time = t; }
    QTime getTime() const { return m_time; }

    // The clock read at creation (tests set their own; none restores the system clock).
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

private:
    QDate m_date;
    QTime m_time;
};
