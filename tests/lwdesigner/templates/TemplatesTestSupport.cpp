#include "TemplatesTestSupport.h"

#include "CatalogueFixture.h"
#include "document/clsPageSettings.h"
#include "document/widgets/modFileOpen.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "templates/modTemplateClasses.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include <QCoreApplication>
#include <QFile>

namespace tplui {
KeptWindow::KeptWindow() : document(std::make_shared<clsDocument>()) {}

std::shared_ptr<clsPageSettings> KeptWindow::getPageSettings() const {
    return document->getPageSettings();
}

std::shared_ptr<IDocumentWindow> KeptWindows::getDocumentWindowByPath(const QString &path) {
    for (const auto &w : windows)
        if (!path.isEmpty() && w->document->getFilePath() == path) return w;
    return nullptr;
}

std::shared_ptr<IDocumentWindow> KeptWindows::createDocumentWindow(const QString &title) {
    if (refuse) return nullptr;
    auto window = std::make_shared<KeptWindow>();
    window->title = title;
    windows.push_back(window);
    return window;
}

void KeptWindows::setEnvironmentForNewDocument(IDocumentWindow &window) {
    window.setNewDocument(true);
}

void TemplateScreens::SetUp() {
    modL10::installServices();
    tpltest::registerClasses();
    ASSERT_TRUE(modMisc::createPreferences());
    ui::setMessageService(messages);
    common::setDialogRunner(runner);
    modFileOpen::setDocumentWindows(windows);
    // Copies, so that what a test stores stays in its own folder.
    const QString shipped = QCoreApplication::applicationDirPath() + "/Data/Program Data/lbwdb.mdb";
    ASSERT_TRUE(QFile::exists(shipped));
    const QString standardPath = folder.filePath("lbwdb.mdb");
    const QString customPath = folder.filePath("custom.mdb");
    ASSERT_TRUE(QFile::copy(shipped, standardPath));
    ASSERT_TRUE(QFile::copy(shipped, customPath));
    QFile::setPermissions(standardPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(customPath, QFile::ReadOwner | QFile::WriteOwner);
    standard = modTemplateClasses::openTemplateDB(standardPath);
    custom = modTemplateClasses::openTemplateDB(customPath);
    custom->convertToCustomDatabase();
    modMisc::setTemplateDBs(standard, custom);
    modTemplateClasses::registerTemplateClasses();
}

void TemplateScreens::TearDown() {
    modMisc::releaseTemplateDBs();
    standard.reset();
    custom.reset();
    modFileOpen::setDocumentWindows(nullptr);
    common::setDialogRunner(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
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
