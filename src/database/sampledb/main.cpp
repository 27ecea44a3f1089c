// lwsampledb <source.tsv> <database>: writes the sample data source from its text source.
// Lines starting with "#" are comments; the first other line names the columns with their
// declared types; every further line is one record of the table "Customers", fields separated
// by tabs, an empty field stored as Null. Each record gets an autonumber "ID". A picture field
// holds "shape colour form": a 24 by 24 pixel bitmap of a circle, square, diamond or triangle in
// that colour (hexadecimal RGB) on white, stored "wrapped" as an OLE bitmap object or "bare".
#include "database/modAccessBitmapObject.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {
int fail(const QString &message) {
    std::fprintf(stderr, "lwsampledb: %s\n", qPrintable(message));
    return 1;
}

bool inside(const QString &shape, double x, double y) {
    if (shape == QLatin1String("circle")) return x * x + y * y <= 1.0;
    if (shape == QLatin1String("square")) return std::abs(x) <= 0.8 && std::abs(y) <= 0.8;
    if (shape == QLatin1String("diamond")) return std::abs(x) + std::abs(y) <= 1.0;
    return y >= -0.8 && y <= 0.8 && std::abs(x) <= (y + 0.8) / 1.6; // triangle, apex up
}

// The bitmap file of a picture description, or empty bytes for a description it cannot read.
QByteArray pictureFile(const QString &description, bool &wrapped) {
    const QStringList parts = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3) return {};
    bool ok = false;
    const QRgb colour = 0xFF000000u | parts[1].toUInt(&ok, 16);
    if (!ok) return {};
    wrapped = parts[2] == QLatin1String("wrapped");
    QImage image(24, 24, QImage::Format_RGB888);
    for (int py = 0; py < 24; ++py)
        for (int px = 0; px < 24; ++px)
            image.setPixel(px, py,
                           inside(parts[0], (px - 11.5) / 11.0, (py - 11.5) / 11.0) ? colour
                                                                                    : 0xFFFFFFFFu);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return {};
    return buffer.data();
}

QVariant valueOf(const QString &text, const QString &declared, QString &error) {
    if (text.isEmpty()) return {};
    const QString type = declared.section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    if (type == QLatin1String("BOOLEAN")) return text == QLatin1String("True") ? 1 : 0;
    if (type == QLatin1String("INTEGER")) return text.toInt();
    if (type == QLatin1String("DOUBLE") || type == QLatin1String("CURRENCY"))
        return text.toDouble();
    if (type == QLatin1String("OLEOBJECT")) {
        bool wrapped = false;
        const QByteArray bitmap = pictureFile(text, wrapped);
        if (bitmap.isEmpty()) error = QStringLiteral("unreadable picture \"%1\"").arg(text);
        return wrapped ? modAccessBitmapObject::wrapBitmapFile(bitmap) : bitmap;
    }
    return text; // texts, and dates as their ISO text
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: lwsampledb <source.tsv> <database>"));
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + source.fileName());
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);
    QStringList columns;
    std::vector<QStringList> records;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        if (columns.isEmpty()) {
            columns = fields;
            continue;
        }
        if (fields.size() != columns.size())
            return fail(QStringLiteral("line %1: %2 fields, %3 columns")
                            .arg(lineNumber)
                            .arg(fields.size())
                            .arg(columns.size()));
        records.push_back(fields);
    }

    const QString path = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sample"));
        db.setDatabaseName(path);
        if (!db.open()) return fail(db.lastError().text());
        QSqlQuery query(db);
        QStringList definitions{QStringLiteral("\"ID\" INTEGER PRIMARY KEY")};
        QStringList names, marks;
        for (const QString &column : columns) {
            const QString name = column.section(QLatin1Char(' '), 0, 0);
            definitions << QLatin1Char('"') + name + QStringLiteral("\" ") +
                               column.section(QLatin1Char(' '), 1);
            names << QLatin1Char('"') + name + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        if (!query.exec(QStringLiteral("CREATE TABLE \"Customers\" (") +
                        definitions.join(QStringLiteral(", ")) + QLatin1Char(')')))
            return fail(query.lastError().text());
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO \"Customers\" (") +
                      names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (const QStringList &record : records) {
            for (qsizetype i = 0; i < record.size(); ++i) {
                QString error;
                query.addBindValue(
                    valueOf(record[i], columns[i].section(QLatin1Char(' '), 1), error));
                if (!error.isEmpty()) return fail(error);
            }
            if (!query.exec()) return fail(query.lastError().text());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sample"));
    std::printf("lwsampledb: %zu records\n", records.size());
    return 0;
}
