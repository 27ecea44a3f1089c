// The commands on the active document's settings and sides, clicked in the main window: Lock
// Objects with its tick and button, Double Sided, the Front Side and Back Side entries and
// buttons, Properties and Password.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"

#include "document/clsCollLayers.h"
#include "document/clsDesign.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "foundation/modFilePaths.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "print/clsPrinterSettings.h"

#include "lwdesigner/shell/modCommands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace {
using apptest::DesignerApp;

// Every test starts from its own window on the sample label, kept in window. The helpers select an
// object and press menu entries or toolbar buttons by name. The tests then check the result in the
// document as well as in the controls, so a tick that changes without its setting fails.
class DocumentCommands : public DesignerApp {
protected:
    // A null window is a fatal failure here, and GoogleTest then skips the test body, so the tests
    // use window without checking it first.
    void SetUp() override {
        DesignerApp::SetUp();
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
    }
    // Selects the object at the position of the shown side, when it has one.
    void select(int position) {
        QApplication::processEvents(); // the window's pending activation clears the selection
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        // Positions count from 1. On a side with no objects select(1) finds 0 < 1 and returns with
        // nothing selected, so a caller that needs a selection has to check selected() itself.
        if (objects->getNumberOfObjects() < position) return;
        objects->getObjectItem(position)->setSelected(true);
        objects->setActiveObjectIndex(position);
        // The selection was set on the objects directly rather than by a click on the canvas, so
        // the menus and the band are brought up to date with it by hand.
        modRefreshUIControls::refreshAllControls(main.get(), window);
    }
    int selected() const {
        const auto selection = window->editor().getSelectedObjects();
        // No selection can also come back as null, which counts as zero objects.
        return selection ? selection->getNumberOfObjects() : 0;
    }
    // QAction::trigger() does nothing on a disabled action, so the enabled check keeps a dead
    // entry from passing as clicked. A failed ASSERT leaves only this helper; the calling test
    // goes on. settle() runs before the return so that callers read the state after the command.
    void click(QAction *action) {
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        settle();
    }
    QAction *entry(const char *name) const { return main->menuEntry(QString::fromLatin1(name)); }
    QAction *arrangeButton(const char *key) const {
        // The button is found by the key kept in its action's data, compared exactly and with
        // case, not by its text or object name. Without a match the result is null, which click()
        // reports.
        for (QAction *button : lwtest::windowPart<QToolBar>(*main, "tlbProperties")->actions())
            if (button->data().toString() == QLatin1String(key)) return button;
        return nullptr;
    }
    frmOUDoc *window = nullptr;
};

TEST_F(DocumentCommands, LockObjectsSwitchesTheLockItsTickAndItsButton) {
    for (QAction *control : {entry("EditLockObjects"), arrangeButton("LOCK OBJECTS")}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // Each control switches the lock on and off again, so the second control also starts from
        // an unlocked document. Both the entry and the button are checked after every click,
        // whichever of them was used.
        for (const bool locked : {true, false}) {
            click(control);
            EXPECT_EQ(window->document()->getDocumentSettings()->getLockObjects(), locked);
            EXPECT_EQ(entry("EditLockObjects")->isChecked(), locked);
            EXPECT_EQ(arrangeButton("LOCK OBJECTS")->isChecked(), locked);
        }
    }
}

TEST_F(DocumentCommands, DoubleSidedAndTheSidesShowTheAskedSideAndClearTheSelection) {
    struct Step {
        const char *what;
        // A function, so that the control is looked up when its step runs and not when the table
        // is built.
        std::function<QAction *()> control;
        bool doubleSided; // after the step
        int side;         // shown after the step
        int printSide;
        bool clearsSelection; // the side commands do
    };
    // The order matters, since each step starts from the state the one before left. The last one
    // needs the back showing: it goes from double-sided, side 1, print side 2 to single-sided,
    // side 0, print side 0.
    const Step steps[] = {
        {"Double Sided on", [&] { return entry("mnuDoubleSided"); }, true, 0, 2, false},
        {"the Back Side button", [&] { return main->toolbarButton("BACK SIDE"); }, true, 1, 2,
         true},
        {"the Front Side entry", [&] { return entry("mnuFrontSide"); }, true, 0, 2, true},
        {"the Back Side entry", [&] { return entry("mnuBackSide"); }, true, 1, 2, true},
        {"Double Sided off while the back shows", [&] { return entry("mnuDoubleSided"); }, false, 0,
         0, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        select(1);
        // Counted, not taken as 1, because the side shown may have no object to select. Steps that
        // keep the selection must end with this same count.
        const int before = selected();
        click(step.control());
        EXPECT_EQ(window->document()->getDocumentSettings()->getDoubleSided(), step.doubleSided);
        EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), step.side);
        EXPECT_EQ(window->document()->getPrinterSettings()->getPrintSide(), step.printSide);
        EXPECT_EQ(entry("mnuDoubleSided")->isChecked(), step.doubleSided);
        EXPECT_EQ(main->toolbarButton("BACK SIDE")->isChecked(),
                  step.doubleSided && step.side == 1);
        EXPECT_EQ(selected(), step.clearsSelection ? 0 : before);
    }
    // A single-sided document keeps its front; the side buttons are then unusable.
    EXPECT_FALSE(main->toolbarButton("BACK SIDE")->isEnabled());
    EXPECT_FALSE(entry("mnuBackSide")->isEnabled());
    // The handler is called directly because the disabled entry can't be clicked; asking for side
    // 1 must still leave side 0 shown.
    modCommands::runHandler("setDesignSide", 1);
    EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 0);
}

TEST_F(DocumentCommands, PropertiesAndPasswordOpenTheirDialogsOnTheDocument) {
    select(1);
    ASSERT_EQ(selected(), 1);
    const auto history = window->document()->getDocumentHistory();
    // Sets the clean starting point: a need to save seen after this comes from the dialogs below,
    // and cancelling Properties must not cause one.
    history->markSaved();
    runner->addAnswer([](QDialog &dialog) { dialog.reject(); });
    click(entry("EditProperties"));
    ASSERT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_FALSE(history->needToSave());
    // Password: protection switched on with a typed password, confirmed.
    runner->addAnswer([](QDialog &dialog) {
        auto *use = dialog.findChild<QAbstractButton *>("chkUsePassword");
        ASSERT_NE(use, nullptr);
        use->click();
        for (const char *box : {"txtPassword1", "txtPassword2"}) {
            auto *edit = dialog.findChild<QLineEdit *>(box);
            ASSERT_NE(edit, nullptr) << box;
            edit->setText("s3cret");
        }
        dialog.findChild<QAbstractButton *>("cmdOk")->click();
    });
    click(entry("mnuPassword"));
    EXPECT_EQ(runner->shownDialogs().last(), "frmPassword");
    EXPECT_EQ(window->document()->getDocumentSettings()->getPassword(), "s3cret");
    EXPECT_TRUE(history->needToSave());
}

TEST_F(DocumentCommands, OpenAndOpenSampleAskInTheirFoldersUnderTheirTitles) {
    struct Case {
        const char *entry;
        QString title;
        QString folder;
    };
    const Case cases[] = {
        {"FileOpen", "Open Document...", modFilePaths::getSamplesFolder()},
        {"FileOpenSample", "Open Sample Document...", modFilePaths::getSamplesFolder()},
    };
    // The working folder is the samples folder here, so both start there.
    modMisc::getPreferences()->setWorkingDirectory(modFilePaths::getSamplesFolder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // The list of runs grows over both cases, so the count before the click shows that this
        // click asked exactly once.
        const size_t before = files->runs().size();
        click(entry(c.entry));
        ASSERT_EQ(files->runs().size(), before + 1);
        EXPECT_EQ(files->runs().back().request.title, c.title);
        // Compared as QDir, so that a different spelling of the same folder, such as a trailing
        // slash, makes no difference.
        EXPECT_EQ(QDir(files->runs().back().request.startFolder), QDir(c.folder));
    }
}

// Page Setup on a smaller label scales the front of the double-sided sample label, whose 2D
// barcode drawing fits to its data (its rows). Undo then Redo while the back shows leave the back
// shown and give back the file saved right after the change.
TEST_F(DocumentCommands, UndoThenRedoOfPageSetupSavesTheFileSavedAfterIt) {
    click(entry("mnuDoubleSided"));
    ASSERT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 0);
    const auto history = window->document()->getDocumentHistory();
    // Counted after Double Sided was switched on, so the one extra record expected below belongs
    // to Page Setup alone.
    const int recordsBefore = history->getBackwardHistoryCount();
    const double width = window->document()->getPageSettings()->getDocumentWidth();
    const double height = window->document()->getPageSettings()->getDocumentHeight();
    runner->addAnswer([=](QDialog &dialog) {
        // The two factors differ, so the label changes its proportions as well as its size: 4000
        // by 3000 would become 3200 by 1800.
        for (const auto &[name, mils] : {std::pair{"txt_labelwidth", width * 0.8},
                                         std::pair{"txt_labelheight", height * 0.6}}) {
            auto *box = dialog.findChild<ucTextbox *>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            box->setValue(mils);
            // Emitted by hand so that the dialog hears of the new value as it would after typing,
            // whether or not setValue reports it.
            emit box->Change();
        }
        dialog.findChild<QAbstractButton *>("cmdOk")->click();
    });
    click(entry("mnuPageSetup"));
    ASSERT_EQ(runner->shownDialogs().last(), "frmPageSettings");
    ASSERT_EQ(history->getBackwardHistoryCount(), recordsBefore + 1);
    ASSERT_EQ(history->getPreviousOperationType(), 9);

    // The back is turned to before the first save, so all three files are saved with the same side
    // shown and a difference between them can't come from the side.
    click(entry("mnuBackSide"));
    // The save answer is queued before the click because the command asks for it while it runs.
    // The name is given without its extension, and the file is read back with it: "changed" is
    // read from changed.lbw. Each save has its own name, so no earlier file can be read by
    // mistake.
    const auto saveAs = [&](const char *name) {
        const QString path = temp.filePath(QString::fromLatin1(name));
        files->queueSave(path, 1);
        click(entry("FileSaveAs"));
        clsUnicodeData data;
        EXPECT_TRUE(data.readFromFile(path + QStringLiteral(".lbw"))) << name;
        return data.getOriginalData();
    };
    const QString changed = saveAs("changed");
    // An empty text would make the comparison after Redo pass if both reads failed, so the test
    // stops here.
    ASSERT_FALSE(changed.isEmpty());
    click(entry("EditUndo"));
    EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 1);
    // Shows that Undo really changed the document; otherwise the match after Redo would prove
    // nothing.
    EXPECT_NE(saveAs("undone"), changed);
    click(entry("EditRedo"));
    EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 1);
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
    // files.
    EXPECT_TRUE(saveAs("redone") == changed) << "Undo then Redo saved other bytes";
    EXPECT_TRUE(messages->shown().empty());
}
} // namespace

// The file keeps the display unit, the lock and the two sides: a command that changes one marks
// the document, and closing its window asks to save it; one that leaves it as it was does not.
TEST_F(DocumentCommands, ASettingTheFileKeepsChangedByACommandIsAskedAboutOnClose) {
    struct Case {
        const char *what;
        std::function<void()> act;
        bool changes;
    };
    const auto unitBox = [&] {
        return lwtest::bandControl<QWidget>(*main, "ucMeasuringUnit1")->findChild<QComboBox *>();
    };
    // Down moves the box to the next unit as a user's key would, so the change goes through the
    // band's own handling and not through a setter.
    const auto typeToUnitBox = [&](Qt::Key key) {
        QComboBox *box = unitBox();
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, key);
        settle();
    };
    const Case cases[] = {
        {"another unit chosen in the band", [&] { typeToUnitBox(Qt::Key_Down); }, true},
        {"Lock Objects", [&] { click(entry("EditLockObjects")); }, true},
        {"Double Sided", [&] { click(entry("mnuDoubleSided")); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new document, so a change made by an earlier case can't be what the
        // closing window asks about.
        closeDocuments();
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        // The settings are compared as the text they are written as, so the check covers whatever
        // setting the command touches without naming it.
        const QString fileBefore = window->document()->getDocumentSettings()->writeObject();
        c.act();
        EXPECT_EQ(window->document()->getDocumentSettings()->writeObject() != fileBefore,
                  c.changes);
        // Only messages shown by the closing itself may count, so those from the command are
        // dropped first.
        messages->clear();
        messages->queueAnswer(7); // No: the window closes unsaved
        window->subWindow()->close();
        settle();
        bool asked = false;
        for (const auto &shown : messages->shown())
            asked = asked || shown.text.startsWith(QLatin1String("Do you want to save"));
        EXPECT_EQ(asked, c.changes);
        // The window was closed above, so the fixture lets go of its pointer.
        window = nullptr;
    }
    // Going from one window to another shows the other document's unit in the band; neither
    // document changes.
    closeDocuments();
    auto inches = doctest::makeSampleLabel();
    auto millimetres = doctest::makeSampleLabel();
    // The units are set before the windows open and differ from each other, so a band left on the
    // other document's unit would show.
    inches->getDocumentSettings()->setDisplayUnit(1);
    millimetres->getDocumentSettings()->setDisplayUnit(3);
    frmOUDoc *first = openWindow(inches);
    frmOUDoc *second = openWindow(millimetres);
    ASSERT_TRUE(first && second);
    // Coming back to the first window checks that showing the second one's unit was not written
    // into the first.
    for (frmOUDoc *shown : {first, second, first}) {
        main->documentArea()->setActiveSubWindow(shown->subWindow());
        settle();
        // The box's index is the unit's number: 1 for the first document, 3 for the second.
        EXPECT_EQ(unitBox()->currentIndex(), shown == first ? 1 : 3);
    }
    EXPECT_EQ(inches->getDocumentSettings()->getDisplayUnit(), 1);
    EXPECT_EQ(millimetres->getDocumentSettings()->getDisplayUnit(), 3);
    EXPECT_FALSE(inches->getDocumentHistory()->needToSave());
    EXPECT_FALSE(millimetres->getDocumentHistory()->needToSave());
}
