// The filter-criteria grid edited in place: building a condition with the mouse and the keyboard,
// the rows the Combine column adds and removes, what picking a field does to its row, the value
// editor's key filter, and moving between cells.
#include "FilterDialogSupport.h"
#include "TestSupport.h"

#include "database/clsDBRecordset.h"
#include "database/clsFilterCriteria.h"
#include "foundation/clsArrayList.h"

#include "lwdesigner/dbeditor/modCriteriaTexts.h"
#include "text/modL10.h"

#include "database/widgets/modFlexGrid.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

using dbeditortest::FilterDialogTest;

namespace {
void addStoredCriterion(clsDBFilter &filter, const QString &field, int32_t compare,
                        const QString &value, int32_t link = 1) {
    auto c = std::make_shared<clsFilterCriteria>();
    c->setBegParanthesis("");
    c->setFieldName(field);
    c->setCompareMethod(compare);
    c->setFieldValue(value);
    c->setEndParanthesis("");
    c->setLogicalOperation(link);
    filter.getFilterCriteria()->add(c);
}
} // namespace

TEST_F(FilterDialogTest, AConditionBuiltByClickingPickingAndTypingSelectsItsRecords) {
    open();
    clickCheckBox(form->ui.chkApplyMatchCondition);
    ASSERT_TRUE(criteria()->isEnabled());
    clickCell(criteria(), 1, 1);
    EXPECT_EQ(editor(), form->ui.cboFieldNames);
    pick("Name");
    key(Qt::Key_Tab);
    EXPECT_EQ(editor(), form->ui.cboCompareMethod);
    pick("Starts With");
    key(Qt::Key_Tab);
    ASSERT_EQ(editor(), form->ui.txtEditField);
    QTest::keyClicks(editor(), "O'");
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->ui.txtEditField->isVisible());
    EXPECT_EQ(editor(), criteria());
    EXPECT_EQ(row(criteria(), 1), QStringList({"", "Name", "Starts With", "O'", "", ""}));
    EXPECT_EQ(statement().toStdString(), "select * from [People] where [Name] like 'O''%'");

    QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
    EXPECT_EQ(form->getExitStatus(), -1);
    EXPECT_EQ(criteria()->textMatrix(1, 5), "END"); // completed by OK
    const auto result = form->getDBFilter();
    const auto records = connection->fetchDBRecordset(result.get());
    ASSERT_TRUE(records && records->hasSameDBFilter(result.get()));
    ASSERT_EQ(records->getNumberOfRecords(), 1);
    records->setRecordPosition(1);
    EXPECT_EQ(records->getFieldValue("Name").toString(), "O'Brien");
}

// A click that leaves an open cell editor acts: the editor closes without letting other events
// through meanwhile, so the click's release (already waiting, as a quick click's is) reaches its
// button after its press. It once left "Sort Fields" unticked and the sort silently off.
TEST_F(FilterDialogTest, AClickThatLeavesAnOpenEditorActs) {
    open();
    clickCheckBox(form->ui.chkApplyMatchCondition);
    clickCell(criteria(), 1, 1);
    ASSERT_EQ(editor(), form->ui.cboFieldNames);
    pick("Name");
    QAbstractButton *sort = form->ui.chkApplySortCondition;
    ASSERT_FALSE(sort->isChecked());
    const QPoint box(8, sort->height() / 2);
    QTimer::singleShot(0, sort,
                       [sort, box] { QTest::mouseRelease(sort, Qt::LeftButton, {}, box); });
    QTest::mousePress(sort, Qt::LeftButton, {}, box);
    // The release reaches the button (or is lost) while events are let through.
    EXPECT_TRUE(lwtest::waitUntil([&] { return !sort->isDown(); }));
    EXPECT_TRUE(sort->isChecked());
    EXPECT_TRUE(sortKeys()->isEnabled());
    EXPECT_FALSE(form->ui.cboFieldNames->isVisible());
    EXPECT_EQ(criteria()->textMatrix(1, 1), "Name");
}

TEST_F(FilterDialogTest, CombineAppendsARowOnlyBelowTheLastAndEndCutsTheRest) {
    for (int i = 0; i < 5; ++i) addStoredCriterion(filter, "Age", 4, QString::number(i), 2);
    filter.setApplyMatchCondition(true);
    open();
    ASSERT_EQ(criteria()->rows(), 6);
    clickCell(criteria(), 2, 5);
    pick("END");
    EXPECT_EQ(criteria()->rows(), 3) << "rows 3 to 5 are gone";
    EXPECT_EQ(editor(), form->ui.cboLogicalOperation) << "the editor stays open on its cell";
    pick("OR");
    EXPECT_EQ(criteria()->rows(), 4) << "one empty row follows the last";
    EXPECT_EQ(row(criteria(), 3), QStringList({"", "", "", "", "", ""}));
    pick("AND");
    EXPECT_EQ(criteria()->rows(), 4) << "rows follow: nothing is added";
    key(Qt::Key_Escape);
    clickCell(criteria(), 1, 5);
    pick("AND");
    EXPECT_EQ(criteria()->rows(), 4);
    pick("");
    EXPECT_EQ(criteria()->rows(), 2);
}

TEST_F(FilterDialogTest, PickingAFieldKeepsWhatSuitsItAndClearsTheRest) {
    struct Case {
        const char *from, *compare, *value, *to, *keptCompare, *keptValue;
    };
    const Case cases[] = {
        {"Name", "Contains", "abc", "Age", "", ""}, {"Age", "=", "12", "Score", "=", "12"},
        {"Age", "=", "12", "Member", "=", ""},      {"Member", "=", "True", "Member", "=", "True"},
        {"Age", ">", "12", "", ">", "12"}, // the empty item: no type, numeric comparisons
    };
    for (const Case &c : cases) {
        clsDBFilter stored;
        stored.setTargetTable("People");
        addStoredCriterion(stored, c.from, modCriteriaTexts::readCompareMethod(c.compare), c.value);
        filter.assignObject(stored);
        filter.setApplyMatchCondition(true);
        open();
        clickCell(criteria(), 1, 1);
        pick(c.to);
        EXPECT_EQ(row(criteria(), 1).mid(1, 3), QStringList({c.to, c.keptCompare, c.keptValue}))
            << c.from << " to " << c.to;
        key(Qt::Key_Escape);
    }
    // After the empty item the row has no type: the numeric comparisons are offered.
    EXPECT_EQ(form->getFilterRowDataType(1), 0);
    clickCell(criteria(), 1, 2);
    QStringList offered;
    for (int i = 0; i < form->ui.cboCompareMethod->count(); ++i)
        offered << form->ui.cboCompareMethod->itemText(i);
    EXPECT_EQ(offered, QStringList({"", "<", "=", ">", "<=", ">=", "<>"}));
}

// A number field's value keeps every character typed and is taken when the editor is left:
// a number of the field's type in its range, as typed, or refused naming what the field takes,
// the value the cell held kept ("1e3" was 13, "12abc" 12, and "1,000" selected what weighs over
// 1). A text's brackets and backquote never reach the statement.
TEST_F(FilterDialogTest, TheValueEditorTakesWhatTheFieldsTypeCanHoldOrRefusesIt) {
    struct Case {
        const char *field, *typed, *cell;
        const char *said; // the refusal's beginning; "" when none
    };
    const Case cases[] = {
        {"Small", "-1-2.,3", "", "\"-1-2.,3\" is not a whole number"},
        {"Small", "70000", "",
         "\"70000\" is out of range: the value must be from -32768 to 32767."},
        {"Small", "-70000", "", "\"-70000\" is out of range"},
        {"Small", "2.5", "", "\"2.5\" is not a whole number"},
        {"Small", " 12 ", "12", ""},
        {"Byte", "-5", "", "\"-5\" is out of range: the value must be from 0 to 255."},
        {"Byte", "300", "", "\"300\" is out of range"},
        {"Byte", "255", "255", ""},
        {"Score", "1.2,3", "", "\"1.2,3\" is not a number"},
        {"Score", "1e3", "", "\"1e3\" is not a number"},
        {"Score", "0x10", "", "\"0x10\" is not a number"},
        {"Score", "12abc", "", "\"12abc\" is not a number"},
        {"Score", "1,000", "", "\"1,000\" may be read two ways"},
        {"Score", "-7,5", "-7,5", ""},
        {"Score", "2.5", "2.5", ""},
        {"Name", "a[b]c`'d", "abc'd", ""},
        {"Born", "3/15/1990", "3/15/1990", ""},
    };
    const lwtest::ScopedLocale locale("en_US");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        messages->clear();
        clsDBFilter stored;
        stored.setTargetTable("People");
        addStoredCriterion(stored, c.field, -1, "");
        filter.assignObject(stored);
        filter.setApplyMatchCondition(true);
        open();
        clickCell(criteria(), 1, 3);
        ASSERT_EQ(editor(), form->ui.txtEditField) << c.field;
        QTest::keyClicks(editor(), c.typed);
        if (QString::fromLatin1(c.field) != QLatin1String("Name")) {
            EXPECT_EQ(form->ui.txtEditField->text(), QString::fromLatin1(c.typed))
                << "every character kept";
        }
        key(Qt::Key_Escape);
        EXPECT_EQ(criteria()->textMatrix(1, 3), QString::fromLatin1(c.cell));
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u)
            << shownMessages().join('\n').toStdString();
        if (!said.isEmpty()) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(said))
                << messages->shown()[0].text.toStdString();
        }
    }

    // Refused, the value selects nothing the user did not type: "1,000" is never 1.
    clsDBFilter stored;
    stored.setTargetTable("People");
    addStoredCriterion(stored, "Age", 4, "");
    filter.assignObject(stored);
    filter.setApplyMatchCondition(true);
    open();
    clickCell(criteria(), 1, 3);
    ASSERT_EQ(editor(), form->ui.txtEditField);
    QTest::keyClicks(editor(), "1,000");
    key(Qt::Key_Tab);
    EXPECT_EQ(editor(), form->ui.txtEditField) << "a value refused keeps the editor";
    EXPECT_EQ(criteria()->textMatrix(1, 3), "");
    QTest::keyClicks(editor(), "40");
    key(Qt::Key_Escape);
    EXPECT_EQ(statement().toStdString(), "select * from [People] where [Age] > 40");
    QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
    const auto records = connection->fetchDBRecordset(form->getDBFilter().get());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->getNumberOfRecords(), 1); // O'Brien, 51
}

// In each language the date comparisons are its words, "On" the date's ("Le", not the "ACTIVÉ"
// of a switch), and a date typed as the language writes it selects that day, the day at most 12
// too: the 9th of January 1984, not the 1st of September.
TEST_F(FilterDialogTest, ADateConditionTakesTheLanguagesWordsAndItsDates) {
    const struct {
        int language;
        QStringList offered;
        const char *on, *typed;
    } cases[] = {
        {modL10::French,
         {"", "Avant", "Le", "Après", "Pas avant", "Pas le", "Pas après"},
         "Le",
         "09/01/1984"},
        {modL10::Spanish,
         {"", "Antes de", "En", "Después de", "No antes de", "No en", "No después de"},
         "En",
         "9/1/1984"},
        {modL10::Dutch,
         {"", "Voor", "Op", "Na", "Niet voor", "Niet op", "Niet na"},
         "Op",
         "9-1-84"},
    };
    struct English {
        ~English() {
            modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::English);
            modL10::setLookupTables(modL10::English, {}, {});
        }
    } english;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        ASSERT_TRUE(modL10::isL10Active());
        clsDBFilter fresh;
        fresh.setTargetTable("People");
        filter.assignObject(fresh);
        open();
        clickCheckBox(form->ui.chkApplyMatchCondition);
        clickCell(criteria(), 1, 1);
        pick("Born");
        key(Qt::Key_Tab);
        ASSERT_EQ(editor(), form->ui.cboCompareMethod);
        QStringList offered;
        for (int i = 0; i < form->ui.cboCompareMethod->count(); ++i)
            offered << form->ui.cboCompareMethod->itemText(i);
        EXPECT_EQ(offered, c.offered);
        pick(QString::fromUtf8(c.on));
        key(Qt::Key_Tab);
        ASSERT_EQ(editor(), form->ui.txtEditField);
        QTest::keyClicks(editor(), c.typed);
        key(Qt::Key_Escape);
        QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
        ASSERT_EQ(form->getExitStatus(), -1) << shownMessages().join('\n').toStdString();
        const auto result = form->getDBFilter();
        ASSERT_EQ(result->getFilterCriteria()->getNumberOfItems(), 1);
        const auto records = connection->fetchDBRecordset(result.get());
        ASSERT_TRUE(records && records->hasSameDBFilter(result.get()));
        QStringList names;
        for (int32_t r = 1; r <= records->getNumberOfRecords(); ++r) {
            records->setRecordPosition(r);
            names << records->getFieldValue("Name").toString();
        }
        EXPECT_EQ(names, QStringList{"Bob"});
        form.reset();
    }
}

// A number refused in a French session names the range with the decimal comma the user types,
// whatever the system's locale: "1,8e+308", never "1.8e+308".
TEST_F(FilterDialogTest, ARefusedNumberNamesTheRangeWithTheLanguagesDecimalSign) {
    struct English {
        ~English() {
            modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::English);
            modL10::setLookupTables(modL10::English, {}, {});
        }
    } english;
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_TRUE(modL10::isL10Active());
    clsDBFilter stored;
    stored.setTargetTable("People");
    addStoredCriterion(stored, "Score", -1, "");
    filter.assignObject(stored);
    filter.setApplyMatchCondition(true);
    open();
    clickCell(criteria(), 1, 3);
    ASSERT_EQ(editor(), form->ui.txtEditField);
    QTest::keyClicks(editor(), "12abc");
    key(Qt::Key_Escape);
    ASSERT_EQ(messages->shown().size(), 1u) << shownMessages().join('\n').toStdString();
    const QString said = messages->shown()[0].text;
    EXPECT_TRUE(said.contains("-1,8e+308") && said.contains(" 1,8e+308")) << said.toStdString();
    EXPECT_FALSE(said.contains("1.8e+308")) << said.toStdString();
}

TEST_F(FilterDialogTest, AYesNoValueIsPickedFromAListAndABinaryOneOpensNoEditor) {
    addStoredCriterion(filter, "Member", 2, "");
    addStoredCriterion(filter, "Photo", 2, "");
    filter.setApplyMatchCondition(true);
    open();
    clickCell(criteria(), 1, 3);
    ASSERT_EQ(editor(), form->ui.cboBoolean);
    QStringList items;
    for (int i = 0; i < form->ui.cboBoolean->count(); ++i)
        items << form->ui.cboBoolean->itemText(i);
    EXPECT_EQ(items, QStringList({"", "True", "False"}));
    pick("False");
    EXPECT_EQ(criteria()->textMatrix(1, 3), "False");
    key(Qt::Key_Escape);
    clickCell(criteria(), 2, 3);
    EXPECT_EQ(editor(), criteria()) << "a picture field's value cannot be typed";
    EXPECT_EQ(criteria()->row(), 2);
    EXPECT_EQ(criteria()->col(), 3);
}

TEST_F(FilterDialogTest, TabShiftTabAndEnterWalkTheCellsAndWrapAround) {
    addStoredCriterion(filter, "Age", 4, "1", 2);
    addStoredCriterion(filter, "Age", 0, "9", 1);
    filter.setApplyMatchCondition(true);
    open();
    clickCell(criteria(), 2, 5);
    key(Qt::Key_Tab);
    EXPECT_EQ(editor(), form->ui.cboBegParanthesis) << "from the last cell to the first";
    EXPECT_EQ(criteria()->row(), 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor(), form->ui.cboLogicalOperation) << "and back";
    EXPECT_EQ(criteria()->row(), 2);
    clickCell(criteria(), 1, 5);
    ASSERT_EQ(editorName(), "cboLogicalOperation");
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editorName(), "cboBegParanthesis") << "Enter, Shift held or not, goes on";
    EXPECT_EQ(criteria()->row(), 2);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(editor(), form->ui.cboBegParanthesis) << "Ctrl+Tab does nothing";
    pick("((");
    key(Qt::Key_Escape);
    EXPECT_EQ(editor(), criteria());
    EXPECT_EQ(criteria()->textMatrix(2, 0), "((") << "Escape keeps what was picked";

    // On the grid Enter alone and Space open the selected cell's editor; Shift+Enter does not.
    QTest::keyClick(criteria(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor(), criteria());
    QTest::keyClick(criteria(), Qt::Key_Space);
    EXPECT_EQ(editorName(), "cboBegParanthesis");
    key(Qt::Key_Escape);
    QTest::keyClick(criteria(), Qt::Key_Return);
    EXPECT_EQ(editor(), form->ui.cboBegParanthesis);
}

TEST_F(FilterDialogTest, EnterAndEscapeInAnEditorNeverCloseTheDialog) {
    addStoredCriterion(filter, "Age", 4, "1");
    filter.setApplyMatchCondition(true);
    open();
    clickCell(criteria(), 1, 3);
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(editor(), criteria());
    clickCell(criteria(), 1, 1, Qt::RightButton);
    EXPECT_EQ(editor(), criteria()) << "a right click opens nothing";
    QTest::keyClick(criteria(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible()) << "Escape on the grid cancels";
    EXPECT_EQ(form->getExitStatus(), 0);
}

TEST_F(FilterDialogTest, MovingDownBringsTheRowIntoViewAndScrollingHidesTheEditor) {
    for (int i = 0; i < 12; ++i) addStoredCriterion(filter, "Age", 4, QString::number(i), 2);
    filter.setApplyMatchCondition(true);
    open();
    const int visibleRows = criteria()->heightTwips() / criteria()->cellHeight();
    ASSERT_LT(visibleRows, 11);
    const int row = visibleRows + 1; // below the visible part
    criteria()->setFocus(Qt::TabFocusReason);
    modFlexGrid::setRow(criteria(), row - 1);
    modFlexGrid::setCol(criteria(), 5);
    QTest::keyClick(criteria(), Qt::Key_Return);
    ASSERT_EQ(editorName(), "cboLogicalOperation");
    key(Qt::Key_Tab);
    EXPECT_EQ(criteria()->row(), row);
    EXPECT_EQ(criteria()->topRow(), row) << "the row became the first visible one";
    ASSERT_EQ(editorName(), "cboBegParanthesis");
    pick("(");
    key(Qt::Key_Escape);
    clickCell(criteria(), row, 1);
    ASSERT_TRUE(form->ui.cboFieldNames->isVisible());
    criteria()->verticalScrollBar()->setValue(0); // the user drags the scroll bar
    EXPECT_FALSE(form->ui.cboFieldNames->isVisible());
    EXPECT_EQ(criteria()->textMatrix(row, 0), "(") << "the cell keeps its value";
}

// An editor's own keys stay its own: Alt+Down and Space open a list editor's list (Escape shuts
// it again), Space types a space in the value editor; the editor stays open over its cell and the
// keyboard stays in the grid.
TEST_F(FilterDialogTest, AListEditorOpensItsListOnAltDownAndSpaceAndTheValueEditorTypesSpaces) {
    addStoredCriterion(filter, "Name", 0, "Ann");
    filter.setApplyMatchCondition(true);
    open();
    const struct {
        int col;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {1, Qt::Key_Down, Qt::AltModifier}, {1, Qt::Key_Space, Qt::NoModifier},
        {2, Qt::Key_Down, Qt::AltModifier}, {0, Qt::Key_Space, Qt::NoModifier},
        {5, Qt::Key_Down, Qt::AltModifier},
    };
    for (const auto &c : cases) {
        // What the last case's closed list and editor left to later turns of the event loop is
        // done (a click, not a double click: QTest's clicks carry time stamps of their own, a
        // double-click interval apart, however fast they come).
        for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();
        // The window system gives the dialog back the keyboard its closed list had.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), lwtest::kStateWaitMs));
        clickCell(criteria(), 1, c.col);
        auto *combo = qobject_cast<QComboBox *>(editor());
        ASSERT_TRUE(combo) << c.col << " " << editorName().toStdString();
        const QString name = combo->objectName();
        key(c.key, c.modifiers);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return combo->view()->isVisible(); }, lwtest::kStateWaitMs))
            << name.toStdString() << ": the list opens";
        EXPECT_TRUE(combo->isVisible()) << name.toStdString();
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, lwtest::kStateWaitMs));
        EXPECT_EQ(editor(), combo) << name.toStdString() << ": the keyboard is back in the editor";
        EXPECT_TRUE(form->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(editor(), criteria()) << name.toStdString();
    }
    clickCell(criteria(), 1, 3);
    ASSERT_EQ(editor(), form->ui.txtEditField);
    key(Qt::Key_End);
    QTest::keyClicks(editor(), " Marie");
    EXPECT_EQ(form->ui.txtEditField->text(), "Ann Marie");
    EXPECT_EQ(editor(), form->ui.txtEditField);
    key(Qt::Key_Return);
    EXPECT_EQ(criteria()->textMatrix(1, 3), "Ann Marie");
}
