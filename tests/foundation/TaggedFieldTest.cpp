#include "TestSupport.h"

#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"

#include <gtest/gtest.h>

using namespace modTaggedField;

namespace {
struct FindCase {
    const char16_t *text;
    int32_t start;
    bool found;
    int32_t tagStart;
    int32_t tagEnd;
};

void expectFinds(bool (*find)(QStringView, int32_t, int32_t &, int32_t &),
                 std::initializer_list<FindCase> cases) {
    for (const FindCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        int32_t tagStart = -7, tagEnd = -7;
        const bool found = find(text, c.start, tagStart, tagEnd);
        EXPECT_EQ(found, c.found) << text.toStdString() << " from " << c.start;
        if (found && c.found) {
            EXPECT_EQ(tagStart, c.tagStart) << text.toStdString() << " from " << c.start;
            EXPECT_EQ(tagEnd, c.tagEnd) << text.toStdString() << " from " << c.start;
        }
    }
}
} // namespace

TEST(TaggedField, TagsAreBuiltAroundTheNameAsItIs) {
    EXPECT_EQ(getDBFieldTag(QString()), QStringLiteral("<<>>"));
    EXPECT_EQ(getDBFieldTag(QStringLiteral(" First Name ")), QStringLiteral("<< First Name >>"));
    EXPECT_EQ(getSpecialCharTag(QStringLiteral("FNC1")), QStringLiteral("[[FNC1]]"));
}

TEST(TaggedField, NamesComeFromTheFirstMatchedTag) {
    struct Case {
        const char16_t *text;
        const char16_t *dbName;
        const char16_t *specialName;
    };
    const Case cases[] = {
        {u"no delimiters", u"", u""},
        {u"Dear <<FirstName>> <<LastName>>", u"FirstName", u""},
        {u"<<a<<b>>c>>", u"a<<b>>c", u""}, // nested: one tag, inner delimiters kept
        {u"[[]]", u"", u""},
        {u"x[[GS]]y[[RS]]", u"", u"GS"},
        {u"<< spaced Name >>", u" spaced Name ", u""}, // verbatim: no trimming
        {u"<<open only", u"", u""},
        {u"<<<a>>", u"", u""}, // the overlapping opener claims the only closer
        {u"<<>>", u"", u""},
        {u"<<Zo\u00EB Name>>", u"Zo\u00EB Name", u""},
        {u"<<a>b>>", u"a>b", u""},
        {u"<<a<b>>", u"a<b", u""},
        {u"<<a>>>", u"a", u""},
        {u"<<>>>", u"", u""},
        {u"<<a>> <<b>>", u"a", u""},
        {u"<<a>>[[b]]", u"a", u"b"},
        {u"[[c]]", u"", u"c"},
        {u"[[[c]]", u"", u""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(getDBFieldName(text), QString::fromUtf16(c.dbName)) << text.toStdString();
        EXPECT_EQ(getSpecialCharName(text), QString::fromUtf16(c.specialName))
            << text.toStdString();
    }
}

TEST(TaggedField, DatabaseFieldTagsAreFoundFromAStartPosition) {
    expectFinds(findDBFieldTag,
                {
                    {u"xy<<abcd>>zz", 1, true, 3, 10},
                    {u"xy<<abcd>>zz", 3, true, 3, 10},
                    {u"xy<<abcd>>zz", 4, false, 0, 0}, // inside the tag: nothing after it
                    {u"<<a>><<b>>", 1, true, 1, 5},
                    {u"<<a>><<b>>", 2, true, 6, 10}, // two in a row are found one by one
                    {u"<<a>><<b>>", 6, true, 6, 10},
                    {u"<<a<<b>>c>>", 1, true, 1, 11}, // nested: one tag
                    {u"<<>>", 1, true, 1, 4},         // the empty tag is a tag
                    {u"<< <<a>>", 1, false, 0, 0},    // a lone opener hides the tag after it
                    {u"<< <<a>>", 2, true, 4, 8},
                    {u"<<<a>>", 1, false, 0, 0}, // "<" before an opener: fails from there
                    {u"<<<a>>", 2, true, 2, 6},
                    {u"<<a>>>", 1, true, 1, 5}, // a surplus ">" stays outside
                    {u"<<a>", 1, false, 0, 0},
                    {u"", 1, false, 0, 0},
                    {u"<<a>>", 0, false, 0, 0}, // positions count from 1
                    {u"<<a>>", 9, false, 0, 0},
                });
}

TEST(TaggedField, EitherKindPrefersADatabaseFieldTagAnywhereAfterTheStart) {
    expectFinds(findSpecialCharTag, {
                                        {u"[[FNC1]]01<<Code>>", 1, true, 1, 8},
                                        {u"a[[[b]]", 1, false, 0, 0},
                                        {u"a[[[b]]", 3, true, 3, 7},
                                    });
    expectFinds(findTaggedField, {
                                     {u"[[FNC1]]01<<Code>>", 1, true, 11, 18},
                                     {u"[[FNC1]]01", 1, true, 1, 8},
                                     {u"plain", 1, false, 0, 0},
                                 });
}

// A special-character tag becomes its character only for a name that has one. The special-
// character table answers 0 (the code of NUL) for a name it does not know, so code 0 is taken
// only for "NUL" itself.
TEST(TaggedField, UnknownSpecialCharacterNamesStayLiteralInCharacterCodes) {
    modStringHandler::setSpecialCharCodeLookup([](const QString &name) {
        if (name == u"NUL") return 0;
        if (name == u"GS") return 29;
        if (name == u"FNC1") return -1;
        return 0; // unknown: the table's answer for every name it lacks
    });
    struct Case {
        const char16_t *data;
        const char *codes;
    };
    const Case cases[] = {
        {u"[[NUL]]", "0"},
        {u"[[GS]]", "29"},
        {u"[[XYZ]]", "91 91 88 89 90 93 93"},
        {u"[[]]A", "91 91 93 93 65"},
        {u"[[nul]]", "91 91 110 117 108 93 93"},
        {u"[[FNC1]]", "91 91 70 78 67 49 93 93"},
        {u"[[GS", "91 91 71 83"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modStringHandler::toCharCodeList(QString::fromUtf16(c.data)),
                  QString::fromLatin1(c.codes))
            << QString::fromUtf16(c.data).toStdString();
    modStringHandler::setSpecialCharCodeLookup(nullptr);
}
