/*
 * Moves grid values between the dialog's controls, the preferences and a document. setUIData fills
 * the controls, and getGridSettings reads them back into a new object. Apply changes the document
 * from inside the dialog, while OK stores the preferences and closes; showGridPropertiesDialog
 * then sees the exit status and makes the change itself. Both ways go through
 * modChangeRecords::changeDocumentSettings and repaint afterwards.
 */
#include "frmGridProperties.h"

#include "DocumentEditor.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "modChangeRecords.h"
#include "modDocumentRefresh.h"
#include "modGrid.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/vb/VbNumber.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QMainWindow>
#include <QMdiArea>

using modResumeNext::step;

namespace {
constexpr int kHelpContext = 1106;
} // namespace

frmGridProperties::frmGridProperties(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // A grid is at least one mil wide, the least the document keeps: a smaller size typed
    // ("0", "0.0001 in") is refused as it is typed, naming the sizes the grid takes.
    ui.ucSize1->setMinSize(1);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    step([&] { modL10::localizeForm(this); });
}

void frmGridProperties::setUIData(std::shared_ptr<clsGridSettings> &settings, int32_t displayUnit) {
    if (!settings) settings = std::make_shared<clsGridSettings>();
    // The list is filled first, because writeValuesToUI picks the present style among its entries.
    modGrid::fillGridStyleList(ui.imgCboGridStyle);
    writeValuesToUI(*settings, displayUnit);
}

std::shared_ptr<clsGridSettings> frmGridProperties::getGridSettings() const {
    // A new object on each call, so the grid that Apply puts into the document is not the one a
    // later Apply or OK fills.
    auto settings = std::make_shared<clsGridSettings>();
    readValuesFromUI(*settings);
    return settings;
}

void frmGridProperties::writeValuesToUI(const clsGridSettings &settings, int32_t displayUnit) {
    step([&] { ui.ucSize1->setValues(displayUnit, settings.getGridSize()); });
    step([&] { ui.uccbGridColor->setColor(settings.getGridColor()); });
    step([&] { ui.chkShowGrid->setChecked(settings.getGridVisibility()); });
    step([&] { modGrid::selectGridStyleItem(ui.imgCboGridStyle, settings.getGridStyle()); });
}

void frmGridProperties::readValuesFromUI(clsGridSettings &settings) const {
    // Rounded half to even to a whole number: 12.5 becomes 12 and 13.5 becomes 14.
    step([&] { settings.setGridSize(vb::cLng(ui.ucSize1->getSize())); });
    step([&] { settings.setGridColor(ui.uccbGridColor->getColor()); });
    step([&] { settings.setGridVisibility(ui.chkShowGrid->isChecked()); });
    step([&] { settings.setGridStyle(modGrid::getSelectedGridStyle(ui.imgCboGridStyle)); });
}

void frmGridProperties::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    // Without preferences OK still works for the document, since the caller reads the values from
    // the dialog itself.
    if (!preferences) return;
    step([&] { preferences->setGridSize(ui.ucSize1->getSize()); });
    step([&] { preferences->setGridColor(ui.uccbGridColor->getColor()); });
    step([&] { preferences->setGridVisibility(ui.chkShowGrid->isChecked()); });
    step([&] { preferences->setGridStyle(modGrid::getSelectedGridStyle(ui.imgCboGridStyle)); });
}

void frmGridProperties::cmdOk_Click() {
    if (ui.ucSize1->getSize() > 0) {
        // Set before accept closes the dialog: showGridPropertiesDialog asks for it once runDialog
        // has returned, and only then changes the document. With a size not above 0 the dialog
        // stays open and the status is not touched.
        m_exitStatus = true;
        step([&] { savePreferences(); });
        accept();
        return;
    }
    modMessages::showInvalidGridSizeMsg();
    ui.ucSize1->setFocus();
}

void frmGridProperties::cmdCancel_Click() {
    // The same value the member starts with, so a dialog closed without any of its buttons counts
    // as cancelled as well.
    m_exitStatus = false;
    reject();
}

void frmGridProperties::cmdApply_Click() {
    DocumentEditor *editor = m_editor;
    if (!editor || !editor->document()) return;
    bool changed = false;
    step([&] {
        // The controls are read before the change begins; the function handed to
        // changeDocumentSettings only puts the finished grid in place.
        auto settings = getGridSettings();
        changed = modChangeRecords::changeDocumentSettings(editor->document(), editor, [&] {
            editor->document()->getDocumentSettings()->setGridSettings(settings);
        });
    });
    if (changed) step([&] { modDocumentRefresh::refreshWholeDocument(editor->picDoc, editor); });
}

void frmGridProperties::cmdHelp_Click() {
    modHelp::showContextHelp(kHelpContext);
}

namespace modDialogs {
void showGridPropertiesDialog(DocumentEditor *editor) {
    if (!editor) return;
    // Without a main window the dialog has no parent and the menu step at the end does nothing.
    MainWindowServices *main = modMain::getMainForm();
    frmGridProperties dialog(main ? main->mainWidget() : nullptr);
    dialog.setDocumentWindow(editor);
    // A local pointer: should the document have no grid, setUIData makes the default one in this
    // variable, and the document stays as it is until Apply or OK.
    auto settings = editor->document()->getDocumentSettings()->getGridSettings();
    dialog.setUIData(settings, editor->document()->getDocumentSettings()->getDisplayUnit());
    common::runDialog(dialog);
    if (!dialog.getExitStatus()) return;
    step([&] {
        auto chosen = dialog.getGridSettings();
        modChangeRecords::changeDocumentSettings(editor->document(), editor, [&] {
            editor->document()->getDocumentSettings()->setGridSettings(chosen);
        });
    });
    step([&] { modDocumentRefresh::refreshDocumentWindow(editor); });
    // Runs after the change and reads the document rather than the dialog, so the check mark
    // follows the grid that is really in place.
    step([&] {
        if (main)
            if (QAction *entry = main->menuEntry(QStringLiteral("mnuGrid")))
                entry->setChecked(editor->document()
                                      ->getDocumentSettings()
                                      ->getGridSettings()
                                      ->getGridVisibility());
    });
}
} // namespace modDialogs
