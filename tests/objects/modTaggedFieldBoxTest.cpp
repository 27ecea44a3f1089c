#include "objects/modTaggedFieldBox.h"
#include "objects/modRTB.h"

#include <gtest/gtest.h>

using richtext::RichTextBox;

namespace {
QString taggedRtf(const char16_t *body) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 "
                          "Courier New;}}\\f0\\fs20 ") +
           QString::fromUtf16(body) + u'}';
}

// "a<<nm>>b[[CR]]c": the field tag covers [1, 7), the special-character tag [8, 14).
TEST(modTaggedFieldBox, SelectionTestsAndWideningByKind) {
    struct Case {
        int start, length;
        bool inDB, inSC;
        int selStart, selLength; // after selectTaggedField
    };
    const Case cases[] = {
        {0, 0, false, false, 0, 0},   // start of the text
        {1, 0, false, false, 1, 0},   // right before "<<"
        {2, 0, true, false, 1, 6},    // between the two "<"
        {4, 0, true, false, 1, 6},    // inside the name
        {6, 0, true, false, 1, 6},    // between the two ">"
        {7, 0, false, false, 7, 0},   // right after ">>"
        {10, 0, false, true, 8, 6},   // inside the mnemonic
        {14, 0, false, false, 14, 0}, // right after "]]"
        {0, 3, true, false, 0, 7},    // from plain text into the field tag
        {5, 5, true, true, 1, 9},     // from the field tag into the special tag: field first
        {11, 4, false, true, 8, 7},   // from the special tag into the plain text after it
    };
    for (const auto &c : cases) {
        RichTextBox b;
        b.setTextRTF("a<<nm>>b[[CR]]c");
        modRTB::selectRange(&b, c.start, c.length);
        EXPECT_EQ(modTaggedField::isSelectionInDBFieldTag(&b), c.inDB) << c.start;
        EXPECT_EQ(modTaggedField::isSelectionInSpecialCharTag(&b), c.inSC) << c.start;
        EXPECT_EQ(modTaggedField::isSelectionInTaggedField(&b), c.inDB || c.inSC) << c.start;
        // The tests leave the selection as it was.
        EXPECT_EQ(b.SelStart(), c.start);
        EXPECT_EQ(b.SelLength(), c.length);
        EXPECT_EQ(modTaggedField::selectTaggedField(&b), c.inDB || c.inSC) << c.start;
        EXPECT_EQ(b.SelStart(), c.selStart) << c.start;
        EXPECT_EQ(b.SelLength(), c.selLength) << c.start;
    }
    // Each kind's own select leaves the other kind alone.
    RichTextBox b;
    b.setTextRTF("a<<nm>>b[[CR]]c");
    modRTB::selectRange(&b, 10, 0);
    EXPECT_FALSE(modTaggedField::selectDBFieldTag(&b));
    EXPECT_EQ(b.SelStart(), 10);
    EXPECT_TRUE(modTaggedField::selectSpecialCharTag(&b));
    EXPECT_EQ(b.SelText(), "[[CR]]");
    modRTB::selectRange(&b, 3, 0);
    EXPECT_FALSE(modTaggedField::selectSpecialCharTag(&b));
    EXPECT_TRUE(modTaggedField::selectDBFieldTag(&b));
    EXPECT_EQ(b.SelText(), "<<nm>>");
    // No box.
    EXPECT_FALSE(modTaggedField::isSelectionInTaggedField(nullptr));
    EXPECT_FALSE(modTaggedField::selectTaggedField(nullptr));
    EXPECT_FALSE(modTaggedField::unifyTaggedFieldFormatting(nullptr));
}

TEST(modTaggedFieldBox, EachTagTakesTheFormatOfItsFirstCharacter) {
    // A field tag half bold, half in another font; the plain text around keeps its formats.
    RichTextBox b;
    b.setTextRTF(taggedRtf(uR"(\b x<<na\b0 me>>\f1 y<<\f0 q>>)"));
    ASSERT_EQ(b.Text(), "x<<name>>y<<q>>");
    EXPECT_TRUE(modTaggedField::unifyTaggedFieldFormatting(&b));
    modRTB::selectRange(&b, 1, 8);
    EXPECT_EQ(b.SelBold(), true);
    EXPECT_EQ(b.SelFontName(), "Arial");
    modRTB::selectRange(&b, 10, 5);
    EXPECT_EQ(b.SelFontName(), "Courier New");
    EXPECT_EQ(b.SelBold(), false);
    modRTB::selectRange(&b, 9, 1); // "y" between the tags is not a tag
    EXPECT_EQ(b.SelFontName(), "Courier New");
    modRTB::selectCharacter(&b, 0);
    EXPECT_EQ(b.SelBold(), true);
    // The selection is left on the last tag.
    EXPECT_EQ(b.SelStart(), 0);

    RichTextBox last;
    last.setTextRTF(taggedRtf(uR"(a<<f\i x>>)"));
    modTaggedField::unifyTaggedFieldFormatting(&last);
    EXPECT_EQ(last.SelStart(), 1);
    EXPECT_EQ(last.SelLength(), 6);
    EXPECT_EQ(last.SelItalic(), false);

    // Special-character tags are unified too, but one before a later field tag is passed over
    // (the search prefers a field tag anywhere after the position).
    RichTextBox special;
    special.setTextRTF(taggedRtf(uR"([[F\b NC1]]\b0 <<a\b b>>)"));
    modTaggedField::unifyTaggedFieldFormatting(&special);
    modRTB::selectRange(&special, 0, 8);
    EXPECT_EQ(special.SelBold(), std::nullopt);
    modRTB::selectRange(&special, 8, 5);
    EXPECT_EQ(special.SelBold(), false);
    RichTextBox alone;
    alone.setTextRTF(taggedRtf(uR"(x[[F\b NC1]])"));
    modTaggedField::unifyTaggedFieldFormatting(&alone);
    modRTB::selectRange(&alone, 1, 8);
    EXPECT_EQ(alone.SelBold(), false);

    // Blanks only: False, nothing changed; no tags: True, nothing changed.
    RichTextBox blanks;
    blanks.setTextRTF(taggedRtf(uR"(  \b  )"));
    const QString before = blanks.TextRTF();
    EXPECT_FALSE(modTaggedField::unifyTaggedFieldFormatting(&blanks));
    EXPECT_EQ(blanks.TextRTF(), before);
    RichTextBox plain;
    plain.setTextRTF(taggedRtf(uR"(ab\b cd)"));
    const QString plainBefore = plain.TextRTF();
    EXPECT_TRUE(modTaggedField::unifyTaggedFieldFormatting(&plain));
    EXPECT_EQ(plain.TextRTF(), plainBefore);
}
} // namespace
