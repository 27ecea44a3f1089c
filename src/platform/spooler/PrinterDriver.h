// platform/spooler/PrinterDriver.h: what a printer's driver tells and does: its capabilities
// (papers with their printable margins, bins, copies, two-sided printing, resolutions) and its
// jobs (a drawn job as a PDF file, a raw job as bytes). CUPS queues and the built-in PDF
// printer each have one.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace spooler {

// The name jobs carry in the spooler when the document gives none; the console banner begins
// with it too.
inline const QString kJobName = QStringLiteral("Labelwright 2.0");

struct Paper {
    int number = 0; // the paper number documents store
    QString name;   // shown to the user
    QString media;  // the printer's own media name
    int width = 0;  // hundredths of a millimetre, portrait
    int length = 0;
    int left = 0, right = 0, top = 0, bottom = 0; // unprintable margins, hundredths of a mm
};

struct Bin {
    int number = 0; // the bin number documents store
    QString name;
    QString keyword; // the printer's media-source keyword ("" for the built-in printer)
};

struct Capabilities {
    QList<Paper> papers; // empty: the driver lists none
    QList<Bin> bins;
    int maxCopies = 1;
    bool duplexLongEdge = false;  // two-sided printing turned on the long edge offered
    bool duplexShortEdge = false; // and on the short edge
    QList<int> resolutions;       // dots per inch
    int defaultResolution = 0;    // 0: the driver tells none
    int defaultPaper = 0;         // paper number, 0: none
    int defaultBin = 0;           // bin number, 0: none
};

// What a job asks of the printer, in the numbers the printer object holds.
struct JobSettings {
    QString title;
    int copies = 1;
    int paperNumber = 0;
    int binNumber = 0;
    int duplex = 1;       // 1 one-sided, 2 two-sided long edge, 3 two-sided short edge
    int orientation = 1;  // 1 portrait, 2 landscape
    int printQuality = 0; // -1 draft ... -4 high, or dots per inch
};

// One raw job on its way to the printer; written in pieces, then finished or cancelled.
class RawJobSink {
public:
    virtual ~RawJobSink() = default;
    virtual bool write(const QByteArray &bytes) = 0;
    virtual bool finish() = 0;
    virtual void cancel() = 0;
};

// The reason the last failed step of a job gave (the print server's or the file system's own
// words), kept for the message that reports the failure; "" when none was recorded. Taking it
// clears it.
void setJobFailure(const QString &reason);
QString takeJobFailure();

class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;
    virtual QString name() const = 0;
    virtual QString port() const = 0;         // where the output goes (the device URI)
    virtual QString makeAndModel() const = 0; // the driver's own name of the printer model
    virtual QString nickName() const = 0;     // the driver description's nickname, if any
    virtual bool isReachable() const = 0;
    // A printer whose pages are made to the document's own size (a PDF file), not to paper.
    virtual bool pagesFitTheDocument() const { return false; }
    // Nothing when the driver cannot be asked.
    virtual std::optional<Capabilities> capabilities() const = 0;
    // Hands a finished PDF file to the printer; the file may be moved or removed.
    virtual bool submitPdf(const QString &pdfPath, const JobSettings &settings) = 0;
    virtual std::unique_ptr<RawJobSink> startRawJob(const QString &title) = 0;
};

} // namespace spooler
