// The database editor on a document linked to a SQLite file, driven as a user would (buttons,
// clicks on cells, typing, answers to its questions), the file checked afterwards with the
// sqlite3 program; and once on a PostgreSQL table through ODBC (the private server of the
// database tests).
#include "FileSourceFixture.h"
#include "FilterDialogSupport.h"
#include "PlatformIntervals.h"
#include "PostgresFixture.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsSortCriteria.h"
#include "database/modDataSourceDbase.h"
#include "database/modDataSourceExcel.h"
#include "document/clsDocument.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/dbeditor/frmDBEditor.h"
#include "lwdesigner/dbeditor/frmDBFilter.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dialogs/data/frmAddFields.h"
#include "lwdesigner/dialogs/data/frmRecord.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include "WaitBounds.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>

namespace {
// The numbers a Windows message box returns for Yes and No. An answer is queued before the click
// that raises the question, because the question is asked and answered while that click is still
// being handled.
constexpr int kYes = 6;
constexpr int kNo = 7;

// What the sqlite3 program prints for the statement, one line a row, "|" between columns.
QString sqlite(const QString &path, const QString &statement) {
    // A separate program reads the file, so a change shows up here only once it has reached the
    // file and not merely the editor's grid or connection. Trimming removes the newline after the
    // last row; rows in between stay separated by newlines.
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {path, statement});
    EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The rows are inserted in the order Ann, Bob, Cy, so their rowids are 1, 2 and 3, which the tests
// use to find them. The check on Age provides a value that fits the column's type but that the
// database itself refuses, and Orders is a second table with a single record.
QStringList peopleWithCheck() {
    return {"CREATE TABLE People (Name VARCHAR(30), Age INTEGER CHECK (Age < 150), Small "
            "SMALLINT, Score DOUBLE, Member BOOLEAN, Photo BLOB)",
            "INSERT INTO People VALUES ('Ann', 34, 1, 7.5, 1, NULL)",
            "INSERT INTO People VALUES ('Bob', 40, 2, 5.5, 0, NULL)",
            "INSERT INTO People VALUES ('Cy', 51, 3, 6.25, 0, NULL)",
            "CREATE TABLE Orders (Id INTEGER, Item VARCHAR(20))",
            "INSERT INTO Orders VALUES (1, 'Pen')"};
}

// Gives each test a SQLite file, a document linked to it and scripted answers for questions and
// dialogs. SetUp() prepares the document but opens no window; a test that needs another source
// replaces document, and path where it uses it, before calling open(). Questions take their
// answers from messages, whole dialogs from runner, and both have to be queued before the click
// that needs them.
class DatabaseEditor : public dbtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        modL10::installServices(); // the messages filled in as the program fills them
        // The classes are registered and the document settings installed before the first document
        // is made, because makeLinkedDocument() reaches the database settings through the document
        // straight away.
        modSampleDocuments::registerClasses();
        clsDocumentDBSettings::install();
        path = dbtest::makeDatabase(dir.filePath("people.db"), peopleWithCheck());
        document = makeLinkedDocument(dbtest::accessAddress(path), "People");
        common::setDialogRunner(runner);
    }
    void TearDown() override {
        // The window is closed and destroyed while the scripted runner is still installed, so
        // anything closing might open still meets the script. Only then is the runner taken out
        // and the base fixture torn down.
        if (form) form->close();
        form.reset();
        common::setDialogRunner(nullptr);
        DatabaseTest::TearDown();
    }
    // Builds a document with one text object that names a field between << and >>. Callers whose
    // table has no Name field and whose text matters pass another text, such as "<<T>>" for the
    // table Big. A failed link is recorded as a test failure, but the document is returned all the
    // same.
    static std::shared_ptr<clsDocument> makeLinkedDocument(const clsDBAddress &address,
                                                           const QString &table,
                                                           const QString &text = "<<Name>>") {
        modSampleDocuments::Stock stock;
        auto doc = modSampleDocuments::makeDocument(stock, QString());
        modSampleDocuments::addText(*doc, text, 12, 100, 100, 2000, 400);
        clsDBSettings *s = settingsOf(doc);
        s->setDBAddress(&address);
        EXPECT_TRUE(s->linkToTable(table));
        return doc;
    }
    // The cast yields a usable pointer only for a document that carries a clsDocumentDBSettings,
    // which is why install() comes before makeLinkedDocument() in SetUp(). The plain pointer
    // returned is for use while the document lives.
    static clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &doc) {
        return std::dynamic_pointer_cast<clsDocumentDBSettings>(doc->getDBSettings())
            ->getSettings();
    }
    // Waits until the window is active, because the tests look at QApplication::focusWidget() to
    // learn which cell editor opened, and a widget gets the keyboard focus only in an active
    // window. The assertion returns from this helper alone, so the calling test goes on after a
    // failure.
    void open() {
        form = std::make_unique<frmDBEditor>();
        form->initializeEditor(document);
        form->resize(900, 500);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), lwtest::kStateWaitMs));
    }
    // Looks the name up exactly and insists on one match. Making the item current is what moves
    // the editor on to that table, so its fields and records can be read right after this call.
    void selectTable(const QString &name) {
        const auto items = form->lstTables->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form->lstTables->setCurrentItem(items.first());
    }
    QStringList tableNames() const {
        QStringList names;
        for (int i = 0; i < form->lstTables->count(); ++i)
            names << form->lstTables->item(i)->text();
        return names;
    }
    // Row 0 of the fields grid is its header, so the names start at row 1; column 0 holds the
    // name, and the columns after it the type and size.
    QStringList fieldNames() const {
        QStringList names;
        for (int r = 1; r < form->msgFields->rows(); ++r)
            names << form->msgFields->textMatrix(r, 0);
        return names;
    }
    // The row is counted as in textMatrix(), with the header as row 0, while the model counts data
    // rows alone; row 2 of the grid is therefore row 1 of the model. A real click on the viewport
    // makes the field current for the rename and delete buttons.
    void clickFieldRow(int row) {
        const QModelIndex index = form->msgFields->model()->index(row - 1, 0);
        QTest::mouseClick(form->msgFields->viewport(), Qt::LeftButton, {},
                          form->msgFields->visualRect(index).center());
    }
    // Takes a grid position with the header row and the number column counted and converts it to
    // the view's own. The cell is scrolled into sight first, since the rectangle of a cell outside
    // the viewport would put the click where no cell is.
    void clickCell(int row, int col) {
        FlexGrid *grid = form->msgRecords;
        const QModelIndex index = grid->model()->index(grid->viewRow(row), grid->viewColumn(col));
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Column 0 holds the record numbers, so the search starts at 1. A field that is not shown
    // gives -1.
    int columnOf(const QString &field) const {
        for (int c = 1; c < form->msgRecords->cols(); ++c)
            if (form->msgRecords->textMatrix(0, c) == field) return c;
        return -1;
    }
    QStringList shownTexts() const {
        QStringList list;
        for (const auto &m : messages->shown()) list << m.text;
        return list;
    }

    // The record dialog's input row of the field.
    static const frmRecord::Row &recordRow(const frmRecord &dialog, const QString &field) {
        // The function returns a reference, so a missing field needs an object to refer to: a
        // static empty row, after the failure has been recorded with the field's name.
        for (const auto &r : dialog.rows())
            if (r.fieldName == field) return r;
        static frmRecord::Row none;
        ADD_FAILURE() << "no row " << field.toStdString();
        return none;
    }
    // The Add Field dialog's answer: the name, the format and the data type chosen, then Add;
    // Cancel when Add left the dialog open.
    void answerAddField(const QString &name, const QString &format, const QString &type,
                        QString *caption = nullptr) {
        // The answer runs later, when the dialog opens, so the strings are captured by value. The
        // caption is captured as a pointer, and the variable behind it must still exist when the
        // button is clicked.
        runner->addAnswer([=](QDialog &d) {
            auto &dialog = dynamic_cast<frmAddFields &>(d);
            if (caption) *caption = dialog.windowTitle();
            dialog.ui.txtFieldName->setText(name);
            dialog.ui.cboFieldFormat->setCurrentText(format);
            // Setting the text from code does not raise activated(), the signal a user's choice
            // raises, so it is emitted by hand. The format is settled before the type, and the
            // assertion below catches a type that the list did not accept.
            emit dialog.ui.cboFieldFormat->activated(dialog.ui.cboFieldFormat->currentIndex());
            dialog.ui.cboFieldType->setCurrentText(type);
            emit dialog.ui.cboFieldType->activated(dialog.ui.cboFieldType->currentIndex());
            ASSERT_EQ(dialog.ui.cboFieldType->currentText(), type);
            dialog.ui.cmdAdd->click();
            if (dialog.isVisible()) dialog.ui.cmdCancel->click();
        });
    }
    // Leaves out the record number in column 0, so entry 0 of the result is the first field. For
    // People, mid(0, 5) of it covers the fields from Name to Member without the picture.
    QStringList gridRow(int row) const {
        QStringList texts;
        for (int c = 1; c < form->msgRecords->cols(); ++c)
            texts << form->msgRecords->textMatrix(row, c);
        return texts;
    }

    // The file that sqlite() is pointed at. A test that makes a database of its own and wants to
    // query it through this member assigns the new path here.
    QString path;
    std::shared_ptr<clsDocument> document;
    std::unique_ptr<frmDBEditor> form;
    // Shared with the global dialog runner from SetUp() to TearDown(); the tests keep this handle
    // to queue answers and to ask which dialogs were shown.
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};

TEST_F(DatabaseEditor, OpensOnTheLinkedTableWithItsFieldsAndFirstPage) {
    open();
    EXPECT_EQ(form->windowTitle(), "Database Editor - [ " + path + " ]");
    EXPECT_EQ(tableNames(), QStringList({"People", "Orders"}));
    EXPECT_EQ(form->lstTables->selectedItems().value(0)->text(), "People");
    EXPECT_EQ(form->sstOptions->currentIndex(), 1) << "the Records tab comes first";
    EXPECT_EQ(fieldNames(), QStringList({"Name", "Age", "Small", "Score", "Member", "Photo"}));
    // The declared VARCHAR(30) appears as the type name and, in its own column, the size 30.
    EXPECT_EQ(form->msgFields->textMatrix(1, 1), "VarWChar");
    EXPECT_EQ(form->msgFields->textMatrix(1, 2), "30");
    EXPECT_EQ(form->statusText("TABLE_NAME"), "Table: People");
    EXPECT_EQ(form->statusText("FILTER_AND_SORT_STATUS"), "Filter & Sort: OFF");
    EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: 1-3 of 3");
    // Three records and the new-record row under them.
    EXPECT_EQ(form->msgRecords->rows(), 5);
    EXPECT_EQ(form->msgRecords->textMatrix(2, 0), "2");
    EXPECT_EQ(form->msgRecords->textMatrix(2, columnOf("Name")), "Bob");
    EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Member")), "True");
    EXPECT_EQ(form->msgRecords->textMatrix(4, 0), "");

    // Picking the other table shows its fields and records; the toggle hides the list.
    selectTable("Orders");
    // Selecting a table has to refresh three things together: the status text, the fields grid and
    // the records grid. Column 2 is Item, the second field after the record number.
    EXPECT_EQ(form->statusText("TABLE_NAME"), "Table: Orders");
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item"}));
    EXPECT_EQ(form->msgRecords->textMatrix(1, 2), "Pen");
    form->cmdTableToggle->click();
    EXPECT_TRUE(form->lstTables->isHidden());
    EXPECT_EQ(form->cmdTableToggle->text(), ">");
    EXPECT_EQ(form->cmdTableToggle->toolTip(), "Show Tables");
    // A second click must bring back both the list and the frame with its buttons, not the list
    // alone.
    form->cmdTableToggle->click();
    EXPECT_FALSE(form->lstTables->isHidden());
    EXPECT_FALSE(form->fraTablesButtons->isHidden());
}

TEST_F(DatabaseEditor, AddsRenamesAndDeletesTablesInTheFile) {
    open();
    // The typed name is queued first, because the click asks for it and does not return before it
    // has the answer. The question itself is checked afterwards through asked(), including the
    // name it suggests.
    messages->queueInput("Invoices");
    form->cmdAddTable->click();
    ASSERT_EQ(messages->asked().size(), 1u);
    EXPECT_EQ(messages->asked()[0].defaultText, "Table1");
    EXPECT_EQ(tableNames(), QStringList({"People", "Orders", "Invoices"}));
    EXPECT_EQ(form->statusText("TABLE_NAME"), "Table: Invoices");
    // The query sorts by name, while the editor's list puts the new table at its end, so the same
    // three tables are expected in two different orders.
    EXPECT_EQ(sqlite(path, "select name from sqlite_master where type='table' order by name"),
              "Invoices\nOrders\nPeople");

    // No table is selected in between: adding Invoices made it the current table, and the rename
    // acts on that one.
    messages->queueInput("Bills");
    form->cmdRenameTable->click();
    EXPECT_EQ(tableNames(), QStringList({"People", "Orders", "Bills"}));
    EXPECT_EQ(sqlite(path, "select name from sqlite_master where type='table' order by name"),
              "Bills\nOrders\nPeople");

    // No deletes the table; Yes does.
    messages->queueAnswer(kNo);
    form->cmdDeleteTable->click();
    EXPECT_TRUE(
        shownTexts().contains("Are you sure you want to delete the selected table [Bills]?"))
        << shownTexts().join('\n').toStdString();
    // After No the table must still be listed; the same click with Yes then removes it from the
    // list and from the file.
    EXPECT_EQ(tableNames().size(), 3);
    messages->queueAnswer(kYes);
    form->cmdDeleteTable->click();
    EXPECT_EQ(tableNames(), QStringList({"People", "Orders"}));
    EXPECT_EQ(sqlite(path, "select name from sqlite_master where type='table' order by name"),
              "Orders\nPeople");
}

TEST_F(DatabaseEditor, RenamingTheLinkedTableAndAFilteredFieldReachesTheDocumentOnClosing) {
    // The print filter and its sort key are put into the document before the editor opens, so that
    // the two renames below have a table name and a field name to carry over into it.
    settingsOf(document)->getDBFilterForPrinting()->setTargetTable("People");
    auto key = std::make_shared<clsSortCriteria>();
    key->setSortOnField("Age");
    key->setSortOrder(1);
    settingsOf(document)->getDBFilterForPrinting()->getSortCriteria()->add(key);
    open();
    messages->queueInput("Persons");
    form->cmdRenameTable->click();
    // The field Age, which the print filter sorts on, becomes Years.
    clickFieldRow(2);
    messages->queueInput("Years");
    form->cmdRenameField->click();
    EXPECT_EQ(fieldNames().value(1), "Years");
    EXPECT_EQ(form->msgRecords->textMatrix(0, 2), "Years");
    // Reads the column at cid 1, which is the second one because SQLite counts columns from 0. The
    // query also proves the table's new name, since it asks for the columns of Persons.
    EXPECT_EQ(sqlite(path, "select name from pragma_table_info('Persons') where cid = 1"), "Years");
    EXPECT_EQ(settingsOf(document)->getLinkedTable(), "People") << "not before closing";
    // Closing is the step that hands the new names to the document: the linked table, the print
    // filter's target table and its sort field change together. Up to here the document still
    // names People, although the file no longer has that table.
    form->close();
    EXPECT_EQ(settingsOf(document)->getLinkedTable(), "Persons");
    EXPECT_EQ(settingsOf(document)->getDBFilterForPrinting()->getTargetTable(), "Persons");
    EXPECT_TRUE(settingsOf(document)->getDBFilterForPrinting()->isSortFieldPresent("Years"));
}

TEST_F(DatabaseEditor, AddsRenamesAndDeletesFieldsInTheFile) {
    open();
    selectTable("Orders");
    QString caption;
    // The whole dialog session is queued before the click, and the caption is picked up on the
    // way, so the title can be compared once the dialog has gone.
    answerAddField("Notes", "Text", "VarWChar", &caption);
    form->cmdAddField->click();
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmAddFields"}));
    EXPECT_EQ(caption, "Add field to Orders");
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item", "Notes"}));
    EXPECT_EQ(form->msgRecords->textMatrix(0, 3), "Notes") << "the records show the new field";
    EXPECT_EQ(sqlite(path, "select group_concat(name, ',') from pragma_table_info('Orders')"),
              "Id,Item,Notes");

    // Row 3 is the new field, after Id and Item; the rename and then the delete both act on it.
    clickFieldRow(3);
    messages->queueInput("Remarks");
    form->cmdRenameField->click();
    EXPECT_EQ(sqlite(path, "select group_concat(name, ',') from pragma_table_info('Orders')"),
              "Id,Item,Remarks");

    messages->queueAnswer(kYes);
    form->cmdDeleteField->click();
    EXPECT_TRUE(shownTexts().contains("Are you sure you want to delete the field [Remarks]?"))
        << shownTexts().join('\n').toStdString();
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item"}));
    // Three columns are left: the record number, Id and Item.
    EXPECT_EQ(form->msgRecords->cols(), 3);
    EXPECT_EQ(sqlite(path, "select group_concat(name, ',') from pragma_table_info('Orders')"),
              "Id,Item");
    // The two values joined without a separator, 1 and Pen, show that adding, renaming and
    // dropping a column did not disturb the existing record.
    EXPECT_EQ(sqlite(path, "select Id || Item from Orders"), "1Pen") << "the data stays";
}

TEST_F(DatabaseEditor, RefusedStructureChangesLeaveTheFileAsItWas) {
    open();
    // The schema as the file holds it before the three attempts; comparing the full text
    // afterwards catches even a change that was made and only partly undone.
    const QString before = sqlite(path, ".schema");
    // A table name that is taken, a field name that is taken, the last table's single field.
    messages->queueInput("Orders");
    form->cmdRenameTable->click();
    selectTable("Orders");
    clickFieldRow(1);
    messages->queueInput("Item");
    form->cmdRenameField->click();
    int32_t type = 202;
    // Called directly rather than through the dialog, so the return value can be checked along
    // with the message. Each of the three attempts must produce exactly one message.
    EXPECT_FALSE(form->addField("Orders", "Id", type, 10));
    EXPECT_EQ(messages->shown().size(), 3u) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(sqlite(path, ".schema"), before);
    EXPECT_EQ(tableNames(), QStringList({"People", "Orders"}));
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item"}));
    // Nothing was left pending: the next change is made and kept.
    messages->queueInput("Bills");
    // Orders is still the selected table, so it becomes Bills. A transaction left open by one of
    // the refusals would keep this change out of the file that the other program reads.
    form->cmdRenameTable->click();
    EXPECT_EQ(sqlite(path, "select name from sqlite_master where type='table' order by name"),
              "Bills\nPeople");
}

TEST_F(DatabaseEditor, EditsCellsOfEveryKindAndAddsARecordFromTheBlankRow) {
    open();
    struct Case {
        const char *field;
        const char *typed;
        const char *stored; // as sqlite3 prints the first record's value
        const char *shown;
        QString said; // the refusal, "" when taken
    };
    // A number cell keeps what is typed; what its field does not hold is refused, where letters
    // and a second point were dropped while typed ("4x2" stored as 42, "2.5.1" as 2.51) and a
    // number past the range held at its bound (40000 as 32767).
    const Case cases[] = {
        {"Name", "Dora", "Dora", "Dora", {}},
        {"Age", "4x2", "34", "34",
         "\"4x2\" is not a number the field Age takes: type digits only, with \".\" before the "
         "decimals and no thousands separator."},
        {"Small", "40000", "1", "1",
         "\"40000\" is out of range: the field Small takes numbers from -32768 to 32767."},
        {"Score", "2.5.1", "7.5", "7.5",
         "\"2.5.1\" is not a number the field Score takes: type digits only, with \".\" before the "
         "decimals and no thousands separator."},
        {"Age", "42", "42", "42", {}},
        {"Small", "-32768", "-32768", "-32768", {}},
        {"Score", "2.51", "2.51", "2.51", {}},
    };
    // The cases build on one another, as they all edit the first record. The refused entries come
    // first and must leave the original 34, 1 and 7.5 in place; the accepted ones for the same
    // fields follow and replace them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Earlier messages are dropped, so the comparison below sees what this entry alone caused,
        // or nothing when the value was taken.
        messages->clear();
        clickCell(1, columnOf(c.field));
        ASSERT_EQ(QApplication::focusWidget(), form->txtEditField);
        // The box opens with the cell's present text, so selecting it makes the typed characters
        // replace it instead of adding to it.
        form->txtEditField->selectAll();
        QTest::keyClicks(form->txtEditField, c.typed);
        QTest::keyClick(form->txtEditField, Qt::Key_Return);
        EXPECT_EQ(shownTexts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(
            sqlite(path, QStringLiteral("select %1 from People where rowid = 1").arg(c.field)),
            c.stored);
        EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf(c.field)), c.shown);
    }
    // Esc writes nothing.
    clickCell(2, columnOf("Name"));
    QTest::keyClicks(form->txtEditField, "Zed");
    QTest::keyClick(form->txtEditField, Qt::Key_Escape);
    EXPECT_EQ(sqlite(path, "select Name from People where rowid = 2"), "Bob");
    EXPECT_EQ(form->msgRecords->textMatrix(2, columnOf("Name")), "Bob");

    // The yes/no field: a choice in the list is written at once; Delete writes False.
    clickCell(2, columnOf("Member"));
    ASSERT_EQ(QApplication::focusWidget(), form->cboBoolean);
    // Entry 1 of the list is True. Changing the index from code does not raise activated(), which
    // is what the user's choice raises, so the signal is sent separately.
    form->cboBoolean->setCurrentIndex(1);
    emit form->cboBoolean->activated(1);
    EXPECT_EQ(sqlite(path, "select Member from People where rowid = 2"), "1");
    EXPECT_EQ(form->msgRecords->textMatrix(2, columnOf("Member")), "True");
    EXPECT_EQ(QApplication::focusWidget(), form->cmdBrowse) << "moved on to the picture cell";
    // Ann's Member is still 1 at this point, so the 0 found afterwards can only come from the
    // Delete key.
    clickCell(1, columnOf("Member"));
    QTest::keyClick(form->cboBoolean, Qt::Key_Delete);
    EXPECT_EQ(sqlite(path, "select Member from People where rowid = 1"), "0");

    // Typing into the blank row adds a record of that one field, shown on the last page.
    clickCell(4, columnOf("Name"));
    QTest::keyClicks(form->txtEditField, "Eve");
    QTest::keyClick(form->txtEditField, Qt::Key_Return);
    // By now the first record is Dora, and Eve sorts after Bob, Cy and Dora, so max(Name) picks
    // out the new record. The grid then has six rows: the header, four records and a fresh blank
    // row.
    EXPECT_EQ(sqlite(path, "select count(*) || ',' || max(Name) from People"), "4,Eve");
    EXPECT_EQ(form->msgRecords->rows(), 6);
    EXPECT_EQ(form->msgRecords->textMatrix(4, columnOf("Name")), "Eve");
    EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: 1-4 of 4");
    // An empty blank-row cell adds nothing.
    clickCell(5, columnOf("Name"));
    QTest::keyClick(form->txtEditField, Qt::Key_Return);
    EXPECT_EQ(sqlite(path, "select count(*) from People"), "4");
}

// A date cell shows the general date form (not "1957-06-12T00:00:00.000Z"), and that text
// edited in place is taken back.
TEST_F(DatabaseEditor, DateCellsShowTheGeneralFormAndTakeItBackWhenEdited) {
    const QByteArray savedLocale = qgetenv("LC_ALL");
    // The C locale makes the grid show dates month first, so the expected texts do not depend on
    // the machine. It is set before the editor opens and reads its first page.
    qputenv("LC_ALL", "C");
    path = dbtest::makeDatabase(dir.filePath("dates.db"),
                                {"CREATE TABLE People (Name VARCHAR(30), Born DATE)",
                                 "INSERT INTO People VALUES ('Ann', '1957-06-12')"});
    document = makeLinkedDocument(dbtest::accessAddress(path), "People");
    open();
    EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Born")), "06/12/1957");
    clickCell(1, columnOf("Born"));
    ASSERT_EQ(QApplication::focusWidget(), form->txtEditField);
    EXPECT_EQ(form->txtEditField->text(), "06/12/1957");
    // Backspace removes the 2 of "06/12" and the typed 3 turns it into "06/13", so most of the
    // text that goes back is what the grid itself wrote.
    form->txtEditField->setCursorPosition(5); // after "06/12"
    QTest::keyClick(form->txtEditField, Qt::Key_Backspace);
    QTest::keyClicks(form->txtEditField, "3");
    QTest::keyClick(form->txtEditField, Qt::Key_Return);
    EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
    // Only the start is compared, which leaves room for a time of day after the stored date.
    EXPECT_TRUE(sqlite(path, "select Born from People").startsWith("1957-06-13"))
        << sqlite(path, "select Born from People").toStdString();
    EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Born")), "06/13/1957");
    // A null array means the variable was not set at all, which differs from set but empty; so it
    // is removed again in that case and given its old value otherwise.
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
}

// Dates typed into a text file's cells are written so that they read back as the same dates
// through a new connection: in the year-first form the file's other dates have, or in the
// schema's pattern with four-digit years (a two-digit "20" would come back as 2020).
TEST_F(DatabaseEditor, DatesTypedIntoATextFileReadBackAsTheSameDates) {
    const QByteArray savedLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    struct Case {
        const char *file, *pattern, *born; // the file's dates and the schema's pattern
        const char *kept;                  // a line the edits leave alone
    };
    // Both schemas name the same two-digit pattern, but the first file's dates are written year
    // first. The two cases thus separate following the dates already in the file from following
    // the schema.
    const Case cases[] = {
        {"iso.csv", "MM/dd/yy", "1957-06-12", "\"Zoë\",1957-06-12"},
        {"short.csv", "MM/dd/yy", "06/12/57", "\"Zoë\",06/12/57"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The window of the previous case is closed and destroyed before new files are written and
        // the document is replaced.
        if (form) form->close();
        form.reset();
        // Each text file gets a folder of its own, because schema.ini describes the files of the
        // folder it lies in.
        QDir(dir.path()).mkpath(c.file + QStringLiteral(".d"));
        const QString folder = dir.filePath(c.file + QStringLiteral(".d"));
        const QString csv = folder + QLatin1Char('/') + c.file;
        QByteArray rows = "Name,Born\r\n";
        // Four records, of which the loop below edits the first three. Zoë's is left alone, and
        // her line must be found unchanged in the file afterwards.
        for (const char *name : {"Åsa", "Björn", "Cem", "Zoë"})
            rows += QByteArray("\"") + name + "\"," + c.born + "\r\n";
        dbtest::writeFile(csv, rows);
        dbtest::writeFile(folder + "/schema.ini",
                          QByteArray("[") + c.file +
                              "]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                              "CharacterSet=65001\r\nDateTimeFormat=" +
                              c.pattern + "\r\nCol1=Name Text Width 30\r\nCol2=Born DateTime\r\n");
        document = makeLinkedDocument(dbtest::textAddress(csv), c.file);
        open();
        // The year 1920 written with two digits would read back as 2020, and 29 February 2020
        // exists only because that is a leap year. They are typed month first under the C locale,
        // whatever form the file uses.
        const char *typed[] = {"03/03/1920", "11/30/1954", "02/29/2020"};
        for (int r = 1; r <= 3; ++r) {
            clickCell(r, columnOf("Born"));
            ASSERT_EQ(QApplication::focusWidget(), form->txtEditField);
            form->txtEditField->selectAll();
            QTest::keyClicks(form->txtEditField, typed[r - 1]);
            QTest::keyClick(form->txtEditField, Qt::Key_Return);
        }
        EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        // The editor is gone before the file is opened again, so the values below come from the
        // file through a fresh connection and not from anything the editor still holds.
        form->close();
        form.reset();

        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(dbtest::textAddress(csv)));
        // The expected date of the untouched record: "06/12/57" has to read as 1957-06-12, while
        // the year-first text is already in the form that walk() gives.
        const QString born = QString::fromLatin1(c.born).startsWith(QLatin1String("06"))
                                 ? QStringLiteral("1957-06-12")
                                 : QString::fromLatin1(c.born);
        EXPECT_EQ(
            dbtest::walk(connection, c.file, QString()),
            QStringList({"Åsa|1920-03-03", "Björn|1954-11-30", "Cem|2020-02-29", "Zoë|" + born}));
        const QString text = QString::fromUtf8(dbtest::readFile(csv));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.kept))) << text.toStdString();
        // The written form is checked only for the file whose dates contain hyphens; for the other
        // one it is the read-back above that counts.
        if (QString::fromLatin1(c.born).contains(QLatin1Char('-'))) {
            EXPECT_TRUE(text.contains("1920-03-03") && text.contains("2020-02-29"))
                << "in the form of the file's other dates: " << text.toStdString();
        }
    }
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
}

// One locale a session, whatever the environment's: a date the grid shows, typed back into a
// cell, leaves the file's bytes as they were, and typed into Filter & Sort selects its record; a
// text that is no day in the user's order is refused naming the form in the user's words. With
// French chosen under C, 12 June showed as 06/12/1957, typing 05/03/1985 back wrote 03/05/1985
// and the filter read the shown date as 6 December; English under fr_FR had the same two orders.
TEST_F(DatabaseEditor, ADateShownIsReadBackAsTheSameDayInTheCellAndInTheFilter) {
    const QByteArray savedLocale = qgetenv("LC_ALL");
    const QString folder = dir.filePath("born.d");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString csv = folder + "/born.csv";
    const QByteArray rows = "Name,Born\r\n\"Zo\xC3\xAB\",12/06/1957\r\n\"Åsa\",05/03/1985\r\n";
    // The schema stays the same for both cases, with days first, so the file's order agrees with
    // French and differs from English. The data file, in contrast, is written afresh for each
    // case.
    dbtest::writeFile(folder + "/schema.ini",
                      "[born.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                      "CharacterSet=65001\r\nDateTimeFormat=dd/MM/yyyy\r\n"
                      "Col1=Name Text Width 30\r\nCol2=Born DateTime\r\n");
    struct Case {
        const char *environment;
        int language;
        QString zoe, asa; // the two dates as the grid shows them
        QString refused;  // a text that is no day in that order, and why
    };
    // Environment and language disagree on purpose in both cases. The file's 12/06/1957 is 12
    // June, shown unchanged in French and as 06/12/1957 in English; 5 March 1985 likewise swaps
    // its day and month.
    const Case cases[] = {
        {"C.UTF-8", modL10::French, "12/06/1957", "05/03/1985",
         QString::fromUtf8("« 3/15/1985 » n'est pas une date : tapez le champ Born sous la forme "
                           "jj/mm/aaaa.")},
        {"fr_FR.UTF-8", modL10::English, "06/12/1957", "03/05/1985",
         "\"15/3/1985\" is not a date: type the field Born as mm/dd/yyyy."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.environment);
        // The environment and the language are set before the document is linked and the window
        // opened, so that everything the editor shows is formed under both.
        qputenv("LC_ALL", c.environment);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        messages->clear();
        dbtest::writeFile(csv, rows);
        if (form) form->close();
        form.reset();
        document = makeLinkedDocument(dbtest::textAddress(csv), "born.csv");
        open();
        const int born = columnOf("Born");
        ASSERT_EQ(form->msgRecords->textMatrix(1, born), c.zoe);
        ASSERT_EQ(form->msgRecords->textMatrix(2, born), c.asa);
        // Each date typed back as shown: the same day, the file untouched.
        for (int r : {1, 2}) {
            clickCell(r, born);
            ASSERT_EQ(QApplication::focusWidget(), form->txtEditField);
            QTest::keyClick(form->txtEditField, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(form->txtEditField, r == 1 ? c.zoe : c.asa);
            QTest::keyClick(form->txtEditField, Qt::Key_Return);
        }
        EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        // The comparison covers the bytes of the whole file, so even rewriting the same day in
        // another form would show.
        EXPECT_EQ(dbtest::readFile(csv), rows);
        // A day that is none in the user's order is refused, never read the other way round.
        messages->clear();
        clickCell(2, born);
        QTest::keyClick(form->txtEditField, Qt::Key_A, Qt::ControlModifier);
        // In each order the number 15 lands where the month belongs. Reading the text the other
        // way round would give a proper 15 March, and the test makes sure that this does not
        // happen.
        const QString other = c.language == modL10::French ? "3/15/1985" : "15/3/1985";
        QTest::keyClicks(form->txtEditField, other);
        QTest::keyClick(form->txtEditField, Qt::Key_Return);
        EXPECT_EQ(shownTexts(), QStringList{c.refused});
        // If the box is still open after the refusal, Escape leaves it without writing, so the
        // next step starts from a closed editor and an unchanged file.
        if (form->txtEditField->isVisible()) QTest::keyClick(form->txtEditField, Qt::Key_Escape);
        EXPECT_EQ(dbtest::readFile(csv), rows);
        messages->clear();
        // The first date as shown, typed into Filter & Sort, selects its record alone.
        runner->addAnswer([&](QDialog &d) {
            auto &filter = dynamic_cast<frmDBFilter &>(d);
            FlexGrid *grid = filter.ui.msgFilterCriteria;
            // Clicks into row 1, the first criterion of the filter grid. The click opens that
            // cell's editor, which then has the focus, and the steps below type into whatever has
            // the focus.
            const auto cellClick = [&](int col) {
                const QModelIndex index =
                    grid->model()->index(grid->viewRow(1), grid->viewColumn(col));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(index).center());
            };
            // Chooses a text in the combo box that the click has opened. activated() is sent by
            // hand because setting the index does not raise it, and Escape then leaves the cell's
            // editor. An assertion that fails here ends this helper only.
            const auto pick = [&](const QString &text) {
                auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
                ASSERT_TRUE(combo) << text.toStdString();
                const int at = combo->findText(text);
                ASSERT_GE(at, 0) << text.toStdString();
                combo->setCurrentIndex(at);
                emit combo->activated(at);
                QTest::keyClick(combo, Qt::Key_Escape);
            };
            QAbstractButton *apply = filter.ui.chkApplyMatchCondition;
            // The click lands 8 pixels from the left edge, where a check box has its mark, because
            // the widget may be wider than its text.
            QTest::mouseClick(apply, Qt::LeftButton, {}, QPoint(8, apply->height() / 2));
            cellClick(1);
            pick("Born");
            cellClick(2);
            // The comparison is listed in the current language, so the text to look for is
            // translated too, in its sense for dates.
            pick(modL10::localizeSense(QStringLiteral("On"), QStringLiteral("date")));
            cellClick(3);
            QTest::keyClicks(QApplication::focusWidget(), c.zoe);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::mouseClick(filter.ui.cmdOk, Qt::LeftButton);
        });
        QTest::mouseClick(form->cmdFilter, Qt::LeftButton);
        EXPECT_TRUE(messages->shown().empty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(form->msgRecords->textMatrix(1, born), c.zoe);
        EXPECT_EQ(form->msgRecords->textMatrix(2, born), QString()) << "the blank row follows";
        // Three rows: the header, the one record that matches and the blank row. A date read with
        // day and month swapped would leave out the record.
        EXPECT_EQ(form->msgRecords->rows(), 3);
    }
    // The window goes first, then the language store is closed, the lookup tables are emptied and
    // Qt is set back to English. These settings are shared by the whole process, so later tests
    // would otherwise start with them.
    form->close();
    form.reset();
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
    modL10::useLanguageInQt(modL10::English);
}

TEST_F(DatabaseEditor, ARefusedUpdateIsReportedAndTheCellShowsTheStoredValue) {
    open();
    clickCell(1, columnOf("Age"));
    form->txtEditField->selectAll();
    // 200 is a proper integer, so the editor has no reason to refuse it and the update goes as far
    // as the table's check. The database's own words, with CHECK in them, must reach the user.
    QTest::keyClicks(form->txtEditField, "200"); // the table's check wants less than 150
    QTest::keyClick(form->txtEditField, Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style & 0x10, 0x10) << "a critical box";
    EXPECT_TRUE(messages->shown()[0].text.contains("CHECK", Qt::CaseInsensitive))
        << messages->shown()[0].text.toStdString();
    EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Age")), "34");
    EXPECT_EQ(sqlite(path, "select Age from People where rowid = 1"), "34");
}

TEST_F(DatabaseEditor, DeletesARecordOnlyAfterYes) {
    open();
    clickCell(2, columnOf("Name"));
    // Escape closes the cell's editor but leaves row 2 current, and the current row decides which
    // record the delete button takes.
    QTest::keyClick(form->txtEditField, Qt::Key_Escape);
    messages->queueAnswer(kNo);
    form->cmdDeleteRecord->click();
    EXPECT_EQ(shownTexts().value(0), "Are you sure you want to delete the selected record?");
    EXPECT_EQ(sqlite(path, "select count(*) from People"), "3");
    messages->queueAnswer(kYes);
    form->cmdDeleteRecord->click();
    EXPECT_EQ(sqlite(path, "select group_concat(Name, ',') from People"), "Ann,Cy");
    EXPECT_EQ(form->msgRecords->rows(), 4);
    EXPECT_EQ(form->msgRecords->textMatrix(2, columnOf("Name")), "Cy");
    EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: 1-2 of 2");
    // With the editor of the last column open, the record of its row is deleted (closing the
    // editor does not move on to the next row).
    clickCell(1, columnOf("Photo"));
    ASSERT_EQ(QApplication::focusWidget(), form->cmdBrowse);
    messages->queueAnswer(kYes);
    form->cmdDeleteRecord->click();
    // Ann was in row 1 and is gone; Bob went before her, so Cy is the last record. That makes row
    // 2 the blank row, where the delete button must be disabled.
    EXPECT_EQ(sqlite(path, "select group_concat(Name, ',') from People"), "Cy");
    // The new-record row deletes nothing and asks nothing.
    clickCell(2, columnOf("Name"));
    QTest::keyClick(form->txtEditField, Qt::Key_Escape);
    EXPECT_FALSE(form->cmdDeleteRecord->isEnabled());
}

TEST_F(DatabaseEditor, PagesThroughLargeTablesAThousandRecordsAtATime) {
    struct Case {
        int records;
        QStringList ranges;
    };
    // The first case is walked to its last page, which is only half full. The second stops after
    // three of ten pages, so there the button for the next page has to stay enabled.
    const Case cases[] = {
        {1500, {"1-1000 of 1500", "1001-1500 of 1500"}},
        {10000, {"1-1000 of 10000", "1001-2000 of 10000", "2001-3000 of 10000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.records);
        const QString file = dir.filePath(QStringLiteral("big%1.db").arg(c.records));
        // The recursive query inserts N from 1 up to the wanted count, so a record's N equals its
        // position and the grid's contents can be checked by arithmetic.
        dbtest::makeDatabase(file, {"CREATE TABLE Big (N INTEGER, T VARCHAR(10))",
                                    QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                                   "SELECT n + 1 FROM r WHERE n < %1) INSERT "
                                                   "INTO Big SELECT n, 'row' || n FROM r")
                                        .arg(c.records)});
        document = makeLinkedDocument(dbtest::accessAddress(file), "Big", "<<T>>");
        open();
        EXPECT_FALSE(form->cmdPreviousPage->isEnabled());
        for (int page = 0; page < c.ranges.size(); ++page) {
            if (page > 0) form->cmdNextPage->click();
            EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: " + c.ranges[page]);
            // For 1500 records the second page starts at 1001 and shows 500, so the grid has 502
            // rows and row 500 holds N = 1500.
            const int first = page * 1000 + 1;
            const int shown = std::min(1000, c.records - page * 1000);
            // Only the page is in the grid: its records and the new-record row.
            EXPECT_EQ(form->msgRecords->rows(), shown + 2);
            EXPECT_EQ(form->msgRecords->textMatrix(1, 0), QString::number(first));
            EXPECT_EQ(form->msgRecords->textMatrix(shown, 1), QString::number(first + shown - 1));
        }
        EXPECT_TRUE(form->cmdPreviousPage->isEnabled());
        EXPECT_EQ(form->cmdNextPage->isEnabled(), c.records > 3000);
        // One page back from the last one visited: "1-1000" for 1500 records, "1001-2000" for
        // 10000.
        form->cmdPreviousPage->click();
        EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: " + c.ranges[c.ranges.size() - 2]);
        form->close();
        form.reset();
    }
}

// The page of records shown is several records in the translations ("Registros: 1-3 de 3"), one
// record alone one; English says "Record:" for both, as it always has.
TEST_F(DatabaseEditor, ThePageOfRecordsIsPluralForSeveralRecordsInEveryLanguage) {
    const struct {
        int language;
        const char *several, *one;
    } cases[] = {
        {modL10::English, "Record: 1-3 of 3", "Record: 1-1 of 1"},
        {modL10::French, "Enregistrements : 1-3 sur 3", "Enregistrement : 1-1 sur 1"},
        {modL10::Spanish, "Registros: 1-3 de 3", "Registro: 1-1 de 1"},
        {modL10::Dutch, "Records: 1-3 van 3", "Record: 1-1 van 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is opened before the window, so the status text is made in that language
        // from the start.
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        open();
        // People has three records and Orders one, so the same window shows the plural and then
        // the singular form.
        selectTable("People");
        EXPECT_EQ(form->statusText("RECORD_POSITION"), QString::fromUtf8(c.several));
        selectTable("Orders");
        EXPECT_EQ(form->statusText("RECORD_POSITION"), QString::fromUtf8(c.one));
        form->close();
        form.reset();
        // The language is undone at the end of each round, after the window has been destroyed, so
        // that the next case and the next test start from English.
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        modL10::useLanguageInQt(modL10::English);
    }
}

TEST_F(DatabaseEditor, WhatEachKindOfDataSourceAllows) {
    struct Case {
        int type;
        QString settings;
        bool readOnly;
        DBEditorPermissions expected; // table column, table buttons, field frame, field buttons
    };
    // The pairs differ in one thing at a time. The same source marked read-only loses its buttons
    // and its field frame, and for type 5 the ending alone decides whether the table column
    // appears: .dbc has it, .dbf does not.
    const Case cases[] = {
        {0, "", false, {true, true, true, true}},
        {1, "a.mdb", false, {true, true, true, true}},
        {1, "a.mdb", true, {true, false, false, false}},
        {2,
         modDataSourceExcel::makeConnectionSettings(0, "/data"),
         false,
         {false, false, true, false}},
        {2,
         modDataSourceExcel::makeConnectionSettings(1, "/data"),
         false,
         {false, false, true, false}},
        {2,
         modDataSourceExcel::makeConnectionSettings(5, "/data/a.xls"),
         false,
         {true, false, true, false}},
        {3, "/data", false, {false, false, true, false}},
        {4,
         modDataSourceDbase::makeConnectionSettings(1, "/data"),
         false,
         {false, false, true, false}},
        {5, "/data/a.dbf", false, {false, false, true, false}},
        {5, "/data/a.dbc", false, {true, false, true, false}},
        {8, "Labels", false, {true, false, true, false}},
        {8, "Labels", true, {true, false, false, false}},
        {10, "Provider=x", false, {true, false, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.type).arg(c.settings).arg(c.readOnly).toStdString());
        clsDBAddress address;
        address.setDataSourceType(c.type);
        address.setConnectionSettings(c.settings);
        address.setIsReadOnly(c.readOnly);
        // A static function that judges the address alone, so neither a window nor the files named
        // in these cases are needed.
        const DBEditorPermissions p = frmDBEditor::getPermissions(address);
        EXPECT_EQ(p.tableColumn, c.expected.tableColumn);
        EXPECT_EQ(p.tableButtons, c.expected.tableButtons);
        EXPECT_EQ(p.fieldFrame, c.expected.fieldFrame);
        EXPECT_EQ(p.fieldButtons, c.expected.fieldButtons);
    }
}

TEST_F(DatabaseEditor, AReadOnlyFileShowsItsDataWithoutEditingButtonsOrEditors) {
    // Works on a copy of the address with the flag set and links a new document to it, because the
    // one from SetUp() was linked for writing.
    clsDBAddress address = dbtest::accessAddress(path);
    address.setIsReadOnly(true);
    document = makeLinkedDocument(address, "People");
    open();
    EXPECT_TRUE(form->fraTablesButtons->isHidden());
    EXPECT_TRUE(form->fraFieldButtons->isHidden());
    EXPECT_TRUE(form->fraRecords->isHidden());
    EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Name")), "Ann");
    clickCell(1, columnOf("Name"));
    EXPECT_TRUE(form->txtEditField->isHidden()) << "no editor opens";
}

TEST_F(DatabaseEditor, TheLauncherRefusesAnUnreachableSourceAndWritesBackOnClose) {
    // The folder "missing" was not made, so the file cannot be there. The address is set without
    // linking a table, and the launcher is then expected to answer with one message and no window.
    clsDBAddress gone = dbtest::accessAddress(dir.filePath("missing/none.db"));
    auto unreachable = modSampleDocuments::makeDocument({}, QString());
    settingsOf(unreachable)->setDBAddress(&gone);
    modDialogs::showDBEditorDialog(unreachable);
    EXPECT_EQ(shownTexts(), QStringList({"Please verify the database settings."}));

    // Closing writes the window's settings back, the editing filter's table among them.
    open();
    selectTable("Orders");
    form->close();
    // The table selected last becomes the editing filter's target, and it reaches the document
    // through close().
    EXPECT_EQ(settingsOf(document)->getDBFilterForEditing()->getTargetTable(), "Orders");
}

TEST_F(DatabaseEditor, AddFieldMakesTheChosenTypeAndStaysOpenWhenRefused) {
    open();
    selectTable("Orders");
    // A number field: the column is made with its type and the records show it, empty.
    answerAddField("Qty", "Number", "Integer");
    form->cmdAddField->click();
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item", "Qty"}));
    EXPECT_EQ(form->msgFields->textMatrix(3, 1), "Integer");
    EXPECT_EQ(sqlite(path, "select type from pragma_table_info('Orders') where name = 'Qty'"),
              "INTEGER");
    // The record that was there before has no value for the new column, and the grid shows that as
    // an empty text.
    EXPECT_EQ(gridRow(1), QStringList({"1", "Pen", ""}));
    EXPECT_FALSE(runner->shownDialogs().isEmpty());

    // A name the table has: the data source's refusal is shown, the dialog stays open (the
    // answer then cancels it) and nothing changes.
    const QString before = sqlite(path, ".schema Orders");
    bool stayedOpen = false;
    // Captures by reference, which works because the dialog runs and ends inside the click below,
    // while stayedOpen still exists.
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmAddFields &>(d);
        dialog.ui.txtFieldName->setText("Item");
        dialog.ui.cmdAdd->click();
        // Noted between the refused Add and the Cancel, as that is the one moment at which a
        // dialog that stayed open differs from one that closed itself.
        stayedOpen = dialog.isVisible();
        dialog.ui.cmdCancel->click();
    });
    form->cmdAddField->click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style & 0x10, 0x10) << "a critical box";
    EXPECT_EQ(sqlite(path, ".schema Orders"), before);
    EXPECT_EQ(fieldNames(), QStringList({"Id", "Item", "Qty"}));

    // Without a table the launcher says so and opens nothing.
    const int shown = int(runner->shownDialogs().size());
    // The empty table name has to stop the launcher before any dialog is shown, so the callback is
    // there merely to complete the call. Its message is the second in the list, after the refusal
    // above.
    modDialogs::promptForField(
        1, QString(), [](const QString &, const QString &, int32_t, int32_t) { return true; });
    EXPECT_EQ(runner->shownDialogs().size(), shown);
    EXPECT_EQ(shownTexts().value(1), "A table must be selected before adding fields.");
}

TEST_F(DatabaseEditor, AddRecordOpensTheRecordDialogAndShowsEachRecordAdded) {
    open();
    QStringList gridWhileOpen;
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        EXPECT_EQ(dialog.windowTitle(), "Add Record(s) to People");
        EXPECT_EQ(dialog.mode(), 1);
        EXPECT_FALSE(dialog.ui.chkPrintRecord->isVisibleTo(&dialog)) << "no print option here";
        recordRow(dialog, "Name").text->setText("Dee");
        recordRow(dialog, "Age").text->setText("29");
        recordRow(dialog, "Member").flag->setCurrentIndex(1);
        // Adding asks whether to add more, so each answer is queued just before its Add. Yes keeps
        // the dialog open for a second record, No ends it.
        messages->queueAnswer(kYes); // add more
        dialog.cmdAdd_Click();
        // Copied while the dialog is still open, to prove that the grid behind it is refilled
        // after each record and not only at the end.
        gridWhileOpen = gridRow(4); // the editor's grid, refilled behind the dialog
        recordRow(dialog, "Name").text->setText("Eve");
        messages->queueAnswer(kNo);
        dialog.cmdAdd_Click();
    });
    form->cmdAddRecord->click();
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmRecord"}));
    EXPECT_EQ(gridWhileOpen.mid(0, 5), QStringList({"Dee", "29", "", "", "True"}));
    // The rowids above 3 are the two new records. Joining a NULL would make the whole text NULL,
    // hence ifnull() for Eve's missing age; that it is missing also shows that the dialog did not
    // carry 29 over from Dee.
    EXPECT_EQ(sqlite(path, "select group_concat(Name || ':' || ifnull(Age, '') || ':' || Member, "
                           "',') from People where rowid > 3"),
              "Dee:29:1,Eve::0");
    EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: 1-5 of 5");
    EXPECT_EQ(form->msgRecords->textMatrix(5, columnOf("Name")), "Eve");
    // Afterwards the blank row's first cell is current, ready for the next record.
    EXPECT_EQ(form->msgRecords->row(), form->msgRecords->rows() - 1);
    EXPECT_EQ(form->msgRecords->col(), 1);
    EXPECT_TRUE(form->msgRecords->hasFocus());

    // Close adds nothing.
    runner->addAnswer([](QDialog &d) { dynamic_cast<frmRecord &>(d).cmdClose_Click(); });
    form->cmdAddRecord->click();
    EXPECT_EQ(sqlite(path, "select count(*) from People"), "5");
}

// A value a field cannot take is refused with the field, the value and what the field takes:
// a whole number typed with a fraction keeps its point (once "1.5" became 15), letters and a
// number past the field's range stay as typed (once "7 boxes" was stored as 7 and 2147483648 held
// at 2147483647), a day that does not exist is no date (once "Type mismatch").
TEST_F(DatabaseEditor, AddRecordRefusesAValueTheFieldCannotTakeNamingFieldAndValue) {
    const QByteArray savedLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    path =
        dbtest::makeDatabase(dir.filePath("visits.db"),
                             {"CREATE TABLE Visits (Name VARCHAR(30), Guests INTEGER, Born DATE)",
                              "INSERT INTO Visits VALUES ('Ann', 2, '1957-06-12')"});
    document = makeLinkedDocument(dbtest::accessAddress(path), "Visits");
    open();
    struct Case {
        const char *field, *typed;
        const char *said;
    };
    // The whole-number cases cover a fraction, a decimal comma, letters after a digit, and a value
    // one past the largest 32-bit integer. The date has the right form but names 30 February.
    const Case cases[] = {
        {"Guests", "1.5",
         "\"1.5\" is not a whole number: the field Guests takes whole numbers only."},
        {"Guests", "2,5",
         "\"2,5\" is not a number the field Guests takes: type digits only, with \".\" before the "
         "decimals and no thousands separator."},
        {"Guests", "7 boxes",
         "\"7 boxes\" is not a number the field Guests takes: type digits only, with \".\" before "
         "the decimals and no thousands separator."},
        {"Guests", "2147483648",
         "\"2147483648\" is out of range: the field Guests takes numbers from -2147483648 to "
         "2147483647."},
        {"Born", "2/30/1960", "\"2/30/1960\" is not a date: type the field Born as mm/dd/yyyy."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        QString shownText;
        runner->addAnswer([&](QDialog &d) {
            auto &dialog = dynamic_cast<frmRecord &>(d);
            QLineEdit *name = recordRow(dialog, "Name").text;
            QTest::keyClicks(name, "Zo");
            // The ë is sent as a key event that carries its text, because keyClicks() maps
            // characters to keys and is meant for plain ASCII.
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("ë"), {});
            EXPECT_EQ(name->text(), "Zoë");
            QTest::keyClicks(recordRow(dialog, c.field).text, c.typed);
            // Read before Add, so the check below concerns what the box let through while typing
            // and not what a refusal may have left in it.
            shownText = recordRow(dialog, c.field).text->text();
            dialog.cmdAdd_Click();
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another try";
            dialog.cmdClose_Click();
        });
        form->cmdAddRecord->click();
        EXPECT_EQ(shownText, c.typed) << "typed as it is";
        ASSERT_EQ(messages->shown().size(), 1u) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(messages->shown()[0].text, c.said);
        EXPECT_EQ(sqlite(path, "select count(*) from Visits"), "1") << "nothing added";
    }
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
}

// A number with a fraction typed into a whole-number cell is refused with the reason and the
// record keeps its value (the cell's key filter once dropped the point: "1.5" was stored as 15),
// in a SQLite file and in a text file, read back through a new connection.
TEST_F(DatabaseEditor, AFractionTypedIntoAWholeNumberCellIsRefusedAndTheOldValueKept) {
    const QString csvFolder = dir.filePath("visits.d");
    ASSERT_TRUE(QDir().mkpath(csvFolder));
    const QString csv = csvFolder + "/visits.csv";
    dbtest::writeFile(csv, "Name,Guests\r\n\"Zoë\",2\r\n\"Åsa\",3\r\n");
    dbtest::writeFile(csvFolder + "/schema.ini",
                      "[visits.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                      "CharacterSet=65001\r\nCol1=Name Text Width 30\r\nCol2=Guests Integer\r\n");
    // Holds the same two records as the text file, so both sources can be run through the same
    // entries and are expected to give the same results.
    const QString sqliteFile = dbtest::makeDatabase(
        dir.filePath("visits.db"),
        {"CREATE TABLE Visits (Name VARCHAR(30), Guests INTEGER)",
         "INSERT INTO Visits VALUES ('Zoë', 2)", "INSERT INTO Visits VALUES ('Åsa', 3)"});
    struct Source {
        clsDBAddress address;
        QString table;
    };
    const Source sources[] = {{dbtest::accessAddress(sqliteFile), "Visits"},
                              {dbtest::textAddress(csv), "visits.csv"}};
    struct Case {
        const char *typed;
        const char *said;
    };
    const Case cases[] = {
        {"1.5", "\"1.5\" is not a whole number: the field Guests takes whole numbers only."},
        {"2,5", "\"2,5\" is not a number the field Guests takes: type digits only, with \".\" "
                "before the decimals and no thousands separator."},
        {"1,000", "\"1,000\" is not a number the field Guests takes: type digits only, with "
                  "\".\" before the decimals and no thousands separator."},
    };
    for (const Source &source : sources) {
        SCOPED_TRACE(source.table.toStdString());
        // Only one editor is open at a time; the one for the previous source is closed and
        // destroyed before the document is replaced.
        if (form) form->close();
        form.reset();
        document = makeLinkedDocument(source.address, source.table);
        open();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            messages->clear();
            clickCell(1, columnOf("Guests"));
            QWidget *box = QApplication::focusWidget();
            ASSERT_EQ(box, form->txtEditField);
            // Selects the old text with the keyboard, as a user would, so that the typed
            // characters replace the 2 instead of following it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(form->txtEditField->text(), c.typed) << "typed as it is";
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(shownTexts(), QStringList({c.said}));
            EXPECT_EQ(form->msgRecords->textMatrix(1, columnOf("Guests")), "2");
        }
        // A whole number is still taken.
        clickCell(2, columnOf("Guests"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Closed first, so the values are read back from the source itself. Zoë keeps 2 after
        // three refused entries and Åsa has the accepted 12.
        form->close();
        form.reset();
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(source.address));
        EXPECT_EQ(dbtest::walk(connection, source.table, QString()),
                  QStringList({"Zoë|2", "Åsa|12"}));
    }
}

// A number typed into a cell is stored only as typed, in the user's decimal form or the file's,
// where its field holds it; anything else is refused naming the field and the form or the range,
// in the user's language, and the file keeps its value. Once "1,000" was stored as 1 in a REAL
// and a CSV Double, "12abc" as 12, "7 boxes" as 7, "1.2.3" as 1.23, and a dBase N(6,0) field took
// "1.5" and wrote 2. Every file is read back through a new connection, and as its bytes.
TEST_F(DatabaseEditor, ANumberCellTakesOnlyANumberItsFieldHoldsInEitherLanguage) {
    const QString csvFolder = dir.filePath("visits.d");
    ASSERT_TRUE(QDir().mkpath(csvFolder));
    const QString csv = csvFolder + "/visits.csv";
    dbtest::writeFile(csv, "Name,Guests,Fee\r\n\"Zo\xC3\xAB\",2,1.5\r\n");
    dbtest::writeFile(csvFolder + "/schema.ini",
                      "[visits.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                      "CharacterSet=65001\r\nCol1=Name Text Width 30\r\nCol2=Guests Integer\r\n"
                      "Col3=Fee Double\r\n");
    const QString sqliteFile =
        dbtest::makeDatabase(dir.filePath("visits.db"),
                             {"CREATE TABLE Visits (Name VARCHAR(30), Guests INTEGER, Fee REAL)",
                              "INSERT INTO Visits VALUES ('Zoë', 2, 1.5)"});
    // A dBase III table: NAME C(10), GUESTS N(6,0), FEE N(8,2); one record.
    const QString dbf = dir.filePath("visits.dbf");
    {
        // The header of a dBase table is 32 bytes: the version in byte 0, the number of records
        // from byte 4, the length of the whole header from byte 8 (32 + 3 * 32 + 1 = 129) and the
        // length of a record from byte 10 (1 + 10 + 6 + 8 = 25).
        QByteArray bytes(32, '\0');
        bytes[0] = 0x03;
        bytes[4] = 1;
        bytes[8] = char(32 + 3 * 32 + 1);
        bytes[10] = char(1 + 10 + 6 + 8);
        const struct {
            const char *name;
            char type;
            int length, decimals;
        } fields[] = {{"NAME", 'C', 10, 0}, {"GUESTS", 'N', 6, 0}, {"FEE", 'N', 8, 2}};
        for (const auto &f : fields) {
            // Each field is described in 32 bytes: its name padded with zeros, the type letter at
            // 11, the length at 16 and the decimals at 17. Replacing as many bytes as the name has
            // keeps the array at 32.
            QByteArray d(32, '\0');
            d.replace(0, int(strlen(f.name)), f.name);
            d[11] = f.type;
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            bytes += d;
        }
        // 0x0D ends the field descriptions. The record starts with a blank, the mark of a record
        // that is not deleted, then come the text padded on the right and the numbers padded on
        // the left; 0x1A ends the file.
        dbtest::writeFile(dbf, bytes + '\x0D' + " Zoe            2    1.50" + '\x1A');
    }
    // Both values are filled in by one arg() call, so a per cent sign in the typed text would not
    // be taken for a place marker when the field name goes in.
    const auto notANumber = [](const QString &typed, const QString &field) {
        return QStringLiteral("\"%1\" is not a number the field %2 takes: type digits only, with "
                              "\".\" before the decimals and no thousands separator.")
            .arg(typed, field);
    };
    struct Source {
        clsDBAddress address;
        QString table, file, guests, fee;
        QString tooLarge, range; // a whole number past the field's range, and the range
        QStringList readBack;    // the record afterwards, through a new connection
    };
    // Each source has its own limits: 32 bits for the SQLite INTEGER, 16 bits for the text file's
    // Integer, and six characters for the dBase field. There the minus sign takes up one of the
    // six, so the range runs from -99999 to 999999.
    const Source sources[] = {
        {dbtest::accessAddress(sqliteFile), "Visits", sqliteFile, "Guests", "Fee", "2147483648",
         "-2147483648 to 2147483647", QStringList{"Zoë|12|2.75"}},
        {dbtest::textAddress(csv), "visits.csv", csv, "Guests", "Fee", "40000", "-32768 to 32767",
         QStringList{"Zoë|12|2.75"}},
        {dbtest::dbaseAddress(dbf), "visits", dbf, "GUESTS", "FEE", "1234567", "-99999 to 999999",
         QStringList{"Zoe|12|2.75"}},
    };
    for (const Source &source : sources) {
        SCOPED_TRACE(source.table.toStdString());
        const QString tooLarge = source.tooLarge;
        struct Case {
            int language;
            QString field, typed, said; // said: "" when taken
        };
        // Sorted by language, because a change of language reopens the editor. One entry is
        // accepted in each language, 12 in English and 2,75 in French, and together they make up
        // the record expected at the end.
        const std::vector<Case> cases = {
            {modL10::English, source.guests, "7 boxes", notANumber("7 boxes", source.guests)},
            {modL10::English, source.fee, "1,000", notANumber("1,000", source.fee)},
            {modL10::English, source.fee, "12abc", notANumber("12abc", source.fee)},
            {modL10::English, source.fee, "1.2.3", notANumber("1.2.3", source.fee)},
            {modL10::English, source.guests, "1.5",
             QStringLiteral("\"1.5\" is not a whole number: the field %1 takes whole numbers "
                            "only.")
                 .arg(source.guests)},
            {modL10::English, source.guests, tooLarge,
             QStringLiteral("\"%1\" is out of range: the field %2 takes numbers from %3.")
                 .arg(tooLarge, source.guests, source.range)},
            {modL10::English, source.guests, "12", ""},
            {modL10::French, source.guests, "1,5",
             QString::fromUtf8("« 1,5 » n'est pas un nombre entier : le champ %1 ne prend que "
                               "des nombres entiers.")
                 .arg(source.guests)},
            {modL10::French, source.fee, "1 000",
             QString::fromUtf8("« 1 000 » n'est pas un nombre que le champ %1 accepte : tapez "
                               "uniquement des chiffres, avec « , » ou « . » avant les décimales "
                               "et sans séparateur des milliers.")
                 .arg(source.fee)},
            {modL10::French, source.fee, "2,75", ""},
        };
        // No case has the language -1, so the first one opens the editor. After that it is
        // reopened only when the language changes, and the store is opened before the document is
        // linked.
        int language = -1;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            if (c.language != language) {
                if (form) form->close();
                form.reset();
                language = c.language;
                modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), language);
                document = makeLinkedDocument(source.address, source.table);
                open();
            }
            // Read again for every case, since an accepted entry changes the file and the next
            // refusal must be measured against that newer state.
            const QByteArray before = dbtest::readFile(source.file);
            messages->clear();
            clickCell(1, columnOf(c.field));
            QWidget *box = QApplication::focusWidget();
            ASSERT_EQ(box, form->txtEditField);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(shownTexts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
            if (!c.said.isEmpty()) {
                EXPECT_EQ(dbtest::readFile(source.file), before) << "the file as it was";
            }
        }
        form->close();
        form.reset();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        modL10::useLanguageInQt(modL10::English);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(source.address));
        EXPECT_EQ(dbtest::walk(connection, source.table, QString()), source.readBack);
    }
    // The header line, the quotes and the line ends are as they were, and the French 2,75 is
    // written with a point.
    EXPECT_EQ(dbtest::readFile(csv), "Name,Guests,Fee\r\n\"Zo\xC3\xAB\",12,2.75\r\n");
    // The numbers are still aligned to the right in fields of 6 and 8 characters, and the end mark
    // follows the record directly.
    EXPECT_TRUE(dbtest::readFile(dbf).endsWith(" Zoe           12    2.75\x1A"));
}

TEST_F(DatabaseEditor, EditRecordOpensTheSelectedRecordAndShowsTheChange) {
    open();
    clickCell(2, columnOf("Name"));
    // Closes the cell's editor and keeps row 2 current, which is the record the edit button opens.
    QTest::keyClick(form->txtEditField, Qt::Key_Escape);
    QStringList read;
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        EXPECT_EQ(dialog.windowTitle(), "Update Record in People");
        EXPECT_EQ(dialog.mode(), 2);
        for (const char *f : {"Name", "Age", "Small", "Score", "Member"})
            read << recordRow(dialog, f).text->text();
        recordRow(dialog, "Age").text->setText("41");
        recordRow(dialog, "Member").flag->setCurrentIndex(1);
        dialog.cmdAdd_Click();
    });
    form->cmdEditRecord->click();
    EXPECT_EQ(read, QStringList({"Bob", "40", "2", "5.5", "False"}));
    // The three values joined without separators: Bob, 41 and 1 make "Bob411".
    EXPECT_EQ(sqlite(path, "select Name || Age || Member from People where rowid = 2"), "Bob411");
    EXPECT_EQ(gridRow(2).mid(0, 5), QStringList({"Bob", "41", "2", "5.5", "True"}));
    EXPECT_EQ(gridRow(1).value(0), "Ann") << "the others stay";
    EXPECT_EQ(form->msgRecords->row(), 2);
    EXPECT_EQ(form->msgRecords->col(), 1);

    // A change the table refuses is reported and the record stays as stored.
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        recordRow(dialog, "Age").text->setText("200"); // the table's check wants less than 150
        dialog.cmdAdd_Click();
        // The refused update leaves the dialog open, so it has to be closed explicitly; after the
        // accepted change above that was not needed.
        dialog.cmdClose_Click();
    });
    form->cmdEditRecord->click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains("CHECK", Qt::CaseInsensitive))
        << messages->shown()[0].text.toStdString();
    EXPECT_EQ(sqlite(path, "select Age from People where rowid = 2"), "41");
    EXPECT_EQ(form->msgRecords->textMatrix(2, columnOf("Age")), "41");

    // A table without records: nothing to edit.
    dbtest::makeDatabase(path, {"CREATE TABLE Empty (A INTEGER)"});
    messages->queueAnswer(kYes);
    // The table was created from outside the editor, so the list has to be refreshed before the
    // new name can be picked. The Yes is queued beforehand.
    form->lblRefresh_Click();
    selectTable("Empty");
    EXPECT_FALSE(form->cmdEditRecord->isEnabled());
    // Called directly, because the button is disabled and a click on it would do nothing. The
    // dialog count stays at the two from the edits above.
    form->editRecord();
    EXPECT_EQ(shownTexts().last(), "The currently selected table does not contain any records.");
    EXPECT_EQ(runner->shownDialogs().size(), 2);
}

TEST_F(DatabaseEditor, ADoubleClickOnARowEditsItsRecordOrAddsOne) {
    // The click that opens a cell's editor and the double click on it are one double click,
    // however long the machine takes to open the editor.
    const lwtest::LongDoubleClickInterval doubleClick;
    // A second page, so that grid rows and record numbers differ.
    const QString file = dir.filePath("pages.db");
    dbtest::makeDatabase(file, {"CREATE TABLE Big (N INTEGER, T VARCHAR(10))",
                                "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                "WHERE n < 1004) INSERT INTO Big SELECT n, 'row' || n FROM r"});
    document = makeLinkedDocument(dbtest::accessAddress(file), "Big", "<<T>>");
    open();
    // The second page shows records 1001 to 1004 in rows 1 to 4, with the blank row in row 5. Code
    // that took the row for the record number would open row2 instead of row1002.
    form->cmdNextPage->click();
    ASSERT_EQ(form->statusText("RECORD_POSITION"), "Record: 1001-1004 of 1004");
    struct Case {
        const char *how;
        int row;
        const char *title;
        QString read; // the T row of the dialog as it opened
    };
    const Case cases[] = {
        {"on the cell's editor", 2, "Update Record in Big", "row1002"},
        {"on the record number", 3, "Update Record in Big", "row1003"},
        {"on the blank row's number", 5, "Add Record(s) to Big", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QString title;
        QString read;
        runner->addAnswer([&](QDialog &d) {
            auto &dialog = dynamic_cast<frmRecord &>(d);
            title = dialog.windowTitle();
            read = recordRow(dialog, "T").text->text();
            dialog.cmdClose_Click();
        });
        // Here the first click opens a text box over the cell, so the double click arrives at that
        // box and not at the grid. The other cases double-click the record number beside the row.
        if (c.row == 2) {
            clickCell(c.row, 2);
            ASSERT_EQ(QApplication::focusWidget(), form->txtEditField);
            QTest::mouseDClick(form->txtEditField, Qt::LeftButton);
        } else {
            // The sections of this header count from 0 without the grid's header row, hence row -
            // 1. The click goes to the middle of the section's height.
            QHeaderView *numbers = form->msgRecords->verticalHeader();
            const int y =
                numbers->sectionViewportPosition(c.row - 1) + numbers->sectionSize(c.row - 1) / 2;
            QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(5, y));
        }
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(read, c.read);
    }
    EXPECT_EQ(runner->shownDialogs().size(), 3);

    // Editing on the second page writes the record the row shows.
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        recordRow(dialog, "T").text->setText("changed");
        dialog.cmdAdd_Click();
    });
    // Row 4 of this page is record 1004, and the query below confirms that this record and no
    // other received the new text.
    clickCell(4, 1);
    QTest::mouseDClick(form->txtEditField, Qt::LeftButton);
    EXPECT_EQ(sqlite(file, "select N from Big where T = 'changed'"), "1004");
    EXPECT_EQ(form->msgRecords->textMatrix(4, 2), "changed");
    EXPECT_EQ(form->statusText("RECORD_POSITION"), "Record: 1001-1004 of 1004");
}

using DatabaseEditorOnServer = pgtest::PostgresTest;

TEST_F(DatabaseEditorOnServer, EditsAPostgreSQLTableThroughODBC) {
    modSampleDocuments::registerClasses();
    clsDocumentDBSettings::install();
    // The table is dropped first, because the server may still have it from an earlier run, and
    // creating it would then fail.
    run({"DROP TABLE IF EXISTS editor_people",
         "CREATE TABLE editor_people (name VARCHAR(20), age INTEGER, member BOOLEAN)",
         "INSERT INTO editor_people VALUES ('Ann', 34, true), ('Bob', 40, false)"});
    modSampleDocuments::Stock stock;
    auto doc = modSampleDocuments::makeDocument(stock, QString());
    auto *settings =
        std::dynamic_pointer_cast<clsDocumentDBSettings>(doc->getDBSettings())->getSettings();
    // A local copy of the address, because the settings are given a pointer to it; the same copy
    // serves the checking connection at the end.
    const clsDBAddress a = address();
    settings->setDBAddress(&a);
    ASSERT_TRUE(settings->linkToTable("editor_people"));
    frmDBEditor form;
    form.initializeEditor(doc);
    form.resize(900, 500);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, lwtest::kStateWaitMs));
    EXPECT_TRUE(form.fraTablesButtons->isHidden()) << "no table buttons for ODBC";
    EXPECT_TRUE(form.cmdAddField->isHidden());
    EXPECT_EQ(form.lblFieldsButtonMessage->text(),
              "Field manipulation is not supported for ODBC: Data Source Name types.");
    FlexGrid *grid = form.msgRecords;
    // The header, two records and the blank row.
    ASSERT_EQ(grid->rows(), 4);
    auto click = [&](int row, int col) {
        const QModelIndex index = grid->model()->index(grid->viewRow(row), grid->viewColumn(col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    };
    // Column 2 is age, so this edits the age in the second row. The click on row 3 further down
    // goes to the blank row and starts a new record with a name alone.
    click(2, 2);
    ASSERT_EQ(QApplication::focusWidget(), form.txtEditField);
    form.txtEditField->selectAll();
    QTest::keyClicks(form.txtEditField, "41");
    QTest::keyClick(form.txtEditField, Qt::Key_Return);
    click(3, 1);
    QTest::keyClicks(form.txtEditField, "Cy");
    QTest::keyClick(form.txtEditField, Qt::Key_Return);
    // The text after << is evaluated only when the expectation fails, so the first message is
    // fetched only if there is one.
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();

    // A record added and one edited through the record dialog.
    auto runner = std::make_shared<common::ScriptedDialogRunner>();
    // This fixture does not install a runner of its own, so the test does it here and takes it out
    // again after the last dialog.
    common::setDialogRunner(runner);
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        // The rows follow the table's columns: name, age, member. The assertion guards the access
        // by index below; when it fails it leaves this answer, not the whole test.
        ASSERT_EQ(dialog.rows().size(), 3u);
        dialog.rows()[0].text->setText("Dee");
        dialog.rows()[1].text->setText("25");
        messages->queueAnswer(7); // no more records
        dialog.cmdAdd_Click();
    });
    form.cmdAddRecord->click();
    ASSERT_EQ(grid->rows(), 6) << "the new record is shown";
    // Ann is looked up by name, because without an ORDER BY the server promises no order, and an
    // updated row may come back in another place.
    int ann = 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 1) == "Ann") ann = r;
    ASSERT_GT(ann, 0);
    QString read;
    runner->addAnswer([&](QDialog &d) {
        auto &dialog = dynamic_cast<frmRecord &>(d);
        read = dialog.rows()[0].text->text();
        dialog.rows()[1].text->setText("35");
        dialog.cmdAdd_Click();
    });
    const lwtest::LongDoubleClickInterval doubleClick;
    click(ann, 1);
    QTest::mouseDClick(form.txtEditField, Qt::LeftButton);
    common::setDialogRunner(nullptr);
    EXPECT_EQ(read, "Ann");
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmRecord", "frmRecord"}));
    // The one message is the question after Add. The update that followed asks nothing and reports
    // nothing.
    EXPECT_EQ(messages->shown().size(), 1u) << "only the question to add more";
    form.close();

    // Read back on a connection of its own.
    clsDBConnection check;
    ASSERT_TRUE(check.openConnection(a));
    clsDBFilter filter;
    filter.setTargetTable("editor_people");
    const auto records = check.fetchDBRecordset(&filter);
    ASSERT_TRUE(records);
    QStringList rows;
    // Record positions count from 1, so the loop runs up to and including the number of records.
    for (int i = 1; i <= records->getNumberOfRecords(); ++i) {
        ASSERT_TRUE(records->setRecordPosition(i));
        rows << records->getFieldValue("name").toString() + ":" +
                    records->getFieldValue("age").toString();
    }
    // Sorted here, because the order in which the server returns the rows is not fixed.
    rows.sort();
    // Both ways of editing are covered: Bob and Cy went through the cells, Dee and Ann through the
    // dialog. Cy was given no age, and it reads as 0 through this recordset.
    EXPECT_EQ(rows, QStringList({"Ann:35", "Bob:41", "Cy:0", "Dee:25"}));
}
} // namespace
