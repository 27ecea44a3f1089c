// The picture panels: the fetch buttons, the image source panel and the image options panel,
// with a scripted file picker and dialog runner in place of the user.
#include "PictureFiles.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "graphics/modGraphicsClasses.h"
#include "images/modFI.h"
#include "images/widgets/frmAcquire.h"
#include "images/widgets/ucFetchImage.h"
#include "images/widgets/ucImageSource.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/editors/ucImageProperties.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "SaneTestBackend.h"

#include <gtest/gtest.h>

namespace {
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ImagePanels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The Acquire Image dialog reads the devices: none here, and never the machine's.
        ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", ""));
        modFI::install();
        modGraphicsClasses::registerGraphicsClasses();
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->readPreferences();
        setFileDialogService(files);
        common::setDialogRunner(runner);
    }
    void TearDown() override {
        common::setDialogRunner(nullptr);
        setFileDialogService(nullptr);
        modMisc::releasePreferences();
    }
    QString write(const QString &name, const QImage &picture) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(edtest::writePicture(picture, path)) << name.toStdString();
        return path;
    }
    void pick(const QString &name) {
        files->queueSelection(folder.path(), name);
        files->queueOk();
    }
    static QToolButton *browse(QWidget &panel) {
        return panel.findChild<QToolButton *>("cmdBrowseImage");
    }
    static QToolButton *acquire(QWidget &panel) {
        return panel.findChild<QToolButton *>("cmdAcquireImage");
    }

    QTemporaryDir folder;
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};

TEST_F(ImagePanels, PickedPngJpegAndTiffAreKeptWholeSizedAndCentred) {
    // The frame is 2400 x 1560 twips at 0, 0: the preview area 60, 60, 2280 x 1440.
    struct Case {
        const char *file;
        QSize size;
        QRectF preview; // twips
        QPointF buttons;
    };
    const Case cases[] = {
        // Wider in proportion: the area's width, centred vertically.
        {"wide.png", {400, 100}, {60, 495, 2280, 570}, {2440, 495}},
        // Taller in proportion: the area's height, centred horizontally.
        {"tall.jpg", {60, 300}, {1056, 60, 288, 1440}, {1444, 60}},
        // Smaller than the area: its own size, centred.
        {"small.tif", {32, 32}, {960, 540, 480, 480}, {1540, 540}},
    };
    ucImageSource panel;
    QSignalSpy changed(&panel, &ucImageSource::imageChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = write(c.file, edtest::quadrants(c.size.width(), c.size.height()));
        pick(c.file);
        browse(panel)->click();
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.takeFirst().at(0).value<clsFieldValue *>(), panel.getImageData().get());
        // Kept: the file's bytes exactly, in the panel and in its fetch buttons.
        EXPECT_EQ(panel.getImageData()->getValue().toByteArray(), fileBytes(path));
        EXPECT_EQ(panel.findChild<ucFetchImage *>("ucFetchImage1")->getImageData()->getValue(),
                  panel.getImageData()->getValue());
        const QImage shown = panel.getSelectedImage();
        ASSERT_EQ(shown.size(), c.size);
        EXPECT_TRUE(edtest::nearColour(shown.pixel(c.size.width() / 4, c.size.height() / 4),
                                       qRgb(220, 0, 0)));
        EXPECT_TRUE(edtest::nearColour(shown.pixel(3 * c.size.width() / 4, 3 * c.size.height() / 4),
                                       qRgb(250, 210, 0)));
        // Sized and centred.
        EXPECT_EQ(panel.previewTwips(), c.preview);
        EXPECT_EQ(panel.buttonsTwips(), c.buttons);
        const QLabel *image = panel.findChild<QLabel *>("imgOrig");
        EXPECT_EQ(image->geometry(),
                  QRect(qRound(c.preview.left() / 15), qRound(c.preview.top() / 15),
                        qRound(c.preview.right() / 15) - qRound(c.preview.left() / 15),
                        qRound(c.preview.bottom() / 15) - qRound(c.preview.top() / 15)));
        EXPECT_EQ(panel.findChild<ucFetchImage *>("ucFetchImage1")->x(),
                  qRound(c.buttons.x() / 15));
    }
    // The panel keeps its size.
    panel.resize(400, 300);
    EXPECT_EQ(panel.size(), QSize(225, 104));
}

TEST_F(ImagePanels, OnlyAFetchByTheUserRaisesAnEvent) {
    ucImageSource panel;
    QSignalSpy changed(&panel, &ucImageSource::imageChanged);
    panel.setSelectedImage(edtest::quadrants(64, 32));
    EXPECT_EQ(panel.getSelectedImage().size(), QSize(64, 32));
    EXPECT_EQ(panel.getImageData()->getValue().toByteArray().left(2), "BM");
    const QRectF shown = panel.previewTwips();
    // A blank value leaves the preview and gives the buttons blank data.
    clsFieldValue blank;
    panel.setImageData(&blank);
    EXPECT_EQ(panel.previewTwips(), shown);
    EXPECT_TRUE(panel.findChild<ucFetchImage *>("ucFetchImage1")->getImageData()->isBlank());
    panel.setImageData(nullptr);
    EXPECT_TRUE(panel.getImageData()->isBlank());
    // A cancelled picker changes nothing.
    panel.setSelectedImage(edtest::quadrants(64, 32));
    const QVariant before = panel.getImageData()->getValue();
    files->queueCancel();
    browse(panel)->click();
    EXPECT_EQ(panel.getImageData()->getValue(), before);
    EXPECT_EQ(changed.count(), 0);
    // The picker starts from the panel's picture.
    ASSERT_FALSE(files->runs().empty());
    EXPECT_TRUE(files->runs().back().panelShowsOriginal);
    EXPECT_EQ(files->runs().back().originalShown.size(), QSize(64, 32));
}

TEST_F(ImagePanels, AcquireStartsFromThePictureAndTakesTheTransferredOne) {
    ucFetchImage buttons;
    QSignalSpy fetched(&buttons, &ucFetchImage::imageFetched);
    buttons.setFetchedImage(edtest::quadrants(40, 20));
    // Cancelled: nothing changes.
    QImage started;
    runner->addAnswer([&](QDialog &dialog) {
        started = static_cast<frmAcquire &>(dialog).getAcquiredImage();
        dialog.findChild<QPushButton *>("cmdCancel")->click();
    });
    const QVariant before = buttons.getImageData()->getValue();
    acquire(buttons)->click();
    EXPECT_EQ(started.size(), QSize(40, 20));
    EXPECT_EQ(buttons.getImageData()->getValue(), before);
    EXPECT_EQ(fetched.count(), 0);
    // Turned a quarter and transferred: the buttons hold the turned picture's bitmap bytes.
    runner->addAnswer([](QDialog &dialog) {
        auto &d = static_cast<frmAcquire &>(dialog);
        d.tlbCropTools_ButtonClick("ROTATE");
        d.findChild<QPushButton *>("cmdTransfer")->click();
    });
    acquire(buttons)->click();
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_EQ(buttons.getImageData()->getValue().toByteArray().left(2), "BM");
    const QImage turned = buttons.getFetchedImage();
    ASSERT_EQ(turned.size(), QSize(20, 40));
    // A quarter turn counter-clockwise: the top right (blue) comes to the top left.
    EXPECT_TRUE(edtest::nearColour(turned.pixel(5, 5), qRgb(0, 0, 220)));
    // Enabled reaches both buttons.
    buttons.setEnabledState(false);
    EXPECT_FALSE(browse(buttons)->isEnabled());
    EXPECT_FALSE(acquire(buttons)->isEnabled());
}

TEST_F(ImagePanels, OptionsPanelEditsTheHostsImageInPlace) {
    ucImageProperties panel;
    auto *angle = panel.findChild<ucAngleBox *>("ucAngleBox1");
    auto *combo = angle->findChild<QComboBox *>();
    auto *aspect = panel.findChild<QCheckBox *>("chkAspect");
    auto *mask = panel.findChild<QCheckBox *>("chkApplyMaskColor");
    auto *colour = panel.findChild<ucColorBox *>("ucMaskColor");
    auto *dims = panel.findChild<ucDimensions *>("ucDimensions1");
    ASSERT_TRUE(combo && aspect && mask && colour && dims);

    // Without an image the panel's own default one comes back with the values shown.
    aspect->setChecked(true);
    const auto own = panel.getImageObject();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->getMaintainAspect());

    std::shared_ptr<clsImage> none;
    panel.setImageObject(none);
    ASSERT_TRUE(none); // a new default image handed back

    auto image = std::make_shared<clsImage>();
    image->setLeft(100);
    image->setTop(200);
    image->setWidth(3000);
    image->setHeight(1500);
    image->setAngle(100); // no quarter turn
    image->setMaskColor(0x00FF00);
    panel.setDisplayUnit(1);
    panel.setImageObject(image);
    EXPECT_EQ(combo->currentText().left(2), "90");
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_EQ(colour->getColor(), 0x00FF00);

    // An angle picked reaches the image at once; a typed width and the flags only on read-back.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(image->getAngle(), 180);
    QLineEdit *width = dims->findChild<ucTextbox *>("ucTextBoxW")->findChild<QLineEdit *>();
    width->selectAll();
    QTest::keyClicks(width, "2");
    aspect->setChecked(true);
    mask->setChecked(true);
    EXPECT_TRUE(colour->isEnabled());
    EXPECT_EQ(image->getWidth(), 3000);
    EXPECT_FALSE(image->getMaintainAspect());
    EXPECT_EQ(panel.getImageObject(), image);
    EXPECT_EQ(image->getWidth(), 2000); // 2 inches
    EXPECT_EQ(image->getLeft(), 100);
    EXPECT_TRUE(image->getMaintainAspect());
    EXPECT_TRUE(image->getApplyMaskColor());
    EXPECT_EQ(image->getAngle(), 180);

    // An angle between quarter turns is drawn at the nearest one and kept as it is until the user
    // picks another.
    image->setAngle(100);
    panel.setImageObject(image);
    EXPECT_EQ(combo->currentData().toInt(), 90);
    panel.getImageObject();
    EXPECT_EQ(image->getAngle(), 100);

    panel.setEnabledState(false);
    for (QWidget *w : std::initializer_list<QWidget *>{dims, angle, aspect})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}
} // namespace
