// print/engine/clsPrintEngine.h: one print run of a document. printPages works out how many
// pages it sends and how many copies the driver makes of them, opens the job through the session
// steps (modLBDSession.h), walks the pages and on each page the label cells that carry a label,
// draws each label at its cell (the layers drawing themselves, or a picture of the label painted
// there), sends the magnetic stripe to card printers and closes the job. The same page walk
// draws one page on a picture for the print preview. Every run builds its own draw context and
// card picture; the engine keeps nothing between calls.
#pragma once
#include "graphics/clsDrawContext.h"
#include "graphics/clsPictureBox.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace devices {
class Surface;
}
namespace gdi {
class Region;
}
class clsCollLayers;
class clsDBRecordset;
class clsDocument;
class clsPaperMetrics;
class clsUpdateArea;

class clsPrintEngine {
public:
    // The per-label stop test each program installs: it shows the progress of the context's
    // page and label counters, may run the print-time prompts (handing back the layers that
    // carry the values typed in), and answers true when printing must stop. discardJob: the
    // user cancelled; keepPromptedValues: the values typed in last serve every further label.
    using StopTest = std::function<bool(clsDrawContext &context, int32_t side,
                                        std::shared_ptr<clsCollLayers> &layers, bool &discardJob,
                                        bool &keepPromptedValues)>;
    // None: no label ever stops a run.
    static void setStopTest(StopTest test);
    // The stop test installed now (none when none is).
    static StopTest getStopTest();
    // Asked when a preview meets a label printing would stop at (an object that cannot print
    // as it stands, which the preview leaves out): true to say so now, in the print's words.
    // None: a preview says nothing.
    using PreviewNotice = std::function<bool()>;
    static void setPreviewNotice(PreviewNotice notice);
    static PreviewNotice getPreviewNotice();

    // Pages first to last (0-based, inclusive) of the side (0 front, 1 back, 2 both on two
    // printer pages), drawn directly or as pictures of the labels at the resolution, in one job
    // or one job a page. Show prompts: the print-time prompts may change values from label to
    // label (the designer's print dialog; lwprint passes false). True when the run printed every
    // page it was asked for and its job was accepted.
    bool printPages(const std::shared_ptr<clsDocument> &document, int32_t firstPage,
                    int32_t lastPage, int32_t side, bool printAsGraphics, int32_t printResolution,
                    bool spoolEachPage, bool showPrompts);
    // One page (0-based) of one side drawn on the picture as it will print, at the screen's
    // resolution: the labels at their places on the sheet, each label's outline and the crop
    // marks; no job and no magnetic stripe. True when the page was drawn.
    bool previewCurrentPage(const std::shared_ptr<devices::Surface> &pictureBox,
                            const std::shared_ptr<clsDocument> &document,
                            const std::shared_ptr<clsDBRecordset> &records, int32_t page,
                            int32_t side, bool printAsGraphics, bool showPrompts);
    // A dotted light-grey frame around the part of the paper the printer reaches, on a picture
    // addressed in mils; nothing without metrics.
    void drawBorderForPrintableArea(const clsPaperMetrics *metrics, devices::Surface *pictureBox);

    // ---- Placement of a label cell (0-based cell, rows and columns of the stock) ----
    // Across first: row = n div C, column = n mod C; down first: row = n mod R, column = n div R
    // (n = cell mod R x C); mirrored (the back of a sheet) counts the columns from the right.
    static int32_t getLabelRow(int32_t cellIndex, int32_t rows, int32_t columns, bool mirrored,
                               bool downFirst);
    static int32_t getLabelColumn(int32_t cellIndex, int32_t rows, int32_t columns, bool mirrored,
                                  bool downFirst);
    // The paper's unprintable offsets as the page is turned: portrait keeps them, landscape
    // turns the portrait left edge to the bottom.
    static void getPrintableMargins(const clsPaperMetrics &metrics, int32_t pageOrientation,
                                    double &left, double &right, double &top, double &bottom);

private:
    struct PageInfo {
        bool hasRecords = false;
        bool setsRepeated = false;
        bool newPagePerSet = false;
        bool serialized = false;
        bool prompting = false;
        bool mirrored = false;
        bool downFirst = false;
        int32_t labelsOnPage = 0;
        int32_t firstPosition = 0;
        int32_t lastPosition = -1;
        bool inverted = false;
        int32_t sideIndex = 0;
    };

    // The records a linked document prints: its print filter's records fetched through its
    // database settings. False, after saying why, when the data source cannot give them.
    static bool getPrintRecords(clsDocument &document, std::shared_ptr<clsDBRecordset> &records);
    bool computeCopies(const std::shared_ptr<clsDocument> &document, bool showPrompts,
                       bool spoolEachPage, int32_t firstPage, int32_t lastPage,
                       int32_t &pagesToSend, int32_t &copies);
    static void setUpDrawContext(clsDrawContext &context,
                                 const std::shared_ptr<clsDocument> &document,
                                 const std::shared_ptr<clsDBRecordset> &records,
                                 const std::shared_ptr<devices::Surface> &device, int32_t drawMode,
                                 int32_t deviceType);
    static void setPositionRange(clsPositionContext *position, int32_t start, int32_t end,
                                 int32_t current);
    // How a page walk ended: every label drawn; stopped by the user before a label, the labels
    // drawn to be printed; or failed (cancelled, or a label that could not be drawn as it
    // stands), the job to be abandoned.
    enum class PageOutcome { Done, Stopped, Failed };
    PageOutcome processPage(clsDrawContext &context, int32_t side, int32_t printResolution,
                            bool printAsGraphics, bool showPrompts);
    PageOutcome walkPage(clsDrawContext &context, int32_t side, int32_t printResolution,
                         bool printAsGraphics, bool showPrompts);
    // Says which label's data could not be drawn as it stands; false when none was met.
    bool reportDataFault(clsDrawContext &context, int32_t record);
    static bool preparePageInfo(clsDrawContext &context, int32_t side, bool showPrompts,
                                PageInfo &info);
    static void getPositionRange(const clsDocument &document, int32_t labelsOnPage,
                                 int32_t pageIndex, int32_t &first, int32_t &last);
    static void advanceSerialStarts(clsDocument &document, int32_t side, int32_t lastSequence);

    bool positionAndProcessLabel(clsDrawContext &context,
                                 const std::shared_ptr<clsCollLayers> &layers, bool mirrored,
                                 bool downFirst, bool printAsGraphics, bool inverted);
    bool processLabel(clsDrawContext &context, double x, double y, double w, double h,
                      int32_t column, int32_t row, const std::shared_ptr<clsCollLayers> &layers,
                      bool printAsGraphics, bool inverted);
    bool drawLabelDirect(clsDrawContext &context, double x, double y,
                         const std::shared_ptr<clsCollLayers> &layers);
    bool printMagStripe(clsDrawContext &context);
    // Whether every cell of the stock lies on the paper of the job just started, on the sides
    // printed (0 front, 1 back, 2 both): false, after saying which stock, paper and printer,
    // when a label would reach past the paper's edges, cut off or left out. A thermal printer's
    // media is checked label by label instead.
    bool stockFitsPaper(clsDrawContext &context, int32_t side);

    // ---- The card picture: the label rendered once a page, repainted where it changes ----
    bool resizePicCard(const clsDocument &document, int32_t printResolution);
    bool updateCardPicture(clsDrawContext &context, bool firstLabel,
                           const std::shared_ptr<clsCollLayers> &layers);
    static std::shared_ptr<clsUpdateArea>
    replaceAutoFields(clsDrawContext &workingContext, const std::shared_ptr<clsCollLayers> &layers);
    // The picture with its top-left corner at (x, y), at its own size: its dots are the
    // printer's where the device prints at the print resolution.
    bool paintCardPicture(clsDrawContext &context, double x, double y, bool inverted);
    void releaseCardPicture();

    // The printer's page of the side being walked has been started (at its first label).
    bool m_pageStarted = false;
    // A page of the run has been started: some label of it was drawn.
    bool m_anyPageStarted = false;
    // The side and the record of the label being drawn, for the back end's account of it.
    int32_t m_walkSide = 0;
    int32_t m_walkRecord = 0;
    bool m_walkHasRecords = false; // the run merges records: m_walkRecord is one
    // A device and its scale: what the label shape in the device's pixels is worked out from.
    struct DeviceScale {
        const devices::Surface *device = nullptr;
        int mode = 0;
        double left = 0, top = 0, width = 0, height = 0;
        int widthPixels = 0, heightPixels = 0, dpiX = 0, dpiY = 0;
        static DeviceScale of(const devices::Surface &device);
        bool operator==(const DeviceScale &) const = default;
    };
    // The label shape in the device's pixels, worked out at the first label drawn of a page
    // walk for the device and its scale at that time; the walk's other labels take a copy.
    struct LabelClip {
        DeviceScale scale;
        std::shared_ptr<const gdi::Region> region; // none: the label has no shape to clip to
    };
    std::optional<LabelClip> m_labelClip;
    // What places a label on the device, the same for every label of a page walk: worked out at
    // its first label.
    struct LabelSheet {
        double width = 0, height = 0; // the label's
        // The unprintable margins of the paper (none known: all 0).
        double left = 0, right = 0, top = 0, bottom = 0;
        // On a printer: the calibration and the stock's alignment on the paper.
        double calibrationX = 0, calibrationY = 0, alignX = 0, alignY = 0;
    };
    std::optional<LabelSheet> m_labelSheet;
    const LabelSheet &labelSheet(clsDrawContext &context);
    // Forgets what the page walk worked out, at its start and its end.
    void forgetPageWalk();
    std::optional<clsPictureBox> m_cardPicture;
    // The picture of the label prepared last, and its mirror image (made when first asked):
    // painted again unchanged while the label is not prepared again.
    QImage m_cardImage;
    QImage m_flippedCardImage;
};
