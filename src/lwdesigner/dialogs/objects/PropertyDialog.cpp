/*
 * Edits an object by way of a working copy. setOriginalObject makes the copy and has the derived
 * dialog fill its controls; Ok and Apply have it read them into the copy through
 * fetchCurrentObject and then assign the copy to the edited object. Cancel writes nothing, but it
 * doesn't take back what an earlier Apply wrote. After unload the objects, the document and the
 * event queue are gone, so code that can still run then must test them for null.
 */
#include "PropertyDialog.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/modMisc.h"
#include "modPropertyOpening.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTabWidget>
#include <cmath>
#include <limits>

int32_t roundMils(double mils) {
    // NaN and both infinities give 0, not a limit of the range.
    if (!std::isfinite(mils)) return 0;
    const double whole = std::nearbyint(mils); // the default rounding: halves to even
    // The range is checked before the cast, because converting a double that doesn't fit into
    // int32_t is undefined. For example, 2.5 becomes 2, 3.5 becomes 4 and 3e9 becomes 2147483647.
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

PropertyDialog::PropertyDialog(int32_t objectType, int helpContext, QWidget *parent)
    : QDialog(parent), m_objectType(objectType), m_helpContext(helpContext) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
}

PropertyDialog::~PropertyDialog() = default;

void PropertyDialog::connectButtons(QAbstractButton *ok, QAbstractButton *cancel,
                                    QAbstractButton *apply, QAbstractButton *help,
                                    QTabWidget *tabs) {
    // Both may be null; hideApply and the return to the first page then do nothing.
    m_apply = apply;
    m_tabs = tabs;
    if (ok) connect(ok, &QAbstractButton::clicked, this, [this] { cmdOk_Click(); });
    if (cancel) connect(cancel, &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    if (apply) connect(apply, &QAbstractButton::clicked, this, [this] { cmdApply_Click(); });
    if (help) connect(help, &QAbstractButton::clicked, this, [this] { cmdHelp_Click(); });
    modL10::localizeForm(this);
}

int32_t PropertyDialog::displayUnit() const {
    const auto settings = m_document ? m_document->getDocumentSettings() : nullptr;
    return settings ? settings->getDisplayUnit() : 0;
}

void PropertyDialog::setOriginalObject(std::shared_ptr<clsObject> &object) {
    // The parameter is a reference, so a caller that passes null gets the newly created object
    // back through it.
    if (!object) object = modClasses::createObject(m_objectType);
    m_original = object;
    m_working = modClasses::createObject(m_objectType);
    // The copy must be complete before writeValuesToUI runs, since some dialogs hand parts of
    // m_working to their panels there.
    if (m_working && m_original) m_working->assignObject(*m_original);
    if (m_tabs) m_tabs->setCurrentIndex(0);
    writeValuesToUI(m_original ? m_original->getObjectData() : nullptr);
}

std::shared_ptr<clsObject> PropertyDialog::fetchCurrentObject() {
    // Each call reads the controls again, so this changes the working copy and is no plain getter.
    // It returns null when there is no copy.
    if (m_working) readValuesFromUI(m_working->getObjectData());
    return m_working;
}

void PropertyDialog::hideApply(bool hide) {
    if (m_apply) m_apply->setVisible(!hide);
}

void PropertyDialog::show() {
    common::runDialog(*this);
}

void PropertyDialog::unload() {
    m_original.reset();
    m_working.reset();
    m_document.reset();
    m_events.reset();
    // The last thing done: whoever keeps the dialog may let go of it now.
    emit unloaded();
}

void PropertyDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
// The edited object takes the working copy; true when there was one to take.
bool writeBack(PropertyDialog &dialog) {
    const auto edited = dialog.getOriginalObject();
    const auto current = dialog.fetchCurrentObject();
    if (!edited || !current) return false;
    edited->assignObject(*current);
    edited->setProperty(11, QString());
    return true;
}
} // namespace

void PropertyDialog::acceptChanges() {
    // A failed write-back is reported and leaves the accepted flag as it was.
    if (!writeBack(*this)) {
        modMisc::reportError(QStringLiteral("acceptPropertyEditorChanges"), 91);
        return;
    }
    setAccepted(true);
}

void PropertyDialog::applyChanges() {
    const auto edited = getOriginalObject();
    if (!edited) {
        modMisc::reportError(QStringLiteral("applyPropertyEditorChanges"), 91);
        return;
    }
    // The write-back changes the edited object in place, so its old state has to be copied first
    // for the repaint to know both.
    auto before = modClasses::createObject(edited->getObjectType());
    if (before) before->assignObject(*edited);
    writeBack(*this);
    const auto *records = modPropertyOpening::current();
    // Without records or a repaint function the values are still written; only the repaint is left
    // out.
    if (records && records->repaint && before) records->repaint(getDocument(), *before, *edited);
}

void PropertyDialog::cmdOk_Click() {
    // Derived dialogs run their checks before calling this, so a refused check saves no
    // preferences either.
    savePreferences();
    acceptChanges();
    accept();
}

void PropertyDialog::cmdApply_Click() {
    savePreferences();
    applyChanges();
}

void PropertyDialog::cmdCancel_Click() {
    setAccepted(false);
    reject();
}

void PropertyDialog::cmdHelp_Click() {
    ui::showContextHelp(m_helpContext);
}
