// The Save Options and Image Preview dialogs through their launchers, answered by a scripted
// dialog runner and file picker.
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "graphics/modGraphicsClasses.h"
#include "images/modFI.h"
#include "images/widgets/frmAcquire.h"
#include "images/widgets/frmImagePreview.h"
#include "images/widgets/frmSaveDPI.h"
#include "images/widgets/modDialogsImages.h"
#include "objects/modLabelObjectClasses.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/widgets/ucSpinText.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "SaneTestBackend.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<clsDocument> pageOf(double width, double height) {
    auto document = std::make_shared<clsDocument>();
    auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
    outline->setLabelWidth(width);
    outline->setLabelHeight(height);
    return document;
}

QByteArray pngBytes(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(30, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class PictureDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        modFI::install();
        modGraphicsClasses::registerGraphicsClasses();
        modLabelObjectClasses::registerLabelObjectClasses(); // the page's outline
        ASSERT_TRUE(modMisc::createPreferences());
        modMisc::getPreferences()->readPreferences();
        common::setDialogRunner(runner);
        setFileDialogService(files);
    }
    void TearDown() override {
        setFileDialogService(nullptr);
        common::setDialogRunner(nullptr);
        modMisc::releasePreferences();
    }
    static QString text(QDialog &d, const char *name) {
        return d.findChild<QLabel *>(name)->text();
    }
    static ucSpinText *spin(QDialog &d) { return d.findChild<ucSpinText *>("ucSpinTextDPI"); }
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
};

TEST_F(PictureDialogs, SaveResolutionKeepsTheLongerSideWithin4096Pixels) {
    struct Case {
        const char *name;
        double width, height; // mils
        int preferred;
        int min, max, shown;
        const char *labelWidth, *labelHeight;
    };
    const Case cases[] = {
        {"4 x 6 inches at 300", 4000, 6000, 300, 50, 682, 300, "1200", "1800"},
        // 4096 / 6 is 682.67: 683 would give 4098 pixels.
        {"a preference above the maximum", 4000, 6000, 1200, 50, 682, 682, "2728", "4092"},
        {"a preference below the minimum", 4000, 6000, 30, 50, 682, 50, "200", "300"},
        {"100 x 50 inches: the floor of 72", 100000, 50000, 72, 50, 72, 72, "7200", "3600"},
        {"a page of no size", 0, 0, 600, 50, 72, 72, "0", "0"},
        {"one inch square", 1000, 1000, 4096, 50, 4096, 4096, "4096", "4096"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMisc::getPreferences()->setSaveAsDPI(c.preferred);
        runner->addAnswer([&](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), "Save Options");
            EXPECT_EQ(spin(d)->getMinValue(), c.min);
            EXPECT_EQ(spin(d)->getMaxValue(), c.max);
            EXPECT_EQ(spin(d)->getCurrentValue(), c.shown);
            EXPECT_EQ(text(d, "lblWidth"), c.labelWidth);
            EXPECT_EQ(text(d, "lblHeight"), c.labelHeight);
            d.findChild<QPushButton *>("cmdOk")->click();
        });
        EXPECT_EQ(modDialogs::showSaveDPIDialog(pageOf(c.width, c.height)), c.shown);
        EXPECT_EQ(modMisc::getPreferences()->getSaveAsDPI(), c.shown);
    }
}

TEST_F(PictureDialogs, SaveResolutionSizesFollowTheValueAndCancelStopsTheExport) {
    modMisc::getPreferences()->setSaveAsDPI(300);
    runner->addAnswer([](QDialog &d) {
        QLineEdit *box = spin(d)->findChild<QLineEdit *>();
        box->selectAll();
        QTest::keyClicks(box, "150");
        EXPECT_EQ(text(d, "lblWidth"), "600");
        EXPECT_EQ(text(d, "lblHeight"), "900");
        d.findChild<QPushButton *>("cmdCancel")->click();
    });
    EXPECT_EQ(modDialogs::showSaveDPIDialog(pageOf(4000, 6000)), 0);
    EXPECT_EQ(modMisc::getPreferences()->getSaveAsDPI(), 300);
    runner->addAnswer([](QDialog &d) { d.close(); });
    EXPECT_EQ(modDialogs::showSaveDPIDialog(pageOf(4000, 6000)), 0);
    // Without a document the range is that of a one-inch page and the sizes stay unset.
    frmSaveDPI alone;
    alone.setDocument(nullptr);
    EXPECT_EQ(spin(alone)->getMaxValue(), 4096);
    EXPECT_EQ(text(alone, "lblWidth"), "72");
}

TEST_F(PictureDialogs, PreviewGivesNewBytesOnlyForAChangedPictureConfirmed) {
    QTemporaryDir folder;
    QImage(48, 16, QImage::Format_RGB32).save(folder.filePath("other.png"));
    const QByteArray stored = pngBytes(640, 480);
    const auto choose = [&](QDialog &d) {
        files->queueSelection(folder.path(), "other.png");
        files->queueOk();
        d.findChild<QToolButton *>("cmdBrowseImage")->click();
    };
    struct Case {
        const char *name;
        bool change;
        const char *button;
        bool newBytes;
    };
    const Case cases[] = {
        {"Ok without a change", false, "cmdOk", false},
        {"a new picture, then Cancel", true, "cmdCancel", false},
        {"a new picture, then Ok", true, "cmdOk", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runner->addAnswer([&](QDialog &d) {
            EXPECT_EQ(static_cast<frmImagePreview &>(d).panelText(), "Image size:  640 x 480");
            if (c.change) {
                choose(d);
                EXPECT_EQ(static_cast<frmImagePreview &>(d).panelText(), "Image size:  48 x 16");
            }
            d.findChild<QPushButton *>(c.button)->click();
        });
        QVariant bytes = stored;
        EXPECT_EQ(modDialogs::showImagePreviewDialog(bytes), c.newBytes);
        if (c.newBytes) {
            QFile file(folder.filePath("other.png"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(bytes.toByteArray(), file.readAll());
        } else {
            EXPECT_EQ(bytes.toByteArray(), stored);
        }
    }
}

TEST_F(PictureDialogs, PreviewOfBlankAndOfUnreadableBytes) {
    frmImagePreview blank;
    blank.setImageBytes(QByteArray());
    EXPECT_TRUE(blank.panelText().isEmpty());
    EXPECT_TRUE(blank.getImageData()->isBlank());
    frmImagePreview broken;
    broken.setImageBytes(QByteArray("no picture at all"));
    EXPECT_EQ(broken.panelText(), "Image size:  0 x 0");
}
} // namespace

namespace {
// Also the dialogs' pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots) they are
// saved there as frmSaveDPI.png and frmImagePreview.png.
TEST_F(PictureDialogs, DialogsShowTheirValuesAndPicture) {
    modIcons::installIconTheme();
    modMisc::getPreferences()->setSaveAsDPI(300);
    frmSaveDPI save;
    save.setDocument(pageOf(4000, 6000));
    save.adjustSize();
    const QImage savePicture = save.grab().toImage();
    EXPECT_EQ(text(save, "lblWidth"), "1200");

    frmImagePreview preview;
    preview.setImageBytes(pngBytes(640, 480));
    preview.adjustSize();
    const QImage previewPicture = preview.grab().toImage();
    const QLabel *shown = preview.findChild<QLabel *>("imgOrig");
    EXPECT_EQ(QColor(previewPicture.pixel(shown->mapTo(&preview, shown->rect().center()))),
              QColor(30, 90, 200));
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(savePicture.save(folder + "/frmSaveDPI.png"));
        EXPECT_TRUE(previewPicture.save(folder + "/frmImagePreview.png"));
    }
}
} // namespace

namespace {
TEST_F(PictureDialogs, HelpButtonsOpenTheirOwnPages) {
    int asked = -1;
    ui::setContextHelp([&](int topic) { asked = topic; });
    frmSaveDPI save;
    save.findChild<QPushButton *>("cmdHelp")->click();
    EXPECT_EQ(asked, frmSaveDPI::kHelpContext);
    asked = -1;
    ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", "")); // no scanner, never the machine's
    frmAcquire acquire;
    acquire.findChild<QPushButton *>("cmdHelp")->click();
    EXPECT_EQ(asked, frmAcquire::kHelpContext);
    ui::setContextHelp(nullptr);
    for (int topic : {frmSaveDPI::kHelpContext, frmAcquire::kHelpContext})
        EXPECT_TRUE(
            QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(topic)))
            << topic;
}
} // namespace
