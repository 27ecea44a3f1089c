/*
 * Checks the reading and writing of values held as text between an opening and a closing tag, and
 * the older forms that are still read. Most tests write an element and read it back, or read
 * hand-written buffers that are damaged, nested or empty. The readers build on one search, which
 * finds the first opening tag and the closing tag that balances it. Errors reach the user as
 * message boxes, so the fixture puts in a recording message service and the tests count what it
 * was shown. The message service and the picture handlers are shared by the program and are reset
 * after use.
 */
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace modStringHandler;

namespace {
// Reported errors show up as message boxes; this records them.
class TaggedText : public ::testing::Test {
protected:
    void SetUp() override { ui::setMessageService(scripted); }
    void TearDown() override { ui::setMessageService(nullptr); }
    // Created with the fixture, before SetUp runs, and each test has its own fixture, so the
    // record starts out empty.
    std::shared_ptr<ui::ScriptedMessageService> scripted =
        std::make_shared<ui::ScriptedMessageService>();
};

// Lets the tables hold plain char16_t literals, which can carry characters beyond Latin-1.
QString s(const char16_t *text) {
    return QString::fromUtf16(text);
}
} // namespace

TEST_F(TaggedText, NumbersAreWrittenWithAPointUnderEveryLocale) {
    for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}) {
        // Declared inside the loop, so it is destroyed at the end of each pass, before the next
        // locale is tried.
        const lwtest::ScopedLocale locale(name);
        const QString element = writeTaggedValue(u"Angle", 12.5);
        EXPECT_EQ(element, QStringLiteral("<Angle>12.5</Angle>\r\n")) << name;
        EXPECT_EQ(readTaggedValue(element, u"Angle").toDouble(), 12.5) << name;
    }
    // A comma is no decimal point under any locale: the number ends there and 12 is read.
    EXPECT_EQ(readTaggedValue(u"<Angle>12,5</Angle>", u"Angle").toDouble(), 12);
    EXPECT_EQ(writeTaggedValue(u"N", -3), QStringLiteral("<N>-3</N>\r\n"));
    EXPECT_EQ(writeTaggedValue(u"N", QVariant(QStringLiteral("a<b"))),
              QStringLiteral("<N>a<b</N>\r\n")); // values are not escaped
}

TEST_F(TaggedText, TextsEscapeTheirAngleBrackets) {
    const QString element = writeTaggedString(u"T", QStringLiteral("a<b>c"));
    EXPECT_EQ(element, QStringLiteral("<T>a&LT;b&GT;c</T>\r\n"));
    EXPECT_EQ(readTaggedString(element, u"T"), QStringLiteral("a<b>c"));
    // A stored lower-case escape stays; a text that holds the escapes themselves keeps them.
    EXPECT_EQ(readTaggedString(u"<T>&lt;x&gt;</T>", u"T"), QStringLiteral("&lt;x&gt;"));
    // Texts that look like escapes must survive as well. Writing turns the "&" of "&LT;" into
    // "&#x26;", and reading restores that "&" without taking the "&LT;" it then forms for an
    // escape. The last text checks the same for the ampersand's own escape.
    for (const QString &literal : {QStringLiteral("&LT;"), QStringLiteral("a&GT;b &LT;&LT;"),
                                   QStringLiteral("&&LT;"), QStringLiteral("&#x26;LT;")}) {
        const QString held = writeTaggedString(u"T", literal);
        EXPECT_EQ(readTaggedString(held, u"T"), literal) << held.toStdString();
    }
    EXPECT_EQ(writeTaggedString(u"T", QStringLiteral("&LT;")),
              QStringLiteral("<T>&#x26;LT;</T>\r\n"));
    // What the file holds as an escape is the character.
    EXPECT_EQ(readTaggedString(u"<T>&LT;&GT;</T>", u"T"), QStringLiteral("<>"));
    EXPECT_EQ(readTaggedString(u"<T>a & b\r\nc</T>", u"T"), QStringLiteral("a & b\r\nc"));
}

TEST_F(TaggedText, CharactersOutsideTheCodePageSurviveAsEscapes) {
    const QString texts[] = {
        s(u"\u03a9 \u4e2d\u6587"),    // Greek and Chinese
        s(u"smile \U0001F600 end"),   // beyond 16 bits
        s(u"\u20ac \u00e9 \u0160"),   // all in code page 1252: written as they are
        s(u"literal &#x41; and &#x"), // looks like an escape but is the user's text
        s(u"lone \xd800 surrogate"),
    };
    for (const QString &text : texts) {
        const QString element = writeTaggedString(u"T", text);
        // The element has to pass through code page 1252 without loss, as a file in that encoding
        // would need; so escaping must come before the conversion to bytes.
        bool lossless = false;
        const QByteArray bytes = stringToBytes(element, &lossless);
        EXPECT_TRUE(lossless) << text.toStdString();
        EXPECT_EQ(readTaggedString(bytesToString(bytes), u"T"), text) << text.toStdString();
    }
    // The code is written in upper-case hexadecimal without leading zeros.
    EXPECT_EQ(escapeTaggedText(s(u"\u03a9")), QStringLiteral("&#x3A9;"));
    EXPECT_EQ(escapeTaggedText(s(u"\u20ac")), s(u"\u20ac"));
    // Malformed escapes are left as they stand.
    EXPECT_EQ(unescapeTaggedText(u"&#x; &#xZZ; &#x110000; &#x41"),
              QStringLiteral("&#x; &#xZZ; &#x110000; &#x41"));
}

TEST_F(TaggedText, FlagsReadCaseInsensitivelyAfterTrimmingBlanks) {
    EXPECT_EQ(writeTaggedBoolean(u"F", true), QStringLiteral("<F>True</F>\r\n"));
    EXPECT_EQ(writeTaggedBoolean(u"F", false), QStringLiteral("<F>False</F>\r\n"));
    // For recognised words the default is the opposite of the text, so the result can only come
    // from the text. Anything else, such as "1", "yes", an empty or an unclosed element, gives the
    // default. Only blanks are trimmed: the tab before "true" makes it unrecognised.
    const std::tuple<const char16_t *, bool, bool> cases[] = {
        {u"<F>  TRUE </F>", false, true},
        {u"<F>false</F>", true, false},
        {u"<F>1</F>", false, false},
        {u"<F>yes</F>", true, true},
        {u"<F>\ttrue</F>", false, false},
        {u"<F></F>", true, true},
        {u"", true, true},
        {u"<F>true", false, false}, // no close tag
    };
    for (const auto &[buffer, def, result] : cases)
        EXPECT_EQ(readTaggedBoolean(buffer, u"F", def), result) << s(buffer).toStdString();
}

TEST_F(TaggedText, ValueDefaultsForAbsentAndEmptyElements) {
    struct Case {
        const char16_t *buffer;
        QVariant def;
        QVariant result;
    };
    // The default stands in only for an absent or empty element and comes back with its own type.
    // Any other content is read as a number, so "abc" gives 0 even with a default of 7. Blanks
    // between digits are skipped, which makes " 1 5 " 15.
    const Case cases[] = {
        {u"", QVariant(7), QVariant(7)},
        {u"<V></V>", QVariant(7), QVariant(7)},
        {u"<V>  </V>", QVariant(7), QVariant(0.0)}, // blanks are no empty element
        {u"", QVariant(), QVariant(0.0)},
        {u"<V></V>", QVariant(), QVariant(0.0)},
        {u"<V>  </V>", QVariant(), QVariant(0.0)},
        {u"<V>abc</V>", QVariant(7), QVariant(0.0)},
        {u"<V> 1 5 </V>", QVariant(), QVariant(15.0)},
        {u"", QVariant(QStringLiteral("x")), QVariant(QStringLiteral("x"))}, // unconverted
    };
    for (const auto &c : cases)
        EXPECT_EQ(readTaggedValue(c.buffer, u"V", c.def), c.result) << s(c.buffer).toStdString();
}

TEST_F(TaggedText, ReadersTakeTheFirstElementAtAnyDepth) {
    // The outer K is written first on purpose: a reader takes the first match, so the nested K can
    // only be reached by cutting out its holder beforehand.
    const QString buffer =
        writeTaggedValue(u"K", 1) + writeTaggedObject(u"Obj", writeTaggedValue(u"K", 2));
    EXPECT_EQ(readTaggedValue(buffer, u"K").toDouble(), 1);
    EXPECT_EQ(readTaggedValue(readTaggedObjectText(buffer, u"Obj"), u"K").toDouble(), 2);
    // Only the nested element is there: it is found inside its holder.
    EXPECT_EQ(readTaggedValue(writeTaggedObject(u"Obj", writeTaggedValue(u"K", 3)), u"K"),
              QVariant(3.0));
    // A tag never matches the start of a longer name.
    EXPECT_EQ(readTaggedString(u"<KK>x</KK><K>y</K>", u"K"), QStringLiteral("y"));
    EXPECT_EQ(readTaggedString(u"<k>x</k>", u"K"), QString()); // names are exact
}

TEST_F(TaggedText, NestingOfElementsOfTheSameName) {
    struct Case {
        const char16_t *buffer;
        bool found;
        const char16_t *text;
    };
    // Opening and closing tags of the same name are counted against each other. In "<A><A>x</A>"
    // two are opened and one is closed, so the outer element has no end and nothing is found. A
    // closing tag ahead of the first opening one is ignored.
    const Case cases[] = {
        {u"<A>x", false, u""},        // no close tag
        {u"<A><A>x</A>", false, u""}, // nested A holds the only close tag
        {u"<A><A>x</A></A>", true, u"<A>x</A>"},
        {u"<A><A>1</A><A>2</A></A>", true, u"<A>1</A><A>2</A>"},
        {u"<A><A>1</A></A><A>2</A>", true, u"<A>1</A>"}, // a sibling follows
        {u"</A><A>z</A>", true, u"z"},
        {u"<A></A>", true, u""},
    };
    for (const auto &c : cases) {
        const QVariant raw = readTaggedVariant(c.buffer, u"A");
        // An invalid variant means not found; an element that is present but empty gives a valid,
        // empty text.
        EXPECT_EQ(raw.isValid(), c.found) << s(c.buffer).toStdString();
        EXPECT_EQ(raw.toString(), s(c.text)) << s(c.buffer).toStdString();
    }
    // Positions count from 1 and give the first character of each tag: in "xx<A>y</A>" the opening
    // tag is at 3 and the closing tag at 7.
    qsizetype open = 0, close = 0;
    EXPECT_TRUE(findElementBounds(u"xx<A>y</A>", 1, u"<A>", u"</A>", open, close));
    EXPECT_EQ(open, 3);
    EXPECT_EQ(close, 7);
    // Position 4 is already inside the only opening tag, so no whole one follows.
    EXPECT_FALSE(findElementBounds(u"xx<A>y</A>", 4, u"<A>", u"</A>", open, close));
    // The tagged-field pairs of the variable data.
    EXPECT_TRUE(findElementBounds(u"a<<F1>>b", 1, u"<<", u">>", open, close));
    EXPECT_EQ(open, 2);
    EXPECT_EQ(close, 6);
    EXPECT_EQ(getTextBetween(u"a[[CR]]b", 1, u"[[", u"]]"), QStringLiteral("CR"));
    // A null text, rather than merely an empty one, marks the missing closing pair.
    EXPECT_TRUE(getTextBetween(u"a[[CR", 1, u"[[", u"]]").isNull());
}

TEST_F(TaggedText, ObjectTextRebuildsTheElementForNestedReaders) {
    // The content is wrapped in its own tags again, each on a line of its own, so the result can
    // be handed to a reader that expects the whole element.
    EXPECT_EQ(readTaggedObjectText(u"x<Obj>abc</Obj>\r\ny", u"Obj"),
              QStringLiteral("<Obj>\r\nabc\r\n</Obj>"));
    // If the element is missing or empty, the whole buffer comes back unchanged, so callers cannot
    // take the result as proof that the element was there.
    EXPECT_EQ(readTaggedObjectText(u"<K>1</K>", u"Obj"), QStringLiteral("<K>1</K>"));
    EXPECT_EQ(readTaggedObjectText(u"<K>1</K><Obj></Obj>", u"Obj"),
              QStringLiteral("<K>1</K><Obj></Obj>"));
    // The raw reader leaves escapes as they are; readTaggedString is the one that turns them into
    // characters.
    EXPECT_EQ(readTaggedVariant(u"<K>&LT;</K>", u"K"), QVariant(QStringLiteral("&LT;")));
    EXPECT_FALSE(readTaggedVariant(u"<K>1</K>", u"V").isValid());
}

TEST_F(TaggedText, SectionsSkipTheirNestedElements) {
    // The search goes on after the closing tag that balances each section, so the inner Item stays
    // part of its holder's text and is not listed again. An empty section still gets an entry,
    // which keeps the positions in the list true.
    const QStringList sections = ReadSectionsBetween(
        u"<Item>a<Item>n</Item></Item>\r\n<Item>b</Item><Item></Item>", u"Item");
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0], QStringLiteral("a<Item>n</Item>"));
    EXPECT_EQ(sections[1], QStringLiteral("b"));
    EXPECT_EQ(sections[2], QString());
    EXPECT_TRUE(ReadSectionsBetween(u"<Item>a", u"Item").isEmpty());
    EXPECT_TRUE(ReadSectionsBetween(u"", u"Item").isEmpty());
}

TEST_F(TaggedText, PoundTagsBecomeProperElements) {
    // The name is matched without regard to case, and both forms are rewritten, the opening one
    // with single and the closing one with double pound signs. Tags of other names stay as they
    // are.
    const QString rewritten = replacePoundTags(QStringLiteral("<#obtyp#>5<##OBTYP##><#X#>1<##X##>"),
                                               u"OBTYP", u"ObjectType");
    EXPECT_EQ(rewritten, QStringLiteral("<ObjectType>5</ObjectType><#X#>1<##X##>"));
    EXPECT_EQ(readTaggedValue(rewritten, u"ObjectType").toDouble(), 5);
}

TEST_F(TaggedText, OldestBoxFormIsHeightWidthXY) {
    // The order in the text is height, width, x, y. Blanks around a number are ignored, and so is
    // a fifth value.
    const R5Bounds box = ReadR5BoundsBetween(u"<COORDI> 10 | 20|30|40|99</COORDI>", u"COORDI");
    EXPECT_EQ(box.height, 10);
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.x, 30);
    EXPECT_EQ(box.y, 40);
    EXPECT_TRUE(scripted->shown().empty());

    // When values run out, those already read are kept and the rest stay at the defaults of a new
    // box; the shortage is reported once.
    const R5Bounds half = ReadR5BoundsBetween(u"<COORDI>1|2</COORDI>", u"COORDI");
    EXPECT_EQ(half.height, 1);
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.x, 0);
    EXPECT_EQ(half.y, 0);
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_TRUE(scripted->shown()[0].text.contains(QStringLiteral("ReadR5BoundsBetween")));
    EXPECT_TRUE(scripted->shown()[0].text.contains(QStringLiteral("9")));

    // Emptied so that the count below covers only the next call.
    scripted->clear();
    // 3e12 does not fit in 32 bits. The height was stored before the overflow and therefore stays.
    const R5Bounds huge = ReadR5BoundsBetween(u"<B>5|3e12|1|1</B>", u"B");
    EXPECT_EQ(huge.height, 5);
    EXPECT_EQ(huge.width, 1); // not set: the default of a new box
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_TRUE(scripted->shown()[0].text.contains(QStringLiteral("Overflow")));

    scripted->clear();
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
    const R5Bounds rounded = ReadR5BoundsBetween(u"<B>2.5|3.5|-0.5|1.5</B>", u"B");
    EXPECT_EQ(rounded.height, 2);
    EXPECT_EQ(rounded.width, 4);
    EXPECT_EQ(rounded.x, 0);
    EXPECT_EQ(rounded.y, 2);
    // A missing or empty element sets nothing.
    for (const char16_t *buffer : {u"<X>1|2|3|4</X>", u"<B></B>"}) {
        scripted->clear();
        const R5Bounds missing = ReadR5BoundsBetween(buffer, u"B");
        // A new box is at 0, 0 and measures 1 by 1, not 0 by 0.
        EXPECT_EQ(std::tuple(missing.x, missing.y, missing.width, missing.height),
                  std::tuple(0, 0, 1, 1));
        EXPECT_EQ(scripted->shown().size(), 1u);
    }
}

TEST_F(TaggedText, OldestLineFormSwapsTheMiddleValues) {
    int32_t a = 0, b = 0, c = 0, d = 0;
    // The second and third numbers change places on their way to the outputs: 1|2|3|4 arrives as
    // 1, 3, 2, 4.
    EXPECT_TRUE(ReadR5LineBetween(u"<L>1|2|3|4</L>", u"L", a, b, c, d));
    EXPECT_EQ(std::tuple(a, b, c, d), std::tuple(1, 3, 2, 4));
    EXPECT_TRUE(scripted->shown().empty());

    a = b = c = d = -1;
    EXPECT_FALSE(ReadR5LineBetween(u"<L>7|8</L>", u"L", a, b, c, d));
    // The second number, 8, went to the third output because of the swap; b and d were never
    // reached and keep their -1.
    EXPECT_EQ(std::tuple(a, b, c, d), std::tuple(7, -1, 8, -1)); // written outputs stay
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_TRUE(scripted->shown()[0].text.contains(QStringLiteral("ReadR5LineBetween")));

    a = b = c = d = -1;
    // Without the element no output is touched, so callers should set their own defaults first.
    EXPECT_FALSE(ReadR5LineBetween(u"<X>1|2|3|4</X>", u"L", a, b, c, d));
    EXPECT_EQ(std::tuple(a, b, c, d), std::tuple(-1, -1, -1, -1));
}

TEST_F(TaggedText, PictureElements) {
    // Without a picture writer, or for no valid picture, the element is empty.
    EXPECT_EQ(writeTaggedPicture(u"Pic", QVariant()), QStringLiteral("<Pic></Pic>\r\n"));
    EXPECT_FALSE(readTaggedPicture(u"<Pic></Pic>\r\n", u"Pic").isValid());

    // Static, so that the reader below can use it without a capture.
    static QString lastRead;
    // The writer comes first and the reader second. The writer returns an empty text for an
    // invalid picture, which leaves the element empty.
    setPictureDataHandlers(
        {[](const QVariant &picture) {
             return picture.isValid()
                        ? writeTaggedObject(u"PictureData", writeTaggedString(u"PicCompressedData",
                                                                              picture.toString()))
                        : QString();
         },
         [](const QString &text) {
             lastRead = text;
             const QString data = readTaggedString(text, u"PicCompressedData");
             return data.isEmpty() ? QVariant() : QVariant(data);
         }});
    // The angle brackets in the data show that it is escaped inside the element and restored on
    // reading.
    const QString element = writeTaggedPicture(u"Pic", QVariant(QStringLiteral("<bytes>")));
    EXPECT_EQ(readTaggedPicture(element, u"Pic"), QVariant(QStringLiteral("<bytes>")));
    EXPECT_EQ(writeTaggedPicture(u"Pic", QVariant()), QStringLiteral("<Pic></Pic>\r\n"));
    // An empty element hands the whole buffer to the picture reader (older files).
    EXPECT_FALSE(readTaggedPicture(u"<K>1</K><Pic></Pic>", u"Pic").isValid());
    EXPECT_EQ(lastRead, QStringLiteral("<K>1</K><Pic></Pic>"));
    // Empty handlers take the place of the two lambdas, so later tests start without a picture
    // writer or reader.
    setPictureDataHandlers({});
}
