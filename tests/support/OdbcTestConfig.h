// The ODBC configuration of one test: its own driver list (the installed SQLite and PostgreSQL
// ODBC drivers, by path), system data sources and user data sources, in a temporary folder that
// ODBCSYSINI and ODBCINI point to while the object lives. The machine's own /etc/odbc.ini and
// ~/.odbc.ini are never read.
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
        m_oldSystem = qgetenv("ODBCSYSINI");
        m_oldUser = qgetenv("ODBCINI");
        write(QStringLiteral("odbcinst.ini"),
              QStringLiteral("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1\n\n"
                             "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver\n"
                             "Driver=%2\n")
                  .arg(driverLibrary(QStringLiteral("libsqlite3odbc.so")),
                       driverLibrary(QStringLiteral("psqlodbcw.so"))));
        write(QStringLiteral("odbc.ini"), QString());
        write(QStringLiteral("user.ini"), QString());
        qputenv("ODBCSYSINI", m_dir.path().toUtf8());
        qputenv("ODBCINI", m_dir.filePath(QStringLiteral("user.ini")).toUtf8());
    }
    ~Config() {
        restore("ODBCSYSINI", m_oldSystem);
        restore("ODBCINI", m_oldUser);
    }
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
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QString &text) {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }

private:
    void append(const QString &name, const QString &text) {
        QFile file(path(name));
        file.open(QIODevice::Append);
        file.write(text.toUtf8());
    }
    static void restore(const char *name, const QByteArray &old) {
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
    QTemporaryDir m_dir;
    QByteArray m_oldSystem;
    QByteArray m_oldUser;
};
} // namespace odbctest
