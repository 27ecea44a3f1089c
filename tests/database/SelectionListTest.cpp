#include "DatabaseFixture.h"
#include "database/clsSelectionList.h"
#include "foundation/modStringHandler.h"

#include <QRandomGenerator>
#include <set>

using namespace dbtest;

namespace {
clsSelectionList listOf(const QString &text, int32_t min = 1, int32_t max = 20) {
    clsSelectionList list;
    list.setLimits(min, max);
    list.selectRangeList(text);
    return list;
}

// The selected numbers, read back one by one through getItem.
std::vector<int32_t> itemsOf(const clsSelectionList &list) {
    std::vector<int32_t> items;
    for (int64_t i = 1; i <= list.getNumberOfItems(); ++i) items.push_back(list.getItem(i));
    return items;
}
} // namespace

TEST(SelectionList, TypedRangesAreParsedClampedAndMerged) {
    struct Case {
        const char *typed;
        const char *selected;
    };
    // Limits 1 and 20.
    const Case cases[] = {
        {"2,5-9,12", "2,5-9,12"},
        {"9-5", "5-9"},  // reversed
        {"5-9-12", "5"}, // two "-": the first number alone
        {"3,4", "3-4"},  // touching pieces merge
        {"3-4", "3-4"},
        {"1-5,3-8", "1-8"},        // overlapping pieces merge
        {"15-30", "15-20"},        // clamped to the upper limit
        {"25-30", "20"},           // wholly above: the limit alone
        {"0", "1"},                // below the lower limit
        {"-5", "1-5"},             // an empty first bound keeps 0, clamped to 1
        {"", ""},                  // nothing
        {"abc", "1"},              // one non-numeric piece: its bounds stay 0, clamped
        {"4,x", "4"},              // a non-numeric piece adds the previous bound again
        {"4,,7", "4,7"},           // so does an empty piece
        {" 6 - 8 , 2.5", "2,6-8"}, // blanks ignored; a half rounds to even
        {"7-x", "1-7"},            // the second bound keeps its value of the previous piece (0)
        {"12,3-y", "3-12"},        // ... here 12
        {"1e1", "10"},
        {"99999999999", "1"}, // beyond 32 bits converts nothing
        {"20,19,18,1-17", "1-20"},
    };
    for (const Case &c : cases) EXPECT_EQ(listOf(c.typed).getRangeList(), c.selected) << c.typed;
}

TEST(SelectionList, ItemsCountAndLookups) {
    const clsSelectionList list = listOf("2,5-9,12");
    ASSERT_EQ(list.getNumberOfRanges(), 3);
    EXPECT_EQ(list.getRange(2)->getStart(), 5);
    EXPECT_EQ(list.getRange(2)->getEnd(), 9);
    EXPECT_EQ(list.getRange(0), nullptr);
    EXPECT_EQ(list.getRange(4), nullptr);
    EXPECT_EQ(list.getNumberOfItems(), 7);
    EXPECT_EQ(itemsOf(list), (std::vector<int32_t>{2, 5, 6, 7, 8, 9, 12}));
    EXPECT_EQ(list.getItem(3), 6);
    EXPECT_EQ(list.getItem(7), 12);
    EXPECT_EQ(list.getItem(8), 0);
    EXPECT_EQ(list.getItem(0), 0);
    EXPECT_EQ(list.getFirstSelectedItem(), 2);
    EXPECT_EQ(list.getLastSelectedItem(), 12);
    for (int32_t n = 0; n <= 21; ++n)
        EXPECT_EQ(list.isSelected(n), n == 2 || (n >= 5 && n <= 9) || n == 12) << n;

    const clsSelectionList empty = listOf("");
    EXPECT_EQ(empty.getNumberOfItems(), 0);
    EXPECT_EQ(empty.getFirstSelectedItem(), 0);
    EXPECT_EQ(empty.getLastSelectedItem(), 0);
}

TEST(SelectionList, AddingAndDeletingKeepTheRangesApart) {
    struct Case {
        const char *before;
        char operation; // '+' add, '-' delete, 't' toggle
        int32_t start, end;
        const char *after;
    };
    const Case cases[] = {
        {"1-10", '-', 4, 6, "1-3,7-10"},
        {"1-10", '-', 1, 20, ""},
        {"1-10", '-', 6, 5, "1-10"}, // reversed: nothing
        {"2,5-6,12-14", '-', 6, 12, "2,5,13-14"},
        {"2,5-6,12-14", '-', 3, 4, "2,5-6,12-14"},
        {"2,5-6,12-14", '+', 7, 11, "2,5-14"},
        {"2,5-6,12-14", '+', 5, 6, "2,5-6,12-14"}, // equal to a range: unchanged
        {"2,5-6,12-14", '+', 9, 9, "2,5-6,9,12-14"},
        {"2,5-6,12-14", '+', 16, 30, "2,5-6,12-14,16-20"},
        {"2,5-6,12-14", '+', 1, 20, "1-20"},
        {"2,5-6,12-14", '+', 3, 3, "2-3,5-6,12-14"},
        {"4-8", 't', 6, 10, "4-5,9-10"},
        {"", 't', 3, 3, "3"},
    };
    for (const Case &c : cases) {
        clsSelectionList list = listOf(c.before);
        if (c.operation == '+') list.addRange(c.start, c.end);
        if (c.operation == '-') list.deleteRange(c.start, c.end);
        if (c.operation == 't') list.toggleRange(c.start, c.end);
        EXPECT_EQ(list.getRangeList(), c.after)
            << c.before << " " << c.operation << " " << c.start << "-" << c.end;
    }
}

TEST(SelectionList, LimitsAndSynchronisation) {
    clsSelectionList list = listOf("3-4");
    list.setLimits(5, 4); // refused
    EXPECT_EQ(list.getListMin(), 1);
    EXPECT_EQ(list.getListMax(), 20);

    struct Case {
        const char *before;
        int32_t newMin, newMax;
        int32_t listMin, listMax;
        const char *after;
    };
    const Case cases[] = {
        {"1-20", 1, 5, 1, 5, "1-5"},    // a full selection stays full
        {"1-20", 1, 30, 1, 30, "1-30"}, // ... when records are added too
        {"2,8-9", 1, 5, 1, 5, "2"},     // any other loses what lies outside
        {"2,8-9", 3, 30, 3, 30, "8-9"},
        {"2,8-9", 1, 0, 1, 20, ""},    // no records: limits kept, selection emptied
        {"1-20", 1, 0, 1, 20, "1-20"}, // ... a full one stays full
    };
    for (const Case &c : cases) {
        clsSelectionList synced = listOf(c.before);
        EXPECT_TRUE(synced.synchronize(c.newMin, c.newMax));
        EXPECT_EQ(synced.getListMin(), c.listMin) << c.before;
        EXPECT_EQ(synced.getListMax(), c.listMax) << c.before;
        EXPECT_EQ(synced.getRangeList(), c.after) << c.before << " to " << c.newMax;
    }

    // A list never synchronised clamps to 1 to 1000000.
    clsSelectionList fresh;
    fresh.selectRangeList("999999-2000000");
    EXPECT_EQ(fresh.getRangeList(), "999999-1000000");
    fresh.selectAll();
    EXPECT_EQ(fresh.getNumberOfItems(), 1000000);
}

TEST_F(DatabaseTest, SelectionsAreStoredAsTheyStand) {
    clsSelectionList list = listOf("2,5-9,12");
    list.setLimits(1, 50);
    const QString text = list.writeObject();
    EXPECT_TRUE(text.startsWith("<SelectionList><ListMin>1</ListMin>\r\n<ListMax>50</ListMax>\r\n"
                                "<ArrayList><NumberOfItems>3</NumberOfItems>\r\n<Item>\r\n"
                                "<TypeName>clsSelectionRange</TypeName>\r\n<SelectionRange>"
                                "<Start>2</Start>\r\n<End>2</End>\r\n</SelectionRange>\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("</ArrayList>\r\n\r\n</SelectionList>\r\n"));
    clsSelectionList back;
    ASSERT_TRUE(back.readObject(text));
    EXPECT_EQ(back.getRangeList(), "2,5-9,12");
    EXPECT_EQ(back.getListMax(), 50);
    EXPECT_EQ(back.writeObject(), text);

    // Stored ranges are taken as they are: unsorted, overlapping, beyond the limits. Lookups
    // and edits still answer, walking them in their stored order.
    using namespace modStringHandler;
    const auto range = [](int start, int end) {
        return "<Item>\r\n<TypeName>clsSelectionRange</TypeName>\r\n" +
               writeTaggedObject(u"SelectionRange", writeTaggedValue(u"Start", start) +
                                                        writeTaggedValue(u"End", end)) +
               "\r\n</Item>\r\n";
    };
    const QString stored = "<SelectionList><ListMin>1</ListMin><ListMax>10</ListMax><ArrayList>"
                           "<NumberOfItems>3</NumberOfItems>" +
                           range(8, 30) + range(1, 1) + range(3, 5) +
                           "</ArrayList></SelectionList>";
    clsSelectionList raw;
    raw.readObject(stored);
    EXPECT_EQ(raw.getRangeList(), "8-30,1,3-5");
    EXPECT_EQ(raw.getNumberOfItems(), 27);
    EXPECT_EQ(raw.getItem(23), 30);
    EXPECT_EQ(raw.getItem(24), 1);
    EXPECT_EQ(raw.getItem(25), 3);
    EXPECT_TRUE(raw.isSelected(25));
    EXPECT_FALSE(raw.isSelected(6));
    raw.deleteRange(4, 9);
    // The visit ends at the first range that does not overlap after one was cut.
    EXPECT_EQ(raw.getRangeList(), "10-30,1,3-5");
    // A count that differs from the items reads no range.
    QString miscounted = stored;
    miscounted.replace("<NumberOfItems>3<", "<NumberOfItems>2<");
    raw.readObject(miscounted);
    EXPECT_EQ(raw.getRangeList(), "");
}

TEST(SelectionList, OlderDocumentsKeepRangesOfTheirOwnForm) {
    const QString older = "<SelectionList><ListMin>1</ListMin><ListMax>40</ListMax>"
                          "<NumberOfRanges>2</NumberOfRanges>"
                          "<Range><Start>3</Start><End>7</End></Range>"
                          "<Range><Start>11</Start><End>11</End></Range></SelectionList>";
    clsSelectionList list;
    list.readObjectVerR5(older);
    EXPECT_EQ(list.getRangeList(), "3-7,11");
    EXPECT_EQ(list.getListMax(), 40);
    QString miscounted = older;
    miscounted.replace("<NumberOfRanges>2<", "<NumberOfRanges>3<");
    list.readObjectVerR5(miscounted);
    EXPECT_EQ(list.getRangeList(), "");
}

TEST(SelectionList, RandomEditsAgreeWithASetOfNumbers) {
    // Adding, deleting and toggling against a plain set of numbers: the ranges must always
    // describe exactly the set, sorted, apart and within the limits.
    QRandomGenerator random(20);
    clsSelectionList list;
    list.setLimits(1, 200);
    std::set<int32_t> expected;
    for (int step = 0; step < 2000; ++step) {
        const int32_t a = random.bounded(-5, 210), b = random.bounded(-5, 210);
        const int32_t start = std::min(a, b), end = std::max(a, b);
        switch (random.bounded(3)) {
        case 0:
            list.addRange(start, end);
            if (end >= 1 && start <= 200)
                for (int32_t n = std::max(1, start); n <= std::min(200, end); ++n)
                    expected.insert(n);
            else // wholly outside: collapses onto the nearer limit
                expected.insert(end < 1 ? 1 : 200);
            break;
        case 1:
            list.deleteRange(start, end);
            if (start >= 0)
                for (int32_t n = start; n <= end; ++n) expected.erase(n);
            break;
        default: {
            const int32_t from = std::max(1, start), to = std::min(from + 5, 200);
            list.toggleRange(from, to);
            for (int32_t n = from; n <= to; ++n)
                if (!expected.erase(n)) expected.insert(n);
        }
        }
        ASSERT_EQ(itemsOf(list), std::vector<int32_t>(expected.begin(), expected.end()))
            << "step " << step;
    }
    for (int32_t i = 2; i <= list.getNumberOfRanges(); ++i)
        ASSERT_LT(list.getRange(i - 1)->getEnd() + 1, list.getRange(i)->getStart());
}
