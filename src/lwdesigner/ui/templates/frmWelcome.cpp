/*
 * Turns the two active buttons of the start dialog into an exit status that the caller reads,
 * along with the option buttons, once the modal run has ended.
 */
#include "frmWelcome.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "text/widgets/modL10Forms.h"

frmWelcome::frmWelcome(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui.cmdBack->setEnabled(false);
    ui.cmdFinish->setEnabled(false);
    modL10::localizeForm(this);
    // Sized to its captions in the user's language.
    setFixedSize(sizeHint());
}

frmWelcome::~frmWelcome() = default;

void frmWelcome::cmdNext_Click() {
    // The check box is stored on Next alone, so a cancelled dialog leaves the preference
    // unchanged; without preferences the dialog still closes as accepted.
    if (const auto preferences = modMisc::getPreferences())
        preferences->setWelcomeWindowVisibililty(ui.chkShowAtStartup->isChecked());
    m_exitStatus = true;
    accept();
}

void frmWelcome::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}
