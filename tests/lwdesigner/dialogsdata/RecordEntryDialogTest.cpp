// The record entry dialog on SQLite tables read back with the sqlite3 program: a row per field
// type with its key filter, Add with Add More, Update writing only what changed (a stored
// picture of another format survives, a failed write keeps the dialog open), and a new record
// printed at once through the print engine to PDF.
#include "RecordDialogsSupport.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/dialogs/data/frmRecord.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modRecordPrinting.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace recordtest;

namespace {
// Typed as a keyboard with these characters on its keys types them ("ë" included, which the
// test library's key names lack).
void typeText(QWidget *widget, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString kAtLeastOne = QStringLiteral("At least one field must be entered.");

QByteArray pngBytes(int width, int height, const QString &path) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    image.save(path, "PNG");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecordEntry : public RecordDialogs {
protected:
    // The SQLite database made of the statements, the document linked to "Items" and the
    // records the database editor shows of it.
    void open(const QString &statements) {
        database = folder.filePath("items.mdb");
        ASSERT_EQ(sqlite(database, statements), "");
        document = linkedDocument(database, "Items", "<<Name>>");
        settingsOf(document)->getDBFilterForEditing()->setTargetTable("Items");
        records = settingsOf(document)->getDBRecordsetForEditing();
        ASSERT_TRUE(records);
    }
    const QString kItems = "create table Items (Name varchar(20), Qty smallint, Small byte, "
                           "Price double, Added date, Active boolean, Photo blob, Tag guid);"
                           "create table Pics (Photo blob);";
    const frmRecord::Row &row(const frmRecord &dialog, const QString &name) {
        for (const auto &r : dialog.rows())
            if (r.fieldName == name) return r;
        static frmRecord::Row none;
        ADD_FAILURE() << "no row " << name.toStdString();
        return none;
    }
    // The picture chosen in the image preview dialog behind Browse.
    void choosePicture(const QString &file) {
        runner->addAnswer([this, file](QDialog &d) {
            files->queueSelection(folder.path(), file);
            files->queueOk();
            d.findChild<QToolButton *>("cmdBrowseImage")->click();
            d.findChild<QPushButton *>("cmdOk")->click();
        });
    }

    QString database;
    std::shared_ptr<clsDocument> document;
    std::shared_ptr<clsDBRecordset> records;
};

// Each field type gets its own row, and a number field keeps what is typed: Add refuses, naming
// the field and what it takes, what its type does not hold, where the box once moved a sign to
// the front, dropped letters and a second separator and held a number past the range at its
// bound ("x-2e" became -2, 70000 became 32767), and nothing is added.
TEST_F(RecordEntry, EachFieldTypeHasItsRowAndNumbersKeepWhatIsTyped) {
    open(kItems);
    frmRecord dialog;
    dialog.initializeAdd(document, settingsOf(document), records, "Items");
    EXPECT_EQ(dialog.windowTitle(), "Add Record(s) to Items");
    EXPECT_EQ(dialog.ui.cmdAdd->text(), "Add");
    EXPECT_FALSE(dialog.ui.chkPrintRecord->isVisibleTo(&dialog));
    ASSERT_EQ(dialog.rows().size(), 8u);
    EXPECT_FALSE(row(dialog, "Name").text->isReadOnly());
    EXPECT_EQ(row(dialog, "Qty").text->property("Tag").toString(), "2");
    EXPECT_EQ(row(dialog, "Name").text->property("Tag").toString(), "");
    const auto &flag = row(dialog, "Active");
    ASSERT_NE(flag.flag, nullptr);
    EXPECT_EQ(flag.flag->currentText(), "False");
    EXPECT_FALSE(flag.text->isVisibleTo(&dialog));
    const auto &photo = row(dialog, "Photo");
    ASSERT_NE(photo.browse, nullptr);
    EXPECT_TRUE(photo.browse->isVisibleTo(&dialog));
    EXPECT_FALSE(photo.text->isVisibleTo(&dialog));
    EXPECT_TRUE(row(dialog, "Tag").text->isReadOnly());
    EXPECT_EQ(row(dialog, "Tag").text->text(), "Unsupported Data Type");

    const auto notANumber = [](const char *typed, const char *field) {
        return QStringLiteral("\"%1\" is not a number the field %2 takes: type digits only, with "
                              "\".\" before the decimals and no thousands separator.")
            .arg(QString::fromLatin1(typed), QString::fromLatin1(field));
    };
    struct Typing {
        const char *field;
        const char *keys;
        QString refusal; // what Add says of the record; "" for a row that takes anything
    };
    const Typing typings[] = {
        {"Qty", "12-", notANumber("12-", "Qty")},
        {"Qty", "1-2-", notANumber("1-2-", "Qty")},
        {"Qty", "70000",
         "\"70000\" is out of range: the field Qty takes numbers from -32768 to 32767."},
        {"Qty", "-40000",
         "\"-40000\" is out of range: the field Qty takes numbers from -32768 to 32767."},
        {"Qty", "4.5", "\"4.5\" is not a whole number: the field Qty takes whole numbers only."},
        {"Small", "-7", "\"-7\" is out of range: the field Small takes numbers from 0 to 255."},
        {"Small", "300", "\"300\" is out of range: the field Small takes numbers from 0 to 255."},
        {"Price", "1.2.5", notANumber("1.2.5", "Price")},
        {"Price", "3,5", notANumber("3,5", "Price")},
        {"Price", "x-2e", notANumber("x-2e", "Price")},
        {"Name", "a-b.c x", {}}, // text takes anything
        {"Added", "2026-12-13", {}},
    };
    for (const Typing &t : typings) {
        SCOPED_TRACE(std::string(t.field) + " " + t.keys);
        QLineEdit *box = row(dialog, t.field).text;
        box->clear();
        QTest::keyClicks(box, t.keys);
        EXPECT_EQ(box->text(), t.keys) << "as typed";
        if (t.refusal.isEmpty()) continue;
        messages->clear();
        dialog.cmdAdd_Click();
        EXPECT_EQ(shownTexts(), QStringList{t.refusal});
        EXPECT_EQ(sqlite(database, "select count(*) from Items;"), "0") << "nothing added";
        box->clear();
    }
}

// Add writes every row by its field's type, the picture as its file's bytes; "Yes" to adding
// more empties every row; a record of blank rows is refused; "No" closes the dialog.
// A field the database numbers itself shows in a box that takes no typing, and the record added
// gets the database's number (the box once took 9001 and the record was stored as 51 without a
// word).
TEST_F(RecordEntry, AnAutonumberTakesNoTypingAndTheDatabaseNumbersTheRecord) {
    open("create table Items (ID integer primary key autoincrement, Name varchar(20));"
         "insert into Items (ID, Name) values (50, 'Old');");
    frmRecord dialog;
    dialog.initializeAdd(document, settingsOf(document), records, "Items");
    const frmRecord::Row &id = row(dialog, "ID");
    ASSERT_NE(id.text, nullptr);
    EXPECT_TRUE(id.text->isReadOnly());
    QTest::keyClicks(id.text, "9001");
    EXPECT_EQ(id.text->text(), "");
    typeText(row(dialog, "Name").text, "Neu ë");
    messages->queueAnswer(kNo);
    dialog.cmdAdd_Click();
    EXPECT_EQ(shownTitles(), QStringList{"Add more records?"})
        << shownTexts().join('\n').toStdString();
    EXPECT_EQ(sqlite(database, "select group_concat(ID || ':' || Name, ' ') from Items;"),
              "50:Old 51:Neu ë");
}

TEST_F(RecordEntry, AddWritesTheRecordAndAddMoreStartsAgainWithEmptyRows) {
    open(kItems);
    const QByteArray picture = pngBytes(24, 12, folder.filePath("photo.png"));
    frmRecord dialog;
    int refills = 0;
    dialog.setRecordsChanged([&](int reason) { refills += reason == 1; });
    dialog.initializeAdd(document, settingsOf(document), records, "Items");
    QSignalSpy finished(&dialog, &QDialog::finished);
    row(dialog, "Name").text->setText("Bolt 'M4'");
    row(dialog, "Qty").text->setText("-12");
    row(dialog, "Price").text->setText("2.5");
    row(dialog, "Added").text->setText(" 2026-12-13 ");
    row(dialog, "Active").flag->setCurrentIndex(1);
    choosePicture("photo.png");
    row(dialog, "Photo").browse->click();
    EXPECT_NE(row(dialog, "Photo").thumbnail->pixmap().isNull(), true);
    messages->queueAnswer(kYes);
    dialog.cmdAdd_Click();
    ASSERT_EQ(shownTitles(), QStringList{"Add more records?"})
        << shownTexts().join('\n').toStdString();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(sqlite(database, "select Name, Qty, Small is null, Price, date(Added), Active, "
                               "hex(Photo) = '" +
                                   QString::fromLatin1(picture.toHex().toUpper()) +
                                   "' from Items;"),
              "Bolt 'M4'|-12|1|2.5|2026-12-13|1|1");
    // Every row is empty again: pictures gone, flags on False.
    for (const auto &r : dialog.rows()) {
        if (r.flag)
            EXPECT_EQ(r.flag->currentText(), "False");
        else if (r.thumbnail)
            EXPECT_TRUE(r.thumbnail->pixmap().isNull());
        else
            EXPECT_EQ(r.text->text(), "") << r.fieldName.toStdString();
    }

    messages->clear();
    messages->queueAnswer(kNo);
    dialog.cmdAdd_Click(); // Active is False, everything else blank
    EXPECT_EQ(shownTitles(), QStringList{"Add more records?"});
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(sqlite(database, "select count(*), sum(Active = 0) from Items;"), "2|1");
    // A table of pictures alone with none chosen is blank.
    messages->clear();
    {
        frmRecord pictures;
        pictures.initializeAdd(
            document, settingsOf(document),
            settingsOf(document)->getDBConnection()->getDBRecordsetForTable("Pics"), "Pics");
        pictures.cmdAdd_Click();
        EXPECT_EQ(shownTexts(), QStringList{kAtLeastOne});
        EXPECT_EQ(sqlite(database, "select count(*) from Pics;"), "0");
    }
}

// Update writes back only what the user changed: a stored picture of a format no thumbnail can
// show stays byte for byte, a Null date shows empty, a flag Null shows False, an unsupported
// type says so; a picture removed with Delete becomes Null; a write the database refuses shows
// its error and leaves the dialog open with the record unchanged.
TEST_F(RecordEntry, UpdateWritesOnlyWhatChangedAndARefusedWriteKeepsTheDialogOpen) {
    open("create table Items (Name varchar(20), "
         "Qty smallint check (Qty < 100), Added date, Active boolean, "
         "Photo blob, Tag guid);"
         "insert into Items values ('Nut', 5, null, null, "
         "X'474946383961FFEE0102', 'x');"
         "insert into Items values ('Gear', 7, null, 1, X'0102', 'y');");
    {
        frmRecord dialog;
        int refills = 0;
        dialog.setRecordsChanged([&](int reason) { refills += reason == 2; });
        dialog.initializeEdit(document, settingsOf(document), records, "Items", 1);
        EXPECT_EQ(dialog.windowTitle(), "Update Record in Items");
        EXPECT_EQ(dialog.ui.cmdAdd->text(), "Update");
        EXPECT_EQ(row(dialog, "Name").text->text(), "Nut");
        EXPECT_EQ(row(dialog, "Qty").text->text(), "5");
        EXPECT_EQ(row(dialog, "Added").text->text(), "");
        EXPECT_EQ(row(dialog, "Active").flag->currentText(), "False");
        EXPECT_EQ(row(dialog, "Tag").text->text(), "Unsupported Data");
        QSignalSpy finished(&dialog, &QDialog::finished);
        row(dialog, "Name").text->setText("Nut M6");
        dialog.cmdAdd_Click();
        EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(refills, 1);
    }
    EXPECT_EQ(sqlite(database, "select Name, hex(Photo), Tag from Items order by rowid;"),
              "Nut M6|474946383961FFEE0102|x\nGear|0102|y");

    frmRecord dialog;
    dialog.initializeEdit(document, settingsOf(document), records, "Items", 2);
    EXPECT_EQ(row(dialog, "Active").flag->currentText(), "True");
    QSignalSpy finished(&dialog, &QDialog::finished);
    row(dialog, "Qty").text->setText("150");
    row(dialog, "Name").text->setText("Gear 2");
    dialog.cmdAdd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains("CHECK", Qt::CaseInsensitive))
        << shownTexts().join('\n').toStdString();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(sqlite(database, "select Name, Qty from Items where rowid = 2;"), "Gear|7");
    // Corrected, with the picture removed by Delete on its Browse button.
    messages->clear();
    row(dialog, "Qty").text->setText("9");
    QTest::keyClick(row(dialog, "Photo").browse, Qt::Key_Delete);
    dialog.cmdAdd_Click();
    EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(sqlite(database, "select Name, Qty, Photo is null from Items where rowid = 2;"),
              "Gear 2|9|1");
}

// A record holding dates can be edited: each date shows in the general date form of the user's
// locale (its year in four digits, the time when there is one), which Update reads back, as it
// reads ISO dates; a field left as shown is not written, so the stored value stays exactly as
// it was ("1957-06-12T00:00:00.000Z" was shown, and refused as a type mismatch by Update).
TEST_F(RecordEntry, DatesShowInTheGeneralFormAndUpdateTakesWhatIsShownOrIso) {
    struct Case {
        const char *locale;
        const char *born, *seen; // as shown
        const char *typed;       // typed over the birth date
        const char *stored;      // the birth date stored then
    };
    const Case cases[] = {
        {"C", "06/12/1957", "02/03/2001 04:05:06", "06/13/1957", "1957-06-13"},
        {"de_DE.UTF-8", "12.06.1957", "03.02.2001 04:05:06", "13.06.1957", "1957-06-13"},
        {"C", "06/12/1957", "02/03/2001 04:05:06", "1957-06-14T00:00:00.000Z", "1957-06-14"},
    };
    const QByteArray savedLocale = qgetenv("LC_ALL");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        qputenv("LC_ALL", c.locale);
        QFile::remove(folder.filePath("items.mdb"));
        open("create table Items (Name varchar(20), Born date, Seen datetime);"
             "insert into Items values ('Zoë', '1957-06-12', '2001-02-03 04:05:06');");
        const QString before = sqlite(database, "select Born, Seen from Items;");
        {
            // Nothing changed: Update writes nothing and closes.
            frmRecord dialog;
            dialog.initializeEdit(document, settingsOf(document), records, "Items", 1);
            EXPECT_EQ(row(dialog, "Born").text->text(), c.born);
            EXPECT_EQ(row(dialog, "Seen").text->text(), c.seen);
            QSignalSpy finished(&dialog, &QDialog::finished);
            QTest::mouseClick(dialog.ui.cmdAdd, Qt::LeftButton);
            EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
            EXPECT_EQ(finished.count(), 1);
        }
        EXPECT_EQ(sqlite(database, "select Born, Seen from Items;"), before);
        {
            // Another field changed: the dates stay as they were stored.
            frmRecord dialog;
            dialog.initializeEdit(document, settingsOf(document), records, "Items", 1);
            QLineEdit *name = row(dialog, "Name").text;
            name->selectAll();
            typeText(name, QStringLiteral("Zoë Ørsted"));
            QTest::mouseClick(dialog.ui.cmdAdd, Qt::LeftButton);
            EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        }
        EXPECT_EQ(sqlite(database, "select Name, Born, Seen from Items;"),
                  QStringLiteral("Zoë Ørsted|") + before);
        {
            // The date typed as shown, or in ISO.
            frmRecord dialog;
            dialog.initializeEdit(document, settingsOf(document), records, "Items", 1);
            QLineEdit *born = row(dialog, "Born").text;
            born->selectAll();
            QTest::keyClicks(born, QString::fromLatin1(c.typed));
            QTest::mouseClick(dialog.ui.cmdAdd, Qt::LeftButton);
            EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        }
        EXPECT_TRUE(sqlite(database, "select Born from Items;").startsWith(c.stored))
            << sqlite(database, "select Born from Items;").toStdString();
        messages->clear();
    }
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
}

// The print option: the check box follows the preference, and a new record that only it
// matches prints at once, alone, through the print engine; a record like an existing one asks
// the user to pick it in the Print dialog with its record selection; "No" prints nothing; a
// document without merged fields prints nothing. The print filter and selection are the
// document's own again afterwards.
TEST_F(RecordEntry, ANewRecordPrintsAtOnceAndTheDocumentKeepsItsChoiceOfRecords) {
    open(kItems + "create table People (Name text, City text, Joined date, Member boolean);"
                  "insert into People values ('Ann', 'Oslo', '2025-01-02', 1), "
                  "('Bob', 'Rome', null, 0), ('Cy', 'Lima', null, 1);");
    document = linkedDocument(database, "People", "<<Name>> of <<City>>");
    clsDBSettings *settings = settingsOf(document);
    settings->getPrintSelection()->selectRangeList("2-3");
    const QString filterBefore = settings->getDBFilterForPrinting()->writeObject();
    const QString selectionBefore = settings->getPrintSelection()->writeObject();
    modMisc::getPreferences()->setPrintNewRecord(true);
    bool selectionButton = false;
    QString selectionWhilePrinting;
    modDialogs::setPrintDialog(
        [&](const std::shared_ptr<clsDocument> &d, bool showSelection, bool *modified) {
            selectionButton = showSelection;
            selectionWhilePrinting = settingsOf(d)->getPrintSelection()->getRangeList();
            *modified = false;
            return modDialogs::printDocumentNow(d);
        });

    struct Case {
        const char *name;
        QString city;
        int printNow;
        QString question;
        bool selectionButton;
        QString printed;
    };
    const Case cases[] = {
        {"a new record", "Bergen", kYes, "Do you wish to print now?", false, "Dee of Bergen"},
        {"like an existing one", "Bergen", kYes, "could not be uniquely identified", true,
         "Dee of Bergen"},
        {"not printed", "Lund", kNo, "Do you wish to print now?", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        selectionButton = false;
        runner->addAnswer([&](QDialog &d) {
            auto &dialog = dynamic_cast<frmRecord &>(d);
            EXPECT_TRUE(dialog.ui.chkPrintRecord->isVisibleTo(&dialog));
            EXPECT_TRUE(dialog.ui.chkPrintRecord->isChecked());
            row(dialog, "Name").text->setText("Dee");
            row(dialog, "City").text->setText(c.city);
            row(dialog, "Joined").text->setText("2026-12-13");
            row(dialog, "Member").flag->setCurrentIndex(1);
            messages->queueAnswer(c.printNow);
            messages->queueAnswer(kNo); // no more records
            dialog.cmdAdd_Click();
        });
        EXPECT_FALSE(modDialogs::showDBAddNewRecord(document));
        ASSERT_EQ(shownTitles(), (QStringList{"Continue to print?", "Add more records?"}))
            << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(c.question)) << shownTexts()[0].toStdString();
        EXPECT_EQ(selectionButton, c.selectionButton);
        if (c.printNow == kYes) {
            EXPECT_EQ(selectionWhilePrinting, "1");
        }
        EXPECT_EQ(printedText(), c.printed);
        EXPECT_EQ(settings->getDBFilterForPrinting()->writeObject(), filterBefore);
        EXPECT_EQ(settings->getPrintSelection()->writeObject(), selectionBefore);
    }
    EXPECT_EQ(sqlite(database, "select count(*) from People where Name = 'Dee';"), "3");

    // Without merged fields nothing is printed and the question says why.
    auto plain = linkedDocument(database, "People", "Fixed text");
    messages->clear();
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        row(dialog, "Name").text->setText("Eve");
        messages->queueAnswer(kNo);
        dialog.cmdAdd_Click();
    });
    modDialogs::showDBAddNewRecord(plain);
    ASSERT_EQ(shownTitles(), QStringList{"Add more records?"});
    EXPECT_TRUE(shownTexts()[0].startsWith("The record has been successfully added."));
    EXPECT_EQ(printedText(), "");
}

// The main window's Add Record says why it opens no dialog.
TEST_F(RecordEntry, AddRecordSaysWhyNothingOpens) {
    struct Case {
        const char *name;
        QString database;
        bool readOnly;
        QString message;
    };
    const QString empty = folder.filePath("empty.mdb");
    ASSERT_EQ(sqlite(empty, "pragma user_version = 1;"), "");
    const QString items = folder.filePath("items.mdb");
    ASSERT_EQ(sqlite(items, kItems), "");
    const Case cases[] = {
        {"no data source", folder.filePath("missing/none.mdb"), false,
         "Please verify the database settings."},
        {"no tables", empty, false,
         "There are no tables present in the database.\r\n\r\nTo correct this problem:\r\n -  "
         "Add tables to the database"},
        {"opened read-only", items, true, "The records cannot be modified."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        auto doc = linkedDocument(c.database, "Items", "<<Name>>");
        clsDBAddress address = *settingsOf(doc)->getDBAddress();
        address.setIsReadOnly(c.readOnly);
        settingsOf(doc)->setDBAddress(&address);
        if (c.readOnly) {
            ASSERT_TRUE(settingsOf(doc)->linkToTable("Items"));
        }
        EXPECT_FALSE(modDialogs::showDBAddNewRecord(doc));
        EXPECT_EQ(shownTexts(), QStringList({c.message}));
    }
    EXPECT_TRUE(runner->shownDialogs().isEmpty());
    EXPECT_EQ(sqlite(items, "select count(*) from Items;"), "0");
}

// Thirty fields do not fit: the rows scroll, and a row taking the focus (by Tab as by a click)
// is brought into view whole; Browse cancelled on an empty picture row leaves it empty.
TEST_F(RecordEntry, ARowTakingTheFocusIsScrolledIntoView) {
    QStringList columns;
    for (int i = 1; i <= 29; ++i) columns << QString("F%1 text").arg(i);
    open(kItems + "create table Wide (" + columns.join(", ") + ", Photo blob);");
    frmRecord dialog;
    dialog.initializeAdd(document, settingsOf(document),
                         settingsOf(document)->getDBConnection()->getDBRecordsetForTable("Wide"),
                         "Wide");
    ASSERT_EQ(dialog.rows().size(), 30u);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, lwtest::kStateWaitMs));
    QScrollArea *area = dialog.ui.picRecordsContainer;
    const auto inView = [area](QWidget *w) {
        const QRect place(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(place);
    };
    QWidget *first = dialog.rows().front().text;
    QWidget *last = dialog.rows().back().browse;
    first->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(inView(last));
    for (int i = 0; i < 29; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(inView(last));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    dialog.rows()[14].text->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(inView(dialog.rows()[14].text));

    runner->addAnswer([](QDialog &d) { d.findChild<QPushButton *>("cmdCancel")->click(); });
    dialog.cmdBrowse_Click(29);
    EXPECT_TRUE(dialog.rows().back().picture.isEmpty());
    EXPECT_TRUE(dialog.rows().back().thumbnail->pixmap().isNull());
    EXPECT_EQ(runner->shownDialogs().size(), 1);
}
} // namespace
