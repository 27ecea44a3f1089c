// Loads a comma-separated file through the text data source (ado::Connection on the text
// driver's connection string, the file read into memory and every row walked through a
// rowset) and prints the rows per second and the peak memory of the process. Run by
// compare-sqlite.sh beside `sqlite3 .import` of the same file.
//
// The walk reads every field's value, as a merge reads a record: the values come typed (whole
// numbers, fractions, dates, texts) and the characters of the texts are counted. A label turns
// a number or a date into text in its own format when it draws it, whatever the data source;
// with --as-text every value is also turned into text by QVariant::toString, which the earlier
// figures of this program included.
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bool asText = argc == 3 && qstrcmp(argv[1], "--as-text") == 0;
    if (argc != 2 + int(asText)) {
        std::fprintf(stderr, "usage: bench_textfile [--as-text] FILE.csv\n");
        return 2;
    }
    const QFileInfo file(QString::fromLocal8Bit(argv[argc - 1]));
    QElapsedTimer timer;
    timer.start();
    auto connection = std::make_shared<ado::Connection>();
    connection->setConnectionString(
        QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DBQ=%1;Driver={Microsoft Text "
                       "Driver (*.txt; *.csv)};Extensions=*;\"")
            .arg(file.absolutePath()));
    if (!connection->open()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection->lastError()));
        return 1;
    }
    ado::Command command;
    command.activeConnection = connection;
    command.commandText = QStringLiteral("select * from [%1]").arg(file.fileName());
    command.commandType = ado::adCmdText;
    ado::Recordset rows;
    if (!rows.open(command, ado::adOpenStatic, ado::adLockReadOnly)) {
        std::fprintf(stderr, "%s\n", qPrintable(rows.lastError()));
        return 1;
    }
    const double loaded = double(timer.elapsed()) / 1000.0;
    int64_t count = 0, characters = 0, others = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++count)
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QVariant value = rows.value(i);
            if (asText || value.typeId() == QMetaType::QString)
                characters += value.toString().size();
            else
                others += value.isValid();
        }
    const double seconds = double(timer.elapsed()) / 1000.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto secondsOf = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    const double processor = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    std::printf("text data source%s: %lld rows (%lld characters, %lld other values) loaded in "
                "%.2f s, walked in %.2f s, total %.2f s (processor %.2f s): %.0f rows/s, peak "
                "memory %.0f MB\n",
                asText ? " (values as text)" : "", static_cast<long long>(count),
                static_cast<long long>(characters), static_cast<long long>(others), loaded,
                seconds - loaded, seconds, processor, double(count) / seconds,
                double(usage.ru_maxrss) / 1024.0);
    return 0;
}
