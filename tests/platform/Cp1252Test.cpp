/*
 * Checks the conversion between code page 1252 and UTF-16 in both directions. The byte table is
 * compared with iconv where the code page defines a character, and with fixed expectations for the
 * five bytes it leaves undefined.
 */
#include "platform/codepage/Cp1252.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <iconv.h>

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    bool lossless = false;
    EXPECT_EQ(cp1252::fromUnicode(cp1252::toUnicode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, UndefinedBytesMapToTheirControlCharacters) {
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(cp1252::toUnicode(uchar(b)), b) << b;
}

TEST(Cp1252, DefinedBytesAgreeWithIconv) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cd, iconv_t(-1));
    int compared = 0;
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        char in = static_cast<char>(b);
        char out[4] = {};
        char *inp = &in, *outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1)) << b;
        // UTF-16LE puts the low byte first: byte 0x80 arrives as AC 20 and is joined to 0x20AC.
        const char16_t expected = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
        EXPECT_EQ(cp1252::toUnicode(uchar(b)), expected) << b;
        ++compared;
    }
    iconv_close(cd);
    // 256 bytes less the five skipped ones; the count shows that the loop really compared the
    // rest.
    EXPECT_EQ(compared, 251);
}

TEST(Cp1252, CharactersOutsideTheCodePageAreFlagged) {
    bool lossless = true;
    // The expected literal is split because "\x80b" would be read as one longer hex escape. The
    // euro sign fits in one byte, while U+4E2D becomes a question mark and clears the flag.
    EXPECT_EQ(cp1252::fromUnicode(QStringLiteral("a\u20ACb\u4E2D"), &lossless), "a\x80"
                                                                                "b?");
    EXPECT_FALSE(lossless);
    EXPECT_TRUE(cp1252::canEncode(QStringLiteral("\u0152uvre \u2122")));
    EXPECT_FALSE(cp1252::canEncode(QStringLiteral("\u0394")));
}
