// The pages of the text-file format dialog: what a section of "schema.ini" shows, the field
// list's editing, the checks before the section is written, and the boxes' key filters.
#include "database/clsTextSchema.h"
#include "database/widgets/FlexGrid.h"
#include "lwdesigner/dialogs/data/frmDefineTextFormat.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"
#include "platform/ui/HelpService.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"
#include "text/widgets/ucSpinText.h"

#include "TestSupport.h"
#include "TextFormatTestSupport.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace texttest;

namespace {
// Drives the text-file format dialog as a user would and checks what it shows and what it writes.
// A test puts a data file and, as a rule, a "schema.ini" section beside it, queues an action that
// works the controls by their object names, and then runs the dialog, which returns once the
// action has clicked OK or Cancel. Expectations inside the action see the live pages; those after
// the call see the stored section, read back through clsTextSchema, as raw lines, or by reading
// the data file with it. The order matters: files first, then the action, then the dialog.
class TextFormatPages : public TextFormatTest {
protected:
    // The dialog opened on a file whose section is the given text, answered by the action.
    void openWith(const QByteArray &section, std::function<void(QDialog &)> action) {
        // The path is kept so that a test can read the section back once the dialog has closed.
        data = file("data.txt", "a,b\n1,2\n");
        // The header names the data file, which ties the section to it. The text passed in follows
        // directly, so each of its lines brings its own "\r\n"; an empty text leaves a section
        // with no entries.
        file("schema.ini", "[data.txt]\r\n" + section);
        answer(std::move(action));
        // True is expected after Cancel as well as after OK, so the result does not tell the two
        // apart. Tests that care look at the section instead.
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
    }
    static ucSpinText *spin(QDialog &d, const char *name) { return control<ucSpinText>(d, name); }
    static bool shown(QDialog &d, const char *name) {
        // isHidden() asks whether the control itself was hidden. isVisible() would also be false
        // for a control on a tab page that is not in front, and most pages here are checked
        // without being opened.
        return !control<QWidget>(d, name)->isHidden();
    }
    QString data;
};
} // namespace

TEST_F(TextFormatPages, TheFormatPageShowsTheSection) {
    // The format is the list's index: 0 comma, 1 tab, 2 own delimiter, 3 fixed length. The
    // identifier likewise: 0 double quote, 1 apostrophe, 2 none, 3 another character. The boxes'
    // texts are expected even where the boxes are hidden: the tab and fixed-length rows still hold
    // ",", and "none" leaves "N" in the qualifier box.
    struct Case {
        const char *name;
        QByteArray section;
        int format;
        QString delimiter;
        int identifier;
        QString identifierBox;
        // Whether a control is offered follows from the format: the delimiter box goes with an own
        // delimiter, the row-end check box with fixed length, and the qualifier list and the field
        // scan with the delimited formats.
        bool delimiterShown, identifierShown, rowsShown, scanShown;
    };
    const Case cases[] = {
        {"comma, double quotes", "Format=CSVDelimited\r\nTextDelimiter=\"\r\n", 0, ",", 0, "\"",
         false, true, false, true},
        {"own delimiter, apostrophe", "Format=Delimited(;)\r\nTextDelimiter='\r\n", 2, ";", 1, "'",
         true, true, false, true},
        {"tab, none", "Format=TabDelimited\r\nTextDelimiter=none\r\n", 1, ",", 2, "N", false, true,
         false, true},
        {"other qualifier", "Format=CSVDelimited\r\nTextDelimiter=~\r\n", 0, ",", 3, "~", false,
         true, false, true},
        {"fixed length", "Format=FixedLength\r\nFixedFormat=TrueFixedLength\r\n", 3, ",", 0, "\"",
         false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWith(c.section, [&](QDialog &d) {
            EXPECT_EQ(combo(d, "cboTextFormat")->currentIndex(), c.format);
            EXPECT_EQ(box(d, "txtDelimiterCharacter")->text(), c.delimiter);
            EXPECT_EQ(combo(d, "cboTextIdentifier")->currentIndex(), c.identifier);
            EXPECT_EQ(box(d, "txtTextIdentifier")->text(), c.identifierBox);
            EXPECT_EQ(shown(d, "txtDelimiterCharacter"), c.delimiterShown);
            EXPECT_EQ(shown(d, "cboTextIdentifier"), c.identifierShown);
            // The box for the qualifier's character is offered for entry 3 alone, as with "~"; the
            // other entries already say which character is meant.
            EXPECT_EQ(shown(d, "txtTextIdentifier"), c.identifier == 3);
            EXPECT_EQ(shown(d, "chkRowsTerminatedByCarriageReturn"), c.rowsShown);
            // The note on fixed-length types comes and goes with the row-end check box, so one
            // expected value serves both.
            EXPECT_EQ(shown(d, "lblNoteFixedLengthType"), c.rowsShown);
            EXPECT_EQ(shown(d, "cmdAutoScanFields"), c.scanShown);
            // TrueFixedLength in the section stands for rows without line ends, hence the unticked
            // box.
            if (c.format == 3) {
                EXPECT_FALSE(check(d, "chkRowsTerminatedByCarriageReturn")->isChecked());
                // A fixed-length section without columns has its one long field.
                EXPECT_EQ(fieldNames(d), QStringList({"F1"}));
                EXPECT_TRUE(shown(d, "ucstFieldWidth"));
            }
            // The action has to close the dialog itself, or the call that shows it would not
            // return and the next case would not start.
            click(d, "cmdCancel");
        });
    }
}

TEST_F(TextFormatPages, DelimiterAndQualifierBoxesRefuseLettersAndDigits) {
    openWith("Format=Delimited(;)\r\n", [&](QDialog &d) {
        // Focus changes and typed keys below depend on the dialog being the active window.
        activate(d);
        QLineEdit *delimiter = box(d, "txtDelimiterCharacter");
        delimiter->setFocus();
        // With the whole text selected, a key that got through would replace ";". The unchanged
        // text therefore shows that "a", "7" and the quote were stopped before they reached the
        // box.
        delimiter->selectAll();
        QTest::keyClicks(delimiter, "a7\"");
        EXPECT_EQ(delimiter->text(), ";") << "typed letters, digits and quotes are dropped";
        // Editing keys must pass the filter: Backspace removes the selected ";", so "#" then
        // stands alone and not after it.
        QTest::keyClick(delimiter, Qt::Key_Backspace);
        QTest::keyClicks(delimiter, "#");
        EXPECT_EQ(delimiter->text(), "#");
        delimiter->setText("x"); // pasted: cleared when the box is left
        // Entry 3 brings up the qualifier box, which has to be shown before it can take the focus
        // on the next line. That change of focus is what makes the delimiter box check its text.
        pick(combo(d, "cboTextIdentifier"), 3);
        box(d, "txtTextIdentifier")->setFocus();
        EXPECT_EQ(delimiter->text(), "");
        QLineEdit *identifier = box(d, "txtTextIdentifier");
        identifier->clear();
        QTest::keyClicks(identifier, "Q5~");
        EXPECT_EQ(identifier->text(), "~") << "letters and digits are dropped";
        click(d, "cmdOk");
    });
    // Read back from the file, so this covers both the boxes' filters and what OK stores.
    clsTextSchema written;
    written.readSchema(data);
    EXPECT_EQ(written.getDelimiterCharacter(), " ") << "an empty delimiter is stored as a blank";
    EXPECT_EQ(written.getTextIdentifier(), "~");
}

TEST_F(TextFormatPages, TheFieldListIsEditedInPlace) {
    // The three fields cover the width rules: a Text wider than 255, a Memo far beyond that, and a
    // Long without a width.
    openWith("Format=CSVDelimited\r\nCol1=City Text Width 300\r\nCol2=Notes Memo Width 30000\r\n"
             "Col3=Qty Long\r\n",
             [&](QDialog &d) {
                 // The first field is selected when shown: its width is pulled into 1 to 255.
                 EXPECT_EQ(fieldNames(d), QStringList({"City", "Notes", "Qty"}));
                 // 300 in the section becomes 255 just by showing the field.
                 EXPECT_EQ(spin(d, "ucstFieldWidth")->getCurrentValue(), 255);
                 EXPECT_FALSE(control<QWidget>(d, "cmdUp")->isEnabled());
                 // A Memo keeps its width until it becomes a Text.
                 fields(d)->setCurrentRow(1);
                 EXPECT_EQ(spin(d, "ucstFieldWidth")->getCurrentValue(), 30000);
                 // Changing the type applies the Text limit at once: 30000 drops to 255.
                 pick(combo(d, "cboFieldType"), "Text");
                 EXPECT_EQ(spin(d, "ucstFieldWidth")->getCurrentValue(), 255);
                 // A Long has no width to show; Down and Up move it.
                 fields(d)->setCurrentRow(2);
                 EXPECT_FALSE(shown(d, "ucstFieldWidth"));
                 EXPECT_FALSE(control<QWidget>(d, "cmdDown")->isEnabled());
                 // Qty goes from row 2 to row 1 and Notes takes its place. The selection moves
                 // with the field, so a further click would move Qty again.
                 click(d, "cmdUp");
                 EXPECT_EQ(fieldNames(d), QStringList({"City", "Qty", "Notes"}));
                 EXPECT_EQ(fields(d)->currentRow(), 1);

                 // Add: "F1" proposed; a name differing only in case is refused; blanks stay.
                 messages->queueInput("qty");
                 // The name is queued before the click because the click asks for it straight
                 // away. "qty" collides with "Qty", so this first Add leaves the list as it was.
                 click(d, "cmdAdd");
                 messages->queueInput("my field");
                 click(d, "cmdAdd");
                 // One new name after two Adds: "qty" was refused, and "my field" went in at the
                 // end with its blank.
                 EXPECT_EQ(fieldNames(d), QStringList({"City", "Qty", "Notes", "my field"}));
                 // Rename: blanks become "_"; a change of case alone changes nothing.
                 messages->queueInput("new name");
                 // No row is picked in between, so this relies on Add having selected the new
                 // field: "my field" becomes "new_name".
                 click(d, "cmdRename");
                 messages->queueInput("NEW_NAME");
                 click(d, "cmdRename");
                 EXPECT_EQ(fieldNames(d), QStringList({"City", "Qty", "Notes", "new_name"}));
                 // Delete the last: the new last is selected; No keeps the field.
                 messages->queueAnswer(ui::IDNO);
                 // This click is answered No and the next one Yes, so of the two exactly one may
                 // remove a field.
                 click(d, "cmdRemove");
                 messages->queueAnswer(ui::IDYES);
                 click(d, "cmdRemove");
                 EXPECT_EQ(fieldNames(d), QStringList({"City", "Qty", "Notes"}));
                 EXPECT_EQ(fields(d)->currentRow(), 2);
                 click(d, "cmdOk");
             });
    // The sizes are asserted before indexing, so a question that was not asked fails the test
    // rather than reading past the end.
    ASSERT_GE(messages->asked().size(), 2u);
    EXPECT_EQ(messages->asked()[0].title, "Add Field");
    EXPECT_EQ(messages->asked()[0].defaultText, "F1");
    ASSERT_GE(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Field Present");
    EXPECT_EQ(messages->shown()[0].text, "Cannot define the same field more than once.");
    const QByteArray written = dbtest::readFile(schemaPath());
    // City was never edited, yet its width is written as 255: the limit applied on showing the
    // field reaches the file.
    EXPECT_TRUE(written.contains("Col1=City Text Width 255")) << written.toStdString();
    // The line end is part of the text searched for, which proves that nothing such as a width
    // follows "Long".
    EXPECT_TRUE(written.contains("Col2=Qty Long\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("Col3=Notes Text Width 255")) << written.toStdString();
    // The added and renamed field was deleted again, so no fourth column may be left in the
    // section.
    EXPECT_FALSE(written.contains("Col4")) << written.toStdString();
}

TEST_F(TextFormatPages, DeletingTheOnlyFieldLeavesNoFieldToEdit) {
    // A single Long field: the type list must fall back to "Text" once it is gone, so a leftover
    // "Long" would be noticed.
    openWith("Format=CSVDelimited\r\nCol1=Only Long\r\n", [&](QDialog &d) {
        messages->queueAnswer(ui::IDYES);
        click(d, "cmdRemove");
        EXPECT_TRUE(fieldNames(d).isEmpty());
        EXPECT_FALSE(combo(d, "cboFieldType")->isEnabled());
        EXPECT_EQ(combo(d, "cboFieldType")->currentText(), "Text");
        EXPECT_FALSE(control<QWidget>(d, "cmdRemove")->isEnabled());
        EXPECT_FALSE(control<QWidget>(d, "cmdRename")->isEnabled());
        // Add has to stay available, as it is the way back from an empty list.
        EXPECT_TRUE(control<QWidget>(d, "cmdAdd")->isEnabled());
        click(d, "cmdCancel");
    });
    // The recorder keeps confirmation questions among the shown messages, so the delete question
    // is found there by its text.
    EXPECT_EQ(messages->shown().at(0).text, "Are you sure you want to delete the field [Only]?");
}

TEST_F(TextFormatPages, ChecksBeforeWritingNameWhatToMendAndWhere) {
    // Each case holds one unusable value, put there by the section or by the edit, with the
    // message, tab index and control it must lead to. The tabs counted here are 1 for numbers, 2
    // for currency and 3 for dates.
    struct Case {
        const char *name;
        QByteArray section;
        std::function<void(QDialog &)> edit;
        QString message;
        int page;
        const char *focus;
    };
    const Case cases[] = {
        {"number decimal symbol", "DecimalSymbol=~\r\n",
         [](QDialog &d) { box(d, "txtNumDecimalSymbol")->setText("12"); },
         "Please specify the number decimal symbol.", 1, "txtNumDecimalSymbol"},
        {"empty currency decimal symbol in the file",
         "CurrencyDecimalSymbol=\r\n",
         {},
         "Please specify the currency decimal symbol.",
         2,
         "txtCurrDecimalSymbol"},
        {"thousand symbol", "",
         [](QDialog &d) {
             pick(combo(d, "cboThousandSymbol"), 2);
             box(d, "txtThousandSymbol")->clear();
         },
         "Please specify the currency thousand symbol.", 2, "txtThousandSymbol"},
        {"blank custom date pattern", "",
         [](QDialog &d) {
             check(d, "chkCustomDateFormat")->click();
             // Blanks alone count as no pattern at all.
             box(d, "txtDateFormat")->setText("   ");
         },
         "Please specify the date format.", 3, "txtDateFormat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases; without clearing it the count of two below would
        // hold for the first case only.
        messages->clear();
        openWith("Format=CSVDelimited\r\n" + c.section, [&](QDialog &d) {
            // Read after the section was put in place and before OK, so the later comparison shows
            // that a refused OK wrote nothing.
            const QByteArray before = dbtest::readFile(schemaPath());
            // The currency case has no edit, since its fault is already in the file; calling an
            // empty std::function would throw.
            if (c.edit) c.edit(d);
            click(d, "cmdOk");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(tabs(d)->currentIndex(), c.page);
            // A dialog without a focus widget gives an empty name, which fails the comparison
            // instead of dereferencing null.
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), c.focus);
            EXPECT_EQ(dbtest::readFile(schemaPath()), before);
            // The preview page is refused the same way.
            tabs(d)->setCurrentIndex(5);
            // Asking for the preview, tab 5, ends on the page with the fault, not on the preview.
            EXPECT_EQ(tabs(d)->currentIndex(), c.page);
            click(d, "cmdCancel");
        });
        // One message from OK and one from the attempt to open the preview.
        ASSERT_EQ(messages->shown().size(), 2u);
        EXPECT_EQ(messages->shown()[0].text, c.message);
    }
}

TEST_F(TextFormatPages, NumberCurrencyAndDatePagesShowTheSection) {
    openWith("Format=CSVDelimited\r\nDecimalSymbol=/\r\nNumberDigits=12\r\nNumberLeadingZeros="
             "False\r\nCurrencySymbol=EUR\r\nCurrencyThousandSymbol=' '\r\n"
             "CurrencyDecimalSymbol=,\r\nCurrencyPosFormat=3\r\nCurrencyNegFormat=8\r\n"
             "DateTimeFormat=MM/DD/yyyy\r\nCharacterSet=UNICODE\r\n",
             [&](QDialog &d) {
                 activate(d);
                 EXPECT_EQ(combo(d, "cboNumDecimalSymbol")->currentIndex(), 2);
                 // The section's 12 is shown as 9, while the stored value stays 12 as checked
                 // after OK.
                 EXPECT_EQ(spin(d, "ucstNumberDecimalDigits")->getCurrentValue(), 9);
                 EXPECT_FALSE(check(d, "chkNumLeadingZero")->isChecked());
                 EXPECT_EQ(box(d, "txtCurrencySymbol")->text(), "EUR");
                 EXPECT_EQ(combo(d, "cboThousandSymbol")->currentIndex(), 2);
                 // The section quotes the blank as ' '; the box shows the blank without its
                 // quotes.
                 EXPECT_EQ(box(d, "txtThousandSymbol")->text(), " ");
                 EXPECT_EQ(combo(d, "cboCurrDecimalSymbol")->currentIndex(), 1);
                 EXPECT_EQ(combo(d, "cboCurrPositiveFormat")->currentIndex(), 3);
                 EXPECT_EQ(combo(d, "cboCurrNegativeFormat")->currentIndex(), 8);
                 // The pattern entries are written with "$" although this section's symbol is EUR.
                 EXPECT_EQ(combo(d, "cboCurrPositiveFormat")->itemText(0), "$1");
                 // A pattern that differs from an entry only in case matches none.
                 EXPECT_TRUE(check(d, "chkCustomDateFormat")->isChecked());
                 EXPECT_FALSE(combo(d, "cboDateFormat")->isEnabled());
                 EXPECT_EQ(box(d, "txtDateFormat")->text(), "MM/DD/yyyy");
                 // Leaving the box writes its letters as the patterns do.
                 box(d, "txtDateFormat")->setFocus();
                 // Set while the box has the focus, so nothing is converted until the focus moves
                 // on the next line. Only the letters outside the quotes change: mm, DD and YYYY
                 // become MM, dd and yyyy, while the "D" of "Day" stays.
                 box(d, "txtDateFormat")->setText("mm/DD/YYYY \"Day\"");
                 box(d, "txtCurrencySymbol")->setFocus();
                 EXPECT_EQ(box(d, "txtDateFormat")->text(), "MM/dd/yyyy \"Day\"");
                 EXPECT_EQ(control<QLabel>(d, "lblDatePreview")->text(),
                           QDate::currentDate().toString("MM/dd/yyyy") + " Day");
                 // Digits are kept out of a currency symbol as it is typed.
                 box(d, "txtCurrencySymbol")->setText("E1U");
                 EXPECT_EQ(combo(d, "cboCharacterSet")->currentText(), "UNICODE");
                 click(d, "cmdOk");
             });
    clsTextSchema written;
    written.readSchema(data);
    // "E1U" lost its digit on the way to the file.
    EXPECT_EQ(written.getCurrencySymbol(), "EU");
    EXPECT_EQ(written.getDateTimeFormat(), "MM/dd/yyyy \"Day\"");
    EXPECT_EQ(written.getNumberDecimalSymbol(), "/");
    EXPECT_EQ(written.getNumberDecimalDigits(), 12) << "kept until the spin box is changed";
    EXPECT_EQ(written.getCharacterSet(), 2) << "a Unicode file stays Unicode";
}

TEST_F(TextFormatPages, HelpOpensTheDialogsPage) {
    int asked = -1;
    // The handler is global and holds a reference to a local variable, so it is taken away again
    // before the test ends.
    ui::setContextHelp([&](int topic) { asked = topic; });
    frmDefineTextFormat dialog;
    // The dialog is never shown; click() reaches the button's handler all the same.
    dialog.findChild<QPushButton *>("cmdHelp")->click();
    ui::setContextHelp(nullptr);
    EXPECT_EQ(asked, frmDefineTextFormat::kHelpContext);
    EXPECT_TRUE(QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(asked)));
}

// The character set the dialog proposes is the one the file is read in without a section that
// names one: a UTF-8 file (a byte-order mark, or UTF-8 sequences) is UTF-8, never OEM, so OK
// never writes a set that garbles the names the preview showed. A set the section names stays.
TEST_F(TextFormatPages, TheCharacterSetProposedIsTheOneTheFileIsReadIn) {
    // The bytes and the expected name differ where the file is not UTF-8: in code page 1252 "ë" is
    // the single byte EB, while the expected text spells it C3 AB.
    struct Case {
        const char *name;
        QByteArray bytes;   // the file, its first line the field's name
        QByteArray section; // "" for no section
        const char *proposed;
        const char *written; // the CharacterSet line OK writes
        const char *name2;   // the second record as read afterwards
    };
    const Case cases[] = {
        {"UTF-8 names", "Name\r\nZo\xc3\xab \xc3\x98rsted\r\n", "", "UTF-8", "CharacterSet=65001",
         "Zo\xc3\xab \xc3\x98rsted"},
        {"a byte-order mark", "\xef\xbb\xbfName\r\nAnn\r\n", "", "UTF-8", "CharacterSet=65001",
         "Ann"},
        {"code page 1252", "Name\r\nZo\xeb\r\n", "", "ANSI", "CharacterSet=ANSI", "Zo\xc3\xab"},
        {"a section without a set", "Name\r\nZo\xc3\xab\r\n", "ColNameHeader=True\r\n", "UTF-8",
         "CharacterSet=65001", "Zo\xc3\xab"},
        {"a set the section names", "Name\r\nAnn\r\n", "ColNameHeader=True\r\nCharacterSet=OEM\r\n",
         "OEM", "CharacterSet=OEM", "Ann"},
        {"UTF-8 as some files name it", "Name\r\nZo\xc3\xab\r\n",
         "ColNameHeader=True\r\nCharacterSet=UTF-8\r\n", "UTF-8", "CharacterSet=UTF-8",
         "Zo\xc3\xab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The loop uses one folder and one file name, so a section written by the previous case's
        // OK would otherwise decide the set for this one.
        QFile::remove(schemaPath());
        const QString path = file("people.csv", c.bytes);
        if (!c.section.isEmpty()) file("schema.ini", "[people.csv]\r\n" + c.section);
        answer([&](QDialog &d) {
            activate(d);
            EXPECT_EQ(combo(d, "cboCharacterSet")->currentText(), c.proposed);
            // setChecked() emits toggled but not clicked, so the click's signal is sent by hand,
            // as a user's tick would give both. With the box ticked, "Name" is taken as the
            // field's name and the next line is the first record.
            check(d, "chkColumnHeaderPresent")->setChecked(true);
            emit check(d, "chkColumnHeaderPresent")->clicked(true);
            // The preview reads the file with the set chosen.
            tabs(d)->setCurrentIndex(5);
            auto *grid = d.findChild<FlexGrid *>(QStringLiteral("grdPreview"));
            ASSERT_TRUE(grid);
            EXPECT_EQ(grid->textMatrix(1, 1), QString::fromUtf8(c.name2));
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(path));
        QFile schema(schemaPath());
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        // The file is split into lines and compared line by line, so a longer line that merely
        // contains the expected text does not count.
        EXPECT_TRUE(QString::fromUtf8(schema.readAll())
                        .split(QRegularExpression(QStringLiteral("\r?\n")))
                        .contains(QLatin1String(c.written)))
            << c.written;
        // Reading the data again goes through the section just written. value(0) gives an empty
        // string when there are no rows, so that case fails without a crash.
        EXPECT_EQ(rowsOf(path).value(0), QString::fromUtf8(c.name2));
    }
}

// A file whose dates are written year first is proposed that form, offered in the list, and OK
// writes it even when the Date page was never opened; a pattern the section names is kept.
TEST_F(TextFormatPages, TheDatePatternProposedIsTheFormTheFilesDatesHave) {
    struct Case {
        const char *name;
        QByteArray section; // "" for no section
        const char *proposed;
        const char *written;
    };
    const Case cases[] = {
        {"no section", "", "yyyy-MM-dd", "DateTimeFormat=yyyy-MM-dd"},
        {"a section without a pattern", "ColNameHeader=True\r\n", "yyyy-MM-dd",
         "DateTimeFormat=yyyy-MM-dd"},
        {"a pattern the section names", "ColNameHeader=True\r\nDateTimeFormat=dd/MM/yyyy\r\n",
         "dd/MM/yyyy", "DateTimeFormat=dd/MM/yyyy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // As above, the section the last case wrote must not supply this case's pattern.
        QFile::remove(schemaPath());
        const QString path =
            file("people.csv", "Name,Born\r\n\"\xc3\x85sa\",1920-03-03\r\nCem,2020-02-29\r\n");
        if (!c.section.isEmpty()) file("schema.ini", "[people.csv]\r\n" + c.section);
        answer([&](QDialog &d) {
            activate(d);
            check(d, "chkColumnHeaderPresent")->setChecked(true);
            emit check(d, "chkColumnHeaderPresent")->clicked(true);
            // Read without opening the Date page, which shows that the proposal is made when the
            // dialog loads.
            EXPECT_EQ(box(d, "txtDateFormat")->text(), c.proposed);
            EXPECT_FALSE(check(d, "chkCustomDateFormat")->isChecked()) << "a form of the list";
            click(d, "cmdOk");
        });
        EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(path));
        QFile schema(schemaPath());
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(schema.readAll())
                        .split(QRegularExpression(QStringLiteral("\r?\n")))
                        .contains(QLatin1String(c.written)))
            << c.written;
        // The same rows are expected in all three cases: even with dd/MM/yyyy kept in the section,
        // the year-first dates of the file come through unharmed.
        EXPECT_EQ(rowsOf(path), QStringList({"Åsa|1920-03-03", "Cem|2020-02-29"}));
    }
}

// Any of the sets the reader converts is offered, picked by typing its name in the list.
TEST_F(TextFormatPages, ACodePagePickedFromTheListIsWrittenAndReadWith) {
    const QString path = file("people.csv", "Name\r\nZ\xb3oty\r\n"); // "Złoty" in 1250
    answer([&](QDialog &d) {
        activate(d);
        QComboBox *sets = combo(d, "cboCharacterSet");
        sets->setFocus();
        // The list needs the focus for its keyboard search, which goes to the entry whose text
        // starts with the typed digits.
        QTest::keyClicks(sets, "1250");
        EXPECT_EQ(sets->currentText(), "1250 (Windows-1250)");
        check(d, "chkColumnHeaderPresent")->setChecked(true);
        emit check(d, "chkColumnHeaderPresent")->clicked(true);
        click(d, "cmdOk");
    });
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(path));
    // The byte B3 is "ł" in code page 1250 but "³" in 1252, so this name comes out right only if
    // the chosen set was written and used.
    EXPECT_EQ(rowsOf(path).value(0), QString::fromUtf8("Z\xc5\x82oty"));
}

// A check box toggled through its accessible action, as a screen reader or a switch user does,
// is applied as a click is: "First Line Is A Header" ticked that way was once saved False.
TEST_F(TextFormatPages, ABoxToggledByAScreenReadersActionIsWrittenAsTicked) {
    // Both entries start as False, so True after OK can come only from the toggles.
    openWith("Format=CSVDelimited\r\nColNameHeader=False\r\nNumberLeadingZeros=False\r\n",
             [&](QDialog &d) {
                 activate(d);
                 for (const char *name : {"chkColumnHeaderPresent", "chkNumLeadingZero"}) {
                     QAccessibleInterface *face =
                         QAccessible::queryAccessibleInterface(check(d, name));
                     ASSERT_TRUE(face && face->actionInterface()) << name;
                     ASSERT_TRUE(face->actionInterface()->actionNames().contains(
                         QAccessibleActionInterface::toggleAction()))
                         << name;
                     // Qt's toggle action changes the state and emits toggled, not clicked, so a
                     // dialog listening to clicks alone would miss it.
                     face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                     EXPECT_TRUE(check(d, name)->isChecked()) << name;
                 }
                 click(d, "cmdOk");
             });
    clsTextSchema written;
    written.readSchema(data);
    EXPECT_TRUE(written.getColumnHeadersPresent());
    EXPECT_TRUE(written.getNumberLeadingZero());
}

// The Date page's list and the record preview write dates in the chosen language's locale with
// its names of days and months, whatever the environment's: a French session under C showed
// "March 05, 2026" in the list and "5 Mar 1985" in the preview.
TEST_F(TextFormatPages, DatesShowInTheChosenLanguageWhateverTheEnvironment) {
    // Language and environment are shared by the whole process, so both are put back at the end
    // for the tests that follow.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    modL10::useLanguageInQt(modL10::French);
    data = file("born.txt", "Name,Born\r\nZo\xc3\xab,1985-03-05\r\n");
    file("schema.ini", "[born.txt]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                       "CharacterSet=65001\r\nDateTimeFormat=yyyy-MM-dd\r\n"
                       "Col1=Name Text Width 30\r\nCol2=Born DateTime\r\n");
    const QDate today = QDate::currentDate();
    const QLocale french(QLocale::French);
    // Built from the French names directly, as QDate::toString would not give them: 5 March 2026
    // becomes "jeudi, mars 05, 2026". The part left to toString is digits only.
    const QString longForm = french.dayName(today.dayOfWeek()) + ", " +
                             french.monthName(today.month()) + today.toString(" dd, yyyy");
    answer([&](QDialog &d) {
        activate(d);
        QComboBox *dates = combo(d, "cboDateFormat");
        // Asserted because entry 11 is read next.
        ASSERT_EQ(dates->count(), 13);
        EXPECT_EQ(dates->itemText(11), longForm);
        tabs(d)->setCurrentIndex(5);
        auto *grid = d.findChild<FlexGrid *>(QStringLiteral("grdPreview"));
        ASSERT_TRUE(grid);
        // The section says yyyy-MM-dd, which is how 1985-03-05 is read; the preview then writes it
        // the French way, day first.
        EXPECT_EQ(grid->textMatrix(1, 2), "05/03/1985");
        click(d, "cmdCancel");
    });
    modDialogs::showDefineTextFormatDialog(data);
    modL10::useLanguageInQt(modL10::English);
    // A null value means the variable was not set at all, which differs from being set to an empty
    // text, so it is removed rather than set to nothing.
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}
