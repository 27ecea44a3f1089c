/*
 * Reads a list of tips from a text file and shows one at a time, remembering the position between
 * runs. Construction loads the list and moves one past the stored number; the Next and Previous
 * buttons change m_currentTip and then go through showCurrentTip, which corrects the range,
 * displays the tip and stores its number. The number counts from 1, while the list counts from 0.
 */
#include "frmTooltip.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modSettingsStore.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modIcons.h"
#include "startup/modLanguageFolder.h"
#include "text/widgets/modL10Forms.h"

#include <QFile>
#include <QStringDecoder>

namespace {
const QString kApplication = QStringLiteral("lbw");
const QString kSection = QStringLiteral("options");
const QString kKey = QStringLiteral("tip count");
} // namespace

frmTooltip::frmTooltip(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    ui.Picture1->setPixmap(QIcon::fromTheme(QStringLiteral("help-hint")).pixmap(48, 48));
    connect(ui.cmdNextTip, &QPushButton::clicked, this, [this] { showNextTip(); });
    connect(ui.cmdPrevTip, &QPushButton::clicked, this, [this] { showPreviousTip(); });
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // Tab reads the row left to right; the window opens with the keyboard on Ok.
    ui.cmdOk->setFocus(Qt::OtherFocusReason);
    Form_Load();
}

void frmTooltip::showTooltipDialog(QWidget *parent) {
    frmTooltip dialog(parent);
    common::runDialog(dialog);
}

void frmTooltip::Form_Load() {
    m_tips.clear();
    ui.chkLoadTipsAtStartup->setChecked(true);
    if (!loadTips(modFilePaths::getTipOfTheDayFilePath()))
        ui.lblTipText->setText(QStringLiteral("'Tip of the day' list missing!"));
    modL10::localizeForm(this);
}

// Appends to the tips already held; Form_Load empties the list first. A file without a usable line
// still returns true, so the "missing" text is for a file that is absent or cannot be opened.
bool frmTooltip::loadTips(const QString &path) {
    if (!modFileOperations::doesFileExist(path)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        modMisc::reportError(QStringLiteral("frmTooltip.loadTips"), 53);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Cut before the empty test, so that a blank line ending in CR LF is skipped too.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        m_tips.append(line);
    }
    // A counter that is no number reads as 0, as the number rule reads it.
    m_currentTip = modSettingsStore::getSetting(kApplication, kSection, kKey).trimmed().toInt() + 1;
    showCurrentTip();
    return true;
}

void frmTooltip::showCurrentTip() {
    if (m_tips.isEmpty()) return;
    // With 12 tips, a stored 12 arrives here as 13 and wraps to 1. A list that has become shorter
    // is handled the same way.
    if (m_currentTip < 1 || m_currentTip > m_tips.size()) m_currentTip = 1;
    ui.lblTipText->setText(m_tips.at(m_currentTip - 1));
    modSettingsStore::saveSetting(kApplication, kSection, kKey, QString::number(m_currentTip));
}

void frmTooltip::showNextTip() {
    // With 12 tips, 5 gives 6 and 12 gives 12 % 12 + 1 = 1. The empty test also prevents a
    // division by zero.
    if (!m_tips.isEmpty()) m_currentTip = m_currentTip % int(m_tips.size()) + 1;
    showCurrentTip();
}

void frmTooltip::showPreviousTip() {
    if (!m_tips.isEmpty()) m_currentTip = m_currentTip < 2 ? int(m_tips.size()) : m_currentTip - 1;
    showCurrentTip();
}

void frmTooltip::cmdOk_Click() {
    // Without preferences the choice is dropped and the dialog still closes.
    if (const auto preferences = modMisc::getPreferences())
        preferences->setTipsWindowVisibililty(ui.chkLoadTipsAtStartup->isChecked());
    accept();
}
