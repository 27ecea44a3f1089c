/*
 * Checks how <<Field>> tags in plain and rich text are found, named and replaced by the values of
 * a record set. The tests feed a text and in-memory records to the modDBRTF functions; where the
 * result is rich text, it is turned back to plain text or probed for its character formats before
 * it is compared. The fixture installs an English locale for the length of a test, since numbers
 * and dates print through that shared setting. It then checks that the shared pool of scratch rich
 * text boxes is full again, so a box kept by a merge fails the test.
 */
#include "TestSupport.h"

#include "MemoryRecords.h"
#include "objects/clsRtfBox.h"
#include "objects/modDBRTF.h"
#include "objects/modDateFormat.h"
#include "objects/modRTF.h"
#include "platform/richtext/RichTextBoxPool.h"

#include <gtest/gtest.h>

using objtest::MemoryRecords;

namespace {
// One record in which LastName holds the text of a tag, Empty is a null string and Count a null
// number. Styled is rich text in Courier New, bold and red, with \fs40 giving 20 points because
// RTF counts font sizes in half points.
MemoryRecords people() {
    return MemoryRecords(
        {{"FirstName", objtest::Text},
         {"LastName", objtest::Text},
         {"Empty", objtest::Text},
         {"Count", objtest::Integer},
         {"Price", objtest::Double},
         {"Born", objtest::Date},
         {"Member", objtest::Boolean},
         {"Photo", objtest::LongBinary},
         {"Styled", objtest::Text}},
        {{QStringLiteral("Ann"), QStringLiteral("<<FirstName>>"), QString(), QVariant(), 2.5,
          QDate(2005, 5, 11), true, QByteArray("BM"),
          QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs40\\cf1\\b Ann\\par}")}});
}

// Rich text in Arial 10 with the given body (RTF control words allowed).
QString rtf(const char *body) {
    // \fs20 is 10 points. The blank after it ends the control word and is not part of the text, so
    // the body starts at position 0. Braces in the body have to be balanced, or they would close
    // the outer group early.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") +
           QString::fromLatin1(body) + QStringLiteral("\\par}");
}

// The character format of the plain-text range [start, start + length) of a rich text.
struct Format {
    // The values are optional, and an empty one never equals a plain value, so a comparison with
    // an expected format fails when the box reports none.
    std::optional<bool> bold, italic;
    std::optional<QString> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
};
Format formatOf(const QString &richText, int start, int length) {
    // The handle keeps the box on loan until the function returns. The pointer must not outlive
    // it.
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    // The text goes in before the selection is set, because start and length count characters of
    // this text.
    box->setTextRTF(richText);
    box->setSelStart(start);
    box->setSelLength(length);
    return {box->SelBold(), box->SelItalic(), box->SelFontName(), box->SelFontSize(),
            box->SelColor()};
}

class DBMerge : public ::testing::Test {
protected:
    void SetUp() override {
        // With fixed English settings, expectations such as 2.5 and 5/11/2005 don't depend on the
        // machine that runs the test.
        const DateTimeLocale english = DateTimeLocale::english();
        modDateFormat::setUserLocale(&english);
    }
    void TearDown() override {
        // The locale is shared by the whole process, so the choice made in SetUp or in the test
        // itself is withdrawn here.
        modDateFormat::setUserLocale(nullptr);
        // Every operation gives its scratch box back.
        EXPECT_EQ(richtext::RichTextBoxPool::instance().freeCount(),
                  richtext::RichTextBoxPool::instance().boxCount());
    }
    // GoogleTest builds a new fixture object for each test, so a test may move the current record
    // without affecting the next one.
    MemoryRecords records = people();
};
} // namespace

TEST_F(DBMerge, TagsAreReplacedByTheValuesOfTheCurrentRecord) {
    struct Case {
        const char *text;
        const char *merged;
    };
    // Keeping a tag and emptying it are separate outcomes. An unknown field or a binary one leaves
    // the tag's own text in place, while a null value leaves nothing: "<<Empty>>|<<Count>>"
    // shrinks to the bar alone.
    const Case cases[] = {
        {"Dear <<FirstName>>", "Dear Ann"},
        {"<<FirstName>><<FirstName>>", "AnnAnn"},
        {"Dear <<Nickname>>!", "Dear <<Nickname>>!"},   // a missing field keeps its tag
        {"Dear <<firstname>>", "Dear Ann"},             // field names as the records take them
        {"To <<LastName>>", "To <<FirstName>>"},        // a value is never merged again
        {"<< <<FirstName>>", "<< <<FirstName>>"},       // an unclosed opener stops the merge
        {"<<a<<FirstName>>b>>", "<<a<<FirstName>>b>>"}, // a nested tag names no field
        {"<<Empty>>|<<Count>>", "|"},                   // Null text and Null number
        {"<<Price>> <<Member>>", "2.5 True"},
        {"<<Born>>", "5/11/2005"},  // dates in the user's locale
        {"<<Photo>>", "<<Photo>>"}, // bytes have no text form
        {"no tags", "no tags"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(text, &records), QString::fromLatin1(c.merged))
            << c.text;
        // The rich result shows the same text.
        EXPECT_EQ(modRTF::getPlainText(modDBRTF::mergeDBFields(text, false, &records)),
                  QString::fromLatin1(c.merged))
            << c.text;
    }
}

TEST_F(DBMerge, PlainTextTakesValuesOfSeveralLinesAndRichValuesAsTheirText) {
    // Each field is read once, in the order of its tags, however its value goes in.
    struct CountingRecords : MemoryRecords {
        using MemoryRecords::MemoryRecords;
        // The merge gets a pointer to these records and reads through this override, which notes
        // the name and then hands on the base class's value.
        QVariant getFieldValue(const QString &name) const override {
            asked << name;
            return MemoryRecords::getFieldValue(name);
        }
        // Mutable because the read that fills it is a const method.
        mutable QStringList asked;
    };
    // The values hold the three kinds of line break: LF, CR LF and CR alone. In Controls the
    // literal is cut after each hex escape, because the letters C, D and E that follow are hex
    // digits themselves and "\x1dC" would be read as one longer escape.
    CountingRecords lines(
        {{"Name", objtest::Text},
         {"Lines", objtest::Text},
         {"CrLf", objtest::Text},
         {"Cr", objtest::Text},
         {"Styled", objtest::Text},
         {"Tagged", objtest::Text},
         {"Controls", objtest::Text}},
        {{QStringLiteral("Zoë"), QStringLiteral("one\ntwo"), QStringLiteral("a\r\nb"),
          QStringLiteral("c\rd"),
          QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\b Ann\\b0  "
                         "Lee}"),
          QStringLiteral("<<Name>>\n<<Lines>>"),
          QStringLiteral("A\tB\x1d"
                         "C\x0b"
                         "D\x0c"
                         "E\u2028"
                         "F\u2029"
                         "G") +
              QChar(0) + QStringLiteral("H")}});
    struct Case {
        QString text, merged;
        QStringList asked;
    };
    // Line breaks of any of the three kinds come out as CR LF. A repeated tag is read again, so
    // "Name" is listed twice in the third case. Tagged brings in the text of two tags, yet just
    // Tagged and Name are asked for: inserted text isn't searched. Missing isn't in the list
    // because a field is found to be absent without reading a value.
    const Case cases[] = {
        {"<<Lines>>!", "one\r\ntwo!", {"Lines"}},
        {"<<CrLf>>|<<Cr>>|<<Name>>", "a\r\nb|c\r\nd|Zoë", {"CrLf", "Cr", "Name"}},
        {"<<Name>> <<Styled>> <<Name>>", "Zoë Ann Lee Zoë", {"Name", "Styled", "Name"}},
        {"<<Styled>><<Lines>><<Name>>", "Ann Leeone\r\ntwoZoë", {"Styled", "Lines", "Name"}},
        {"x\n<<Name>>\ry", "x\r\nZoë\r\ny", {"Name"}}, // the text's own line breaks
        {"<<Tagged>>.<<Name>>", "<<Name>>\r\n<<Lines>>.Zoë", {"Tagged", "Name"}},
        {"<<Name>><<Missing>>", "Zoë<<Missing>>", {"Name"}}, // no field, nothing read
        {"<<Name>>1<<Name>>2<<Name>>3<<Name>>4<<Name>>5<<Lines>>",
         "Zoë1Zoë2Zoë3Zoë4Zoë5one\r\ntwo",
         {"Name", "Name", "Name", "Name", "Name", "Lines"}},
    };
    // Control characters (a group separator of GS1 data, a tab) go into a symbol's data as
    // they are.
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText("[<<Controls>>]", &lines),
              "[" + lines.getFieldValue("Controls").toString() + "]");
    for (const Case &c : cases) {
        // The list still holds the reads of the previous case, and before the first one those of
        // the Controls check.
        lines.asked.clear();
        EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(c.text, &lines), c.merged) << c.text.toStdString();
        // Compared before the rich merge below, which adds its own reads to the same list.
        EXPECT_EQ(lines.asked, c.asked) << c.text.toStdString();
        EXPECT_EQ(modRTF::getPlainText(modDBRTF::mergeDBFields(c.text, false, &lines)), c.merged)
            << c.text.toStdString();
    }
}

// The slash in a date pattern stands for the locale's date separator, so DD/MM/YYYY with "."
// prints 11.05.2005. The decimal separator turns 2.5 into "2,5".
TEST_F(DBMerge, NumbersAndDatesFollowTheUsersLocale) {
    DateTimeLocale local = DateTimeLocale::english();
    local.decimalSeparator = QStringLiteral(",");
    local.dateSeparator = QStringLiteral(".");
    local.shortDatePattern = QStringLiteral("DD/MM/YYYY");
    // Replaces the English locale from SetUp for the rest of this test.
    modDateFormat::setUserLocale(&local);
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(QStringLiteral("<<Price>> <<Born>>"), &records),
              QStringLiteral("2,5 11.05.2005"));
}

TEST_F(DBMerge, WithoutRecordsTagsAreRemovedAndWithoutARecordValuesAreEmpty) {
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(QStringLiteral("Dear <<FirstName>>!"), nullptr),
              QStringLiteral("Dear !"));
    // With no record set at all, even a name that fits no field loses its tag. With records
    // present, the same <<Nickname>> stays in the text.
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(QStringLiteral("Dear <<Nickname>>!"), nullptr),
              QStringLiteral("Dear !"));
    records.moveTo(-1); // past the last record: the field exists, its value is nothing
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(QStringLiteral("Dear <<FirstName>>!"), &records),
              QStringLiteral("Dear !"));
}

// A line is dropped together with its line break when an empty value leaves it with no characters.
// In "A\r\n<<Empty>>\r\nB" the second break goes and "A\r\nB" remains. A tag of an unknown field
// keeps its text, so its line isn't blank.
TEST_F(DBMerge, BlankLinesOfEmptyValuesAreDiscardedOnRequest) {
    struct Case {
        const char *text;
        const char *kept;      // discard blank lines off
        const char *discarded; // on
    };
    const Case cases[] = {
        {"A\r\n<<Empty>>\r\nB", "A\r\n\r\nB", "A\r\nB"},                  // a middle line
        {"A\r\nx<<Empty>>\r\nB", "A\r\nx\r\nB", "A\r\nx\r\nB"},           // other characters stay
        {"<<Empty>>\r\nB", "\r\nB", "B"},                                 // the first line
        {"A\r\n<<Empty>>", "A\r\n", "A\r\n"},                             // the last line stays
        {"x<<Empty>>\r\nB", "x\r\nB", "x\r\nB"},                          // a tag at position 2
        {"A\r\n<<Empty>>\r\n<<Empty>>\r\nB", "A\r\n\r\n\r\nB", "A\r\nB"}, // two in a row
        {"A\r\n<<FirstName>>\r\nB", "A\r\nAnn\r\nB", "A\r\nAnn\r\nB"},    // a value keeps its line
        {"A\r\n<<Nickname>>\r\nB", "A\r\n<<Nickname>>\r\nB", "A\r\n<<Nickname>>\r\nB"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Both settings run on the same text, so the cases with equal expectations show that
        // discarding leaves lines with content alone.
        for (bool discard : {false, true})
            EXPECT_EQ(modRTF::getPlainText(modDBRTF::mergeDBFields(text, discard, &records)),
                      QString::fromLatin1(discard ? c.discarded : c.kept))
                << c.text << (discard ? " discarding" : " keeping");
    }
    // Paragraphs of rich text are lines too.
    EXPECT_EQ(modRTF::getPlainText(
                  modDBRTF::mergeDBFields(rtf("Dear\\par <<Empty>>\\par Ann"), true, &records)),
              QStringLiteral("Dear\r\nAnn"));
}

TEST_F(DBMerge, ValuesTakeTheTagsFormatAndRichValuesKeepTheirOwn) {
    const QString merged = modDBRTF::mergeDBFields(
        rtf("Dear \\i <<FirstName>>\\i0  and \\b <<Styled>>\\b0 ."), false, &records);
    // An assertion that stops the test, because the positions below count in exactly this text:
    // the first Ann is at 5 to 7, the second at 13 to 15 and the full stop at 16.
    ASSERT_EQ(modRTF::getPlainText(merged), QStringLiteral("Dear Ann and Ann."));
    const Format dear = formatOf(merged, 0, 4);
    EXPECT_EQ(dear.italic, false);
    EXPECT_EQ(dear.font, QStringLiteral("Arial"));
    const Format plainValue = formatOf(merged, 5, 3); // italic like its tag
    EXPECT_EQ(plainValue.italic, true);
    EXPECT_EQ(plainValue.size, 10.0);
    const Format richValue = formatOf(merged, 13, 3); // its own font, size, colour, bold
    EXPECT_EQ(richValue.font, QStringLiteral("Courier New"));
    EXPECT_EQ(richValue.size, 20.0);
    // Red is in the lowest byte of the colour, so \red255\green0\blue0 reads back as 0x0000FF.
    EXPECT_EQ(richValue.color, 0x0000FFu);
    EXPECT_EQ(richValue.bold, true);
    // The character behind a rich value is back in the text's Arial and not bold, so the value's
    // format ends with the value.
    const Format after = formatOf(merged, 16, 1);
    EXPECT_EQ(after.font, QStringLiteral("Arial"));
    EXPECT_EQ(after.bold, false);
}

// Names are listed in the order of their tags, with repeats and with their case as written; the
// empty tag <<>> adds none.
TEST_F(DBMerge, TheTagsOfATextAndWhatTheyName) {
    const QString text = QStringLiteral("<<Name>> <<>> <<Name>> <<name>>");
    EXPECT_EQ(
        modDBRTF::getFieldNames(text),
        (QStringList{QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("name")}));
    EXPECT_TRUE(modDBRTF::containsDBField(text, QStringLiteral("name")));
    // This search tells upper from lower case, unlike a merge, where <<firstname>> finds
    // FirstName.
    EXPECT_FALSE(modDBRTF::containsDBField(QStringLiteral("<<Name>>"), QStringLiteral("name")));
    EXPECT_FALSE(modDBRTF::containsDBFieldTags(QStringLiteral("<<>> and <<>>")));
    EXPECT_TRUE(modDBRTF::containsDBFieldTags(rtf("\\b <<\\b0 Name>>"))); // split by formats
    EXPECT_TRUE(modDBRTF::getFieldNames(QStringLiteral("<< <<Name>>")).isEmpty());

    // One tag that names an existing field is enough, even after one that doesn't.
    EXPECT_TRUE(modDBRTF::isLinkedWithRecordset(QStringLiteral("<<x>> <<Count>>"), &records));
    EXPECT_FALSE(modDBRTF::isLinkedWithRecordset(QStringLiteral("<<x>> <<y>>"), &records));
    EXPECT_FALSE(modDBRTF::isLinkedWithRecordset(QStringLiteral("<<Count>>"), nullptr));

    EXPECT_TRUE(modDBRTF::containsBinaryField(QStringLiteral("<<Count>><<Photo>>"), &records));
    // A name the records lack ends the test, even before a binary field.
    EXPECT_FALSE(modDBRTF::containsBinaryField(QStringLiteral("<<x>><<Photo>>"), &records));
    // Text around the tag doesn't matter here. A Count tag ahead of Photo makes the answer false,
    // though containsBinaryField says true for that same text.
    EXPECT_TRUE(modDBRTF::isBinaryDBField(QStringLiteral("img/<<Photo>>.bmp"), &records));
    EXPECT_FALSE(modDBRTF::isBinaryDBField(QStringLiteral("<<Count>><<Photo>>"), &records));
    EXPECT_FALSE(modDBRTF::isBinaryDBField(QStringLiteral("<<Photo>>"), nullptr));

    struct Single {
        const char *text;
        bool single;
    };
    // "<<a>><<b>>" begins and ends like a single tag and still isn't one, so looking at both ends
    // alone wouldn't do. <<>> counts as a tag here although it names nothing, and a leading blank
    // is enough to refuse.
    for (const Single &s :
         {Single{"<<Photo>>", true}, Single{"<<>>", true}, Single{" <<Photo>>", false},
          Single{"<<a>><<b>>", false}, Single{"Photo", false}})
        EXPECT_EQ(modDBRTF::isSingleDBFieldTag(QString::fromLatin1(s.text)), s.single) << s.text;
}

TEST_F(DBMerge, TextsAskedInTurnNameTheirOwnFields) {
    // Asked one after another and again (a symbol's database text for every label), plain and
    // rich texts each name their own fields.
    struct Ask {
        QString text;
        QStringList names;
    };
    const QString two = QStringLiteral("<<Straße>> <<B>>");
    // The same text returns between others, so names carried over from the text before would show.
    // \'df is the ANSI byte for ß, which makes the rich text name the same field as the plain one.
    // The unclosed "<<B" gives no name, but the closed tag before it still counts.
    const Ask asks[] = {{two, {"Straße", "B"}},
                        {two, {"Straße", "B"}},
                        {rtf("<<C>>"), {"C"}},
                        {two, {"Straße", "B"}},
                        {QStringLiteral("<<Straße>>\r<<B>>x"), {"Straße", "B"}},
                        {QString(), {}},
                        {rtf("<<Stra\\'dfe>> <<B>>"), {"Straße", "B"}},
                        {QStringLiteral("<<Straße>> <<B"), {"Straße"}},
                        {two, {"Straße", "B"}}};
    for (const Ask &a : asks)
        EXPECT_EQ(modDBRTF::getFieldNames(a.text), a.names) << a.text.toStdString();
}

// Ten characters fit as they are. From eleven on, the first eight are followed by "..", which
// makes ten again: "<<Code1>>ab" becomes "<<Code1>..".
TEST_F(DBMerge, TokensShowAtMostTenCharacters) {
    EXPECT_EQ(modDBRTF::getTokenString(QStringLiteral("<<Code1>>a")), QStringLiteral("<<Code1>>a"));
    EXPECT_EQ(modDBRTF::getTokenString(QStringLiteral("<<Code1>>ab")),
              QStringLiteral("<<Code1>.."));
    // The count is taken on the plain text, so the control words of rich text use up none of the
    // ten characters.
    EXPECT_EQ(modDBRTF::getTokenString(rtf("\\b <<Lot>>")), QStringLiteral("<<Lot>>"));
    EXPECT_EQ(modDBRTF::getTokenString(QString()), QString());
}

TEST_F(DBMerge, WithEveryScratchBoxLentFieldsAreStillMergedAndFound) {
    std::vector<std::unique_ptr<clsRtfBox>> held;
    // Each handle takes a box out of the pool and holds it, so the loop ends when none is free and
    // the calls below have to manage without one.
    while (richtext::RichTextBoxPool::instance().freeCount() > 0)
        held.push_back(std::make_unique<clsRtfBox>());
    const QString text = QStringLiteral("Dear <<FirstName>>");
    EXPECT_EQ(modRTF::getPlainText(modDBRTF::mergeDBFields(text, false, &records)), "Dear Ann");
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(text, &records), QStringLiteral("Dear Ann"));
    EXPECT_EQ(modDBRTF::getFieldNames(text), QStringList({"FirstName"}));
    EXPECT_EQ(modDBRTF::getTokenString(text), QStringLiteral("Dear <<F.."));
    // Gives the boxes back, so that the count in TearDown finds them all free.
    held.clear();
}
