// The dialog launchers, each run three times on a fresh document window: confirmed, cancelled
// and closed through the window frame. A launcher shows its dialog, answers its result, and
// leaves the save mark and the undo record its confirmation calls for; cancelling and closing
// leave the document as it was. Without what a launcher works on, it shows nothing.
#include "DesignerAppFixture.h"

#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "images/widgets/frmAcquire.h"
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/controls/frmColors.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/objects/frmMagStripe.h"
#include "lwdesigner/docwindow/frmGridProperties.h"
#include "lwdesigner/editing/frmSpacing.h"
#include "lwdesigner/editing/modDocumentCommands.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "lwdesigner/shell/modDialogsOptions.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "lwdesigner/ui/print/modPreviewDialogs.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>

namespace {
using apptest::DesignerApp;

// Presses the dialog's confirming button as the user would.
void confirmDialog(QDialog &dialog) {
    for (const char *name : {"cmdOk", "cmdOK", "cmdCreate", "cmdTransfer", "cmdInsert"})
        if (auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name))) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no confirming button in " << dialog.objectName().toStdString();
}

enum class Way { Confirm, Cancel, CloseBox };
const char *toString(Way way) {
    return way == Way::Confirm ? "confirmed" : way == Way::Cancel ? "cancelled" : "closed";
}

struct Row {
    const char *launcher;
    const char *dialog; // the dialog's objectName
    std::function<QVariant(frmOUDoc *window)> call;
    // Confirms the shown dialog; answers the launcher's expected result (invalid: `confirmed`).
    std::function<QVariant(QDialog &dialog)> confirm;
    QVariant confirmed; // the result after confirmation
    QVariant declined;  // the result after Cancel or the close box
    bool marks = false; // the document needs saving after confirmation
    int undoSteps = 0;  // undo records confirmation adds
};

QVariant clickOk(QDialog &dialog) {
    confirmDialog(dialog);
    return {};
}

QImage redPicture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// The acquisition dialog holding a picture, transferred.
QVariant transferPicture(QDialog &dialog) {
    auto &acquire = dynamic_cast<frmAcquire &>(dialog);
    acquire.setOriginalImage(redPicture());
    confirmDialog(dialog);
    return {};
}

class Launchers : public DesignerApp {
protected:
    // A fresh window on the small label, its document unmarked, the two objects selected that
    // spacing works on.
    frmOUDoc *freshWindow() {
        closeDocuments();
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        if (!window) return nullptr;
        const auto objects = window->getDocLayers()->getCurrentLayer()->getObjects();
        objects->getObjectItem(1)->setSelected(true);
        objects->getObjectItem(2)->setSelected(true);
        objects->setActiveObjectIndex(1);
        window->getDocumentData()->getDocumentHistory()->markSaved();
        return window;
    }
};

TEST_F(Launchers, ConfirmCancelAndCloseBoxLeaveTheirResultMarkAndUndoRecord) {
    const std::vector<Row> rows = {
        {"showPasswordDialog", "frmPassword",
         [](frmOUDoc *w) { return QVariant(modDialogs::showPasswordDialog(w->getDocumentData())); },
         clickOk, true, false, true, 0},
        {"showPageSetupDialog", "frmPageSettings",
         [](frmOUDoc *w) {
             return QVariant(modTemplateDialogs::showPageSetupDialog(w->getDocumentData()));
         },
         clickOk, true, false, true, 1},
        {"showPageSettingsDialog", "frmPageSettings",
         [](frmOUDoc *w) {
             return QVariant(modTemplateDialogs::showPageSettingsDialog(w->getDocumentData()));
         },
         clickOk, true, false, false, 0},
        {"showPrintOptionsDialog", "frmPrintOptions",
         [](frmOUDoc *w) {
             auto document = w->getDocumentData();
             return QVariant(modPrintDialogs::showPrintOptionsDialog(document, 0));
         },
         clickOk, true, false, true, 0},
        {"showGridPropertiesDialog", "frmGridProperties",
         [](frmOUDoc *w) {
             modDialogs::showGridPropertiesDialog(w);
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), false, 0},
        {"showInterspacingDialog", "frmSpacing",
         [](frmOUDoc *w) {
             modDialogs::showInterspacingDialog(w, 0);
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), true, 1},
        {"showOptionsDialog", "frmOptions",
         [](frmOUDoc *w) {
             modDialogs::showOptionsDialog(w->subWindow());
             return QVariant();
         },
         clickOk, QVariant(), QVariant(), false, 0},
        {"showColorsDialog", "frmColors",
         [](frmOUDoc *) { return QVariant(modDialogs::showColorsDialog(0x123456)); },
         [](QDialog &dialog) {
             auto &colors = dynamic_cast<frmColors &>(dialog);
             colors.setColorInRGBLong(0x00C000);
             confirmDialog(dialog);
             return QVariant(0x00C000);
         },
         QVariant(), 0x123456, false, 0},
        {"showMagStripeDialog", "frmMagStripe",
         [](frmOUDoc *w) {
             return QVariant(modDialogs::showMagStripeDialog(w->getDocumentData()));
         },
         clickOk, true, false, true, 0},
        {"showSaveDPIDialog", "frmSaveDPI",
         [](frmOUDoc *w) { return QVariant(modDialogs::showSaveDPIDialog(w->getDocumentData())); },
         [](QDialog &dialog) {
             confirmDialog(dialog);
             return QVariant(true);
         },
         QVariant(), 0, false, 0},
        {"showAcquireImageDialog", "frmAcquire",
         [](frmOUDoc *) {
             const QImage picture = modDialogs::showAcquireImageDialog(QImage());
             return QVariant(picture.size());
         },
         transferPicture, QSize(40, 30), QSize(0, 0), false, 0},
        // The save dialog that follows a transfer is cancelled: nothing is written.
        {"acquireImageToFile", "frmAcquire",
         [](frmOUDoc *) { return QVariant(modDialogs::acquireImageToFile()); }, transferPicture,
         QString(), QString(), false, 0},
        {"showDBSettingsDialog", "frmDBSettings",
         [](frmOUDoc *w) {
             return QVariant(modDialogs::showDBSettingsDialog(w->getDocumentData()));
         },
         clickOk, true, false, true, 0},
        {"showNewDocumentDialog", "frmNewScratchDocument",
         [](frmOUDoc *) { return QVariant(modTemplateDialogs::showNewDocumentDialog()); }, clickOk,
         true, false, false, 0},
        // The character chosen, wrapped as a special-character tag.
        {"showInsertSpecialCharDialog", "frmInsertSpecialChar",
         [](frmOUDoc *) { return QVariant(modDialogs::showInsertSpecialCharDialog()); },
         [](QDialog &dialog) {
             const QString chosen = dynamic_cast<frmInsertSpecialChar &>(dialog).getSelectedChar();
             EXPECT_FALSE(chosen.isEmpty());
             confirmDialog(dialog);
             return QVariant("[[" + chosen + "]]");
         },
         QVariant(), QString(), false, 0},
        {"showPreviewDialog", "frmPreview",
         [](frmOUDoc *w) {
             auto document = w->getDocumentData();
             return QVariant(modPreviewDialogs::showPreviewDialog(document));
         },
         nullptr, QVariant(), true, false, 0},
        {"showTooltipDialog", "frmTooltip",
         [](frmOUDoc *) {
             frmTooltip::showTooltipDialog(nullptr);
             return QVariant();
         },
         nullptr, QVariant(), QVariant(), false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.launcher);
        for (const Way way : {Way::Confirm, Way::Cancel, Way::CloseBox}) {
            if (way == Way::Confirm && !row.confirm) continue;
            SCOPED_TRACE(toString(way));
            frmOUDoc *window = freshWindow();
            ASSERT_NE(window, nullptr);
            const auto document = window->getDocumentData();
            const auto history = document->getDocumentHistory();
            const int undoBefore = history->getBackwardHistoryCount();
            runner = std::make_shared<common::ScriptedDialogRunner>();
            common::setDialogRunner(runner);
            messages->clear();
            QVariant expected = way == Way::Confirm ? row.confirmed : row.declined;
            runner->addAnswer([&](QDialog &dialog) {
                if (way == Way::Confirm) {
                    const QVariant answered = row.confirm(dialog);
                    if (answered.isValid()) expected = answered;
                } else if (way == Way::Cancel) {
                    dialog.reject();
                } else {
                    dialog.close();
                }
            });
            const QVariant result = row.call(window);
            ASSERT_FALSE(runner->shownDialogs().isEmpty());
            EXPECT_EQ(runner->shownDialogs().first(), row.dialog);
            if (expected.typeId() == QMetaType::Bool && result.typeId() != QMetaType::Bool)
                EXPECT_EQ(result.toInt() > 0, expected.toBool()) << result.toString().toStdString();
            else
                EXPECT_EQ(result, expected) << result.toString().toStdString();
            const bool confirmed = way == Way::Confirm;
            EXPECT_EQ(history->needToSave(), confirmed && row.marks);
            EXPECT_EQ(history->getBackwardHistoryCount() - undoBefore,
                      confirmed ? row.undoSteps : 0);
            for (const auto &shown : messages->shown())
                EXPECT_FALSE(shown.text.startsWith("Error in")) << shown.text.toStdString();
        }
    }
    // Acquire Image to a file leaves no temporary picture behind.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
}

TEST_F(Launchers, WithoutWhatTheyWorkOnShowNothing) {
    frmOUDoc *window = freshWindow();
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<clsDocument> none;
    struct Case {
        const char *launcher;
        std::function<QVariant()> call;
        QVariant neutral;
    };
    const Case cases[] = {
        {"showPasswordDialog", [&] { return QVariant(modDialogs::showPasswordDialog(none)); },
         false},
        {"showPageSetupDialog",
         [&] { return QVariant(modTemplateDialogs::showPageSetupDialog(none)); }, false},
        {"showPageSettingsDialog",
         [&] { return QVariant(modTemplateDialogs::showPageSettingsDialog(none)); }, false},
        {"showDBSettingsDialog", [&] { return QVariant(modDialogs::showDBSettingsDialog(none)); },
         false},
        {"showSaveDPIDialog", [&] { return QVariant(modDialogs::showSaveDPIDialog(none)); }, 0},
        {"showGridPropertiesDialog",
         [] {
             modDialogs::showGridPropertiesDialog(nullptr);
             return QVariant();
         },
         QVariant()},
        {"showInterspacingDialog",
         [] {
             modDialogs::showInterspacingDialog(nullptr, 1);
             return QVariant();
         },
         QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.launcher);
        EXPECT_EQ(c.call(), c.neutral);
    }
    EXPECT_EQ(runner->shownDialogs(), QStringList());
    EXPECT_FALSE(window->getDocumentData()->getDocumentHistory()->needToSave());
}
} // namespace
