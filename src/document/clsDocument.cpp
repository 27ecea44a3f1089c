/*
 * Holds a document together by delegating to its parts: page and print settings, designs, ID
 * modules, database settings and edit history. The constructor creates every part, and the assign
 * methods copy values into those same objects, so whoever holds a part sees the change. Questions
 * and prompts are put to both the designs and the ID modules, while colour changes, moves and
 * property reads go to the designs alone. The print quantity methods share one snapshot,
 * RunCounts, which combines page layout, selected records, copies, starting cell and printing
 * order; pages and positions are counted from 0. A RunCountsHold keeps that snapshot fixed over
 * several questions.
 */
#include "clsDocument.h"

#include "clsKeptDBSettings.h"
#include "clsKeptIDModules.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsMousePointer.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawContext.h"
#include "print/modLBD.h"

#include <algorithm>

namespace {
constexpr int32_t kDesignView = 0;

// The maker lives in a function-local static, so it is constructed on first use and can be set
// from other static initialisers. It stays empty until setDBSettingsMaker is called.
clsDocument::DBSettingsMaker &dbSettingsMaker() {
    static clsDocument::DBSettingsMaker maker;
    return maker;
}

clsDocument::IDModulesMaker &idModulesMaker() {
    static clsDocument::IDModulesMaker maker;
    return maker;
}

// Falls back to clsKeptDBSettings both when no maker is set and when the maker returns null, so
// the result is never null and callers can dereference it unchecked.
std::shared_ptr<IDocumentDBSettings> newDBSettings() {
    if (const auto &maker = dbSettingsMaker())
        if (auto settings = maker()) return settings;
    return std::make_shared<clsKeptDBSettings>();
}

// Never null, by the same fallback as newDBSettings. It also runs when assignIDModules gets no
// modules, so a maker set later can still supply those defaults.
std::shared_ptr<IDocumentIDModules> newIDModules() {
    if (const auto &maker = idModulesMaker())
        if (auto modules = maker()) return modules;
    return std::make_shared<clsKeptIDModules>();
}

// The part copies the argument; none given is first replaced by a new default part.
template <typename Part, typename MakeDefault>
void copyPart(Part &own, std::shared_ptr<Part> &given, MakeDefault makeDefault) {
    // The default is stored in the caller's pointer, so the caller gets back the object the values
    // came from.
    if (!given) given = makeDefault();
    // Skips copying a part onto itself, which happens when the caller passes the document's own
    // part back in.
    if (given.get() != &own) own.assignObject(*given);
}

// Division rounded up, for a non-negative dividend and a positive divisor. With 7 labels and 3 to
// a page, (7 + 3 - 1) / 3 gives 3 pages; 0 labels give 0 pages.
int64_t ceilDiv(int64_t a, int64_t b) {
    return (a + b - 1) / b;
}
} // namespace

// Affects documents constructed afterwards; an existing document keeps the settings object it was
// built with.
void clsDocument::setDBSettingsMaker(DBSettingsMaker maker) {
    dbSettingsMaker() = std::move(maker);
}

void clsDocument::setIDModulesMaker(IDModulesMaker maker) {
    idModulesMaker() = std::move(maker);
}

clsDocument::clsDocument()
    : m_pageSettings(std::make_shared<clsPageSettings>()),
      m_printOptions(std::make_shared<clsPrintOptions>()),
      m_history(std::make_shared<clsEditHistory>()), m_dbSettings(newDBSettings()),
      m_printerSettings(std::make_shared<clsPrinterSettings>()),
      m_documentSettings(std::make_shared<clsDocumentSettings>()),
      m_designs(std::make_shared<clsCollDesigns>()), m_idModules(newIDModules()) {}

// ---- Parts ----

void clsDocument::assignPageSettings(std::shared_ptr<clsPageSettings> &settings) {
    copyPart(*m_pageSettings, settings, [] { return std::make_shared<clsPageSettings>(); });
}

// Null resets the page settings to their defaults, while an object of another type is ignored and
// leaves them as they were.
void clsDocument::assignPageSettings(const IPersistentObject *pageSettings) {
    if (const auto *source = dynamic_cast<const clsPageSettings *>(pageSettings)) {
        m_pageSettings->assignObject(*source);
        return;
    }
    if (!pageSettings) m_pageSettings->assignObject(clsPageSettings());
}

void clsDocument::assignPrintOptions(std::shared_ptr<clsPrintOptions> &options) {
    copyPart(*m_printOptions, options, [] { return std::make_shared<clsPrintOptions>(); });
}

void clsDocument::assignPrinterSettings(std::shared_ptr<clsPrinterSettings> &settings) {
    copyPart(*m_printerSettings, settings, [] { return std::make_shared<clsPrinterSettings>(); });
}

void clsDocument::assignDocumentSettings(std::shared_ptr<clsDocumentSettings> &settings) {
    copyPart(*m_documentSettings, settings, [] { return std::make_shared<clsDocumentSettings>(); });
}

void clsDocument::assignDesigns(std::shared_ptr<clsCollDesigns> &designs) {
    copyPart(*m_designs, designs, [] { return std::make_shared<clsCollDesigns>(); });
}

// Missing modules come from newIDModules, not from a fixed class, so a maker that has been set is
// used here too.
void clsDocument::assignIDModules(std::shared_ptr<IDocumentIDModules> &modules) {
    if (!modules) modules = newIDModules();
    if (modules != m_idModules) m_idModules->assignObject(*modules);
}

// Unlike the assign methods, a null argument changes nothing here: no default is created.
void clsDocument::setDBSettings(const std::shared_ptr<IDocumentDBSettings> &settings) {
    if (settings && settings != m_dbSettings) m_dbSettings->assignObject(*settings);
}

void clsDocument::assignDocumentHistory(std::shared_ptr<clsEditHistory> &history) {
    if (!history) history = std::make_shared<clsEditHistory>();
    if (history != m_history) m_history->assignObject(*history);
}

std::shared_ptr<clsBoundingBox> clsDocument::getBoundingBox() const {
    return m_pageSettings->getBoundingBox();
}

// Copies part by part into this document's own objects, so the two documents share none of these
// parts afterwards. The local variables are needed because the assign methods take a modifiable
// reference to the pointer.
void clsDocument::assignObject(const clsDocument &other) {
    if (&other == this) return;
    auto pageSettings = other.getPageSettings();
    assignPageSettings(pageSettings);
    auto designs = other.getDesigns();
    assignDesigns(designs);
    auto history = other.getDocumentHistory();
    assignDocumentHistory(history);
    setDBSettings(other.getDBSettings());
    auto printOptions = other.getPrintOptions();
    assignPrintOptions(printOptions);
    auto printerSettings = other.getPrinterSettings();
    assignPrinterSettings(printerSettings);
    auto documentSettings = other.getDocumentSettings();
    assignDocumentSettings(documentSettings);
    auto modules = other.getIDModules();
    assignIDModules(modules);
    setZoomValue(other.getZoomValue());
    // The path has to be set before the caption, because setFilePath derives a caption from the
    // file name and would overwrite the copied one.
    setFilePath(other.getFilePath());
    setCaption(other.getCaption());
}

// ---- Questions ----

bool clsDocument::isSerialized() const {
    return m_designs->isSerialized() || m_idModules->isSerialized();
}

bool clsDocument::needsSerialUpdate(int32_t sequencePosition) const {
    return m_designs->needsSerialUpdate(sequencePosition) ||
           m_idModules->needsSerialUpdate(sequencePosition);
}

// Both sides are asked with this document's own database settings, so the answer depends on them
// as well as on the contents.
bool clsDocument::isLinkedWithDB() const {
    const clsDBSettings *settings = m_dbSettings->asDBSettings();
    return m_designs->isLinkedWithDB(settings) || m_idModules->isLinkedWithDB(settings);
}

bool clsDocument::containsDBField(const QString &fieldName) const {
    return m_designs->containsDBField(fieldName) || m_idModules->containsDBField(fieldName);
}

bool clsDocument::containsAnyDBField() const {
    return m_designs->containsAnyDBField() || m_idModules->containsAnyDBField();
}

bool clsDocument::requiresPrompting() const {
    return m_designs->requiresPrompting() || m_idModules->requiresPrompting();
}

// Adds in 64 bits and stops at INT32_MAX, so two large counts cannot wrap to a negative number.
int32_t clsDocument::getNumberOfPrompts() const {
    const int64_t sum =
        int64_t(m_designs->getNumberOfPrompts()) + m_idModules->getNumberOfPrompts();
    return int32_t(std::min<int64_t>(sum, INT32_MAX));
}

// Builds a new list on each call, with the designs' prompts before those of the ID modules.
std::shared_ptr<clsArrayList> clsDocument::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    const auto designs = m_designs->getPrompts();
    prompts->append(designs.get());
    const auto modules = m_idModules->getPrompts();
    prompts->append(modules.get());
    return prompts;
}

bool clsDocument::isTranslucent() const {
    return m_designs->isTranslucent();
}

// ---- Drawing and changes ----

void clsDocument::move(int32_t xOffset, int32_t yOffset) {
    m_designs->move(xOffset, yOffset);
}

void clsDocument::draw(clsDrawContext *context) {
    m_designs->draw(context);
    // ID modules are drawn after the designs, so they lie on top, and only in draw mode 0; in any
    // other mode they are left out.
    if (context && context->getDrawMode() == kDesignView) m_idModules->draw(context);
}

// The result tells only about the designs. The ID modules are drawn in draw mode 0 whatever the
// designs answered.
bool clsDocument::translucentDraw(clsDrawContext *context,
                                  std::shared_ptr<clsUpdateArea> &updateArea) {
    const bool drawn = m_designs->translucentDraw(context, updateArea);
    if (context && context->getDrawMode() == kDesignView) m_idModules->draw(context);
    return drawn;
}

void clsDocument::correctColors(int32_t oldColor, int32_t newColor) {
    if (oldColor == newColor) return;
    m_designs->correctColors(oldColor, newColor);
}

bool clsDocument::setProperty(int32_t propertyId, const QVariant &value) {
    // Both calls are made before the results are combined; joined directly with ||, a success in
    // the designs would keep the value from the ID modules.
    const bool designs = m_designs->setProperty(propertyId, value);
    const bool modules = m_idModules->setProperty(propertyId, value);
    return designs || modules;
}

bool clsDocument::isPropertyEditable(int32_t propertyId) const {
    return m_designs->isPropertyEditable(propertyId);
}

QVariant clsDocument::getProperty(int32_t propertyId) const {
    return m_designs->getProperty(propertyId);
}

bool clsDocument::isPropertyTrue(int32_t propertyId) const {
    return m_designs->isPropertyTrue(propertyId);
}

// ---- Print quantities ----

// The values a print run is counted from, read afresh for every question.
struct clsDocument::RunCounts {
    int64_t labelsPerPage = 0; // L
    bool linked = false;
    bool perRecord = false;    // linked, and the per-record quantities apply
    int64_t totalQuantity = 0; // Q
    int64_t records = 0;       // N, the records selected
    int64_t copies = 1;        // C
    int64_t start = 0;         // S, empty cells at the start of the first page
    bool pageBreak = false;    // B, each set begins on a new page
    bool consecutive = true;   // printing order 0: the copies of a record one after another

    // Sets when each set begins on a new page: the labels of one set, how many sets, and the
    // pages of the first set (which starts after the empty cells) and of every other set.
    bool setsOnNewPages() const { return linked && !perRecord && pageBreak && pagesPerSet() != 0; }
    // With 3 records and 2 copies, consecutive order makes 3 sets of 2 labels, one set for each
    // record; the other order makes 2 sets of 3, each a full pass through the records.
    int64_t setSize() const { return consecutive ? copies : records; }
    int64_t sets() const { return consecutive ? records : copies; }
    // Answers 0 when sets do not start on new pages, and also for an empty set. setsOnNewPages
    // relies on that 0 to keep locate from dividing by it; it also tests linked, which is not
    // tested here.
    int64_t pagesPerSet() const {
        if (labelsPerPage < 1 || perRecord || !pageBreak) return 0;
        return ceilDiv(setSize(), labelsPerPage);
    }
    // The empty starting cells can cost the first set an extra page: 6 labels at 4 to a page need
    // 2 pages, but with 3 empty cells ceilDiv(9, 4) gives 3.
    int64_t pagesOfFirstSet() const { return ceilDiv(setSize() + start, labelsPerPage); }
    // The set a page belongs to, and the page's place within that set.
    void locate(int64_t page, int64_t &set, int64_t &pageInSet) const {
        const int64_t first = pagesOfFirstSet();
        if (page < first) {
            set = 0;
            pageInSet = page;
            return;
        }
        // Valid only when setsOnNewPages is true. With 3 pages in the first set and 2 in each
        // other, page 4 gives set 1 + 1 / 2 = 1 and place 1 % 2 = 1; page 5 opens set 2.
        set = 1 + (page - first) / pagesPerSet();
        pageInSet = (page - first) % pagesPerSet();
    }
    // The 0-based place of a cell within its set.
    int64_t indexInSet(int64_t page, int64_t position) const {
        int64_t set = 0, pageInSet = 0;
        locate(page, set, pageInSet);
        // Only the first set gives up cells to the start position. At 4 labels a page and start 3,
        // cell 3 of page 0 is place 0; cell 1 on the second page of a later set is place 5.
        return pageInSet * labelsPerPage + position - (set == 0 ? start : 0);
    }
};

// Holds can be nested: the first one reads the counts and later ones only raise the counter.
// Settings changed while a hold exists do not show in the print quantities until the last hold is
// gone.
clsDocument::RunCountsHold::RunCountsHold(const clsDocument &document) : m_document(document) {
    if (m_document.m_runCountsHolds++ == 0)
        m_document.m_heldRunCounts = std::make_shared<const RunCounts>(m_document.readRunCounts());
}

clsDocument::RunCountsHold::~RunCountsHold() {
    // The snapshot goes with the last hold, so the next question reads the settings afresh.
    if (--m_document.m_runCountsHolds == 0) m_document.m_heldRunCounts.reset();
}

clsDocument::RunCounts clsDocument::readRunCounts() const {
    if (m_heldRunCounts) return *m_heldRunCounts;
    RunCounts run;
    run.labelsPerPage = m_pageSettings->getLabelsPerPage();
    run.linked = isLinkedWithDB();
    run.perRecord = run.linked && m_dbSettings->getQuantityAppliesToPrinting();
    run.totalQuantity = m_dbSettings->getTotalQuantity();
    // A negative record count is treated as none, and copies are at least 1 because
    // getRecordNumber divides by them.
    run.records = std::max<int64_t>(0, m_dbSettings->getPrintSelectionCount());
    run.copies = std::max<int64_t>(1, m_printOptions->getCopies());
    // A start outside the first page counts as its nearest cell.
    run.start = std::clamp<int64_t>(m_printOptions->getStartPrintingAt(), 0,
                                    std::max<int64_t>(0, run.labelsPerPage - 1));
    run.pageBreak = m_printOptions->getPageBreak();
    run.consecutive = m_printOptions->getPrintingOrder() == 0;
    return run;
}

int64_t clsDocument::getPagesPerGroup() const {
    return readRunCounts().pagesPerSet();
}

int64_t clsDocument::getStartPosition() const {
    return readRunCounts().start;
}

// Counts labels, not pages, and leaves out the empty starting cells. Per-record quantities replace
// the copies setting altogether.
int64_t clsDocument::getPrintQuantity() const {
    const RunCounts run = readRunCounts();
    if (run.labelsPerPage < 1) return 0;
    if (!run.linked) return run.copies;
    if (run.perRecord) return run.totalQuantity;
    return run.records * run.copies;
}

// The empty starting cells count as used space. For 3 sets of 6 labels on new pages, 4 to a page
// with start 3, the first set takes 3 pages and the others 2 each: 3 + 2 * 2 = 7. A run without
// labels still answers 1 page, but a page layout without labels answers 0.
int64_t clsDocument::getPagesToPrint() const {
    const RunCounts run = readRunCounts();
    const int64_t L = run.labelsPerPage;
    if (L < 1) return 0;
    int64_t pages = 0;
    if (run.perRecord)
        pages = ceilDiv(run.totalQuantity + run.start, L);
    else if (!run.linked)
        pages = ceilDiv(run.copies + run.start, L);
    else if (run.setsOnNewPages())
        pages = run.sets() > 0 ? run.pagesOfFirstSet() + run.pagesPerSet() * (run.sets() - 1) : 0;
    else
        pages = ceilDiv(run.copies * run.records + run.start, L);
    return std::max<int64_t>(1, pages);
}

int64_t clsDocument::getLabelsToPrint(int64_t page) const {
    const RunCounts run = readRunCounts();
    const int64_t L = run.labelsPerPage;
    if (L < 1) return 0;
    page = std::max<int64_t>(0, page);
    if (run.perRecord) return std::min(L, run.totalQuantity - page * L + run.start);
    int64_t remaining = 0;
    if (!run.linked) {
        remaining = run.copies - page * L + run.start;
    } else if (run.setsOnNewPages()) {
        int64_t set = 0, pageInSet = 0;
        run.locate(page, set, pageInSet);
        // With sets of 6, 4 labels a page and start 3, the first set's third page has 6 - 8 + 3 =
        // 1 label left; the second page of a later set has 6 - 4 = 2. The empty starting cells of
        // page 0 are included in its count.
        remaining = run.setSize() - pageInSet * L + (set == 0 ? run.start : 0);
    } else {
        remaining = run.records * run.copies - page * L + run.start;
    }
    return std::min(L, std::max<int64_t>(0, remaining));
}

bool clsDocument::isLastPageFull() const {
    const int64_t L = readRunCounts().labelsPerPage;
    // Requiring at least one label per page matters: without it, 0 labels on a page of 0 would
    // count as full.
    return L >= 1 && getLabelsToPrint(getPagesToPrint() - 1) == L;
}

int32_t clsDocument::getRecordNumber(int64_t page, int64_t position) const {
    const RunCounts run = readRunCounts();
    page = std::max<int64_t>(0, page);
    position = std::max<int64_t>(0, position);
    const int64_t cell = page * run.labelsPerPage + position;
    if (run.perRecord) {
        // Labels are numbered from 1 here, so the first cell after the empty ones asks for label
        // 1. The index found is then looked up in the print selection.
        const int32_t index = m_dbSettings->getRecordIndex(cell - run.start + 1);
        return m_dbSettings->getPrintSelectionItem(index);
    }
    if (run.records == 0 || !run.linked) return 1;
    int64_t k = 0;
    if (run.setsOnNewPages()) {
        int64_t set = 0, pageInSet = 0;
        run.locate(page, set, pageInSet);
        // In consecutive order a set is a single record, so its number picks the record; otherwise
        // each set runs through all records and the place within the set picks it.
        k = run.consecutive ? set + 1 : run.indexInSet(page, position) + 1;
    } else if (run.consecutive) {
        // With 3 records, 2 copies and start 1, cell 4 gives (4 - 1) / 2 = 1, so k is 2. The
        // remainder brings cells beyond the last label round to the first record again.
        k = ((cell - run.start) / run.copies) % run.records + 1;
    } else {
        k = (cell - run.start) % run.records + 1;
    }
    return m_dbSettings->getPrintSelectionItem(
        int32_t(std::clamp<int64_t>(k, INT32_MIN, INT32_MAX)));
}

// The 0-based number of the label within the whole run. With sets on new pages, the unused cells
// at the end of each set are not counted: place 5 of set 1, at 6 labels a set, is 1 * 6 + 5 = 11.
int64_t clsDocument::getCopyNumber(int64_t page, int64_t position) const {
    const RunCounts run = readRunCounts();
    page = std::max<int64_t>(0, page);
    position = std::max<int64_t>(0, position);
    const int64_t cell = page * run.labelsPerPage + position;
    if (!run.perRecord && run.setsOnNewPages()) {
        int64_t set = 0, pageInSet = 0;
        run.locate(page, set, pageInSet);
        return set * run.setSize() + run.indexInSet(page, position);
    }
    return cell - run.start;
}

bool clsDocument::autoSelectPaper() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    const int32_t paper = modLBD::getMatchingPaperNumber(
        m_printerSettings->getPrinterObject(), m_pageSettings->getPageWidth(),
        m_pageSettings->getPageHeight(), m_pageSettings->getPageOrientation());
    // Restored before the result is tested, so the waiting pointer is gone on both ways out.
    // Without a matching paper the printer settings stay unchanged.
    pointer.restorePreviousState();
    if (paper < 1) return false;
    m_printerSettings->setPaperNumber(paper);
    return true;
}

// ---- Path and the document model ----

void clsDocument::setFilePath(const QString &path) {
    m_filePath = path;
    // An empty path clears the stored path but keeps the present caption.
    if (path.isEmpty()) return;
    // Paths of documents saved on Windows keep their backslashes.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // Without a separator slash is -1, so the whole path becomes the caption.
    m_caption = path.mid(slash + 1);
}

// Returns null when there is no design at the index.
std::shared_ptr<clsCollLayers> clsDocument::getSideLayers(int32_t designIndex, int32_t side) {
    const auto design = m_designs->getDesign(designIndex);
    return design ? design->getLayers(side) : nullptr;
}
