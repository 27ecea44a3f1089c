#include "modPreviewDialogs.h"

#include "frmPreview.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/shell/MainWindowServices.h"

#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QMainWindow>
#include <exception>

namespace modPreviewDialogs {
bool showPreviewDialog(std::shared_ptr<clsDocument> &document, QWidget *owner) {
    if (!document) return false;
    try {
        frmPreview form(owner);
        form.setDocument(document);
        // The preview takes the main window's place whole, maximized when it is: over a part of
        // it, the main window's menu bar would show beside the preview's own ("Fichi Fichier").
        if (QWidget *window = owner ? owner->window() : nullptr) {
            if (window->isMaximized() || window->isFullScreen())
                form.setWindowState(Qt::WindowMaximized);
            else
                form.setGeometry(window->geometry());
        }
        common::runDialog(form);
        if (form.getDocument()) document = form.getDocument();
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showPreviewDialog"), 5);
        return false;
    }
}

void install() {
    // File > Print Preview (and its toolbar button) on the active document window; the window
    // shows its document again afterwards, since page setup may have changed it.
    modCommands::installHandler(QStringLiteral("mnuPagePreview_Click"), [](int) {
        try {
            MainWindowServices *main = modMain::getMainForm();
            frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
            if (!window || !window->document()) return;
            auto document = window->document();
            showPreviewDialog(document, main ? main->mainWidget() : nullptr);
            window->redisplayCanvas(window->clipZoomValue(window->document()->getZoomValue()),
                                    true);
        } catch (const std::exception &) {
            modMisc::reportError(QStringLiteral("MainForm.mnuPagePreview_Click"), 5);
        }
    });
}
} // namespace modPreviewDialogs
