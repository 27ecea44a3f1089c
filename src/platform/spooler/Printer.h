// platform/spooler/Printer.h: one installed printer as the program's printer object: its
// device name, port and driver, the settings a job takes (orientation, paper and bin numbers,
// copies, two-sided mode, print quality, track-default) and its document: text output, new
// page, end document, kill document and paint picture. Drawing goes to a PDF at the printer's
// resolution with the origin at the printable corner; ending the document hands the PDF to the
// printer's driver.
#pragma once
#include "platform/devices/PrinterDevice.h"
#include "platform/spooler/PrinterDriver.h"

#include <QImage>
#include <QSizeF>
#include <memory>
#include <optional>

namespace spooler {

class Printer : public devices::PrinterDevice {
public:
    explicit Printer(std::shared_ptr<PrinterDriver> driver);
    ~Printer() override;

    PrinterDriver &driver() const { return *m_driver; }
    QString port() const { return m_driver->port(); }
    // The model name the driver reports; its description's nickname when it reports none.
    QString driverName() const;
    // Nothing when the driver cannot be asked; read once and kept after the first answer.
    std::optional<Capabilities> capabilities() const;
    // The printable area of the current paper as the driver gives it (0 when the printer cannot
    // be reached): the page dimension the connected test asks for.
    double pageHeightTwips() const;
    double pageWidthTwips() const;

    // Settings. Each setter keeps the value only when the printer offers it, so reading back
    // tells whether it was taken.
    int orientation() const { return m_orientation; } // 1 portrait, 2 landscape
    void setOrientation(int orientation);
    int paperSize() const { return m_paper; }
    void setPaperSize(int paperNumber);
    // A paper of its own size (hundredths of a millimetre, width and length of the sheet held
    // upright) in place of the paper of the list, without unprintable edges: the pages of the
    // built-in PDF printer are the document's own. None goes back to the listed paper.
    void setCustomPaper(std::optional<QSizeF> size);
    std::optional<QSizeF> customPaper() const { return m_customPaper; }
    int paperBin() const { return m_bin; }
    void setPaperBin(int binNumber);
    int copies() const { return m_copies; }
    void setCopies(int copies);
    int duplex() const { return m_duplex; } // 1 one-sided, 2 long edge, 3 short edge
    void setDuplex(int mode);
    int printQuality() const { return m_quality; } // -1 draft ... -4 high, or dots per inch
    void setPrintQuality(int quality);
    bool trackDefault() const { return m_trackDefault; }
    void setTrackDefault(bool track) { m_trackDefault = track; }
    // The resolution drawn jobs are rendered at: the print quality when it is one, else the
    // printer's default resolution, else 300.
    int jobResolution() const;
    // A resolution for a printer whose driver tells none (raw queues).
    void setFallbackResolution(int dpi);

    // The document: the first output starts it, endDoc hands it to the driver, killDoc drops it.
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString documentName() const { return m_documentName; }
    // Prints the text as one line at the print position (the page's top-left corner at first)
    // and moves the position to the start of the next line; an empty text only opens the job
    // (or the page).
    bool printText(const QString &text);
    // Ends the page. The next page starts with the next output through printText or
    // paintPicture, so a document ended right after a new page gets no blank page.
    bool newPage();
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    bool endDoc();
    bool killDoc();
    // Paints the picture into the rectangle given in the current scale.
    bool paintPicture(const QImage &image, double x, double y, double width, double height);
    bool isDocumentOpen() const { return isPrinting(); }

private:
    bool ensureDocument();
    // The document, and the page ended last started.
    bool ensurePage();
    void applyPage();
    const Paper *currentPaper() const;

    std::shared_ptr<PrinterDriver> m_driver;
    mutable std::optional<Capabilities> m_caps;
    int m_orientation = 1;
    int m_paper = -10;
    std::optional<QSizeF> m_customPaper;
    int m_bin = 7;
    int m_copies = 1;
    int m_duplex = 1;
    int m_quality = 0;
    int m_fallbackResolution = 0;
    bool m_trackDefault = false;
    QString m_documentName;
    QString m_pdfPath;
    bool m_pagePending = false;
    double m_currentX = 0; // in the current scale
    double m_currentY = 0;
};

} // namespace spooler
