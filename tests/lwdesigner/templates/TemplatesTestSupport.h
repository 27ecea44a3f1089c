// What the tests of the label-stock screens share: copies of the shipped standard catalogue as
// the standard and the custom library, scripted dialogs and messages, preferences, and for the
// tests that make or open documents the designer's main window, whose area takes their windows.
#pragma once
#include "document/clsDocument.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "templates/clsTemplateDB.h"

#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class frmMain;
class frmOUDoc;
class ucSpinText;
class ucTextbox;

namespace tplui {
class TemplateScreens : public ::testing::Test {
protected:
    ~TemplateScreens() override;
    void SetUp() override;
    void TearDown() override;
    // The texts of the messages shown since the last call.
    QStringList takeMessages();
    // The main window the document windows made or opened go into (taken away by TearDown),
    // and those windows in the order they were made.
    void makeMainWindow();
    QList<frmOUDoc *> documentWindows() const;
    // Answers the next dialog shown (as its class) with the given steps.
    template <class Dialog, class Steps> void answer(Steps steps) {
        runner->addAnswer([steps](QDialog &shown) {
            auto *dialog = dynamic_cast<Dialog *>(&shown);
            ASSERT_TRUE(dialog) << shown.objectName().toStdString();
            steps(*dialog);
        });
    }

    QTemporaryDir folder;
    std::shared_ptr<clsTemplateDB> standard;
    std::shared_ptr<clsTemplateDB> custom;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
    std::unique_ptr<frmMain> main;
};

// A user's edits: a value typed and taken, an item picked, a spin box stepped.
void type(ucTextbox *box, double mils);
void pick(QComboBox *combo, const QString &text);
void spin(ucSpinText *box, int value);

// The named child, failing the test when it is missing.
template <class T> T *child(const QObject &parent, const char *name) {
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Products of the shipped catalogue the tests choose.
inline const QString kSheet30 =
    QStringLiteral("Letter Address Labels 1 x 2-5/8 in, 30 per Sheet (5160, 8160)");
inline const QString kTenUp =
    QStringLiteral("Letter Address Labels 2 x 4 in, 10 per Sheet (5163, 8163)");
} // namespace tplui
