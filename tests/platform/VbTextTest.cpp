/*
 * Checks Visual Basic string functions: searching, cutting out, pattern matching, trimming and
 * filling places in messages. Positions count from 1, so 0 is free to mean that nothing was found.
 * The pattern matcher tells a text that does not match from a pattern that is not valid by a
 * separate flag, since it answers false for both. The cases are mostly tables whose rows name the
 * input in the failure message.
 */
#include "platform/vb/VbText.h"

#include "TestSupport.h"

#include <QPointF>
#include <gtest/gtest.h>

TEST(VbText, InStrCountsPositionsFromOne) {
    struct Case {
        qsizetype start;
        const char *text, *needle;
        qsizetype found;
    };
    // The result counts from the beginning of the text, not from the start position: looking for
    // bc in abcabc from 3 gives 5. An empty needle is found at the start position itself, as long
    // as that lies within the text.
    const Case cases[] = {
        {1, "abcabc", "bc", 2}, {3, "abcabc", "bc", 5}, {6, "abcabc", "bc", 0}, {1, "abc", "", 1},
        {3, "abc", "", 3},      {4, "abc", "", 0},      {1, "", "", 0},         {1, "", "a", 0},
        {0, "abc", "a", 0},     {1, "aBc", "b", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::inStr(c.start, QString::fromLatin1(c.text), QString::fromLatin1(c.needle)),
                  c.found)
            << c.start << " " << c.text << " " << c.needle;
    EXPECT_EQ(vb::inStr(QStringLiteral("aBc"), QStringLiteral("b"), Qt::CaseInsensitive), 2);
}

TEST(VbText, MidTakesCharactersFromAOneBasedStart) {
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(vb::mid(s, 1), s);
    EXPECT_EQ(vb::mid(s, 3, 2), QStringLiteral("cd"));
    // A length that reaches past the end is cut short.
    EXPECT_EQ(vb::mid(s, 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(vb::mid(s, 7), QString());
    // Position 0 lies before the first character and gives an empty text; it is not taken as 1.
    EXPECT_EQ(vb::mid(s, 0, 2), QString());
    EXPECT_EQ(vb::mid(s, 2, 0), QString());
}

TEST(VbText, LikeFollowsTheRuntimePatternRules) {
    struct Case {
        const char16_t *text, *pattern;
        bool match;
    };
    // A list in brackets stands for exactly one character, so [!ABCD] does not match an empty
    // text. The empty list [] stands for none, which is why ab matches a[]b. A hyphen at the end
    // of a list, or an exclamation mark not at its beginning, stands for itself.
    const Case cases[] = {
        {u"5", u"[0-9]", true},
        {u"a", u"[0-9]", false},
        {u"55", u"[0-9]", false},
        {u"E", u"[!ABCD]", true},
        {u"B", u"[!ABCD]", false},
        {u"", u"[!ABCD]", false},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"ac", u"a*c", true},
        {u"abbbc", u"a*c", true},
        {u"abcd", u"a*c", false},
        {u"", u"*", true},
        {u"x9", u"?#", true},
        {u"xy", u"?#", false},
        {u"abc", u"ABC", false},
        {u"a*c", u"a[*]c", true},
        {u"abc", u"a[*]c", false},
        {u"[", u"[[]", true},
        {u"-", u"[a-]", true},
        {u"!", u"[a!]", true},
        {u"]", u"]", true},
        {u"ab", u"a[]b", true},
        {u"aXXbYYc", u"a*b*c", true},
        {u"aXXbYY", u"a*b*c", false},
        {u"\u00e9", u"[\u00e0-\u00ff]", true},
        {u"mississippi", u"*sip*", true},
        {u"abc", u"", false},
        {u"", u"", true},
    };
    for (const auto &c : cases) {
        bool invalid = true;
        EXPECT_EQ(vb::like(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern), &invalid),
                  c.match)
            << QString::fromUtf16(c.text).toStdString() << " like "
            << QString::fromUtf16(c.pattern).toStdString();
        EXPECT_FALSE(invalid);
    }
}

TEST(VbText, LikeRejectsInvalidPatterns) {
    // Three of these leave a bracket open; [z-a] is a range that runs backwards.
    for (const char *pattern : {"[abc", "[z-a]", "a[", "[!"}) {
        bool invalid = false;
        EXPECT_FALSE(vb::like(QStringLiteral("a"), QString::fromLatin1(pattern), &invalid));
        EXPECT_TRUE(invalid) << pattern;
    }
}

TEST(VbText, LikeStaysFastOnManyStars) {
    // A backtracking matcher that tries every split would take ages here.
    const QString text(5000, u'a');
    // The text holds no b, so the matcher must rule out every way of sharing 5000 letters among
    // nine stars.
    EXPECT_FALSE(vb::like(text, QStringLiteral("*a*a*a*a*a*a*a*a*b")));
}

TEST(VbText, TrimTakesOnlySpacesFromBothEnds) {
    EXPECT_EQ(vb::trim("  two words  "), "two words");
    // Only the last space goes; tabs and line breaks are kept, unlike in a trim that takes all
    // white space.
    EXPECT_EQ(vb::trim("\tkept\n "), "\tkept\n");
    EXPECT_EQ(vb::trim("   "), "");
    EXPECT_EQ(vb::trim(""), "");
}

// The one fill every message goes through, translated or not.
TEST(VbText, MessagePlacesAreFilledInOrderAndTheRestDropped) {
    struct Case {
        const char *text;
        QVariantList values;
        const char *filled;
    };
    // The places are filled one after another in the text as it then stands. With the values {%s}
    // and b, the first place becomes {%s} again, b fills that one, and the second place is left
    // over and dropped, giving "b and ".
    const Case cases[] = {
        {"", {1, 2}, ""},
        {"no places", {"x"}, "no places"},
        {"The PDF file was written to {%s}.",
         {"/tmp/é.pdf"},
         "The PDF file was written to /tmp/é.pdf."},
        {"Page {%s} of {%s}", {3, 7}, "Page 3 of 7"},
        {"Page {%s} of {%s}", {3, 7, 9}, "Page 3 of 7"}, // values left over are not shown
        {"Page {%s} of {%s}", {3}, "Page 3 of "},        // places left over are dropped
        {"Page {%s} of {%s}", {}, "Page  of "},
        // A value holding a place is filled by the next value, as the translated texts have
        // always been filled; a place it leaves over is dropped.
        {"Page {%s} of {%s}", {"{%s}", 7}, "Page 7 of "},
        {"{%s} and {%s}", {"{%s}", "b"}, "b and "},
        // A value that is not text-like stops the filling.
        {"{%s}-{%s}", {QVariant(QPointF(1, 2)), 3}, "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::fillPlaceholders(QString::fromUtf8(c.text), c.values),
                  QString::fromUtf8(c.filled))
            << c.text;
}
