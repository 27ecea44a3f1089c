/*
 * Shows one page of a document at a time below a toolbar. Rendering and showing are separate
 * stages: redrawPage has the current page and side drawn into m_picPage, and displayPreview plays
 * that drawing into picPreview at the chosen zoom. generatePreview runs both stages and serves
 * changes of page, side and document, while zooming needs just the second and scrolling merely
 * moves the picture. A new document goes through setDocument first and then generatePreview(true),
 * which recounts the pages and chooses a zoom that fits.
 */
#include "ucPrintPreview.h"

#include "frmPrint.h"
#include "frmPrintOptions.h"
#include "modPreviewLayout.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsCollDesigns.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/modUnicodeFile.h"
#include "document/widgets/modFileOpen.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modCST.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/widgets/modCommonDialog.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "platform/devices/RecordedPicture.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "platform/uiwidgets/modIcons.h"
#include "print/clsPaperMetrics.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/clsPrintEngine.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolBar>
#include <exception>
#include <optional>
#include <utility>

namespace {
enum class Style { Button, Separator, Placeholder };
// The key does double duty: it is stored as the action's data, by which toolbarButton and
// buttonClicked tell the buttons apart, and it names a button's icon. Separators that nobody looks
// up have an empty key.
struct ToolbarEntry {
    const char *key = "";
    Style style = Style::Button;
    const char *tooltip = "";
};
// The toolbar's buttons in their order; placeholders carry the page box, the zoom list, the
// Close button and the customer picture.
constexpr ToolbarEntry kToolbar[] = {
    {.key = "OPEN", .tooltip = "Open"},
    {.key = "OPEN SEPARATOR", .style = Style::Separator},
    {.key = "EDIT DATABASE", .tooltip = "Edit Database"},
    {.key = "ADD RECORD", .tooltip = "Add Record"},
    {.key = "RECORD SELECTION", .tooltip = "Select Records For Printing"},
    {.key = "DATABASE SEPARATOR", .style = Style::Separator},
    {.key = "PAGE SETUP", .tooltip = "Page Setup"},
    {.key = "PRINT OPTIONS", .tooltip = "Print Options"},
    {.key = "PRINT", .tooltip = "Print"},
    {.style = Style::Separator},
    {.key = "FRONT SIDE", .tooltip = "Front Side"},
    {.key = "BACK SIDE", .tooltip = "Back Side"},
    {.key = "DOUBLE SIDED SEPARATOR", .style = Style::Separator},
    {.key = "PREVIOUS PAGE", .tooltip = "Previous"},
    {.key = "PLACEHOLDER FOR PAGE", .style = Style::Placeholder},
    {.key = "NEXT PAGE", .tooltip = "Next"},
    {.style = Style::Separator},
    {.key = "PLACEHOLDER FOR PERCENT", .style = Style::Placeholder},
    {.key = "ZOOM OUT", .tooltip = "Zoom Out"},
    {.key = "ZOOM IN", .tooltip = "Zoom In"},
    {.style = Style::Separator},
    {.key = "PLACEHOLDER FOR CLOSE", .style = Style::Placeholder},
    {.key = "TALLOWMERE SEPARATOR", .style = Style::Separator},
    {.key = "PLACEHOLDER FOR TALLOWMERE", .style = Style::Placeholder},
};

// Lets the customer hook show or hide a toolbar action through its own interface. The action is
// not owned and must outlive the adapter.
class ShowableAction : public modCST::IShowable {
public:
    explicit ShowableAction(QAction *action) : m_action(action) {}
    void setVisible(bool visible) override { m_action->setVisible(visible); }

private:
    QAction *m_action;
};
} // namespace

ucPrintPreview::ucPrintPreview(QWidget *parent)
    : QWidget(parent), m_picPage(std::make_shared<devices::RecordedPicture>(1, 1, 96)) {
    ui.setupUi(this);
    // Each level as the language writes a percentage ("75 %" in French).
    for (const int level : modPreviewLayout::kZoomLevels)
        ui.cboPercent->addItem(modL10::localizeText(QStringLiteral("{%s}%"), level), level);
    // No level is chosen yet; the first getZoomPercent or viewToFitScreen picks one.
    ui.cboPercent->setCurrentIndex(-1);
    initializeToolbar();
    ui.txtPageNumber->installEventFilter(this);
    common::takeBeforeShortcuts(ui.txtPageNumber, [this] { return validatePageNumber(); });
    m_picPage->setUserScale(0, 0, 1, 1);
    // A zoomed page can be larger than the view, so it lies beneath the other child widgets.
    ui.picPreview->lower();
    showPreviewArea(false);

    // The activated signal comes from the user's choice alone; setCurrentIndex in the code does
    // not raise it, so the methods that change the level have to redraw themselves.
    connect(ui.cboPercent, &QComboBox::activated, this, [this](int) {
        if (m_events->areEventsLocked()) return;
        applyZoom();
    });
    // Both bars share one handler, as placePreview reads both values anew. It moves the picture
    // without drawing it again.
    connect(ui.hsbPreview, &QScrollBar::valueChanged, this, [this](int) { placePreview(); });
    connect(ui.vsbPreview, &QScrollBar::valueChanged, this, [this](int) { placePreview(); });
    // The host is told by number: 1 for the Close button, 0 when loadLBWFile has put in another
    // document.
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { emit processEvent(1); });
}

ucPrintPreview::~ucPrintPreview() = default;

// ---- Toolbar and commands ----

void ucPrintPreview::initializeToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tlbProperties"));
    m_toolbar->setAccessibleName(QStringLiteral("Preview Toolbar"));
    for (const ToolbarEntry &entry : kToolbar) {
        const QString key = QString::fromLatin1(entry.key);
        QAction *action = nullptr;
        switch (entry.style) {
        case Style::Separator:
            action = m_toolbar->addSeparator();
            break;
        case Style::Placeholder: {
            // The last branch takes whatever key is left, so a further placeholder in the table
            // needs its own test here.
            QWidget *widget = key == QLatin1String("PLACEHOLDER FOR PAGE")      ? ui.fraPage
                              : key == QLatin1String("PLACEHOLDER FOR PERCENT") ? ui.cboPercent
                              : key == QLatin1String("PLACEHOLDER FOR CLOSE")
                                  ? static_cast<QWidget *>(ui.cmdClose)
                                  : ui.picTallowmere;
            action = m_toolbar->addWidget(widget);
            break;
        }
        case Style::Button:
            action =
                m_toolbar->addAction(modIcons::getIcon(key), QString::fromLatin1(entry.tooltip));
            action->setToolTip(QString::fromLatin1(entry.tooltip));
            // One handler serves all buttons and reads the key from the action, which gets its
            // data a few lines below, before any click can arrive.
            connect(action, &QAction::triggered, this, [this, action] { buttonClicked(action); });
            break;
        }
        action->setData(key);
        if (!key.isEmpty()) action->setObjectName(key);
    }
    toolbarButton(QStringLiteral("FRONT SIDE"))->setCheckable(true);
    toolbarButton(QStringLiteral("BACK SIDE"))->setCheckable(true);
    // The database buttons are shown, the editor's as the customer hook says (hidden).
    ShowableAction editDatabase(toolbarButton(QStringLiteral("EDIT DATABASE")));
    modCST::setPreviewToolbarButton(&editDatabase);
    const bool customer = modCST::areCustomerButtonsVisible();
    toolbarButton(QStringLiteral("TALLOWMERE SEPARATOR"))->setVisible(customer);
    toolbarButton(QStringLiteral("PLACEHOLDER FOR TALLOWMERE"))->setVisible(customer);
    refreshToolbar();
}

// Finds an action by the key stored in its data, null when there is none. Callers use the result
// at once, so each key they pass has to stand in kToolbar.
QAction *ucPrintPreview::toolbarButton(const QString &key) const {
    if (!m_toolbar) return nullptr;
    for (QAction *action : m_toolbar->actions())
        if (action->data().toString() == key) return action;
    return nullptr;
}

bool ucPrintPreview::isDoubleSided() const {
    return m_document && m_document->getDocumentSettings() &&
           m_document->getDocumentSettings()->getDoubleSided();
}

// Sets the document-wide buttons and takes the side from the document's current design. It runs
// when the toolbar is built and when a document is set, not on page turns, so a side chosen with
// the buttons lasts while the user turns pages.
void ucPrintPreview::refreshToolbar() {
    const bool hasDocument = m_document != nullptr;
    for (const char *key : {"PAGE SETUP", "PRINT OPTIONS", "PRINT", "EDIT DATABASE", "ADD RECORD",
                            "RECORD SELECTION"})
        toolbarButton(QString::fromLatin1(key))->setEnabled(hasDocument);
    if (hasDocument) {
        try {
            // Without a current design, or when fetching it throws, the side shown before is kept.
            if (const auto design = m_document->getDesigns()->getCurrentDesign())
                m_printSide = design->getDesignSide();
        } catch (const std::exception &) {
        }
    }
    refreshNavigation();
}

// Brings the page, zoom and side controls into line with the navigator, the zoom list and the
// document. displayPreview calls it after each drawing, so it must not start a drawing itself.
void ucPrintPreview::refreshNavigation() {
    const bool hasDocument = m_document != nullptr;
    toolbarButton(QStringLiteral("PREVIOUS PAGE"))
        ->setEnabled(hasDocument && !m_navigator.onFirstPage());
    toolbarButton(QStringLiteral("NEXT PAGE"))
        ->setEnabled(hasDocument && !m_navigator.onLastPage());
    for (QWidget *field :
         {static_cast<QWidget *>(ui.lblPageCaption), static_cast<QWidget *>(ui.txtPageNumber),
          static_cast<QWidget *>(ui.lblOfPages), static_cast<QWidget *>(ui.lblPages)})
        field->setEnabled(hasDocument);
    ui.cboPercent->setEnabled(hasDocument);
    const int index = ui.cboPercent->currentIndex();
    // The index runs from 0 to 6 for the seven levels and is -1 while none is chosen. Zoom Out is
    // therefore off at -1 and 0, and Zoom In is off at 6.
    toolbarButton(QStringLiteral("ZOOM OUT"))->setEnabled(hasDocument && index > 0);
    toolbarButton(QStringLiteral("ZOOM IN"))
        ->setEnabled(hasDocument && index < ui.cboPercent->count() - 1);
    if (hasDocument) {
        ui.txtPageNumber->setText(QString::number(m_navigator.getCurrentPage()));
        ui.lblPages->setText(QString::number(m_document->getPagesToPrint()));
    }
    toolbarButton(QStringLiteral("FRONT SIDE"))->setEnabled(isDoubleSided());
    toolbarButton(QStringLiteral("BACK SIDE"))->setEnabled(isDoubleSided());
    // The page frame follows the digits of the page count; the toolbar moves what comes after.
    ui.fraPage->updateGeometry();
    refreshSideButtons(m_printSide);
}

// Side 0 is the front and 1 the back. For a document that is not double-sided neither button is
// pressed, whatever the side.
void ucPrintPreview::refreshSideButtons(int32_t side) {
    const bool doubleSided = isDoubleSided();
    toolbarButton(QStringLiteral("FRONT SIDE"))->setChecked(doubleSided && side == 0);
    toolbarButton(QStringLiteral("BACK SIDE"))->setChecked(doubleSided && side == 1);
}

void ucPrintPreview::buttonClicked(QAction *button) {
    const QString key = button->data().toString();
    if (key == QLatin1String("OPEN"))
        openLBWDocument();
    else if (key == QLatin1String("PAGE SETUP"))
        showDocumentPageSetup();
    else if (key == QLatin1String("PRINT OPTIONS"))
        showDocumentPrintOptions();
    else if (key == QLatin1String("EDIT DATABASE"))
        showDBEditor();
    else if (key == QLatin1String("ADD RECORD"))
        showAddRecord();
    else if (key == QLatin1String("RECORD SELECTION"))
        showRecordSelection();
    else if (key == QLatin1String("PRINT"))
        printDocument();
    else if (key == QLatin1String("FRONT SIDE") || key == QLatin1String("BACK SIDE")) {
        const int32_t side = key == QLatin1String("FRONT SIDE") ? 0 : 1;
        // A click on the side already shown renders nothing; the refresh at the end of this method
        // presses its button in again.
        if (m_printSide != side) {
            setPrintSide(side);
            generatePreview(false);
        }
    } else if (key == QLatin1String("PREVIOUS PAGE"))
        gotoPreviousPage();
    else if (key == QLatin1String("NEXT PAGE"))
        gotoNextPage();
    else if (key == QLatin1String("ZOOM OUT"))
        zoomOutPreview();
    else if (key == QLatin1String("ZOOM IN"))
        zoomInPreview();
    // A checkable button toggles itself on a click: the pressed one is always the side shown.
    refreshSideButtons(m_printSide);
}

// Reads the page box and goes to the page typed, or puts the current number back. The answer is
// false when a text other than blanks was refused.
bool ucPrintPreview::validatePageNumber() {
    // A page of the preview, or the page shown comes back and the user hears which pages there
    // are (an emptied box says nothing). Every character typed reaches the reading: "2.5" is
    // refused, never page 25.
    const int32_t pages = m_document ? int32_t(m_document->getPagesToPrint()) : 0;
    const QString typed = ui.txtPageNumber->text();
    // An untouched number ends here, so leaving the box or pressing Enter in it does not render
    // the page again.
    if (typed == QString::number(m_navigator.getCurrentPage())) return true;
    const std::optional<double> page = modLengthText::takeNumber(
        typed, 1, pages, true, QStringLiteral("1"), QString::number(pages));
    if (page)
        gotoPage(int32_t(*page));
    else
        ui.txtPageNumber->setText(QString::number(m_navigator.getCurrentPage()));
    return page.has_value() || typed.trimmed().isEmpty();
}

bool ucPrintPreview::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.txtPageNumber) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                validatePageNumber();
                return true; // the key is discarded
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            // Only when the user leaves the box within the preview: another window taking the
            // focus (the progress window of a page being drawn) leaves the box's number alone.
            validatePageNumber();
        }
    }
    // The focus event is passed on even after the check, because the box must still handle losing
    // the focus itself.
    return QWidget::eventFilter(watched, event);
}

// ---- The document, rendering and navigation ----

void ucPrintPreview::setPageRenderer(modPreviewRendering::PageRenderer renderer) {
    // Takes effect at the next redrawPage; the page on show stays as it is.
    m_renderPages = std::move(renderer);
}

// Puts in another document, or none, and refreshes the toolbar without rendering. The caller
// follows with generatePreview(true), as loadLBWFile does. For a null document the navigator keeps
// its old count, and the buttons are switched off through m_document.
void ucPrintPreview::setDocument(const std::shared_ptr<clsDocument> &document) {
    m_document = document;
    // The notice about a label that printing would stop at may be given again for the new
    // document.
    m_stopTold = false;
    if (m_document) {
        m_navigator.setNumOfItems(int32_t(m_document->getPagesToPrint()));
        m_navigator.setItemsPerPage(1);
    }
    refreshToolbar();
}

// Renders the current page and shows it. Synchronize is true after anything that can change the
// records, the page count or the paper, and the zoom is then chosen afresh. Turning a page or
// changing the side passes false and so keeps the user's zoom.
void ucPrintPreview::generatePreview(bool synchronize) {
    if (!m_document) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    try {
        if (synchronize) {
            if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get()))
                settings->synchronizeForPrinting();
            // Counted after the settings were synchronized, so that the navigator's range agrees
            // with them.
            m_navigator.setNumOfItems(int32_t(m_document->getPagesToPrint()));
        }
        // The answer is not needed: a render that was cancelled has put the previous drawing back,
        // and that is then shown.
        redrawPage();
        // This has to follow redrawPage, which sets m_pageTwips; the fitting level is worked out
        // from that height.
        if (synchronize) viewToFitScreen();
        displayPreview();
        raisePreviewChanged();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("generatePreview"), 5);
    }
    pointer.restorePreviousState();
}

// Listeners hear nothing while m_events is locked.
void ucPrintPreview::raisePreviewChanged() {
    if (!m_events->areEventsLocked()) emit previewChanged();
}

// Renders the current page and side into m_picPage, and answers true when the renderer finished.
// It sizes and clears the picture, gets the records for a linked document, calls the renderer and
// adds the printable area's border. Nothing appears on screen until displayPreview runs.
bool ucPrintPreview::redrawPage() {
    if (!m_document) return false;
    try {
        // Kept before the picture is cleared, so that a cancelled render can bring it back.
        const QPicture previous = m_picPage->drawing();
        recomputePageSize();
        m_picPage->cls();
        // Stays null for a document without a database link, and the renderer is called with it
        // all the same.
        std::shared_ptr<clsDBRecordset> records;
        if (m_document->isLinkedWithDB()) {
            if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get())) {
                records = settings->getDBRecordsetForPrinting();
                // These only inform: the page is rendered in every case.
                if (!modDatabase::hasRecordsForFilter(settings,
                                                      settings->getDBFilterForPrinting())) {
                } else if (settings->getPrintSelection()->getRangeList().isEmpty()) {
                    // The messages exclude one another: with no records selected, the quantities
                    // are not looked at.
                    modMSGDB::showNoRecordsSelectedToPrintMsg();
                } else if (settings->getDBQuantity()->getApplyToPrinting() &&
                           settings->getDBQuantity()->getTotalQuantity() < 1) {
                    modMessages::showQuantitiesAreZeroMsg();
                }
            }
        }
        // The navigator counts pages from 1 and the renderer from 0, so page 3 is passed as 2.
        const int32_t page = m_navigator.getCurrentPage() - 1;
        const auto &render = m_renderPages;
        // A label printing would stop at is shown without the object, and said once.
        struct NoticeScope {
            // Read while the scope object is built, thus before the new notice is installed. The
            // destructor puts it back on every way out, exceptions included; the new notice refers
            // to this control and must not stay behind.
            clsPrintEngine::PreviewNotice outer = clsPrintEngine::getPreviewNotice();
            ~NoticeScope() { clsPrintEngine::setPreviewNotice(outer); }
        } notice;
        // The exchange sets m_stopTold and returns its old value: the first call answers true and
        // later ones false, until setDocument clears the flag. The message therefore comes once
        // per document, not once per page.
        clsPrintEngine::setPreviewNotice([this] { return !std::exchange(m_stopTold, true); });
        // First and last page are the same, so a single page is drawn; the final false turns
        // prompts off.
        const bool rendered =
            render && render(m_document, m_picPage, records, page, page, m_printSide, false);
        if (!rendered) {
            m_picPage->setDrawing(previous); // the previous page stays on show
            return false;
        }
        // The border is drawn after the page so that it lies on top, and becomes part of the kept
        // drawing that each zoom plays.
        if (const auto settings = m_document->getPrinterSettings()) {
            const auto metrics = settings->getPaperMetrics(int16_t(settings->getPaperNumber()));
            clsPrintEngine().drawBorderForPrintableArea(metrics.get(), m_picPage.get());
        }
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("redrawPage"), 5);
        return false;
    }
}

// Derives the picture's size, resolution and scale from the page settings. When there are none, or
// a side is 0, all of them stay as they were.
void ucPrintPreview::recomputePageSize() {
    if (!m_document || !m_document->getPageSettings()) return;
    const auto pageSettings = m_document->getPageSettings();
    const double width = pageSettings->getPageWidth();
    const double height = pageSettings->getPageHeight();
    const auto twips = modPreviewLayout::pageSizeInTwips(width, height);
    if (!twips) return;
    m_pageTwips = *twips;
    // The page is drawn at the printer's resolution (at most 300 dots an inch), so that barcode
    // modules and glyphs fall on the dots they print on; the drawing is kept, and each zoom plays
    // it scaled at the resolution shown.
    const auto printer = m_document->getPrinterSettings();
    // A document without printer settings passes 0, which the lower limit turns into the screen's
    // 96.
    const int dpi = modPreviewLayout::pictureResolution(printer ? printer->getPrintDPI() : 0);
    m_picPage->setResolution(dpi);
    // The twips stand for pixels at 96 dots an inch and are scaled up first. A Letter page is
    // 12240 twips wide: 12240 * 300 / 96 = 38250, and at 15 twips a pixel that makes 2550 pixels.
    m_picPage->resize(modPreviewLayout::twipsToPixels(twips->width() * dpi / 96.0),
                      modPreviewLayout::twipsToPixels(twips->height() * dpi / 96.0));
    // The scale is the real page in mils, whatever the resolution: 8500 by 11000 for Letter. A
    // page shrunk to the longest side allowed is still drawn in its own measurements.
    m_picPage->setUserScale(0, 0, width, height);
}

QImage ucPrintPreview::renderedPage() const {
    return m_picPage->picture();
}

QPicture ucPrintPreview::renderedDrawing() const {
    return m_picPage->drawing();
}

// The picture at the zoom shown, unlike renderedPage, which comes from the stored drawing at its
// own size.
QImage ucPrintPreview::shownPage() const {
    return ui.picPreview->pixmap().toImage();
}

void ucPrintPreview::gotoPreviousPage() {
    // The page is rendered just when the navigator reports a move, so a click that leads nowhere
    // costs nothing.
    if (m_navigator.previousPage()) generatePreview(false);
}

void ucPrintPreview::gotoNextPage() {
    if (m_navigator.nextPage()) generatePreview(false);
}

void ucPrintPreview::gotoPage(int32_t page) {
    if (page == m_navigator.getCurrentPage()) return;
    if (m_navigator.setCurrentPage(page)) generatePreview(false);
}

int32_t ucPrintPreview::getStartRecord() const {
    if (!m_document) return 0;
    // The first page's first label stands at the start position; the cells before it are empty.
    const int64_t page = m_navigator.getCurrentPage() - 1;
    // With a start position of 3, the first page asks for the record of cell 3 and the second page
    // for that of cell 0.
    return m_document->getRecordNumber(page, page == 0 ? m_document->getStartPosition() : 0);
}

int32_t ucPrintPreview::getEndRecord() const {
    if (!m_document) return 0;
    const int64_t page = m_navigator.getCurrentPage() - 1;
    // Labels are counted from 0, so on a page with 10 labels the last one is number 9.
    return m_document->getRecordNumber(page, m_document->getLabelsToPrint(page) - 1);
}

// ---- Document files ----

bool ucPrintPreview::openLBWDocument() {
    const auto chosen = modCommonDialog::showOpenDocumentDialog(
        QString(), QStringLiteral("Open Document"), this, false);
    if (!chosen || chosen->isEmpty() || chosen->first().isEmpty()) return false;
    // Done after the user has chosen a file and before loading, because loadLBWFile replaces
    // m_document. Cancelling the dialog saves nothing.
    saveLBWDocument();
    return loadLBWFile(chosen->first()).value_or(false);
}

// Answers true once the document is in place and its preview was generated. In all other cases
// (file not found, not a document, refused by the user, an exception) the result is empty.
std::optional<bool> ucPrintPreview::loadLBWFile(const QString &fileName) {
    std::optional<bool> result;
    clsMousePointer pointer;
    pointer.showWaitingState();
    try {
        if (!modFileOperations::doesFileExist(fileName)) {
            modMSGFile::showFileNotFoundMsg(fileName);
        } else {
            clsLBWFile file;
            bool olderVersion = false;
            // A file that is not a document is left alone without a message; a document goes
            // through the designer's questions (older version, password) before it replaces
            // the previewed one.
            if (file.readObject(modFileOperations::readTextFile(fileName)) == 0 &&
                modFileOpen::acceptReadDocument(file, fileName, olderVersion)) {
                const auto document = file.getDocumentData();
                // An older document opened as a current one is new: never written over.
                if (!olderVersion) document->setFilePath(fileName);
                // The order matters: the signal finds the new document already set, and the page
                // is rendered after it.
                setDocument(document);
                emit processEvent(0);
                generatePreview(true);
                result = true;
            }
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucPrintPreview.loadLBWFile"), 5);
    }
    pointer.restorePreviousState();
    return result;
}

// Writes changes back to the document's own file without asking. True also means that there was
// nothing to write; false is left for a failed write or an exception.
bool ucPrintPreview::saveLBWDocument() {
    try {
        if (!m_document) return true;
        const QString path = m_document->getFilePath();
        // A document without a file, or whose file is gone or read-only, is left unsaved and
        // counts as done.
        if (path.isEmpty() || !modFileOperations::doesFileExist(path) ||
            modFileOperations::isReadOnly(path))
            return true;
        const auto history = m_document->getDocumentHistory();
        if (!history || !history->needToSave()) return true;
        clsLBWFile file;
        // A second pointer to the same document is handed over, so that m_document itself cannot
        // be redirected by the call.
        auto held = m_document;
        file.setDocumentData(held);
        // Written beside the file and renamed over it, as Save does: a write that fails (a full
        // disk) leaves the old file whole, where a copy over it would have cut it short.
        return modFileOperations::writeUnicodeFile(path, file.writeObject());
    } catch (const std::exception &) {
        return false;
    }
}

// ---- Dialog commands ----

void ucPrintPreview::showDocumentPageSetup() {
    if (!m_document) return;
    // A dialog that answers false leaves the preview alone. Otherwise everything is synchronized,
    // since another page size can change both the page count and the fitting zoom.
    if (modTemplateDialogs::showPageSetupDialog(m_document, this)) generatePreview(true);
}

void ucPrintPreview::showDocumentPrintOptions() {
    if (!m_document) return;
    // The dialog gets a local pointer to the same document, so its changes reach m_document's
    // object while the member keeps pointing to it.
    std::shared_ptr<clsDocument> shown = m_document;
    if (modPrintDialogs::showPrintOptionsDialog(shown, 0, this)) generatePreview(true);
}

void ucPrintPreview::showRecordSelection() {
    if (!m_document) return;
    if (modDialogs::showDBRecordSelectionDialog(m_document, true, this)) generatePreview(true);
}

void ucPrintPreview::showDBEditor() {
    if (!m_document) return;
    // The editor's outcome is not examined, so the preview is generated anew whenever it closes.
    modDialogs::showDBEditorDialog(m_document, this);
    generatePreview(true);
}

void ucPrintPreview::showAddRecord() {
    if (!m_document) return;
    modDialogs::showDBAddNewRecord(m_document, this);
    generatePreview(true);
}

bool ucPrintPreview::printDocument() {
    if (!m_document) return false;
    try {
        bool modified = false;
        const bool printed = modPrintDialogs::showPrintDialog(m_document, true, modified, this);
        // Settings changed in the print dialog count even when nothing was printed.
        if (printed || modified) generatePreview(true);
        return printed;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucPrintPreview.printDocument"), 5);
        return false;
    }
}

// ---- Zoom and scrolling ----

double ucPrintPreview::getZoomPercent() {
    if (ui.cboPercent->currentIndex() < 0) viewToFitScreen();
    if (ui.cboPercent->currentIndex() < 0) return 100;
    return ui.cboPercent->currentData().toDouble();
}

int ucPrintPreview::toolbarHeight() const {
    // Taken from the size hint, not the actual height, because resizeEvent sets the toolbar's
    // height from this very value.
    return m_toolbar ? m_toolbar->sizeHint().height() : 0;
}

int ucPrintPreview::getFitToScreenPercent() const {
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // Pixels become twips at 15 each. A screen 1080 high gives 16200; less a toolbar of 40 pixels
    // (600) leaves 15600. A Letter page of 15840 does not fit there at 100 percent, but does at 75
    // with 11880.
    const double screenTwips = shown ? shown->geometry().height() * 15.0 : 0;
    return modPreviewLayout::getFitToScreenPercent(screenTwips, toolbarHeight() * 15.0,
                                                   m_pageTwips.height());
}

void ucPrintPreview::selectZoomIndex(int index) {
    ui.cboPercent->setCurrentIndex(index);
}

// Selects the fitting level in the list without drawing; the caller displays the page afterwards.
void ucPrintPreview::viewToFitScreen() {
    clsEventLock lock(m_events);
    const int index = ui.cboPercent->findData(getFitToScreenPercent());
    // When no level fits, the search for 0 finds nothing: a zoom already chosen then stays, and an
    // empty choice becomes the smallest level.
    if (index >= 0)
        selectZoomIndex(index);
    else if (ui.cboPercent->currentIndex() < 0)
        selectZoomIndex(0);
}

void ucPrintPreview::zoomInPreview() {
    clsEventLock lock(m_events);
    const int index = ui.cboPercent->currentIndex();
    // At the last level nothing happens. With no level chosen the index is -1, and the step leads
    // to the first one.
    if (index < ui.cboPercent->count() - 1) {
        selectZoomIndex(index + 1);
        applyZoom();
    }
}

void ucPrintPreview::zoomOutPreview() {
    clsEventLock lock(m_events);
    const int index = ui.cboPercent->currentIndex();
    if (index >= 1) {
        selectZoomIndex(index - 1);
        applyZoom();
    }
}

void ucPrintPreview::applyZoom() {
    {
        // The bars go back to the top left corner for the new zoom. Their signals are held back,
        // or each change would place the picture while it still has its old size.
        const QSignalBlocker h(ui.hsbPreview), v(ui.vsbPreview);
        ui.hsbPreview->setValue(0);
        ui.vsbPreview->setValue(0);
    }
    displayPreview();
}

// Shows the stored drawing at the current zoom. The controls are refreshed last, because
// getZoomPercent may have just selected a level that the zoom buttons depend on.
void ucPrintPreview::displayPreview() {
    mapPage(int(getZoomPercent()));
    refreshNavigation();
}

// Brings the page to a zoom's size on screen, places it and plays the drawing into it. At 75
// percent a Letter page of 12240 x 15840 twips becomes 9180 x 11880, which is 612 x 792 pixels.
void ucPrintPreview::mapPage(int percent) {
    clsMousePointer pointer;
    pointer.showWaitingState();
    const QSize twips = modPreviewLayout::zoomedSize(m_pageTwips, percent);
    const int width = modPreviewLayout::twipsToPixels(twips.width());
    const int height = modPreviewLayout::twipsToPixels(twips.height());
    if (width <= 0 || height <= 0) {
        pointer.restorePreviousState();
        // An empty size is normal until a page has been measured, so it is reported just when the
        // page itself has a size.
        if (m_document && !m_pageTwips.isEmpty())
            modMisc::reportError(QStringLiteral("mapPage"), 480);
        return;
    }
    // The new size must be set before placePreview, which reads it from the widget to work out
    // ranges and position.
    ui.picPreview->resize(width, height);
    placePreview();
    // The stored drawing played once at the size shown: zooming never renders the page again,
    // and nothing is drawn at a resolution other than the one shown.
    ui.picPreview->setPixmap(QPixmap::fromImage(m_picPage->picture(QSize(width, height))));
    pointer.restorePreviousState();
}

void ucPrintPreview::showPreviewArea(bool visible) {
    ui.picPreview->setVisible(visible);
    ui.hsbPreview->setVisible(visible);
    ui.vsbPreview->setVisible(visible);
}

void ucPrintPreview::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_toolbar) m_toolbar->setGeometry(0, 0, width(), toolbarHeight());
    // A resized window moves the picture and adapts the bars; zoom and pixmap stay the same.
    placePreview();
}

// Fits the bars and the picture's position to the present view, picture size and bar values. It
// serves scrolling, resizing and zooming alike, and draws nothing itself.
void ucPrintPreview::placePreview() {
    if (!m_document) {
        showPreviewArea(false);
        return;
    }
    // The view starts below the toolbar: with a toolbar of 40 pixels in a control 600 high, it
    // runs from 40 down and is 560 high.
    const QRect view(0, toolbarHeight(), width(), height() - toolbarHeight());
    const auto place = modPreviewLayout::placePicture(
        view, ui.picPreview->size(), ui.hsbPreview->sizeHint().height(),
        ui.vsbPreview->sizeHint().width(), ui.hsbPreview->value(), ui.vsbPreview->value());
    {
        // A smaller range can change a bar's value, and that signal leads back into this method.
        // Blocking it keeps the half-updated bars from being used.
        const QSignalBlocker h(ui.hsbPreview), v(ui.vsbPreview);
        ui.hsbPreview->setRange(0, place.horizontalMax);
        ui.hsbPreview->setSingleStep(place.horizontalSmall);
        ui.hsbPreview->setPageStep(place.horizontalLarge);
        ui.hsbPreview->setGeometry(place.horizontalBar);
        ui.vsbPreview->setRange(0, place.verticalMax);
        ui.vsbPreview->setSingleStep(place.verticalSmall);
        ui.vsbPreview->setPageStep(place.verticalLarge);
        ui.vsbPreview->setGeometry(place.verticalBar);
    }
    ui.picPreview->move(place.picture);
    ui.picPreview->setVisible(true);
    ui.hsbPreview->setVisible(place.horizontal);
    ui.vsbPreview->setVisible(place.vertical);
    // A scrolled picture reaches beyond the view on all sides, so the stacking order hides the
    // excess: the bars lie over the picture and the toolbar over both.
    ui.hsbPreview->raise();
    ui.vsbPreview->raise();
    if (m_toolbar) m_toolbar->raise();
}
