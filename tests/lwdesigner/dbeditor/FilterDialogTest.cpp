// The filter and sort dialog's frame: the checks made at OK with their messages, the custom
// statement checked without running it, the two modes, and the launcher that copies the result.
#include "FilterDialogSupport.h"

#include "database/clsDBRecordset.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "foundation/clsArrayList.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modAccessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

using dbeditortest::FilterDialogTest;

namespace {
// Appends one complete condition row to the filter, so the order of calls is the order of the grid
// rows: the first call fills row 1, the second row 2. Nothing is checked here, which lets a test
// store a row the dialog must refuse, such as an empty field with compare -1. Compare 4 on Age
// with "35" comes out in the statement as [Age] > 35.
void addCriterion(clsDBFilter &filter, const QString &field, int32_t compare, const QString &value,
                  int32_t link = 0) {
    auto c = std::make_shared<clsFilterCriteria>();
    c->setBegParanthesis("");
    c->setFieldName(field);
    c->setCompareMethod(compare);
    c->setFieldValue(value);
    c->setEndParanthesis("");
    c->setLogicalOperation(link);
    filter.getFilterCriteria()->add(c);
}
// The sort counterpart of addCriterion: one call makes one key, kept in call order. An order of 0
// stands for a key whose order was not chosen, which OK refuses.
void addKey(clsDBFilter &filter, const QString &field, int32_t order, int32_t link = 0) {
    auto k = std::make_shared<clsSortCriteria>();
    k->setSortOnField(field);
    k->setSortOrder(order);
    k->setLogicalOperation(link);
    filter.getSortCriteria()->add(k);
}

// The rows of People, read past the program.
int countPeople(const QString &path) {
    // Stays -1 when the file cannot be opened or the query gives no row, so a failed read cannot
    // pass for a count, not even for an emptied table's 0.
    int count = -1;
    {
        // A connection name of its own keeps this read apart from the connection the dialog uses.
        // The inner block ends the lives of the database handle and the query before the name is
        // removed; Qt warns that the connection is still in use when either of them outlives it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query("select count(*) from People", db);
            if (query.next()) count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("count");
    return count;
}
} // namespace

// Each case stores a filter the dialog must refuse, opens the dialog on it and presses OK without
// touching anything else. A refusal shows as exactly one message, an exit status still 0 and a
// dialog still visible.
TEST_F(FilterDialogTest, OkRefusesEmptyIncompleteAndInvalidCriteriaWithTheirMessages) {
    // The function fills a new filter with the case's faulty state; the message is written as
    // shownMessages() joins it, title, colon and text.
    struct Case {
        const char *name;
        std::function<void(clsDBFilter &)> stored;
        QString message;
    };
    const Case cases[] = {
        {"one empty filter row", [](clsDBFilter &f) { f.setApplyMatchCondition(true); },
         "Empty Filter Criteria: No criteria was specified."},
        {"a second row empty",
         [](clsDBFilter &f) {
             // Row 1 is complete but has link 0, so nothing in it says whether another row
             // follows; the empty row 2 is what OK complains of.
             addCriterion(f, "Age", 4, "30");
             addCriterion(f, "", -1, "");
             f.setApplyMatchCondition(true);
         },
         "Invalid Filter Criteria: One or more fields may be empty.\r\nRow 2 is empty: fill in "
         "its field name, comparison and value, or pick END in the Combine cell of row 1."},
        {"a field missing from the table",
         [](clsDBFilter &f) {
             addCriterion(f, "Height", 4, "30");
             f.setApplyMatchCondition(true);
         },
         "Labelwright: Either one or more of the fields are not present \r\nor the compare method "
         "is invalid.\r\nRow 1: the table People has no field \"Height\"."},
        {"no sort key", [](clsDBFilter &f) { f.setApplySortCondition(true); },
         "Empty Sort Criteria: No criteria was specified."},
        {"a key without order",
         [](clsDBFilter &f) {
             // The field is there and the order is 0, so the key is half filled: this gives the
             // message for empty fields, not the one for a list without keys.
             addKey(f, "Age", 0);
             f.setApplySortCondition(true);
         },
         "Invalid Sort Criteria: One or more fields may be empty."},
        {"a field sorted twice",
         [](clsDBFilter &f) {
             // The two keys differ in their order, 1 and 2, and are refused all the same: the
             // field name alone decides what counts as a duplicate.
             addKey(f, "Age", 1, 2);
             addKey(f, "Age", 2, 1);
             f.setApplySortCondition(true);
         },
         "Labelwright: The same field cannot be specified more than one time."},
    };
    for (const Case &c : cases) {
        // Starts without rows or ticked conditions, so what one case stored cannot add to the next
        // one's message once this is assigned over the fixture's filter.
        clsDBFilter stored;
        stored.setTargetTable("People");
        c.stored(stored);
        filter.assignObject(stored);
        // The messages are compared as a whole list, so those of the case before have to go first.
        messages->clear();
        open();
        QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
        EXPECT_EQ(shownMessages(), QStringList({c.message})) << c.name;
        EXPECT_EQ(form->getExitStatus(), 0) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;
        // Row 1 was stored with link 0; after the refused OK its Combine cell reads END, so the
        // dialog has completed that row although it did not accept the filter.
        if (QString(c.name) == "a second row empty") {
            EXPECT_EQ(criteria()->textMatrix(1, 5), "END") << "the complete row above is ended";
        }
    }
}

// A condition OK refuses is told with its row, the cell or field, the value and what is
// expected, under the dialog's own first line; each condition is built with clicks, picks and
// typing.
TEST_F(FilterDialogTest, OkNamesTheRowFieldAndValueOfTheConditionItRefuses) {
    // The expected texts spell a date as mm/dd/yyyy, so the locale is fixed for the cases. The
    // value held here is put back after them.
    const QByteArray savedLocale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const QString emptyFirst = "Invalid Filter Criteria: One or more fields may be empty.\r\n";
    const QString invalidFirst = "Labelwright: Either one or more of the fields are not present "
                                 "\r\nor the compare method is invalid.\r\n";
    // A step of the user's work in grid coordinates, where row 0 is the heading and conditions
    // start at row 1. Column 1 is the field, 2 the comparison, 3 the value and 5 the Combine cell.
    struct Cell {
        int row, col;
        const char *picked; // from the cell's list, or typed into the value editor
    };
    // The cells are worked through in the order listed, and that order matters: picking AND or OR
    // in the Combine cell of row 1 is what adds row 2, so it has to come before any click on row
    // 2.
    struct Case {
        const char *name;
        std::vector<Cell> cells;
        QString said; // the messages, one a line
    };
    const Case cases[] = {
        {"a day February does not have",
         {{1, 1, "Born"}, {1, 2, "On"}, {1, 3, "2/30/1960"}},
         invalidFirst + "Row 1: \"2/30/1960\" is not a date: type the field Born as mm/dd/yyyy."},
        // Refused as the value editor is left, naming what the field takes: OK then finds the
        // value empty.
        {"a minus sign alone",
         {{1, 1, "Age"}, {1, 2, ">"}, {1, 3, "-"}},
         "Invalid Number: \"-\" is not a whole number: the value must be a whole number from "
         "-2147483648 to 2147483647.\r\nThe previous value has been put back.\n" +
             emptyFirst +
             "Row 1: the cell \"Value\" is empty; a condition needs a field name, a comparison "
             "and a value (Begin, End and Combine may stay empty)."},
        {"a second row without a comparison",
         {{1, 1, "Name"},
          {1, 2, "Starts With"},
          {1, 3, "Zoë"},
          {1, 5, "AND"},
          {2, 1, "Age"},
          {2, 3, "40"}},
         emptyFirst + "Row 2: the cell \"Criteria\" is empty; a condition needs a field name, a "
                      "comparison and a value (Begin, End and Combine may stay empty)."},
        {"the row an AND added left empty",
         {{1, 1, "Name"}, {1, 2, "Contains"}, {1, 3, "ë"}, {1, 5, "OR"}},
         emptyFirst + "Row 2 is empty: fill in its field name, comparison and value, or pick END "
                      "in the Combine cell of row 1."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The box must start clear because the click on it below toggles it: with a stored true
        // that click would switch the conditions off, and OK would have none to refuse. The rows
        // are emptied too, so that each case builds its own from row 1.
        filter.setApplyMatchCondition(false);
        filter.getFilterCriteria()->clear();
        messages->clear();
        open();
        clickCheckBox(form->ui.chkApplyMatchCondition);
        for (const Cell &cell : c.cells) {
            clickCell(criteria(), cell.row, cell.col);
            // The value is typed into a text editor, while the other columns used here offer a
            // list to pick from. The check that the editor has the focus comes first, as the keys
            // go to whatever control is focused.
            if (cell.col == 3) {
                ASSERT_EQ(editor(), form->ui.txtEditField);
                // The texts hold letters beyond ASCII, such as the "ë" of Zoë, so they are decoded
                // as UTF-8 before typeText sends them character by character.
                typeText(QString::fromUtf8(cell.picked));
            } else {
                pick(QString::fromUtf8(cell.picked));
            }
            // Leaves the editor before the next cell is clicked. What was typed is not lost by it:
            // the first case is refused with "2/30/1960" quoted from the cell. For the lone minus
            // sign this step brings the first of its two messages, and OK the second.
            key(Qt::Key_Escape);
        }
        QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
        // Joined with a line feed, the separator the expected text has between two messages, so
        // their number and order are compared as well.
        EXPECT_EQ(shownMessages().join(u'\n'), c.said);
        EXPECT_EQ(form->getExitStatus(), 0);
        EXPECT_TRUE(form->isVisible());
    }
    // A null array means the variable was not set at all, which differs from set but empty, so it
    // is removed rather than set to an empty text.
    if (savedLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", savedLocale);
}

// Types each statement into the custom query box and presses OK. An accepted one ends the dialog
// with -1, a refused one leaves 0 and the dialog open; in both cases the row count, read over a
// separate connection, must not move.
TEST_F(FilterDialogTest, ACustomStatementIsCheckedWithoutRunningIt) {
    struct Case {
        const char *statement;
        bool accepted;
    };
    // The writing statements take different shapes: a plain delete, one inside a with clause that
    // is then selected from, one after a harmless select, and an update that returns rows. Judging
    // by the first word or by whether rows come back would therefore let some of them through.
    const Case cases[] = {
        {"delete from People", false},
        {"with d as (delete from People returning *) select * from d", false},
        {"select * from People; delete from People", false},
        {"update People set Age = 0 returning *", false},
        {"select * from People where Age > 35", true},
        // No statement: refused once here, not told as a connection fault at each later read.
        {"   ", false},
        {"", false},
    };
    for (const Case &c : cases) {
        messages->clear();
        open();
        clickCheckBox(form->ui.optUseCustomQuery);
        ASSERT_TRUE(form->ui.txtCustomQuery->isEnabled());
        // The statement the conditions made, carried over, replaced by what is typed.
        form->ui.txtCustomQuery->selectAll();
        // Without this the carried-over statement would still stand in the box, and for the two
        // blank cases OK would find a valid query instead of nothing.
        QTest::keyClick(form->ui.txtCustomQuery, Qt::Key_Delete);
        QTest::keyClicks(form->ui.txtCustomQuery, c.statement);
        QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
        EXPECT_EQ(form->getExitStatus(), c.accepted ? -1 : 0) << c.statement;
        // The fixture inserts three people, so 3 is right for refused and accepted statements
        // alike.
        EXPECT_EQ(countPeople(path), 3) << c.statement << ": the table is unchanged";
        if (!c.accepted) {
            // One message, the data source's reason: not that and a list of guesses after it.
            ASSERT_EQ(messages->shown().size(), 1u) << c.statement;
            EXPECT_TRUE(form->isVisible()) << c.statement;
            // Trimming sends both the spaces and the empty text here. They have a title and text
            // of their own and put the focus back in the box for typing, so the checks for an
            // invalid statement are skipped.
            if (QString(c.statement).trimmed().isEmpty()) {
                EXPECT_EQ(shownMessages(),
                          QStringList({"Empty SQL Statement: No SQL statement was typed. Type one "
                                       "that reads the records, or choose Specify Conditions."}));
                EXPECT_EQ(QApplication::focusWidget(), form->ui.txtCustomQuery);
                continue;
            }
            EXPECT_EQ(messages->shown().back().title, "Invalid SQL Statement") << c.statement;
            if (QLatin1String(c.statement) == QLatin1String("delete from People")) {
                EXPECT_EQ(messages->shown().back().text,
                          "The statement is not one query that only reads records; it was not "
                          "run.");
            }
        } else {
            const auto result = form->getDBFilter();
            EXPECT_TRUE(result->getUseCustomQuery());
            // The stored query is the typed text without blanks at its ends.
            EXPECT_EQ(result->getCustomQuery(), QString(c.statement).trimmed());
        }
    }
    // The form is still the last case's dialog, with the custom mode chosen. Fetching with its
    // result must give the rows of the query set here: O'Brien with 51 and Bob with 40 pass Age >
    // 35, Ann with 34 does not.
    const auto result = form->getDBFilter();
    result->setCustomQuery("select * from People where Age > 35");
    const auto records = connection->fetchDBRecordset(result.get());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->getNumberOfRecords(), 2);
}

// Follows the statement box through each change of mode: the conditions are written into it as
// SQL, while text typed into it never changes the conditions.
TEST_F(FilterDialogTest, SwitchingModesCarriesTheConditionsStatementOverButNeverBack) {
    addCriterion(filter, "Age", 4, "35", 1);
    filter.setApplyMatchCondition(true);
    // Compares with 1 where the condition has 35, so the statement shown tells which of the two it
    // came from.
    filter.setCustomQuery("select * from [People] where [Age] > 1");
    open();
    EXPECT_EQ(statement(), "select * from [People] where [Age] > 1") << "as stored at the last OK";
    EXPECT_EQ(form->windowTitle(), "Filter and Sort [Table: People]");
    clickCheckBox(form->ui.optUseCustomQuery);
    EXPECT_EQ(statement(), "select * from [People] where [Age] > 35");
    EXPECT_FALSE(form->ui.fraFilterAndSort->isEnabled());
    QTest::keyClicks(form->ui.txtCustomQuery, " and [Name] = 'Bob'");
    // Going back drops the typed "and [Name] = 'Bob'" and shows the statement made from the
    // conditions again.
    clickCheckBox(form->ui.optFilterAndSort);
    EXPECT_EQ(statement(), "select * from [People] where [Age] > 35");
    EXPECT_FALSE(form->ui.txtCustomQuery->isEnabled());
    // The box was ticked from the stored filter, so this click clears it: the grid is disabled and
    // the where clause leaves the statement.
    clickCheckBox(form->ui.chkApplyMatchCondition);
    EXPECT_FALSE(criteria()->isEnabled());
    EXPECT_EQ(criteria()->textStyleFixed(), 4);
    EXPECT_EQ(statement(), "select * from [People]");
    // A cleared box keeps its rows in the result.
    const auto result = form->getDBFilter();
    EXPECT_FALSE(result->getApplyMatchCondition());
    EXPECT_EQ(result->getFilterCriteria()->getNumberOfItems(), 1);
    EXPECT_FALSE(result->getUseCustomQuery());
    EXPECT_EQ(result->getCustomQuery(), "select * from [People]");
}

TEST_F(FilterDialogTest, ATableThatCannotBeReadKeepsTheDialogOpenWithoutSayingTheFilterWasReset) {
    // A table that is gone since the filter was made; both boxes clear.
    filter.setTargetTable("Gone");
    // Age would be a valid condition in People, but it is not applied here, so the one message at
    // OK comes from the table and not from this row.
    addCriterion(filter, "Age", 4, "35", 1);
    open();
    QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
    EXPECT_EQ(form->getExitStatus(), 0);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_FALSE(messages->shown()[0].text.contains("The filter has been reset"))
        << messages->shown()[0].text.toStdString();
    // One heading row and the one stored condition.
    EXPECT_EQ(criteria()->rows(), 2) << "the conditions stay";
}

// Runs the launcher with scripted users. An answer must be queued before the launcher is called,
// since it acts on the dialog while that call is running; the call then returns 0 for Cancel and
// -1 for OK.
TEST_F(FilterDialogTest, TheLauncherCopiesTheResultOnOkOnly) {
    auto runner = std::make_shared<common::ScriptedDialogRunner>();
    common::setDialogRunner(runner);
    addCriterion(filter, "Age", 4, "35", 1);
    // Cancel: the caller's filter stays as it was.
    runner->addAnswer([](QDialog &d) {
        // The cast relies on the launcher showing a frmDBFilter, which the list of shown dialogs
        // confirms further down. The click is written out because these lambdas capture nothing
        // and so cannot call the fixture's clickCheckBox.
        auto &shown = static_cast<frmDBFilter &>(d);
        QTest::mouseClick(shown.ui.chkApplyMatchCondition, Qt::LeftButton, {},
                          QPoint(8, shown.ui.chkApplyMatchCondition->height() / 2));
        QTest::mouseClick(shown.ui.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(modDialogs::showDBFilterDialog("People", connection, &filter), 0);
    // The box was ticked in the dialog before Cancel, so a false here shows that the dialog's
    // changes did not reach the caller's filter.
    EXPECT_FALSE(filter.getApplyMatchCondition());
    // OK: the result replaces it.
    runner->addAnswer([](QDialog &d) {
        auto &shown = static_cast<frmDBFilter &>(d);
        QTest::mouseClick(shown.ui.chkApplyMatchCondition, Qt::LeftButton, {},
                          QPoint(8, shown.ui.chkApplyMatchCondition->height() / 2));
        QTest::mouseClick(shown.ui.cmdOk, Qt::LeftButton);
    });
    EXPECT_EQ(modDialogs::showDBFilterDialog("People", connection, &filter), -1);
    EXPECT_TRUE(filter.getApplyMatchCondition());
    EXPECT_EQ(connection->getNumOfRecords(&filter), 2); // O'Brien and Bob
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmDBFilter", "frmDBFilter"}));

    // Nothing is shown without a table or an open connection.
    EXPECT_EQ(modDialogs::showDBFilterDialog("", connection, &filter), 0);
    EXPECT_EQ(
        modDialogs::showDBFilterDialog("People", std::make_shared<clsDBConnection>(), &filter), 0);
    // Still the two dialogs from Cancel and OK: both refused calls returned 0 before anything was
    // shown, each with one message.
    EXPECT_EQ(runner->shownDialogs().size(), 2);
    QStringList texts;
    for (const auto &m : messages->shown()) texts << m.text;
    // The whole list is compared, so it also shows that the Cancel and OK runs gave no message.
    EXPECT_EQ(texts, QStringList({"No table is selected to filter.",
                                  "Please verify the database settings."}));
    // The runner is shared beyond this test, so the script is taken out again before other tests
    // open dialogs.
    common::setDialogRunner(nullptr);
}

// Also the dialog's pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots) they are
// saved there as frmDBFilter-conditions.png and frmDBFilter-custom.png.
TEST_F(FilterDialogTest, EditorsLieExactlyOverTheirCells) {
    // Two stored conditions give the grid rows 1 and 2, so that a list editor can be checked in
    // one row and the value editor in the other.
    addCriterion(filter, "Name", 12, "O'", 3);
    addCriterion(filter, "Age", 5, "40", 1);
    filter.setApplyMatchCondition(true);
    auto sortKey = std::make_shared<clsSortCriteria>();
    sortKey->setSortOnField("Age");
    sortKey->setSortOrder(2);
    sortKey->setLogicalOperation(1);
    filter.getSortCriteria()->add(sortKey);
    filter.setApplySortCondition(true);
    open();
    form->synchronizeSQLStatement();
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    for (const auto &[row, col, name] :
         {std::tuple{1, 2, "cboCompareMethod"}, std::tuple{2, 3, "txtEditField"}}) {
        clickCell(criteria(), row, col);
        ASSERT_EQ(editorName(), name);
        const QModelIndex index =
            criteria()->model()->index(criteria()->viewRow(row), criteria()->viewColumn(col));
        // The cell's rectangle is relative to the grid's viewport and the editor's position to its
        // own parent. Both are turned into screen coordinates before they are compared, with the
        // size included, so an editor one pixel off or too small fails.
        const QRect cell = criteria()->visualRect(index);
        EXPECT_EQ(QRect(editor()->mapToGlobal(QPoint()), editor()->size()),
                  QRect(criteria()->viewport()->mapToGlobal(cell.topLeft()), cell.size()))
            << name;
    }
    // Taken while the value editor of row 2 is still open, so the picture shows it in place;
    // Escape leaves it only afterwards.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(form->grab().save(folder + "/frmDBFilter-conditions.png"));
    }
    key(Qt::Key_Escape);
    clickCheckBox(form->ui.optUseCustomQuery);
    if (!folder.isEmpty()) {
        EXPECT_TRUE(form->grab().save(folder + "/frmDBFilter-custom.png"));
    }
}

namespace {
// The accessible node of the widget found by walking down from the window, as a screen reader
// walks; nullptr when the walk does not reach it.
QAccessibleInterface *reached(QAccessibleInterface *node, const QWidget *widget) {
    if (!node) return nullptr;
    if (node->object() == widget) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *found = reached(node->child(i), widget)) return found;
    return nullptr;
}
} // namespace

// An open in-place editor is reached from the dialog under its own name, the value editor with
// the text interface that reads what it holds.
TEST_F(FilterDialogTest, OpenEditorsAreReachedByScreenReadersUnderTheirNames) {
    modAccessibility::install(); // as the designer does at its start
    addCriterion(filter, "Name", 12, "O'", 3);
    filter.setApplyMatchCondition(true);
    // Both boxes are ticked because a grid whose box is clear is disabled and would not open an
    // editor. No sort key is stored, yet row 1 of the sort grid can be clicked.
    filter.setApplySortCondition(true);
    open();
    // The flag chooses the grid, since column 1 holds the field list in the conditions and the
    // sort order in the sort grid. The last two texts are the editor's object name and the name a
    // screen reader is given.
    struct Case {
        bool sort;
        int col;
        const char *editor;
        const char *name;
    };
    const Case cases[] = {{false, 1, "cboFieldNames", "Field to compare"},
                          {false, 2, "cboCompareMethod", "Comparison"},
                          {false, 3, "txtEditField", "Value to compare with"},
                          {true, 1, "cboSortOrder", "Sort order"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editor);
        clickCell(c.sort ? sortKeys() : criteria(), 1, c.col);
        ASSERT_EQ(editorName(), c.editor);
        // Looked up after the click, once the editor is open and has the focus, and again for each
        // case.
        QAccessibleInterface *node =
            reached(QAccessible::queryAccessibleInterface(form.get()), editor());
        ASSERT_NE(node, nullptr) << "not in the accessibility tree";
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
        EXPECT_FALSE(node->state().invisible);
        if (QString(c.editor) == "txtEditField") {
            ASSERT_NE(node->textInterface(), nullptr);
            // Typed after the node was found, so the text interface has to report the present
            // contents and not those at the time of the lookup. The cell already holds "O'", hence
            // only the end of the text is checked against "Ann", and the interface against the
            // whole.
            QTest::keyClicks(editor(), "Ann");
            const QString held = qobject_cast<QLineEdit *>(editor())->text();
            EXPECT_TRUE(held.endsWith("Ann")) << held.toStdString();
            EXPECT_EQ(node->textInterface()->text(0, node->textInterface()->characterCount()),
                      held);
        }
        key(Qt::Key_Escape);
    }
    // Undoes the install at the start, so later tests run without it.
    modAccessibility::uninstall();
}
