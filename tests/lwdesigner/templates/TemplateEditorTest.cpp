// The label-template editor: the description shown in every field and never written back by
// the filling, each edit stored as the field reports it, the preview kept when no picture can
// be made, the display unit, the envelope state, the outline's shape, and the cutouts tab (add,
// duplicate, delete, reorder, rename) kept in step with the clip objects.
#include "TemplatesTestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "text/widgets/ucSpinText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace tplui;

namespace {
// A 30-up letter sheet: 3 across, 10 down, 2.625 x 1 in labels with 0.125 in corners.
std::shared_ptr<clsTemplateInfo> letterSheet() {
    auto info = std::make_shared<clsTemplateInfo>();
    info->setProductName("Sheet 30");
    info->setPageWidth(8500);
    info->setPageHeight(11000);
    info->setColumns(3);
    info->setRows(10);
    // Lengths are in mils, thousandths of an inch. Across, 187.5 + 3 * 2625 + 2 * 125 = 8312.5,
    // which leaves the same 187.5 on the right; down, 500 + 10 * 1000 = 10500 leaves 500 at the
    // bottom. The half mil in the margin also shows whether a fraction survives the filling.
    info->setLeftMargin(187.5);
    info->setTopMargin(500);
    info->setColumnSeparation(125);
    info->setRowSeparation(0);
    const auto outline = info->getOutlineObject();
    outline->setLabelWidth(2625);
    outline->setLabelHeight(1000);
    outline->setLabelRDW(125);
    outline->setLabelRDH(125);
    return info;
}

// The sheet with cutouts of the given names, each at (10 i, 20 i) of 100 i x 50 i, DIFF but the
// second OR.
std::shared_ptr<clsTemplateInfo> withCutouts(const QStringList &names) {
    // The clip objects already hold the outline at position 1, so the cutout numbered i lands at
    // position i + 1.
    auto info = letterSheet();
    int i = 1;
    for (const QString &name : names) {
        clsObjectPtr cutout = std::make_shared<clsObject>();
        cutout->initializeForCutout(0);
        // Every measure grows with i so that a value read back tells which cutout it came from:
        // the third is at (30, 60) and measures 300 x 150.
        cutout->setLabelXPos(10 * i);
        cutout->setLabelYpos(20 * i);
        cutout->setLabelWidth(100 * i);
        cutout->setLabelHeight(50 * i);
        cutout->setCombineMode(i == 2 ? 2 : 4);
        cutout->setObjectName(name);
        info->getClipObjects()->addObjectToBottom(cutout);
        ++i;
    }
    return info;
}

// Clip positions count from 1 and the first is the outline, so the names start at position 2 and
// the last position equals the number of objects. With the outline alone the result is empty.
QStringList clipNames(const clsTemplateInfo &info) {
    QStringList names;
    const auto clips = info.getClipObjects();
    for (int p = 2; p <= clips->getNumberOfObjects(); ++p)
        names << clips->getObjectItem(p)->getObjectName();
    return names;
}

// Rows count from 0, so row r of the list stands for clip position r + 2. Tests compare this with
// clipNames to see that both orders agree.
QStringList listNames(const QListWidget *list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

class TemplateEditor : public TemplateScreens {
protected:
    // The refill comes last because setTemplateInfo alone leaves the fields with their old
    // contents. The editor works on its own copy, so a test may pass a temporary description that
    // is gone once this returns.
    void show(const std::shared_ptr<clsTemplateInfo> &info, int unit = 0) {
        editor.setDisplayUnit(unit);
        editor.setTemplateInfo(info.get());
        editor.resetUI();
    }
    ucTextbox *field(const char *name) { return child<ucTextbox>(editor, name); }
    QListWidget *list() { return child<QListWidget>(editor, "lstCutouts"); }
    QToolButton *button(const char *name) { return child<QToolButton>(editor, name); }
    // Looks in the editor's copy and not in the description a test passed in, which the edits
    // never reach. Position 1 is the outline.
    clsObjectPtr clip(int position) {
        return editor.getTemplateInfo()->getClipObjects()->getObjectItem(position);
    }
    ucLabelTemplate editor;
};

TEST_F(TemplateEditor, FillingShowsTheStockAndWritesNothingBack) {
    const auto given = letterSheet();
    show(given);
    // The written form is compared as a whole, so a field that rounded or stored anything while
    // being filled would show up here even if no check below names it.
    EXPECT_EQ(editor.getTemplateInfo()->writeObject(), given->writeObject());
    EXPECT_NE(editor.getTemplateInfo(), given); // its own copy
    EXPECT_EQ(field("txt_pagewidth")->getValue(), 8500);
    EXPECT_EQ(field("txt_leftmargin")->getValue(), 187.5);
    EXPECT_EQ(field("txt_colSeparation")->getValue(), 125);
    EXPECT_EQ(child<ucSpinText>(editor, "ucstRows")->getCurrentValue(), 10);
    EXPECT_EQ(child<ucSpinText>(editor, "ucstCols")->getCurrentValue(), 3);
    EXPECT_EQ(field("txt_labelwidth")->getValue(), 2625);
    EXPECT_EQ(field("txt_LabelRDW")->getValue(), 125);
    EXPECT_EQ(child<QComboBox>(editor, "cboPageOrientation")->currentText(), "PORTRAIT");
    EXPECT_FALSE(editor.getPreviewPicture().isNull());

    // A new description without resetUI leaves the fields as they were.
    clsTemplateInfo other;
    editor.setTemplateInfo(&other);
    EXPECT_EQ(field("txt_pagewidth")->getValue(), 8500);
    EXPECT_EQ(child<ucSpinText>(editor, "ucstRows")->getCurrentValue(), 10);
    // The editor does hold the new description, whose row count starts at 1, while the field above
    // still shows 10.
    EXPECT_EQ(editor.getTemplateInfo()->getRows(), 1);
}

TEST_F(TemplateEditor, EachEditIsStoredAsTheFieldReportsIt) {
    show(letterSheet());
    const auto info = editor.getTemplateInfo();
    const auto outline = info->getOutlineObject();
    // Sheet lengths keep their fraction; the outline takes whole mils, halves to even.
    type(field("txt_pagewidth"), 1234.5);
    EXPECT_EQ(info->getPageWidth(), 1234.5);
    type(field("txt_labelwidth"), 1234.5);
    EXPECT_EQ(outline->getLabelWidth(), 1234);
    // Two halves are needed to pin the rounding down: 1234.5 goes down to 1234, which rules out
    // rounding halves up, and 1235.5 goes up to 1236, which rules out cutting the fraction off.
    type(field("txt_labelwidth"), 1235.5);
    EXPECT_EQ(outline->getLabelWidth(), 1236);
    type(field("txt_LabelRDH"), 62.5);
    EXPECT_EQ(outline->getLabelRDH(), 62);
    type(field("txt_rowSeparation"), 40);
    EXPECT_EQ(info->getRowSeparation(), 40);
    spin(child<ucSpinText>(editor, "ucstCols"), 4);
    EXPECT_EQ(info->getColumns(), 4);
    // Orientation and alignment are codes only: the page keeps its size.
    pick(child<QComboBox>(editor, "cboPageOrientation"), "LANDSCAPE");
    EXPECT_EQ(info->getPageOrientation(), 2);
    EXPECT_EQ(info->getPageWidth(), 1234.5);
    EXPECT_EQ(info->getPageHeight(), 11000);
    pick(child<QComboBox>(editor, "cboPageAlignment"), "MIDDLE");
    EXPECT_EQ(info->getPageAlignment(), 1);
    // Margins and labels wider than the page are taken as they are.
    type(field("txt_leftmargin"), 9000);
    // The page is only 1234.5 wide at this point, so the stored 9000 shows that the margin is not
    // limited by it.
    EXPECT_EQ(info->getLeftMargin(), 9000);
}

TEST_F(TemplateEditor, APageWithoutSizeKeepsThePreviousPreview) {
    show(letterSheet());
    const QImage before = editor.getPreviewPicture();
    ASSERT_FALSE(before.isNull());
    type(field("txt_pagewidth"), 0);
    EXPECT_EQ(editor.getTemplateInfo()->getPageWidth(), 0);
    // The cache key identifies the image data itself, so equal keys mean the earlier picture was
    // kept, not that a similar one was drawn again.
    EXPECT_EQ(editor.getPreviewPicture().cacheKey(), before.cacheKey());
    // A usable width must bring a new picture, which shows that the failed attempt did not stop
    // later ones.
    type(field("txt_pagewidth"), 4000);
    EXPECT_NE(editor.getPreviewPicture().cacheKey(), before.cacheKey());
}

TEST_F(TemplateEditor, TheUnitPickerChangesOnlyHowLengthsAreShown) {
    show(letterSheet(), 1);
    const QString before = editor.getTemplateInfo()->writeObject();
    // The inner line edit is read because the text on show is what the unit changes. Unit 1 shows
    // 8500 mils as 8.5 inches, and unit 2 shows 8.5 * 2.54 = 21.59.
    auto *text = field("txt_pagewidth")->findChild<QLineEdit *>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "8.5");
    child<ucMeasuringUnit>(editor, "ucMeasuringUnit1")->setMeasuringUnit(2); // centimetres
    EXPECT_EQ(editor.getDisplayUnit(), 2);
    EXPECT_EQ(text->text(), "21.59");
    // One pick has to reach the label fields and the cutout fields as well as the page fields.
    EXPECT_EQ(field("txt_labelwidth")->getDisplayUnit(), 2);
    EXPECT_EQ(field("txt_cutoutXpos")->getDisplayUnit(), 2);
    EXPECT_EQ(editor.getTemplateInfo()->writeObject(), before);
}

TEST_F(TemplateEditor, TheEnvelopeStateLocksTheCountsAndGapsOnly) {
    show(letterSheet());
    // The state is set before the refill, so the checks below also prove that resetUI does not
    // unlock these controls.
    editor.setControlStatesForEnvelope();
    editor.resetUI();
    for (const char *name : {"ucstRows", "ucstCols", "txt_rowSeparation", "txt_colSeparation"})
        EXPECT_FALSE(child<QWidget>(editor, name)->isEnabled()) << name;
    for (const char *name : {"txt_pagewidth", "txt_leftmargin", "cboPageOrientation",
                             "txt_labelwidth", "cboLabelShape", "cmdAdd"})
        EXPECT_TRUE(child<QWidget>(editor, name)->isEnabled()) << name;
    EXPECT_EQ(child<ucSpinText>(editor, "ucstRows")->getCurrentValue(), 10); // still filled
}

TEST_F(TemplateEditor, AnEllipseHidesItsCornersAndBecomesARectangleWithDefaultCorners) {
    auto info = letterSheet();
    info->getOutlineObject()->setLabelShapeType(2);
    show(info);
    // A child of a window that is not shown counts as invisible whatever its own state, so the
    // window itself has to be shown before visibility is checked.
    editor.show();
    auto *shape = child<QComboBox>(editor, "cboLabelShape");
    EXPECT_EQ(shape->currentText(), "Ellipse");
    EXPECT_FALSE(field("txt_LabelRDW")->isVisible());
    EXPECT_EQ(field("txt_LabelRDW")->getValue(), 100); // what an ellipse reports
    pick(shape, "Rectangle");
    const auto outline = editor.getTemplateInfo()->getOutlineObject();
    EXPECT_EQ(outline->getLabelShapeType(), 0);
    // The rectangle gets the 100 that the hidden fields reported, not the 125 that letterSheet had
    // set.
    EXPECT_EQ(outline->getLabelRDW(), 100);
    EXPECT_EQ(outline->getLabelRDH(), 100);
    EXPECT_EQ(outline->getLabelWidth(), 2625); // same box
    // Widgets on a tab page that is not current count as invisible too, so the page with the
    // corner fields is brought to the front first.
    child<QTabWidget>(editor, "SSTab1")->setCurrentIndex(1);
    EXPECT_TRUE(field("txt_LabelRDW")->isVisible());
}

// ---- Cutouts ----

TEST_F(TemplateEditor, AStockWithTheOutlineAloneOffersOnlyAddAndAddMakesAnEmptyDiff) {
    show(letterSheet());
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(child<QWidget>(editor, "txt_cutoutwidth")->isEnabled());
    EXPECT_EQ(child<QComboBox>(editor, "cboCombineMode")->currentText(), "DIFF");
    EXPECT_EQ(child<QComboBox>(editor, "cboCutoutShape")->currentText(), "Rectangle");
    EXPECT_TRUE(button("cmdAdd")->isEnabled());
    for (const char *name : {"cmdClone", "cmdRemove", "cmdUp", "cmdDown"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    const QImage preview = editor.getPreviewPicture();
    button("cmdAdd")->click();
    EXPECT_EQ(listNames(list()), QStringList{"shape1"});
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), QStringList{"shape1"});
    // The same object is held through the edits below, so they are seen to change this cutout in
    // place and not to put another in its position.
    const auto cutout = clip(2);
    EXPECT_EQ(cutout->getLabelXPos(), 0);
    EXPECT_EQ(cutout->getLabelWidth(), 0);
    EXPECT_EQ(cutout->getCombineMode(), 4);
    EXPECT_TRUE(child<QWidget>(editor, "txt_cutoutwidth")->isEnabled());
    EXPECT_EQ(editor.getPreviewPicture().cacheKey(), preview.cacheKey()); // nothing to show yet

    // The editors write into the selected cutout.
    type(field("txt_cutoutXpos"), -250);
    // Cutout sizes are whole mils like those of the outline: 300.5 goes to the even 300. The
    // position above may be negative.
    type(field("txt_cutoutwidth"), 300.5);
    pick(child<QComboBox>(editor, "cboCombineMode"), "XOR");
    EXPECT_EQ(cutout->getLabelXPos(), -250);
    EXPECT_EQ(cutout->getLabelWidth(), 300);
    EXPECT_EQ(cutout->getCombineMode(), 3);
}

TEST_F(TemplateEditor, NewNamesFollowTheLargestNumberedShape) {
    // The expected number is 4: Shape3 counts despite its capital, or the answer would be shape2,
    // and shape07 does not count as 7, or it would be shape8. shapeX has no number to offer.
    show(withCutouts({"shape1", "Shape3", "shape07", "shapeX"}));
    button("cmdAdd")->click();
    EXPECT_EQ(list()->currentItem()->text(), "shape4");
    // Four cutouts fill positions 2 to 5, so the new one is at 6.
    EXPECT_EQ(clip(6)->getObjectName(), "shape4");
}

TEST_F(TemplateEditor, ADuplicateGoesToTheEndWithTheSourcesShapeAndANewName) {
    show(withCutouts({"hole", "notch", "window"}));
    EXPECT_EQ(list()->currentRow(), 2); // the last after a fill
    // Choosing the first row keeps the source apart from the end of the list, so a copy placed
    // next to its source or taken from the last cutout would be noticed.
    list()->setCurrentRow(0);
    button("cmdClone")->click();
    EXPECT_EQ(listNames(list()), QStringList({"hole", "notch", "window", "shape1"}));
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), listNames(list()));
    EXPECT_EQ(list()->currentRow(), 3);
    const auto copy = clip(5);
    // These are the measures of "hole", the first cutout. A copy of "window" would have been at 30
    // with a height of 150.
    EXPECT_EQ(copy->getLabelXPos(), 10);
    EXPECT_EQ(copy->getLabelHeight(), 50);
    EXPECT_EQ(copy->getCombineMode(), 4);
    EXPECT_EQ(field("txt_cutoutwidth")->getValue(), 100);
}

TEST_F(TemplateEditor, DeletingAsksAndSelectsTheNeighbour) {
    show(withCutouts({"a", "b", "c"}));
    // No keeps everything.
    messages->queueAnswer(ui::IDNO);
    button("cmdRemove")->click();
    EXPECT_EQ(takeMessages(), QStringList{"Do you want to delete c?"});
    EXPECT_EQ(listNames(list()), QStringList({"a", "b", "c"}));
    // The last one gone: the new last is selected.
    messages->queueAnswer(ui::IDYES);
    button("cmdRemove")->click();
    EXPECT_EQ(listNames(list()), QStringList({"a", "b"}));
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), QStringList({"a", "b"}));
    EXPECT_EQ(list()->currentRow(), 1);
    // 200 is the width of "b", so the fields have followed the selection to the new last cutout.
    EXPECT_EQ(field("txt_cutoutwidth")->getValue(), 200);
    // The Delete key in the list does the same; the first one gone selects the one after it.
    list()->setCurrentRow(0);
    messages->queueAnswer(ui::IDYES);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(listNames(list()), QStringList{"b"});
    EXPECT_EQ(list()->currentRow(), 0);
    messages->queueAnswer(ui::IDYES);
    button("cmdRemove")->click();
    EXPECT_EQ(list()->count(), 0);
    // The one object left is the outline, which deleting cutouts does not touch.
    EXPECT_EQ(editor.getTemplateInfo()->getClipObjects()->getNumberOfObjects(), 1);
    EXPECT_FALSE(child<QWidget>(editor, "cboCombineMode")->isEnabled());
    // Clears the questions of the three confirmed deletions, so that the check below sees only
    // what the last key press causes.
    takeMessages();
    // With nothing listed the key asks nothing.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(TemplateEditor, MovingExchangesListAndClipOrderAndKeepsTheOutlineFirst) {
    show(withCutouts({"a", "b", "c"}));
    // Kept so that the check after the move can compare the object itself, not just its values.
    const auto outline = clip(1);
    list()->setCurrentRow(1);
    button("cmdUp")->click();
    EXPECT_EQ(listNames(list()), QStringList({"b", "a", "c"}));
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), QStringList({"b", "a", "c"}));
    EXPECT_EQ(clip(1), outline);
    EXPECT_EQ(list()->currentRow(), 0);
    // Buttons by position: first, middle, last.
    struct Case {
        int row;
        bool up, down;
    };
    // Each case selects a row and states which way it can still go. The loop ends on row 2, where
    // the first key press below starts.
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        list()->setCurrentRow(c.row);
        EXPECT_EQ(button("cmdUp")->isEnabled(), c.up) << c.row;
        EXPECT_EQ(button("cmdDown")->isEnabled(), c.down) << c.row;
    }
    // Ctrl+Down moves the last nowhere; Ctrl+Up on the first neither.
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    list()->setCurrentRow(0);
    QTest::keyClick(list(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(listNames(list()), QStringList({"b", "a", "c"}));
    // From row 0 this exchanges "b" with "a", which restores the order from before the first move.
    // The selection stays with "b" in its new row.
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list()->currentItem()->text(), "b");
}

TEST_F(TemplateEditor, AnEllipseCutoutTakesTheHiddenCornersWhenMadeARectangle) {
    auto info = withCutouts({"round", "square"});
    // Positions 2 and 3 are the rows 0 and 1 of the list, "round" and "square".
    info->getClipObjects()->getObjectItem(2)->setLabelShapeType(2);
    info->getClipObjects()->getObjectItem(3)->setLabelRDW(40);
    info->getClipObjects()->getObjectItem(3)->setLabelRDH(30);
    show(info); // "square" selected: its corners are shown
    // Selecting the ellipse leaves 40 and 30 from "square" in the corner editors, and the change
    // to a rectangle then stores those in "round".
    list()->setCurrentRow(0);
    EXPECT_EQ(child<QComboBox>(editor, "cboCutoutShape")->currentText(), "Ellipse");
    pick(child<QComboBox>(editor, "cboCutoutShape"), "Rectangle");
    EXPECT_EQ(clip(2)->getLabelShapeType(), 0);
    EXPECT_EQ(clip(2)->getLabelRDW(), 40);
    EXPECT_EQ(clip(2)->getLabelRDH(), 30);
}

TEST_F(TemplateEditor, RenamingRefusesATakenNameInAnyCase) {
    show(withCutouts({"hole", "notch"}));
    editor.show();
    // Records the signal's argument, true when a rename begins and false when it ends.
    QSignalSpy modes(&editor, &ucLabelTemplate::editModeChanged);
    auto rename = [&](int row, const QString &typed) {
        QListWidgetItem *item = list()->item(row);
        // The signal is emitted directly, so no mouse position has to be worked out. The editor
        // answers it by opening a line edit inside the list.
        emit list()->itemDoubleClicked(item);
        auto *box = list()->findChild<QLineEdit *>();
        // A failed assertion leaves only the lambda, and the test itself goes on.
        ASSERT_TRUE(box);
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents(); // the list takes the edit queued
        // Processing events does not carry out deferred deletions here, so they are sent
        // explicitly. Otherwise the next rename could find the old box instead of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and drops its box
    };
    rename(0, "NOTCH");
    EXPECT_EQ(takeMessages(), QStringList{"NOTCH already exists."});
    EXPECT_EQ(listNames(list()), QStringList({"hole", "notch"}));
    // The item's own present name counts as taken, since the comparison ignores case and does not
    // leave out the item being renamed.
    rename(0, "Hole"); // a change of case alone is refused as well
    EXPECT_EQ(takeMessages(), QStringList{"Hole already exists."});
    rename(0, "punch");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(listNames(list()), QStringList({"punch", "notch"}));
    EXPECT_EQ(clipNames(*editor.getTemplateInfo()), QStringList({"punch", "notch"}));
    // Three renames give two signals each, so the refused ones also enter and leave the edit mode.
    ASSERT_EQ(modes.count(), 6);
    EXPECT_TRUE(modes.at(0).at(0).toBool());
    EXPECT_FALSE(modes.at(1).at(0).toBool());
}
} // namespace
