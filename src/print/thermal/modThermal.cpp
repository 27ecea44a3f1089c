#include "print/thermal/modThermal.h"

#include "barcode/object/clsBarcode.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "platform/codepage/Cp1252.h"
#include "platform/daziza/modDaziza.h"
#include "platform/devices/PrinterDevice.h"
#include "platform/spooler/PrinterDriver.h"
#include "platform/spooler/RawJobs.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "print/modLBD.h"
#include "print/thermal/clsThermalDrawing.h"
#include "print/thermal/modEPL2.h"
#include "print/thermal/modThermalDocument.h"

#include <QImage>
#include <limits>
#include <set>

namespace modThermal {

namespace {
// The name every raw job carries in the spooler.
const QString kDocumentName = QStringLiteral("Labelwright 2.0");

// Jobs in which a command was dropped because a length did not fit the printer's numbers.
std::set<int32_t> &jobsWithOverflow() {
    static std::set<int32_t> jobs;
    return jobs;
}

// Jobs of which a write was not taken whole: they are reported failed at their end.
std::set<int32_t> &jobsWithWriteFailure() {
    static std::set<int32_t> jobs;
    return jobs;
}

bool isEpl2(clsDrawContext *context) {
    return context && modThermalDocument::getContextPrinterType(context) == modLBD::kEpl2Thermal;
}

int32_t handleOf(clsDrawContext *context) {
    return context ? context->getDeviceInfo()->getHPrinter() : 0;
}

// Closes the job's printer; with finish the document is printed (true when the spooler took
// it), without it is dropped.
bool closeJob(clsDrawContext *context, int32_t handle, bool finish) {
    const bool taken = finish && spooler::endDocPrinter(handle);
    spooler::closePrinter(handle); // a document still open is dropped
    context->getDeviceInfo()->setHPrinter(0);
    return taken;
}
} // namespace

// ---- Job steps ----

bool startDoc(clsDrawContext *context) {
    if (!context) return false;
    const auto printer = std::dynamic_pointer_cast<devices::PrinterDevice>(
        context->getDeviceInfo()->getPrinterObject());
    if (!printer) return false;
    const int32_t handle = spooler::openPrinter(printer->deviceName());
    if (handle == 0) return false;
    // A document the spooler refuses is no job: the run fails at its start instead of writing
    // into nothing.
    if (!spooler::startDocPrinter(handle, kDocumentName)) {
        spooler::closePrinter(handle);
        return false;
    }
    context->getDeviceInfo()->setHPrinter(handle);
    jobsWithOverflow().erase(handle);
    jobsWithWriteFailure().erase(handle);
    if (!isEpl2(context) || !modEPL2::sendJobHeader(context, handle) ||
        jobsWithWriteFailure().count(handle)) {
        // A header the printer did not take whole would leave it set up wrongly: nothing prints.
        closeJob(context, handle, false);
        jobsWithWriteFailure().erase(handle);
        return false;
    }
    return true;
}

bool endDoc(clsDrawContext *context) {
    const int32_t handle = handleOf(context);
    if (handle == 0) return false;
    modEPL2::sendJobEnd(handle);
    // A job of which a part was lost is dropped rather than printed incomplete, and the run fails
    // with the spooler's reason.
    const bool written = jobsWithWriteFailure().erase(handle) == 0;
    const bool taken = closeJob(context, handle, written);
    if (jobsWithOverflow().erase(handle))
        modMisc::reportError(QStringLiteral("modThermal.endDoc"), vb::errOverflow);
    if (written && taken) return true;
    modMisc::reportError(QStringLiteral("modThermal.endDoc"), vb::errPrinter,
                         spooler::takeJobFailure());
    return false;
}

bool startPage(clsDrawContext *context) {
    const int32_t handle = handleOf(context);
    if (handle == 0) return false;
    spooler::startPagePrinter(handle);
    return isEpl2(context) && modEPL2::sendPageStart(handle);
}

bool endPage(clsDrawContext *context) {
    const int32_t handle = handleOf(context);
    if (handle == 0) return false;
    const bool ended = isEpl2(context) && modEPL2::sendPageEnd(context);
    spooler::endPagePrinter(handle);
    return ended;
}

bool abortDoc(clsDrawContext *context) {
    const int32_t handle = handleOf(context);
    if (handle == 0) return false;
    // No "P": the label being built is not printed, and the spooler drops the whole job.
    spooler::endPagePrinter(handle);
    closeJob(context, handle, false);
    jobsWithOverflow().erase(handle);
    jobsWithWriteFailure().erase(handle);
    return true;
}

bool paintPicture(clsDrawContext *context, const QImage &picture, double x, double y, double width,
                  double height) {
    if (!isEpl2(context)) return false;
    return modEPL2::sendGraphic(context, picture, x, y, width, height);
}

int32_t setCopies(clsDrawContext *context) {
    if (!context) return 0;
    if (!isEpl2(context)) return 1;
    return modEPL2::setCopies(context->getPrintContext()->getNumDuplicateCopies());
}

// ---- Raw output ----

int32_t writeRaw(int32_t handle, const QByteArray &bytes) {
    if (handle == 0) return 0;
    const int32_t taken = spooler::writePrinter(handle, bytes);
    if (taken != bytes.size()) jobsWithWriteFailure().insert(handle);
    return taken;
}

int32_t writeRaw(int32_t handle, const QString &text) {
    if (handle == 0) return 0;
    return writeRaw(handle, cp1252::fromUnicode(text));
}

QByteArray getMonochromeBits(const QImage &picture, int32_t width, int32_t height) {
    const int32_t size = modDaziza::lbwGetDIBSize(width, height);
    if (size == 0 || picture.isNull()) return {};
    const QImage fitted =
        picture.width() == width && picture.height() == height
            ? picture
            : picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray buffer(qsizetype(size) + 1, char(0xFF));
    int32_t count = 0;
    modDaziza::lbwGetDIBBits(fitted, 0, 0, width, height, buffer, count);
    buffer.truncate(count);
    return buffer;
}

void noteOverflow(int32_t handle) {
    if (handle != 0) jobsWithOverflow().insert(handle);
}

// ---- Drawing entries ----

bool drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              int32_t thickness) {
    return isEpl2(context) && modEPL2::sendLine(context, x1, y1, x2, y2, thickness);
}

bool drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   double thickness) {
    if (!isEpl2(context)) return false;
    const double mils = vb::roundHalfEven(thickness);
    if (!(mils >= std::numeric_limits<int32_t>::min() &&
          mils <= std::numeric_limits<int32_t>::max())) {
        noteOverflow(handleOf(context));
        return false;
    }
    return modEPL2::sendBox(context, x1, y1, x2, y2, int32_t(mils));
}

bool fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return isEpl2(context) && modEPL2::sendFilledBox(context, x1, y1, x2, y2);
}

bool drawText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF, int32_t left,
              int32_t top, int32_t width, int32_t height) {
    return isEpl2(context) && modEPL2::sendText(context, layout, textRTF, left, top, width, height);
}

bool drawImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y, int32_t width,
               int32_t height, bool keepAspect) {
    return isEpl2(context) && modEPL2::sendImage(context, picture, x, y, width, height, keepAspect);
}

bool drawBarcode(clsDrawContext *context, ILabelObject *barcode) {
    return isEpl2(context) && modEPL2::sendBarcode(context, dynamic_cast<clsBarcode *>(barcode));
}

bool drawBarcode2d(clsDrawContext *context, ILabelObject *barcode2d) {
    return isEpl2(context) && modEPL2::sendBarcode2d(context, barcode2d);
}

void registerThermalPrinting() {
    static clsThermalDrawing entries;
    modThermalDrawing::install(&entries);
}

} // namespace modThermal
