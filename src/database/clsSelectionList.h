// A set of record numbers held as ordered inclusive ranges between two limits, written as text
// like "2,5-9,12". The document's database settings keep one as the records chosen for printing:
// 1-based positions in the print recordset, limits normally 1 and the number of records.
// Adding and deleting keep the ranges sorted, disjoint and not touching, and adding keeps them
// within the limits; reading and copying take ranges and limits as stored. Save tag
// "SelectionList".
#pragma once
#include "clsSelectionRange.h"

#include <QString>
#include <QStringList>
#include <vector>

class clsSelectionList : public IPersistentObject {
public:
    clsSelectionList() = default; // limits 1 and 1000000, nothing selected

    const std::vector<clsSelectionRange> &getRanges() const { return m_ranges; }
    // Removes every range; the limits stay.
    void clear();
    // Replaces the selection by the ranges written in the text: pieces separated by ",", each a
    // number or two numbers joined by "-" (either order). A bound that does not read as a whole
    // number keeps the value it had for the previous piece (0 before the first). "" selects
    // nothing.
    void selectRangeList(const QString &text);
    // As selectRangeList, but only what the text names among the records first to last: a piece
    // that is not a whole number or two joined by "-" is left out, and so is every number
    // outside first to last (nothing is moved onto the first or last record). Answers the
    // pieces (trimmed) left out in whole or in part.
    QStringList selectRecordsNamed(const QString &text, int32_t first, int32_t last);
    // Each number from start to end changes between selected and not selected.
    void toggleRange(int32_t start, int32_t end);
    // Adds the range, each bound clamped into the limits, merged with the ranges it overlaps or
    // touches.
    void addRange(int32_t start, int32_t end);
    // Removes every number from start to end (not clamped).
    void deleteRange(int32_t start, int32_t end);
    // "2,5-9,12": single numbers alone, ranges as start-end, joined by ","; "" when empty.
    QString getRangeList() const;
    // The range at the 1-based index; none outside 1 to the number of ranges.
    const clsSelectionRange *getRange(int32_t index) const;
    int32_t getNumberOfRanges() const { return int32_t(m_ranges.size()); }
    // How many numbers are selected.
    int64_t getNumberOfItems() const;
    // The index-th selected number in ascending order; 0 outside 1 to getNumberOfItems.
    int32_t getItem(int64_t index) const;
    bool isSelected(int32_t number) const;
    int32_t getFirstSelectedItem() const;
    int32_t getLastSelectedItem() const;
    // Ignored when the maximum is below the minimum; the ranges are not trimmed.
    void setLimits(int32_t minimum, int32_t maximum);
    int32_t getListMin() const { return m_listMin; }
    int32_t getListMax() const { return m_listMax; }
    // Everything from the lower to the upper limit.
    void selectAll();
    // Moves to new limits: a full selection stays full, any other loses what lies outside.
    bool synchronize(int32_t newMin, int32_t newMax);

    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    // The form older documents keep in their print-context block: "NumberOfRanges" and one
    // "<Range>" element per range; a count that differs from the elements reads no range.
    bool readObjectVerR5(const QString &buffer);
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("SelectionList"); }
    QString getClassName() const override { return QStringLiteral("clsSelectionList"); }

private:
    void rangesChanged(bool ordered);
    void ensureIndex() const;
    void addRangeByVisit(const clsSelectionRange &range);
    void deleteRangeByVisit(int32_t start, int32_t end);

    int32_t m_listMin = 1;
    int32_t m_listMax = 1000000;
    std::vector<clsSelectionRange> m_ranges;
    // True while the ranges are sorted, disjoint and not touching, which lets adding, deleting
    // and looking up search instead of walking; stored selections may be neither.
    bool m_ordered = true;
    // Running counts of selected numbers up to and including each range, built on demand so
    // that the print run's label-to-record lookups cost a search each.
    mutable std::vector<int64_t> m_counts;
    mutable bool m_countsValid = false;
};
