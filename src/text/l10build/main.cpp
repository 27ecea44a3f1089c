// lwl10build <source.tsv> <store>: writes the localisation store from its text source.
// The source has a header line, then one row per key: the English text, then the French,
// Spanish and Dutch translations, separated by tabs; a line break inside a text is "{\n}".
// Keys are stored escaped and in the order of modL10::compareKeys; keys that differ only in
// case are refused, since the lookup could not tell them apart.
#include "text/modL10.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {
struct Row {
    QString key;
    QStringList translations;
};

int fail(const QString &message) {
    std::fprintf(stderr, "lwl10build: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: lwl10build <source.tsv> <store>"));
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + source.fileName());
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);
    in.readLine(); // header
    std::vector<Row> rows;
    int lineNumber = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty()) continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() > 4)
            return fail(QStringLiteral("line %1: more than four columns").arg(lineNumber));
        while (fields.size() < 4) fields << QString();
        QString english = fields.takeFirst();
        english.replace(QStringLiteral("{\\n}"), QStringLiteral("\r\n"));
        rows.push_back({modL10::escapeL10Key(english), fields});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return modL10::compareKeys(a.key, b.key) < 0;
    });
    for (size_t i = 1; i < rows.size(); ++i)
        if (modL10::compareKeys(rows[i - 1].key, rows[i].key) == 0)
            return fail(QStringLiteral("keys differ only in case: \"%1\" and \"%2\"")
                            .arg(rows[i - 1].key, rows[i].key));

    const QString storePath = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    QFile::remove(storePath);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
        db.setDatabaseName(storePath);
        if (!db.open()) return fail(db.lastError().text());
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("CREATE TABLE \"L10Strings\" (\"English\" TEXT NOT NULL, "
                                       "\"French\" TEXT, \"Spanish\" TEXT, \"Dutch\" TEXT)")))
            return fail(query.lastError().text());
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO \"L10Strings\" VALUES (?, ?, ?, ?)"));
        for (const Row &row : rows) {
            query.addBindValue(row.key);
            for (const QString &t : row.translations) query.addBindValue(t);
            if (!query.exec()) return fail(query.lastError().text());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
    std::printf("lwl10build: %zu keys\n", rows.size());
    return 0;
}
