// Application identifiers: the table built from GS1's dictionary, its lookups and cache, and
// UCC/EAN-128 data refined against it.
#include "BarcodeObjectTestSupport.h"

#include "barcode/modBarcodeUcc128.h"
#include "barcode/object/clsUccAIDB.h"
#include "barcode/object/modBarcodeData.h"
#include "barcode/object/modUccAIDictionary.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/ScriptedMessageService.h"

#include "TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using botest::makeBarcode;

namespace {
clsUccAIRow row(const char *ai, bool numeric, int32_t minLen, int32_t maxLen, bool check,
                bool predefined, int32_t digitMin = 0, int32_t digitMax = 9) {
    clsUccAIRow r;
    r.setAI(ai);
    r.setIsDataNumeric(numeric);
    r.setMinLen(minLen);
    r.setMaxLen(maxLen);
    r.setUsesDataCheckDigit(check);
    r.setHasPredefinedLength(predefined);
    r.setDigitMin(digitMin);
    r.setDigitMax(digitMax);
    r.setDescription(QStringLiteral("AI ") + ai);
    return r;
}

QString dictionaryText() {
    QFile file(lwtest::sourceDir() + "/data/gs1/gs1-syntax-dictionary.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}
} // namespace

TEST(UccAIDictionary, EntriesBecomeRowsWithTheirFormats) {
    const QString sample = "# comment\n"
                           "00         *?  N18,csum,gcppos2    dlpkey   # SSCC\n"
                           "10          ?  X..20   req=01            # BATCH/LOT\n"
                           "3100-3105  *?  N6      req=01,02         # NET WEIGHT (kg)\n"
                           "3910-3919   ?  N3,iso4217 N..15 req=8020 # AMOUNT\n"
                           "253         ?  N13,csum,gcppos1 [X..17]  dlpkey   # GDTI\n"
                           "91-93       ?  X..90                     # INTERNAL\n"
                           "8110        ?  X..70,couponcode\n"
                           "bogus line\n";
    const auto rows = modUccAIDictionary::parseDictionary(sample);
    QStringList ais;
    for (const auto &r : rows) ais << r.getAI();
    EXPECT_EQ(ais, QStringList({"00", "10", "310y", "391y", "253", "91", "92", "93", "8110"}));
    EXPECT_TRUE(rows[0].getUsesDataCheckDigit());
    EXPECT_TRUE(rows[0].getHasPredefinedLength());
    EXPECT_EQ(rows[0].getDescription(), "SSCC");
    EXPECT_FALSE(rows[1].getIsDataNumeric());
    EXPECT_EQ(rows[1].getMinLen(), 1);
    EXPECT_EQ(rows[1].getMaxLen(), 20);
    EXPECT_FALSE(rows[1].getHasPredefinedLength());
    // A decimal-point family: one row with its own digit range.
    EXPECT_EQ(rows[2].getMinLen(), 6);
    EXPECT_EQ(rows[2].getMaxLen(), 6);
    EXPECT_EQ(rows[2].getDigitMin(), 0);
    EXPECT_EQ(rows[2].getDigitMax(), 5);
    EXPECT_TRUE(rows[2].containsDecimalInfo());
    EXPECT_EQ(rows[3].getMinLen(), 4);
    EXPECT_EQ(rows[3].getMaxLen(), 18);
    EXPECT_EQ(rows[3].getDigitMax(), 9);
    // A check digit that is not at the end of the data is not the program's to add.
    EXPECT_FALSE(rows[4].getUsesDataCheckDigit());
    EXPECT_FALSE(rows[4].getIsDataNumeric());
    EXPECT_EQ(rows[4].getMinLen(), 13);
    EXPECT_EQ(rows[4].getMaxLen(), 30);
    EXPECT_EQ(rows[8].getDescription(), "");

    // GS1's own list: every entry is read, its notice kept.
    const QString dictionary = dictionaryText();
    const auto all = modUccAIDictionary::parseDictionary(dictionary);
    EXPECT_GT(all.size(), 200u);
    EXPECT_TRUE(modUccAIDictionary::getNotice(dictionary).contains("GS1 AISBL"));
    EXPECT_TRUE(modUccAIDictionary::getNotice(dictionary).contains("Apache License"));
}

TEST(UccAIDB, TheShippedTableKeepsGs1sNoticeAndItsQueries) {
    const QString path = modFilePaths::getUccAIDBPath();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + ".LICENSE"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "shipped");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery notice("SELECT \"Text\" FROM \"Notice\"", db);
        ASSERT_TRUE(notice.next());
        EXPECT_TRUE(notice.value(0).toString().contains("Licensed under the Apache License"));
        // The list is a view; the lookup, a query with a parameter, is a stored procedure.
        EXPECT_TRUE(db.tables(QSql::Views).contains("getDataForAllAI"));
        QSqlQuery lookup("SELECT \"Parameters\" FROM \"lwStoredQueries\" WHERE \"Name\" = "
                         "'getDataForAI'",
                         db);
        ASSERT_TRUE(lookup.next());
        EXPECT_EQ(lookup.value(0).toString(), "ai_ TEXT");
    }
    QSqlDatabase::removeDatabase("shipped");
}

TEST(UccAIDB, LookupsByStoredFormWithAOneRowCache) {
    QString ai = "3102";
    clsUccAIDB::stripLotOrDecimalNumber(ai);
    EXPECT_EQ(ai, "310y");
    const std::pair<const char *, const char *> stored[] = {
        {"3925", "392y"}, {"235", "23x"}, {"23", "23x"}, {"01", "01"}, {"3", "3"}};
    for (const auto &[typed, form] : stored) {
        QString s = typed;
        EXPECT_FALSE(clsUccAIDB::stripLotOrDecimalNumber(s));
        EXPECT_EQ(s, form) << typed;
    }
    const auto table = modMisc::getUccAIDB();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isAIPresent("3102"));
    const auto spec = table->getAISpec("3102");
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->getAI(), "310y");
    EXPECT_EQ(spec->getDigitMax(), 5);
    EXPECT_FALSE(table->getAISpec("999"));
    // An unknown AI leaves the cached row as it was.
    const auto again = table->getAISpec("310y");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *spec);
    // AI 235 has its own row beside the older 23x family form.
    EXPECT_TRUE(table->isAIPresent("235"));
    EXPECT_FALSE(table->getHasPredefinedLength("10"));
    EXPECT_TRUE(table->getHasPredefinedLength("01"));
}

TEST(UccAIDB, CopiesShareTheConnectionNotTheCache) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ai.mdb");
    ASSERT_TRUE(clsUccAIDB::createDB(
        path, {row("00", true, 18, 18, true, true), row("10", false, 1, 20, false, false)},
        "notice", nullptr));
    clsUccAIDB first;
    ASSERT_TRUE(first.loadDB(path));
    ASSERT_TRUE(first.getAISpec("10"));
    clsUccAIDB second;
    second.assignObject(first);
    EXPECT_EQ(second.getDBConnection(), first.getDBConnection());
    // The copy's cache still holds the row of construction (the first read "10" since).
    const auto zero = second.getAISpec("00");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->getDescription(), "Serial Shipping Container Code (SSCC-18)");
    EXPECT_EQ(first.getAISpec("00")->getDescription(), "AI 00");
    // Without a connection every AI is unknown.
    clsUccAIDB none;
    EXPECT_FALSE(none.isAIPresent("00"));
}

TEST(UccAIDB, AnswersComeFromTheTableNowConnected) {
    // Two tables that disagree about AIs 10 and 21: whichever connection the table holds last
    // answers, however often the AIs were asked about through the one before.
    QTemporaryDir dir;
    const QString withLot = dir.filePath("lot.mdb"), withSerial = dir.filePath("serial.mdb");
    ASSERT_TRUE(clsUccAIDB::createDB(
        withLot, {row("00", true, 18, 18, true, true), row("10", false, 1, 20, false, false)},
        "notice", nullptr));
    ASSERT_TRUE(clsUccAIDB::createDB(
        withSerial, {row("00", true, 18, 18, true, true), row("21", false, 1, 20, false, false)},
        "notice", nullptr));
    clsUccAIDB lot, serial, table;
    ASSERT_TRUE(lot.loadDB(withLot));
    ASSERT_TRUE(serial.loadDB(withSerial));
    const auto expectKnows = [&](bool tenKnown, const char *step) {
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(table.isAIPresent("10"), tenKnown) << step;
            EXPECT_EQ(table.isAIPresent("21"), !tenKnown) << step;
        }
        // The last row read stays through a change of connection; leave it on AI 00, which both
        // tables hold alike.
        EXPECT_TRUE(table.getAISpec("00")) << step;
    };
    ASSERT_TRUE(table.loadDB(withLot));
    expectKnows(true, "loaded with the lot table");
    ASSERT_TRUE(table.loadDB(withSerial));
    expectKnows(false, "loaded again with the serial table");
    table.setDBConnection(lot.getDBConnection());
    expectKnows(true, "given the lot table's connection");
    table.assignObject(serial);
    expectKnows(false, "assigned from the serial table");
    // The row read through the new connection, not the one remembered from before.
    table.assignObject(lot);
    const auto ten = table.getAISpec("10");
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->getDescription(), "AI 10");
    EXPECT_FALSE(table.getAISpec("21"));
}

TEST(UccAIDB, TheListGridHoldsEveryAIAndSelectsOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ai.mdb");
    ASSERT_TRUE(clsUccAIDB::createDB(path,
                                     {row("10", false, 1, 20, false, false),
                                      row("00", true, 18, 18, true, true),
                                      row("01", true, 14, 14, true, true)},
                                     "notice", nullptr));
    clsUccAIDB table;
    ASSERT_TRUE(table.loadDB(path));
    botest::MemoryGrid grid;
    table.fillGridWithAIs(&grid, "01");
    EXPECT_EQ(grid.rows, 4);
    EXPECT_EQ(grid.cols, 2);
    EXPECT_EQ(grid.fixedRows, 1);
    EXPECT_EQ(grid.text(0, 0), "AI");
    EXPECT_EQ(grid.text(0, 1), "Description");
    EXPECT_EQ(grid.text(1, 0), "00"); // in order of AI
    EXPECT_EQ(grid.text(3, 1), "AI 10");
    EXPECT_EQ(grid.widths[0], 1600);
    EXPECT_EQ(grid.widths[1], 6000 - 1600 - 200);
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(grid.rowSel, 2);
    EXPECT_EQ(grid.colSel, 1);
    table.fillGridWithAIs(&grid, "99");
    EXPECT_EQ(grid.row, 0); // the header when the AI is not there
}

TEST(UccAIDB, ATableThatCannotBeOpenedSaysWhyOnceAndKnowsNoAI) {
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    QTemporaryDir dir;
    clsUccAIDB table;
    EXPECT_TRUE(table.loadDB(dir.filePath("missing.mdb")));
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_FALSE(table.isAIPresent("01"));
    EXPECT_FALSE(table.getAISpec("10"));
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.mdb"))); // never created by opening
    // A file without the stored queries names what is missing.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bare");
        db.setDatabaseName(dir.filePath("bare.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE t (a TEXT)");
    }
    QSqlDatabase::removeDatabase("bare");
    messages->clear();
    table.loadDB(dir.filePath("bare.mdb"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().text, "Check whether the query exists.");
    ui::setMessageService(nullptr);
}

TEST(UccEan128Data, ElementsAreNormalisedAgainstTheTable) {
    struct Case {
        const char *data;
        const char *refined;
    };
    const Case cases[] = {
        // Fixed length with a data check digit: zeros in front, then the check digit.
        {"(00)000000", "(00)000000000000000000"},
        {"(01)9501234567890", "(01)95012345678903"},
        {"(01)12", "(01)00000000000123"},
        {"(10)abc", "(10)abc"},
        // The decimal digit stays as typed within its own range (0-5 for 310y)...
        {"(3102)1234", "(3102)001234"},
        {"(3105)1", "(3105)000001"},
        // ...and is never moved: outside it the identifier does not exist.
        {"(3106)1", ""},
        {"(3109)1", ""},
        {"(3922)12", "(3922)12"},
        {"(01)12345678901231(10)A(21)B", "(01)12345678901231(10)A(21)B"},
        // An AI with a row of its own among the families.
        {"(235)X1", "(235)X1"},
        // Identifiers the table does not know are invalid data, never relabelled as (00).
        {"12345", ""},
        {"(99999)1", ""},
        {"()", ""},
        {"(01)123(77)1", ""},
        // A numeric element without a digit has no value to pad: nothing is invented.
        {"(01)ABC", ""},
        {"(3102)kg", ""},
        {"(10)ABC(01)", ""},
        {"", ""},
    };
    auto barcode = makeBarcode(12);
    for (const Case &c : cases) EXPECT_EQ(barcode->getRefinedData(c.data), c.refined) << c.data;
}

TEST(UccEan128Data, Fnc1StartsTheSymbolAndEndsVariableLengthData) {
    // From GS1's table: 01 has a predefined length, 10 not; no FNC1 after the last element.
    auto barcode = makeBarcode(12);
    const std::pair<const char *, const char *> cases[] = {
        {"(01)12345678901231(10)12(21)A", "105 102 1 12 34 56 78 90 12 31 10 12 102 21 100 33"},
        {"(10)AB(01)12345678901231", "105 102 10 100 33 34 99 102 1 12 34 56 78 90 12 31"},
    };
    for (const auto &[data, values] : cases)
        EXPECT_EQ(modBarcodeUcc128::getSymbolValues(barcode->getRefinedData(data), 0), values)
            << data;
}

TEST(UccEan128Data, ABarcodeFollowsTheTableAsItIsNow) {
    // A symbol asked again for the same data is worked out against the table as it is then:
    // its connection changed, the table gone or made again. Two tables that refine "(10)12"
    // alike but disagree about AI 10's length: a predefined length needs no FNC1 after it.
    QTemporaryDir dir;
    const QString variable = dir.filePath("variable.mdb"), fixed = dir.filePath("fixed.mdb");
    ASSERT_TRUE(clsUccAIDB::createDB(
        variable, {row("10", false, 1, 20, false, false), row("21", false, 1, 20, false, false)},
        "notice", nullptr));
    ASSERT_TRUE(clsUccAIDB::createDB(
        fixed, {row("10", true, 6, 6, false, true), row("21", false, 1, 20, false, false)},
        "notice", nullptr));
    const auto table = modMisc::getUccAIDB();
    ASSERT_TRUE(table);
    clsUccAIDB other;
    ASSERT_TRUE(other.loadDB(variable));
    const QString data = "(10)12(21)A";
    const auto drawnNew = [&] {
        auto fresh = makeBarcode(12, data);
        return botest::drawOnPicture(*fresh, 300).image;
    };
    auto barcode = makeBarcode(12, data);

    ASSERT_TRUE(table->loadDB(variable));
    EXPECT_EQ(barcode->getRefinedData(data), "(10)12(21)A");
    const QImage withVariable = botest::drawOnPicture(*barcode, 300).image;
    EXPECT_EQ(withVariable, drawnNew());

    ASSERT_TRUE(table->loadDB(fixed));
    EXPECT_EQ(barcode->getRefinedData(data), "(10)000012(21)A");
    const QImage withFixed = botest::drawOnPicture(*barcode, 300).image;
    EXPECT_EQ(withFixed, drawnNew());
    EXPECT_NE(withFixed, withVariable);

    // The table's last row read stays through a change of connection: leave it on AI 21, which
    // both tables hold alike.
    ASSERT_TRUE(table->getAISpec("21"));
    table->setDBConnection(other.getDBConnection());
    EXPECT_EQ(barcode->getRefinedData(data), "(10)12(21)A");
    EXPECT_EQ(botest::drawOnPicture(*barcode, 300).image, withVariable);

    // Without a table nothing is valid; made again, the shipped table answers.
    modMisc::releaseUccAIDB();
    EXPECT_EQ(barcode->getRefinedData(data), "");
    ASSERT_TRUE(modMisc::createUccAIDB());
    EXPECT_EQ(barcode->getRefinedData("(10)12"), "(10)12");
    EXPECT_EQ(barcode->getRefinedData(data), "(10)12(21)A");
}

// An element is never cut to the length its identifier takes, and a check digit typed with the
// data is never replaced: the symbol would carry another number than the one typed.
TEST(UccEan128Data, ElementsTooLongOrWithAWrongCheckDigitAreInvalid) {
    struct Case {
        const char *data;
        const char *refined; // "" when the data is invalid
    };
    const Case cases[] = {
        {"(01)12345678901231", "(01)12345678901231"}, // its own check digit
        {"(01)1234567890123", "(01)12345678901231"},  // the check digit computed
        {"(01)12345678901234", ""},                   // a wrong check digit
        {"(01)123456789012312", ""},                  // one digit too many
        {"(00)123456789012345675", "(00)123456789012345675"},
        {"(00)123456789012345670", ""},
        {"(17)991231", "(17)991231"},
        {"(17)9912310", ""},
        {"(10)ABCDEFGHIJ0123456789", "(10)ABCDEFGHIJ0123456789"}, // twenty characters
        {"(10)ABCDEFGHIJ0123456789X", ""},
        {"(3103)1234567", ""},
        {"(01)12345678901231(10)ABCDEFGHIJ0123456789X(21)7", ""},
    };
    auto barcode = makeBarcode(12);
    for (const Case &c : cases) {
        EXPECT_EQ(barcode->getRefinedData(c.data), QString::fromLatin1(c.refined)) << c.data;
        EXPECT_EQ(modBarcodeData::whyNotEncodable(*barcode, c.data).isEmpty(), *c.refined != 0)
            << c.data;
    }
}

// A numeric element takes digits only: a letter or sign among them is never dropped into another
// number.
TEST(UccEan128Data, NumericElementsTakeDigitsOnly) {
    const std::pair<const char *, const char *> cases[] = {
        {"(01)1234567890123", "(01)12345678901231"},
        {"(01)1234567890123A", ""},
        {"(01)12345-67890123", ""},
        {"(3103)12.5", ""},
        {"(17)99 12 31", ""},
        {"(10)AB(30)1x2", ""},
        {"(10)A-1 2", "(10)A-1 2"}, // an alphanumeric element keeps what it is given
    };
    auto barcode = makeBarcode(12);
    for (const auto &[data, refined] : cases) {
        EXPECT_EQ(barcode->getRefinedData(data), QString::fromLatin1(refined)) << data;
        EXPECT_EQ(modBarcodeData::whyNotEncodable(*barcode, data).isEmpty(), *refined != 0) << data;
    }
}
