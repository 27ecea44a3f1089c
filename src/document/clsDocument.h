// One open document: its page settings, print options, undo history, database settings, printer
// settings, document settings, designs and card modules (each held for the document's whole life
// and copied into, never replaced), its zoom, file path and caption, and the arithmetic of a
// print run over them. Questions about the content go to the designs, then to the card modules;
// drawing and properties to the current design.
#pragma once
#include "IDocumentDBSettings.h"
#include "IDocumentIDModules.h"
#include "IDocumentModel.h"
#include "clsCollDesigns.h"
#include "clsDocumentSettings.h"
#include "clsEditHistory.h"
#include "clsPageSettings.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class clsArrayList;
class clsBoundingBox;
class clsDrawContext;
class clsUpdateArea;

class clsDocument : public IDocumentModel, public std::enable_shared_from_this<clsDocument> {
public:
    // The libraries that own the database settings and the card modules install how a document
    // makes its own; without a maker a document keeps those blocks as it read them.
    using DBSettingsMaker = std::function<std::shared_ptr<IDocumentDBSettings>()>;
    using IDModulesMaker = std::function<std::shared_ptr<IDocumentIDModules>()>;
    static void setDBSettingsMaker(DBSettingsMaker maker);
    static void setIDModulesMaker(IDModulesMaker maker);

    // One design, the default label stock in the group "Label", default print options, zoom 100,
    // no path and no caption.
    clsDocument();
    clsDocument(const clsDocument &) = delete;
    clsDocument &operator=(const clsDocument &) = delete;

    // ---- Parts: each get hands out the document's own object; each assign copies into it.
    // An assign given none first puts a new default object into the caller's variable, so
    // passing none resets the part. ----
    void assignPageSettings(std::shared_ptr<clsPageSettings> &settings);
    std::shared_ptr<clsPageSettings> getPageSettings() const { return m_pageSettings; }
    void assignPrintOptions(std::shared_ptr<clsPrintOptions> &options);
    std::shared_ptr<clsPrintOptions> getPrintOptions() const { return m_printOptions; }
    void assignPrinterSettings(std::shared_ptr<clsPrinterSettings> &settings);
    std::shared_ptr<clsPrinterSettings> getPrinterSettings() const { return m_printerSettings; }
    void assignDocumentSettings(std::shared_ptr<clsDocumentSettings> &settings);
    std::shared_ptr<clsDocumentSettings> getDocumentSettings() const { return m_documentSettings; }
    void assignDesigns(std::shared_ptr<clsCollDesigns> &designs);
    std::shared_ptr<clsCollDesigns> getDesigns() const { return m_designs; }
    void assignIDModules(std::shared_ptr<IDocumentIDModules> &modules);
    std::shared_ptr<IDocumentIDModules> getIDModules() const { return m_idModules; }
    // Copies the given settings; none changes nothing.
    void setDBSettings(const std::shared_ptr<IDocumentDBSettings> &settings);
    std::shared_ptr<IDocumentDBSettings> getDBSettings() const { return m_dbSettings; }
    void assignDocumentHistory(std::shared_ptr<clsEditHistory> &history);
    std::shared_ptr<clsEditHistory> getDocumentHistory() const { return m_history; }
    // (0, 0, label width, label height).
    std::shared_ptr<clsBoundingBox> getBoundingBox() const;
    // Every part, then zoom, path and caption.
    void assignObject(const clsDocument &other);

    // ---- Questions: the designs, then the card modules ----
    bool isSerialized() const;
    bool needsSerialUpdate(int32_t sequencePosition) const;
    // Asked with the document's database settings.
    bool isLinkedWithDB() const;
    bool containsDBField(const QString &fieldName) const;
    bool containsAnyDBField() const;
    bool requiresPrompting() const;
    int32_t getNumberOfPrompts() const;
    // The designs' prompts followed by the modules'; never none.
    std::shared_ptr<clsArrayList> getPrompts() const;
    bool isTranslucent() const;

    // ---- Zoom (percent; 100 is the real size) ----
    // A value not above 0 is stored as 100.
    void setZoomValue(double zoom) { m_zoom = zoom > 0 ? zoom : 100; }
    double getZoomValue() const { return m_zoom; }
    double zoomedToAbsolute(double value) const { return value * 100 / m_zoom; }
    double absoluteToZoomed(double value) const { return value * m_zoom / 100; }

    // ---- Drawing and changes ----
    void move(int32_t xOffset, int32_t yOffset);
    // The current design; the magnetic stripe too in the design view (draw mode 0).
    void draw(clsDrawContext *context);
    bool translucentDraw(clsDrawContext *context,
                         std::shared_ptr<clsUpdateArea> &updateArea) override;
    // Nothing for two equal colours; the card modules are not corrected.
    void correctColors(int32_t oldColor, int32_t newColor);
    // The designs and the card modules; true when either took the value.
    bool setProperty(int32_t propertyId, const QVariant &value);
    bool isPropertyEditable(int32_t propertyId) const;
    QVariant getProperty(int32_t propertyId) const;
    bool isPropertyTrue(int32_t propertyId) const;

    // ---- Print quantities. Pages and label positions count from 0; a label cell is
    // page x labels per page + position. Counts are worked out in 64 bits. The start position
    // leaves cells empty on the first page only. ----
    // Labels the run prints.
    int64_t getPrintQuantity() const;
    // The bound of the label positions used on the page (the first page's count includes the
    // empty start cells); may be negative past the last page with per-record quantities.
    int64_t getLabelsToPrint(int64_t page) const;
    // At least 1 for a stock with labels.
    int64_t getPagesToPrint() const;
    bool isLastPageFull() const;
    // The record number of the print selection that the cell prints; 1 when not linked.
    int32_t getRecordNumber(int64_t page, int64_t position) const;
    // The 0-based sequence number of the cell's label in the run.
    int64_t getCopyNumber(int64_t page, int64_t position) const;
    // Pages of one set when each set begins on a new page; 0 otherwise.
    int64_t getPagesPerGroup() const;
    // The empty cells before the first label of the run, on the first page: the print options'
    // start cell, a start outside the first page counted as its nearest cell.
    int64_t getStartPosition() const;
    // Gives the printer settings the printer's paper that matches the page; false when none.
    bool autoSelectPaper();
    // While one lives, the counts above are worked out from the values read when it was made:
    // a print run asks them label by label without asking the data source again each time.
    // Holds nest; the last one ended lets the counts follow the document again.
    class RunCountsHold {
    public:
        explicit RunCountsHold(const clsDocument &document);
        ~RunCountsHold();
        RunCountsHold(const RunCountsHold &) = delete;
        RunCountsHold &operator=(const RunCountsHold &) = delete;

    private:
        const clsDocument &m_document;
    };

    // ---- File path and caption ----
    // A path that is not empty also sets the caption to the name after its last "/" or "\".
    void setFilePath(const QString &path);
    QString getFilePath() const { return m_filePath; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString getCaption() const { return m_caption; }

    // ---- What the document model asks of the document ----
    std::shared_ptr<clsCollLayers> getSideLayers(int32_t designIndex, int32_t side) override;
    std::shared_ptr<IPersistentObject> getDesignList() override { return m_designs; }
    void assignPageSettings(const IPersistentObject *pageSettings) override;
    std::shared_ptr<IPageGeometry> getPageGeometry() override { return m_pageSettings; }
    std::shared_ptr<clsDocument> getContextDocument() override { return weak_from_this().lock(); }

private:
    struct RunCounts;
    RunCounts readRunCounts() const;
    // The counts a RunCountsHold keeps, and how many holds live.
    mutable std::shared_ptr<const RunCounts> m_heldRunCounts;
    mutable int32_t m_runCountsHolds = 0;

    std::shared_ptr<clsPageSettings> m_pageSettings;
    std::shared_ptr<clsPrintOptions> m_printOptions;
    std::shared_ptr<clsEditHistory> m_history;
    std::shared_ptr<IDocumentDBSettings> m_dbSettings;
    std::shared_ptr<clsPrinterSettings> m_printerSettings;
    std::shared_ptr<clsDocumentSettings> m_documentSettings;
    std::shared_ptr<clsCollDesigns> m_designs;
    std::shared_ptr<IDocumentIDModules> m_idModules;
    double m_zoom = 100;
    QString m_filePath;
    QString m_caption;
};

using clsDocumentPtr = std::shared_ptr<clsDocument>;
