// How a document's labels are laid out over a print run: copies of each label, printing order,
// page break per set, the order the cells of a page are filled and the first page's start cell.
// Save tag "PrintOptions" (the whole of the document file's PRINT_CONTEXT block).
#pragma once
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>

class clsPrintOptions : public IPersistentObject {
public:
    // The most copies a run prints.
    static constexpr int32_t kMaxCopies = 1000000;

    clsPrintOptions();

    int32_t getPrintingOrder() const { return m_printingOrder; }
    void setPrintingOrder(int32_t order) { m_printingOrder = order; } // 0 consecutive, 1 sets
    void setCopies(int32_t copies);                                   // below 1 is stored as 1
    // As set, or as read from a file: a saved count outside 1 to kMaxCopies is kept as it stands
    // so that a print refuses it (see areCopiesPrintable) instead of printing another count.
    int32_t getCopies() const { return m_copies; }
    bool areCopiesPrintable() const { return m_copies >= 1 && m_copies <= kMaxCopies; }
    // The count as a refusal quotes it: the text a file held when the count was read from one
    // ("nan", "1e12"), else the number.
    QString getCopiesAsSaved() const {
        return m_copiesSaved.isEmpty() ? QString::number(m_copies) : m_copiesSaved;
    }
    // The page break, then the start cell, which is 0 whenever a set begins on a new page.
    void setPageBreakAndStart(bool pageBreak, int32_t startCell);
    bool getPageBreak() const { return m_pageBreak; }
    void setPrintDirection(int32_t direction) { m_printDirection = direction; } // 0 across
    int32_t getPrintDirection() const { return m_printDirection; }
    int32_t getStartPrintingAt() const { return m_startPrintingAt; } // 0-based cell

    void assignObject(const clsPrintOptions &other);
    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("PrintOptions"); }
    QString getClassName() const override { return QStringLiteral("clsPrintOptions"); }

private:
    // Stored as given: a record read from a file keeps both values as they stand.
    void setPageBreak(bool pageBreak) { m_pageBreak = pageBreak; }
    void setStartPrintingAt(int32_t cell) { m_startPrintingAt = cell; }
    void setDefaultValues();

    int32_t m_copies = 1;
    QString m_copiesSaved; // the file's text of a count read that cannot print; "" otherwise
    int32_t m_startPrintingAt = 0;
    bool m_pageBreak = false;
    int32_t m_printingOrder = 0;
    int32_t m_printDirection = 0;
};
