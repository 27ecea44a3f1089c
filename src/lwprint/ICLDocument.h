// The document one pass of lwprint opens, changes with its switches and prints, as the console
// program sees it: its print options and printer settings, what the switches ask of its page
// layout, document settings and data source, and the print run itself. The document model and
// the print engine answer it through an adapter; the pass never saves the document, so nothing
// changed here outlives the pass.
#pragma once
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"

#include <QString>
#include <cstdint>
#include <memory>

class ICLDocument {
public:
    virtual ~ICLDocument() = default;

    // ---- After reading ----
    // The password kept in the document settings; "" when it has none.
    virtual QString getPassword() const = 0;
    // The read document becomes the pass's own: a copy of it, given the path, its data source
    // checked for editing (linked table, print filter, print selection).
    virtual void openForPrinting(const QString &path) = 0;
    // The line that names the object an error was reported for while the document was read, or
    // an object left out as its kind is unknown, with its layer, in the user's language; "" when
    // every object was read.
    virtual QString getUnreadObjectLine() const { return QString(); }

    // ---- Print settings (the document's own objects) ----
    virtual clsPrintOptions &getPrintOptions() = 0;
    virtual std::shared_ptr<clsPrinterSettings> getPrinterSettings() = 0; // none: it has none

    // ---- Layout and content ----
    virtual int32_t getLabelsPerPage() const = 0; // rows times columns of the label stock
    virtual bool isDoubleSided() const = 0;       // the document has a back side
    // Gives the printer settings the printer's paper that matches the page; false when none.
    virtual bool autoSelectPaper() = 0;
    // The pages of a whole run with the current copies, records and quantities.
    virtual int32_t getPagesToPrint() = 0;
    // An object asks for its value while printing.
    virtual bool requiresPrompting() const = 0;

    // ---- Data source ----
    virtual bool hasDBSettings() const = 0;
    virtual bool isLinkedWithDB() const = 0; // an object or a magnetic track takes database data
    virtual void selectAllRecords() = 0;
    // The print selection becomes the ranges of the list ("2,5-9,12"); items that are not
    // numbers add nothing.
    virtual void selectRecordRangeList(const QString &ranges) = 0;
    virtual QString getRecordRangeList() const = 0; // "" when nothing is selected
    // Whether the data source accepts the statement as the print filter; when it refuses one it
    // says why through the message wrapper first.
    virtual bool isFilterStatementValid(const QString &statement) = 0;
    // The statement replaces the print filter's criteria.
    virtual void setCustomFilter(const QString &statement) = 0;
    // Whether the records to print have a field of that name (any case).
    virtual bool doesPrintFieldExist(const QString &fieldName) = 0;
    // Each record prints as many times as its value in that field.
    virtual void setQuantityField(const QString &fieldName) = 0;
    virtual bool getQuantityAppliesToPrinting() const = 0;
    virtual int64_t getTotalQuantity() const = 0; // the per-record quantities as last read
    // Re-checks table, filter, selection and quantities against the data source and reads the
    // quantities when they apply; harmless without a data source.
    virtual void synchronizeForPrinting() = 0;
    // Whether the print filter yields a record; when not, the data layer says so through the
    // message wrapper.
    virtual bool hasRecordsForFilter() = 0;

    // ---- The run ----
    // Prints pages first to last (from 0) of the side (0 front, 1 back, 2 both) without
    // print-time prompts, reporting each label to the print engine's stop test; true on success.
    virtual bool printPages(int32_t firstPage, int32_t lastPage, int32_t side, bool printAsGraphics,
                            int32_t resolution, bool spoolEachPage) = 0;
};

// Reads document files for lwprint.
class ICLDocumentReader {
public:
    virtual ~ICLDocumentReader() = default;
    // Reads and parses the file. Result -2: its colours do not fit the screen's palette; -1: it
    // is not a document; anything else: read, and the document is handed back.
    virtual std::shared_ptr<ICLDocument> readDocument(const QString &path, int &result) = 0;
    // Why the file last read (result -1) could not be read, when it is a document damaged or cut
    // short: the error line in the user's language. Empty when it is no document at all.
    virtual QString getDamageLine() const { return QString(); }
};
