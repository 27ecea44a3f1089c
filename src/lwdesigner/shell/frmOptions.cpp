/*
 * Carries preference values into the dialog's controls and back out again. The constructor wires
 * the buttons and prepares the number fields, captions and language list; setObject fills the
 * controls next, and once the dialog has ended the caller reads getExitStatus and calls getObject
 * to store the values. The OK handler itself stores no preference, it records the exit status that
 * the caller goes by. Until getObject runs, the preferences still hold the old values.
 */
#include "frmOptions.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modResumeNext.h"
#include "modHelp.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QLabel>
#include <QPushButton>
#include <exception>

frmOptions::frmOptions(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // A label's access key gives the focus to its buddy: for a composite control, the part
    // the user types into.
    for (QLabel *label : findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy(); buddy && buddy->focusProxy())
            label->setBuddy(buddy->focusProxy());
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this,
            [] { modHelp::showContextHelp(kHelpContextID); });
    // Form_Load works on the controls that setupUi creates, so it can run no earlier than this.
    Form_Load();
}

// Runs inside the constructor, so the number fields and the language entries are in place before
// setObject looks up a value in them.
void frmOptions::Form_Load() {
    modResumeNext::step([&] { ui.jstUndoRedoLevel->initializeValues(1, 25, 1, true); });
    modResumeNext::step([&] { ui.jstRecordsPerPage->initializeValues(100, 10000, 5, false); });
    modResumeNext::step([&] { modL10::localizeForm(this); });
    // Filled after the translation of the form: each language keeps its own name.
    modResumeNext::step([&] { modL10::fillLanguageList(ui.cboLanguage); });
}

// The pointer comes by reference so that an object made here reaches the caller, who can then hand
// the same one to getObject.
void frmOptions::setObject(std::shared_ptr<clsPreferences> &preferences) {
    if (!preferences) preferences = std::make_shared<clsPreferences>();
    const clsPreferences &p = *preferences;
    modResumeNext::step([&] { ui.chkShowToolTips->setChecked(p.isTipsWindowVisible()); });
    modResumeNext::step([&] { ui.chkShowWelcome->setChecked(p.isWelcomeWindowVisible()); });
    modResumeNext::step([&] { ui.jstUndoRedoLevel->setCurrentValue(p.getUndoRedoLevel()); });
    modResumeNext::step([&] { ui.chkPrintAsGraphics->setChecked(p.getPrintAsGraphics()); });
    modResumeNext::step([&] { ui.chkSpoolEachPage->setChecked(p.getSpoolEachPage()); });
    modResumeNext::step([&] { ui.chkUseWYSIWYG->setChecked(p.getUseWYSIWYG()); });
    modResumeNext::step([&] {
        // The entry of the stored language; the first one for a language not listed.
        const int found = ui.cboLanguage->findData(p.getL10Language());
        if (found >= 0)
            ui.cboLanguage->setCurrentIndex(found);
        else if (ui.cboLanguage->count() > 0)
            ui.cboLanguage->setCurrentIndex(0);
    });
    modResumeNext::step([&] { ui.chkShowLanguage->setChecked(p.getShowLanguageOption()); });
    modResumeNext::step([&] { ui.jstRecordsPerPage->setCurrentValue(p.getRecordsPerPage()); });
}

// Copies without comparing: a value is written back whether or not the user changed it.
void frmOptions::getObject(const std::shared_ptr<clsPreferences> &preferences) const {
    if (!preferences) return;
    clsPreferences &p = *preferences;
    modResumeNext::step([&] { p.setTipsWindowVisibililty(ui.chkShowToolTips->isChecked()); });
    modResumeNext::step([&] { p.setWelcomeWindowVisibililty(ui.chkShowWelcome->isChecked()); });
    modResumeNext::step([&] { p.setUndoRedoLevel(ui.jstUndoRedoLevel->getCurrentValue()); });
    modResumeNext::step([&] { p.setPrintAsGraphics(ui.chkPrintAsGraphics->isChecked()); });
    modResumeNext::step([&] { p.setSpoolEachPage(ui.chkSpoolEachPage->isChecked()); });
    modResumeNext::step([&] { p.setUseWYSIWYG(ui.chkUseWYSIWYG->isChecked()); });
    modResumeNext::step([&] { p.setL10Language(selectedLanguage()); });
    modResumeNext::step([&] { p.setShowLanguageOption(ui.chkShowLanguage->isChecked()); });
    modResumeNext::step([&] { p.setRecordsPerPage(ui.jstRecordsPerPage->getCurrentValue()); });
}

int frmOptions::selectedLanguage() const {
    const int index = ui.cboLanguage->currentIndex();
    // An empty or unselected combo box has index -1. Item data that is no number also gives 0
    // through toInt.
    return index < 0 ? 0 : ui.cboLanguage->itemData(index).toInt();
}

// Compares the chosen language with the process-wide preferences, which still hold the old
// language because getObject has not run yet. The restart message must therefore come before the
// values are stored.
void frmOptions::cmdOk_Click() {
    modResumeNext::step([&] {
        const auto preferences = modMisc::getPreferences();
        if (preferences && selectedLanguage() != preferences->getL10Language())
            modMessages::showLanguageChangeRestartMsg();
    });
    // Set before done, because the caller reads it as soon as the dialog has ended.
    m_exitStatus = true;
    hide();
    done(QDialog::Accepted);
}

// Closing the dialog without either button has the same result, since the exit status starts as
// false.
void frmOptions::cmdCancel_Click() {
    m_exitStatus = false;
    hide();
    done(QDialog::Rejected);
}
