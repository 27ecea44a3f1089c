/*
 * Keeps one printer's settings within what its driver offers and draws its document into a
 * temporary PDF. The first output opens the file through ensureDocument, later output goes through
 * ensurePage, and endDoc closes the PDF and hands it to the driver with the settings held at that
 * moment. The capabilities, once read, are shared by the setters and the page geometry. Changes of
 * paper or orientation pass through applyPage, which rebuilds the page layout. The resolution
 * stays fixed while a document is open.
 */
#include "platform/spooler/Printer.h"

#include "platform/spooler/JobFiles.h"
#include "platform/spooler/MediaNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <malloc.h>
#include <mutex>

namespace spooler {

namespace {
// Letter's width of 21590 gives 12240 twips, or 612 points with the factor below.
constexpr double kTwipsPerHundredthMm = 1440.0 / 2540.0;
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
constexpr int kStandByPaper = -10; // the one paper listed when a driver lists none
// Accepted by setPaperBin when the driver lists no bins; it equals the starting value of m_bin.
constexpr int kAutoBin = 7;
constexpr int kDefaultResolution = 300;

// Each page of a PDF job is compressed through buffers of several megabytes that are freed
// again at once. By default the C library gives such blocks back to the system and asks for
// them again on the next page (page faults, and a flush of every core's address cache each
// time): a job of thousands of pages spent a fifth of its time so. The process keeps its freed
// memory for reuse instead, up to a bound; what it holds at its peak is unchanged.
void keepFreedMemoryForPages() {
    // The allocator's settings belong to the whole process, so they are made once, whichever
    // printer prints first.
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    });
}
} // namespace

// The base class is initialised before m_driver, so the name is read before the pointer is moved
// away. Paper and bin start from the driver's default, else the first one listed, else the values
// in the class. A default resolution of 0 leaves the quality open for setFallbackResolution.
Printer::Printer(std::shared_ptr<PrinterDriver> driver)
    : devices::PrinterDevice(driver->name(), kDefaultResolution), m_driver(std::move(driver)) {
    if (const auto caps = capabilities()) {
        if (caps->defaultPaper)
            m_paper = caps->defaultPaper;
        else if (!caps->papers.isEmpty())
            m_paper = caps->papers.first().number;
        if (caps->defaultBin)
            m_bin = caps->defaultBin;
        else if (!caps->bins.isEmpty())
            m_bin = caps->bins.first().number;
        m_quality = caps->defaultResolution;
    }
    applyPage();
}

// Drops a document still open, so its unfinished PDF is deleted and not printed.
Printer::~Printer() {
    killDoc();
}

QString Printer::driverName() const {
    const QString model = m_driver->makeAndModel();
    return model.isEmpty() ? m_driver->nickName() : model;
}

std::optional<Capabilities> Printer::capabilities() const {
    // Only an answer is kept: a driver that could not be asked is asked again at the next call.
    if (!m_caps) m_caps = m_driver->capabilities();
    return m_caps;
}

// Looks in the kept capabilities without asking the driver. The result points into m_caps and is
// null when no listed paper has the current number, in which case callers use Letter's size.
const Paper *Printer::currentPaper() const {
    if (!m_caps) return nullptr;
    for (const Paper &p : m_caps->papers)
        if (p.number == m_paper) return &p;
    return nullptr;
}

// Landscape swaps the two sides after the margins are taken off. Letter with margins of 635 all
// round leaves 20320 x 26670, so the width is 11520 twips upright and 15120 in landscape. A custom
// paper plays no part here.
double Printer::pageWidthTwips() const {
    if (!m_driver->isReachable()) return 0;
    const Paper *p = currentPaper();
    const double w = p ? p->width - p->left - p->right : 21590;
    const double l = p ? p->length - p->top - p->bottom : 27940;
    return (m_orientation == 2 ? l : w) * kTwipsPerHundredthMm;
}

double Printer::pageHeightTwips() const {
    if (!m_driver->isReachable()) return 0;
    const Paper *p = currentPaper();
    const double w = p ? p->width - p->left - p->right : 21590;
    const double l = p ? p->length - p->top - p->bottom : 27940;
    return (m_orientation == 2 ? w : l) * kTwipsPerHundredthMm;
}

void Printer::setOrientation(int orientation) {
    if (orientation != 1 && orientation != 2) return;
    m_orientation = orientation;
    applyPage();
}

void Printer::setPaperSize(int paperNumber) {
    const auto caps = capabilities();
    if (!caps) return;
    // With an empty list, the stand-by number is the one value that can be set.
    const bool offered = caps->papers.isEmpty()
                             ? paperNumber == kStandByPaper
                             : std::any_of(caps->papers.begin(), caps->papers.end(),
                                           [&](const Paper &p) { return p.number == paperNumber; });
    if (!offered) return;
    m_paper = paperNumber;
    applyPage();
}

void Printer::setPaperBin(int binNumber) {
    const auto caps = capabilities();
    if (!caps) return;
    const bool offered = caps->bins.isEmpty()
                             ? binNumber == kAutoBin
                             : std::any_of(caps->bins.begin(), caps->bins.end(),
                                           [&](const Bin &b) { return b.number == binNumber; });
    if (offered) m_bin = binNumber;
}

void Printer::setCopies(int copies) {
    const auto caps = capabilities();
    // Without an answer from the driver, a single copy is the limit.
    if (copies >= 1 && copies <= (caps ? caps->maxCopies : 1)) m_copies = copies;
}

void Printer::setDuplex(int mode) {
    const auto caps = capabilities();
    if (mode == 1 || (mode == 2 && caps && caps->duplexLongEdge) ||
        (mode == 3 && caps && caps->duplexShortEdge))
        m_duplex = mode;
}

// The levels -4 to -1 are taken without asking the driver, but a positive value must be among its
// resolutions. Zero and anything below -4 leave the quality as it was.
void Printer::setPrintQuality(int quality) {
    if (quality >= -4 && quality <= -1) {
        m_quality = quality;
    } else if (quality > 0) {
        const auto caps = capabilities();
        if (caps && caps->resolutions.contains(quality)) m_quality = quality;
    }
    if (!isPrinting()) setResolution(jobResolution());
}

// A quality level is not a resolution, so -4 on a driver with a default of 600 still gives 600. If
// the driver tells none, a fallback of 203 gives 203.
int Printer::jobResolution() const {
    if (m_quality > 0) return m_quality;
    const auto caps = capabilities();
    if (caps && caps->defaultResolution > 0) return caps->defaultResolution;
    if (m_fallbackResolution > 0) return m_fallbackResolution;
    return kDefaultResolution;
}

void Printer::setFallbackResolution(int dpi) {
    if (dpi <= 0) return;
    m_fallbackResolution = dpi;
    const auto caps = capabilities();
    // An explicit resolution or a driver's own default wins over the fallback; otherwise the
    // fallback replaces the quality, even a level such as -3.
    if (m_quality <= 0 && !(caps && caps->defaultResolution > 0)) m_quality = dpi;
    if (!isPrinting()) setResolution(jobResolution());
}

void Printer::setCustomPaper(std::optional<QSizeF> size) {
    if (size && (size->width() <= 0 || size->height() <= 0)) size.reset();
    m_customPaper = size;
    applyPage();
}

// Sizes go from hundredths of a millimetre to millimetres and margins to points: a margin of 635
// becomes 18. ExactMatch keeps Qt from swapping in a standard size that is merely close. The size
// is given upright, and the orientation turns it.
void Printer::applyPage() {
    if (m_customPaper) {
        const QPageSize size(m_customPaper.value() / 100.0, QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        setPageLayout(size, m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                      QMarginsF());
        if (!isPrinting()) setResolution(jobResolution());
        return;
    }
    const Paper *p = currentPaper();
    const int width = p ? p->width : 21590, length = p ? p->length : 27940;
    const QPageSize size(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const QMarginsF margins =
        p ? QMarginsF(p->left * kPointsPerHundredthMm, p->top * kPointsPerHundredthMm,
                      p->right * kPointsPerHundredthMm, p->bottom * kPointsPerHundredthMm)
          : QMarginsF();
    setPageLayout(size, m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                  margins);
    if (!isPrinting()) setResolution(jobResolution());
}

bool Printer::ensureDocument() {
    if (isPrinting()) return true;
    keepFreedMemoryForPages();
    m_pagePending = false;
    m_currentX = m_currentY = 0;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/labelwright-job-XXXXXX.pdf"));
    // The file object ends with this method, but the PDF must last until endDoc or killDoc removes
    // it.
    file.setAutoRemove(false);
    if (!openJobFile(file)) return false;
    m_pdfPath = file.fileName();
    file.close();
    // Resolution and layout are set before startDoc, since the setters leave the resolution alone
    // once printing has begun.
    setResolution(jobResolution());
    applyPage();
    if (!startDoc(m_pdfPath, m_documentName)) {
        setJobFailure(failure());
        // The file is removed before it is forgotten, so an ending signal between the two steps
        // still finds its name noted.
        QFile::remove(m_pdfPath);
        forgetJobFile(m_pdfPath);
        m_pdfPath.clear();
        return false;
    }
    return true;
}

bool Printer::ensurePage() {
    if (!ensureDocument()) return false;
    // A document just opened already has its first page, and ensureDocument has cleared the flag,
    // so no second page is started.
    if (!m_pagePending) return true;
    m_pagePending = false;
    if (PrinterDevice::newPage()) return true;
    // The job's file could not be written on the way (a full disk): the reason goes with the job.
    if (!failure().isEmpty()) setJobFailure(failure());
    return false;
}

bool Printer::printText(const QString &text) {
    if (!ensurePage()) return false;
    if (text.isEmpty()) return true; // opens the job or the page, and prints nothing
    print(m_currentX, m_currentY, text);
    m_currentX = 0;
    m_currentY += textHeight(text);
    return true;
}

// Starts a page still pending before marking the next one, so two calls in a row leave a blank
// page between them.
bool Printer::newPage() {
    if (!ensurePage()) return false;
    m_pagePending = true;
    m_currentX = m_currentY = 0;
    return true;
}

bool Printer::paintPicture(const QImage &image, double x, double y, double width, double height) {
    if (image.isNull() || !ensurePage()) return false;
    const int l = pixelX(x), t = pixelY(y);
    // The far edges are converted and subtracted, not the width and height, so pictures sharing an
    // edge coordinate meet on the same pixel without a rounding gap.
    const QRect target(l, t, pixelX(x + width) - l, pixelY(y + height) - t);
    return dc().drawImage(target, image, image.rect());
}

bool Printer::endDoc() {
    if (!isPrinting()) return false;
    m_pagePending = false;
    // A document that could not be written whole is no job: nothing incomplete reaches the
    // printer.
    if (!PrinterDevice::endDoc()) {
        setJobFailure(failure());
        QFile::remove(m_pdfPath);
        forgetJobFile(m_pdfPath);
        m_pdfPath.clear();
        return false;
    }
    JobSettings settings;
    settings.title = m_documentName.isEmpty() ? kJobName : m_documentName;
    settings.copies = m_copies;
    settings.paperNumber = m_paper;
    settings.binNumber = m_bin;
    settings.duplex = m_duplex;
    settings.orientation = m_orientation;
    settings.printQuality = m_quality;
    const bool ok = m_driver->submitPdf(m_pdfPath, settings);
    QFile::remove(m_pdfPath); // gone already when the driver kept it under another name
    forgetJobFile(m_pdfPath);
    m_pdfPath.clear();
    return ok;
}

// Closing the PDF comes first so that nothing is still writing it; the result is ignored because
// the file is deleted either way.
bool Printer::killDoc() {
    if (!isPrinting()) return false;
    m_pagePending = false;
    PrinterDevice::endDoc();
    QFile::remove(m_pdfPath);
    forgetJobFile(m_pdfPath);
    m_pdfPath.clear();
    return true;
}

} // namespace spooler
