// The main window's "Magnetic Stripe" command edits the active document's stripe (Ok marks the
// document as changed with no undo step, Cancel changes nothing), and the Insert menu's
// prompted text and picture entries go through their dialogs.
#include "EditingTestSupport.h"

#include "document/clsEditHistory.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/editors/ucTrackData.h"
#include "lwdesigner/shell/modCommands.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "objects/clsPromptedImage.h"
#include "objects/clsPromptedText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

using namespace edittest;

namespace {
// Each test queues its dialog answers on the runner first and then runs a command handler by name,
// because the dialog opens and is answered inside that call.
class StripeAndPromptCommands : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        modPropertyDialogs::registerPropertyDialogs();
    }
    // Asks the document again at each call, so an expectation reads the stripe the document holds
    // now and not one kept from before the command.
    std::shared_ptr<clsMagStripe> stripe() const {
        return std::dynamic_pointer_cast<clsIDModules>(window->document()->getIDModules())
            ->getMagStripe();
    }
};
} // namespace

TEST_F(StripeAndPromptCommands, MagneticStripeEditsTheActiveDocumentsStripe) {
    // Both passes share one document. Cancel goes first, so its comparison is made before Ok has
    // edited the stripe.
    for (const char *ending : {"cmdCancel", "cmdOk"}) {
        SCOPED_TRACE(ending);
        const QString before = stripe()->writeObject();
        const int records = history()->getBackwardHistoryCount();
        // Clears the changed state, so that a later needToSave can only come from this pass's
        // command.
        history()->markSaved();
        runner->addAnswer([ending](QDialog &d) {
            d.findChild<QCheckBox *>("chkEnableTrack_2")->click();
            d.findChild<ucTrackData *>("ucTrackData_2")
                ->findChild<ucFilteredText *>("txtFixedData")
                ->setText("4000=12");
            d.findChild<QAbstractButton *>(ending)->click();
        });
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuMagStripe_Click")));
        ASSERT_EQ(runner->shownDialogs().last(), "frmMagStripe");
        // Only Ok may mark the document as changed, while the undo count must stay the same for
        // both endings.
        const bool ok = std::string(ending) == "cmdOk";
        EXPECT_EQ(history()->needToSave(), ok);
        EXPECT_EQ(history()->getBackwardHistoryCount(), records);
        if (ok) {
            EXPECT_TRUE(stripe()->getTrackData(2)->isTrackEnabled());
            EXPECT_EQ(stripe()->getTrackData(2)->getVariableData()->getFixedInputData(), "4000=12");
        } else {
            EXPECT_EQ(stripe()->writeObject(), before);
        }
    }
}

TEST_F(StripeAndPromptCommands, PromptAtPrintTimeInsertsThroughItsDialog) {
    struct Case {
        const char *handler;
        int index;
        const char *dialog, *ok;
        int32_t type;
    };
    // The two dialogs spell their Ok button differently, cmdOk and cmdOK. Object names are matched
    // by case, so each row carries its own.
    for (const Case &c : {Case{"ObjectsText_Click", 7, "frmPromptedText", "cmdOk", 10},
                          Case{"ObjectsImage_Click", 6, "frmPromptedImage", "cmdOK", 15}}) {
        SCOPED_TRACE(c.dialog);
        const int32_t before = objects()->getObjects().getNumberOfItems();
        // Capturing the row by reference works because the answer is used up within the same pass
        // of the loop.
        runner->addAnswer([&c](QDialog &d) {
            d.findChild<QLineEdit *>("txtFieldName")->setText("serial no");
            d.findChild<QAbstractButton *>(c.ok)->click();
        });
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(c.handler), c.index));
        ASSERT_EQ(runner->shownDialogs().last(), QString::fromLatin1(c.dialog));
        ASSERT_EQ(objects()->getObjects().getNumberOfItems(), before + 1);
        // The new object is expected at item 1 in both passes, even though the picture is inserted
        // when the text is already there: the latest insertion comes first.
        const auto added = objects()->getObjectItem(1);
        EXPECT_EQ(added->getObjectType(), c.type);
        // The cast goes to the base that text and picture prompts share, so one check of the field
        // name serves both.
        const auto prompt = std::dynamic_pointer_cast<clsPromptedData>(
            added->getObjectData()->getPromptedDataProperties());
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->getFieldName(), "serial no");
    }
}

// The document's data commands open their dialog on the active document, standing over its window
// (the dialogs know no main window); Cancel leaves the document unchanged.
TEST_F(StripeAndPromptCommands, DataCommandsOpenTheirDialogOverTheActiveWindow) {
    for (const char *handler : {"mnuMagStripe_Click", "mnuDBSettings_Click"}) {
        SCOPED_TRACE(handler);
        history()->markSaved();
        // Filled while the dialog is open, since its parent can't be asked for afterwards. Left
        // null, it would fail the comparison with the window.
        QWidget *owner = nullptr;
        runner->addAnswer([&owner](QDialog &d) {
            owner = d.parentWidget();
            d.reject();
        });
        // Counting before and after shows that this handler opened exactly one dialog, whatever
        // was shown earlier.
        const int shown = int(runner->shownDialogs().size());
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(handler)));
        ASSERT_EQ(int(runner->shownDialogs().size()), shown + 1);
        EXPECT_EQ(owner, window);
        EXPECT_FALSE(history()->needToSave());
    }
}
