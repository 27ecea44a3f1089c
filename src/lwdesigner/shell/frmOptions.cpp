#include "frmOptions.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "modHelp.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QLabel>
#include <QPushButton>
#include <exception>

namespace {
// Each statement of the dialog stands on its own: one that fails is skipped.
template <typename Step> void tryStep(Step &&step) {
    try {
        step();
    } catch (const std::exception &) {
    }
}
} // namespace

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
    Form_Load();
}

void frmOptions::Form_Load() {
    tryStep([&] { ui.jstUndoRedoLevel->initializeValues(1, 25, 1, true); });
    tryStep([&] { ui.jstRecordsPerPage->initializeValues(100, 10000, 5, false); });
    tryStep([&] { modL10::localizeForm(this); });
    // Filled after the translation of the form: each language keeps its own name.
    tryStep([&] { modL10::fillLanguageList(ui.cboLanguage); });
}

void frmOptions::setObject(std::shared_ptr<clsPreferences> &preferences) {
    if (!preferences) preferences = std::make_shared<clsPreferences>();
    const clsPreferences &p = *preferences;
    tryStep([&] { ui.chkShowToolTips->setChecked(p.isTipsWindowVisible()); });
    tryStep([&] { ui.chkShowWelcome->setChecked(p.isWelcomeWindowVisible()); });
    tryStep([&] { ui.jstUndoRedoLevel->setCurrentValue(p.getUndoRedoLevel()); });
    tryStep([&] { ui.chkPrintAsGraphics->setChecked(p.getPrintAsGraphics()); });
    tryStep([&] { ui.chkSpoolEachPage->setChecked(p.getSpoolEachPage()); });
    tryStep([&] { ui.chkUseWYSIWYG->setChecked(p.getUseWYSIWYG()); });
    tryStep([&] {
        // The entry of the stored language; the first one for a language not listed.
        const int found = ui.cboLanguage->findData(p.getL10Language());
        if (found >= 0)
            ui.cboLanguage->setCurrentIndex(found);
        else if (ui.cboLanguage->count() > 0)
            ui.cboLanguage->setCurrentIndex(0);
    });
    tryStep([&] { ui.chkShowLanguage->setChecked(p.getShowLanguageOption()); });
    tryStep([&] { ui.jstRecordsPerPage->setCurrentValue(p.getRecordsPerPage()); });
}

void frmOptions::getObject(const std::shared_ptr<clsPreferences> &preferences) const {
    if (!preferences) return;
    clsPreferences &p = *preferences;
    tryStep([&] { p.setTipsWindowVisibililty(ui.chkShowToolTips->isChecked()); });
    tryStep([&] { p.setWelcomeWindowVisibililty(ui.chkShowWelcome->isChecked()); });
    tryStep([&] { p.setUndoRedoLevel(ui.jstUndoRedoLevel->getCurrentValue()); });
    tryStep([&] { p.setPrintAsGraphics(ui.chkPrintAsGraphics->isChecked()); });
    tryStep([&] { p.setSpoolEachPage(ui.chkSpoolEachPage->isChecked()); });
    tryStep([&] { p.setUseWYSIWYG(ui.chkUseWYSIWYG->isChecked()); });
    tryStep([&] { p.setL10Language(selectedLanguage()); });
    tryStep([&] { p.setShowLanguageOption(ui.chkShowLanguage->isChecked()); });
    tryStep([&] { p.setRecordsPerPage(ui.jstRecordsPerPage->getCurrentValue()); });
}

int frmOptions::selectedLanguage() const {
    const int index = ui.cboLanguage->currentIndex();
    return index < 0 ? 0 : ui.cboLanguage->itemData(index).toInt();
}

void frmOptions::cmdOk_Click() {
    tryStep([&] {
        const auto preferences = modMisc::getPreferences();
        if (preferences && selectedLanguage() != preferences->getL10Language())
            modMessages::showLanguageChangeRestartMsg();
    });
    m_exitStatus = true;
    hide();
    done(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click() {
    m_exitStatus = false;
    hide();
    done(QDialog::Rejected);
}
