// lwsamples <folder>: writes the sample documents Labelwright ships into the folder.
// lwsamples --merge <text file> <document>: writes the benchmark's merge sheet over the text
// data file (a CSV file with its schema.ini) printing on the built-in PDF printer.
// lwsamples --stock <database> <document> [--pictures]: writes the memory benchmark's sheet over
// the table Stock (Name, and Photo with --pictures) of an SQLite file, on the PDF printer.
#include "modSampleDocuments.h"

#include "foundation/modFontConfiguration.h"
#include "platform/spooler/VirtualPdfDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    // The fonts documents name resolve alike on every machine.
    modFilePaths::useShippedFontConfiguration();
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool merge = arguments.size() == 3 && arguments[0] == QLatin1String("--merge");
    const bool stock = (arguments.size() == 3 ||
                        (arguments.size() == 4 && arguments[3] == QLatin1String("--pictures"))) &&
                       arguments[0] == QLatin1String("--stock");
    if (!merge && !stock && arguments.size() != 1) {
        std::fprintf(stderr, "usage: lwsamples <folder> | --merge <text file> <document> | "
                             "--stock <database> <document> [--pictures]\n");
        return 2;
    }
    modSampleDocuments::registerClasses();
    bool written = false;
    if (stock) {
        written = modSampleDocuments::writeDocument(
            modSampleDocuments::makeStockSheet(spooler::kPdfPrinterName,
                                               QFileInfo(arguments[1]).absoluteFilePath(),
                                               arguments.size() == 4),
            arguments[2]);
    } else if (merge) {
        const QString textFile = QFileInfo(arguments[1]).absoluteFilePath();
        written = modSampleDocuments::writeDocument(
            modSampleDocuments::makeMergeSheet(spooler::kPdfPrinterName, textFile), arguments[2]);
    } else {
        const QDir folder(arguments[0]);
        written = QDir().mkpath(folder.path()) &&
                  modSampleDocuments::writeDocument(
                      modSampleDocuments::makeAddressSheet(spooler::kPdfPrinterName),
                      folder.filePath(QStringLiteral("Address Labels.lbw")));
    }
    if (!written) std::fprintf(stderr, "lwsamples: cannot write the documents\n");
    return written ? 0 : 1;
}
