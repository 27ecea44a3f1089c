// Loads a comma-separated file through the text data source (ado::Connection on the text
// driver's connection string, the file read into memory and every row walked through a
// rowset) and prints the rows per second and the peak memory of the process. Run by
// compare-sqlite.sh beside `sqlite3 .import` of the same file.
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
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_textfile FILE.csv\n");
        return 2;
    }
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));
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
    int64_t count = 0, characters = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++count)
        for (int i = 0; i < rows.fieldCount(); ++i) characters += rows.value(i).toString().size();
    const double seconds = double(timer.elapsed()) / 1000.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("text data source: %lld rows (%lld characters) loaded in %.2f s, walked in %.2f s "
                "total: %.0f rows/s, peak memory %.0f MB\n",
                static_cast<long long>(count), static_cast<long long>(characters), loaded, seconds,
                double(count) / seconds, double(usage.ru_maxrss) / 1024.0);
    return 0;
}
