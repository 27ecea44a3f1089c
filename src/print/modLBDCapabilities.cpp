// What a printer can do and is set to.
#include "print/modLBD.h"

#include "foundation/modMeasurements.h"
#include "platform/vb/VbNumber.h"

#include <cmath>

namespace modLBD {

namespace {
// Paper number answered when there is no printer, and listed when the driver names no papers.
constexpr int32_t kStandByPaper = -10;
constexpr int32_t kAutoBin = 7;
constexpr int32_t kHimetric = 11; // unit code of hundredths of a millimetre

// Rounds to whole mils, a tie going to the even number: a width of 21000 (210 mm) is 8267.7 mils
// and becomes 8268.
int32_t himetricToMils(int value) {
    return int32_t(vb::roundHalfEven(modMeasurements::convertToMils(kHimetric, value)));
}

// An empty answer means that the printer could not be asked; the list routines below return an
// empty list for it, while an answer without entries gives their stand-by entry.
std::optional<spooler::Capabilities> caps(const PrinterObject &printer) {
    if (!printer) return std::nullopt;
    return printer->capabilities();
}
} // namespace

// Never below 1, even when the driver reports 0 or a negative count.
int32_t getMaxCopies(const PrinterObject &printer) {
    const auto c = caps(printer);
    return c ? std::max(1, c->maxCopies) : 1;
}

// The print quality holds either a resolution (positive) or one of the negative quality codes, so
// only a positive value is a DPI: 600 answers 600, while -4 answers 300.
int32_t getPrinterDPI(const PrinterObject &printer) {
    if (!printer) return 300;
    return printer->printQuality() > 0 ? printer->printQuality() : 300;
}

int32_t getPrinterBinNumber(const PrinterObject &printer) {
    return printer ? printer->paperBin() : kAutoBin;
}

int32_t getPrinterPaperNumber(const PrinterObject &printer) {
    return printer ? printer->paperSize() : kStandByPaper;
}

// Folds every value other than 1 into 2, so callers have just two cases to handle.
int32_t getPrinterOrientation(const PrinterObject &printer) {
    if (!printer) return 1;
    return printer->orientation() == 1 ? 1 : 2;
}

// Both two-sided modes, 2 and 3, count as duplex; setPrinterDuplex relies on this when it has to
// fall back from one to the other.
bool isPrinterDuplex(const PrinterObject &printer) {
    return printer && (printer->duplex() == 2 || printer->duplex() == 3);
}

// The counterpart of getPrinterDPI: only the codes -4 to -1 pass, and a resolution such as 600
// reads as 0.
int32_t getPrinterQuality(const PrinterObject &printer) {
    if (!printer) return 0;
    const int32_t q = printer->printQuality();
    return q >= -4 && q <= -1 ? q : 0;
}

// Like the setters below, it writes only when the value differs and then reads the setting back,
// because the printer may refuse it; true means that the printer now reports the wanted value.
bool setPrinterBinNumber(const PrinterObject &printer, int32_t bin) {
    if (!printer) return false;
    if (getPrinterBinNumber(printer) == bin) return true;
    printer->setPaperBin(bin);
    return getPrinterBinNumber(printer) == bin;
}

bool setPrinterPaperNumber(const PrinterObject &printer, int16_t paper) {
    if (!printer) return false;
    if (getPrinterPaperNumber(printer) == paper) return true;
    printer->setPaperSize(paper);
    return getPrinterPaperNumber(printer) == paper;
}

// Expects 1 or 2. The comparison uses the folded reading, which gives no other values, so a
// different number cannot answer true.
bool setPrinterOrientation(const PrinterObject &printer, int32_t orientation) {
    if (!printer) return false;
    if (getPrinterOrientation(printer) == orientation) return true;
    printer->setOrientation(orientation == 1 ? 1 : 2);
    return getPrinterOrientation(printer) == orientation;
}

bool setPrinterDuplex(const PrinterObject &printer, bool on) {
    if (!printer) return false;
    // A printer already in mode 3 counts as on and is left in that mode.
    if (isPrinterDuplex(printer) == on) return true;
    if (on) {
        printer->setDuplex(2);
        // A printer that did not take mode 2 is offered mode 3 before the call gives up.
        if (printer->duplex() != 2) printer->setDuplex(3);
    } else {
        printer->setDuplex(1);
    }
    return isPrinterDuplex(printer) == on;
}

bool setPrinterQuality(const PrinterObject &printer, int32_t quality) {
    if (!printer) return false;
    // A printer set to a resolution reads as 0 here, so asking for quality 0 answers true and
    // leaves the resolution in place.
    if (getPrinterQuality(printer) == quality) return true;
    // Only the four quality codes are written; a resolution is taken only when the printer
    // already reports exactly it.
    if (quality >= -4 && quality <= -1) printer->setPrintQuality(quality);
    // Compares the raw value, since getPrinterQuality would turn a resolution into 0. Asking for
    // 600 on a printer at 600 writes nothing and answers true.
    return printer->printQuality() == quality;
}

// Names, numbers and sizes are three lists in the order of the driver's papers, so one index means
// the same paper in all of them. Their stand-by entries match too: this name, number -10 and 8500
// by 11000 mils.
QStringList getPrinterPaperNames(const PrinterObject &printer) {
    const auto c = caps(printer);
    if (!c) return {};
    if (c->papers.isEmpty()) return {QStringLiteral("Default Page (8.5 * 11 In.)")};
    QStringList names;
    for (const auto &p : c->papers) names.append(p.name.trimmed());
    return names;
}

QStringList getPrinterPaperNumbers(const PrinterObject &printer) {
    const auto c = caps(printer);
    if (!c) return {};
    if (c->papers.isEmpty()) return {QString::number(kStandByPaper)};
    QStringList numbers;
    for (const auto &p : c->papers) numbers.append(QString::number(p.number));
    return numbers;
}

std::vector<clsBoundingBox> getPrinterPaperSizes(const PrinterObject &printer) {
    const auto c = caps(printer);
    if (!c) return {};
    if (c->papers.isEmpty()) return {clsBoundingBox(0, 0, 8500, 11000)};
    std::vector<clsBoundingBox> sizes;
    for (const auto &p : c->papers)
        sizes.emplace_back(0, 0, himetricToMils(p.width), himetricToMils(p.length));
    return sizes;
}

QStringList getPrinterBinNames(const PrinterObject &printer) {
    const auto c = caps(printer);
    if (!c) return {};
    if (c->bins.isEmpty()) return {QStringLiteral("Automatically Select")};
    QStringList names;
    for (const auto &b : c->bins) names.append(b.name.trimmed());
    return names;
}

QStringList getPrinterBinNumbers(const PrinterObject &printer) {
    const auto c = caps(printer);
    if (!c) return {};
    if (c->bins.isEmpty()) return {QString::number(kAutoBin)};
    QStringList numbers;
    for (const auto &b : c->bins) numbers.append(QString::number(b.number));
    return numbers;
}

// Works in mils and takes the first paper in the driver's order that passes, not the closest one.
// A landscape page of 11000 by 8500 is turned to 8500 by 11000 before the comparison. If the
// driver lists no papers, the stand-by entry is compared as well, so such a page answers -10 and
// not 0.
int32_t getMatchingPaperNumber(const PrinterObject &printer, double pageWidth, double pageHeight,
                               int32_t pageOrientation) {
    // Driver paper sizes are portrait.
    const double width = pageOrientation == 1 ? pageWidth : pageHeight;
    const double height = pageOrientation == 1 ? pageHeight : pageWidth;
    const QStringList numbers = getPrinterPaperNumbers(printer);
    const std::vector<clsBoundingBox> sizes = getPrinterPaperSizes(printer);
    // Each list comes from its own query of the driver; unequal lengths would make the shared
    // index point at the wrong paper or past the end.
    if (qsizetype(sizes.size()) != numbers.size()) return 0;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const auto &s = sizes[size_t(i)];
        if (std::abs(s.getWidth() - width) < 100 && std::abs(s.getHeight() - height) < 100)
            return numbers[i].toInt();
    }
    // Runs only after the whole list failed the first test, so a close match late in the list wins
    // over a wide paper listed earlier. A page 4000 wide and 11000 long gets an 8500 by 11000
    // paper here.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const auto &s = sizes[size_t(i)];
        if (std::abs(s.getHeight() - height) < 100 && s.getWidth() > width)
            return numbers[i].toInt();
    }
    return 0;
}

// Measures how far the length is from the nearest whole number of pitches, as a share of the
// length. For 11000 and 3600, n is 3, the rest is 200 and the share 0.018, so it passes; for 12000
// and 5000, n is 2, the rest 2000 and the share 0.167, so it fails. A pitch more than twice the
// length gives n = 0 and a share of 1, which fails too.
bool isNearMultiple(double length, double pitch) {
    if (pitch == 0 || length == 0) return false;
    const double n = vb::roundHalfEven(length / pitch);
    const double r = length - pitch * n;
    const double share = std::abs(r / length);
    // An infinite length or pitch ends up as NaN and answers false.
    return std::isfinite(share) && share <= 0.025;
}

bool getPapersFittingLabelPitch(const PrinterObject &printer, double minWidth, double labelPitch,
                                QStringList &paperNumbers, QStringList &paperNames) {
    // Cleared before any test, so a false answer leaves both lists empty and no result of an
    // earlier call remains.
    paperNumbers.clear();
    paperNames.clear();
    const QStringList numbers = getPrinterPaperNumbers(printer);
    const QStringList names = getPrinterPaperNames(printer);
    const std::vector<clsBoundingBox> sizes = getPrinterPaperSizes(printer);
    if (qsizetype(sizes.size()) != numbers.size() || numbers.isEmpty()) return false;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const auto &s = sizes[size_t(i)];
        // The pitch is checked against the paper's length as the driver lists it, without regard
        // to the printer's orientation.
        if (isNearMultiple(s.getHeight(), labelPitch) && s.getWidth() >= minWidth) {
            paperNumbers.append(numbers[i]);
            // The name list is a separate query and may be shorter; an empty name keeps both
            // result lists the same length.
            paperNames.append(i < names.size() ? names[i] : QString());
        }
    }
    return !paperNames.isEmpty();
}

// Width and height, in mils, are written only on success. The first paper with the number decides,
// and -10 finds the stand-by size when the driver lists no papers.
bool getPaperSize(const PrinterObject &printer, int16_t paperNumber, double &width,
                  double &height) {
    if (!arePrintersInstalled() || !isPrinterConnected(printer)) return false;
    const QStringList numbers = getPrinterPaperNumbers(printer);
    const std::vector<clsBoundingBox> sizes = getPrinterPaperSizes(printer);
    if (qsizetype(sizes.size()) != numbers.size()) return false;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers[i].toInt() != paperNumber) continue;
        width = sizes[size_t(i)].getWidth();
        height = sizes[size_t(i)].getHeight();
        return true;
    }
    return false;
}

clsPaperMetrics getPrinterPaperMetrics(const PrinterObject &printer, int16_t paperNumber) {
    clsPaperMetrics metrics;
    double width = 0, height = 0;
    // Without a size for the paper the metrics stay as constructed, and the printer, which may be
    // null here, is not touched.
    if (!getPaperSize(printer, paperNumber, width, height)) return metrics;
    metrics.paper_number(paperNumber);
    metrics.width(width);
    metrics.height(height);
    // The margins of the paper the printer is set to now, from its page in device pixels.
    const double dpiX = printer->dpiX(), dpiY = printer->dpiY();
    // The resolutions are doubles, so the divisions below keep their fractions. At 600 dpi an
    // offset of 150 pixels is 0.25 inch, or 250 mils; a physical width of 5100 with 4800 printable
    // pixels leaves 5100 - 4800 - 150 = 150 pixels, so the right margin is 250 mils as well.
    const int offsetX = printer->physicalOffsetX(), offsetY = printer->physicalOffsetY();
    metrics.left_offset(offsetX / dpiX * 1000);
    metrics.right_offset((printer->physicalWidth() - printer->widthPixels() - offsetX) / dpiX *
                         1000);
    metrics.top_offset(offsetY / dpiY * 1000);
    metrics.bottom_offset((printer->physicalHeight() - printer->heightPixels() - offsetY) / dpiY *
                          1000);
    return metrics;
}

} // namespace modLBD
