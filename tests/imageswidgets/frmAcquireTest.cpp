// The Acquire Image dialog driven as a user would: SANE's "test" backend as the scanner, a
// scripted message service, file picker and dialog runner.
#include "images/widgets/frmAcquire.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modGraphicsClasses.h"
#include "images/widgets/AcquireSnapshot.h"
#include "images/widgets/modCaptureImage.h"
#include "images/widgets/modDialogsImages.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modIcons.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "SaneTestBackend.h"

#include <gtest/gtest.h>

namespace {
// 96 x 48: four quadrants of their own colours.
const QRgb kQuadrants[2][2] = {{qRgb(200, 0, 0), qRgb(0, 0, 200)},
                               {qRgb(0, 160, 0), qRgb(250, 200, 0)}};
QImage quadrantPicture() {
    QImage picture(96, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x) picture.setPixel(x, y, kQuadrants[y / 24][x / 48]);
    return picture;
}

// Mouse events straight to the snapshot (a window without a screen has no pointer to move).
void mouse(QWidget *w, QEvent::Type type, QPoint pos) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void drag(QWidget *w, QPoint from, QPoint to) {
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

class frmAcquireTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lwtest::keepSaneTestBackendLoaded());
        ASSERT_TRUE(lwtest::writeSaneConfig("test.conf", "number_of_devices 2\n"));
        ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", "test\n"));
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        ui::setMessageService(messages);
        setFileDialogService(files);
        common::setDialogRunner(runner);
        modGraphicsClasses::registerGraphicsClasses(); // the preferences' crop area
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->readPreferences(); // no file yet: the defaults
        modCaptureImage::resetAcquisitionDevices();
        modCaptureImage::setAcquireSettings({});
    }
    void TearDown() override {
        modCaptureImage::resetAcquisitionDevices();
        modCaptureImage::setAcquireSettings({});
        modDialogs::setSaveImageAsRoutine(nullptr);
        modMisc::releasePreferences();
        common::setDialogRunner(nullptr);
        setFileDialogService(nullptr);
        ui::setMessageService(nullptr);
        qunsetenv("TMPDIR");
    }
    static QComboBox *devices(frmAcquire &d) { return d.findChild<QComboBox *>("cboDeviceName"); }
    static QStringList deviceItems(frmAcquire &d) {
        QStringList items;
        for (int i = 0; i < devices(d)->count(); ++i) items << devices(d)->itemText(i);
        return items;
    }
    static QAction *menu(frmAcquire &d, const char *name) { return d.findChild<QAction *>(name); }
    static QPushButton *button(frmAcquire &d, const char *name) {
        return d.findChild<QPushButton *>(name);
    }
    static AcquireSnapshot *snapshot(frmAcquire &d) {
        return d.findChild<AcquireSnapshot *>("picSelection");
    }
    static void click(frmAcquire &d, const char *key) {
        QAction *b = d.toolButton(key);
        ASSERT_TRUE(b && b->isEnabled()) << key;
        b->trigger();
    }
    QStringList leftTemporaryFiles() const {
        return QDir(temp.path()).entryList({"lbw*"}, QDir::Files);
    }

    QTemporaryDir temp;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};

TEST_F(frmAcquireTest, AcquiredAndTransferredPictureHoldsWhatScanimageGives) {
    modCaptureImage::setAcquireSettings(
        {{"mode", "Color"}, {"test-picture", "Color pattern"}, {"resolution", "45"}});
    modMisc::getPreferences()->setAcquisitionDevice("test:1");
    runner->addAnswer([](QDialog &dialog) {
        auto &d = static_cast<frmAcquire &>(dialog);
        EXPECT_EQ(deviceItems(d), QStringList({"test:0", "test:1"}));
        EXPECT_EQ(devices(d)->currentText(), "test:1"); // the preferred device
        devices(d)->setCurrentIndex(0);
        click(d, "ACQUIRE");
        EXPECT_TRUE(button(d, "cmdTransfer")->isEnabled());
        EXPECT_TRUE(button(d, "cmdTransfer")->isDefault());
        EXPECT_FALSE(d.panelText("IMAGE SIZE").isEmpty());
        devices(d)->setCurrentIndex(1); // not used since: the device of the acquisition is kept
        button(d, "cmdTransfer")->click();
    });
    const QImage acquired = modDialogs::showAcquireImageDialog(QImage());
    ASSERT_FALSE(acquired.isNull());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(leftTemporaryFiles().isEmpty());
    EXPECT_EQ(modMisc::getPreferences()->getAcquisitionDevice(), "test:0");

    QString error;
    const QImage expected = lwtest::scanimageColorPattern(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(expected.isNull());
    EXPECT_GT(expected.convertToFormat(QImage::Format_Indexed8).colorCount(), 8);
    EXPECT_EQ(acquired.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(frmAcquireTest, WithoutAScannerAcquireShowsItsMessageAndChangesNothing) {
    // The list was read while the second scanner was there; then it went.
    frmAcquire d;
    d.initializeUI();
    d.setOriginalImage(quadrantPicture());
    d.show();
    const QImage before = d.getAcquiredImage();
    devices(d)->setCurrentIndex(1);
    ASSERT_TRUE(lwtest::writeSaneConfig("test.conf", "number_of_devices 1\n"));
    click(d, "ACQUIRE");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Error in Image Acquisition!");
    EXPECT_FALSE(messages->shown()[0].text.isEmpty());
    EXPECT_EQ(d.getAcquiredImage(), before);
    EXPECT_EQ(d.panelText("IMAGE SIZE"), "96x48");
    EXPECT_TRUE(button(d, "cmdTransfer")->isEnabled());
    EXPECT_TRUE(leftTemporaryFiles().isEmpty());

    // A dialog opened with no scanner from the start offers no acquisition; Refresh Devices says
    // why, and Transfer stores an empty device.
    modCaptureImage::resetAcquisitionDevices();
    messages->clear();
    ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", ""));
    frmAcquire none;
    none.initializeUI();
    EXPECT_TRUE(deviceItems(none).isEmpty());
    // The empty device box says why it is empty.
    EXPECT_EQ(devices(none)->currentIndex(), -1);
    EXPECT_EQ(devices(none)->placeholderText(), "No scanner or camera was found.");
    EXPECT_FALSE(none.toolButton("ACQUIRE")->isEnabled());
    EXPECT_FALSE(menu(none, "mnuAcquire")->isEnabled());
    EXPECT_TRUE(messages->shown().empty());
    messages->queueAnswer(ui::IDYES);
    none.tlbCropTools_ButtonClick("REFRESH");
    ASSERT_EQ(messages->shown().size(), 2u); // the question, then the library's text
    EXPECT_EQ(messages->shown()[0].title, "Rescan External Devices");
    EXPECT_EQ(messages->shown()[1].text, "No scanner or camera was found.");
    EXPECT_EQ(messages->shown()[1].title, "Error Accessing Acquisition Device(s)!");
    EXPECT_FALSE(none.toolButton("ACQUIRE")->isEnabled());
    modMisc::getPreferences()->setAcquisitionDevice("test:1");
    none.setOriginalImage(quadrantPicture());
    button(none, "cmdTransfer")->click();
    EXPECT_TRUE(none.getExitStatus());
    EXPECT_EQ(modMisc::getPreferences()->getAcquisitionDevice(), "");
}

TEST_F(frmAcquireTest, DeviceListIsReadOnceARunAndAgainOnARefreshAnsweredYes) {
    modMisc::getPreferences()->setAcquisitionDevice("gone:7");
    {
        frmAcquire first;
        first.initializeUI();
        EXPECT_EQ(devices(first)->currentText(), "test:0"); // not in the list: the first entry
    }
    ASSERT_TRUE(lwtest::writeSaneConfig("test.conf", "number_of_devices 3\n"));
    frmAcquire second;
    second.initializeUI();
    EXPECT_EQ(deviceItems(second).size(), 2);
    devices(second)->setCurrentIndex(1);
    messages->queueAnswer(ui::IDNO);
    second.tlbCropTools_ButtonClick("REFRESH");
    EXPECT_EQ(deviceItems(second).size(), 2);
    messages->queueAnswer(ui::IDYES);
    menu(second, "mnuRefresh")->trigger();
    EXPECT_EQ(deviceItems(second), QStringList({"test:0", "test:1", "test:2"}));
    EXPECT_EQ(devices(second)->currentText(), "test:1"); // the selection is kept
    EXPECT_EQ(messages->shown().size(), 2u);             // the two questions only
    second.tlbCropTools_ButtonClick("NO SUCH KEY");      // does nothing
}

TEST_F(frmAcquireTest, CropFrameDragsCropsAndRevertsAsTheButtonsSay) {
    frmAcquire d;
    d.initializeUI();
    EXPECT_FALSE(d.findChild<QWidget *>("picBox")->isVisible());
    for (const char *key :
         {"ROTATE", "FLIP HORIZONTAL", "FLIP VERTICAL", "CROP TOOL", "CROP", "REVERT"})
        EXPECT_FALSE(d.toolButton(key)->isEnabled()) << key;
    EXPECT_FALSE(button(d, "cmdTransfer")->isEnabled());
    d.setOriginalImage(quadrantPicture());
    d.show();
    AcquireSnapshot *snap = snapshot(d);
    QWidget *view = d.findChild<QWidget *>("picBox");
    ASSERT_TRUE(view->isVisible());
    // Fitted with its aspect kept and centred across the view.
    EXPECT_NEAR(double(snap->width()) / snap->height(), 2.0, 0.05);
    const QRect inner = view->contentsRect();
    EXPECT_NEAR(snap->x() - inner.left(), inner.right() - snap->geometry().right(), 1);
    EXPECT_NEAR(snap->x() - inner.left(), 60 / AcquireSnapshot::kMilsPerPixel, 1);
    EXPECT_EQ(d.panelText("IMAGE SIZE"), "96x48");
    EXPECT_TRUE(d.toolButton("ROTATE")->isEnabled());
    EXPECT_FALSE(d.toolButton("CROP")->isEnabled());
    EXPECT_FALSE(menu(d, "mnuCrop")->isEnabled());

    // Crop with the tool off: nothing.
    menu(d, "mnuCrop")->trigger();
    EXPECT_EQ(d.getAcquiredImage(), quadrantPicture());

    // No crop area stored: the frame covers the whole snapshot.
    click(d, "CROP TOOL");
    EXPECT_TRUE(menu(d, "mnuCropTool")->isChecked());
    EXPECT_TRUE(d.toolButton("CROP TOOL")->isChecked());
    EXPECT_TRUE(d.toolButton("CROP")->isEnabled());
    EXPECT_EQ(d.panelText("CROP SIZE"), "0,0 96x48");
    const clsBoundingBox whole = d.getCropFrameBox();

    // Moving the whole frame against the snapshot's edge, or a grip past the opposite edge, is
    // dropped.
    const QPoint inside = snap->rect().center();
    drag(snap, inside, inside + QPoint(10, 5));
    EXPECT_EQ(d.panelText("CROP SIZE"), "0,0 96x48");
    const QPoint topLeft = snap->gripRect(0).center();
    drag(snap, topLeft, topLeft + QPoint(snap->width() + 10, 3));
    EXPECT_EQ(d.getCropFrameBox().getX(), whole.getX());
    EXPECT_EQ(d.getCropFrameBox().getWidth(), whole.getWidth());

    // The top-left grip dragged a little past the centre: the frame holds the bottom-right
    // quadrant only.
    const QPoint past = snap->rect().center() + QPoint(snap->width() / 24, snap->height() / 24);
    drag(snap, topLeft, past);
    ASSERT_TRUE(d.toolButton("CROP TOOL")->isChecked());
    click(d, "CROP");
    const QImage cropped = d.getAcquiredImage();
    EXPECT_GT(cropped.width(), 40);
    EXPECT_LT(cropped.width(), 48);
    EXPECT_GT(cropped.height(), 18);
    EXPECT_LT(cropped.height(), 24);
    for (int y = 0; y < cropped.height(); ++y)
        for (int x = 0; x < cropped.width(); ++x)
            ASSERT_EQ(cropped.pixel(x, y), kQuadrants[1][1]) << x << "," << y;
    EXPECT_EQ(d.panelText("IMAGE SIZE"),
              QString("%1x%2").arg(cropped.width()).arg(cropped.height()));
    // The redraw turned the tool off; Revert is offered.
    EXPECT_FALSE(d.toolButton("CROP TOOL")->isChecked());
    EXPECT_TRUE(d.panelText("CROP SIZE").isEmpty());
    EXPECT_TRUE(d.toolButton("REVERT")->isEnabled());
    EXPECT_TRUE(menu(d, "mnuRevert")->isEnabled());

    // Rotating with the tool on turns it off; Revert undoes the crop and the turn.
    click(d, "CROP TOOL");
    click(d, "ROTATE");
    EXPECT_FALSE(d.toolButton("CROP TOOL")->isChecked());
    EXPECT_EQ(d.getAcquiredImage().size(), cropped.size().transposed());
    click(d, "REVERT");
    EXPECT_EQ(d.getAcquiredImage(), quadrantPicture());
    EXPECT_FALSE(d.toolButton("REVERT")->isEnabled());
    click(d, "FLIP HORIZONTAL");
    EXPECT_EQ(d.getAcquiredImage().pixel(0, 0), kQuadrants[0][1]);
    EXPECT_FALSE(d.toolButton("REVERT")->isEnabled()); // only a crop offers Revert

    // The tool comes back on the last frame (the bottom-right quadrant); its bottom-right grip
    // makes it smaller. A press outside the frame turns the tool off.
    click(d, "CROP TOOL");
    const QPoint grip = snap->gripRect(4).center();
    drag(snap, grip, grip - QPoint(snap->width() / 8, snap->height() / 8));
    const clsBoundingBox smaller = d.getCropFrameBox();
    EXPECT_LT(smaller.getWidth(), whole.getWidth() * 0.4);
    EXPECT_GT(smaller.getX(), whole.getWidth() * 0.5);
    drag(snap, QPoint(1, 1), QPoint(1, 1));
    EXPECT_FALSE(d.toolButton("CROP TOOL")->isChecked());
    EXPECT_TRUE(d.panelText("CROP SIZE").isEmpty());

    // Transfer keeps the frame and the device (none acquired: the preferred one) for next time.
    button(d, "cmdTransfer")->click();
    EXPECT_TRUE(d.getExitStatus());
    const auto *stored =
        dynamic_cast<const clsBoundingBox *>(modMisc::getPreferences()->getCropArea().get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getWidth(), smaller.getWidth());
    EXPECT_EQ(stored->getHeight(), smaller.getHeight());

    // The next opening starts its frame there.
    frmAcquire next;
    next.initializeUI();
    next.setOriginalImage(quadrantPicture());
    next.tlbCropTools_ButtonClick("CROP TOOL");
    EXPECT_EQ(next.getCropFrameBox().getWidth(), smaller.getWidth());
}

TEST_F(frmAcquireTest, CancelAndTheCloseBoxTakeNothingAndStoreNothing) {
    modMisc::getPreferences()->setAcquisitionDevice("test:1");
    runner->addAnswer([](QDialog &dialog) {
        auto &d = static_cast<frmAcquire &>(dialog);
        click(d, "ROTATE");
        button(d, "cmdCancel")->click();
    });
    EXPECT_TRUE(modDialogs::showAcquireImageDialog(quadrantPicture()).isNull());
    runner->addAnswer([](QDialog &dialog) {
        devices(static_cast<frmAcquire &>(dialog))->setCurrentIndex(0);
        dialog.close();
    });
    EXPECT_TRUE(modDialogs::showAcquireImageDialog(quadrantPicture()).isNull());
    runner->addAnswer(
        [](QDialog &dialog) { menu(static_cast<frmAcquire &>(dialog), "mnuExit")->trigger(); });
    EXPECT_TRUE(modDialogs::showAcquireImageDialog(quadrantPicture()).isNull());
    EXPECT_EQ(modMisc::getPreferences()->getAcquisitionDevice(), "test:1");
    const auto *stored =
        dynamic_cast<const clsBoundingBox *>(modMisc::getPreferences()->getCropArea().get());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getWidth(), 32767);
    // A launcher's picture comes back as it went when transferred untouched.
    runner->addAnswer(
        [](QDialog &dialog) { button(static_cast<frmAcquire &>(dialog), "cmdTransfer")->click(); });
    EXPECT_EQ(modDialogs::showAcquireImageDialog(quadrantPicture()), quadrantPicture());
}

TEST_F(frmAcquireTest, OpenTakesThePickedFileAndSaveAsHandsOnABitmap) {
    QTemporaryDir folder;
    quadrantPicture().save(folder.filePath("four.png"));
    frmAcquire d;
    d.initializeUI();
    EXPECT_FALSE(menu(d, "mnuSaveAs")->isEnabled());
    files->queueCancel();
    click(d, "OPEN");
    EXPECT_TRUE(d.getAcquiredImage().isNull());
    files->queueSelection(folder.path(), "four.png");
    files->queueOk();
    menu(d, "mnuOpen")->trigger();
    EXPECT_EQ(d.getAcquiredImage().convertToFormat(QImage::Format_RGB32), quadrantPicture());
    EXPECT_TRUE(button(d, "cmdTransfer")->isEnabled());
    EXPECT_FALSE(menu(d, "mnuSaveAs")->isEnabled()); // no save flow installed

    QImage handed;
    modDialogs::setSaveImageAsRoutine([&](QWidget *, const QString &bitmap) {
        QFile file(bitmap);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(2), "BM");
        handed = QImage(bitmap, "BMP");
        return QString("chosen.jpg");
    });
    d.setOriginalImage(d.getAcquiredImage());
    ASSERT_TRUE(menu(d, "mnuSaveAs")->isEnabled());
    menu(d, "mnuSaveAs")->trigger();
    EXPECT_EQ(handed.convertToFormat(QImage::Format_RGB32), quadrantPicture());
    EXPECT_TRUE(leftTemporaryFiles().isEmpty());

    // A file that is no picture empties the dialog.
    QFile bad(folder.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    files->queueSelection(folder.path(), "bad.png");
    files->queueOk();
    files->queueCancel();
    click(d, "OPEN");
    EXPECT_FALSE(d.getAcquiredImage().isNull()); // refused by the picker: still the picture
}

// A GIF whose left pixel is transparent (black in its colour table) and whose right pixel is
// red, opened and saved: the bitmap handed on has white where the picture is transparent, as
// the label shows it, not the black the colour table holds there.
TEST_F(frmAcquireTest, SaveAsHandsOnTransparentPartsWhite) {
    QTemporaryDir folder;
    QFile gif(folder.filePath("logo.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\x00\x00"
                         "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x02\x00\x01"
                         "\x00\x00\x02\x02\x44\x0a\x00;",
                         44));
    gif.close();
    QImage handed;
    modDialogs::setSaveImageAsRoutine([&](QWidget *, const QString &bitmap) {
        handed = QImage(bitmap, "BMP");
        return QString("chosen.jpg");
    });
    frmAcquire d;
    d.initializeUI();
    files->queueSelection(folder.path(), "logo.gif");
    files->queueOk();
    menu(d, "mnuOpen")->trigger();
    ASSERT_EQ(d.getAcquiredImage().size(), QSize(2, 1));
    menu(d, "mnuSaveAs")->trigger();
    ASSERT_EQ(handed.size(), QSize(2, 1));
    EXPECT_EQ(handed.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(handed.pixel(1, 0), qRgb(255, 0, 0));

    // The same through the File menu's acquisition, which saves what the dialog transfers.
    handed = QImage();
    runner->addAnswer([&](QDialog &dialog) {
        auto &acquire = static_cast<frmAcquire &>(dialog);
        files->queueSelection(folder.path(), "logo.gif");
        files->queueOk();
        menu(acquire, "mnuOpen")->trigger();
        button(acquire, "cmdTransfer")->click();
    });
    EXPECT_EQ(modDialogs::acquireImageToFile(nullptr), "chosen.jpg");
    ASSERT_EQ(handed.size(), QSize(2, 1));
    EXPECT_EQ(handed.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(handed.pixel(1, 0), qRgb(255, 0, 0));
}
} // namespace

namespace {
// Also the dialog's picture for review: with LW_SCREENSHOT_DIR set (tools/screenshots) it is
// saved there as frmAcquire.png.
TEST_F(frmAcquireTest, ShowsTheScannedPictureWithTheCropFrameAndItsGrips) {
    modIcons::installIconTheme();
    modCaptureImage::setAcquireSettings(
        {{"mode", "Color"}, {"test-picture", "Color pattern"}, {"resolution", "50"}});
    frmAcquire d;
    d.initializeUI();
    d.show();
    click(d, "ACQUIRE");
    click(d, "CROP TOOL");
    AcquireSnapshot *snap = snapshot(d);
    drag(snap, snap->gripRect(0).center(), snap->gripRect(0).center() + QPoint(40, 30));
    ASSERT_TRUE(d.toolButton("CROP TOOL")->isChecked());
    const QImage picture = d.grab().toImage();
    // The grips are drawn blue outside, green inside, over the scanned picture.
    const QRect grip = snap->gripRect(0).translated(snap->mapTo(&d, QPoint(0, 0)));
    EXPECT_EQ(QColor(picture.pixel(grip.center())), QColor(0, 255, 0));
    EXPECT_EQ(QColor(picture.pixel(grip.topLeft())), QColor(0, 0, 255));
    // The snapshot shows the working picture scaled: its centre pixel matches.
    const QImage scaled = snap->persistentPicture();
    const QPoint centre = snap->rect().center();
    EXPECT_EQ(picture.pixel(snap->mapTo(&d, centre)), scaled.pixel(centre));
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(folder + "/frmAcquire.png"));
    }
}
} // namespace

namespace {
TEST_F(frmAcquireTest, AStoredFrameOutsideTheSnapshotIsPulledInsideWhenTheToolGoesOn) {
    const clsBoundingBox far(9000, 8000, 1200, 900);
    modMisc::getPreferences()->setCropArea(&far);
    frmAcquire d;
    d.initializeUI();
    d.setOriginalImage(quadrantPicture());
    EXPECT_EQ(d.getCropFrameBox().getX(), 9000); // as stored until the tool goes on
    click(d, "CROP TOOL");
    const clsBoundingBox frame = d.getCropFrameBox();
    AcquireSnapshot *snap = snapshot(d);
    EXPECT_EQ(frame.getWidth(), 1200);
    EXPECT_EQ(frame.getHeight(), 900);
    // Moved in until its right and bottom edges meet the snapshot's last mil.
    EXPECT_EQ(frame.getX() + frame.getWidth(), qRound(snap->scaleWidth()) - 1);
    EXPECT_EQ(frame.getY() + frame.getHeight(), qRound(snap->scaleHeight()) - 1);
}
} // namespace
