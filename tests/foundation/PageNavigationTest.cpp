/*
 * Checks how a pager splits a number of items into pages, moves between them and reports the range
 * shown. Pages and items both count from 1, and page 0 stands for having no pages. The tests set
 * the page size first and the number of items second, then move and read back.
 */
#include "foundation/clsPageNavigation.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(PageNavigation, DividesItemsIntoPages) {
    struct Case {
        int items, perPage, pages, lastStart, lastEnd;
    };
    // 101 items at 25 a page need a fifth page, which starts at (5 - 1) * 25 + 1 = 101 and holds
    // that one item.
    const Case cases[] = {
        {100, 25, 4, 76, 100}, {101, 25, 5, 101, 101}, {1, 25, 1, 1, 1}, {7, 1, 7, 7, 7}};
    for (const auto &c : cases) {
        clsPageNavigation pager;
        pager.setItemsPerPage(c.perPage);
        pager.setNumOfItems(c.items);
        EXPECT_EQ(pager.getNumOfPages(), c.pages) << c.items;
        EXPECT_EQ(pager.getPageStart(c.pages), c.lastStart) << c.items;
        EXPECT_EQ(pager.getPageEnd(c.pages), c.lastEnd) << c.items;
    }
}

TEST(PageNavigation, MovesBetweenPagesAndGivesTheRangeText) {
    clsPageNavigation pager;
    pager.setItemsPerPage(25);
    pager.setNumOfItems(120);
    EXPECT_EQ(pager.getPageRangeText(), "1-25 of 120");
    EXPECT_TRUE(pager.onFirstPage());
    EXPECT_FALSE(pager.previousPage());
    EXPECT_TRUE(pager.nextPage());
    EXPECT_EQ(pager.getPageRangeText(), "26-50 of 120");
    // False means that the page did not change, be it out of range or already shown.
    EXPECT_FALSE(pager.setCurrentPage(2)) << "already current";
    EXPECT_FALSE(pager.setCurrentPage(0));
    EXPECT_FALSE(pager.setCurrentPage(6));
    EXPECT_EQ(pager.getCurrentPage(), 2);
    pager.lastPage();
    EXPECT_TRUE(pager.onLastPage());
    EXPECT_FALSE(pager.nextPage());
    EXPECT_EQ(pager.getPageRangeText(), "101-120 of 120");
    // Beyond the last page: the end is the number of items, the start lies beyond it.
    EXPECT_EQ(pager.getPageEnd(9), 120);
    EXPECT_EQ(pager.getPageStart(9), 201);
    // A page size of 0 is refused and 25 stays, yet the pager is back on page 1.
    pager.setItemsPerPage(0);
    EXPECT_EQ(pager.getItemsPerPage(), 25);
    EXPECT_EQ(pager.getCurrentPage(), 1);
}

TEST(PageNavigation, WithoutItemsThereAreNoPages) {
    clsPageNavigation pager;
    pager.setItemsPerPage(10);
    pager.setNumOfItems(0);
    EXPECT_EQ(pager.getNumOfPages(), 0);
    EXPECT_EQ(pager.getPageRangeText(), "");
    // With no pages, page 0 is the first and the last at once, so neither direction can move.
    EXPECT_TRUE(pager.onFirstPage());
    EXPECT_TRUE(pager.onLastPage());
    EXPECT_FALSE(pager.nextPage());
    pager.lastPage();
    EXPECT_EQ(pager.getCurrentPage(), 0);
    EXPECT_EQ(pager.getCurrentStart(), 0);
}

TEST(PageNavigation, OverflowGivesZeroNotAWrappedNumber) {
    clsPageNavigation pager;
    pager.setItemsPerPage(1000000);
    pager.setNumOfItems(2000000000);
    // The start would be 2999 * 1000000 + 1, above the 32-bit limit of 2147483647; the end of page
    // 2000 still fits.
    EXPECT_EQ(pager.getPageStart(3000), 0);
    EXPECT_EQ(pager.getPageEnd(3000), 0);
    EXPECT_EQ(pager.getPageEnd(2000), 2000000000);
}
