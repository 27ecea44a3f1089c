// The arithmetic of a print run: labels, pages, labels on a page, and the record and sequence
// number of each label cell.
#include "DocumentTestSupport.h"
#include "document/clsDocument.h"

#include <gtest/gtest.h>
#include <optional>

using namespace doctest;

namespace {
// Builds a document for each described run and checks the counts it answers against figures worked
// by hand. A Run passes through documentFor, which sets the label stock, the print options, a data
// field when wanted and the fake record selection; the tests then only ask the document. One test
// goes through a table of cases, with and without held counts, another walks all cells of twelve
// runs, and the last changes the selection while counts are held.
struct Run {
    int32_t rows = 1, columns = 1;
    int32_t copies = 1, start = 0;
    bool pageBreak = false;
    int32_t order = 0; // 0 the copies of a record together, 1 sets of every record
    bool linked = false;
    int32_t records = 0;                  // selected records, numbered 101, 102, ...
    std::vector<int64_t> quantities = {}; // per record, applied to printing when given
};

// One cell of the run: the record it prints and its place in the sequence.
struct Cell {
    // Page and position count from 0, and the position includes the cells skipped on the first
    // page. The copy is the label's number in the whole run, not within its record: the third
    // label of record 104 in a 4 x 3 run is 11.
    int64_t page, position;
    int32_t record;
    int64_t copy;
};

// A run with the answers expected of it. The pages per set are 0 unless the run is linked and has
// the page break.
struct Case {
    const char *name;
    Run run;
    int64_t quantity, pages, pagesPerSet;
    // The figure is where the page's cells end, counted from cell 0, so the first page includes
    // the cells before the start cell. It goes negative past the run: 5 labels from the second
    // cell fill 6 cells, and page 2 at 4 a page gives 6 - 8 = -2.
    std::vector<int64_t> labels; // getLabelsToPrint of each page
    bool lastPageFull;
    std::vector<Cell> cells;
};

// Only a linked run gets an object with a database field. The record selection and the quantities
// are set either way, so a run without such an object can show that they are ignored.
std::shared_ptr<clsDocument> documentFor(const Run &run) {
    auto document = std::make_shared<clsDocument>();
    // The stock is the one the page settings hold, so the rows and columns set on it reach the
    // document without being put back.
    const auto stock = document->getPageSettings()->getTemplateInfo();
    stock->setRows(run.rows);
    stock->setColumns(run.columns);
    // As a file holds them: the page break and the start cell both stand.
    document->getPrintOptions()->readObject(
        QStringLiteral("<PrintOptions><PrintingOrder>%1</PrintingOrder><Copies>%2</Copies>"
                       "<StartPrintingAt>%3</StartPrintingAt><PageBreak>%4</PageBreak>"
                       "</PrintOptions>")
            .arg(run.order)
            .arg(run.copies)
            .arg(run.start)
            .arg(run.pageBreak ? "True" : "False"));
    // One object with a field name on the front is enough to make the run count records; without
    // it the run prints the plain number of copies.
    if (run.linked) {
        auto field = makeObject("address", 0, 0, 100, 100);
        fake(field)->dbField = "Address";
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObject(field);
    }
    FakeDBSettings *settings = fakeDB(*document);
    // Record numbers start at 101 so that they cannot be mistaken for an index into the selection,
    // nor for the record 1 answered when no record is linked or selected.
    for (int32_t i = 1; i <= run.records; ++i) settings->selection.push_back(100 + i);
    settings->quantities = run.quantities;
    // Quantities replace the number of copies only when some are given; an empty list leaves
    // Copies in force.
    settings->applies = !run.quantities.empty();
    return document;
}

// Without the page break a cell's number is page x labels a page + position - start: page 2,
// position 9 at 30 a page from cell 5 is 60 + 9 - 5 = 64. With copies together the record is 101 +
// number / copies, so number 5 of 3 copies is 102; with sets it is 101 + number % records, so
// number 8 of 4 records is 101 again. With the page break, each group starts on a new page.
const Case kCases[] = {
    {.name = "65 copies, 30 a page, start 5: 70 cells on 3 pages",
     .run = {.rows = 10, .columns = 3, .copies = 65, .start = 5},
     .quantity = 65,
     .pages = 3,
     .pagesPerSet = 0,
     .labels = {30, 30, 10},
     .lastPageFull = false,
     .cells = {{0, 5, 1, 0}, {0, 29, 1, 24}, {2, 9, 1, 64}}},
    {.name = "20 copies, 10 a page: the last page is full",
     .run = {.rows = 5, .columns = 2, .copies = 20},
     .quantity = 20,
     .pages = 2,
     .pagesPerSet = 0,
     .labels = {10, 10},
     .lastPageFull = true,
     .cells = {{1, 9, 1, 19}}},
    {.name = "linked 4 x 3, copies together",
     .run = {.rows = 10, .copies = 3, .linked = true, .records = 4},
     .quantity = 12,
     .pages = 2,
     .pagesPerSet = 0,
     .labels = {10, 2},
     .lastPageFull = false,
     .cells = {{0, 0, 101, 0}, {0, 2, 101, 2}, {0, 3, 102, 3}, {0, 5, 102, 5}, {1, 1, 104, 11}}},
    {.name = "linked 4 x 3, sets of every record",
     .run = {.rows = 10, .copies = 3, .order = 1, .linked = true, .records = 4},
     .quantity = 12,
     .pages = 2,
     .pagesPerSet = 0,
     .labels = {10, 2},
     .lastPageFull = false,
     .cells = {{0, 0, 101, 0}, {0, 4, 101, 4}, {0, 8, 101, 8}, {0, 1, 102, 1}, {1, 1, 104, 11}}},
    {.name = "linked 4 x 3, each record's copies on a new page",
     .run = {.rows = 10, .copies = 3, .pageBreak = true, .linked = true, .records = 4},
     .quantity = 12,
     .pages = 4,
     .pagesPerSet = 1,
     .labels = {3, 3, 3, 3},
     .lastPageFull = false,
     .cells = {{0, 0, 101, 0}, {2, 0, 103, 6}, {2, 1, 103, 7}, {3, 2, 104, 11}}},
    {.name = "the start cell with a new page for each record: the first set is kept whole",
     .run = {.rows = 10, .copies = 3, .start = 5, .pageBreak = true, .linked = true, .records = 4},
     .quantity = 12,
     .pages = 4,
     .pagesPerSet = 1,
     .labels = {8, 3, 3, 3},
     .lastPageFull = false,
     .cells = {{0, 5, 101, 0}, {0, 7, 101, 2}, {1, 0, 102, 3}, {3, 2, 104, 11}}},
    {.name = "the start cell pushes the first set of every record onto a second page",
     .run = {.rows = 10,
             .copies = 2,
             .start = 8,
             .pageBreak = true,
             .order = 1,
             .linked = true,
             .records = 4},
     .quantity = 8,
     .pages = 3,
     .pagesPerSet = 1,
     .labels = {10, 2, 4},
     .lastPageFull = false,
     .cells = {{0, 8, 101, 0},
               {0, 9, 102, 1},
               {1, 0, 103, 2},
               {1, 1, 104, 3},
               {2, 0, 101, 4},
               {2, 3, 104, 7}}},
    {.name = "per-record quantities 2, 0, 3 from the second cell",
     .run = {.rows = 2,
             .columns = 2,
             .start = 1,
             .linked = true,
             .records = 3,
             .quantities = {2, 0, 3}},
     .quantity = 5,
     .pages = 2,
     .pagesPerSet = 0,
     .labels = {4, 2, -2},
     .lastPageFull = false,
     .cells = {{0, 1, 101, 0}, {0, 2, 101, 1}, {0, 3, 103, 2}, {1, 1, 103, 4}}},
    {.name = "linked with no record selected",
     .run = {.rows = 10, .copies = 3, .linked = true},
     .quantity = 0,
     .pages = 1,
     .pagesPerSet = 0,
     .labels = {0},
     .lastPageFull = false,
     .cells = {{0, 0, 1, 0}}},
    {.name = "quantities are not looked at while no object takes data",
     .run = {.rows = 10, .copies = 3, .records = 5, .quantities = {9, 9}},
     .quantity = 3,
     .pages = 1,
     .pagesPerSet = 0,
     .labels = {3},
     .lastPageFull = false,
     .cells = {{0, 2, 1, 2}}},
    {.name = "more labels than 32 bits count",
     .run = {.copies = 30000, .linked = true, .records = 100000},
     .quantity = 3000000000,
     .pages = 3000000000,
     .pagesPerSet = 0,
     .labels = {1},
     .lastPageFull = true,
     .cells = {{2999999999, 0, 100100, 2999999999}, {30000, 0, 102, 30000}}},
    {.name = "a label stock whose labels do not fit 32 bits counts no label",
     .run = {.rows = 100000, .columns = 100000, .copies = 5},
     .quantity = 0,
     .pages = 0,
     .pagesPerSet = 0,
     .labels = {0},
     .lastPageFull = false,
     .cells = {{3, 4, 1, 4}}},
};
} // namespace

// The held round must give the same answers as the plain one, also for the extremes: 30000 copies
// of 100000 records make 3000000000 labels, above the 2147483647 that a signed 32-bit count can
// hold.
TEST(PrintQuantities, TheWorkedCasesOfARun) {
    FakeDBSettingsScope scope;
    // Each case also as a print run asks it, its counts held.
    for (const bool held : {false, true})
        for (const Case &c : kCases) {
            SCOPED_TRACE(c.name);
            const auto document = documentFor(c.run);
            // Optional, so that one body serves both rounds. It is declared after the document and
            // therefore ends before it, which matters because the hold is made on that document.
            std::optional<clsDocument::RunCountsHold> hold;
            if (held) hold.emplace(*document);
            EXPECT_EQ(document->getPrintQuantity(), c.quantity);
            EXPECT_EQ(document->getPagesToPrint(), c.pages);
            EXPECT_EQ(document->getPagesPerGroup(), c.pagesPerSet);
            // Full means that the last page has no cell left over: 20 labels at 10 a page are, 12
            // are not. A run with no labels is not full.
            EXPECT_EQ(document->isLastPageFull(), c.lastPageFull);
            // The list, not the page count, sets how many pages are asked. It can go past the last
            // page, as in the case ending with -2, or stop early, as in the one with 3000000000
            // pages.
            for (size_t page = 0; page < c.labels.size(); ++page)
                EXPECT_EQ(document->getLabelsToPrint(int64_t(page)), c.labels[page])
                    << "page " << page;
            for (const Cell &cell : c.cells) {
                // The record and the number are checked apart, because a cell can have the right
                // number and the wrong record when the order of copies and sets is mixed up.
                EXPECT_EQ(document->getRecordNumber(cell.page, cell.position), cell.record)
                    << "cell " << cell.page << "/" << cell.position;
                EXPECT_EQ(document->getCopyNumber(cell.page, cell.position), cell.copy)
                    << "cell " << cell.page << "/" << cell.position;
            }
        }
}

// Two page breaks, two orders and three start cells make twelve runs, each of 7 records x 3 copies
// = 21 labels on pages of ten cells.
TEST(PrintQuantities, EveryLabelOfARunIsPrintedOnceInItsPlace) {
    // Walking the pages as the print engine does (the first page from the start cell) meets
    // every sequence number once and every record as often as it is asked for.
    FakeDBSettingsScope scope;
    for (const bool pageBreak : {false, true}) {
        for (const int32_t order : {0, 1}) {
            // The first, a middle and the last cell of a ten-cell page; from cell 9 the first page
            // has room for a single label.
            for (const int32_t start : {0, 3, 9}) {
                SCOPED_TRACE(QStringLiteral("break %1 order %2 start %3")
                                 .arg(pageBreak)
                                 .arg(order)
                                 .arg(start)
                                 .toStdString());
                const auto document = documentFor({.rows = 5,
                                                   .columns = 2,
                                                   .copies = 3,
                                                   .start = start,
                                                   .pageBreak = pageBreak,
                                                   .order = order,
                                                   .linked = true,
                                                   .records = 7});
                // One counter for each sequence number, 0 to 20.
                std::vector<int> seen(size_t(document->getPrintQuantity()), 0);
                std::map<int32_t, int> perRecord;
                for (int64_t page = 0; page < document->getPagesToPrint(); ++page) {
                    // Only the first page begins at the start cell. The label count is the end of
                    // the loop and not the number of turns, since it includes the skipped cells.
                    for (int64_t position = page == 0 ? start : 0;
                         position < document->getLabelsToPrint(page); ++position) {
                        const int64_t copy = document->getCopyNumber(page, position);
                        // These two stop the test before the number is used as an index; a number
                        // outside the run would otherwise write beyond the counters.
                        ASSERT_GE(copy, 0);
                        ASSERT_LT(copy, int64_t(seen.size()));
                        ++seen[size_t(copy)];
                        ++perRecord[document->getRecordNumber(page, position)];
                    }
                }
                // Counting the entries equal to 1 catches both a number that was missed and one
                // that was met twice.
                EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), int64_t(seen.size()));
                // The map holds only records that were met, so a record left out shows up here and
                // not in the loop below.
                EXPECT_EQ(perRecord.size(), 7u);
                for (const auto &[record, count] : perRecord) EXPECT_EQ(count, 3) << record;
            }
        }
    }
}

// Three records x 2 copies give 6 labels at 4 a page. A fourth record would make 8, so each answer
// tells whether the held or the current selection was counted.
TEST(PrintQuantities, AHeldRunKeepsItsCountsUntilTheLastHoldEnds) {
    FakeDBSettingsScope scope;
    const auto document =
        documentFor({.rows = 2, .columns = 2, .copies = 2, .linked = true, .records = 3});
    EXPECT_EQ(document->getPrintQuantity(), 6);
    {
        const clsDocument::RunCountsHold run(*document);
        {
            const clsDocument::RunCountsHold nested(*document);
            // No count is asked between the start of the holds and this change, so the 6 below
            // cannot come from a count first made under the hold.
            fakeDB(*document)->selection.push_back(104);
            EXPECT_EQ(document->getPrintQuantity(), 6);
            // Page 1 gets 6 - 4 = 2 labels; with the new record counted it would be 4.
            EXPECT_EQ(document->getLabelsToPrint(1), 2);
        }
        // The inner hold has ended but the outer one has not, so the end of a nested hold must not
        // release the counts.
        EXPECT_EQ(document->getPrintQuantity(), 6) << "the run still holds its counts";
    }
    // With no hold left the selection is counted afresh: 4 records x 2 copies = 8, which fills
    // page 1 with 4.
    EXPECT_EQ(document->getPrintQuantity(), 8);
    EXPECT_EQ(document->getLabelsToPrint(1), 4);
}
