// print/thermal/modThermal.h: the print back end of EPL2 thermal label printers (printer type
// 6). The job steps own one raw spooler job a run: the header when it starts, one spooler page
// a label. The drawing entries send a label object's command into that job instead of drawing
// it. The job's spooler handle lives in the draw context's device information (0: no job).
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

class QImage;
class clsDrawContext;
class ILabelObject;
class ITextLayout;

namespace modThermal {

// ---- Job steps ----
// Opens the printer of the context's device information, starts the raw document and writes
// the job header; false, with no job left open, when any of that fails.
bool startDoc(clsDrawContext *context);
// Ends and closes the job (the spooler prints it); false when no job was open, when a write of
// the job was not taken whole (the job is then dropped) or when the spooler refused the job;
// such a failure is reported with the spooler's reason. A job in which a command could not be
// built (a length too large for the printer) is reported once here.
bool endDoc(clsDrawContext *context);
// A spooler page and the label start; false without a job.
bool startPage(clsDrawContext *context);
// The label end ("P" and the copies) and the end of the spooler page.
bool endPage(clsDrawContext *context);
// Abandons the job: the spooler drops it, and the label being built is not printed.
bool abortDoc(clsDrawContext *context);
// A whole label as a picture, position and size in mils.
bool paintPicture(clsDrawContext *context, const QImage &picture, double x, double y, double width,
                  double height);
// The copies of each label the printer makes itself: the print context's duplicate copies
// (0 without a context, 1 when the document is no EPL2 printer's).
int32_t setCopies(clsDrawContext *context);

// ---- Raw output ----
// Hands the bytes to the job in one write; the bytes taken, 0 with handle 0. A write not taken
// whole marks the job failed.
int32_t writeRaw(int32_t handle, const QByteArray &bytes);
// The text as code-page-1252 bytes, one a character.
int32_t writeRaw(int32_t handle, const QString &text);
// The one-bit rows of the picture at width x height dots (stretched to that size when it has
// another); empty for an empty size.
QByteArray getMonochromeBits(const QImage &picture, int32_t width, int32_t height);
// Remembers that a command of the job was dropped because a length did not fit.
void noteOverflow(int32_t handle);

// ---- Drawing entries (nothing unless the context's document prints on an EPL2 printer) ----
bool drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              int32_t thickness);
// The thickness is rounded to whole mils.
bool drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   double thickness);
// "LO": the box filled black.
bool fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool drawText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF, int32_t left,
              int32_t top, int32_t width, int32_t height);
bool drawImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y, int32_t width,
               int32_t height, bool keepAspect);
bool drawBarcode(clsDrawContext *context, ILabelObject *barcode);
bool drawBarcode2d(clsDrawContext *context, ILabelObject *barcode2d);

// Installs the drawing entries for the label objects (start-up and tests call it once).
void registerThermalPrinting();

} // namespace modThermal
