// The Insert menu: each kind proposed in the middle of the label at half its size, shown in its
// property dialog, and on OK pasted as the only selection with one undo step; Cancel changes
// nothing.
#include "EditingTestSupport.h"
#include "GreyTiff.h"

#include "document/clsEditHistory.h"
#include "foundation/clsPreferences.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "images/modFI.h"
#include "images/widgets/frmAcquire.h"
#include "images/widgets/modCaptureImage.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/editing/modInsertObjects.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtEndian>

#include "SaneTestBackend.h"
#include "lwdesigner/docwindow/modChangeRecords.h"

using namespace edittest;

// These tests run the insertion commands and look at what they leave in the current layer, in the
// undo history and in the file text of the document. A command shows its dialog while it is still
// running, so the answer to each dialog is queued on the runner before the command starts. Undo,
// Redo and Cancel are judged by comparing the document's whole file text, which also catches
// changes in places the tests do not name. The scanner test and the two tests with a second label
// side need extra setup first.
LW_SANE_TEST_LEAK_SUPPRESSION

namespace {
class InsertCommands : public EditingFixture {
protected:
    // Gives the preferences a colour and an outline width that the first test looks for in the new
    // shapes, to show that those shapes take their properties from the preferences.
    void SetUp() override {
        EditingFixture::SetUp();
        modPropertyDialogs::registerPropertyDialogs();
        modMisc::getPreferences()->setForegroundColor(0x2040C0);
        modMisc::getPreferences()->setDrawWidth(20);
    }
    // Queues a click on the button of that object name for a dialog still to come. The closure
    // keeps the pointer and not a copy of the text, so the name has to outlive the dialog; the
    // callers pass string literals.
    void answer(const char *button) {
        runner->addAnswer([button](QDialog &dialog) {
            dialog.findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
        });
    }
    int records() const { return history()->getBackwardHistoryCount(); }
    int32_t count() const { return objects()->getObjects().getNumberOfItems(); }
};
} // namespace

// Each round starts with one selected rectangle, so that the test sees the selection and the
// active object move to the new object and not merely appear.
TEST_F(InsertCommands, ShapesAreProposedInTheMiddleAndOneUndoTakesThemAway) {
    struct Case {
        const char *handler;
        const char *dialog;
        // Half of 4000 x 3000 is 2000 x 1500, which leaves 1000 on the left and 750 at the top. It
        // is empty for the line, whose end points are checked instead.
        const char *box; // on the 4000 x 3000 label
    };
    for (const Case &c : {Case{"ObjectsRect_Click", "frmRectangle", "1000,750 2000x1500"},
                          Case{"ObjectsEllipse_Click", "frmEllipse", "1000,750 2000x1500"},
                          Case{"ObjectsLine_Click", "frmLine", ""}}) {
        addRectangle(100, 100, 200, 200);
        select({1});
        const QString before = saved();
        // Read again in each round, because clearing the objects at the end of a round is no reset
        // of the history.
        const int start = records();
        answer("cmdOk");
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(c.handler)));
        ASSERT_EQ(runner->shownDialogs().last(), QString::fromLatin1(c.dialog));
        ASSERT_EQ(count(), 2) << c.handler;
        // The new object goes to the front, so it takes position 1 and the rectangle placed before
        // it moves to position 2.
        const auto added = objects()->getObjectItem(1);
        // Compares only as many characters as the expected text has; for the line that is none, so
        // the check passes whatever its box is.
        EXPECT_EQ(boxOf(*added).left(QString::fromLatin1(c.box).size()), QString::fromLatin1(c.box))
            << c.handler;
        EXPECT_TRUE(added->isSelected());
        EXPECT_FALSE(objects()->getObjectItem(2)->isSelected()) << "the new object alone";
        EXPECT_EQ(objects()->getActiveObject(), added);
        EXPECT_EQ(records(), start + 1);
        EXPECT_EQ(history()->getPreviousOperationType(), 3);
        if (auto *rectangle = dynamic_cast<clsRectangle *>(added->getObjectData().get())) {
            EXPECT_EQ(rectangle->getFillProperties()->getFillColor(), 0x2040C0);
            EXPECT_EQ(rectangle->getDrawProperties()->getDrawColor(), 0x2040C0);
            EXPECT_EQ(rectangle->getDrawProperties()->getDrawWidth(), 20);
        }
        if (auto *line = dynamic_cast<clsLine *>(added->getObjectData().get())) {
            EXPECT_EQ(line->getX1(), 1000);
            EXPECT_EQ(line->getY1(), 750);
            // The end point is the last unit inside the box: 1000 + 2000 - 1 = 2999, and below it
            // 750 + 1500 - 1 = 2249.
            EXPECT_EQ(line->getX2(), 2999);
            EXPECT_EQ(line->getY2(), 2249);
        }
        modCommands::runHandler(QStringLiteral("EditUndo_Click"));
        EXPECT_EQ(saved(), before) << c.handler;
        // Takes away the rectangle that Undo rightly left, so that the next round counts two
        // objects again.
        objects()->clearAllObjects();
    }
}

TEST_F(InsertCommands, CancelLeavesTheDocumentItsSelectionAndItsHistory) {
    addRectangle(100, 100, 200, 200);
    select({1});
    const QString before = saved();
    const int start = records();
    answer("cmdCancel");
    modCommands::runHandler(QStringLiteral("ObjectsRect_Click"));
    // Shows that the dialog did open, so the unchanged document below is the work of Cancel and
    // not of a command that never ran.
    EXPECT_EQ(runner->shownDialogs().size(), 1);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(records(), start);
    EXPECT_TRUE(objects()->getObjectItem(1)->isSelected());
}

TEST_F(InsertCommands, APictureFileIsPlacedAtTheBoxsCornerAndAnEmptyPathDoesNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.png"));
    QImage picture(48, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path));
    // No answer is queued here, as an empty path has to return before any dialog opens.
    modInsertObjects::insertImageObjectFromPath(QString(), frmOUDoc::editorOf(window));
    EXPECT_TRUE(runner->shownDialogs().isEmpty());
    EXPECT_EQ(count(), 0);

    answer("cmdOk");
    modInsertObjects::insertImageObjectFromPath(path, frmOUDoc::editorOf(window));
    ASSERT_EQ(count(), 1);
    const auto box = objects()->getObjectItem(1)->getBoundingBox();
    EXPECT_EQ(box->getX(), 1000);
    EXPECT_EQ(box->getY(), 750);
    // The picture is twice as wide as it is high. The check is a lower bound with 20 units to
    // spare: at a height of 250 the width must be above 480.
    EXPECT_GT(box->getWidth(), 2 * box->getHeight() - 20) << "the picture's own proportions";
}

// Insert > Image > From File reads the picture as the program reads every picture: a TIFF, one
// of the chooser's own file types that the platform's reader does not know, is placed like a PNG
// (it was refused with an error report).
TEST_F(InsertCommands, APictureFileOfTheLibrarysFormatsIsPlacedAsTheOthers) {
    modFI::install();
    // 48 x 24 grey pixels, uncompressed, the directory first.
    const QByteArray tiff = lwtest::greyTiff(48, 24, char(0x40));
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("scan.tif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tiff);
    // Closing writes out the buffered bytes before the insertion opens the file by its path.
    file.close();

    answer("cmdOk");
    modInsertObjects::insertImageObjectFromPath(file.fileName(), frmOUDoc::editorOf(window));
    // The first message is read only when the check fails, and then the list holds at least one.
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
    ASSERT_EQ(count(), 1);
    const auto *image =
        dynamic_cast<const clsImage *>(objects()->getObjectItem(1)->getObjectData().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getOriginalImage().size(), QSize(48, 24));
    // Each sample of the file is 0x40, so one pixel tells whether the grey values were decoded and
    // not just the size.
    EXPECT_EQ(image->getOriginalImage().pixel(10, 10), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(image->getOriginalPath(), file.fileName());
}

TEST_F(InsertCommands, APictureFromTheScannerIsPlacedAsAFilesAndCancelAddsNothing) {
    ASSERT_TRUE(lwtest::keepSaneTestBackendLoaded());
    ASSERT_TRUE(lwtest::writeSaneConfig("test.conf", "number_of_devices 1\n"));
    // Lists the test backend alone, so that no scanner attached to the machine takes part.
    ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", "test\n"));
    QTemporaryDir temp; // the scan's own temporary file
    ASSERT_TRUE(temp.isValid());
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    modCaptureImage::resetAcquisitionDevices();
    modCaptureImage::setAcquireSettings(
        {{"mode", "Color"}, {"test-picture", "Color pattern"}, {"resolution", "45"}});
    // Filled in by the dialog's answer and compared with the placed image after the command
    // returns.
    QSize scanned;
    // The cast relies on the acquisition dialog being the one this answer meets. A failed
    // assertion leaves only this function, and the size then stays empty, which the test checks
    // after the command.
    const auto scanAndTransfer = [&scanned](QDialog &dialog) {
        auto &acquire = static_cast<frmAcquire &>(dialog);
        ASSERT_TRUE(acquire.toolButton(QStringLiteral("ACQUIRE")));
        acquire.toolButton(QStringLiteral("ACQUIRE"))->trigger();
        scanned = acquire.getAcquiredImage().size();
        dialog.findChild<QAbstractButton *>(QStringLiteral("cmdTransfer"))->click();
    };

    // Cancelled in the acquisition dialog: no property dialog, nothing added.
    const QString before = saved();
    runner->addAnswer([](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>(QStringLiteral("cmdCancel"))->click();
    });
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ObjectsImage_Click"), 3));
    EXPECT_EQ(runner->shownDialogs(), QStringList{"frmAcquire"});
    EXPECT_EQ(saved(), before);

    // Scanned and transferred: the picture's own size at the proposed box's corner, one undo.
    const int start = records();
    // The answers are used in the order the dialogs open: first the acquisition, then the image's
    // properties.
    runner->addAnswer(scanAndTransfer);
    answer("cmdOk");
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ObjectsImage_Click"), 3));
    // The list keeps growing through the test, so its first entry is the cancelled run.
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmAcquire", "frmAcquire", "frmImage"}));
    ASSERT_FALSE(scanned.isEmpty());
    ASSERT_EQ(count(), 1);
    const auto added = objects()->getObjectItem(1);
    auto *image = dynamic_cast<clsImage *>(added->getObjectData().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getOriginalImage().size(), scanned);
    EXPECT_TRUE(image->getOriginalPath().isEmpty());
    const auto box = added->getBoundingBox();
    EXPECT_EQ(box->getX(), 1000);
    EXPECT_EQ(box->getY(), 750);
    // 96 pixels make 1000 units, so 48 pixels would be 500 wide. The tolerance of one unit allows
    // for rounding to whole units.
    EXPECT_NEAR(box->getWidth(), scanned.width() * 1000.0 / 96, 1.0);
    EXPECT_NEAR(box->getHeight(), scanned.height() * 1000.0 / 96, 1.0);
    EXPECT_TRUE(added->isSelected());
    EXPECT_EQ(records(), start + 1);
    modCommands::runHandler(QStringLiteral("EditUndo_Click"));
    EXPECT_EQ(saved(), before);

    modCaptureImage::resetAcquisitionDevices();
    modCaptureImage::setAcquireSettings({});
    // The folder is deleted when the test returns, so the variable must not go on pointing to it.
    qunsetenv("TMPDIR");
}

TEST_F(InsertCommands, TheProposedBoxIsHalfTheLabelAboutItsCentreWithHalvesToEven) {
    struct Case {
        int32_t width, height;
        const char *box;
    };
    // For 4001 x 2001 the halves are 2000.5 and 1000.5, which go to the even 2000 and 1000;
    // rounding halves up would give 2001 and 1001.
    for (const Case &c :
         {Case{4000, 2000, "1000,500 2000x1000"}, Case{4001, 2001, "1000,500 2000x1000"},
          Case{3000, 3000, "750,750 1500x1500"}}) {
        frmOUDoc *shown = openWindow(modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(c.width, c.height), {}));
        ASSERT_NE(shown, nullptr);
        const auto box = modInsertObjects::defaultBox(*shown->document());
        EXPECT_EQ(QStringLiteral("%1,%2 %3x%4")
                      .arg(box->getX())
                      .arg(box->getY())
                      .arg(box->getWidth())
                      .arg(box->getHeight()),
                  QString::fromLatin1(c.box))
            << c.width << "x" << c.height;
    }
}

// A prompted text is laid out around its design text when it is first drawn. Redo gives the
// inserted object back as the user had it, also while the window shows the other side of the
// label, where nothing draws it again before the document is saved.
TEST_F(InsertCommands, RedoGivesBackTheInsertedObjectAsDrawnWhicheverSideIsShown) {
    struct Case {
        const char *insertedOn, *shownAtUndoAndRedo;
        int32_t side; // the side the object is inserted on
    };
    // The label needs its second side before the loop can switch to it.
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuDoubleSided_Click")));
    // The last case stays on the side of the insertion, as a comparison for the two that switch
    // away.
    for (const Case &c : {Case{"mnuFrontSide_Click", "mnuBackSide_Click", 0},
                          Case{"mnuBackSide_Click", "mnuFrontSide_Click", 1},
                          Case{"mnuBackSide_Click", "mnuBackSide_Click", 1}}) {
        SCOPED_TRACE(std::string(c.insertedOn) + " then " + c.shownAtUndoAndRedo);
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(c.insertedOn)));
        ASSERT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), c.side);
        runner->addAnswer([](QDialog &d) {
            d.findChild<QLineEdit *>("txtFieldName")->setText(QStringLiteral("Numéro de lot"));
            d.findChild<QAbstractButton *>("cmdOk")->click();
        });
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ObjectsText_Click"), 7));
        ASSERT_EQ(runner->shownDialogs().last(), QStringLiteral("frmPromptedText"));
        // Finds the side by its number in the document, so the result does not depend on which
        // side the window shows, and looks it up afresh at each call.
        const auto objectsOfItsSide = [&] {
            return window->document()
                ->getSideLayers(window->document()->getDesigns()->getCurrentDesignIndex(), c.side)
                ->getCurrentLayer()
                ->getObjects();
        };
        ASSERT_EQ(objectsOfItsSide()->getObjectItem(1)->getObjectType(), 10);
        // Taken while the side of the insertion is still shown, so this is the box the user saw.
        const QString shownBox = boxOf(*objectsOfItsSide()->getObjectItem(1));

        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(c.shownAtUndoAndRedo)));
        // Saved after the switch of sides, so that this text and the one after Redo are taken with
        // the same side shown.
        const QString inserted = saved();
        modCommands::runHandler(QStringLiteral("EditUndo_Click"));
        // Undo must really change the document, or the equality after Redo would prove nothing.
        EXPECT_NE(saved(), inserted);
        modCommands::runHandler(QStringLiteral("EditRedo_Click"));
        EXPECT_EQ(saved(), inserted);
        ASSERT_EQ(objectsOfItsSide()->getObjectItem(1)->getObjectType(), 10);
        EXPECT_EQ(boxOf(*objectsOfItsSide()->getObjectItem(1)), shownBox);
        // Takes the text away again, because the last two cases insert on the same side.
        modCommands::runHandler(QStringLiteral("EditUndo_Click"));
    }
}

// The property dialogs' own opener for a new object (`insertObject`) records like the commands:
// a prompted text laid out around its prompt when its window first draws it comes back by Undo
// then Redo as it was drawn, while the window shows the other side of the label.
TEST_F(InsertCommands, TheDialogsOpenerRecordsTheNewObjectAsDrawn) {
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuDoubleSided_Click")));
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuBackSide_Click")));
    const auto prompted = modClasses::createObject(10);
    ASSERT_TRUE(prompted);
    // The box before the dialog and the first drawing, kept to show later that the layout changed
    // it.
    const QString unlaid = boxOf(*prompted);
    runner->addAnswer([](QDialog &d) {
        d.findChild<QLineEdit *>("txtFieldName")->setText(QStringLiteral("Numéro de série"));
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(window->document(), prompted,
                                                 modChangeRecords::propertyDialogRecords()));
    // Exactly one record in all: the insertion adds it, and the two side commands before it add
    // none.
    EXPECT_EQ(records(), 1);
    const auto back = objects()->getObjectItem(1);
    // The layer holds the very object that was passed in, not a copy of it.
    ASSERT_EQ(back, prompted);
    const QString drawn = boxOf(*back);
    // If the layout left the box as it was, Redo could bring back the object as it was before
    // drawing and the test would not notice.
    ASSERT_NE(drawn, unlaid) << "the window lays the new text out as it draws it";

    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuFrontSide_Click")));
    const QString inserted = saved();
    modCommands::runHandler(QStringLiteral("EditUndo_Click"));
    EXPECT_NE(saved(), inserted);
    modCommands::runHandler(QStringLiteral("EditRedo_Click"));
    EXPECT_EQ(saved(), inserted);
}
