// lwaibuild <dictionary> <licence> <table>: writes the application-identifier table from GS1's
// barcode syntax dictionary; the dictionary's copyright lines and the licence go into the
// table's notice.
#include "barcode/object/clsUccAIDB.h"
#include "barcode/object/modUccAIDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// Gives main its exit code, so each error path there is one return statement: the reason goes to
// stderr and the result is 1.
int fail(const QString &message) {
    std::fprintf(stderr, "lwaibuild: %s\n", qPrintable(message));
    return 1;
}

// text is filled only once the file is open, so a file that cannot be opened gives false and
// leaves it as it was. An empty file counts as read.
bool readText(const char *path, QString &text) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return fail(QStringLiteral("usage: lwaibuild <dictionary> <licence> <table>"));
    QString dictionary, licence;
    if (!readText(argv[1], dictionary)) return fail(QStringLiteral("cannot read the dictionary"));
    if (!readText(argv[2], licence)) return fail(QStringLiteral("cannot read the licence"));
    const std::vector<clsUccAIRow> rows = modUccAIDictionary::parseDictionary(dictionary);
    // A dictionary that parses to nothing ends the run here, before the folder is made or createDB
    // is called.
    if (rows.empty()) return fail(QStringLiteral("the dictionary holds no entries"));
    const QString notice = QStringLiteral("Application identifiers from the GS1 Barcode Syntax "
                                          "Dictionary.\n") +
                           modUccAIDictionary::getNotice(dictionary) + QStringLiteral("\n\n") +
                           licence;
    const QString path = QString::fromLocal8Bit(argv[3]);
    // Missing parent folders are made too, so the table can go into a folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!clsUccAIDB::createDB(path, rows, notice, &error)) return fail(error);
    std::printf("lwaibuild: %zu application identifiers\n", rows.size());
    return 0;
}
