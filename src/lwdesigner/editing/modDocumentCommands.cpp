/*
 * Carries out the commands that act on a document's settings, its two sides, its password and its
 * data dialogs. install ties each command name to an action, and the active window is looked up
 * when the command runs. Settings are altered inside modChangeRecords::changeDocumentSettings, or
 * by modDocumentManagement for Double Sided. The window's documentChanged signal then tells
 * listeners to show the new state, except where the tool bar states are applied directly or the
 * change record is relied on.
 */
#include "modDocumentCommands.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "document/widgets/frmPassword.h"
#include "foundation/modMisc.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/dialogs/data/modDialogsDBSettings.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/objects/frmMagStripe.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modObjectManagement.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modRefreshToolBars.h"
#include "modEditOperations.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QAction>

using modResumeNext::step;

namespace {
using modDocumentManagement::activeDocumentWindow;

// The names that uninstall removes. They must match those given in install: a command added there
// and not here would keep its handler after uninstall.
const char *const kHandlers[] = {
    "EditProperties_Click",       "EditLockObjects_Click",  "mnuDoubleSided_Click",
    "mnuFrontSide_Click",         "mnuBackSide_Click",      "setDesignSide",
    "mnuPassword_Click",          "mnuMagStripe_Click",     "mnuDBSettings_Click",
    "mnuDBRecordSelection_Click", "mnuDBAddNewRecord_Click"};

// Binds the name to a plain function. The window is asked for at each call, so the handler follows
// the user from document to document; it can be null, which the action has to allow for. The
// handler's index is dropped.
void installCommand(const char *name, void (*action)(frmOUDoc *)) {
    modCommands::installHandler(QString::fromLatin1(name),
                                [action](int) { action(activeDocumentWindow()); });
}
} // namespace

namespace modDocumentCommands {
void toggleLockObjects(frmOUDoc *window) {
    if (!window || !window->document()->getPageSettings()) return;
    const auto settings = window->document()->getDocumentSettings();
    if (!settings) return;
    // Worked out once before the change, so that the setting and the controls get the same value.
    const bool locked = !settings->getLockObjects();
    modChangeRecords::changeDocumentSettings(window->document(), frmOUDoc::editorOf(window),
                                             [&] { settings->setLockObjects(locked); });
    if (MainWindowServices *main = modMain::getMainForm())
        main->applyControlStates(modRefreshToolBars::lockObjectsState(locked));
}

void toggleDoubleSided(frmOUDoc *window) {
    if (!window) return;
    MainWindowServices *main = modMain::getMainForm();
    QAction *entry = main ? main->menuEntry(QStringLiteral("mnuDoubleSided")) : nullptr;
    // The tick shows the state before the click; the new state is its opposite.
    const bool doubleSided =
        entry ? !entry->isChecked() : !window->document()->getDocumentSettings()->getDoubleSided();
    // The tick is set by hand because the next click reads it: unticked gives true and a tick, and
    // the click after that gives false and clears it.
    if (entry) entry->setChecked(doubleSided);
    // Read before the document is switched, since the switch can change the side shown. If it
    // can't be read, it stays 0 and counts as the front, so the repaint below is left out.
    int32_t sideBefore = 0;
    step([&] {
        sideBefore = window->document()->getDesigns()->getCurrentDesign()->getDesignSide();
    });
    modDocumentManagement::setDocumentDoubleSided(window, doubleSided);
    if (sideBefore == 1) {
        // The back side was shown: the window now shows the front.
        step([&] { modSelection::unloadSelectorsFromForm(frmOUDoc::editorOf(window)); });
        step([&] {
            modDocumentRefresh::refreshWholeDocument(window->editor().picDoc,
                                                     frmOUDoc::editorOf(window));
        });
    }
    emit window->documentChanged();
}

void setDesignSide(frmOUDoc *window, int side) {
    if (!window) return;
    try {
        const auto design = window->document()->getDesigns()->getCurrentDesign();
        // A turn needs a double-sided document, a current design and a different side. Asking for
        // side 1 while side 0 is shown turns a double-sided document, but leaves a single-sided
        // one as it is.
        const bool turns = window->document()->getDocumentSettings()->getDoubleSided() && design &&
                           design->getDesignSide() != side;
        // Done while the old side is still current, because the selected objects belong to it.
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        // The side shown stays: its button is shown pressed again all the same.
        if (!turns) {
            emit window->documentChanged();
            return;
        }
        // From here the order matters: the side is set, the window redrawn, the active object
        // settled, and only then are the selectors loaded for the objects now shown.
        design->setDesignSide(side);
        modDocumentRefresh::refreshDocumentWindow(frmOUDoc::editorOf(window));
        // Asked for after the side was set, so that the layer is the one current on the new side.
        const auto layers = window->editor().getDocLayers();
        const auto layer = layers ? layers->getCurrentLayer() : nullptr;
        if (layer && layer->getObjects()) layer->getObjects()->resetActiveObject();
        modSelection::loadSelectorsOnForm(frmOUDoc::editorOf(window));
        modSelection::refreshSelectors(frmOUDoc::editorOf(window), true);
        emit window->documentChanged();
    } catch (...) {
        modMisc::reportError(QStringLiteral("setDesignSide"), 5);
    }
}

void install() {
    installCommand("EditProperties_Click", [](frmOUDoc *window) {
        modObjectManagement::editObjectProperties(frmOUDoc::editorOf(window));
    });
    installCommand("EditLockObjects_Click", &toggleLockObjects);
    installCommand("mnuDoubleSided_Click", &toggleDoubleSided);
    installCommand("mnuFrontSide_Click", [](frmOUDoc *window) { setDesignSide(window, 0); });
    installCommand("mnuBackSide_Click", [](frmOUDoc *window) { setDesignSide(window, 1); });
    // The Front Side and Back Side buttons pass the side as their index.
    modCommands::installHandler(QStringLiteral("setDesignSide"), [](int side) {
        // An index other than 1 means the front, so setDesignSide is only ever given 0 or 1 from
        // here.
        setDesignSide(activeDocumentWindow(), side == 1 ? 1 : 0);
    });
    installCommand("mnuPassword_Click", [](frmOUDoc *window) {
        if (window) modDialogs::showPasswordDialog(window->document());
    });
    // The document's data: each dialog on the active document, over its window, which shows its
    // state afresh after OK (Record Selection and Add Record: in every case).
    installCommand("mnuMagStripe_Click", [](frmOUDoc *window) {
        // The signal is sent only when the dialog answers true; a cancelled dialog leaves the
        // listeners alone.
        if (window && modDialogs::showMagStripeDialog(window->document(), window))
            emit window->documentChanged();
    });
    installCommand("mnuDBSettings_Click", [](frmOUDoc *window) {
        if (window && modDialogs::showDBSettingsDialog(window->document(), window))
            emit window->documentChanged();
    });
    // Select Records For Printing: with the Print button.
    installCommand("mnuDBRecordSelection_Click", [](frmOUDoc *window) {
        if (!window || !window->document()) return;
        // The dialog's answer is not used, so the signal below follows a cancel as well.
        modDialogs::showDBRecordSelectionDialog(window->document(), true, window);
        emit window->documentChanged();
    });
    // Add Record: the record entry dialog with its print option.
    installCommand("mnuDBAddNewRecord_Click", [](frmOUDoc *window) {
        if (!window) return;
        modDialogs::showDBAddNewRecord(window->document(), window);
        emit window->documentChanged();
    });
}

void uninstall() {
    // Built from the same Latin-1 names as at installation, so that the lookup finds them.
    for (const char *name : kHandlers) modCommands::removeHandler(QString::fromLatin1(name));
}
} // namespace modDocumentCommands

namespace modDialogs {
bool showPasswordDialog(const std::shared_ptr<clsDocument> &document) {
    // Checked before the dialog is built, as its starting password comes from these settings.
    if (!document || !document->getDocumentSettings()) return false;
    try {
        frmPassword dialog;
        // The present password is filled in first, so OK without an edit stores the same one
        // again.
        dialog.setPassword(document->getDocumentSettings()->getPassword());
        common::runDialog(dialog);
        if (!dialog.getExitStatus()) return false;
        // No editor is passed, because this function is given only a document and may be called
        // without a window.
        modChangeRecords::changeDocumentSettings(document, nullptr, [&] {
            document->getDocumentSettings()->setPassword(dialog.getPassword());
        });
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace modDialogs
