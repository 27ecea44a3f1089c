// What the designer's set-up fills it takes back: after modDesignerSetup::uninstall the hooks the
// lower libraries call their dialogs through are empty, so a test that installs only some parts
// meets none left over from a whole-designer test before it.
#include "DesignerAppFixture.h"

#include "database/modDataSourceOleODBC.h"
#include "document/IPropertyEditor.h"
#include "document/ObjectType.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "lwdesigner/dialogs/data/frmDBSettings.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucSCBox.h"

#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
using apptest::DesignerApp;

TEST_F(DesignerApp, UninstallEmptiesEveryHookItsInstallFilled) {
    // Each hook reached the way a user reaches it; true when the dialog behind it answered.
    struct Hook {
        const char *name;
        std::function<bool()> reached;
    };
    const auto showsADialog = [this](const std::function<void()> &act) {
        const qsizetype before = runner->shownDialogs().size();
        act();
        return runner->shownDialogs().size() > before;
    };
    const Hook hooks[] = {
        {"a label object's property dialog",
         [] { return modClasses::createObject(ObjectType::Line)->getPropertyEditor() != nullptr; }},
        {"the object group's dialog",
         [] {
             return modClasses::createObject(ObjectType::ObjectGroup)->getPropertyEditor() !=
                    nullptr;
         }},
        {"Ctrl+S in the rich-text panel (Insert Symbol)",
         [&] {
             return showsADialog([] {
                 ucRTF panel;
                 panel.show();
                 QTest::keyClick(panel.box(), Qt::Key_S, Qt::ControlModifier);
             });
         }},
        {"the special-character box's button",
         [&] {
             return showsADialog([] {
                 ucSCBox box;
                 box.show();
                 box.button()->click();
             });
         }},
        {"Database Settings' View Data", [] { return frmDBSettings().ui.cmdView->isEnabled(); }},
        {"the data-link editor of a connection string",
         [&] {
             return showsADialog([] {
                 QString connection = QStringLiteral("Provider=MSDASQL");
                 modDataSourceOleODBC::showOleDBPrompt(0, connection);
             });
         }},
    };
    for (const Hook &hook : hooks) EXPECT_TRUE(hook.reached()) << "installed: " << hook.name;
    modDesignerSetup::uninstall();
    messages->clear();
    for (const Hook &hook : hooks) EXPECT_FALSE(hook.reached()) << "uninstalled: " << hook.name;
}
} // namespace
