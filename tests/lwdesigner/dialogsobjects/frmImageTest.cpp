// The image dialog on a picture label object, with a scripted file picker choosing the pictures.
#include "lwdesigner/dialogs/objects/frmImage.h"
#include "PictureFiles.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "graphics/modGraphicsClasses.h"
#include "images/modFI.h"
#include "images/widgets/ucImageSource.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/editors/ucImageProperties.h"
#include "objects/clsImage.h"
#include "objects/modLabelObjectClasses.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modIcons.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// The cast gives null when the object's data is not an image, and SetUp relies on that for its
// check. The object itself must not be null, since it is dereferenced first.
std::shared_ptr<clsImage> imageOf(const std::shared_ptr<clsObject> &object) {
    return std::dynamic_pointer_cast<clsImage>(object->getObjectData());
}

// The file picker and the dialog runner are process-wide services, so SetUp installs scripted ones
// and TearDown takes them out again. The fixture keeps its own handles to both, through which a
// test queues answers before it triggers the dialog or picker that uses them.
class frmImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        modFI::install();
        modGraphicsClasses::registerGraphicsClasses();
        modLabelObjectClasses::registerLabelObjectClasses();
        modDocumentClasses::registerDocumentClasses();
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->readPreferences();
        setFileDialogService(files);
        common::setDialogRunner(runner);
        object = modClasses::createObject(4);
        ASSERT_TRUE(object && imageOf(object));
        // These two values are what the size test later expects to find unchanged after a new
        // picture has altered width and height.
        imageOf(object)->setLeft(300);
        imageOf(object)->setTop(400);
    }
    void TearDown() override {
        common::setDialogRunner(nullptr);
        setFileDialogService(nullptr);
        modMisc::releasePreferences();
    }
    // This only loads the dialog and does not show it. Most tests work on the widgets of a dialog
    // that is never on screen.
    void open(frmImage &d) {
        d.setDocument(document);
        d.setOriginalObject(object);
        d.hideApply(false);
    }
    // The folder, the name and the OK must be queued before the click, because the picker runs
    // inside click() and takes its answers from the queue.
    void fetch(frmImage &d, const QString &name) {
        files->queueSelection(folder.path(), name);
        files->queueOk();
        d.findChild<ucImageSource *>("ucImageSource1")
            ->findChild<QToolButton *>("cmdBrowseImage")
            ->click();
    }
    static QPushButton *button(frmImage &d, const char *name) {
        return d.findChild<QPushButton *>(name);
    }
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is raised by hand after the index is set.
    static void pickAngle(frmImage &d, int index) {
        auto *combo = d.findChild<ucAngleBox *>("ucAngleBox1")->findChild<QComboBox *>();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QTemporaryDir folder;
    std::shared_ptr<clsDocument> document = std::make_shared<clsDocument>();
    std::shared_ptr<clsObject> object;
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};

TEST_F(frmImageTest, FetchedPicturesTakeTheirNaturalSizeAndOkWritesThemBack) {
    struct Case {
        const char *file;
        QSize pixels;
        // The expected size follows from 96 pixels to the inch and 1000 mils to the inch: 96
        // pixels give 1000, 48 give 500, 192 give 2000 and 24 give 250.
        int widthMils, heightMils;
    };
    const Case cases[] = {
        {"logo.png", {96, 48}, 1000, 500},
        {"photo.jpg", {48, 192}, 500, 2000},
        {"scan.tif", {24, 48}, 250, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(edtest::writePicture(edtest::quadrants(c.pixels.width(), c.pixels.height()),
                                         folder.filePath(c.file)));
        // No case yields a width of 7777, so finding it still there proves that the object has not
        // been written yet.
        imageOf(object)->setWidth(7777);
        frmImage d;
        open(d);
        EXPECT_EQ(d.findChild<QTabWidget *>("SSTab1")->currentIndex(), 0);
        // The answer has to be queued before show(), which returns only when the answer has closed
        // the dialog; acceptance is checked straight afterwards. It captures locals by reference,
        // which is fine because it runs within this loop pass.
        runner->addAnswer([&](QDialog &) {
            fetch(d, c.file);
            EXPECT_TRUE(button(d, "cmdOk")->isEnabled());
            // Not yet in the edited object: only the working copy has it.
            EXPECT_EQ(imageOf(object)->getWidth(), 7777);
            button(d, "cmdOk")->click();
        });
        d.show();
        EXPECT_TRUE(d.isAccepted());
        // The image is read from the object once the dialog has returned, so the checks below see
        // what OK wrote back and not the working copy.
        const auto image = imageOf(object);
        ASSERT_EQ(image->getOriginalImage().size(), c.pixels);
        // Two columns in from the right edge on row 1 lies in the top-right quadrant, for example
        // (94, 1) in the 96 by 48 picture. The comparison is approximate because JPEG does not
        // keep colours exactly.
        EXPECT_TRUE(edtest::nearColour(image->getOriginalImage().pixel(c.pixels.width() - 2, 1),
                                       qRgb(0, 0, 220)));
        EXPECT_EQ(image->getWidth(), c.widthMils);
        EXPECT_EQ(image->getHeight(), c.heightMils);
        EXPECT_EQ(image->getLeft(), 300); // the position stays
        EXPECT_EQ(image->getTop(), 400);
        // The path of the chosen file is not recorded in the image, although the picture came from
        // one.
        EXPECT_EQ(image->getOriginalPath(), "");
    }
}

// The object made by SetUp has no picture yet, which blocks OK but not Apply, so options can be
// stored before a picture is chosen.
TEST_F(frmImageTest, OkIsOfferedOnlyWithAPicture) {
    frmImage d;
    open(d);
    EXPECT_FALSE(button(d, "cmdOk")->isEnabled());
    EXPECT_TRUE(button(d, "cmdApply")->isEnabled());
    // Apply writes the picture-less image back and keeps the dialog open.
    d.findChild<QCheckBox *>("chkAspect")->setChecked(true);
    button(d, "cmdApply")->click();
    EXPECT_TRUE(imageOf(object)->getMaintainAspect());
    EXPECT_FALSE(d.isAccepted());
    // A cancelled picker changes nothing.
    files->queueCancel();
    // This click uses up the queued cancel. The working copy still has no picture afterwards, so
    // OK stays disabled.
    d.findChild<QToolButton *>("cmdBrowseImage")->click();
    EXPECT_FALSE(button(d, "cmdOk")->isEnabled());
}

// The dialog treats its inputs in two ways: an angle goes into the working copy as soon as it is
// picked, while a check box is read back later. A fetch refills the controls from the working
// copy, so the first survives it and the second is lost.
TEST_F(frmImageTest, FetchRefillsTheOptionsButKeepsAChosenAngleAndCancelKeepsTheObject) {
    ASSERT_TRUE(edtest::writePicture(edtest::quadrants(96, 48), folder.filePath("a.png")));
    // The 10 by 10 size differs from the 96 by 48 file, so after Cancel the size alone tells which
    // picture the object holds.
    imageOf(object)->setOriginalImage(edtest::quadrants(10, 10));
    frmImage d;
    open(d);
    EXPECT_TRUE(button(d, "cmdOk")->isEnabled());
    pickAngle(d, 1);                                         // 90 degrees, at once
    d.findChild<QCheckBox *>("chkAspect")->setChecked(true); // not read back yet
    fetch(d, "a.png");
    EXPECT_FALSE(d.findChild<QCheckBox *>("chkAspect")->isChecked());
    EXPECT_EQ(d.findChild<ucAngleBox *>("ucAngleBox1")->getAngle(), 90);
    button(d, "cmdCancel")->click();
    EXPECT_FALSE(d.isAccepted());
    EXPECT_EQ(imageOf(object)->getOriginalImage().size(), QSize(10, 10));
    EXPECT_EQ(imageOf(object)->getAngle(), 0);
    // Cancel does not reset the working copy, which still has the 90 degrees; it merely leaves the
    // original object unwritten.
    EXPECT_EQ(imageOf(d.fetchCurrentObject())->getAngle(), 90);
}

TEST_F(frmImageTest, ApplyAndThePanelsFollowTheHostsSwitches) {
    // The switch is set on the image before open(), as the dialog takes it from the object it is
    // given.
    imageOf(object)->setSourceEditable(false);
    frmImage d;
    open(d);
    EXPECT_FALSE(d.findChild<ucImageSource *>("ucImageSource1")->isEnabled());
    d.hideApply(true);
    // The dialog is never shown, so isVisible() would be false in either case; isHidden() reports
    // the button's own state.
    EXPECT_TRUE(button(d, "cmdApply")->isHidden());
    d.hideApply(false);
    // Hiding and disabling are separate switches: after this call the button is still shown but
    // cannot be pressed.
    d.disableApply();
    EXPECT_FALSE(button(d, "cmdApply")->isHidden());
    EXPECT_FALSE(button(d, "cmdApply")->isEnabled());
    d.allowImageResizing(false);
    EXPECT_FALSE(d.findChild<ucImageProperties *>("ucImageProperties1")->isEnabled());
    imageOf(object)->setAllowedFormats(5);
    frmImage other;
    open(other);
    EXPECT_EQ(other.getAllowedFormats(), 5);
    // Without an object the dialog edits a new image of its own.
    frmImage fresh;
    // The empty pointer is an output as well: the dialog puts its new image object into it, so the
    // caller ends up holding the same object that getOriginalObject() returns.
    std::shared_ptr<clsObject> none;
    fresh.setOriginalObject(none);
    ASSERT_TRUE(fresh.getOriginalObject());
    EXPECT_EQ(fresh.getOriginalObject()->getObjectType(), 4);
    EXPECT_EQ(none, fresh.getOriginalObject());
}
} // namespace

namespace {
// Also the dialog's two pages for review: with LW_SCREENSHOT_DIR set (tools/screenshots) they
// are saved there as frmImage-image.png and frmImage-properties.png.
TEST_F(frmImageTest, BothPagesShowTheImage) {
    modIcons::installIconTheme();
    imageOf(object)->setOriginalImage(edtest::quadrants(120, 60));
    imageOf(object)->restoreToOriginal();
    frmImage d;
    open(d);
    // The dialog is not shown here, so it is sized to its contents before being rendered and
    // before positions in it are computed.
    d.adjustSize();
    const QImage imagePage = d.grab().toImage();
    const QWidget *shown = d.findChild<QWidget *>("imgOrig");
    // The top-left quadrant of the picture, a quarter in from the preview's corner.
    const QPoint quarter = shown->mapTo(&d, QPoint(shown->width() / 4, shown->height() / 4));
    EXPECT_TRUE(edtest::nearColour(imagePage.pixel(quarter), qRgb(220, 0, 0)));
    d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
    const QImage propertiesPage = d.grab().toImage();
    EXPECT_NE(propertiesPage, imagePage);
    // With the variable unset the string is empty and no file is written, so an ordinary run
    // leaves nothing behind.
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        EXPECT_TRUE(imagePage.save(shots + "/frmImage-image.png"));
        EXPECT_TRUE(propertiesPage.save(shots + "/frmImage-properties.png"));
    }
}
} // namespace

namespace {
TEST_F(frmImageTest, HelpOpensTheDialogsAndTheOptionsPages) {
    std::vector<int> asked;
    // The handler holds a reference to the local vector, so it has to be removed again before the
    // test ends; otherwise a later help request would write to a dead object.
    ui::setContextHelp([&](int topic) { asked.push_back(topic); });
    frmImage d;
    open(d);
    d.findChild<QPushButton *>("cmdHelp")->click();
    QWidget *link = d.findChild<QWidget *>("ucHyperlink1")->findChild<QLabel *>("lblHelpContext");
    QTest::mouseClick(link, Qt::LeftButton);
    ui::setContextHelp(nullptr);
    // The order matters: the dialog's own button asks for topic 73 first, then the link on the
    // options panel asks for 129.
    EXPECT_EQ(asked, std::vector<int>({73, 129}));
    // Each topic asked for must have a page in the source tree, so 73 needs
    // data/Data/Help/73.html. The topic number is printed when its page is absent.
    for (int topic : asked)
        EXPECT_TRUE(
            QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(topic)))
            << topic;
}
} // namespace
