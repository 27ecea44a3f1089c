/*
 * Drives the fixture's main window through its commands and launch functions while a dialog
 * runner, put in place of the scripted one, shows each dialog without blocking, passes it to the
 * visitor and rejects it. Menus, message boxes and Qt's file dialogs block in an event loop of
 * their own, so a zero-delay timer armed just before the opening call reaches them from inside
 * that loop. Commands change the document, so a fresh label is opened whenever the state no longer
 * matches the one a walk began with. The names of shown windows gather in one set that the runner
 * and the walks fill together. The fixture's scripted runner and file-dialog service are put back
 * once the walk that replaced them is done.
 */
#include "DesignerWindows.h"

#include "TestSupport.h"
#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "document/widgets/modPasswordDialogs.h"
#include "foundation/widgets/QtFileDialogService.h"
#include "foundation/widgets/modCommonDialog.h"
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/dbeditor/modDialogsDBEditor.h"
#include "lwdesigner/dbeditor/modDialogsDBFilter.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIData.h"
#include "lwdesigner/dialogs/barcodes/modDialogsBarcodes.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/dialogs/data/modDialogsFileContents.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"
#include "lwdesigner/dialogs/objects/frmSymbols.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/frmSplashScreen.h"
#include "lwdesigner/shell/frmTooltip.h"
#include "lwdesigner/ui/print/frmAdvancedPrinterSettings.h"
#include "lwdesigner/ui/print/frmPrintProgress.h"
#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmExportTemplates.h"
#include "lwdesigner/ui/templates/frmItemList.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "lwdesigner/ui/templates/frmReplaceFiles.h"
#include "lwdesigner/ui/templates/frmStandardTemplateManager.h"
#include "lwdesigner/ui/templates/modTemplateDialogs.h"
#include "platform/uiwidgets/QtMessageService.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace apptest {
namespace {
// Declared ahead because visitCanvasMenus uses both helpers before the later unnamed namespace
// defines them.
void whenShown(std::function<void(QWidget &)> handle);
void visitAndClose(QWidget &window, const DesignerWindows::Visit &visit);

// Shows each dialog, hands it to the visitor, presses its buttons that open a further dialog
// (their captions end in "...") and cancels it.
class VisitingRunner : public common::IDialogRunner {
public:
    // The set of names is kept by reference, so it must outlive the runner's use; both walks hold
    // it as a local and reinstall the scripted runner before returning it.
    VisitingRunner(DesignerWindows::Visit visit, QSet<QString> &shown)
        : m_visit(std::move(visit)), m_shown(shown) {}

    // Replaces the modal loop: the dialog is shown, visited and closed within this call, and the
    // launcher then goes on as after a cancel. A button pressed in the dialog can open another
    // one, which comes back into this same method before the click returns.
    int run(QDialog &dialog) override {
        m_shown.insert(dialog.objectName());
        // Set before anything can close the dialog, so a result left from earlier is not taken for
        // this run's answer.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        m_visit(dialog);
        // Limits how deep the "..." buttons are followed. A command's dialog runs at depth 0 and
        // one opened from it at depth 1, and both have their buttons pressed; a third runs at
        // depth 2, where it is still visited but its buttons are left alone.
        if (m_depth < 2) {
            ++m_depth;
            pressFurtherButtons(dialog);
            --m_depth;
        }
        // The visit or a button may already have closed the dialog, hence the test. A dialog's own
        // cancel handling can also leave it open, and hiding it then keeps it from staying over
        // the windows that follow.
        if (dialog.isVisible()) dialog.reject();
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }

private:
    // The buttons are collected before the first click because a click may add or destroy widgets.
    // QPointer turns null when its button is destroyed, so such an entry is skipped rather than
    // followed.
    void pressFurtherButtons(QDialog &dialog) {
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->text().trimmed().endsWith(QLatin1String("...")) && !button->isCheckable())
                buttons << button;
        for (const QPointer<QAbstractButton> &button : buttons) {
            // Tested before each press, since the previous one may have closed the dialog and put
            // its other buttons out of a user's reach.
            if (!dialog.isVisible()) return;
            if (!button || !button->isEnabled()) continue;
            const QString opens = button->text();
            // The key is the dialog's name and the caption joined by a slash, so two buttons with
            // the same caption in one dialog count as one. It is stored before the click: if the
            // click leads back to the same kind of dialog, the nested run finds it and does not
            // press the button again.
            if (!m_pressed.contains(dialog.objectName() + QLatin1Char('/') + opens)) {
                m_pressed.insert(dialog.objectName() + QLatin1Char('/') + opens);
                button->click();
                QApplication::processEvents();
            }
        }
    }

    DesignerWindows::Visit m_visit;
    QSet<QString> &m_shown;
    QSet<QString> m_pressed; // a button already pressed in a window of the same kind
    int m_depth = 0;
};

// A document of a small database's table Personen (Vorname, Wohnort), with the objects of the
// sample label.
std::shared_ptr<clsDocument> linkedSampleLabel(const QString &folder) {
    // Callers pass the same folder again and again, so the old file goes first; otherwise the
    // create statement would fail and the insert would add a second row. Despite its ending the
    // file is an SQLite database.
    const QString path = folder + QStringLiteral("/personen.mdb");
    QFile::remove(path);
    {
        // The block ends the lives of the connection handle and the query before removeDatabase is
        // called, as Qt requires of a connection being removed. The name is then free for the next
        // call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "walk-people");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("create table Personen (Vorname text, Wohnort text)"));
            query.exec(QStringLiteral("insert into Personen values ('Åsa', 'Tromsø')"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("walk-people"));
    auto document = doctest::makeSampleLabel();
    auto settings =
        std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())->getSettings();
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(path);
    settings->setDBAddress(&address);
    settings->linkToTable(QStringLiteral("Personen"));
    settings->synchronizeForEditing();
    return document;
}

// What a command may change that makes the next one start from another state.
QString stateOf(frmMain &main) {
    // The parts are the number of windows, the active window's address, its selected objects and
    // its undo and redo counts. With 5000 as the address, "1,5000,0,2,0" becomes "1,5000,0,1,1"
    // after one undo. Without an active document only the window count remains, and -1 stands for
    // a missing selection list.
    QStringList parts{QString::number(main.documentArea()->subWindowList().size())};
    if (frmOUDoc *window = frmOUDoc::fromSubWindow(main.documentArea()->activeSubWindow())) {
        const auto history = window->document()->getDocumentHistory();
        const auto selection = window->editor().getSelectedObjects();
        parts << QString::number(quintptr(window))
              << QString::number(selection ? selection->getNumberOfObjects() : -1)
              << QString::number(history->getBackwardHistoryCount())
              << QString::number(history->getForwardHistoryCount());
    }
    return parts.join(QLatin1Char(','));
}
} // namespace

QSet<QString> DesignerWindows::walkEveryWindow(const Visit &visit) {
    QSet<QString> shown;
    auto visiting = std::make_shared<VisitingRunner>(
        [&](QWidget &window) {
            shown.insert(window.objectName());
            visit(window);
        },
        shown);
    // From here until the scripted runner returns, a dialog started anywhere through the common
    // runner goes to the visitor.
    common::setDialogRunner(visiting);
    // The main window, with the forms it holds (the document windows).
    const Visit visitMain = [&](QWidget &window) {
        shown.insert(window.objectName());
        // Document windows are children of the main window and are not handed over on their own,
        // so their names are read from the widget tree at each visit.
        for (const QWidget *held : window.findChildren<QWidget *>())
            if (held->objectName().startsWith(QLatin1String("frm")))
                shown.insert(held->objectName());
        visit(window);
    };
    // Visited before walkCommands opens a label, because that walk hands the main window over only
    // with a document in it.
    visitMain(*main);
    walkCommands(visitMain);
    // Needs no visitor of its own: what it launches reaches the visitor through the runner.
    walkLaunchers();
    // These windows do not pass through the runner, so their names have to be recorded here.
    const Visit visitOther = [&](QWidget &window) {
        shown.insert(window.objectName());
        visit(window);
    };
    walkOtherWindows(visitOther);
    walkQtWindows(visitOther);
    common::setDialogRunner(runner);
    return shown;
}

// Works through four selections in a fixed order, the last built on the one before. It leaves the
// label's objects grouped, so a caller that needs the plain label must open it anew.
void DesignerWindows::visitCanvasMenus(frmOUDoc &window, const Visit &visit) {
    // Starts from an empty selection and then selects all objects, or the one at a 1-based index,
    // where 0 means none: (false, 0) leaves nothing selected, (false, 1) the first object and
    // (true, 0) all of them.
    const auto select = [&](bool all, int one) {
        modSelection::unselectAllObjects(&window.editor());
        const auto objects = window.editor().getDocLayers()->getCurrentLayer()->getObjects();
        if (all) modSelection::selectAllObjects(&window.editor());
        if (one > 0) {
            objects->getObjectItem(one)->setSelected(true);
            objects->setActiveObjectIndex(one);
        }
        // The selection was changed directly in the editor rather than by mouse or command, so the
        // controls are brought in line with it by hand.
        modRefreshUIControls::refreshAllControls(main.get(), &window);
    };
    // The menu key on the canvas opens the menu of what is selected.
    const auto openMenu = [&] {
        bool menuShown = false;
        // Armed before the key press, because the menu holds up that call until it is closed. If
        // no menu opens, the processEvents below lets the timer fire and find nothing, so
        // menuShown stays false and the handler does not outlive the locals it refers to.
        whenShown([&](QWidget &menu) {
            menuShown = qobject_cast<QMenu *>(&menu) != nullptr;
            visitAndClose(menu, visit);
        });
        window.editor().picDoc->setFocus();
        QTest::keyClick(window.editor().picDoc, Qt::Key_Menu);
        QApplication::processEvents();
        return menuShown;
    };
    select(false, 0);
    EXPECT_TRUE(openMenu()) << "nothing selected";
    select(false, 1);
    EXPECT_TRUE(openMenu()) << "one object";
    select(true, 0);
    EXPECT_TRUE(openMenu()) << "every object";
    // Relies on the objects still being selected from the case before.
    if (QAction *group = main->menuEntry(QStringLiteral("mnuGroup"))) group->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(openMenu()) << "a group";
}

// Runs in three passes: the commands one after another, then the properties of each object, then
// those of the group. Each pass takes the window pointer from a fresh enter(), since the earlier
// window has been closed by then.
void DesignerWindows::walkCommands(const Visit &visit) {
    const auto enter = [this] {
        closeDocuments();
        frmOUDoc *window = openWindow(linkedSampleLabel(temp.path()));
        if (window) window->document()->getDocumentHistory()->markSaved();
        return window;
    };
    frmOUDoc *window = enter();
    ASSERT_NE(window, nullptr);
    // The main window with a document: its property band, status bar and document window.
    visit(*main);
    visitCanvasMenus(*window, visit);
    // The canvas menus left the objects grouped, so the commands get a new label.
    window = enter();
    ASSERT_NE(window, nullptr);
    QString entered = stateOf(*main);
    for (QAction *action : main->findChildren<QAction *>()) {
        // Actions that carry no handler name are passed over, and so are Exit and Close, which end
        // windows instead of showing one.
        const QString handler = action->property("handler").toString();
        if (handler.isEmpty() || handler == QLatin1String("FileExit_Click") ||
            handler == QLatin1String("FileClose_Click"))
            continue;
        // Compared before each command, so the label is reopened only when an earlier command left
        // a trace, such as an undo count gone from 0 to 1. The reference is then taken again,
        // because it contains the new window's address.
        if (stateOf(*main) != entered) {
            enter();
            entered = stateOf(*main);
        }
        // Asked after a possible reopening, so that a command is judged by the fresh label and not
        // by what the previous one left.
        if (!action->isEnabled()) continue;
        action->trigger();
        QApplication::processEvents();
    }
    // Each object's own dialog, opened from its properties.
    window = enter();
    ASSERT_NE(window, nullptr);
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    // Object indexes run from 1 up to and including the count. Everything is unselected first in
    // each turn, so EditProperties meets a single object.
    for (int i = 1; i <= objects->getNumberOfObjects(); ++i) {
        modSelection::unselectAllObjects(frmOUDoc::editorOf(window));
        objects->getObjectItem(i)->setSelected(true);
        objects->setActiveObjectIndex(i);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        if (QAction *action = main->menuEntry(QStringLiteral("EditProperties"))) action->trigger();
        QApplication::processEvents();
    }
    // The object group's dialog: every object grouped, then its properties.
    window = enter();
    ASSERT_NE(window, nullptr);
    modSelection::selectAllObjects(frmOUDoc::editorOf(window));
    modRefreshUIControls::refreshAllControls(main.get(), window);
    for (const char *entry : {"mnuGroup", "EditProperties"})
        if (QAction *action = main->menuEntry(QString::fromLatin1(entry))) action->trigger();
    QApplication::processEvents();
    closeDocuments();
}

// Calls the launch functions directly, with a database-linked label open for those that need a
// document or a connection. Their answers are ignored, as the runner cancels the dialogs; the
// inner blocks merely keep the variables they write to apart.
void DesignerWindows::walkLaunchers() {
    closeDocuments();
    frmOUDoc *window = openWindow(linkedSampleLabel(temp.path()));
    ASSERT_NE(window, nullptr);
    const auto document = window->document();
    const QString textFile = temp.filePath(QStringLiteral("names.csv"));
    // The names are written as UTF-8 bytes: C3 85 is Å and C3 B8 is ø. The file object lives only
    // for this statement, so the text is flushed and the file closed before the dialogs below read
    // it.
    if (QFile file(textFile); file.open(QIODevice::WriteOnly))
        file.write("Vorname;Wohnort\n\xc3\x85sa;Troms\xc3\xb8\n");
    modDialogs::showColorsDialog(0x123456);
    modTemplateDialogs::showWelcomeDialog();
    frmTooltip::showTooltipDialog(nullptr);
    modPasswordDialogs::showVerifyPasswordDialog(temp.filePath(QStringLiteral("locked.lbw")),
                                                 QStringLiteral("secret"));
    showReplaceFilesDialog(QStringLiteral("Two files exist."), QStringLiteral("Replace?"),
                           QStringLiteral("Überschreiben"));
    modDialogsBarcodes::showUccAIListDialog(QStringLiteral("10"));
    modDialogs::showInsertSpecialCharDialog();
    modDialogs::showSaveDPIDialog(document);
    modDialogs::showAcquireImageDialog(QImage());
    {
        QString product, category;
        // The item list that follows gets product as this dialog left it.
        modTemplateDialogs::showSearchTemplateDialog(product, category, false);
        showItemListDialog(product, 0);
    }
    {
        QStringList names = {QStringLiteral("Address / 30 up")};
        showExportTemplatesDialog(names);
    }
    {
        clsTemplateInfoPtr info;
        int32_t unit = 0;
        QString printer;
        modTemplateDialogs::showContinuousFeedDialog(info, unit, printer);
    }
    showCustomTemplateManagerDialog();
    showStandardTemplateManagerDialog();
    modDialogs::showContentsForFileDialog(textFile);
    modDialogs::showDefineTextFormatDialog(textFile);
    // The field, record and filter dialogs work on the linked table Personen, which is why this
    // walk opens the linked label and not the plain one.
    const auto settings =
        std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())->getSettings();
    modDialogs::promptForField(1, QStringLiteral("Personen"),
                               modDialogsRecords::fieldCreatorFor(settings->getDBConnection()));
    modDialogs::showDBAddNewRecord(document);
    modDialogs::showInsertDBFieldDialog(document, false);
    {
        clsDBFilter filter;
        modDialogs::showDBFilterDialog(QStringLiteral("Personen"), settings->getDBConnection(),
                                       &filter);
    }
    {
        // The bytes are plain text in no picture format, so the preview opens on data that it
        // cannot decode.
        QVariant bytes = QByteArray("picture");
        modDialogs::showImagePreviewDialog(bytes);
    }
    {
        // The dialog takes the editor by address, so the editor is set up first and lives until
        // the call returns.
        ucRTF editor;
        editor.initializeValues(QString(), true, false);
        modDialogs::showInsertSymbolDialog(&editor);
    }
    closeDocuments();
}

// Makes its windows as locals and hands them over directly, mostly shown by hand and hidden again
// before they are destroyed.
void DesignerWindows::walkOtherWindows(const Visit &visit) {
    {
        // The splash window, without its timer (whose end starts the program).
        frmSplashScreen splash;
        // Stopped before the visit, since a visitor that turns the event loop would let it fire.
        splash.tmrSplash.stop();
        visit(splash);
    }
    {
        // A run shows one of its two layouts: the counters, or a print-time prompt.
        frmPrintProgress progress;
        progress.show();
        for (const bool prompting : {false, true}) {
            progress.fraPrompt->setVisible(prompting);
            progress.fraProgress->setVisible(!prompting);
            visit(progress);
        }
        progress.hide();
    }
    {
        // The thermal printer's settings, which Print Options offers for thermal printers only.
        frmAdvancedPrinterSettings settings;
        settings.show();
        visit(settings);
        settings.hide();
    }
    {
        frmUccAIData element;
        element.show();
        visit(element);
        element.hide();
    }
    closeDocuments();
    if (frmOUDoc *window = openWindow(doctest::makeSampleLabel())) {
        // The Layers window is reached through static functions and looked up by the title of the
        // document window, so that window must be open first. It is unloaded before the document
        // is closed.
        if (frmLayers *layers = frmLayers::showWindow(window->subWindow()->windowTitle())) {
            visit(*layers);
            frmLayers::unloadWindow();
        }
    }
    closeDocuments();
}

QSet<QString> DesignerWindows::walkFurtherStates(const Visit &visit) {
    QSet<QString> shown;
    // A new runner has no button recorded as pressed, so the "..." buttons of the record window
    // are pressed here even if an earlier walk did so.
    common::setDialogRunner(std::make_shared<VisitingRunner>(visit, shown));
    closeDocuments();
    if (frmOUDoc *window = openWindow(doctest::makeSampleLabel())) {
        modDialogs::showDBAddNewRecord(window->document());
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        objects->getObjectItem(1)->setSelected(true);
        objects->setActiveObjectIndex(1);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        if (frmLayers::showWindow(window->subWindow()->windowTitle())) {
            QApplication::processEvents();
            // The main window does not go through the runner, so its name is added by hand.
            shown.insert(main->objectName());
            visit(*main);
            frmLayers::unloadWindow();
        }
    }
    closeDocuments();
    common::setDialogRunner(runner);
    return shown;
}

namespace {
// Hands the modal window or the menu that shows next to the handler, which closes it.
void whenShown(std::function<void(QWidget &)> handle) {
    // The timer fires at the next turn of the event loop, which is the loop of the window being
    // opened. A popup is looked for first because a menu can stand over a modal dialog. It serves
    // one window and fires once: it must be armed anew for each, right before the opening call, or
    // an earlier turn of the loop uses it up.
    QTimer::singleShot(0, [handle = std::move(handle)] {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown) shown = QApplication::activeModalWidget();
        if (shown) handle(*shown);
    });
}

void visitAndClose(QWidget &window, const DesignerWindows::Visit &visit) {
    visit(window);
    // A dialog is ended through done() because a close request can be refused: a message box with
    // only Yes and No has no escape button, and Qt then ignores the request, which would leave the
    // blocked call waiting.
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        dialog->done(QDialog::Rejected);
    else
        window.close();
}

// A file dialog's lists show the user's files and folders (one model, whatever columns a view
// shows), its folder box their paths. Its file types are the program's filters, checked as they
// are asked for; the menu of its column captions says "Show " and a caption, both rows.
void visitFileDialog(QWidget &dialog, const DesignerWindows::Visit &visit) {
    // The marks are properties set before the visitor receives the dialog. The widgets are found
    // by the object names Qt gives them in its own file dialog, and a name that is not found is
    // passed over.
    for (const char *list : {"listView", "treeView", "sidebar"})
        if (auto *view = dialog.findChild<QWidget *>(QLatin1String(list)))
            view->setProperty("DNTColumns", QStringLiteral("0,1,2,3"));
    for (const char *names : {"lookInCombo", "fileTypeCombo"})
        if (auto *box = dialog.findChild<QWidget *>(QLatin1String(names)))
            box->setProperty("Tag", QStringLiteral("DNT"));
    for (QHeaderView *header : dialog.findChildren<QHeaderView *>())
        for (QAction *action : header->actions()) action->setProperty("Tag", QStringLiteral("DNT"));
    visitAndClose(dialog, visit);
}

// The menu the control opens when right-clicked.
void visitContextMenu(QWidget &control, const DesignerWindows::Visit &visit) {
    control.show();
    whenShown([&](QWidget &menu) { visitAndClose(menu, visit); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            control.mapToGlobal(QPoint(2, 2)));
    // The event is delivered at once, and the control runs its menu in a nested loop where the
    // timer closes it. The call therefore returns with the menu gone, and the control can be
    // hidden.
    QApplication::sendEvent(&control, &event);
    control.hide();
}
} // namespace

// Uses a real message service of its own without installing it, so messages the program raises
// meanwhile still go to the scripted one. The file-dialog service, in contrast, has to be swapped,
// because the menu commands reach it themselves.
void DesignerWindows::walkQtWindows(const Visit &visit) {
    // The boxes with a message and a prompt of the program's, as it shows them.
    ui::QtMessageService boxes;
    const auto words = [](const char *english) {
        return modL10::localizeString(QString::fromLatin1(english));
    };
    // One box is shown for each set of buttons, and the icon flag is joined to the set in the same
    // number. Each turn arms its own timer, without which messageBox would wait for a user.
    for (int buttons : {ui::MB_OK, ui::MB_OKCANCEL, ui::MB_ABORTRETRYIGNORE, ui::MB_YESNOCANCEL,
                        ui::MB_YESNO, ui::MB_RETRYCANCEL}) {
        whenShown([&](QWidget &box) { visitAndClose(box, visit); });
        boxes.messageBox(words("Please enter a product name."), buttons | ui::MB_ICONQUESTION,
                         words("Product Name"));
    }
    whenShown([&](QWidget &box) { visitAndClose(box, visit); });
    QString answer;
    boxes.inputBox(words("Enter a new name for the field."), words("Rename Field"), QString(),
                   answer);

    // The file dialogs as the program opens them: a document, templates to import, a picture
    // (with the preview under the list), the name a document is saved under.
    closeDocuments();
    // Save As acts on the active document, so a label is open before the file dialogs are run.
    openWindow(doctest::makeSampleLabel());
    setFileDialogService(std::make_shared<QtFileDialogService>());
    const std::vector<std::function<void()>> fileDialogs = {
        [this] { main->menuEntry(QStringLiteral("FileOpen"))->trigger(); },
        [this] { modCommonDialog::showImportTemplatesDialog(temp.path(), main.get()); },
        [this] {
            modCommonDialog::showSelectImageDialog(QString(), QImage(), temp.path(), main.get());
        },
        [this] { main->menuEntry(QStringLiteral("FileSaveAs"))->trigger(); },
    };
    for (const auto &open : fileDialogs) {
        whenShown([&](QWidget &dialog) { visitFileDialog(dialog, visit); });
        open();
        QApplication::processEvents();
    }
    // Later commands must meet the scripted service again, and it still holds the requests that
    // askedOnTheWay reads.
    setFileDialogService(files);
    closeDocuments();

    // The menus of a text box, of a number box and of a scroll bar.
    {
        QLineEdit line;
        // Qt leaves the menu to the caller to delete. Being declared after the text box, it is
        // destroyed before it. It can be visited without being opened, so no timer is needed.
        const std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
        visit(*menu);
    }
    {
        QPlainTextEdit text;
        const std::unique_ptr<QMenu> menu(text.createStandardContextMenu());
        visit(*menu);
    }
    QSpinBox number;
    // A spin box and a scroll bar build their menus while handling the context-menu event, so
    // those can be had only by sending one.
    visitContextMenu(number, visit);
    // Both directions are needed because Qt words the entries differently, with top and bottom for
    // one and left and right edge for the other.
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar bar(orientation);
        visitContextMenu(bar, visit);
    }
}

// Flattens what the scripted message and file services recorded into texts, each with the kind of
// place it appeared in. Repeated and empty texts are kept. Boxes and file dialogs shown for real
// by walkQtWindows do not appear, as they bypass those services.
std::vector<DesignerWindows::Asked> DesignerWindows::askedOnTheWay() const {
    std::vector<Asked> asked;
    for (const auto &m : messages->shown()) {
        asked.push_back({m.text, QStringLiteral("message box")});
        asked.push_back({m.title, QStringLiteral("message box title")});
    }
    for (const auto &a : messages->asked()) {
        asked.push_back({a.prompt, QStringLiteral("input box")});
        asked.push_back({a.title, QStringLiteral("input box title")});
    }
    for (const auto &run : files->runs()) {
        asked.push_back({run.request.title, QStringLiteral("open dialog title")});
        // Only the caption of a filter is kept; its file patterns are not words shown as a text of
        // their own here.
        for (const auto &[caption, patterns] : run.request.filters)
            asked.push_back({caption, QStringLiteral("open dialog file type")});
    }
    for (const QString &title : files->browseTitles())
        asked.push_back({title, QStringLiteral("folder dialog title")});
    for (const auto &request : files->saveRequests()) {
        asked.push_back({request.title, QStringLiteral("save dialog title")});
        for (const auto &[caption, patterns] : request.filters)
            asked.push_back({caption, QStringLiteral("save dialog file type")});
    }
    return asked;
}

// Reads the source tree while the test runs, so a new form header is expected among the shown
// windows without being listed by hand. Headers of the same name in different folders count once.
QSet<QString> DesignerWindows::everyForm() {
    QSet<QString> forms;
    // Narrower than the file pattern below: at least one word character must follow frm, and the
    // capture drops the ending, so frmLayers.h gives frmLayers while frm.h gives nothing.
    static const QRegularExpression form(QStringLiteral(R"(^(frm\w+)\.h$)"));
    QDirIterator it(lwtest::sourceDir() + QStringLiteral("/src"), {QStringLiteral("frm*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const auto match = form.match(QFileInfo(it.next()).fileName());
        if (match.hasMatch()) forms.insert(match.captured(1));
    }
    // The one form whose window goes by another name than its class.
    if (forms.remove(QStringLiteral("frmInsertCharacterCode")))
        forms.insert(QStringLiteral("frmInsertSpecialChar"));
    return forms;
}
} // namespace apptest
