/*
 * Lets the user choose a language, with the list filled and the preferred entry selected during
 * construction. Next and Escape both merely hide the dialog, which ends a modal run but leaves the
 * object and its combo box readable. The outcome lies in m_exitStatus, not in the dialog's result
 * code, which is not set here.
 */
#include "frmSelectLanguage.h"

#include "QtControlAdapters.h"
#include "QtListControl.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modUtilities.h"
#include "modL10Forms.h"
#include "platform/ui/HelpService.h"
#include "text/modL10.h"

#include <QCloseEvent>

frmSelectLanguage::frmSelectLanguage(QWidget *parent) : QDialog(parent) {
    // Creates the widgets, so it must precede the connections and Form_Load(), which use them.
    ui.setupUi(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmSelectLanguage::cmdOk_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSelectLanguage::cmdHelp_Click);
    Form_Load();
}

void frmSelectLanguage::Form_Load() {
    // The entries must exist before one can be selected by its language number.
    fillLanguageList();
    selectLanguage();
}

void frmSelectLanguage::fillLanguageList() {
    modL10::fillLanguageList(cboLanguage);
}

void frmSelectLanguage::selectLanguage() {
    const auto preferences = modMisc::getPreferences();
    // Without a preferences object, English is preselected.
    const int preferred = preferences ? preferences->getL10Language() : modL10::English;
    QtListControl list(cboLanguage);
    modUtilities::selectListItemByItemData(&list, QString::number(preferred));
}

int frmSelectLanguage::readLanguage() const {
    const int index = cboLanguage->currentIndex();
    return index < 0 ? 0 : cboLanguage->itemData(index).toInt();
}

void frmSelectLanguage::cmdOk_Click() {
    QtCheckBox check(chkShowAtStartup);
    if (const auto preferences = modMisc::getPreferences())
        preferences->setShowLanguageOption(modUtilities::isChecked(&check));
    // Set before hiding, since hiding returns control to a caller waiting in exec().
    m_exitStatus = true;
    hide();
}

void frmSelectLanguage::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}

void frmSelectLanguage::reject() {
    m_exitStatus = false;
    hide();
}

// The base class is not called: its handler would go through reject() and set the exit status to
// false.
void frmSelectLanguage::closeEvent(QCloseEvent *event) {
    event->accept();
    hide();
}
