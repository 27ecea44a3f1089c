// platform/spooler/VirtualPdfDriver.h: the printer that is always there, "Labelwright PDF":
// each drawn job becomes a PDF file, each raw job a ".prn" file, in the folder
// LABELWRIGHT_PDF_DIR names (else the current folder), named after the document with a number
// added rather than overwriting an earlier file. It needs no print server.
#pragma once
#include "platform/spooler/PrinterDriver.h"

#include <functional>

namespace spooler {

inline const QString kPdfPrinterName = QStringLiteral("Labelwright PDF");

class VirtualPdfDriver : public PrinterDriver {
public:
    QString name() const override { return kPdfPrinterName; }
    QString port() const override;
    QString makeAndModel() const override { return kPdfPrinterName; }
    QString nickName() const override { return {}; }
    bool isReachable() const override { return true; }
    // A card is a card-sized page, a roll label a label-sized one, as a user expects of a PDF.
    bool pagesFitTheDocument() const override { return true; }
    std::optional<Capabilities> capabilities() const override;
    bool submitPdf(const QString &pdfPath, const JobSettings &settings) override;
    std::unique_ptr<RawJobSink> startRawJob(const QString &title) override;

    // The folder the files go to.
    static QString outputFolder();
    // The file a job of that title goes to: the title's base name (without folders and without
    // a ".lbw" extension) with the extension, or with "-1", "-2"... added when taken.
    static QString outputPath(const QString &title, const QString &extension);
};

// Where the console hears of each file written ("" for the default: a line on standard output).
using OutputNotice = std::function<void(const QString &path)>;
void setOutputNotice(OutputNotice notice);
void announceOutput(const QString &path);

} // namespace spooler
