// The text-file format dialog edits "schema.ini" as one transaction: whatever it wrote while open
// (the record preview, the field scan) is undone by Cancel and by the close box, byte for byte;
// OK leaves the file's section as the text data source then reads it; a write that fails on OK
// is reported, keeps the dialog open and puts the file back.
#include "database/clsTextSchema.h"
#include "lwdesigner/dialogs/data/frmDefineTextFormat.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"

#include "TestSupport.h"
#include "TextFormatTestSupport.h"

#include <QDir>
#include <QFile>

using namespace texttest;

namespace {
const QByteArray kOrders = "Id;Item;Price\r\n1;Pen;1.25\r\n2;Ink;3.5\r\n";
// Another file's section, CR LF line ends, a comment and odd spacing: all kept byte for byte.
const QByteArray kOtherSchema = "; kept by hand\r\n[other.csv]\r\nColNameHeader = True\r\n"
                                "Format=Delimited(|)\r\nCol1=\"A B\" Text Width 20\r\n\r\n";

class TextFormatTransaction : public TextFormatTest {};

// What a user may do before leaving: nothing, look at the records, or scan the fields; each
// of the last two writes the file's section while the dialog is open.
enum class Visit { Nothing, Preview, Scan };

void visit(QDialog &d, Visit what) {
    pick(combo(d, "cboTextFormat"), 2);
    type(box(d, "txtDelimiterCharacter"), ";");
    check(d, "chkColumnHeaderPresent")->click();
    if (what == Visit::Preview) tabs(d)->setCurrentIndex(5);
    if (what == Visit::Scan) {
        tabs(d)->setCurrentIndex(4);
        click(d, "cmdAutoScanFields");
        EXPECT_EQ(fieldNames(d), QStringList({"Id", "Item", "Price"}));
    }
}
} // namespace

TEST_F(TextFormatTransaction, CancelAndTheCloseBoxLeaveSchemaIniAsItWas) {
    struct Case {
        const char *name;
        bool schemaBefore;
        Visit visit;
        bool closeBox;
    };
    const Case cases[] = {
        {"no schema.ini, preview, Cancel", false, Visit::Preview, false},
        {"no schema.ini, scan, close box", false, Visit::Scan, true},
        {"another section, preview, close box", true, Visit::Preview, true},
        {"another section, scan, Cancel", true, Visit::Scan, false},
        {"another section, nothing, Cancel", true, Visit::Nothing, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = file("orders.txt", kOrders);
        QFile::remove(schemaPath());
        if (c.schemaBefore) file("schema.ini", kOtherSchema);
        bool wroteWhileOpen = false;
        answer([&](QDialog &d) {
            visit(d, c.visit);
            wroteWhileOpen = QFile::exists(schemaPath()) &&
                             dbtest::readFile(schemaPath()).contains("[orders.txt]");
            if (c.closeBox)
                d.close();
            else
                click(d, "cmdCancel");
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data)) << "shown, then cancelled";
        EXPECT_EQ(wroteWhileOpen, c.visit != Visit::Nothing);
        if (c.schemaBefore) {
            EXPECT_EQ(dbtest::readFile(schemaPath()), kOtherSchema);
        } else {
            EXPECT_FALSE(QFile::exists(schemaPath()));
        }
        EXPECT_EQ(dbtest::readFile(data), kOrders);
        // Nothing but the data file (and the schema it had) is left in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.schemaBefore ? 2 : 1);
    }
}

TEST_F(TextFormatTransaction, OkWritesTheSectionTheTextDataSourceReads) {
    const QString data = file("orders.txt", kOrders);
    file("schema.ini", kOtherSchema);
    answer([](QDialog &d) {
        visit(d, Visit::Scan);
        // The user makes the price a Currency and the item a Text of 10 characters.
        fields(d)->setCurrentRow(2);
        pick(combo(d, "cboFieldType"), "Currency");
        fields(d)->setCurrentRow(1);
        tabs(d)->setCurrentIndex(4);
        QLineEdit *width = control<QWidget>(d, "ucstFieldWidth")->findChild<QLineEdit *>();
        type(width, "10");
        click(d, "cmdOk");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));

    EXPECT_EQ(fieldTypesOf(data), QStringList({"Id:3", "Item:200", "Price:6"}));
    EXPECT_EQ(rowsOf(data), QStringList({"1|Pen|1.25", "2|Ink|3.5"}));
    clsTextSchema written;
    written.readSchema(data);
    ASSERT_EQ(written.getColumns().getNumberOfItems(), 3);
    EXPECT_EQ(written.getDelimiterCharacter(), ";");
    EXPECT_TRUE(written.getColumnHeadersPresent());
    const QByteArray after = dbtest::readFile(schemaPath());
    EXPECT_TRUE(after.startsWith(kOtherSchema.left(kOtherSchema.size() - 2)))
        << "the other file's section stays as it was";
    EXPECT_TRUE(after.contains("Col2=Item Text Width 10")) << after.toStdString();
    EXPECT_TRUE(after.contains("Col3=Price Currency")) << after.toStdString();
}

TEST_F(TextFormatTransaction, AFailedWriteOnOkIsToldKeepsTheDialogOpenAndPutsTheFileBack) {
    struct Case {
        const char *name;
        bool schemaBefore;
    };
    for (const Case &c : {Case{"another section", true}, Case{"no schema.ini", false}}) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const QString data = file("orders.txt", kOrders);
        QFile::remove(schemaPath());
        if (c.schemaBefore) file("schema.ini", kOtherSchema);
        bool acceptedAfterFailure = true;
        bool visibleAfterFailure = false;
        QByteArray fileAfterFailure = "unread";
        answer([&](QDialog &d) {
            visit(d, Visit::Scan); // the open dialog wrote the file's section
            ASSERT_TRUE(dbtest::readFile(schemaPath()).contains("[orders.txt]"));
            {
                // The section with its three columns no longer fits: the write fails for real.
                lwtest::FileSizeLimit limit(kOtherSchema.size() + 16);
                click(d, "cmdOk");
            }
            visibleAfterFailure = d.isVisible();
            acceptedAfterFailure = static_cast<frmDefineTextFormat &>(d).isAccepted();
            fileAfterFailure = QFile::exists(schemaPath()) ? dbtest::readFile(schemaPath())
                                                           : QByteArray("missing");
            click(d, "cmdCancel");
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
        EXPECT_TRUE(visibleAfterFailure);
        EXPECT_FALSE(acceptedAfterFailure);
        EXPECT_EQ(fileAfterFailure, c.schemaBefore ? kOtherSchema : QByteArray("missing"));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, "Error Saving File");
        EXPECT_TRUE(messages->shown()[0].text.contains(schemaPath()))
            << messages->shown()[0].text.toStdString();
        EXPECT_EQ(QFile::exists(schemaPath()), c.schemaBefore);
        if (c.schemaBefore) {
            EXPECT_EQ(dbtest::readFile(schemaPath()), kOtherSchema);
        }
    }
}

TEST_F(TextFormatTransaction, OkAfterAFailedWriteWritesWhenTheFileCanBeWritten) {
    const QString data = file("orders.txt", kOrders);
    answer([](QDialog &d) {
        visit(d, Visit::Scan);
        {
            lwtest::FileSizeLimit limit(8);
            click(d, "cmdOk");
        }
        ASSERT_TRUE(d.isVisible());
        click(d, "cmdOk");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
    EXPECT_EQ(fieldTypesOf(data), QStringList({"Id:3", "Item:200", "Price:5"}));
}

TEST_F(TextFormatTransaction, NoFileAtThePathShowsNoDialog) {
    file("orders.txt", kOrders);
    QDir(dir.path()).mkdir("folder.csv");
    for (const QString &path :
         {dir.filePath("missing.csv"), dir.filePath("folder.csv"), QString()}) {
        EXPECT_FALSE(modDialogs::showDefineTextFormatDialog(path)) << path.toStdString();
    }
    EXPECT_TRUE(runner->shownDialogs().isEmpty());
    // Blanks around the path are trimmed before anything else.
    answer([&](QDialog &d) {
        EXPECT_EQ(box(d, "txtTextFileName")->text(), dir.filePath("orders.txt"));
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog("  " + dir.filePath("orders.txt") + " "));
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmDefineTextFormat"}));
}
