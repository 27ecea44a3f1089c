// What the whole-designer tests share: the process set up as the program sets it up (every part
// installed by modDesignerSetup), scripted message boxes, dialogs and file dialogs, a main window,
// and a small label of text, shapes, a picture and barcodes in a document window.
#pragma once
#include "DocWindowTestSupport.h"

#include "document/clsEditHistory.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/FileDialogService.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "lwdesigner/app/modDesignerSetup.h"
#include "lwdesigner/common/modDesktop.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "startup/modTemplateDBs.h"

#include "SaneTestBackend.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace apptest {
class DesignerApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modStartup::prepareProcess({});
        modSampleDocuments::registerClasses();
    }
    void SetUp() override {
        // Scanners and cameras are SANE's test backend in a private configuration; temporary
        // files go to a folder of the test's own.
        ASSERT_TRUE(lwtest::keepSaneTestBackendLoaded());
        ASSERT_TRUE(lwtest::writeSaneConfig("test.conf", "number_of_devices 1\n"));
        ASSERT_TRUE(lwtest::writeSaneConfig("dll.conf", "test\n"));
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        modMisc::createPreferences();
        // The application-identifier table and the label-stock catalogues, as the designer's
        // start-up opens them: without them their lists stand empty.
        modMisc::createUccAIDB();
        modMisc::openTemplateDB();
        // The first activation of the main window shows neither Welcome nor Tip of the Day.
        modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
        modMisc::getPreferences()->setTipsWindowVisibililty(false);
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        runner = std::make_shared<common::ScriptedDialogRunner>();
        common::setDialogRunner(runner);
        files = std::make_shared<ScriptedFileDialogService>();
        setFileDialogService(files);
        modDesktop::setUrlOpener([this](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        modDesignerSetup::install();
        main = std::make_unique<frmMain>();
        modMain::setMainForm(main.get());
        main->resize(1024, 768);
        main->show();
    }
    void TearDown() override {
        closeDocuments();
        modMain::setMainForm(nullptr);
        main.reset();
        modDesignerSetup::uninstall();
        modDesktop::setUrlOpener(nullptr);
        setFileDialogService(nullptr);
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
        modMisc::releaseTemplateDBs();
        modMisc::releaseUccAIDB();
        qunsetenv("TMPDIR");
    }

    void closeDocuments() {
        if (!main) return;
        for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
            if (auto *window = frmOUDoc::fromSubWindow(child))
                window->document()->getDocumentHistory()->markSaved();
            child->close();
        }
        QApplication::processEvents();
    }

    // The document in a new document window, shown and active as the program opens it.
    frmOUDoc *openWindow(const std::shared_ptr<clsDocument> &document) {
        frmOUDoc *window = modDocumentManagement::createDocumentWindow(QStringLiteral("Label"));
        if (!window) return nullptr;
        window->assignDocumentData(document);
        window->subWindow()->show();
        window->resize(700, 500);
        main->documentArea()->setActiveSubWindow(window->subWindow());
        // The activation's own work (it clears the selection) is done before the test acts.
        QApplication::processEvents();
        modRefreshUIControls::refreshAllControls(main.get(), window);
        return window;
    }

    // The active document saved through File > Save As as the temporary folder's "<name>.lbw";
    // the bytes of the file.
    QByteArray saveAs(const QString &name) {
        const QString path = temp.filePath(name);
        files->queueSave(path, 1);
        main->menuEntry(QStringLiteral("FileSaveAs"))->trigger();
        QApplication::processEvents();
        settle();
        QFile saved(path + QStringLiteral(".lbw"));
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << path.toStdString();
        return saved.readAll();
    }

    // The turns of the event loop until the main window's refresh asked for has run: it runs in
    // the turn after the action that asked for it.
    void settle() const {
        EXPECT_TRUE(
            lwtest::waitUntil([this] { return !main->isRefreshPending(); }, lwtest::kStateWaitMs))
            << "the main window's refresh never ran";
    }

    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
    std::shared_ptr<ScriptedFileDialogService> files;
    QStringList opened;
    QTemporaryDir temp;
    std::unique_ptr<frmMain> main;
};
} // namespace apptest
