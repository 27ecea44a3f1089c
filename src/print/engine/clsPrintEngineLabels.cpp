// Label placement: the cell of a label on the sheet, its position on the device, the label drawn
// there and the crop marks around it; the magnetic stripe of card printers.
#include "print/engine/clsPrintEngine.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "graphics/clsClipControl.h"
#include "graphics/modBorder.h"
#include "objects/clsIDModules.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Region.h"
#include "platform/spooler/Printer.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modLBDSession.h"
#include "print/engine/modPrint.h"
#include "text/modMessages.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int32_t kPrinterDevice = 1;
constexpr int32_t kReplaceClip = 5;

// The cell within the sheet's R x C cells; a layout without rows or columns has cell 0 only.
int32_t cellOnSheet(int32_t cellIndex, int32_t rows, int32_t columns) {
    const int64_t cells = int64_t(rows) * columns;
    return cells > 0 ? int32_t(cellIndex % cells) : 0;
}
} // namespace

int32_t clsPrintEngine::getLabelRow(int32_t cellIndex, int32_t rows, int32_t columns, bool,
                                    bool downFirst) {
    if (rows < 1 || columns < 1) return 0;
    const int32_t n = cellOnSheet(cellIndex, rows, columns);
    return downFirst ? n % rows : n / columns;
}

int32_t clsPrintEngine::getLabelColumn(int32_t cellIndex, int32_t rows, int32_t columns,
                                       bool mirrored, bool downFirst) {
    if (rows < 1 || columns < 1) return 0;
    const int32_t n = cellOnSheet(cellIndex, rows, columns);
    const int32_t column = downFirst ? n / rows : n % columns;
    return mirrored ? columns - 1 - column : column;
}

void clsPrintEngine::getPrintableMargins(const clsPaperMetrics &metrics, int32_t pageOrientation,
                                         double &left, double &right, double &top, double &bottom) {
    if (pageOrientation == 1) {
        left = metrics.left_offset();
        right = metrics.right_offset();
        top = metrics.top_offset();
        bottom = metrics.bottom_offset();
    } else {
        left = metrics.top_offset();
        right = metrics.bottom_offset();
        top = metrics.right_offset();
        bottom = metrics.left_offset();
    }
}

namespace {
// The paper (or a thermal printer's media) by the name the printer gives it, and its size (mils)
// in the document's unit; the pages of a printer that makes them to the document's size are
// named by their size alone.
QString describePaper(const clsDocument &document, clsPrinterSettings &settings, double width,
                      double height) {
    const int32_t unit = document.getDocumentSettings()->getDisplayUnit();
    QString paper = modMeasurements::formatLength(width, unit) + QStringLiteral(" x ") +
                    modMeasurements::formatLength(height, unit) + u' ' +
                    modMeasurements::getUnitAbbreviation(unit);
    const auto printer = settings.getPrinterObject();
    if (printer && !printer->customPaper()) {
        const qsizetype listed =
            settings.getPaperNumbers().indexOf(QString::number(settings.getPaperNumber()));
        const QString name = settings.getPaperNames().value(listed);
        if (!name.isEmpty()) paper = name + QStringLiteral(", ") + paper;
    }
    return paper;
}
} // namespace

bool clsPrintEngine::positionAndProcessLabel(clsDrawContext &context,
                                             const std::shared_ptr<clsCollLayers> &layers,
                                             bool mirrored, bool downFirst, bool printAsGraphics,
                                             bool inverted) {
    const auto document = context.getDocument();
    const auto page = document ? document->getPageSettings() : nullptr;
    const int32_t cell = context.getPrintContext()->getLabelPosition()->getCurrentPosition() - 1;
    if (!page || cell < 0) return true;
    const auto stock = page->getTemplateInfo();
    const LabelSheet &sheet = labelSheet(context);
    const double h = sheet.height;
    const double w = sheet.width;
    const int32_t rows = stock->getRows(), columns = stock->getColumns();
    double left = stock->getLeftMargin();
    if (mirrored) {
        // The back of the sheet: the columns laid out from the page's right edge.
        left = page->getPageWidth() - (stock->getLeftMargin() +
                                       (columns - 1) * stock->getColumnSeparation() + columns * w);
    }
    const int32_t row = getLabelRow(cell, rows, columns, mirrored, downFirst);
    const int32_t column = getLabelColumn(cell, rows, columns, mirrored, downFirst);
    const double x = (stock->getColumnSeparation() + w) * column + left;
    const double y = (h + stock->getRowSeparation()) * row + stock->getTopMargin();
    return processLabel(context, x, y, w, h, column, row, layers, printAsGraphics, inverted);
}

clsPrintEngine::DeviceScale clsPrintEngine::DeviceScale::of(const devices::Surface &d) {
    return {&d,
            d.scaleMode(),
            d.scaleLeft(),
            d.scaleTop(),
            d.scaleWidth(),
            d.scaleHeight(),
            d.widthPixels(),
            d.heightPixels(),
            d.dpiX(),
            d.dpiY()};
}

const clsPrintEngine::LabelSheet &clsPrintEngine::labelSheet(clsDrawContext &context) {
    if (m_labelSheet) return *m_labelSheet;
    LabelSheet sheet;
    const auto document = context.getDocument();
    const auto page = document->getPageSettings();
    const auto outline = page->getTemplateInfo()->getOutlineObject();
    sheet.height = outline ? outline->getLabelHeight() : 0;
    sheet.width = outline ? outline->getLabelWidth() : 0;
    const auto settings = document->getPrinterSettings();
    const int32_t paper = settings->getPaperNumber();
    const auto metrics = settings->getPaperMetrics(int16_t(std::clamp<int32_t>(
        paper, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())));
    // A thermal printer prints the page as its job's header declares it, across the media as
    // the preview shows it: no driver turns a landscape page across its paper, so the page is
    // placed as a portrait one (a landscape one was moved up by the difference of the media's
    // width and the page's height, its objects off the label).
    const int32_t orientation = context.isThermalPrinter() ? 1 : page->getPageOrientation();
    if (metrics)
        getPrintableMargins(*metrics, orientation, sheet.left, sheet.right, sheet.top,
                            sheet.bottom);
    if (context.getDeviceInfo()->getDeviceType() == kPrinterDevice) {
        // A printer whose pages are the document's own has no other paper to align on.
        const auto printer = settings->getPrinterObject();
        const double paperWidth = printer && printer->customPaper()
                                      ? printer->customPaper()->width() / 2.54
                                  : metrics ? metrics->width()
                                            : page->getPageWidth();
        modPrint::getAlignmentOffset(orientation, page->getPageAlignment(), page->getPageWidth(),
                                     page->getPageHeight(), paperWidth, sheet.alignX, sheet.alignY);
        sheet.calibrationX = settings->getXCaliberation();
        sheet.calibrationY = settings->getYCaliberation();
    }
    return *(m_labelSheet = sheet);
}

bool clsPrintEngine::processLabel(clsDrawContext &context, double x, double y, double w, double h,
                                  int32_t column, int32_t row,
                                  const std::shared_ptr<clsCollLayers> &layers,
                                  bool printAsGraphics, bool inverted) {
    const auto document = context.getDocument();
    const auto page = document->getPageSettings();
    const auto settings = document->getPrinterSettings();
    const LabelSheet &sheet = labelSheet(context);
    double left = sheet.left, right = sheet.right, top = sheet.top, bottom = sheet.bottom;
    const auto device = context.getDeviceInfo()->getDrawDevice();
    if (!device) {
        modMisc::reportError(QStringLiteral("processLabel"), vb::errObjectNotSet);
        return false;
    }
    if (context.getDeviceInfo()->getDeviceType() == kPrinterDevice) {
        // The printer draws from the corner of its printable area.
        x = x - left + sheet.calibrationX + sheet.alignX;
        y = y - top + sheet.calibrationY + sheet.alignY;
        right += left;
        bottom += top;
        left = 0;
        top = 0;
    }
    clsPrintContext *print = context.getPrintContext();
    PrintedLabel placed;
    placed.page = print->getPageContext()->getCurrentPosition();
    placed.sequence = print->getLabelContext()->getCurrentPosition();
    placed.cell = print->getLabelPosition()->getCurrentPosition() - 1;
    placed.row = row;
    placed.column = column;
    placed.x = x;
    placed.y = y;
    placed.width = w;
    placed.height = h;
    placed.side = m_walkSide;
    placed.record = m_walkRecord;
    // A thermal printer prints on its media alone: a label reaching past the media's edges
    // would be cut off or left out, so the run stops before anything is sent.
    if (context.getDeviceInfo()->getDeviceType() == kPrinterDevice && context.isThermalPrinter()) {
        const double dot = 1000.0 / std::max(1, device->dpiX()); // mils
        if (x + w > device->scaleWidth() + dot || y + h > device->scaleHeight() + dot) {
            modMessages::showStockDoesNotFitMediaMsg(
                settings->getPrinterName(),
                describePaper(*document, *settings, device->scaleWidth(), device->scaleHeight()),
                page->getTemplateInfo()->getProductName());
            return false;
        }
    }
    // Only a preview meets a cell beyond its picture (a printed run checked its stock against
    // the paper before it started): the cell is left out of the picture.
    placed.drawn = x < device->scaleWidth() && y < device->scaleHeight();
    modLBD::lbdLabelPlaced(&context, placed);
    if (!placed.drawn) return true;
    if (printAsGraphics)
        paintCardPicture(context, x, y, inverted);
    else
        drawLabelDirect(context, x, y, layers);
    return modBorder::drawCropMarks(device.get(), page->getTemplateInfo().get(),
                                    settings->getCropMarks(), left, right, top, bottom, x, y, w, h,
                                    row, column);
}

bool clsPrintEngine::stockFitsPaper(clsDrawContext &context, int32_t side) {
    if (context.isThermalPrinter()) return true;
    const auto document = context.getDocument();
    const auto page = document ? document->getPageSettings() : nullptr;
    const auto stock = page ? page->getTemplateInfo() : nullptr;
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    const auto printer = settings ? settings->getPrinterObject() : nullptr;
    if (!stock || !printer || printer->resolution() <= 0) return true;
    const LabelSheet sheet = labelSheet(context);
    m_labelSheet.reset();
    // The paper in the page walk's mils, whose origin is the printable corner. A dot's rounding
    // either way is no reach past it, and neither is the rounding of a paper size kept in whole
    // points (A4 is 595 points wide, 4 mils short of its 210 mm): a stock that fills its paper
    // edge to edge fits it.
    const double mil = 1000.0 / printer->resolution();
    const double slack = std::max(mil, 10.0);
    const double paperLeft = -printer->physicalOffsetX() * mil;
    const double paperTop = -printer->physicalOffsetY() * mil;
    const double paperRight = paperLeft + printer->physicalWidth() * mil;
    const double paperBottom = paperTop + printer->physicalHeight() * mil;
    const int32_t rows = std::max(stock->getRows(), 1), columns = std::max(stock->getColumns(), 1);
    const double w = sheet.width, h = sheet.height;
    // A cell as processLabel places it on a printer (the corners of the first and last cells
    // bound them all).
    const double shiftX = -sheet.left + sheet.calibrationX + sheet.alignX;
    const double shiftY = -sheet.top + sheet.calibrationY + sheet.alignY;
    const double lastX = double(columns - 1) * (stock->getColumnSeparation() + w);
    const double lastY = double(rows - 1) * (h + stock->getRowSeparation());
    const double top = stock->getTopMargin() + shiftY;
    bool fits = std::min(top, top + lastY) >= paperTop - slack &&
                std::max(top, top + lastY) + h <= paperBottom + slack;
    for (const bool mirrored : {false, true}) {
        if (side != 2 && mirrored != (side == 1)) continue;
        double left = stock->getLeftMargin();
        if (mirrored)
            left =
                page->getPageWidth() - (stock->getLeftMargin() +
                                        (columns - 1) * stock->getColumnSeparation() + columns * w);
        left += shiftX;
        // Written so that a length that is no number fits nowhere.
        fits = fits && std::min(left, left + lastX) >= paperLeft - slack &&
               std::max(left, left + lastX) + w <= paperRight + slack;
    }
    if (fits) return true;
    modMessages::showStockDoesNotFitPaperMsg(
        settings->getPrinterName(),
        describePaper(*document, *settings, paperRight - paperLeft, paperBottom - paperTop),
        stock->getProductName());
    return false;
}

bool clsPrintEngine::drawLabelDirect(clsDrawContext &context, double x, double y,
                                     const std::shared_ptr<clsCollLayers> &layers) {
    const auto device = context.getDeviceInfo()->getDrawDevice();
    if (!device || !layers) return false;
    clsClipControl clip;
    // The label shape in pixels is the same for every label of the walk while the device's
    // scale stays as it was: it is worked out once and copied.
    const DeviceScale scale = DeviceScale::of(*device);
    if (!m_labelClip || m_labelClip->scale != scale) {
        gdi::RegionPtr shape =
            context.getDocument()->getPageSettings()->getClipWin32RegionInPixels(device.get());
        m_labelClip = LabelClip{scale, std::shared_ptr<const gdi::Region>(std::move(shape))};
    }
    if (m_labelClip->region) {
        gdi::RegionPtr region = std::make_unique<gdi::Region>(*m_labelClip->region);
        if (clip.setClipRegion(device.get(), 0, region, kReplaceClip))
            clip.moveDeviceClipRegion(x, y);
    }
    const int32_t dx = int32_t(vb::roundHalfEven(x)), dy = int32_t(vb::roundHalfEven(y));
    layers->move(dx, dy);
    layers->draw(&context);
    layers->move(-dx, -dy);
    clip.restoreClipRegion();
    return true;
}

bool clsPrintEngine::printMagStripe(clsDrawContext &context) {
    const auto document = context.getDocument();
    if (!document) return false;
    if (!modLBD::isCardPrinterType(document->getPrinterSettings()->getPrinterType())) return true;
    const auto modules = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules());
    if (!modules) return true;
    const auto stripe = modules->getMagStripe();
    if (!stripe->isAnyTrackEnabled()) return true;
    stripe->draw(&context);
    // A track value the stripe could not encode as it stands stops the run.
    return !reportDataFault(context, m_walkHasRecords ? m_walkRecord : 0);
}
