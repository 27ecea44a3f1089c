// lwsamples <folder>: writes the sample documents Labelwright ships into the folder.
// lwsamples --merge <text file> <document>: writes the benchmark's merge sheet over the text
// data file (a CSV file with its schema.ini) printing on the built-in PDF printer.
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
    if (!merge && arguments.size() != 1) {
        std::fprintf(stderr, "usage: lwsamples <folder> | --merge <text file> <document>\n");
        return 2;
    }
    modSampleDocuments::registerClasses();
    bool written = false;
    if (merge) {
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
