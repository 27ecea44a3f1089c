// The open dialog and the three file choosers, with the user's actions scripted: the hook, the
// selection tests, the messages of OK, and what the choosers hand back.
#include "DialogFixtures.h"
#include "TestSupport.h"

#include "document/modDocumentClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "foundation/widgets/clsCommonDialog.h"
#include "foundation/widgets/clsLibrary.h"
#include "foundation/widgets/modCommonDialog.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QDir>
#include <gtest/gtest.h>

using dlgtest::ChooserFolder;

namespace {
// The services and the preferences are program-wide, so each test installs its own in SetUp and
// takes them out again in TearDown. A test queues the user's actions on dialogs, opens a dialog,
// then reads what happened from dialogs->runs() and messages->shown().
class CommonDialog : public ::testing::Test {
protected:
    void SetUp() override {
        modL10::installServices(); // messages filled in English
        modDocumentClasses::registerDocumentClasses();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use
        // preferences that could not be created.
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->setWorkingDirectory(home.path());
        ui::setMessageService(messages);
        setFileDialogService(dialogs);
    }
    void TearDown() override {
        setFileDialogService(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
        // One test switches the resource library off. The switch outlives the clsLibrary objects,
        // so it is put back here, which is reached even when that test stops at a failed ASSERT.
        clsLibrary::setAvailable("lbwrc.dll", true);
    }
    QString workingDirectory() const { return modMisc::getPreferences()->getWorkingDirectory(); }
    // Needs a dialog to have run in this test, since it takes the last element of the list. After
    // a further dialog, call it again to get the new run.
    const ScriptedFileDialogService::Run &lastRun() const { return dialogs->runs().back(); }

    // A folder apart from home, so that a test can tell a start folder given by the caller from a
    // fall back to the working folder.
    ChooserFolder files;
    QTemporaryDir home; // the working folder
    // The fixture keeps its own pointers beside those handed to the setters, so that a test can
    // queue answers and read the records of the same objects the dialogs use.
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<ScriptedFileDialogService> dialogs =
        std::make_shared<ScriptedFileDialogService>();
};
} // namespace

// Each row makes one selection and then cancels, so the state and the OK button show the outcome
// of the selection test alone. OK is enabled for checkPassed and checkDocumentWithoutPreview and
// disabled for the other three states.
TEST_F(CommonDialog, EachSelectionIsTestedAndTheOkButtonFollows) {
    struct Case {
        int kind;
        const char *name;
        int state;
        bool okEnabled;
    };
    using D = clsCommonDialog;
    // The kind decides how the same file fares: doc.lbw passes as a document but is refused as a
    // template or a picture, though it holds a snapshot. A missing preview weighs less for
    // documents: bare.lbw keeps OK enabled, broken.lbt and broken.png do not.
    const Case cases[] = {
        {D::kindDocuments, "doc.lbw", D::checkPassed, true},
        {D::kindDocuments, "stock.lbt", D::checkPassed, true}, // templates open as documents
        {D::kindDocuments, "bare.lbw", D::checkDocumentWithoutPreview, true},
        {D::kindDocuments, "missing.lbw", D::checkFileMissing, false},
        {D::kindDocuments, "notes.txt", D::checkExtensionRefused, false},
        {D::kindDocuments, "DOC.LBW", D::checkFileMissing, false}, // names are case-sensitive
        {D::kindTemplates, "stock.lbt", D::checkPassed, true},
        {D::kindTemplates, "doc.lbw", D::checkExtensionRefused, false},
        {D::kindTemplates, "broken.lbt", D::checkWithoutPreview, false},
        {D::kindPictures, "red.png", D::checkPassed, true},
        {D::kindPictures, "broken.png", D::checkWithoutPreview, false},
        {D::kindPictures, "photo.jpeg", D::checkExtensionRefused, false}, // "jpeg" is not listed
        {D::kindPictures, "doc.lbw", D::checkExtensionRefused, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        dialogs->queueSelection(files.folder(), c.name);
        // Cancel ends the run without the second test that OK would make, so getCheckState() still
        // tells the result of the selection.
        dialogs->queueCancel();
        clsCommonDialog dialog;
        switch (c.kind) {
        case D::kindDocuments:
            dialog.OpenLBW();
            break;
        case D::kindTemplates:
            dialog.openTemplate();
            break;
        default:
            dialog.OpenImage();
        }
        EXPECT_EQ(dialog.getCheckState(), c.state);
        // ASSERT and not EXPECT: with an empty list the next line would read past its end.
        ASSERT_EQ(lastRun().okEnabledAfterSelection.size(), 1u);
        EXPECT_EQ(lastRun().okEnabledAfterSelection[0], c.okEnabled);
        EXPECT_FALSE(dialog.isSelectionDone());
        EXPECT_EQ(dialog.getFileName(), "");
        EXPECT_FALSE(dialog.getFileCollection().has_value());
    }
    EXPECT_TRUE(messages->shown().empty()); // tests are silent until OK
}

TEST_F(CommonDialog, OkNamesTheFailedTestAndKeepsTheDialogOpen) {
    // An empty box, then a refused extension (disabled OK cannot be pressed, so the button is
    // pressed after a good name is typed over a bad one), then a good file is accepted.
    dialogs->queueOk();
    dialogs->queueSelection(files.folder(), "notes.txt");
    dialogs->queueOk(); // disabled: nothing happens
    dialogs->queueSelection(files.folder(), "doc.lbw");
    dialogs->queueOk();
    clsCommonDialog dialog;
    dialog.setDialogTitle("Open Document...");
    dialog.OpenLBW();
    // One message for three presses of OK: the first finds the box empty, the second meets the
    // disabled button, the third accepts doc.lbw.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Open Document...");
    EXPECT_TRUE(messages->shown()[0].text.startsWith("No file specified."));
    // A press that reaches the dialog leaves an answer: 1 keeps the dialog open, 0 lets it close.
    // The press on the disabled button leaves none, hence two answers for three presses.
    EXPECT_EQ(lastRun().okAnswers, (std::vector<int>{1, 0}));
    EXPECT_TRUE(dialog.isSelectionDone());
    EXPECT_EQ(dialog.getFileName(), files.path("doc.lbw"));
}

// The window is handed straight to initializeDialog and okClicked, with no service between, so OK
// can be pressed on a name whose button a scripted run would have disabled. No kind is set: a new
// dialog takes pictures, which is why photo.jpeg fails by its extension and broken.png by its
// content.
TEST_F(CommonDialog, OkOnAFailedSelectionShowsItsMessage) {
    // The button state of a real dialog may lag (Enter in the box): OK tests again.
    struct Case {
        const char *name;
        const char *message;
        bool namesThePath;
    };
    const Case cases[] = {
        {"photo.jpeg", "Invalid file extension.", true},
        {"gone.png", "File not found.", true},
        {"broken.png", "Invalid file format.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one message service; without this the count below would include the
        // messages of earlier rows.
        messages->clear();
        clsCommonDialog dialog;
        dialog.setDialogTitle("Select Image...");
        ScriptedFileDialogService::Window window;
        window.folder = files.folder();
        window.fileName = c.name;
        dialog.initializeDialog(&window);
        EXPECT_FALSE(dialog.okClicked());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].title, "Select Image...");
        EXPECT_TRUE(messages->shown()[0].text.contains(c.message));
        EXPECT_EQ(messages->shown()[0].text.startsWith(files.path(c.name)), c.namesThePath)
            << messages->shown()[0].text.toStdString();
        // After a refused OK the window stays up and nothing is stored, so the user can correct
        // the name and press again.
        EXPECT_FALSE(window.hidden);
        EXPECT_FALSE(dialog.isSelectionDone());
        EXPECT_FALSE(dialog.getFileCollection().has_value());
    }
}

TEST_F(CommonDialog, ADocumentWithoutPreviewAsksBeforeItIsTaken) {
    for (const int answer : {ui::IDNO, ui::IDYES}) {
        messages->clear();
        // The answer has to be queued before OpenLBW(), because the question is asked inside that
        // call.
        messages->queueAnswer(answer);
        dialogs->queueSelection(files.folder(), "bare.lbw");
        dialogs->queueOk();
        // After No the dialog stays open and this Cancel is what ends the run. After Yes, OK has
        // already closed it with bare.lbw taken.
        dialogs->queueCancel();
        clsCommonDialog dialog;
        dialog.OpenLBW();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.contains("Do you wish to continue?"));
        EXPECT_EQ(dialog.isSelectionDone(), answer == ui::IDYES);
        EXPECT_EQ(dialog.getFileName(), answer == ui::IDYES ? files.path("bare.lbw") : "");
    }
}

TEST_F(CommonDialog, SeveralFilesComeBackInOrderAndTheFirstFailureIsNamed) {
    dialogs->queueSelection(files.folder(), "\"doc.lbw\" \"gone.lbw\" \"stock.lbt\"");
    // This set begins with another file than the first one. With doc.lbw in front again the first
    // path would be unchanged, no new test would run, and OK would stay disabled because of
    // gone.lbw.
    dialogs->queueSelection(files.folder(), "\"stock.lbt\" \"doc.lbw\"");
    dialogs->queueOk();
    clsCommonDialog dialog;
    dialog.setIsMultipleSelectionON(true);
    dialog.OpenLBW();
    ASSERT_EQ(lastRun().okEnabledAfterSelection, (std::vector<bool>{false, true}));
    // The paths keep the order in which they were typed, stock.lbt before doc.lbw; they are not
    // sorted by name.
    EXPECT_EQ(dialog.getFileCollection(),
              (QStringList{files.path("stock.lbt"), files.path("doc.lbw")}));
    EXPECT_TRUE(lastRun().request.multiSelect);

    // OK on the failing set names the missing file.
    clsCommonDialog again;
    ScriptedFileDialogService::Window window;
    window.folder = files.folder();
    window.fileName = "\"doc.lbw\" \"gone.lbw\" \"stock.lbt\"";
    // OpenLBW() is not called here, so the kind is set by hand. With the default, pictures,
    // doc.lbw would be refused first and the message would name it instead of gone.lbw.
    again.setAllowFileType(clsCommonDialog::kindDocuments);
    again.initializeDialog(&window);
    EXPECT_FALSE(again.okClicked());
    ASSERT_EQ(messages->shown().size(), 1u);
    // doc.lbw passes, so the second name is the first to fail. No call has turned multiple
    // selection on for this dialog, yet the quoted names are split and tested one after the other.
    EXPECT_TRUE(messages->shown()[0].text.startsWith(files.path("gone.lbw")));
}

TEST_F(CommonDialog, AChangeThatKeepsTheFirstPathRunsNoTest) {
    // The first selection fails by its preview; adding a second file keeps the first path in
    // front, so no test runs and the button stays as the first test left it.
    dialogs->queueSelection(files.folder(), "\"broken.png\"");
    dialogs->queueSelection(files.folder(), "\"broken.png\" \"red.png\"");
    dialogs->queueCancel();
    clsCommonDialog dialog;
    dialog.setIsMultipleSelectionON(true);
    dialog.OpenImage();
    // The list gets an entry for each selection, also for the second one, which ran no test: it
    // records the state the button was left in.
    EXPECT_EQ(lastRun().okEnabledAfterSelection, (std::vector<bool>{false, false}));
    EXPECT_EQ(dialog.getCheckState(), clsCommonDialog::checkWithoutPreview);
}

TEST_F(CommonDialog, NamesTypedWithTheirOwnFolderAreTakenAsTheyStand) {
    ScriptedFileDialogService::Window window;
    // The added slash must not be doubled when the folder is put in front of a name.
    window.folder = files.folder() + "/";
    // One name in a subfolder, one with its full path, one padded with blanks. With true, the
    // folder goes in front of the first and third; with false, they come back without it. The
    // blanks are trimmed either way.
    window.fileName = "\"sub/other.lbw\" \"" + files.path("doc.lbw") + "\" \"  red.png \"";
    EXPECT_EQ(
        modCommonDialog::getDialogSelectedPaths(&window, true),
        (QStringList{files.path("sub/other.lbw"), files.path("doc.lbw"), files.path("red.png")}));
    EXPECT_EQ(modCommonDialog::getDialogSelectedPaths(&window, false),
              (QStringList{"sub/other.lbw", files.path("doc.lbw"), "red.png"}));
    window.fileName.clear();
    EXPECT_TRUE(modCommonDialog::getDialogSelectedPaths(&window, true).isEmpty());
    // The root already ends in a slash, so "/" and "etc" give "/etc" and not "//etc". A name
    // without quotes counts as one name.
    window.folder = "/";
    window.fileName = "etc";
    EXPECT_EQ(modCommonDialog::getDialogSelectedPaths(&window, true), QStringList{"/etc"});
}

// The width grows from 420 to 563 and the height stays 300. Centring drops the half: the left edge
// is (1280 - 563) / 2 = 358, the top (1024 - 300) / 2 = 362.
TEST_F(CommonDialog, TheWindowIsWidenedCentredAndCarriesThePanel) {
    dialogs->queueSelection(files.folder(), "doc.lbw");
    dialogs->queueCancel();
    clsCommonDialog dialog;
    dialog.setOpenSaveButtonCaption("&Open");
    dialog.OpenLBW();
    const auto &run = lastRun();
    EXPECT_EQ(run.initAnswer, 1);
    EXPECT_TRUE(run.request.withPreviewPanel);
    // Screen 1280 x 1024, window 420 x 300 before.
    EXPECT_EQ(run.finalRect, QRect((1280 - 563) / 2, (1024 - 300) / 2, 563, 300));
    ASSERT_EQ(run.previews.size(), 1u);
    EXPECT_EQ(run.previews[0], dlgtest::snapshotPicture());
    EXPECT_EQ(clsLibrary::loadCount("lbwrc.dll"), 0); // given back after the run

    // Without the resource library the dialog still runs, without its panel.
    clsLibrary::setAvailable("lbwrc.dll", false);
    dialogs->queueSelection(files.folder(), "doc.lbw");
    dialogs->queueOk();
    clsCommonDialog plain;
    plain.OpenLBW();
    // The init step answers 0 where it answered 1 with the panel, and the run still goes on:
    // without the library the user loses the preview but not the choice.
    EXPECT_EQ(lastRun().initAnswer, 0);
    EXPECT_FALSE(lastRun().request.withPreviewPanel);
    EXPECT_FALSE(plain.wasHookSuccessful());
    EXPECT_EQ(plain.getFileName(), files.path("doc.lbw"));
}

TEST_F(CommonDialog, SettingsNormaliseTheirValues) {
    clsCommonDialog dialog;
    EXPECT_EQ(dialog.getDialogTitle(), "Labelwright");
    dialog.setDialogTitle("  \t ");
    EXPECT_EQ(dialog.getDialogTitle(), "Labelwright");
    dialog.setDialogTitle("  Pick  ");
    EXPECT_EQ(dialog.getDialogTitle(), "Pick");
    dialog.setFileFilterString("   ");
    // The expected text is joined from pieces because a QString made from a C string ends at its
    // first zero. Here one zero parts caption from pattern and another closes the pair.
    EXPECT_EQ(dialog.getFileFilterString(),
              QString("All Files (*.*)") + QChar(0) + "*.*" + QChar(0));
    EXPECT_EQ(dialog.getAllowFileType(), clsCommonDialog::kindPictures);
    EXPECT_EQ(dialog.getLastTestedPath(), "Nothing");

    const QString working = QDir(home.path()).path();
    struct Case {
        QString given, start;
    };
    // The search for a start does not climb: for nowhere/at/all the working folder is used,
    // although files.folder() higher up exists. A trailing slash is dropped from a folder that
    // exists.
    const Case cases[] = {
        {files.path("doc.lbw"), files.folder()}, // a file: its folder
        {files.path("sub") + "/", files.path("sub")},
        {files.path("nowhere/at/all"), working}, // neither it nor its folder exists
        {"", working},
    };
    for (const auto &c : cases) {
        dialog.setInitialFilePathDir(c.given);
        EXPECT_EQ(dialog.getInitialFilePathDir(), c.start) << c.given.toStdString();
    }
    dialog.setOriginalImage(QImage());
    EXPECT_TRUE(dialog.getOriginalImage().isNull());

    // The picture filter: 20 pairs, captions and patterns as they stand.
    const auto pairs = parseFilterString(clsCommonDialog::pictureFilter());
    ASSERT_EQ(pairs.size(), 20u);
    EXPECT_EQ(pairs[3].first, "JPG/JPEG (*.jpg,*.jpeg)");
    // The blank in front shows that the parser hands patterns over untrimmed.
    EXPECT_EQ(pairs[19].second, " *.xbm");
    // The caption of pairs[0] names no patterns, so they are appended, with blanks between them.
    // That of pairs[5] ends in "(*.tif,*.tiff)", which is not the same text as "(*.tiff *.tif)",
    // so its patterns are appended as well.
    EXPECT_EQ(toNameFilters({pairs[0], pairs[5]}),
              (QStringList{"All Image Files (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff *.wmf "
                           "*.ico *.cur *.dds *.iff *.lbm *.pbm *.pcx *.pgm *.ppm *.psd *.ras "
                           "*.tga *.xbm)",
                           "Tagged Image File (*.tif,*.tiff) (*.tiff *.tif)"}));
}

// The file dialog's type list shows each filter's patterns once: appended to a caption that does
// not end with them, never a second time after one that does.
TEST_F(CommonDialog, TheTypeListShowsEachFiltersPatternsOnce) {
    // Captions and patterns alternate between the bars. In the last filter "(*.png)" covers one of
    // two patterns, so it does not count as the same ending and both are appended.
    const auto filters = parseBarFilterString(
        "Fennick Labelwright (*.lbw)|*.lbw|JPEG File (*.jpg)|*.jpg|Text Files|*.txt;*.csv|"
        "Pictures (*.png)|*.png;*.bmp");
    EXPECT_EQ(toNameFilters(filters),
              (QStringList{"Fennick Labelwright (*.lbw)", "JPEG File (*.jpg)",
                           "Text Files (*.txt *.csv)", "Pictures (*.png) (*.png *.bmp)"}));
}

TEST_F(CommonDialog, AssignCopiesTheSettingsAndTheChosenPaths) {
    clsCommonDialog source;
    source.setDialogTitle("T");
    source.setDialogFlags(7);
    source.setOpenSaveButtonCaption("&Go");
    source.setAllowFileType(clsCommonDialog::kindTemplates);
    source.setIsMultipleSelectionON(true);
    source.setShowOriginalImage(true);
    source.setInitialFilePathDir(files.folder());
    clsCommonDialog copy;
    copy.assignObject(&source);
    // A null source changes nothing; the checks below come after this call and would notice a
    // reset.
    copy.assignObject(nullptr);
    EXPECT_EQ(copy.getDialogTitle(), "T");
    EXPECT_EQ(copy.getDialogFlags(), 7);
    EXPECT_EQ(copy.getOpenSaveButtonCaption(), "&Go");
    EXPECT_EQ(copy.getAllowFileType(), clsCommonDialog::kindTemplates);
    EXPECT_TRUE(copy.isMultipleSelectionON());
    EXPECT_TRUE(copy.showOriginalImage());
    EXPECT_EQ(copy.getInitialFilePathDir(), files.folder());
    // The copy holds an empty list, not none: a std::optional equals a value when it has one
    // itself. So on a copy has_value() does not prove that a file was chosen.
    EXPECT_EQ(copy.getFileCollection(), QStringList());
}

TEST_F(CommonDialog, TheHookDoesNothingWithoutARunningDialog) {
    ScriptedFileDialogService::Window window;
    for (auto event : {CommonDialogEvent::InitDone, CommonDialogEvent::SelChange,
                       CommonDialogEvent::FileOk, CommonDialogEvent::Paint})
        EXPECT_EQ(modCommonDialog::commonDialogHookProc(&window, event), 0);
    // The window keeps the rectangle it was made with, so the InitDone event did not widen or
    // centre it.
    EXPECT_EQ(window.rect, QRect(10, 10, 420, 300));
    EXPECT_FALSE(modCommonDialog::showCommonDialog(nullptr));
}

TEST_F(CommonDialog, OpenDocumentDialogAsksAndRemembersTheFolder) {
    dialogs->queueSelection(files.path("sub"), "other.lbw");
    dialogs->queueOk();
    const auto chosen = modCommonDialog::showOpenDocumentDialog("", "  ", nullptr, false);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{files.path("sub/other.lbw")});
    const auto &request = lastRun().request;
    EXPECT_EQ(request.title, "Labelwright");
    EXPECT_EQ(request.startFolder, QDir(home.path()).path()); // blank start: the working folder
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].first, "Fennick Labelwright (*.lbw, *.lbt)");
    EXPECT_EQ(lastRun().okText, "&Open");
    // Accepting moves the working folder from home to the folder of the chosen file.
    EXPECT_EQ(workingDirectory(), files.path("sub"));

    // Cancelled: none, and the working folder stays.
    dialogs->queueCancel();
    EXPECT_FALSE(modCommonDialog::showOpenDocumentDialog(files.folder(), "Open Sample Document...",
                                                         nullptr, true)
                     .has_value());
    // The caller's start folder goes before the working folder, which is "sub" by now.
    EXPECT_EQ(lastRun().request.startFolder, files.folder());
    EXPECT_TRUE(lastRun().request.multiSelect);
    EXPECT_EQ(workingDirectory(), files.path("sub"));
}

TEST_F(CommonDialog, ImportTemplatesTakesSeveralTemplates) {
    // The same name twice: both come back, as duplicates are not removed.
    dialogs->queueSelection(files.folder(), "\"stock.lbt\" \"stock.lbt\"");
    dialogs->queueOk();
    const auto chosen = modCommonDialog::showImportTemplatesDialog(files.path("no-such"), nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->size(), 2);
    const auto &run = lastRun();
    EXPECT_EQ(run.request.title, "Import Template(s)");
    EXPECT_EQ(run.okText, "I&mport");
    EXPECT_TRUE(run.request.multiSelect);
    // "no-such" lies in files.folder(), which exists, yet the dialog opens at the working folder
    // and not at that parent.
    EXPECT_EQ(run.request.startFolder, QDir(home.path()).path()); // a missing start folder
    EXPECT_FALSE(run.panelShowsOriginal);
}

TEST_F(CommonDialog, SelectImageShowsTheOriginalAndReturnsTheGivenPathOnCancel) {
    struct Case {
        QString path;
        QImage picture;
        bool panel;
        QSize original; // the picture in the original area; 0 x 0 for none
    };
    // 30 x 30 differs from the 24 x 12 of red.png, so the size of the shown picture tells which
    // source it came from.
    QImage given(30, 30, QImage::Format_RGB32);
    given.fill(Qt::yellow);
    // The original area appears as soon as a path or a picture is given, whether or not the path
    // can be read. For missing.png the area is there but empty, and the 30 x 30 picture is not
    // used in its place.
    const Case cases[] = {
        {"", QImage(), false, QSize(0, 0)},
        {"", given, true, QSize(30, 30)},
        {files.path("red.png"), QImage(), true, QSize(24, 12)},
        {files.path("missing.png"), given, true, QSize(0, 0)}, // the path wins, names nothing
        {files.path("broken.png"), QImage(), true, QSize(0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs->queueCancel();
        // Cancel gives back the path that came in, even one that names no file, so a caller can
        // store the answer without losing what it had.
        EXPECT_EQ(modCommonDialog::showSelectImageDialog(c.path, c.picture, "", nullptr), c.path);
        const auto &run = lastRun();
        EXPECT_EQ(run.request.title, "Select Image...");
        EXPECT_EQ(run.okText, "&Select");
        EXPECT_EQ(run.panelShowsOriginal, c.panel);
        EXPECT_EQ(run.originalShown.size(), c.original);
    }
    // The five cancelled runs have left the working folder at home; the accepted one below moves
    // it to the folder of big.png.
    EXPECT_EQ(workingDirectory(), QDir(home.path()).path());

    dialogs->queueSelection(files.folder(), "big.png");
    dialogs->queueOk();
    EXPECT_EQ(modCommonDialog::showSelectImageDialog("", QImage(), files.folder(), nullptr),
              files.path("big.png"));
    EXPECT_EQ(workingDirectory(), files.folder());
}
