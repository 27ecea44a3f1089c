// The encoder tables against the published tables kept as fixtures (one entry a line).
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeCodabar.h"
#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeCode39.h"
#include "barcode/modBarcodeCode93.h"
#include "barcode/modBarcodeEan13.h"

#include "TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// The tab-separated entries of a fixture, comment lines left out.
std::vector<QStringList> entries(const QString &name) {
    QFile file(lwtest::fixturePath("barcode/fixtures/" + name));
    // EXPECT, because gtest's ASSERT macros need a void function. A fixture that does not open
    // yields no rows, and the row count each test asserts first then stops it before a row is
    // indexed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            rows.push_back(QString::fromLatin1(line).trimmed().split(u'\t'));
    return rows;
}

QString character(const QString &field) {
    return field == "SPACE" ? QStringLiteral(" ") : field;
}
} // namespace

TEST(SymbolTables, Code128PatternsAreThoseOfTheStandard) {
    const auto rows = entries("code128.txt");
    // Values 0 to 105 and the stop row.
    ASSERT_EQ(rows.size(), 107u);
    for (const QStringList &row : rows) {
        // The stop row carries a word in place of a value; the encoder looks it up as 106.
        const QString value = row[0] == "stop" ? QStringLiteral("106") : row[0];
        EXPECT_EQ(modBarcodeCode128::getBarStream(value), row[2]) << value.toStdString();
    }
}

TEST(SymbolTables, Code39PatternsAreThoseOfTheStandard) {
    const auto rows = entries("code39.txt");
    ASSERT_EQ(rows.size(), 44u);
    for (const QStringList &row : rows)
        EXPECT_EQ(modBarcodeCode39::getCharacterPatterns(character(row[1])), row[2])
            << row[1].toStdString();
}

TEST(SymbolTables, Code93PatternsAreThoseOfTheStandard) {
    const auto rows = entries("code93.txt");
    ASSERT_EQ(rows.size(), 48u);
    for (const QStringList &row : rows) {
        if (row[0] == "-") { // start/stop: the stream of no characters
            // Without data there are no check characters either: start, stop and the single
            // closing bar, 9 + 9 + 1 = 19 modules.
            EXPECT_EQ(modBarcodeCode93::getBarStream(""), row[2] + row[2] + "1");
            continue;
        }
        const QString c = character(row[1]);
        EXPECT_EQ(modBarcodeCode93::getCharacterValue(c), row[0].toInt()) << c.toStdString();
        // Modules 0 to 8 are the start character, so the data character is modules 9 to 17; the
        // check characters and the stop behind it are not compared here.
        EXPECT_EQ(modBarcodeCode93::getBarStream(c).mid(9, 9), row[2]) << c.toStdString();
    }
}

TEST(SymbolTables, CodabarPatternsAreThoseOfTheStandard) {
    const auto rows = entries("codabar.txt");
    ASSERT_EQ(rows.size(), 20u);
    for (const QStringList &row : rows)
        EXPECT_EQ(modBarcodeCodabar::getCharacterPatterns(row[0]), row[1]) << row[0].toStdString();
}

TEST(SymbolTables, EanNumberSetsAreThoseOfTheStandard) {
    const auto rows = entries("ean-upc.txt");
    ASSERT_EQ(rows.size(), 10u);
    for (const QStringList &row : rows)
        EXPECT_EQ(modBarcodeEan13::getCharacterPattern(row[0], modBarcodeEan13::SetA), row[2]);
    // Sets B and C, built from set A, against entries of the standard's table.
    struct Entry {
        const char *digit, *setB, *setC;
    };
    // Set C is set A with bars and spaces swapped, and set B is set C read backwards: for 0, A is
    // 0001101, C 1110010 and B 0100111.
    for (const Entry &e : {Entry{"0", "0100111", "1110010"}, Entry{"6", "0000101", "1010000"},
                           Entry{"9", "0010111", "1110100"}}) {
        EXPECT_EQ(modBarcodeEan13::getCharacterPattern(e.digit, modBarcodeEan13::SetB), e.setB);
        EXPECT_EQ(modBarcodeEan13::getCharacterPattern(e.digit, modBarcodeEan13::SetC), e.setC);
    }
    // The leading digit has no bars of its own: these letters name the set each of the six
    // left-half digits is drawn in.
    EXPECT_EQ(modBarcodeEan13::getCharacterPattern("4", modBarcodeEan13::LeadingDigitParity),
              "ABAABB");
    // A character that is no digit gives empty text, and so does a valid digit with the selector
    // 4.
    EXPECT_EQ(modBarcodeEan13::getCharacterPattern("x", modBarcodeEan13::SetA), "");
    EXPECT_EQ(modBarcodeEan13::getCharacterPattern("1", 4), "");
}
