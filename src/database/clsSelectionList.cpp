/*
 * Holds a selection of whole numbers as ranges and answers which numbers are in it, how many there
 * are and which one is the nth. Texts and toggles go through addRange and deleteRange, which merge
 * and cut ranges, while stored elements fill m_ranges as they stand. After a change rangesChanged
 * notes whether the ranges ascend with gaps between them, which decides between binary search and
 * visiting range by range, and drops the running counts. These are rebuilt at the next question
 * that needs them. Limits clip what is added, so they must be set before selecting.
 */
#include "clsSelectionList.h"

#include "foundation/clsArrayList.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

using namespace modStringHandler;

namespace {
// A stored number beyond 32 bits reads as 0, so loading goes on.
int32_t readNumber(const QString &buffer, QStringView tag) {
    bool overflow = false;
    const int32_t value = vb::cLng(readTaggedValue(buffer, tag, 0).toDouble(), &overflow);
    return overflow ? 0 : value;
}

// A bound of a typed range: blanks around it ignored, a fraction rounded to the nearest whole
// number; false for an empty text, a non-number or a number beyond 32 bits.
bool toBound(const QString &text, int32_t &bound) {
    double number = 0;
    if (!vb::toNumber(QVariant(text), number)) return false;
    bool overflow = false;
    const int32_t value = vb::cLng(number, &overflow);
    if (overflow) return false;
    // Written only on success: after a false return the caller's variable still has its earlier
    // value.
    bound = value;
    return true;
}

// The two ranges overlap or touch (one ends right before the other starts).
bool meets(const clsSelectionRange &r, int32_t start, int32_t end) {
    // Widened to 64 bits so that the 1 added to an end of INT32_MAX cannot overflow. 1-3 meets 4-6
    // because 4 <= 3 + 1, but not 5-6.
    return int64_t(start) <= int64_t(r.getEnd()) + 1 && int64_t(end) >= int64_t(r.getStart()) - 1;
}

// True when the binary searches may be used: no negative start, no reversed range, and at least
// one free number between neighbours. 1-3,5-6 passes; 1-3,4-6 does not, because touching ranges
// should have been one.
bool isOrdered(const std::vector<clsSelectionRange> &ranges) {
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].getStart() < 0 || ranges[i].getEnd() < ranges[i].getStart()) return false;
        if (i > 0 && int64_t(ranges[i - 1].getEnd()) + 1 >= ranges[i].getStart()) return false;
    }
    return true;
}

// The first range of an ordered list that does not end before the number.
std::vector<clsSelectionRange>::iterator firstEndingAtOrAfter(std::vector<clsSelectionRange> &r,
                                                              int64_t number) {
    // Needs ascending ends, so it may be called only while m_ordered is true.
    return std::lower_bound(
        r.begin(), r.end(), number,
        [](const clsSelectionRange &range, int64_t n) { return int64_t(range.getEnd()) < n; });
}
} // namespace

// Each change of m_ranges has to end here: a stale m_ordered would send searches through an
// unsorted list, and stale counts would give wrong totals and items.
void clsSelectionList::rangesChanged(bool ordered) {
    m_ordered = ordered;
    m_countsValid = false;
}

void clsSelectionList::clear() {
    m_ranges.clear();
    rangesChanged(true);
}

// Replaces the selection by a typed list such as "3-5,8". A reversed pair is turned round, so
// "9-4" selects 4-9, and a piece with more than one hyphen counts by its first number alone.
void clsSelectionList::selectRangeList(const QString &text) {
    clear();
    if (text.isEmpty()) return;
    int32_t first = 0, second = 0;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QStringList parts = piece.split(QLatin1Char('-'));
        toBound(parts[0], first);
        if (parts.size() == 2)
            toBound(parts[1], second);
        else
            second = first;
        addRange(std::min(first, second), std::max(first, second));
    }
}

// Replaces the selection by the typed records that lie within first to last and returns, in typed
// order, the pieces or parts of pieces that could not be selected. Empty pieces between commas are
// passed over without being returned.
QStringList clsSelectionList::selectRecordsNamed(const QString &text, int32_t first, int32_t last) {
    clear();
    QStringList leftOut;
    // A bound is digits alone; one too long for any record count is outside every table.
    const auto bound = [](const QString &part, int64_t &value) {
        const QString digits = part.trimmed();
        // Eighteen digits always fit in 64 bits, so toLongLong cannot overflow below.
        if (digits.isEmpty() || digits.size() > 18) return false;
        for (const QChar c : digits)
            if (c < u'0' || c > u'9') return false;
        value = digits.toLongLong();
        return true;
    };
    for (const QString &rawPiece : text.split(QLatin1Char(','))) {
        const QString piece = rawPiece.trimmed();
        if (piece.isEmpty()) continue;
        const QStringList parts = piece.split(QLatin1Char('-'));
        int64_t a = 0, b = 0;
        // A minus sign acts as the hyphen: "-5" splits into an empty part and "5", and the empty
        // part sends the piece to the left-out list.
        if (parts.size() > 2 || !bound(parts[0], a) || (parts.size() == 2 && !bound(parts[1], b))) {
            leftOut << piece;
            continue;
        }
        if (parts.size() == 1) b = a;
        const int64_t low = std::min(a, b), high = std::max(a, b);
        // With records 1 to 40, "60-35" gives low 35 and high 60, hence from 35 and to 40. A piece
        // wholly outside, such as "50-60", gives from 50 above to 40 and is returned whole.
        const int64_t from = std::max<int64_t>(low, first), to = std::min<int64_t>(high, last);
        if (from > to) {
            leftOut << piece;
            continue;
        }
        // Only the part outside the records is named: "35-60" on 40 records leaves out 41-60.
        const auto named = [](int64_t start, int64_t end) {
            return start == end ? QString::number(start)
                                : QStringLiteral("%1-%2").arg(start).arg(end);
        };
        if (low < from) leftOut << named(low, from - 1);
        if (high > to) leftOut << named(to + 1, high);
        // The casts lose nothing, since both numbers now lie between two 32-bit bounds.
        addRange(int32_t(from), int32_t(to));
    }
    return leftOut;
}

// Each number is switched on its own, so a range that is partly selected is inverted: toggling 3-6
// on 4-5 leaves 3 and 6.
void clsSelectionList::toggleRange(int32_t start, int32_t end) {
    // The counter has 64 bits because a 32-bit one could not pass an end of INT32_MAX to finish
    // the loop.
    for (int64_t n = start; n <= end; ++n) {
        const auto number = int32_t(n);
        if (isSelected(number))
            deleteRange(number, number);
        else
            addRange(number, number);
    }
}

void clsSelectionList::addRange(int32_t start, int32_t end) {
    // Both ends are pulled to the limits before the order is tested. With limits 1 and 40, 35-60
    // becomes 35-40.
    start = std::min(std::max(m_listMin, start), m_listMax);
    end = std::min(std::max(m_listMin, end), m_listMax);
    if (start > end || start < 0) return;
    const clsSelectionRange range(start, end);
    if (!m_ordered) {
        addRangeByVisit(range);
        // The visit may have joined the ranges that broke the order, so it is tested again and the
        // list can return to binary search.
        rangesChanged(isOrdered(m_ranges));
        return;
    }
    // Ranges wholly before the new one are passed over; the first one after them either meets
    // it (and absorbs it with the ones that follow and meet it too) or starts after it.
    const auto at = firstEndingAtOrAfter(m_ranges, int64_t(start) - 1);
    if (at == m_ranges.end()) {
        m_ranges.push_back(range);
    } else if (meets(*at, start, end)) {
        // Nothing changes here, so the running counts stay valid.
        if (at->getStart() == start && at->getEnd() == end) return;
        int32_t mergedStart = std::min(at->getStart(), start);
        int32_t mergedEnd = std::max(at->getEnd(), end);
        auto next = at + 1;
        // Comparing with the added range, not the merged one, is enough: an absorbed range that
        // reaches further has a gap after it in an ordered list. Adding 4-8 to 1-3,5-7,10-12
        // absorbs the first two and gives 1-8,10-12.
        while (next != m_ranges.end() && meets(*next, start, end)) {
            mergedStart = std::min(mergedStart, next->getStart());
            mergedEnd = std::max(mergedEnd, next->getEnd());
            ++next;
        }
        *at = clsSelectionRange(mergedStart, mergedEnd);
        m_ranges.erase(at + 1, next);
    } else {
        m_ranges.insert(at, range);
    }
    rangesChanged(true);
}

// Adding on a list whose order is not known: every range is visited in turn, as stored.
void clsSelectionList::addRangeByVisit(const clsSelectionRange &range) {
    const int32_t start = range.getStart(), end = range.getEnd();
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        clsSelectionRange &visited = m_ranges[i];
        if (meets(visited, start, end)) {
            if (visited.getStart() == start && visited.getEnd() == end) return;
            int32_t mergedStart = std::min(visited.getStart(), start);
            int32_t mergedEnd = std::max(visited.getEnd(), end);
            // i stays put, because each erase moves the next range into position i + 1.
            while (i + 1 < m_ranges.size() && meets(m_ranges[i + 1], start, end)) {
                mergedStart = std::min(mergedStart, m_ranges[i + 1].getStart());
                mergedEnd = std::max(mergedEnd, m_ranges[i + 1].getEnd());
                m_ranges.erase(m_ranges.begin() + qsizetype(i) + 1);
            }
            m_ranges[i] = clsSelectionRange(mergedStart, mergedEnd);
            return;
        }
        if (visited.getStart() > end) {
            m_ranges.insert(m_ranges.begin() + qsizetype(i), range);
            return;
        }
    }
    m_ranges.push_back(range);
}

// Takes the numbers out whether or not they lie within the limits. A reversed range or a negative
// start changes nothing.
void clsSelectionList::deleteRange(int32_t start, int32_t end) {
    if (start > end || start < 0) return;
    if (!m_ordered) {
        deleteRangeByVisit(start, end);
        rangesChanged(isOrdered(m_ranges));
        return;
    }
    // The ranges that overlap follow one another: what is left of them is the part of the
    // first before start and the part of the last after end.
    const auto first = firstEndingAtOrAfter(m_ranges, start);
    auto last = first;
    while (last != m_ranges.end() && last->getStart() <= end) ++last;
    if (first == last) return;
    std::vector<clsSelectionRange> kept;
    // The remainders are taken before the erase makes the iterators invalid. Deleting 8-10 from
    // 5-20 keeps 5-7 and 11-20, both cut from the same range.
    if (first->getStart() < start) kept.emplace_back(first->getStart(), start - 1);
    // end + 1 cannot overflow, since a larger 32-bit end exists.
    if ((last - 1)->getEnd() > end) kept.emplace_back(end + 1, (last - 1)->getEnd());
    const auto at = m_ranges.erase(first, last);
    m_ranges.insert(at, kept.begin(), kept.end());
    rangesChanged(true);
}

// Deleting on a list whose order is not known: the ranges are visited from the first; the
// visit ends at the first range that does not overlap after one was cut.
void clsSelectionList::deleteRangeByVisit(int32_t start, int32_t end) {
    bool cut = false;
    size_t i = 0;
    while (i < m_ranges.size()) {
        const clsSelectionRange visited = m_ranges[i];
        if (visited.getStart() > end || visited.getEnd() < start) {
            if (cut) break;
            ++i;
            continue;
        }
        std::vector<clsSelectionRange> parts;
        if (visited.getStart() < start)
            parts.emplace_back(visited.getStart(), std::min(visited.getEnd(), start - 1));
        if (visited.getEnd() > end) parts.emplace_back(end + 1, visited.getEnd());
        const auto at = m_ranges.erase(m_ranges.begin() + qsizetype(i));
        m_ranges.insert(at, parts.begin(), parts.end());
        // Steps over the remainders just inserted, which need no further cut.
        i += parts.size();
        cut = true;
    }
}

// Ranges are written in stored order, a single number without a hyphen, in the form
// selectRangeList reads: "3-5,8".
QString clsSelectionList::getRangeList() const {
    QString text;
    for (const clsSelectionRange &range : m_ranges) {
        if (!text.isEmpty()) text += QLatin1Char(',');
        text += QString::number(range.getStart());
        if (range.getEnd() != range.getStart())
            text += QLatin1Char('-') + QString::number(range.getEnd());
    }
    return text;
}

// Index counts from 1. The pointer leads into m_ranges, so it must not be kept across a change of
// the list.
const clsSelectionRange *clsSelectionList::getRange(int32_t index) const {
    if (index < 1 || index > getNumberOfRanges()) return nullptr;
    return &m_ranges[size_t(index) - 1];
}

// Builds the running count up to and including each range: 3-5,10-12 gives 3 and 6. The last entry
// is the total, and getItem searches the others.
void clsSelectionList::ensureIndex() const {
    if (m_countsValid) return;
    m_counts.resize(m_ranges.size());
    int64_t count = 0;
    for (size_t i = 0; i < m_ranges.size(); ++i) m_counts[i] = count += m_ranges[i].getLength();
    m_countsValid = true;
}

int64_t clsSelectionList::getNumberOfItems() const {
    ensureIndex();
    return m_counts.empty() ? 0 : m_counts.back();
}

// Finds the nth selected number, counting from 1; outside the list the answer is 0. The range test
// also brings m_counts up to date through getNumberOfItems.
int32_t clsSelectionList::getItem(int64_t index) const {
    if (index < 1 || index > getNumberOfItems()) return 0;
    // The first range whose running count reaches the index holds it (ranges without numbers
    // never do: the count does not grow at them).
    const auto at = std::lower_bound(m_counts.begin(), m_counts.end(), index);
    const size_t i = size_t(at - m_counts.begin());
    const int64_t before = i == 0 ? 0 : m_counts[i - 1];
    // For item 5 of 3-5,10-12 the counts 3 and 6 lead to the second range with 3 items before it,
    // so the result is 10 + (5 - 3 - 1) = 11.
    return int32_t(m_ranges[i].getStart() + (index - before - 1));
}

bool clsSelectionList::isSelected(int32_t number) const {
    if (m_ordered) {
        const auto at = std::lower_bound(
            m_ranges.begin(), m_ranges.end(), number,
            [](const clsSelectionRange &range, int32_t n) { return range.getEnd() < n; });
        // Only the first range not ending before the number can hold it, as later ones start
        // higher.
        return at != m_ranges.end() && at->getStart() <= number;
    }
    return std::any_of(m_ranges.begin(), m_ranges.end(), [number](const clsSelectionRange &r) {
        return r.getStart() <= number && r.getEnd() >= number;
    });
}

int32_t clsSelectionList::getFirstSelectedItem() const {
    return getItem(1);
}

int32_t clsSelectionList::getLastSelectedItem() const {
    // An empty list asks for item 0 and so gives 0.
    return getItem(getNumberOfItems());
}

// Ranges already stored are not clipped; synchronize does that. A maximum below the minimum leaves
// the old limits in place.
void clsSelectionList::setLimits(int32_t minimum, int32_t maximum) {
    if (maximum < minimum) return;
    m_listMin = minimum;
    m_listMax = maximum;
}

void clsSelectionList::selectAll() {
    clear();
    addRange(m_listMin, m_listMax);
}

// Fits the selection to new limits. A full selection stays full, so 1-40 becomes 1-50 when the
// maximum grows to 50; a partial one only loses what falls outside, and new numbers stay
// unselected.
bool clsSelectionList::synchronize(int32_t newMin, int32_t newMax) {
    // Full: exactly the one range from the lower to the upper limit, as getRangeList would
    // write it.
    const bool full = m_ranges.size() == 1 && m_ranges[0].getStart() == m_listMin &&
                      m_ranges[0].getEnd() == m_listMax;
    if (!full) {
        // The cuts need the old limits, so they come before setLimits.
        if (newMax < m_listMax) deleteRange(newMax + 1, m_listMax);
        if (m_listMin < newMin) deleteRange(m_listMin, newMin - 1);
    }
    setLimits(newMin, newMax);
    if (full) selectAll();
    return true;
}

bool clsSelectionList::assignObject(const IPersistentObject &other) {
    const auto *list = dynamic_cast<const clsSelectionList *>(&other);
    if (!list) return false;
    if (list == this) return true;
    m_listMin = list->m_listMin;
    m_listMax = list->m_listMax;
    m_ranges = list->m_ranges;
    // The order flag is taken over with the ranges, which saves testing them; the counts are
    // rebuilt here when first needed.
    rangesChanged(list->m_ordered);
    return true;
}

// Ranges are taken as stored, neither merged nor clipped, and list items of another type are
// skipped.
bool clsSelectionList::readObject(const QString &buffer) {
    m_listMin = readNumber(buffer, u"ListMin");
    m_listMax = readNumber(buffer, u"ListMax");
    clsArrayList list;
    list.readObject(buffer);
    m_ranges.clear();
    for (const auto &item : list.getList())
        if (const auto *range = dynamic_cast<const clsSelectionRange *>(item.get()))
            m_ranges.push_back(*range);
    // Stored ranges may overlap or be out of order, so the test decides how later calls search
    // them.
    rangesChanged(isOrdered(m_ranges));
    return true;
}

bool clsSelectionList::readObjectVerR5(const QString &buffer) {
    m_listMin = readNumber(buffer, u"ListMin");
    m_listMax = readNumber(buffer, u"ListMax");
    const int32_t count = readNumber(buffer, u"NumberOfRanges");
    m_ranges.clear();
    const QStringList pieces = buffer.split(QStringLiteral("</Range>"));
    // Splitting at the closing tags leaves one piece more than there are ranges: two tags give
    // three pieces. If the stored count disagrees, no range is read and the list stays empty.
    if (pieces.size() - 1 == count) {
        for (qsizetype i = 0; i < count; ++i)
            m_ranges.emplace_back(readNumber(pieces[i], u"Start"), readNumber(pieces[i], u"End"));
    }
    rangesChanged(isOrdered(m_ranges));
    return true;
}

// Writes the limits first and then a copy of each range in stored order, so readObject gets back
// the same list.
QString clsSelectionList::writeObject() const {
    clsArrayList list;
    for (const clsSelectionRange &range : m_ranges)
        list.add(std::make_shared<clsSelectionRange>(range));
    return writeTaggedObject(getSaveTag(), writeTaggedValue(u"ListMin", m_listMin) +
                                               writeTaggedValue(u"ListMax", m_listMax) +
                                               list.writeObject() + QStringLiteral("\r\n"));
}
