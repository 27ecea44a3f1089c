/*
 * Prepares the services that object dialogs rely on, holds one document for the test, and imitates
 * typing and clicking. Set-up registers classes and installs a fixed clock, preferences, a
 * scripted dialog runner and a help recorder before it creates the document; tear-down takes the
 * clock, dialogs, help, runner and preferences away again. Tests place an object in the current
 * layer, run a dialog on it, and can reload the document from disk to check what was stored.
 */
#include "DialogTestSupport.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/modDocumentClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsSystemData.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/ui/HelpService.h"
#include "print/modPrintClasses.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace dialogtest {
void DialogFixture::SetUp() {
    // A failed assertion returns from here at once, leaving the later steps undone, the document
    // included.
    ASSERT_TRUE(folder.isValid());
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modPrintClasses::registerPrintClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modColor::initializeReservedColors();
    // The date and time objects show the clock's moment: a fixed one, so that a second going by
    // during a test changes none of their texts.
    clsSystemData::setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30, 45)); });
    ASSERT_TRUE(modMisc::createPreferences());
    runner = std::make_shared<common::ScriptedDialogRunner>();
    common::setDialogRunner(runner);
    // The handler captures this fixture, so TearDown must clear it before the fixture is
    // destroyed.
    ui::setContextHelp([this](int topic) { helpAsked.push_back(topic); });
    modPropertyDialogs::registerPropertyDialogs();
    document = newDocument();
}

std::shared_ptr<clsDocument> DialogFixture::newDocument() {
    auto d = std::make_shared<clsDocument>();
    d->getDocumentSettings()->setDisplayUnit(0); // mils
    return d;
}

void DialogFixture::TearDown() {
    clsSystemData::setClock(nullptr);
    modPropertyDialogs::unregisterPropertyDialogs();
    ui::setContextHelp(nullptr);
    common::setDialogRunner(nullptr);
    modMisc::releasePreferences();
}

void DialogFixture::place(const std::shared_ptr<clsObject> &object) {
    // The parameter is const, so a local copy of the pointer is passed on; both share the same
    // object.
    auto held = object;
    // Position 1 is also where frontObject looks, so the object placed last is the one it returns.
    ASSERT_TRUE(document->getDesigns()
                    ->getCurrentDesign()
                    ->getCurrentLayers()
                    ->getCurrentLayer()
                    ->getObjects()
                    ->addObjectAtPosition(1, held));
}

clsObjectPtr DialogFixture::frontObject(const std::shared_ptr<clsDocument> &d) const {
    return d->getDesigns()
        ->getCurrentDesign()
        ->getCurrentLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->getObjectItem(1);
}

// Makes a full round trip through a file in the test folder, so the result is a separate document
// built only from what was written. The checks do not stop the function: after a failed write or
// read it still returns whatever the reader holds.
std::shared_ptr<clsDocument> DialogFixture::saveAndReopen() {
    clsLBWFile writer;
    auto held = document;
    writer.setDocumentData(held);
    const QString path = folder.filePath("saved.lbw");
    EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
    clsLBWFile reader;
    EXPECT_EQ(reader.readObject(modFileOperations::readTextFile(path)), 0);
    return reader.getDocumentData();
}

void typeInto(QWidget *numericBox, const QString &text) {
    ASSERT_TRUE(numericBox);
    auto *edit = numericBox->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    // The numeric box is a composite widget, so the text goes to its inner line edit, replacing
    // the old text without key events.
    edit->setText(text);
}

void typeFontSize(QDialog &dialog, const QString &points) {
    auto *picker = dialog.findChild<ucFontSize *>();
    ASSERT_TRUE(picker);
    QComboBox *size = picker->box();
    size->setFocus();
    // Ctrl+A selects the old size first, so the typed digits replace it: 12 over 10 gives 12, not
    // 1012.
    QTest::keyClick(size->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(size->lineEdit(), points);
    QTest::keyClick(size, Qt::Key_Return);
}

void click(QDialog &dialog, const char *button) {
    auto *b = dialog.findChild<QAbstractButton *>(button);
    ASSERT_TRUE(b) << button;
    // A disabled button is found too, but click then does nothing, so a test should check the
    // outcome.
    b->click();
}
} // namespace dialogtest
