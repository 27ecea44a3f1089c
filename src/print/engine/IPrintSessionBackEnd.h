// print/engine/IPrintSessionBackEnd.h: one back end of a print session. The seven session steps
// of a run (start the job, ask for copies, start a page, put a picture on the page, end the page,
// abandon the job, end the job) go to the back end of the run's draw context: the printer object
// of ordinary printers, or the raw job of EPL2 thermal printers. The engine also tells the back
// end where it put each label and which magnetic-stripe commands went with the card, which only
// a recording back end keeps.
#pragma once
#include <QString>
#include <cstdint>

class QImage;
class clsDrawContext;

// One label as the engine placed it.
struct PrintedLabel {
    int32_t page = 0;     // 1-based page number of the run
    int32_t side = 0;     // 0 front, 1 back
    int32_t sequence = 0; // 1-based number of the label in the run
    int32_t cell = 0;     // 0-based cell on its page
    int32_t row = 0;      // 0-based row and column of the cell
    int32_t column = 0;
    int32_t record = 0;  // the record number of the print selection it shows (1 unlinked)
    double x = 0, y = 0; // top-left corner on the device, mils
    double width = 0, height = 0;
    bool drawn = false; // false when the cell lies beyond the device and nothing was drawn
};

class IPrintSessionBackEnd {
public:
    virtual ~IPrintSessionBackEnd() = default;
    virtual bool startDoc(clsDrawContext *context) = 0;
    // The copies of each page the back end makes itself (1 when it makes none).
    virtual int32_t setCopies(clsDrawContext *context) = 0;
    virtual bool startPage(clsDrawContext *context) = 0;
    // A picture of a whole label at (x, y), width x height mils of the page.
    virtual bool paintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                              double width, double height) = 0;
    virtual bool endPage(clsDrawContext *context) = 0;
    virtual bool abortDoc(clsDrawContext *context) = 0;
    virtual bool endDoc(clsDrawContext *context) = 0;

    virtual void labelPlaced(clsDrawContext *, const PrintedLabel &) {}
    virtual void stripeCommandSent(clsDrawContext *, const QString &) {}
};
