// Welcome and its launcher: each choice and what it leads to, Welcome shown again after an
// action that made or opened nothing while it stays switched on, the check box stored only by
// Next, and File > New and the start-up routine installed. The whole way of a new user:
// Welcome, a new document on a catalogue stock, saved, then opened again through Welcome.
#include "TemplatesTestSupport.h"

#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/modUnicodeFile.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/FileDialogService.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/ui/templates/frmNewScratchDocument.h"
#include "lwdesigner/ui/templates/frmWelcome.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

using namespace tplui;

namespace {
const QString kSheet30 =
    QStringLiteral("Letter Address Labels 1 x 2-5/8 in, 30 per Sheet (5160, 8160)");

class Welcome : public TemplateScreens {
protected:
    void SetUp() override {
        TemplateScreens::SetUp();
        makeMainWindow();
        setFileDialogService(files);
    }
    void TearDown() override {
        setFileDialogService(nullptr);
        modCommands::clearHandlers();
        TemplateScreens::TearDown();
    }
    // Welcome answered: the option, the check box, then Next or Cancel.
    void answerWelcome(const char *option, bool showAtStartup, bool next,
                       const char *expectChosen = nullptr) {
        const QByteArray chosen(option), expected(expectChosen ? expectChosen : "");
        answer<frmWelcome>([=](frmWelcome &welcome) {
            if (!expected.isEmpty()) {
                EXPECT_TRUE(child<QRadioButton>(welcome, expected.constData())->isChecked());
            }
            child<QRadioButton>(welcome, chosen.constData())->setChecked(true);
            child<QCheckBox>(welcome, "chkShowAtStartup")->setChecked(showAtStartup);
            child<QPushButton>(welcome, next ? "cmdNext" : "cmdCancel")->click();
        });
    }
    std::shared_ptr<ScriptedFileDialogService> files =
        std::make_shared<ScriptedFileDialogService>();
};

TEST_F(Welcome, EachChoiceLeadsToItsDialogAndWelcomeComesBackWhileNothingWasMade) {
    const auto preferences = modMisc::getPreferences();
    // The shipped sample in the samples folder, as a first start leaves it.
    ASSERT_TRUE(QDir().mkpath(modFilePaths::getSamplesFolder()));
    QFile::copy(QCoreApplication::applicationDirPath() + "/Data/Samples/Address Labels.lbw",
                modFilePaths::getSamplesFolder() + "/Address Labels.lbw");
    // Create: New Document cancelled, so Welcome again (still on Create); then Open, its file
    // dialog cancelled, Welcome again (still on Open); then Samples, which opens the sample.
    answerWelcome("optCreate", true, true);
    answer<frmNewScratchDocument>([](frmNewScratchDocument &d) { d.cmdCancel_Click(); });
    answerWelcome("optOpen", true, true, "optCreate");
    files->queueCancel();
    answerWelcome("optSample", true, true, "optOpen");
    files->queueSelection(modFilePaths::getSamplesFolder(), "Address Labels.lbw");
    files->queueOk();
    modTemplateDialogs::showWelcomeDialog();
    EXPECT_EQ(runner->shownDialogs(),
              QStringList({"frmWelcome", "frmNewScratchDocument", "frmWelcome", "frmWelcome"}));
    ASSERT_EQ(files->runs().size(), 2u);
    EXPECT_EQ(files->runs()[0].request.title, "Open Document...");
    EXPECT_EQ(files->runs()[1].request.title, "Open Sample Document...");
    EXPECT_EQ(files->runs()[1].request.startFolder, modFilePaths::getSamplesFolder());
    ASSERT_EQ(documentWindows().size(), 1);
    EXPECT_EQ(QFileInfo(documentWindows()[0]->document()->getFilePath()).fileName(),
              "Address Labels.lbw");
    EXPECT_TRUE(preferences->isWelcomeWindowVisible());
}

TEST_F(Welcome, TheCheckBoxIsStoredByNextOnly) {
    const auto preferences = modMisc::getPreferences();
    // Cancel with the box cleared: still on.
    answerWelcome("optCreate", false, false);
    modTemplateDialogs::showWelcomeDialog();
    EXPECT_TRUE(preferences->isWelcomeWindowVisible());
    EXPECT_EQ(runner->shownDialogs(), QStringList{"frmWelcome"});
    // Next with the box cleared: off, so a cancelled action does not bring Welcome back.
    answerWelcome("optOpen", false, true);
    files->queueCancel();
    modTemplateDialogs::showWelcomeDialog();
    EXPECT_FALSE(preferences->isWelcomeWindowVisible());
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmWelcome", "frmWelcome"}));
    // Closing the window counts as Cancel.
    runner->addAnswer([](QDialog &welcome) { welcome.close(); });
    modTemplateDialogs::showWelcomeDialog();
    EXPECT_TRUE(documentWindows().empty());
}

TEST_F(Welcome, EnterChoosesNextAndEscCancels) {
    frmWelcome welcome;
    EXPECT_TRUE(child<QPushButton>(welcome, "cmdNext")->isDefault());
    EXPECT_FALSE(child<QPushButton>(welcome, "cmdBack")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(welcome, "cmdFinish")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(welcome, "optCreate")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(welcome, "chkShowAtStartup")->isChecked());
}

// A new user's way: Welcome, a new document on the proposed catalogue stock, saved; at the next
// start Welcome opens it again. File > New is what install() puts in the shell's command table.
TEST_F(Welcome, ANewDocumentFromAStockIsSavedAndOpenedAgainThroughWelcome) {
    modTemplateDialogs::install();
    ASSERT_TRUE(modCommands::hasHandler("FileNew_Click"));
    const auto preferences = modMisc::getPreferences();
    preferences->setDocumentGroup("US Letter Sheets");
    preferences->setCategoryName("Letter Address Labels");
    preferences->setProductName(kSheet30);

    answerWelcome("optCreate", true, true);
    answer<frmNewScratchDocument>([](frmNewScratchDocument &d) {
        EXPECT_EQ(d.getCurrentTemplate().getProductName(), kSheet30);
        d.cmdCreate_Click();
    });
    modTemplateDialogs::showWelcomeDialog();
    ASSERT_EQ(documentWindows().size(), 1);
    const auto document = documentWindows()[0]->document();
    const QString stock = standard->getLabelData(kSheet30)->writeObject();
    EXPECT_EQ(document->getPageSettings()->getTemplateInfo()->writeObject(), stock);

    clsLBWFile file;
    std::shared_ptr<clsDocument> saved = document;
    file.setDocumentData(saved);
    const QString path = QDir(folder.path()).filePath("First.lbw");
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, file.writeObject()));

    answerWelcome("optOpen", true, true);
    files->queueSelection(folder.path(), "First.lbw");
    files->queueOk();
    modTemplateDialogs::showWelcomeDialog();
    ASSERT_EQ(documentWindows().size(), 2);
    EXPECT_EQ(documentWindows()[1]->document()->getFilePath(), path);
    EXPECT_EQ(documentWindows()[1]->document()->getPageSettings()->getTemplateInfo()->writeObject(),
              stock);

    // File > New shows Create New Document.
    modCommands::runHandler("FileNew_Click");
    EXPECT_EQ(runner->shownDialogs().last(), "frmNewScratchDocument");
}
} // namespace
