// The stocks a print run must refuse because their labels reach past a Letter paper, and one
// that fills it to its edges, each as a document of one text a label ("CELL ÉTÉ") with a copy for
// every cell: lwprint's tests print them to the PDF printer and to a print server's queue.
#pragma once

#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "print/clsPrintOptions.h"
#include "samples/modSampleDocuments.h"

#include <QString>

namespace lwtest {
struct PaperStock {
    const char *stock;
    int32_t rows, columns;
    double width, height, left, top;
    bool fits;
};

inline constexpr PaperStock kPaperStocks[] = {
    {"Three of 4 in across", 1, 3, 4000, 1000, 250, 500, false},
    {"Top margin 10.5 in", 1, 1, 4000, 1000, 0, 10500, false},
    {"Top margin 12 in", 1, 1, 4000, 1000, 0, 12000, false},
    {"Top margin -2147483648", 1, 1, 4000, 1000, 0, -2147483648.0, false},
    {"Left margin -0.5 in", 2, 1, 4000, 1000, -500, 0, false},
    {"Two across, eleven down", 11, 2, 4250, 1000, 0, 0, true},
};

inline const QString kPaperStockText = QStringLiteral("CELL \u00c9T\u00c9");

// The document of that stock for the printer named (none: the PDF printer).
inline std::shared_ptr<clsDocument> paperStockDocument(const PaperStock &c,
                                                       const QString &printer) {
    modSampleDocuments::Stock stock;
    stock.rows = c.rows;
    stock.columns = c.columns;
    stock.labelWidth = c.width;
    stock.labelHeight = c.height;
    stock.leftMargin = c.left;
    stock.topMargin = c.top;
    stock.columnSeparation = stock.rowSeparation = 0;
    auto document = modSampleDocuments::makeDocument(stock, printer);
    document->getPageSettings()->getTemplateInfo()->setProductName(QString::fromLatin1(c.stock));
    modSampleDocuments::addText(*document, kPaperStockText, 12, 100, 100, 2000, 300);
    document->getPrintOptions()->setCopies(c.rows * c.columns);
    return document;
}
} // namespace lwtest
