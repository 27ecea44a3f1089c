#include "frmSelectLanguage.h"

#include "QtControlAdapters.h"
#include "QtListControl.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modUtilities.h"
#include "platform/ui/HelpService.h"
#include "text/modL10.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectLanguage::frmSelectLanguage(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select Language"));
    fraTitle = new QFrame(this);
    lblWelcome = new QLabel(QStringLiteral("Select a Language"), fraTitle);
    QFont bold = lblWelcome->font();
    bold.setBold(true);
    lblWelcome->setFont(bold);
    (new QHBoxLayout(fraTitle))->addWidget(lblWelcome);

    fraBody = new QFrame(this);
    lblLanguage = new QLabel(QStringLiteral("Language:"), fraBody);
    cboLanguage = new QComboBox(fraBody);
    auto *body = new QHBoxLayout(fraBody);
    body->addWidget(lblLanguage);
    body->addWidget(cboLanguage, 1);

    chkShowAtStartup = new QCheckBox(QStringLiteral("&Show At Startup"), this);
    chkShowAtStartup->setChecked(true);
    chkShowAtStartup->setToolTip(
        QStringLiteral("Uncheck this box if you don't want to see this window next time"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdOk = new QPushButton(QStringLiteral("&Next"), this);
    cmdOk->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkShowAtStartup);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraTitle);
    layout->addWidget(fraBody);
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmSelectLanguage::cmdOk_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSelectLanguage::cmdHelp_Click);
    Form_Load();
}

void frmSelectLanguage::Form_Load() {
    fillLanguageList();
    selectLanguage();
}

void frmSelectLanguage::fillLanguageList() {
    cboLanguage->clear();
    for (int language : {int(modL10::English), int(modL10::Spanish)})
        cboLanguage->addItem(modL10::getLanguageName(language), language);
}

void frmSelectLanguage::selectLanguage() {
    const auto preferences = modMisc::getPreferences();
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

void frmSelectLanguage::closeEvent(QCloseEvent *event) {
    event->accept();
    hide();
}
