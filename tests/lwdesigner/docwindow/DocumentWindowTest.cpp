// Document windows: opened from a file through the designer's opening, numbered captions, one
// window per file by its canonical path, the save question on closing and the main window's
// no-document state after the last one; tool selection and the double-sided switch.
#include "DocWindowTestSupport.h"
#include "MainWindowControls.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modFileSave.h"
#include "print/clsPrinterSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QToolBar>

using namespace doctest;

namespace {
// Drives document windows inside a main window and checks the result from several sides: the
// sub-windows of the document area, the window list and lookups of modDocumentManagement, and the
// open-file test of modFileSave. Windows come from files through modDocumentOpener, or from
// documents without a file through openWindow and createDocumentWindow. Questions and file dialogs
// are scripted, so their answers are queued before the action that asks for them. The later tests
// work on the editor inside a window: its tools, selection, sides and selection area.
class DocumentWindows : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // The samples folder is asked for only after the base set-up. The check prints the path,
        // so a missing sample shows as such and not as a failed opening.
        sample = modFilePaths::getSamplesFolder() + "/Address Labels.lbw";
        ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    }
    // Full path of the sample label. Tests that link, rename or delete a file work on copies of
    // it, so the sample itself stays as it was for the next test.
    QString sample;
};

TEST_F(DocumentWindows, OpeningAFileShowsItsLabelInAWindowCaptionedByTheFile) {
    const auto opened = modDocumentOpener::openFile(sample);
    ASSERT_TRUE(opened);
    const auto children = main->documentArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    frmOUDoc *window = frmOUDoc::fromSubWindow(children.first());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document()->getCaption(), "Address Labels.lbw");
    EXPECT_EQ(children.first()->windowTitle(), "Address Labels.lbw");
    EXPECT_EQ(window->document()->getFilePath(), sample);
    EXPECT_FALSE(window->isNewDocument());
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 1);
    EXPECT_GT(
        window->editor().getDocLayers()->getCurrentLayer()->getObjects()->getNumberOfObjects(), 0);
    // The canvas shows the label: white face and dark drawing, not only the hatched canvas.
    const QImage canvas = window->editor().picDoc->picture();
    // Only pure white (255) counts as white and only grey below 64 as dark. The shades between,
    // such as 200 at a smoothed edge, count as neither. Each comparison adds 0 or 1.
    int white = 0, dark = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int grey = qGray(canvas.pixel(x, y));
            white += grey == 255;
            dark += grey < 64;
        }
    // Lower bounds are enough here, as the exact counts change with the fonts and the size of the
    // canvas.
    EXPECT_GT(white, 2000);
    EXPECT_GT(dark, 100);
    // File > Open is available and Window > Refresh was enabled by the window.
    EXPECT_TRUE(modCommands::hasHandler(QStringLiteral("FileOpen_Click")));
    EXPECT_TRUE(main->menuEntry(QStringLiteral("mnuRefreshDocument"))->isEnabled());
}

TEST_F(DocumentWindows, AFileIsOneWindowByItsCanonicalPathWithLetterCaseSignificant) {
    const QString folder = lwtest::homeDir() + "/same";
    QDir().mkpath(folder);
    const QString file = folder + "/a.lbw";
    // Files left by an earlier run must go first: QFile::copy and QFile::link do not overwrite and
    // would fail. Removing link.lbw removes the link, not its target.
    for (const char *name : {"/a.lbw", "/link.lbw", "/A.lbw"}) QFile::remove(folder + name);
    ASSERT_TRUE(QFile::copy(sample, file));
    ASSERT_TRUE(QFile::link(file, folder + "/link.lbw"));
    // This needs a file system that tells letter case apart. On one that does not, A.lbw would
    // already exist as a.lbw and the copy would fail.
    ASSERT_TRUE(QFile::copy(sample, folder + "/A.lbw"));

    const auto first = modDocumentOpener::openFile(file);
    ASSERT_TRUE(first);
    frmOUDoc *window = modDocumentManagement::getDocumentWindowByPath(file);
    ASSERT_NE(window, nullptr);
    struct Case {
        QString path;
        bool same;
    };
    // The first three paths reach a.lbw by dot segments, by a link and relative to the current
    // folder. "same/../same/./a.lbw", for one, comes down to "same/a.lbw". The last is a separate
    // file whose name differs only in case.
    const Case kCases[] = {
        {folder + "/../same/./a.lbw", true},
        {folder + "/link.lbw", true},
        {QDir(QDir::currentPath()).relativeFilePath(file), true},
        {folder + "/A.lbw", false},
    };
    for (const Case &c : kCases) {
        EXPECT_EQ(modDocumentManagement::getDocumentWindowByPath(c.path) == window, c.same)
            << c.path.toStdString();
        // The second argument is a window left out of the search. With nullptr every window
        // counts, so the answer follows the case; with the file's own window left out, no other
        // window has the file and the answer is false for each path.
        EXPECT_EQ(modFileSave::isDocumentFileOpen(c.path, nullptr), c.same);
        EXPECT_FALSE(modFileSave::isDocumentFileOpen(c.path, window))
            << "only the skipped window shows it";
    }
    // Opening it again by another name brings its window forward; the other case is a new one.
    EXPECT_EQ(modDocumentOpener::openFile(folder + "/link.lbw"), first);
    EXPECT_EQ(main->documentArea()->subWindowList().size(), 1);
    ASSERT_TRUE(modDocumentOpener::openFile(folder + "/A.lbw"));
    EXPECT_EQ(main->documentArea()->subWindowList().size(), 2);
    // A file of the same name in another folder: the windows share their caption, and each still
    // tells that the other shows its file.
    QDir().mkpath(folder + "/other");
    QFile::remove(folder + "/other/a.lbw");
    ASSERT_TRUE(QFile::copy(sample, folder + "/other/a.lbw"));
    ASSERT_TRUE(modDocumentOpener::openFile(folder + "/other/a.lbw"));
    frmOUDoc *namesake = modDocumentManagement::getDocumentWindowByPath(folder + "/other/a.lbw");
    ASSERT_NE(namesake, nullptr);
    // The caption holds just the file name, "a.lbw" for both, so it cannot tell these windows
    // apart. The path lookups around this line have to.
    EXPECT_EQ(namesake->document()->getCaption(), window->document()->getCaption());
    EXPECT_TRUE(modFileSave::isDocumentFileOpen(folder + "/other/a.lbw", window));
    EXPECT_TRUE(modFileSave::isDocumentFileOpen(file, namesake));
    EXPECT_FALSE(modFileSave::isDocumentFileOpen(file, window));
    // The three are a.lbw, A.lbw and other/a.lbw. Opening link.lbw added none.
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 3);
}

// A file opened through a link to its folder and removed since is still that window's file by
// its real folder, for the window lookup of Open as for Save As.
TEST_F(DocumentWindows, AFileGoneSinceItOpenedThroughAFolderLinkIsStillItsWindows) {
    const QString folder = lwtest::homeDir() + "/gone";
    // The whole tree is cleared because the link and the copy below would fail on leftovers.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder + "/real"));
    ASSERT_TRUE(QFile::link(folder + "/real", folder + "/link"));
    ASSERT_TRUE(QFile::copy(sample, folder + "/real/a.lbw"));
    frmOUDoc *window = modDocumentOpener::openFile(folder + "/link/a.lbw");
    ASSERT_NE(window, nullptr);
    // From here on QFileInfo::canonicalFilePath gives an empty string for the file, so a match
    // resting on that alone would fail. The folder still exists and can still be resolved through
    // the link.
    ASSERT_TRUE(QFile::remove(folder + "/real/a.lbw"));
    EXPECT_EQ(modDocumentManagement::getDocumentWindowByPath(folder + "/real/a.lbw"), window);
    EXPECT_TRUE(modFileSave::isDocumentFileOpen(folder + "/real/a.lbw", nullptr));
    // Another missing file in the same folder must not match. If missing files were compared by
    // their empty canonical paths, any two of them would look the same.
    EXPECT_EQ(modDocumentManagement::getDocumentWindowByPath(folder + "/real/b.lbw"), nullptr);
    EXPECT_EQ(modDocumentManagement::getDocumentWindowByPath(QString()), nullptr);
}

TEST_F(DocumentWindows, CaptionsNumberEachTitleAboveTheHighestOpen) {
    auto close = [](frmOUDoc *window) { window->subWindow()->close(); };
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("A"), 1);
    frmOUDoc *a1 = modDocumentManagement::createDocumentWindow("A");
    frmOUDoc *a2 = modDocumentManagement::createDocumentWindow("A");
    frmOUDoc *a3 = modDocumentManagement::createDocumentWindow("A");
    EXPECT_EQ(a3->document()->getCaption(), "A - 3");
    close(a2);
    // The next number is the highest open one plus one, so the gap left by "A - 2" is not filled:
    // 1 and 3 open give 4.
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("A"), 4) << "A - 1 and A - 3 open";
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("a"), 4) << "letter case ignored";
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("As"), 1);
    // A title that looks numbered is taken whole. The open window captioned "A - 3" has no number
    // after that title, so numbering for it starts at 1.
    frmOUDoc *dashed = modDocumentManagement::createDocumentWindow("A - 3");
    EXPECT_EQ(dashed->document()->getCaption(), "A - 3 - 1");
    EXPECT_EQ(modDocumentManagement::createDocumentWindow("A - 3")->document()->getCaption(),
              "A - 3 - 2");
    close(a3);
    // Still open are "A - 1", "A - 3 - 1" and "A - 3 - 2". What follows "A - " in the last two is
    // not a plain number, so they do not count for "A": the highest is 1 and the next is 2.
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("A"), 2);
    // subWindowList returns a list of its own, so closing windows does not disturb the loop.
    for (QMdiSubWindow *child : main->documentArea()->subWindowList()) child->close();
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 0);
    // Numbers come from the open windows and not from a running counter, so with none open they
    // start at 1 again.
    EXPECT_EQ(modDocumentManagement::getNextDocumentNumber("A"), 1);
    (void)a1;
}

TEST_F(DocumentWindows, ClosingAChangedDocumentAsksAndTheLastCloseLeavesNoDocumentState) {
    // The main window's no-document state: its document commands disabled.
    const auto documentCommands = [this] {
        return main->menuEntry(QStringLiteral("FileClose"))->isEnabled() &&
               main->menuEntry(QStringLiteral("mnuRefreshDocument"))->isEnabled();
    };
    // Yes saves through the main window's Save: a new document asks where, in the save dialog.
    auto dialogs = std::make_shared<ScriptedFileDialogService>();
    setFileDialogService(dialogs);
    const QString savedPath = lwtest::homeDir() + QStringLiteral("/Étiquette.lbw");
    // A file left by an earlier run would let the reading at the end succeed without any save.
    QFile::remove(savedPath);
    frmOUDoc *first = openWindow(makeSampleLabel());
    frmOUDoc *second = openWindow(makeSampleLabel());
    ASSERT_TRUE(first && second);
    // Two new documents, changed: each has no file yet, so Save asks for one.
    for (frmOUDoc *window : {first, second}) {
        window->setNewDocument(true);
        window->document()->getDocumentHistory()->markNeedToSave();
    }
    // A QPointer turns null when its object is destroyed, which is how the loop sees that a window
    // has really gone. The plain pointers first and second must not be used after that.
    QPointer<QMdiSubWindow> firstChild = first->subWindow(), secondChild = second->subWindow();

    // One close of a window and what should come of it. saveSucceeds matters only when the answer
    // is Yes.
    struct Step {
        QPointer<QMdiSubWindow> child;
        int answer;
        bool saveSucceeds;
        bool closes;
    };
    // The order matters: the first window has to survive Cancel and a cancelled save before No
    // closes it, and the second stays open until the last step.
    const Step kSteps[] = {
        {firstChild, ui::IDCANCEL, false, false},
        {firstChild, ui::IDYES, false, false}, // the save was cancelled or failed
        {firstChild, ui::IDNO, false, true},
        {secondChild, ui::IDYES, true, true},
    };
    int questions = 0;
    for (const Step &s : kSteps) {
        // The answer is queued before the close because close() asks its question before it
        // returns.
        messages->queueAnswer(s.answer);
        // Only Yes leads to the save dialog. A reply queued for another answer would stay in the
        // queue and be taken by a later step.
        if (s.answer == ui::IDYES) {
            if (s.saveSucceeds)
                dialogs->queueSave(savedPath, 1);
            else
                dialogs->queueSaveCancel();
        }
        ASSERT_TRUE(s.child);
        s.child->close();
        // Closing only schedules the deletion of the sub-window. No event loop runs here, so the
        // deferred deletions are sent by hand; without this the QPointer would not be null yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++questions;
        // The messages are not cleared between steps, so the total must equal the number of
        // closes: one question each, and no further message after a cancelled save.
        ASSERT_EQ(int(messages->shown().size()), questions)
            << messages->shown().back().title.toStdString() << ": "
            << messages->shown().back().text.toStdString();
        EXPECT_EQ(messages->shown().back().title, "Confirmation");
        EXPECT_TRUE(messages->shown().back().text.startsWith("Do you want to save Label - "));
        EXPECT_EQ(s.child.isNull(), s.closes) << questions;
        // Only the last close leaves the no-document state.
        EXPECT_EQ(documentCommands(), !secondChild.isNull()) << questions;
    }
    // Both Yes answers opened the save dialog; the second wrote the document where it was told.
    EXPECT_EQ(dialogs->saveRequests().size(), 2u);
    clsLBWFile reader;
    // Reading the file back shows that Yes wrote a readable document and did not merely close the
    // window.
    EXPECT_EQ(reader.readObject(modFileOperations::readTextFile(savedPath)), 0);
    EXPECT_TRUE(main->documentArea()->subWindowList().isEmpty());
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 0);
    EXPECT_FALSE(documentCommands());
    EXPECT_EQ(modDocumentManagement::activeDocumentWindow(), nullptr);

    // An unchanged document closes without a question.
    frmOUDoc *third = openWindow(makeSampleLabel());
    EXPECT_TRUE(documentCommands());
    third->subWindow()->close();
    // The count is still that of the four steps above.
    EXPECT_EQ(int(messages->shown().size()), questions);
    EXPECT_EQ(modDocumentManagement::documentWindows().size(), 0);
    EXPECT_FALSE(documentCommands());
    // The service is set for the whole program and not for this test alone, so it is taken out
    // again.
    setFileDialogService(nullptr);
}

TEST_F(DocumentWindows, ToolsActOnlyOnAVisibleLayerExceptZoomAndPickerAndPressTheirButton) {
    frmOUDoc *window = openWindow(makeSampleLabel());
    ASSERT_NE(window, nullptr);
    const auto layer = window->editor().getDocLayers()->getCurrentLayer();
    for (const bool visible : {true, false}) {
        layer->setVisible(visible);
        for (const int tool : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12})
            EXPECT_EQ(modDrawingTools::canUseTool(frmOUDoc::editorOf(window), tool),
                      visible || tool == 6 || tool == 7)
                << tool << (visible ? " visible" : " hidden");
    }
    // Without an editor even tool 6, which needs no visible layer, cannot be used.
    EXPECT_FALSE(modDrawingTools::canUseTool(nullptr, 6));
    // The layer was left hidden by the loop, and tools such as 12 and 1 below need it visible.
    layer->setVisible(true);

    // Collects the keys of all checked buttons, so comparing with a list of one also shows that
    // the button pressed before was released.
    auto pressed = [&] {
        QStringList keys;
        for (QAction *button : lwtest::windowPart<QToolBar>(*main, "tlbToolBoxObjects")->actions())
            if (button->isChecked()) keys.append(button->data().toString());
        return keys;
    };
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 12);
    EXPECT_EQ(pressed(), QStringList({"BARCODE 2D"}));
    EXPECT_EQ(window->editor().getToolSelected(), 12);
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 6);
    EXPECT_EQ(pressed(), QStringList({"ZOOM"}));
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 7);
    EXPECT_TRUE(pressed().isEmpty()) << "the colour picker has no button";
    EXPECT_EQ(window->editor().getToolSelected(), 7);
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 1);
    EXPECT_EQ(pressed(), QStringList({"POINTER"}));

    // Any tool but the pointer clears the selection of every open window; the pointer keeps it.
    frmOUDoc *other = openWindow(makeSampleLabel());
    auto selected = [](frmOUDoc *w) {
        return w->editor()
            .getDocLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->getSelection()
            ->getNumberOfObjects();
    };
    for (frmOUDoc *w : {window, other})
        w->editor().getDocLayers()->getCurrentLayer()->getObjects()->selectAll();
    // The count before the switch matters: with nothing selected, the zeros at the end would prove
    // nothing.
    ASSERT_EQ(selected(window), 6);
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(other), 1);
    EXPECT_EQ(selected(window), 6);
    EXPECT_EQ(selected(other), 6);
    // The tool is chosen in one window, yet the selection in the other is cleared too.
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(other), 3);
    EXPECT_EQ(selected(window), 0);
    EXPECT_EQ(selected(other), 0);
}

TEST_F(DocumentWindows, SingleSidedEditsTheFrontAndPrintsTheFrontDoubleSidedPrintsBoth) {
    frmOUDoc *window = openWindow(makeSampleLabel());
    ASSERT_NE(window, nullptr);
    // The back is chosen first so that both switches show their effect: double-sided leaves side 1
    // as it is, and single-sided takes the editor back to side 0.
    window->document()->getDesigns()->getCurrentDesign()->setDesignSide(1);
    modDocumentManagement::setDocumentDoubleSided(window, true);
    EXPECT_TRUE(window->document()->getDocumentSettings()->getDoubleSided());
    EXPECT_EQ(window->document()->getPrinterSettings()->getPrintSide(), 2);
    EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 1)
        << "the side edited stays";
    modDocumentManagement::setDocumentDoubleSided(window, false);
    EXPECT_FALSE(window->document()->getDocumentSettings()->getDoubleSided());
    EXPECT_EQ(window->document()->getPrinterSettings()->getPrintSide(), 0);
    EXPECT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), 0);
}

TEST_F(DocumentWindows, TheSelectionAreaIsTheNormalisedBoxOfTheTwoCorners) {
    frmOUDoc *window = openWindow(nullptr);
    ASSERT_NE(window, nullptr);
    // The start lies to the right of the end, so the corners have to be sorted by axis: left is
    // min(300, 100) = 100 and top is min(50, 200) = 50.
    window->editor().overlay().setAreaStartPoint(300, 50);
    window->editor().overlay().setAreaEndPoint(100, 200);
    const auto box = window->editor().overlay().getSelectionArea();
    // Both corner points belong to the box, hence the extra one in each size: 300 - 100 + 1 = 201
    // wide and 200 - 50 + 1 = 151 high.
    EXPECT_EQ(*box, clsBoundingBox(100, 50, 201, 151));
}
} // namespace
