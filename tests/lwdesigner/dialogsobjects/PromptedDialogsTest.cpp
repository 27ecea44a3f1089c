// The prompted text and prompted picture dialogs: the identifier check before Ok and Apply (the
// user may pass it), the panels bound to the working copy so that Cancel leaves the object as it
// was, what a new object shows, and the place and size shown in the document's unit.
#include "DialogTestSupport.h"
#include "document/IPropertyEditor.h"
#include "document/clsDocumentSettings.h"
#include "document/modClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsImage.h"
#include "objects/clsPromptedImage.h"
#include "objects/clsPromptedText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {
using dialogtest::click;

class PromptedDialogs : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        modL10::installServices();
    }
    void TearDown() override {
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
        DialogFixture::TearDown();
    }
    static clsPromptedData &promptOf(const clsObjectPtr &object) {
        if (auto text = std::dynamic_pointer_cast<clsPromptedText>(object->getObjectData()))
            return text->getPromptedData();
        return std::dynamic_pointer_cast<clsPromptedImage>(object->getObjectData())
            ->getPromptedData();
    }
    std::shared_ptr<ui::ScriptedMessageService> messages;
};

struct Dialog {
    const char *name;
    int32_t type;
    const char *ok;
};
const Dialog kDialogs[] = {{"frmPromptedText", 10, "cmdOk"}, {"frmPromptedImage", 15, "cmdOK"}};

// Ok and Apply ask first; No keeps the dialog open on the page shown and changes nothing, Yes
// goes on with the blank identifier as typed.
TEST_F(PromptedDialogs, ABlankIdentifierIsAskedAboutBeforeOkAndApply) {
    for (const Dialog &dialog : kDialogs) {
        for (const char *button : {dialog.ok, "cmdApply"}) {
            for (const int reply : {ui::IDNO, ui::IDYES}) {
                SCOPED_TRACE(std::string(dialog.name) + " " + button +
                             (reply == ui::IDYES ? " Yes" : " No"));
                document = newDocument();
                auto object = modClasses::createObject(dialog.type);
                object->reshape(100, 100, 800, 400);
                place(object);
                if (auto text = std::dynamic_pointer_cast<clsPromptedText>(object->getObjectData()))
                    text->getTextProperties().getStraighTextProperties().setFitToBox(true);
                const QString before = object->writeObject();
                modMisc::getPreferences()->setFitToBox(false);
                bool stillOpen = false;
                int page = -1;
                answer([&](QDialog &d) {
                    EXPECT_EQ(d.objectName(), dialog.name);
                    d.findChild<QLineEdit *>("txtFieldName")->setText("  ");
                    d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
                    messages->queueAnswer(reply);
                    click(d, button);
                    stillOpen = d.isVisible();
                    page = d.findChild<QTabWidget *>("SSTab1")->currentIndex();
                    if (stillOpen) click(d, "cmdCancel");
                });
                modPropertyOpeners::editObjectProperties(document, object,
                                                         modChangeRecords::propertyDialogRecords());
                ASSERT_EQ(messages->shown().size(), 1u);
                messages->clear();
                EXPECT_EQ(page, 1);
                const bool applied = reply == ui::IDYES;
                EXPECT_EQ(stillOpen, !applied || std::string(button) == "cmdApply");
                EXPECT_EQ(promptOf(object).getFieldName(), applied ? "  " : "prompt1");
                if (!applied) {
                    EXPECT_EQ(object->writeObject(), before);
                }
                // The text panel's look becomes the default of new objects only when it goes on.
                if (dialog.type == 10) {
                    EXPECT_EQ(modMisc::getPreferences()->getFitToBox(), applied);
                }
            }
        }
    }
}

// The panels hold the working copy's settings: what they write before Cancel (the prompt when
// read back, the picture's angle at once) never reaches the edited object.
TEST_F(PromptedDialogs, CancelAfterEditingLeavesTheObjectAsItWas) {
    for (const Dialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        auto object = modClasses::createObject(dialog.type);
        object->reshape(100, 100, 800, 400);
        place(object);
        const QString before = object->writeObject();
        auto editor = object->getPropertyEditor();
        editor->setDocument(document);
        auto held = object;
        editor->setOriginalObject(held);
        auto &d = dynamic_cast<QDialog &>(*editor);
        d.findChild<QLineEdit *>("txtFieldName")->setText("customer");
        d.findChild<ucSpinText *>("ucSpinText_PromptFrequency")->setCurrentValue(5);
        if (auto *angles = d.findChild<ucAngleBox *>("ucAngleBox1")) {
            auto *combo = angles->findChild<QComboBox *>();
            combo->setCurrentIndex(1);
            emit combo->activated(1);
        }
        const auto working = editor->fetchCurrentObject();
        EXPECT_EQ(promptOf(working).getFieldName(), "customer");
        EXPECT_EQ(promptOf(working).getPromptFrequency(), 5);
        click(d, "cmdCancel");
        EXPECT_FALSE(editor->isAccepted());
        EXPECT_EQ(object->writeObject(), before);
        editor->unload();
    }
}

TEST_F(PromptedDialogs, InsertShowsTheDefaultPromptAndOkStoresTheChanges) {
    for (const Dialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        document = newDocument();
        auto object = modClasses::createObject(dialog.type);
        QString shownName;
        int shownFrequency = 0;
        bool applyShown = true;
        answer([&](QDialog &d) {
            EXPECT_EQ(d.findChild<QTabWidget *>("SSTab1")->currentIndex(), 0);
            applyShown = d.findChild<QWidget *>("cmdApply")->isVisible();
            shownName = d.findChild<QLineEdit *>("txtFieldName")->text();
            shownFrequency =
                d.findChild<ucSpinText *>("ucSpinText_PromptFrequency")->getCurrentValue();
            d.findChild<QLineEdit *>("txtFieldName")->setText("lot");
            d.findChild<ucSpinText *>("ucSpinText_PromptFrequency")->setCurrentValue(3);
            click(d, dialog.ok);
        });
        EXPECT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                     modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(shownName, "prompt1");
        EXPECT_EQ(shownFrequency, 1);
        EXPECT_FALSE(applyShown);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(promptOf(object).getFieldName(), "lot");
        EXPECT_EQ(promptOf(object).getPromptFrequency(), 3);
        // A text prompt stays a text prompt, a picture prompt a picture prompt.
        EXPECT_EQ(promptOf(object).getDataFormat(), dialog.type == 15 ? 1 : 0);
    }
}

// A new prompt proposes the first of "prompt1", "prompt2" ... that no prompt of the document
// has (in any case), where it proposed "prompt1" taken already.
TEST_F(PromptedDialogs, InsertProposesThePromptNameNoPromptOfTheDocumentHas) {
    for (const Dialog &dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        document = newDocument();
        for (const char *taken : {"prompt1", "PROMPT2", "prompt4"}) {
            auto object = modClasses::createObject(taken[0] == 'P' ? 15 : 10);
            object->reshape(100, 100, 800, 400);
            promptOf(object).setFieldName(QString::fromLatin1(taken));
            place(object);
        }
        auto object = modClasses::createObject(dialog.type);
        QString shownName;
        answer([&](QDialog &d) {
            shownName = d.findChild<QLineEdit *>("txtFieldName")->text();
            click(d, dialog.ok);
        });
        EXPECT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                     modChangeRecords::propertyDialogRecords()));
        EXPECT_EQ(shownName, "prompt3");
        EXPECT_EQ(promptOf(object).getFieldName(), "prompt3");
    }
}

// The picture's place shows in the document's unit; a picture stored by the dialog may not
// be replaced at print time by anything but the answer.
TEST_F(PromptedDialogs, ThePicturePlaceIsShownInTheDocumentsUnit) {
    document->getDocumentSettings()->setDisplayUnit(1);
    auto object = modClasses::createObject(15);
    object->reshape(500, 250, 1000, 750);
    place(object);
    QString shownX;
    answer([&](QDialog &d) {
        d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(1);
        shownX = d.findChild<QWidget *>("ucTextBoxX")->findChild<QLineEdit *>()->text();
        dialogtest::typeInto(d.findChild<QWidget *>("ucTextBoxX"), "0.75");
        click(d, "cmdOK");
    });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    EXPECT_EQ(shownX, "0.5");
    const auto picture = std::dynamic_pointer_cast<clsPromptedImage>(object->getObjectData());
    EXPECT_EQ(picture->getImageProperties()->getLeft(), 750);
    EXPECT_FALSE(picture->getImageProperties()->isSourceEditable());
}
} // namespace
