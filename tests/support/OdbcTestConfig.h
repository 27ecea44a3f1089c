// The ODBC configuration of the tests: their own driver list (the installed SQLite and PostgreSQL
// ODBC drivers, by path), system data sources and user data sources, in a temporary folder that
// ODBCSYSINI and ODBCINI point to. The machine's own /etc/odbc.ini and ~/.odbc.ini are never read.
// The driver manager settles the files' places once per process, so the folder lives as long as
// the process; each Config object starts and leaves both lists of data source names empty. The
// driver manager also keeps what it read of a name for 20 seconds: tests give every data source
// a name of its own.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace odbctest {
// The installed driver library of that file name, "" when there is none.
inline QString driverLibrary(const QString &fileName) {
    for (const QString &dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs))
        if (QFile::exists(QStringLiteral("/usr/lib/%1/odbc/%2").arg(dir, fileName)))
            return QStringLiteral("/usr/lib/%1/odbc/%2").arg(dir, fileName);
    return QFile::exists(QStringLiteral("/usr/lib/odbc/") + fileName)
               ? QStringLiteral("/usr/lib/odbc/") + fileName
               : QString();
}

using Attributes = std::vector<std::pair<QString, QString>>;

class Config {
public:
    Config() {
        static QTemporaryDir dir;
        m_dir = &dir;
        static const bool configured = [] {
            const QString lines =
                QStringLiteral("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1\n\n"
                               "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver\n"
                               "Driver=%2\n\n")
                    .arg(driverLibrary(QStringLiteral("libsqlite3odbc.so")),
                         driverLibrary(QStringLiteral("psqlodbcw.so")));
            QFile file(dir.filePath(QStringLiteral("odbcinst.ini")));
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(lines.toUtf8());
            qputenv("ODBCSYSINI", dir.path().toUtf8());
            qputenv("ODBCINI", dir.filePath(QStringLiteral("user.ini")).toUtf8());
            return true;
        }();
        (void)configured;
        clear();
    }
    ~Config() { clear(); }
    Config(const Config &) = delete;
    Config &operator=(const Config &) = delete;

    // Adds a data source name to the system's list (odbc.ini) or the user's (user.ini).
    void addDataSource(const QString &name, const QString &driver, const Attributes &attributes,
                       bool system = false) {
        QString text = QStringLiteral("[%1]\nDriver=%2\n").arg(name, driver);
        for (const auto &[key, value] : attributes) text += key + QLatin1Char('=') + value + '\n';
        append(system ? QStringLiteral("odbc.ini") : QStringLiteral("user.ini"),
               text + QLatin1Char('\n'));
    }
    // Adds a driver of that name for the library (a name longer than the driver manager's
    // buffers, say).
    void addDriver(const QString &name, const QString &library) {
        append(QStringLiteral("odbcinst.ini"),
               QStringLiteral("[%1]\nDriver=%2\n\n").arg(name, library));
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }

private:
    void clear() {
        for (const char *name : {"odbc.ini", "user.ini"}) {
            QFile file(path(QLatin1String(name)));
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        }
    }
    void append(const QString &name, const QString &text) {
        QFile file(path(name));
        file.open(QIODevice::Append);
        file.write(text.toUtf8());
    }
    QTemporaryDir *m_dir = nullptr;
};
} // namespace odbctest
