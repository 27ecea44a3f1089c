// Divides a count of items (records) into pages of a fixed size and keeps the current page.
// Items and pages count from 1.
#pragma once
#include <QString>
#include <cstdint>

class clsPageNavigation {
public:
    void setItemsPerPage(int32_t itemsPerPage); // ignored below 1; always back to page 1
    int32_t getItemsPerPage() const { return m_itemsPerPage; }
    void setNumOfItems(int32_t count); // taken as it is; back to page 1
    int32_t getNumOfItems() const { return m_items; }
    bool setCurrentPage(int32_t page);
    int32_t getCurrentPage() const { return m_currentPage; }
    int32_t getNumOfPages() const;
    void firstPage() { m_currentPage = 1; }
    bool previousPage();
    bool nextPage();
    void lastPage() { m_currentPage = getNumOfPages(); }
    int32_t getPageStart(int32_t page) const;
    int32_t getPageEnd(int32_t page) const;
    int32_t getCurrentStart() const { return getPageStart(m_currentPage); }
    int32_t getCurrentEnd() const { return getPageEnd(m_currentPage); }
    bool onFirstPage() const;
    bool onLastPage() const;
    QString getPageRangeText() const; // "26-50 of 120"; empty without items

private:
    int32_t m_items = 0;
    int32_t m_itemsPerPage = 1;
    int32_t m_currentPage = 1;
};
