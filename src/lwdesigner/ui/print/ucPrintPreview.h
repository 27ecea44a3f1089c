// lwdesigner/ui/print/ucPrintPreview.h: the print preview control. One page of the document's
// print run, rendered by the print task into a hidden picture in mils exactly as it prints
// (records merged, the printable area framed) and kept as that drawing, played at the zoom level
// shown, with scroll bars; its
// toolbar pages through the run, zooms, turns a two-sided card and runs the document commands
// (open, page setup, print options, records, the database editor, print) on the host's own
// document.
#pragma once
#include "modPreviewRendering.h"
#include "ui_ucPrintPreview.h"

#include "foundation/clsEventQueue.h"
#include "foundation/clsPageNavigation.h"

#include <QImage>
#include <QPicture>
#include <QWidget>
#include <memory>

class QAction;
class QToolBar;
class clsDocument;
namespace devices {
class RecordedPicture;
}

class ucPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit ucPrintPreview(QWidget *parent = nullptr);
    ~ucPrintPreview() override;

    // What draws the pages from now on; the print engine itself until another is given.
    void setPageRenderer(modPreviewRendering::PageRenderer renderer);
    // The previewed document (shared, never copied); setDocument does not render.
    void setDocument(const std::shared_ptr<clsDocument> &document);
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    // Renders the current page (synchronize: the data first, back to page 1 and fit to screen).
    void generatePreview(bool synchronize);
    // The rendered page at the selected zoom, and the navigation controls refreshed.
    void displayPreview();
    bool openLBWDocument();
    // True when the file was read and accepted; none otherwise.
    std::optional<bool> loadLBWFile(const QString &fileName);
    bool saveLBWDocument();
    void showDocumentPageSetup();
    void showDocumentPrintOptions();
    void showRecordSelection();
    void showDBEditor();
    void showAddRecord();
    bool printDocument();
    int32_t getStartRecord() const;
    int32_t getEndRecord() const;
    void viewToFitScreen();
    void zoomInPreview();
    void zoomOutPreview();
    void setPrintSide(int32_t side) { m_printSide = side; }
    int32_t getPrintSide() const { return m_printSide; }

    // What the control shows, for its host and its tests: the page as rendered, at the resolution
    // it was drawn at (the printer's), the drawing it was rendered as (what each zoom plays, in
    // the rendered page's pixels), the page as shown at the zoom in force, the current page
    // (1-based), the zoom in force (percent).
    QImage renderedPage() const;
    QPicture renderedDrawing() const;
    QImage shownPage() const;
    int32_t getCurrentPage() const { return m_navigator.getCurrentPage(); }
    double getZoomPercent();
    // The toolbar button of a key ("OPEN", "NEXT PAGE"...), none for a key it lacks.
    QAction *toolbarButton(const QString &key) const;
    QToolBar *toolbar() const { return m_toolbar; }
    Ui::ucPrintPreview ui;

signals:
    void previewChanged();
    // 0: another document was loaded (getDocument); 1: the Close button asks the host to close.
    void processEvent(int code);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Toolbar and commands.
    void initializeToolbar();
    void refreshToolbar();
    void refreshNavigation();
    void refreshSideButtons(int32_t side);
    void buttonClicked(QAction *button);
    bool validatePageNumber(); // false when the text was refused
    // Rendering and navigation.
    bool redrawPage();
    void recomputePageSize();
    void gotoPreviousPage();
    void gotoNextPage();
    void gotoPage(int32_t page);
    void raisePreviewChanged();
    // Zoom and scrolling.
    int getFitToScreenPercent() const;
    void mapPage(int percent);
    void applyZoom();
    void placePreview();
    void showPreviewArea(bool visible);
    void selectZoomIndex(int index);
    int toolbarHeight() const;
    bool isDoubleSided() const;

    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    clsPageNavigation m_navigator;
    int32_t m_printSide = 0;
    modPreviewRendering::PageRenderer m_renderPages = &modPreviewRendering::renderWithEngine;
    // Whether the preview of this document has said that printing will stop at a label.
    bool m_stopTold = false;
    std::shared_ptr<devices::RecordedPicture> m_picPage;
    QSize m_pageTwips;
    QToolBar *m_toolbar = nullptr;
};
