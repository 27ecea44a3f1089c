// The sort-criteria grid: the fields it offers, the rows its Combine column adds and removes,
// the keys it reads back, and the keys that open its editors.
#include "FilterDialogSupport.h"

#include "database/clsDBRecordset.h"
#include "database/clsSortCriteria.h"
#include "foundation/clsArrayList.h"

using dbeditortest::FilterDialogTest;

// A sort key is one grid row with three columns: field (0), order (1) and combining operator (2).
// Tab moves from one editor to the next, and on from the operator of row 1 to the field of row 2.
TEST_F(FilterDialogTest, SortKeysArePickedFromSortableFieldsAndOrderTheRecords) {
    open();
    clickCheckBox(form->ui.chkApplySortCondition);
    clickCell(sortKeys(), 1, 0);
    ASSERT_EQ(editor(), form->ui.cboSortFields);
    QStringList offered;
    for (int i = 0; i < form->ui.cboSortFields->count(); ++i)
        offered << form->ui.cboSortFields->itemText(i);
    EXPECT_EQ(offered, QStringList({"", "Name", "Age", "Small", "Byte", "Score", "Born"}))
        << "yes/no and picture fields are never offered";
    pick("Age");
    key(Qt::Key_Tab);
    pick("Descending");
    key(Qt::Key_Tab);
    ASSERT_EQ(editor(), form->ui.cboSortLogicalOperator);
    pick("AND");
    // rows() counts one row more than there are keys, so 3 means that picking AND opened a second
    // key row.
    EXPECT_EQ(sortKeys()->rows(), 3);
    pick("AND");
    EXPECT_EQ(sortKeys()->rows(), 3) << "picked again: nothing more";
    key(Qt::Key_Tab);
    pick("Name"); // an order left empty sorts ascending
    key(Qt::Key_Escape);
    EXPECT_EQ(statement(), "select * from [People] Order By [Age] DESC, [Name] ASC");

    QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
    EXPECT_EQ(shownMessages(),
              QStringList({"Invalid Sort Criteria: One or more fields may be empty."}))
        << "the second key has no order";
    // Row 2, column 1 is the order left empty above. Filling it is all the refused OK needs.
    clickCell(sortKeys(), 2, 1);
    pick("Ascending");
    key(Qt::Key_Escape);
    QTest::mouseClick(form->ui.cmdOk, Qt::LeftButton);
    ASSERT_EQ(form->getExitStatus(), -1);
    EXPECT_EQ(sortKeys()->textMatrix(2, 2), "END");
    const auto result = form->getDBFilter();
    const auto records = connection->fetchDBRecordset(result.get());
    ASSERT_TRUE(records);
    QStringList names;
    // Record positions start at 1. The loop ends when a move fails or the end is reached.
    for (bool ok = records->setRecordPosition(1); ok && !records->isEOF();
         ok = records->moveToNextRecord())
        names << records->getFieldValue("Name").toString();
    // The names come back in reverse alphabetical order, so the check fails if the ascending Name
    // key outranks the descending Age key.
    EXPECT_EQ(names, QStringList({"O'Brien", "Bob", "Ann"}));
}

TEST_F(FilterDialogTest, EndInASortRowRemovesTheRowsBelowAndClearedBoxesKeepTheirRows) {
    for (const char *field : {"Age", "Name", "Score"}) {
        auto k = std::make_shared<clsSortCriteria>();
        k->setSortOnField(field);
        // Even the last key carries an operator, yet the grid opens with 4 rows and adds no empty
        // fifth.
        k->setSortOrder(1);
        k->setLogicalOperation(2);
        filter.getSortCriteria()->add(k);
    }
    filter.setApplySortCondition(true);
    open();
    ASSERT_EQ(sortKeys()->rows(), 4);
    sortKeys()->setFocus(Qt::TabFocusReason); // tabbed onto
    QTest::keyClick(sortKeys(), Qt::Key_Space);
    EXPECT_EQ(editor(), sortKeys()) << "Space opens nothing on the sort grid";
    clickCell(sortKeys(), 1, 2);
    // Clearing the operator of row 1 ends the list there: the Name and Score rows go, and 4 rows
    // become 2.
    pick("");
    EXPECT_EQ(sortKeys()->rows(), 2);
    key(Qt::Key_Escape);
    clickCheckBox(form->ui.chkApplySortCondition);
    EXPECT_EQ(statement(), "select * from [People]");
    const auto result = form->getDBFilter();
    EXPECT_FALSE(result->getApplySortCondition());
    ASSERT_EQ(result->getSortCriteria()->getNumberOfItems(), 1);
    const auto *key =
        dynamic_cast<const clsSortCriteria *>(result->getSortCriteria()->getItem(1).get());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->getSortOnField(), "Age");
    // The operator loaded as 2 is read back as 0 once its cell is cleared.
    EXPECT_EQ(key->getLogicalOperation(), 0);
}
