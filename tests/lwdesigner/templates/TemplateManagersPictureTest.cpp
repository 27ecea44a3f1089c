// The template managers and their small dialogs drawn as the user sees them: each opens at a
// usable size with its caption, and with LW_SCREENSHOT_DIR set (tools/screenshots-templates) its
// picture is saved there for review.
#include "TemplateFilesSupport.h"

#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmExportTemplates.h"
#include "lwdesigner/ui/templates/frmItemList.h"
#include "lwdesigner/ui/templates/frmReplaceFiles.h"
#include "lwdesigner/ui/templates/frmStandardTemplateManager.h"

#include <QTabWidget>

using namespace tplui;

namespace {
// Every dialog is filled before it is drawn, so the pictures show lists and texts as in use. The
// standard manager is one object drawn three times, once for each tab page.
TEST_F(TemplateManagers, EachDialogIsDrawnWithItsCaption) {
    frmCustomTemplateManager customForm;
    customForm.initializeValues();
    frmStandardTemplateManager standardForm;
    standardForm.initializeValues();
    frmItemList picker;
    picker.initializeUIForProducts("Copy Data From...");
    frmReplaceFiles replace;
    replace.initializeUI("This folder already contains the file named LETTER 30.lbt",
                         "Would you like to overwrite this file?", "Overwrite Template...");
    frmExportTemplates exportDialog;
    // "Disc <5931>" brings reserved characters into the picture, where the proposed file name
    // shows underscores for them.
    exportDialog.initializeUI({"Letter 30", "Disc <5931>", "Roll 4x6"});
    struct Shot {
        QDialog *dialog;
        const char *file;
        QString caption;
        // Stays -1 for a dialog whose tab is not to be changed.
        int tab = -1;
    } shots[] = {
        {&customForm, "custom-template-manager", "Manage Custom Templates"},
        {&standardForm, "standard-template-manager-groups", "Manage Standard Templates", 0},
        {&standardForm, "standard-template-manager-categories", "Manage Standard Templates", 1},
        {&standardForm, "standard-template-manager-products", "Manage Standard Templates", 2},
        {&picker, "template-list-picker", "Copy Data From..."},
        {&replace, "replace-files", "Overwrite Template..."},
        {&exportDialog, "export-templates", "Export Templates"},
    };
    const QString folderPath = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    for (const auto &shot : shots) {
        // The page is chosen before adjustSize and grab, so that the size and the picture belong
        // to it.
        if (shot.tab >= 0)
            child<QTabWidget>(*shot.dialog, "sstMasterTable")->setCurrentIndex(shot.tab);
        shot.dialog->adjustSize();
        shot.dialog->show();
        EXPECT_EQ(shot.dialog->windowTitle(), shot.caption);
        const QImage picture = shot.dialog->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        // Only a lower bound, since a grabbed picture counts device pixels and can be wider than
        // the dialog on a dense screen.
        EXPECT_GE(picture.width(), shot.dialog->minimumWidth()) << shot.file;
        // Without the variable nothing is written. The folder must already exist, as saving a
        // picture does not create it.
        if (!folderPath.isEmpty()) {
            EXPECT_TRUE(picture.save(folderPath + "/" + shot.file + ".png"));
        }
    }
}
} // namespace
