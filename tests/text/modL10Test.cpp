/*
 * Checks the text lookup of modL10: filling of placeholders, escaping of keys, search in the
 * sorted key list and fallback to English. The Lookup fixture sorts rows whose keys are already
 * escaped, installs them, and resets the tables to empty English after each test, because they
 * outlive the fixture.
 */
#include "text/modL10.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Installs a small store of escaped, sorted keys for one test and clears it afterwards.
class Lookup : public ::testing::Test {
protected:
    void TearDown() override { modL10::setLookupTables(modL10::English, {}, {}); }
    void load(int language, std::vector<std::pair<QString, QString>> rows) {
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            return modL10::compareKeys(a.first, b.first) < 0;
        });
        QStringList keys, translations;
        for (const auto &[key, translation] : rows) {
            keys << key;
            translations << translation;
        }
        modL10::setLookupTables(language, keys, translations);
    }
};
} // namespace

TEST_F(Lookup, EnglishFillsPlaceholdersAndLineBreaks) {
    struct Case {
        QString text;
        QVariantList values;
        QString expected;
    };
    // A missing value leaves nothing behind, surplus values are dropped, and a nested list is
    // flattened: {1, 2} fills both placeholders and the 3 is left over. A line-break mark inside a
    // value stays as it is.
    const Case cases[] = {
        {"", {1, 2}, ""},
        {"Page {%s} of {%s}", {3}, "Page 3 of "},
        {"a{\\n}b", {}, "a\r\nb"},
        {"v={%s}", {"x{\\n}y"}, "v=x{\\n}y"},
        {"{%s}-{%s}", {QVariantList{1, 2}, 3}, "1-2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modL10::localizeString(c.text, c.values), c.expected) << c.text.toStdString();
}

TEST(L10Key, EscapesInOrder) {
    EXPECT_EQ(modL10::escapeL10Key("a[b_c%d^e'f\r\ng"), "a[[]b[_]c[%]d[^]e''f{\\n}g");
    // The opening bracket has to be escaped first: done after the underscore, it would also escape
    // the bracket just added there.
    EXPECT_EQ(modL10::escapeL10Key("[_]"), "[[][_]]");
}

TEST_F(Lookup, TranslatesIgnoringCaseAndFallsBackToEnglish) {
    load(modL10::French, {{"Open", "Ouvrir"},
                          {"Page {[%]s} of {[%]s}", "Page {%s} sur {%s}"},
                          {"Don''t stop{\\n}now", "Ne pas{\\n}arrêter"},
                          {"100[%] done", "100 % fait"},
                          {"Close", ""}});
    EXPECT_EQ(modL10::localizeString("open"), "Ouvrir");
    EXPECT_EQ(modL10::localizeString("Page {%s} of {%s}", {3, 7}), "Page 3 sur 7");
    EXPECT_EQ(modL10::localizeString("Don't stop\r\nnow"), "Ne pas\r\narrêter");
    EXPECT_EQ(modL10::localizeString("100% done"), "100 % fait");
    EXPECT_EQ(modL10::localizeString("Close"), "Close");
    EXPECT_EQ(modL10::localizeString("Missing"), "Missing");
}

TEST_F(Lookup, BinarySearchFindsEveryKeyOfManySizes) {
    // Three padded digits make text order equal number order, so key i must be found at index i.
    // The start values -2 and 0 differ from the expected results, so an index left unset fails.
    for (int n = 1; n <= 40; ++n) {
        std::vector<std::pair<QString, QString>> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({QString("Key %1").arg(i, 3, 10, QChar('0')), QString::number(i)});
        load(modL10::Dutch, rows);
        for (int i = 0; i < n; ++i) {
            int index = -2;
            ASSERT_TRUE(modL10::findKeyIndex(QString("KEY %1").arg(i, 3, 10, QChar('0')), index))
                << n << " " << i;
            EXPECT_EQ(index, i);
        }
        int index = 0;
        EXPECT_FALSE(modL10::findKeyIndex("Key 999", index));
        EXPECT_EQ(index, -1);
    }
}

TEST(L10Language, ColumnNames) {
    const std::pair<int, const char *> cases[] = {{0, "English"}, {1, "French"},  {2, "Spanish"},
                                                  {3, "Dutch"},   {7, "English"}, {-1, "English"}};
    for (const auto &[n, name] : cases) EXPECT_EQ(modL10::getLanguageName(n), name) << n;
}
