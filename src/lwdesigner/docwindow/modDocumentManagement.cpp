/*
 * Finds, creates and prepares document windows. The area's list of children is the only register
 * of open windows: documentWindows reads it anew at each call, and both the numbering of new
 * captions and the search by file path walk that list. createDocumentWindow makes the window, puts
 * it into the area and captions it; setEnviornmentForNewDocument then gives its document a paper,
 * the last used data source and the new-document mark. Failures while creating or preparing a
 * window are reported here and do not reach the caller.
 */
#include "modDocumentManagement.h"

#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmOUDoc.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modFileSave.h"
#include "lwdesigner/shell/modMain.h"
#include "modChangeRecords.h"
#include "modSelection.h"
#include "print/clsPrinterSettings.h"
#include "text/modL10.h"
#include "text/modMessages.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <new>

using modResumeNext::step;

namespace {
// Empty for no window or no document; the numbering finds no dash in an empty caption and passes
// over it.
QString captionOf(const frmOUDoc *window) {
    const auto document = window ? window->document() : nullptr;
    return document ? document->getCaption() : QString();
}

} // namespace

namespace modDocumentManagement {
// Asks DocumentEditor's area first and the main window's only when none is set there. Null without
// an area, so callers must check the result.
frmOUDoc *activeDocumentWindow() {
    QMdiArea *documents = DocumentEditor::documentArea();
    if (!documents)
        if (MainWindowServices *main = modMain::getMainForm()) documents = main->documentArea();
    return documents ? frmOUDoc::fromSubWindow(documents->activeSubWindow()) : nullptr;
}

DocumentEditor *activeEditor() {
    return frmOUDoc::editorOf(activeDocumentWindow());
}

// In creation order, leaving out children that are not document windows or hold no document.
// Callers here therefore use document() on the results unchecked. Unlike activeDocumentWindow, it
// does not fall back on the main window's area.
QList<frmOUDoc *> documentWindows() {
    QList<frmOUDoc *> windows;
    if (QMdiArea *documents = DocumentEditor::documentArea())
        for (QMdiSubWindow *child : documents->subWindowList(QMdiArea::CreationOrder))
            if (frmOUDoc *window = frmOUDoc::fromSubWindow(child); window && window->document())
                windows.append(window);
    return windows;
}

frmOUDoc *createDocumentWindow(const QString &title) {
    // Taken before the window exists, so that the new window's own caption plays no part in the
    // count.
    const int32_t number = getNextDocumentNumber(title);
    try {
        auto *window = new frmOUDoc;
        if (MainWindowServices *main = modMain::getMainForm()) main->followDocumentWindow(window);
        if (QMdiArea *documents = DocumentEditor::documentArea()) {
            QMdiSubWindow *child = documents->addSubWindow(window);
            // The area's child is deleted on closing and takes the document window inside it
            // along; pointers to the window kept elsewhere must allow for that.
            child->setAttribute(Qt::WA_DeleteOnClose);
            child->resize(640, 480);
            // Ctrl+W is File > Close's alone: the window's own Close keeps its other keys.
            if (QMenu *menu = child->systemMenu())
                for (QAction *action : menu->actions()) {
                    // removeAll answers how many keys it took out, so the shortcuts are set again
                    // only for an action that had Ctrl+W.
                    QList<QKeySequence> keys = action->shortcuts();
                    if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)))
                        action->setShortcuts(keys);
                }
        }
        // Numbered by the group's own name, captioned in the user's language.
        window->document()->setCaption(modL10::localizeString(title) + QStringLiteral(" - ") +
                                       QString::number(number));
        return window;
    } catch (const std::bad_alloc &) {
        modMessages::showCannotAllocateMemoryMsg();
    } catch (...) {
        modMessages::showCannotCreateDocumentMsg(5);
    }
    return nullptr;
}

// One above the highest number in use under this title, 1 when there is none. Gaps are not filled:
// with "Label - 1" and "Label - 4" open, the title "Label" gives 5.
int32_t getNextDocumentNumber(const QString &title) {
    int32_t highest = 0;
    for (const frmOUDoc *window : documentWindows()) {
        // Each window is a step of its own, and a return inside it skips just that window, not the
        // whole count.
        step([&] {
            const QString caption = captionOf(window);
            const int dash = caption.lastIndexOf(QLatin1Char('-'));
            if (dash < 0) return;
            const QString left = caption.left(dash);
            bool ok = false;
            // Takes the first word after the last dash: "Label - 12 copy" gives 12. Text that is
            // no number counts as 0, which can never exceed highest.
            int32_t number =
                caption.mid(dash + 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt(&ok);
            if (!ok) number = 0;
            if (left.compare(title + QLatin1Char(' '), Qt::CaseInsensitive) == 0 &&
                number > highest)
                highest = number;
        });
    }
    return highest + 1;
}

frmOUDoc *getDocumentWindowByPath(const QString &path) {
    try {
        const QString wanted = modFileSave::documentIdentity(path);
        // An empty identity names no file; searching on would match a window whose own identity is
        // empty too.
        if (wanted.isEmpty()) return nullptr;
        for (frmOUDoc *window : documentWindows())
            if (modFileSave::documentIdentity(window->document()->getFilePath()) == wanted)
                return window;
    } catch (...) {
    }
    // Reached when no window matches and also after a failure, so null does not prove that the
    // file is not open. With several matches the window created first is returned.
    return nullptr;
}

void setEnviornmentForNewDocument(frmOUDoc *window) {
    if (!window) return;
    try {
        const auto document = window->document();
        document->autoSelectPaper();
        const auto preferences = modMisc::getPreferences();
        // Without preferences or database settings the data source is left alone, and the document
        // is still marked as new and announced.
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
        if (preferences && settings) {
            // The data source and the table used last.
            settings->setDBAddress(
                dynamic_cast<const clsDBAddress *>(preferences->getDBAddress().get()));
            settings->linkToTable(preferences->getLinkedTable());
        }
        // Set after the preparation and before the signal, so that listeners to documentChanged
        // already find a new document.
        window->setNewDocument(true);
        emit window->documentChanged();
    } catch (...) {
        modMisc::reportError(QStringLiteral("setEnviornmentForNewDocument"), 5);
    }
}

void setDocumentDoubleSided(frmOUDoc *window, bool doubleSided) {
    if (!window) return;
    step([&] {
        // Only the double-sided setting goes through changeDocumentSettings, which marks the
        // document for saving and tells its windows if it really changed; the print and design
        // sides below are set directly.
        modChangeRecords::changeDocumentSettings(
            window->document(), frmOUDoc::editorOf(window),
            [&] { window->document()->getDocumentSettings()->setDoubleSided(doubleSided); });
    });
    if (doubleSided) {
        step([&] { window->document()->getPrinterSettings()->setPrintSide(2); });
    } else {
        step([&] { window->document()->getPrinterSettings()->setPrintSide(0); });
        // A single-sided document has no back to show, so the current design returns to side 0,
        // the front. Turning two sides on leaves the shown side as it is.
        step([&] { window->document()->getDesigns()->getCurrentDesign()->setDesignSide(0); });
    }
}

} // namespace modDocumentManagement
