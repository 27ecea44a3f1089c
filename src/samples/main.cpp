// lwsamples <folder>: writes the sample documents Labelwright ships into the folder.
#include "modSampleDocuments.h"

#include "platform/spooler/VirtualPdfDriver.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lwsamples <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) return 1;
    modSampleDocuments::registerClasses();
    const auto sheet = modSampleDocuments::makeAddressSheet(spooler::kPdfPrinterName);
    if (!modSampleDocuments::writeDocument(sheet,
                                           folder.filePath(QStringLiteral("Address Labels.lbw")))) {
        std::fprintf(stderr, "lwsamples: cannot write the samples\n");
        return 1;
    }
    return 0;
}
