// print/engine/modWPL32.h: the Windows-printer back end: a print session on the printer object
// of the context's document (the spooler's printer, which writes every page drawn on it into
// one job and hands the job to its printer when the document ends). Without a printer object
// every step answers false (wpl32SetCopies 0) and does nothing.
#pragma once
#include "print/engine/IPrintSessionBackEnd.h"

#include <cstdint>

class QImage;
class clsDrawContext;

namespace modWPL32 {
// Gives the printer object the document's bin, paper, print quality and orientation; a setting
// the printer refuses leaves it as it was and the job goes on. A paper number beyond 16 bits is
// reported as "wpl32StartDoc" and answers false.
bool wpl32StartDoc(clsDrawContext *context);
// The printer object's copy count becomes the smaller of the context's duplicate copies and the
// driver's largest; the count it then reports is the answer (1 on a failure).
int32_t wpl32SetCopies(clsDrawContext *context);
// Opens the printer object's job with its first output, or the page ended last.
bool wpl32StartPage(clsDrawContext *context);
// The picture stretched over (x, y, width, height) of the page, in the page's scale.
bool wpl32PaintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                       double width, double height);
// The page is finished; later output goes to a new page.
bool wpl32EndPage(clsDrawContext *context);
// The spooler drops the job.
bool wpl32AbortDoc(clsDrawContext *context);
// The spooler prints the job; a job the printer refuses is reported as "wpl32EndDoc".
bool wpl32EndDoc(clsDrawContext *context);

// The steps above as a back end.
IPrintSessionBackEnd &backEnd();
} // namespace modWPL32
