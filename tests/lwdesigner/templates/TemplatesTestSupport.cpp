/*
 * Builds the surroundings the label-stock screens expect and takes them down again after each
 * test. Services, preferences and both libraries are registered in globals, so a test works on its
 * own copies, and the teardown withdraws each registration. The main window is made only on
 * request, and its documents are closed before the libraries go. The helpers at the end imitate a
 * user's edit by setting a value and then sending the signal.
 */
#include "TemplatesTestSupport.h"

#include "CatalogueFixture.h"
#include "document/clsPageSettings.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "templates/modTemplateClasses.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiSubWindow>

namespace tplui {
// Defined here because the header only declares frmMain, and destroying the unique_ptr needs the
// complete class.
TemplateScreens::~TemplateScreens() = default;

void TemplateScreens::SetUp() {
    modL10::installServices();
    tpltest::registerClasses();
    ASSERT_TRUE(modMisc::createPreferences());
    ui::setMessageService(messages);
    common::setDialogRunner(runner);
    // Copies, so that what a test stores stays in its own folder.
    const QString shipped = QCoreApplication::applicationDirPath() + "/Data/Program Data/lbwdb.mdb";
    ASSERT_TRUE(QFile::exists(shipped));
    const QString standardPath = folder.filePath("lbwdb.mdb");
    const QString customPath = folder.filePath("custom.mdb");
    ASSERT_TRUE(QFile::copy(shipped, standardPath));
    ASSERT_TRUE(QFile::copy(shipped, customPath));
    // A copy takes over the permissions of the shipped file, which may be read-only, while the
    // tests write to it.
    QFile::setPermissions(standardPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(customPath, QFile::ReadOwner | QFile::WriteOwner);
    standard = modTemplateClasses::openTemplateDB(standardPath);
    custom = modTemplateClasses::openTemplateDB(customPath);
    custom->convertToCustomDatabase();
    modMisc::setTemplateDBs(standard, custom);
    modTemplateClasses::registerTemplateClasses();
}

void TemplateScreens::TearDown() {
    if (main) {
        for (frmOUDoc *window : documentWindows()) {
            // Marked as saved first, so that closing finds no changes to ask about.
            window->document()->getDocumentHistory()->markSaved();
            window->subWindow()->close();
        }
        // The shell's pointer is cleared before the window it refers to is destroyed.
        modMain::setMainForm(nullptr);
        main.reset();
        modDocWindowSetup::uninstall();
    }
    modMisc::releaseTemplateDBs();
    standard.reset();
    custom.reset();
    common::setDialogRunner(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
}

void TemplateScreens::makeMainWindow() {
    modDocWindowSetup::install();
    main = std::make_unique<frmMain>();
    modMain::setMainForm(main.get());
    main->resize(1024, 768);
}

QList<frmOUDoc *> TemplateScreens::documentWindows() const {
    return modDocumentManagement::documentWindows();
}

QStringList TemplateScreens::takeMessages() {
    QStringList texts;
    for (const auto &shown : messages->shown()) texts << shown.text;
    messages->clear();
    return texts;
}

void type(ucTextbox *box, double mils) {
    box->setValue(mils);
    emit box->Change();
}

// The text must match an entry exactly. setCurrentIndex does not send activated, which Qt keeps
// for a user's choice, so it is sent by hand.
void pick(QComboBox *combo, const QString &text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void spin(ucSpinText *box, int value) {
    box->setCurrentValue(value);
    emit box->valueChanged();
}
} // namespace tplui
