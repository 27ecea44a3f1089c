/*
 * Writes and reads the schema.ini section that describes orders.csv and checks the result. Both
 * calls take the data file's path and work on the schema.ini in the same folder. A test either
 * fills a schema through its setters and writes it, or puts raw section text on disk and reads it.
 * Objects share state only through that file, so each write must come before the read that checks
 * it.
 */
#include "FileSourceFixture.h"
#include "database/clsField.h"
#include "database/clsTextSchema.h"

using namespace dbtest;

namespace {
// Type codes used here appear as words in the file: 202 is Text, 203 Memo, 6 Currency and 3 Long.
std::shared_ptr<clsField> column(const char *name, int16_t type, int32_t size) {
    auto f = std::make_shared<clsField>();
    f->setFieldName(QString::fromUtf8(name));
    f->setFieldType(type);
    f->setFieldSize(size);
    return f;
}
// Flattens each column to "name type size", such as "Name 202 30", so one list comparison checks
// count, order and content. The list must hold clsField objects.
QStringList columnsOf(const clsTextSchema &schema) {
    QStringList list;
    for (const auto &item : schema.getColumns().getList()) {
        const auto *f = dynamic_cast<const clsField *>(item.get());
        list << QStringLiteral("%1 %2 %3")
                    .arg(f->getFieldName())
                    .arg(f->getFieldType())
                    .arg(f->getFieldSize());
    }
    return list;
}

class TextSchemaTest : public DatabaseTest {
protected:
    QString data() const { return dir.filePath("orders.csv"); }
    QString schemaFile() const { return dir.filePath("schema.ini"); }
    // Reads into a new schema object on each call, so values held by an earlier case can't reach
    // the result.
    clsTextSchema readSection(const QByteArray &section) {
        writeFile(schemaFile(), "[orders.csv]\r\n" + section);
        clsTextSchema schema;
        schema.readSchema(data());
        return schema;
    }
};
} // namespace

TEST_F(TextSchemaTest, EveryKeyRoundTripsAndOtherSectionsStay) {
    // This header differs from orders.csv in case and has a trailing blank, yet the write must
    // find it and keep its spelling. If Col9 stayed, it would read back as an extra column.
    writeFile(schemaFile(), "[other.txt]\r\nFormat=TabDelimited\r\n[ORDERS.CSV ]\r\nStale=1\r\n"
                            "Col9=Gone Text\r\n");
    clsTextSchema written;
    written.setColumnHeadersPresent(true);
    written.setTextFormatType(2);
    written.setDelimiterCharacter(QStringLiteral(";"));
    written.setTextIdentifier(QStringLiteral("'"));
    written.setCharacterSet(0);
    written.setMaxScanRows(0);
    // The double quotes become apostrophes in the file and turn back into double quotes on
    // reading.
    written.setDateTimeFormat(QStringLiteral("dd \"de\" MMMM yyyy"));
    written.setNumberDecimalSymbol(QStringLiteral(","));
    written.setNumberDecimalDigits(3);
    written.setNumberLeadingZero(false);
    written.setCurrencySymbol(QStringLiteral("EUR"));
    written.setCurrencyPositiveFormat(3);
    written.setCurrencyNegativeFormat(8);
    written.setCurrencyThousandSymbol(QStringLiteral(" "));
    written.setCurrencyDecimalSymbol(QStringLiteral(","));
    written.setCurrencyDecimalDigits(1);
    // List position gives the key number, so these become Col1 to Col3. Size 0 leaves Currency
    // without a Width, while Memo is written with Width 1 and so reads back as 1.
    written.getColumns().add(column("Name", 202, 30));
    written.getColumns().add(column("Unit Price", 6, 0));
    written.getColumns().add(column("Notes", 203, 0));
    written.writeSchema(data());

    const QByteArray file = readFile(schemaFile());
    EXPECT_TRUE(file.startsWith("[other.txt]\r\nFormat=TabDelimited\r\n[ORDERS.CSV ]\r\n"))
        << file.toStdString();
    EXPECT_TRUE(file.endsWith("ColNameHeader=True\r\nFormat=Delimited(;)\r\nTextDelimiter='\r\n"
                              "CharacterSet=ANSI\r\nMaxScanRows=0\r\n"
                              "DateTimeFormat=dd 'de' MMMM yyyy\r\nDecimalSymbol=,\r\n"
                              "NumberDigits=3\r\nNumberLeadingZeros=False\r\nCurrencySymbol=EUR\r\n"
                              "CurrencyPosFormat=3\r\nCurrencyNegFormat=8\r\n"
                              "CurrencyThousandSymbol=\" \"\r\nCurrencyDecimalSymbol=,\r\n"
                              "CurrencyDigits=1\r\nCol1=Name Text Width 30\r\n"
                              "Col2=\"Unit Price\" Currency\r\nCol3=Notes Memo Width 1\r\n"))
        << file.toStdString();

    clsTextSchema read;
    read.readSchema(data());
    EXPECT_TRUE(read.getColumnHeadersPresent());
    EXPECT_EQ(read.getTextFormatType(), 2);
    EXPECT_EQ(read.getDelimiterCharacter(), ";");
    EXPECT_EQ(read.getTextIdentifier(), "'");
    EXPECT_EQ(read.getCharacterSet(), 0);
    EXPECT_EQ(read.getMaxScanRows(), 0.0f);
    EXPECT_EQ(read.getDateTimeFormat(), "dd \"de\" MMMM yyyy");
    EXPECT_EQ(read.getNumberDecimalSymbol(), ",");
    EXPECT_EQ(read.getNumberDecimalDigits(), 3);
    EXPECT_FALSE(read.getNumberLeadingZero());
    EXPECT_EQ(read.getCurrencySymbol(), "EUR");
    EXPECT_EQ(read.getCurrencyPositiveFormat(), 3);
    EXPECT_EQ(read.getCurrencyNegativeFormat(), 8);
    EXPECT_EQ(read.getCurrencyThousandSymbol(), " ");
    EXPECT_EQ(read.getCurrencyDecimalSymbol(), ",");
    EXPECT_EQ(read.getCurrencyDecimalDigits(), 1);
    EXPECT_EQ(columnsOf(read), QStringList({"Name 202 30", "Unit_Price 6 10", "Notes 203 1"}))
        << "blanks become _, a column without width takes its type's default";
}

TEST_F(TextSchemaTest, SectionValuesReadByTheirRules) {
    struct Case {
        const char *format;
        int32_t type;
        const char *delimiter;
    };
    // Format words match in any case. Delimited() with nothing inside, an unknown word and an
    // empty value all give type 2 with a blank delimiter; tab and fixed formats report a comma.
    const Case formats[] = {{"Delimited(;)", 2, ";"},
                            {"Delimited()", 2, " "},
                            {"Pipe", 2, " "},
                            {"tabdelimited", 1, ","},
                            {"", 2, " "},
                            {"FIXEDLENGTH", 3, ","}};
    for (const Case &c : formats) {
        const clsTextSchema s = readSection(QByteArray("Format=") + c.format + "\r\n");
        EXPECT_EQ(s.getTextFormatType(), c.type) << c.format;
        EXPECT_EQ(s.getDelimiterCharacter(), c.delimiter) << c.format;
    }
    EXPECT_EQ(columnsOf(readSection("Format=FixedLength\r\n")), QStringList{"F1 203 30000"});
    // An empty TextDelimiter means no qualifier, but leaving the key out gives the double quote,
    // as the empty section below shows.
    for (const char *qualifier : {"TextDelimiter=none", "TextDelimiter=NONE", "TextDelimiter="})
        EXPECT_EQ(readSection(qualifier).getTextIdentifier(), "None") << qualifier;
    // Every character set reads as what it names and is written back as it was.
    struct Set {
        const char *value;
        int32_t set;
        const char *codePage, *written;
    };
    // Only set 3 fills the code page, trimmed but otherwise kept as spelled: " 65001 " becomes
    // "65001" and "utf8" stays "utf8". Other unknown words, and an empty value, fall back to OEM.
    const Set sets[] = {{"ansi", 0, "", "ANSI"},
                        {"oem", 1, "", "OEM"},
                        {"Unicode", 2, "", "UNICODE"},
                        {"1252", 3, "1252", "1252"},
                        {"28591", 3, "28591", "28591"},
                        {" 65001 ", 3, "65001", "65001"},
                        {"Klingon", 1, "", "OEM"},
                        {"", 1, "", "OEM"},
                        // UTF-8 as other programs name it, never rewritten as OEM.
                        {"UTF-8", 3, "UTF-8", "UTF-8"},
                        {"utf8", 3, "utf8", "utf8"}};
    for (const Set &c : sets) {
        clsTextSchema s = readSection(QByteArray("CharacterSet=") + c.value + "\r\n");
        EXPECT_EQ(s.getCharacterSet(), c.set) << c.value;
        EXPECT_EQ(s.getCharacterSetCodePage(), c.codePage) << c.value;
        s.writeSchema(data());
        EXPECT_TRUE(readFile(schemaFile()).contains(QByteArray("CharacterSet=") + c.written))
            << c.value;
        clsTextSchema back;
        back.readSchema(data());
        EXPECT_EQ(back.getCharacterSet(), c.set) << c.value;
        EXPECT_EQ(back.getCharacterSetCodePage(), c.codePage) << c.value;
    }

    // A missing key is not the same as an empty one: without a Format line the type is 0, while
    // "Format=" above gave 2.
    const clsTextSchema empty = readSection("");
    EXPECT_FALSE(empty.getColumnHeadersPresent());
    EXPECT_EQ(empty.getTextFormatType(), 0);
    EXPECT_EQ(empty.getTextIdentifier(), "\"");
    EXPECT_EQ(empty.getMaxScanRows(), 25.0f);
    EXPECT_TRUE(columnsOf(empty).isEmpty());

    // Column keys in file order, each name once; entries parsed by their own rules.
    const clsTextSchema columns = readSection("Col2=\"First Name\" Text Width 20\r\n"
                                              "col1=Bare\r\n"
                                              "COL007=Price Currency\r\n"
                                              "Col3=Born DateTime\r\n"
                                              "Col4=Flag Bit\r\n"
                                              "Col5=Odd Text width abc\r\n"
                                              "Col6=\"Open Text Width 5\r\n"
                                              "Col8=Qty Long width 12.6 chars\r\n"
                                              "col2=Twice Text\r\n"
                                              "Column1=X Text\r\nColA=Y Text\r\nCol=Z Text\r\n");
    EXPECT_EQ(columnsOf(columns),
              QStringList({"First_Name 202 20", "Bare 202 255", "Price 6 10", "Born 7 50",
                           "Flag 11 5", "Odd 202 255", "Qty 3 13"}));
}

TEST_F(TextSchemaTest, MissingFilesAndFoldersAndWritingRules) {
    clsTextSchema schema;
    schema.setTextFormatType(1);
    schema.getColumns().add(column("A", 202, 5));
    // Reading without a file still resets the object: type 1 goes back to 0 and column A
    // disappears.
    schema.readSchema(data()); // no schema.ini at all
    EXPECT_EQ(schema.getTextFormatType(), 0);
    EXPECT_TRUE(columnsOf(schema).isEmpty());

    schema.setDelimiterCharacter(QString());
    EXPECT_EQ(schema.getDelimiterCharacter(), " ");

    // With no such folder, the write must report false and leave no file behind.
    const QString nowhere = dir.filePath("missing/orders.csv");
    EXPECT_FALSE(schema.writeSchema(nowhere));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/schema.ini")));

    // Fixed length: a Long column takes its width, the default column is written, no qualifier.
    clsTextSchema fixed;
    fixed.setTextFormatType(3);
    fixed.setTextIdentifier(QString());
    // Set 3 is written as its code page, so without one the whole CharacterSet line is left out.
    fixed.setCharacterSet(3); // with no code page to name
    EXPECT_TRUE(fixed.writeSchema(data()));
    const QByteArray file = readFile(schemaFile());
    EXPECT_TRUE(file.contains("FixedFormat=RaggedEdge"));
    EXPECT_FALSE(file.contains("TextDelimiter"));
    EXPECT_FALSE(file.contains("CharacterSet"));
    EXPECT_TRUE(file.contains("Col1=F1 Memo Width 30000"));
    // The default column went to the file but not into the object's list; otherwise Qty would be
    // written as Col2.
    fixed.getColumns().add(column("Qty", 3, 4));
    fixed.writeSchema(data());
    EXPECT_TRUE(readFile(schemaFile()).contains("Col1=Qty Long Width 4"));
    EXPECT_FALSE(readFile(schemaFile()).contains("Col2")) << "the section is replaced whole";
}
