// The one check of barcode data that the dialog, the print-time prompt and the print run share:
// what each symbology encodes exactly as given, and the reason it gives for the rest (characters
// outside its set, a length it cannot take). A symbol must never carry other data than given.
#include "BarcodeObjectTestSupport.h"

#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/modBarcodeData.h"
#include "graphics/clsDrawContext.h"

#include <gtest/gtest.h>

using botest::makeBarcode;

namespace {
struct Case {
    int32_t codeType;
    const char *data;      // UTF-8
    const char *reason;    // "" when the data is encoded as it stands
    int32_t extension = 0; // the EAN and UPC add-on: 1 two digits, 2 five
    int32_t codeSet = 0;   // Code 128's
};

const Case kCases[] = {
    // Characters a symbology would drop ("Çelik" printed "ELIK", "Zoë Ærø" "ZO R").
    {5, "Çelik", "CODE 39 cannot encode \"Ç\": it takes 0-9, A-Z, space and - . $ / + % only."},
    {5, "Zoë Ærø",
     "CODE 39 cannot encode \"ë\", \"Æ\", \"ø\": it takes 0-9, A-Z, space and "
     "- . $ / + % only."},
    {5, "code-39 $/+%", ""}, // small letters are printed as the capitals they stand for
    {5, "*A*", "CODE 39 cannot encode \"*\": it takes 0-9, A-Z, space and - . $ / + % only."},
    {15, "Zoë", "CODE 93 cannot encode \"ë\": it takes 0-9, A-Z, space and - . $ / + % only."},
    {8, "Çelik", "CODE 128 cannot encode \"Ç\": it takes ASCII characters only."},
    {8, "Håkon", "CODE 128 cannot encode \"å\": it takes ASCII characters only."},
    // A control character of a record (a tab, a memo's line break) is named as its tag, never
    // written into the message as itself; it is ASCII, written as its special character (they
    // were said to take "ASCII characters only").
    {8, "LOT\t7\r\n",
     "CODE 128 cannot encode \"[[HT]]\", \"[[CR]]\", \"[[LF]]\" as typed: write a control "
     "character as its special character, such as [[CR]]."},
    {8, "LOT[[HT]]7[[CR]][[LF]]", ""},
    {18, "x\x7fy",
     "CODE 93 - FULL ASCII cannot encode \"[[DEL]]\" as typed: write a control character as "
     "its special character, such as [[CR]]."},
    {12, "(10)AB\r",
     "UCC/EAN 128 cannot encode \"[[CR]]\" as typed: write a control character "
     "as its special character, such as [[CR]]."},
    // Beyond ASCII and control characters together: what no spelling encodes is named.
    {8, "Zo\u00eb\r\n", "CODE 128 cannot encode \"\u00eb\": it takes ASCII characters only."},
    {8, "12AB", "The data entered is invalid for Code Set C.", 0, 3},
    {8, "ab", "The data entered is invalid for Code Set A.", 0, 1},
    // A code set none of the four: the symbology is named ("invalid for .").
    {8, "ab", "The data entered is invalid for Code 128.", 0, 7},
    {14, "Zoë", "CODE 39 - FULL ASCII cannot encode \"ë\": it takes ASCII characters only."},
    {14, "Zo[[TAB]]e", ""},
    {18, "Zoë", "CODE 93 - FULL ASCII cannot encode \"ë\": it takes ASCII characters only."},
    // Numbers of a fixed length are never padded or cut into another number.
    {0, "123", "UPC A takes 11 digits, or one more for its check digit; the data has 3."},
    {0, "12ab3", "UPC A cannot encode \"a\", \"b\": it takes digits only."},
    {0, "03600029145", ""},
    {0, "0 36000-29145", ""}, // blanks and hyphens between the digits are no data
    {0, "036000291452", ""},  // with its own check digit
    {0, "036000291453", "The last digit of this UPC A number must be its check digit 2."},
    {0, "0360002914512", "", 1}, // with a two-digit add-on
    {0, "036000291452", "UPC A takes 13 digits; the data has 12.", 1},
    {2, "400638133393", ""},
    {2, "40063813339", "EAN 13 takes 12 digits, or one more for its check digit; the data has 11."},
    {17, "9638507", ""},
    {17, "12345", "EAN 8 takes 7 digits, or one more for its check digit; the data has 5."},
    {13, "1200000345", ""},
    {13, "01200000345", ""},
    {13, "1234567890", "The product key must end between 5 and 9"},
    {13, "120000034", "UPC E takes 10 digits; the data has 9."},
    {1, "123", "POSTNET takes 5, 9 or 11 digits; the data has 3."},
    {1, "12345-6789", ""},
    {1, "123456", "POSTNET takes 5, 9 or 11 digits; the data has 6."},
    {3, "316-148-410", ""},
    {3, "123", "ISBN takes 9 digits; the data has 3."},
    {3, "0306406152", ""}, // an ISBN-10 with its own check character
    {3, "0-306-40615-2", ""},
    {3, "080442957X", ""},
    {3, "0306406157", "The last digit of this ISBN number must be its check digit 2."},
    {4, "0317-847-00", ""},
    {6, "12345", ""},
    {6, "123", "UPC/EAN EXT 5 takes 5 digits; the data has 3."},
    {7, "1", "UPC/EAN EXT 2 takes 2 digits; the data has 1."},
    {9, "12-34", "2/5 INDUSTRIAL cannot encode \"-\": it takes digits only."},
    {10, "1234", ""},
    {16, "12a", "MSI cannot encode \"a\": it takes digits only."},
    {11, "A1234B", ""},
    {11, "1234", ""}, // the start and stop characters A and D are the symbology's own
    {11, "A1B", "CODABAR takes at least 2 characters between its start and stop characters."},
    {11, "A12E34B",
     "CODABAR cannot encode \"E\": it takes 0-9 and - $ : / . + between the start "
     "and stop characters A to D."},
    {12, "(01)09501101530003(10)AB12", ""},
    {12, "(10)Ærø", "UCC/EAN 128 cannot encode \"Æ\", \"ø\": it takes ASCII characters only."},
    {12, "(77)123", "Please verify the UCC/EAN 128 data."},
    {12, "(10)AB)C", "Please verify the UCC/EAN 128 data."}, // would print (10)AB
    {12, "(10)AB(", "Please verify the UCC/EAN 128 data."},
    // Dates and times of dated identifiers are real ones.
    {12, "(17)991332", "Please verify the UCC/EAN 128 data."}, // month 13, day 32
    {12, "(17)261231", ""},
    {12, "(17)261200", ""}, // day 00: the month's last day
    {12, "(7006)261200", "Please verify the UCC/EAN 128 data."},
    {12, "(17)240229", ""},
    {12, "(17)250229", "Please verify the UCC/EAN 128 data."},
    {12, "(17)260431", "Please verify the UCC/EAN 128 data."},
    {12, "(7003)2612152359", ""},
    {12, "(7003)2612152460", "Please verify the UCC/EAN 128 data."},
    {12, "(8008)26121523", ""},
    {12, "(8008)2612152361", "Please verify the UCC/EAN 128 data."},
    {5, "", ""}, // nothing to print is left to the caller
};

TEST(BarcodeData, EverySymbologyTakesOnlyWhatItEncodesExactlyAndSaysWhyNot) {
    for (const Case &c : kCases) {
        const QString data = QString::fromUtf8(c.data);
        auto barcode = makeBarcode(c.codeType, data);
        barcode->getBarcodeProperties()->setEan13Ext(c.extension);
        if (c.codeSet)
            std::dynamic_pointer_cast<clsBarcodeCode128>(barcode->getBarcodeObject())
                ->setCode128CodeSet(c.codeSet);
        EXPECT_EQ(modBarcodeData::whyNotEncodable(*barcode, data).toStdString(),
                  std::string(c.reason))
            << c.codeType << " " << c.data;
    }
}

} // namespace

// A print run is told why a symbol is not printed also when the data holds nothing at all the
// symbology encodes ("漢字" in Code 39, an application identifier there is none of): the label
// never goes out silently without its barcode.
TEST(BarcodeData, APrintRunIsToldWhyEvenWhenNothingOfTheDataIsEncodable) {
    const std::pair<int32_t, const char *> cases[] = {
        {5, "Zoë"}, {5, "漢字"}, {15, "é"}, {8, "漢字"}, {12, "(77)123"}, {13, "1234512345"},
    };
    for (const auto &[codeType, text] : cases) {
        const QString data = QString::fromUtf8(text);
        auto barcode = makeBarcode(codeType, data);
        clsDrawContext context;
        context.setDrawMode(1);
        barcode->draw(&context);
        const auto fault = context.takeDataFault();
        if (!fault) {
            ADD_FAILURE() << "nothing said for " << codeType << " " << text;
            continue;
        }
        EXPECT_EQ(fault->reason, modBarcodeData::whyNotEncodable(*barcode, data))
            << codeType << " " << text;
        EXPECT_FALSE(fault->reason.isEmpty()) << codeType << " " << text;
    }
}
