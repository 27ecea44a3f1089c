/*
 * Checks translation and the control adapters against real Qt widgets. The form tests build a
 * window with English texts, load a French table, call localizeForm once and compare each text,
 * including those that a "DNT" tag protects. The translation tables are shared by the whole
 * program, so the fixture resets them after each test. The remaining tests wrap widgets in
 * adapters, drive them through modUtilities or directly, and read the result back from the widget
 * or the adapter.
 */
#include "foundation/clsEventLock.h"
#include "foundation/modUtilities.h"
#include "platform/ui/ScreenPointer.h"
#include "text/modL10.h"
#include "text/widgets/QtControlAdapters.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include "L10Tables.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Fixes the language to French so that a test supplies nothing but its rows.
void loadFrench(const std::vector<std::pair<QString, QString>> &rows) {
    lwtest::loadTranslations(modL10::French, rows);
}

// Keys include the ampersand of a shortcut, so "&Next" has to be written with it. Words that are
// the same in French get an "FR" suffix, since otherwise a translated text could not be told from
// an untouched one.
const std::vector<std::pair<QString, QString>> kFrench = {{"Print", "Imprimer"},
                                                          {"Printer:", "Imprimante :"},
                                                          {"&Next", "&Suivant"},
                                                          {"Go on", "Continuer"},
                                                          {"&Show At Startup", "&Afficher"},
                                                          {"Options", "Options FR"},
                                                          {"Portrait", "Portrait FR"},
                                                          {"No Marks", "Sans repères"},
                                                          {"Dotted Marks", "Repères pointillés"},
                                                          {"General", "Général"},
                                                          {"Field", "Champ"},
                                                          {"&File", "&Fichier"},
                                                          {"&Open", "&Ouvrir"},
                                                          {"Ready", "Prêt"},
                                                          {"Zoom", "Zoom FR"},
                                                          {"Inside", "Dedans"}};

class LocalizeForm : public ::testing::Test {
protected:
    // Puts back English with empty tables, even after a failed ASSERT. Without it the French rows
    // would still be active in whichever test runs next.
    void TearDown() override { modL10::setLookupTables(modL10::English, {}, {}); }
};
} // namespace

TEST_F(LocalizeForm, TranslatesCaptionsToolTipsAndItemsButNotProtectedControls) {
    QDialog form;
    form.setWindowTitle("Print");
    auto *layout = new QVBoxLayout(&form);
    auto *label = new QLabel("Printer:");
    auto *next = new QPushButton("&Next");
    next->setToolTip("Go on");
    auto *check = new QCheckBox("&Show At Startup");
    auto *frame = new QGroupBox("Options");
    auto *inFrame = new QRadioButton("Portrait", frame);
    // An editable combo whose text names an item it has not selected: after translation it
    // selects the item and shows its translation.
    auto *marks = new QComboBox;
    marks->setEditable(true);
    marks->addItems({"No Marks", "Dotted Marks"});
    // Adding items to an empty combo selects the first one, so the selection is cleared by hand.
    // This has to come before setEditText, because changing the index also replaces the edit text.
    marks->setCurrentIndex(-1);
    marks->setEditText("Dotted Marks");
    auto *list = new QListWidget;
    list->addItems({"No Marks", "Dotted Marks"});
    // A protected control keeps what it holds; its tool tip is the program's and is translated.
    auto *keep = new QLineEdit("Printer:");
    keep->setProperty("Tag", "DNT");
    keep->setToolTip("Go on");
    auto *lowerTag = new QLabel("Printer:");
    // The tag is compared with its case, so "dnt" gives no protection and this label should be
    // translated.
    lowerTag->setProperty("Tag", "dnt");
    auto *tabs = new QTabWidget;
    tabs->addTab(new QLabel("Field"), "General");
    auto *fields = new QTreeWidget;
    fields->setHeaderLabels({"Field", "Zoom"});
    auto *userControl = new QWidget;
    // Marks a plain QWidget as a user control through a property, so no real control class is
    // needed for the test.
    userControl->setProperty("ControlType", "ucSample");
    userControl->setToolTip("Zoom");
    auto *inside = new QLabel("Inside", userControl);
    auto *protectedUc = new QWidget;
    protectedUc->setProperty("ControlType", "ucSample");
    protectedUc->setProperty("Tag", "DNT");
    auto *insideProtected = new QLabel("Inside", protectedUc);
    // The label has no tag of its own. Its text is protected through its parent, while its tool
    // tip is still translated.
    insideProtected->setToolTip("Go on");
    // The list type is spelled out because the pointers have different types and could not be
    // deduced from the braces. Adding the widgets to the layout makes the form their parent, so
    // they are deleted with it.
    for (QWidget *w :
         std::initializer_list<QWidget *>{label, next, check, frame, marks, list, keep, lowerTag,
                                          tabs, fields, userControl, protectedUc})
        layout->addWidget(w);

    loadFrench(kFrench);
    // Sets a known pointer first, so the comparison after the call does not depend on what an
    // earlier test left behind.
    ui::setScreenMousePointer(ui::POINTER_DEFAULT);
    modL10::localizeForm(&form);
    EXPECT_EQ(ui::screenMousePointer(), ui::POINTER_DEFAULT) << "the wait cursor is put back";

    EXPECT_EQ(form.windowTitle(), "Imprimer");
    EXPECT_EQ(label->text(), "Imprimante :");
    EXPECT_EQ(next->text(), "&Suivant");
    EXPECT_EQ(next->toolTip(), "Continuer");
    EXPECT_EQ(check->text(), "&Afficher");
    EXPECT_EQ(frame->title(), "Options FR");
    EXPECT_EQ(inFrame->text(), "Portrait FR");
    EXPECT_EQ(marks->itemText(0), "Sans repères");
    // The index was -1 before the call. The text "Dotted Marks" matched the item at 1, so that
    // item is now selected.
    EXPECT_EQ(marks->currentIndex(), 1) << "the selection follows the translated item";
    EXPECT_EQ(marks->currentText(), "Repères pointillés");
    EXPECT_EQ(list->item(1)->text(), "Repères pointillés");
    EXPECT_EQ(keep->text(), "Printer:") << "DNT";
    EXPECT_EQ(keep->toolTip(), "Continuer") << "a DNT control's tool tip";
    EXPECT_EQ(lowerTag->text(), "Imprimante :") << "only DNT in capitals protects";
    EXPECT_EQ(tabs->tabText(0), "Général");
    EXPECT_EQ(fields->headerItem()->text(0), "Champ");
    EXPECT_EQ(inside->text(), "Dedans") << "a user control's own controls";
    EXPECT_EQ(userControl->toolTip(), "Zoom FR");
    EXPECT_EQ(insideProtected->text(), "Inside");
    EXPECT_EQ(insideProtected->toolTip(), "Continuer");
}

TEST_F(LocalizeForm, MainWindowMenusToolbarsAndStatusBar) {
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu("&File");
    QAction *open = file->addAction("&Open");
    QMenu *fonts = file->addMenu("Zoom"); // font names: a menu that is never translated
    // Tags the menu alone. Its entry "General" has a French row, so if it stays English the
    // protection has reached the entries too.
    fonts->setProperty("Tag", "DNT");
    QAction *inFonts = fonts->addAction("General");
    QAction *keep = file->addAction("Print");
    // A tag works on a single action as well, while its neighbour "&Open" in the same menu is
    // translated.
    keep->setProperty("Tag", "DNT");
    QMenu *own = window.menuBar()->addMenu("Options");
    own->setProperty("Tag", "DNT");
    QToolBar *tools = window.addToolBar("Tools");
    QAction *zoom = tools->addAction("Zoom");
    auto *panel = new QLabel("Ready");
    window.statusBar()->addWidget(panel);
    loadFrench(kFrench);
    modL10::localizeForm(&window);
    EXPECT_EQ(file->title(), "&Fichier");
    EXPECT_EQ(open->text(), "&Ouvrir");
    EXPECT_EQ(fonts->title(), "Zoom") << "DNT";
    EXPECT_EQ(inFonts->text(), "General") << "an entry of a DNT menu";
    EXPECT_EQ(keep->text(), "Print") << "DNT";
    EXPECT_EQ(own->title(), "Options") << "DNT";
    EXPECT_EQ(zoom->text(), "Zoom FR");
    EXPECT_EQ(panel->text(), "Prêt");
}

// Loads no rows and relies on the English state that the fixture restores. Both texts have entries
// in kFrench, so tables left over from another test would show up here.
TEST_F(LocalizeForm, EnglishLeavesTheDesignTexts) {
    QDialog form;
    form.setWindowTitle("Print");
    auto *label = new QLabel("Printer:", &form);
    modL10::localizeForm(&form);
    EXPECT_EQ(form.windowTitle(), "Print");
    EXPECT_EQ(label->text(), "Printer:");
}

TEST(EventLockOnWidgets, ChangesMadeUnderTheLockAreIgnoredByTheHandlers) {
    auto queue = std::make_shared<clsEventQueue>();
    QComboBox combo;
    int handled = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] {
        // The handler itself has to ask the queue. The lock does not block Qt signals, so the
        // combo still emits them.
        if (queue->areEventsLocked()) return;
        ++handled;
    });
    {
        clsEventLock lock;
        // The lock holds until the end of this block. The change made after the block is counted
        // again, so the scope must not be widened.
        lock.lockEvents(queue);
        QtListControl list(&combo);
        // Filling the empty combo moves its index from -1 to 0 and selecting then moves it to 1,
        // so without the lock the handler would count these changes.
        modUtilities::fillListFromCollection(&list, {"English", "Spanish"});
        modUtilities::selectListItem(&list, 1);
    }
    // Shows that the selection did change, so a count of 0 is due to the lock and not to nothing
    // having happened.
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(handled, 0);
    // Moves from 1 to 0, a real change; setting the index it already has would emit nothing.
    combo.setCurrentIndex(0); // the user's own change
    EXPECT_EQ(handled, 1);
}

TEST(QtAdapters, ListWidgetSelectionModesAndCheckBoxes) {
    QListWidget extended;
    extended.setSelectionMode(QAbstractItemView::ExtendedSelection);
    extended.addItems({"a", "b", "c"});
    QtListControl list(&extended);
    EXPECT_EQ(list.multiSelect(), 2);
    // Selected as c, a but read back as a, c: the result follows the order of the list, not the
    // order of selection.
    modUtilities::selectListBoxItems(&list, {"c", "a"});
    EXPECT_EQ(modUtilities::getSelectedItemsCollectionFromListBox(&list), QStringList({"a", "c"}));

    QLineEdit edit("-12");
    edit.setCursorPosition(0);
    QtTextBox box(&edit);
    int key = '5';
    // The cursor stands before the minus sign. The key is kept and the cursor moves to 1, so
    // typing 5 gives -512 and not 5-12.
    modUtilities::filterKeyPressForDataType(3, key, &box);
    EXPECT_EQ(key, '5');
    EXPECT_EQ(edit.cursorPosition(), 1);

    QCheckBox grey;
    grey.setTristate(true);
    grey.setCheckState(Qt::PartiallyChecked);
    QtCheckBox check(&grey);
    // A partly checked box counts as not checked.
    EXPECT_FALSE(modUtilities::isChecked(&check));
}

TEST(QtAdapters, ListViewItemsAndInsertedListEntries) {
    QTreeWidget tree;
    tree.setColumnCount(1);
    QtListView view(&tree);
    // Items in the list view are numbered from 1, and addItem returns the new item's number.
    EXPECT_EQ(view.addItem("Address"), 1);
    EXPECT_EQ(view.addItem("Shipping"), 2);
    view.setSubItem(2, 1, "Letter 10");
    // The tree began with one column. Sub-item 1 lives in the second, since the first holds the
    // item's own text, so the adapter added a column for it.
    EXPECT_EQ(tree.columnCount(), 2);
    EXPECT_EQ(view.text(2), "Shipping");
    EXPECT_EQ(view.subItem(2, 1), "Letter 10");
    // A sub-item that was not set reads as empty text.
    EXPECT_EQ(view.subItem(1, 1), "");
    view.setSelected(2, true);
    EXPECT_TRUE(view.selected(2));
    EXPECT_EQ(view.selectedItem(), 2);
    view.setChecked(1, true);
    EXPECT_TRUE(view.checked(1));
    view.setSubItem(3, 1, "none"); // no such item: nothing happens
    view.clear();
    EXPECT_EQ(view.count(), 0);

    // An entry put first keeps the current entry current.
    QComboBox combo;
    combo.addItems({"Address", "Shipping"});
    combo.setCurrentIndex(1);
    QtListControl list(&combo);
    // Positions here start at 0, unlike in the list view. "Shipping" moves from 1 to 2 and stays
    // current.
    list.insertItem(0, "All Products");
    EXPECT_EQ(list.list(0), "All Products");
    EXPECT_EQ(list.text(), "Shipping");
    // A position past the end appends: with three entries present, the new one lands at 3.
    list.insertItem(99, "Last");
    EXPECT_EQ(list.list(3), "Last");
}
