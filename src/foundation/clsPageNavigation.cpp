/*
 * Works out page counts, page borders and page moves from an item count and a page size. A change
 * of either goes back to page 1, and the moves test against getNumOfPages(), which is computed
 * afresh on each call.
 */
#include "clsPageNavigation.h"

#include "modMisc.h"

#include <limits>

namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
bool fits(int64_t v) {
    return v >= kMin && v <= kMax;
}
} // namespace

void clsPageNavigation::setItemsPerPage(int32_t itemsPerPage) {
    if (itemsPerPage > 0) m_itemsPerPage = itemsPerPage;
    m_currentPage = 1;
}

void clsPageNavigation::setNumOfItems(int32_t count) {
    m_items = count;
    m_currentPage = 1;
}

int32_t clsPageNavigation::getNumOfPages() const {
    if (m_items <= 0 || m_itemsPerPage < 1) return 0;
    // Rounds up without overflow: 120 items at 25 a page give 119 / 25 + 1 = 5, and so do 125.
    return (m_items - 1) / m_itemsPerPage + 1;
}

bool clsPageNavigation::setCurrentPage(int32_t page) {
    if (page < 1 || page > getNumOfPages() || page == m_currentPage) return false;
    m_currentPage = page;
    return true;
}

bool clsPageNavigation::previousPage() {
    if (m_currentPage < 2) return false;
    --m_currentPage;
    return true;
}

bool clsPageNavigation::nextPage() {
    if (m_currentPage >= getNumOfPages()) return false;
    ++m_currentPage;
    return true;
}

int32_t clsPageNavigation::getPageStart(int32_t page) const {
    if (m_items <= 0 || page == 0) return 0;
    // Computed in 64 bits, as the product can exceed 32. Page 2 at 25 a page starts at 1 * 25 + 1
    // = 26.
    const int64_t start = (int64_t(page) - 1) * m_itemsPerPage + 1;
    return fits(start) ? static_cast<int32_t>(start) : 0;
}

int32_t clsPageNavigation::getPageEnd(int32_t page) const {
    const int64_t end = int64_t(page) * m_itemsPerPage;
    if (!fits(end)) return 0;
    // A short last page ends at the item count: page 5 gives 125, cut to 120.
    return static_cast<int32_t>(end < m_items ? end : m_items);
}

bool clsPageNavigation::onFirstPage() const {
    return m_currentPage == 1 || m_items <= 0;
}
bool clsPageNavigation::onLastPage() const {
    return m_currentPage == getNumOfPages() || m_items <= 0;
}

QString clsPageNavigation::getPageRangeText() const {
    if (m_items <= 0) return QString();
    return modMisc::localize(QStringLiteral("{%s}-{%s} of {%s}"),
                             {QVariant::fromValue(getCurrentStart()),
                              QVariant::fromValue(getCurrentEnd()), QVariant::fromValue(m_items)});
}
