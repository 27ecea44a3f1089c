// The automatic field scan on delimited files: the user describes the layout, the scan takes
// the fields the text data source finds, and after OK the text data source reads the file with
// those fields: the same names, types and values.
#include "database/clsTextSchema.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"

#include "TextFormatTestSupport.h"

#include <QFile>

using namespace texttest;

namespace {
class AutoScan : public TextFormatTest {};
} // namespace

TEST_F(AutoScan, TheProposedFormatReadsEachFixtureAsWritten) {
    struct Case {
        const char *name;
        QByteArray bytes;
        int format;        // 0 comma, 1 tab, 2 other delimiter
        QString delimiter; // for 2
        bool header;
        int identifier;     // 0 double quotes, 1 single quotes, 2 none
        int datePattern;    // entry of the date list, -1 to leave it
        QStringList fields; // "name:type" as the data source reads them after OK
        QStringList rows;
    };
    const Case cases[] = {
        {"comma with a header and dates",
         "Name,Qty,Price,Born\r\nAnn,3,2.50,1/2/2020\r\nBob,12,10,12/31/1999\r\n",
         0,
         {},
         true,
         0,
         2,
         {"Name:200", "Qty:3", "Price:5", "Born:135"},
         {"Ann|3|2.5|2020-01-02", "Bob|12|10|1999-12-31"}},
        {"semicolon with a header",
         "Code;Amount\nA1;1.5\nB2;-3\n",
         2,
         ";",
         true,
         0,
         -1,
         {"Code:200", "Amount:5"},
         {"A1|1.5", "B2|-3"}},
        {"tab without a header",
         "Ann\t3\nBob\t4\n",
         1,
         {},
         false,
         0,
         -1,
         {"F1:200", "F2:3"},
         {"Ann|3", "Bob|4"}},
        {"quoted fields holding the delimiter and doubled quotes",
         "Name,Note\r\n\"Smith, Jo\",\"said \"\"hi\"\"\"\r\n\"Lee\",plain\r\n",
         0,
         {},
         true,
         0,
         -1,
         {"Name:200", "Note:200"},
         {"Smith, Jo|said \"hi\"", "Lee|plain"}},
        {"single quotes, semicolon, no header",
         "'a;b';7\n'c';8\n",
         2,
         ";",
         false,
         1,
         -1,
         {"F1:200", "F2:3"},
         {"a;b|7", "c|8"}},
        {"no qualifier: quotes are data",
         "Id|Text\n1|\"x\"\n2|y\n",
         2,
         "|",
         true,
         2,
         -1,
         {"Id:3", "Text:200"},
         {"1|\"x\"", "2|y"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = file(QStringLiteral("data%1.txt").arg(++n), c.bytes);
        QStringList scanned;
        answer([&](QDialog &d) {
            pick(combo(d, "cboTextFormat"), c.format);
            if (c.format == 2) type(box(d, "txtDelimiterCharacter"), c.delimiter);
            if (check(d, "chkColumnHeaderPresent")->isChecked() != c.header)
                check(d, "chkColumnHeaderPresent")->click();
            pick(combo(d, "cboTextIdentifier"), c.identifier);
            if (c.datePattern >= 0) pick(combo(d, "cboDateFormat"), c.datePattern);
            tabs(d)->setCurrentIndex(4);
            click(d, "cmdAutoScanFields");
            scanned = fieldNames(d);
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
        QStringList names;
        for (const QString &field : c.fields) names << field.section(':', 0, 0);
        EXPECT_EQ(scanned, names);
        // The section now names its columns: the data source reads them, not a guess.
        clsTextSchema written;
        written.readSchema(data);
        EXPECT_EQ(written.getColumns().getNumberOfItems(), c.fields.size());
        EXPECT_EQ(fieldTypesOf(data), c.fields);
        EXPECT_EQ(rowsOf(data), c.rows);
    }
}

TEST_F(AutoScan, AskedOnlyOverExistingFieldsAndNoKeepsThemAndTheFile) {
    const QString data = file("list.csv", "A,B\n1,2\n");
    file("schema.ini", "[list.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                       "Col1=First Long\r\nCol2=Second Long\r\n");
    const QByteArray before = dbtest::readFile(schemaPath());
    messages->queueAnswer(ui::IDNO);
    messages->queueAnswer(ui::IDYES);
    answer([&](QDialog &d) {
        ASSERT_EQ(fieldNames(d), QStringList({"First", "Second"}));
        click(d, "cmdAutoScanFields"); // No
        EXPECT_EQ(fieldNames(d), QStringList({"First", "Second"}));
        EXPECT_EQ(dbtest::readFile(schemaPath()), before);
        click(d, "cmdAutoScanFields"); // Yes
        EXPECT_EQ(fieldNames(d), QStringList({"A", "B"}));
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].title, "Auto Scan Confirmation");
    EXPECT_EQ(dbtest::readFile(schemaPath()), before);

    // An empty field list asks nothing; fixed length offers no scan and a scan does nothing.
    messages->clear();
    const QString other = file("other.csv", "X\n1\n");
    answer([](QDialog &d) {
        ASSERT_TRUE(fieldNames(d).isEmpty());
        click(d, "cmdAutoScanFields");
        EXPECT_EQ(fieldNames(d), QStringList({"F1"})); // no header line by default
        pick(combo(d, "cboTextFormat"), 3);
        EXPECT_TRUE(control<QWidget>(d, "cmdAutoScanFields")->isHidden());
        click(d, "cmdAutoScanFields");
        EXPECT_EQ(fieldNames(d), QStringList({"F1"})); // no header line by default
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(other));
    EXPECT_TRUE(messages->shown().empty());
}
