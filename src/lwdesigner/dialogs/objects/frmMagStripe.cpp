/*
 * Edits a card's magnetic stripe through a working copy. setOriginalObject makes the copy and
 * binds a panel to each track, fetchCurrentObject reads the controls back into it, and cmdOk_Click
 * checks the tracks before assigning the copy to the original. showMagStripeDialog runs this
 * sequence for a document: setDocument comes before setOriginalObject, because the panels are
 * given the document there, and unload comes last. Tracks are numbered from 1, while the control
 * arrays start at 0.
 */
#include "frmMagStripe.h"

#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "lwdesigner/editors/ucTrackData.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "objects/clsSerializedData.h"
#include "objects/clsTrackData.h"
#include "objects/clsVariableData.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "print/clsPrinterSettings.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QCheckBox>
#include <QKeyEvent>

// Numbers out of range are held to the nearest track: 0 gives the first entry, 2 the second and 5
// the third.
const frmMagStripe::IsoLimits &frmMagStripe::isoLimits(int32_t track) {
    static const IsoLimits limits[3] = {
        {210, "Maximum characters : 78",
         "Usable characters : Space $ ( ) - / 0 To 9 A To Z(All Caps)", "Separator character : ^"},
        {75, "Maximum characters : 39", "Usable characters : 0 To 9 ", "Separator character : ="},
        {210, "Maximum characters : 106", "Usable characters : 0 To 9 ", "Separator character : ="},
    };
    return limits[track < 1 ? 0 : track > 3 ? 2 : track - 1];
}

frmMagStripe::frmMagStripe(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    chkEnableTrack = {ui.chkEnableTrack_1, ui.chkEnableTrack_2, ui.chkEnableTrack_3};
    fraTrackData = {ui.fraTrackData_1, ui.fraTrackData_2, ui.fraTrackData_3};
    ucTrackDataPanel = {ui.ucTrackData_1, ui.ucTrackData_2, ui.ucTrackData_3};
    for (int32_t n = 1; n <= 3; ++n) {
        // The track number is captured by value, as the loop variable is gone when the signal
        // arrives.
        connect(chkEnableTrack[n - 1], &QCheckBox::toggled, this,
                [this, n] { chkEnableTrack_Click(n); });
        // Whether or not the dialog is filling itself: the panel raises it only on a choice.
        connect(ucTrackDataPanel[n - 1], &ucTrackData::encodingStdChanged, this,
                [this, n](int32_t standard) { applyLimits(n, standard); });
    }
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });

    m_exitStatus = false;
    modL10::localizeForm(this);
}

frmMagStripe::~frmMagStripe() = default;

// Used both when a stripe is loaded and when the user picks another standard, so the two cases
// cannot differ. The track is 1 to 3 and is not checked before it indexes the panels.
void frmMagStripe::applyLimits(int32_t track, int32_t standard) {
    ucTrackData *panel = ucTrackDataPanel[track - 1];
    // What a track takes when typed is what a merged value is held to.
    panel->setUsableChars(clsTrackData::getUsableCharacters(track, standard));
    panel->setMaxLength(clsTrackData::getMaximumLength(track, standard));
}

void frmMagStripe::setOriginalObject(std::shared_ptr<clsMagStripe> &orig_mag_stripe_) {
    if (!orig_mag_stripe_) orig_mag_stripe_ = std::make_shared<clsMagStripe>();
    m_original = orig_mag_stripe_;
    m_working = std::make_shared<clsMagStripe>();
    m_working->assignObject(*m_original);
    ui.SSTab1->setCurrentIndex(0);

    clsMousePointer pointer;
    pointer.showWaitingState();
    // Setting the check boxes below emits toggled; the lock makes chkEnableTrack_Click ignore it,
    // and the loop sets the enabled states itself.
    clsEventLock lock(m_events);
    (m_original->getCoercivity() == 1 ? ui.optHighCoercivity : ui.optLowCoercivity)
        ->setChecked(true);
    for (int32_t n = 1; n <= 3; ++n) {
        // The panels keep the serial and prompt settings of the track they show and write into
        // them: they are given the working copy's tracks (equal to the stripe's), so that a
        // Cancel leaves the document's stripe as it was.
        const auto track = m_working->getTrackData(n);
        // A stripe without this track leaves its controls as they are.
        if (!track) continue;
        ucTrackData *panel = ucTrackDataPanel[n - 1];
        const IsoLimits &iso = isoLimits(n);
        applyLimits(n, track->getEncodingStandard());
        panel->setISOBPI(iso.bitsPerInch);
        panel->setMaxLengthCaption(QString::fromLatin1(iso.maxLengthCaption));
        panel->setUsableCharCaption(QString::fromLatin1(iso.usableCharCaption));
        panel->setSeparatorCharCaption(QString::fromLatin1(iso.separatorCaption));
        // The panel gets a bare pointer and does not share ownership, so the track has to stay
        // alive through the working copy while the panel uses it.
        panel->setDocument(m_document, track.get());
        const bool enabled = track->isTrackEnabled();
        chkEnableTrack[n - 1]->setChecked(enabled);
        fraTrackData[n - 1]->setEnabled(enabled);
        panel->setEnabled(enabled);
    }
    pointer.restorePreviousState();
}

// Returns the working copy itself, not a snapshot: a later call updates the same object. Null
// before setOriginalObject and after unload.
std::shared_ptr<clsMagStripe> frmMagStripe::fetchCurrentObject() {
    if (!m_working) return m_working;
    // The counterpart of the loading step: 1 selects high coercivity, and any other stored value
    // shows as low and is written back as 0.
    m_working->setCoercivity(ui.optHighCoercivity->isChecked() ? 1 : 0);
    for (int32_t n = 1; n <= 3; ++n) {
        const auto track = m_working->getTrackData(n);
        if (!track) continue;
        ucTrackDataPanel[n - 1]->readValuesFromUI(track.get());
        track->setTrackEnabled(chkEnableTrack[n - 1]->isChecked());
    }
    return m_working;
}

bool frmMagStripe::isMagStripeIncluded() const {
    return m_working && m_working->isAnyTrackEnabled();
}

void frmMagStripe::unload() {
    // Once this is released m_events is null, a case chkEnableTrack_Click tests for.
    m_events.reset();
    m_document.reset();
    m_working.reset();
    m_original.reset();
}

void frmMagStripe::chkEnableTrack_Click(int32_t track) {
    if (m_events && m_events->areEventsLocked()) return;
    const bool checked = chkEnableTrack[track - 1]->isChecked();
    fraTrackData[track - 1]->setEnabled(checked);
    ucTrackDataPanel[track - 1]->setEnabled(checked);
}

// Reads the controls into the working copy first, so the copy changes even when Ok is then
// refused; the original does not. Disabled tracks are skipped, and the first reason found ends the
// search.
QString frmMagStripe::whyNotEncodable() {
    const auto current = fetchCurrentObject();
    if (!current) return {};
    // As the print run holds the track to its printer's commands (the Zebra/Eltron form for a
    // document without printer settings).
    const auto settings = m_document ? m_document->getPrinterSettings() : nullptr;
    const int32_t printerType = settings ? settings->getPrinterType() : 0;
    for (int32_t n = 1; n <= 3; ++n) {
        const auto track = current->getTrackData(n);
        if (!track || !track->isTrackEnabled()) continue;
        const auto source = track->getVariableData();
        // What was typed here: the fixed text, or the text around the counter's number.
        QString typed;
        // With any other data source typed stays empty, as nothing typed here can be judged, but
        // the track is still asked.
        if (source->getDataSource() == clsVariableData::FixedSource)
            typed = source->getFixedInputData();
        else if (source->getDataSource() == clsVariableData::SerialSource)
            typed = source->getSerialDataProperties()->getPrefix() +
                    source->getSerialDataProperties()->getSuffix();
        if (const QString reason = track->whyNotEncodable(n, typed, printerType); !reason.isEmpty())
            return reason;
    }
    return {};
}

void frmMagStripe::cmdOk_Click() {
    // Both checks come before m_exitStatus and the assignment, so a refusal leaves the dialog open
    // and the stripe unchanged. Empty tracks are looked for first, directly in the panels, and
    // only for ticked tracks.
    for (int32_t n = 1; n <= 3; ++n) {
        if (chkEnableTrack[n - 1]->isChecked() && ucTrackDataPanel[n - 1]->isDataEmpty()) {
            modMessages::showEmptyTrackDataMsg(n);
            return;
        }
    }
    if (const QString reason = whyNotEncodable(); !reason.isEmpty()) {
        modMessages::showTrackDataNotEncodableMsg(reason);
        return;
    }
    m_exitStatus = true;
    // As the editing operations accept an object's dialog: the stripe takes the copy; it
    // settles on nothing (it answers only the serial-start property), and no undo is recorded.
    if (const auto current = fetchCurrentObject(); current && m_original) {
        m_original->assignObject(*current);
        m_original->setProperty(11, QString());
    }
    setAccepted(true);
    accept();
}

// Closing the window or pressing Escape also counts as a cancel, because only cmdOk_Click sets the
// exit status to true.
void frmMagStripe::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmMagStripe::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
    // Passes other keys on, so that QDialog still handles Escape and Enter.
    QDialog::keyPressEvent(event);
}

namespace modDialogs {
bool showMagStripeDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    if (!document) return false;
    const auto modules = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules());
    auto stripe = modules ? modules->getMagStripe() : nullptr;
    // Returning here keeps setOriginalObject from creating a default stripe that the document
    // would not own.
    if (!stripe) return false;
    frmMagStripe dialog(owner);
    dialog.setDocument(document);
    // The pointer is not null, so m_original is the document's own stripe and Ok writes straight
    // into it.
    dialog.setOriginalObject(stripe);
    common::runDialog(dialog);
    bool changed = false;
    // The exit status, not the dialog's run result, tells whether the user accepted.
    if (dialog.getExitStatus()) {
        if (const auto history = document->getDocumentHistory()) history->markNeedToSave();
        if (const auto current = dialog.fetchCurrentObject()) stripe->assignObject(*current);
        changed = true;
    }
    // Must follow fetchCurrentObject, since it releases the working copy that call returns.
    dialog.unload();
    return changed;
}
} // namespace modDialogs
