// What the tests of the label-stock screens share: copies of the shipped standard catalogue as
// the standard and the custom library, scripted dialogs and messages, preferences, and document
// windows that keep the documents handed to them (the designer's own document windows come
// later; these hold the same documents).
#pragma once
#include "document/clsDocument.h"
#include "document/widgets/IDocumentWindows.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "templates/clsTemplateDB.h"

#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class ucSpinText;
class ucTextbox;

namespace tplui {
class KeptWindow : public IDocumentWindow {
public:
    KeptWindow();
    std::shared_ptr<clsDocument> getDocument() const override { return document; }
    void assignDocumentData(const std::shared_ptr<clsDocument> &d) override { document = d; }
    std::shared_ptr<clsPageSettings> getPageSettings() const override;
    void setNewDocument(bool isNew) override { newDocument = isNew; }
    void displayFitToScreen() override {}
    void showWindow() override {}
    void bringToFront() override {}

    std::shared_ptr<clsDocument> document;
    QString title;
    bool newDocument = false;
};

class KeptWindows : public IDocumentWindows {
public:
    std::shared_ptr<IDocumentWindow> getDocumentWindowByPath(const QString &path) override;
    std::shared_ptr<IDocumentWindow> createDocumentWindow(const QString &title) override;
    void setEnvironmentForNewDocument(IDocumentWindow &window) override;
    void showFileProgress() override {}
    int fileProgressMaximum() const override { return 100; }
    void incrementFileProgress(int) override {}
    void hideFileProgress() override {}
    void updateRecentFilesList(const QString &) override {}
    void enableDocumentControls() override {}
    void refreshAllControls(IDocumentWindow &) override {}

    std::vector<std::shared_ptr<KeptWindow>> windows;
    bool refuse = false; // no window can be made
};

class TemplateScreens : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The texts of the messages shown since the last call.
    QStringList takeMessages();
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
    std::shared_ptr<KeptWindows> windows = std::make_shared<KeptWindows>();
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
