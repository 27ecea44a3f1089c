/*
 * Shows a document in a preview control and surrounds it with a menu, a status bar and keyboard
 * commands. A document enters through setDocument or through the control itself, which reports a
 * change by an event code; either way the title, the menu state and the panels are brought in line
 * with it. Menu entries and panels are found by their object names, which the constructor sets
 * from two tables. Menu commands go on to the control, and page drawing comes back from it to a
 * print task. Keys are caught by an event filter on the whole application, which the destructor
 * removes.
 */
#include "frmPreview.h"
#include "text/modL10.h"

#include "frmPrintProgress.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "foundation/modCST.h"
#include "foundation/modMisc.h"
#include "platform/ui/HelpService.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modPrint.h"
#include "text/modCaptions.h"
#include "text/widgets/modL10Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <exception>

namespace {
constexpr int kHelpContext = 1250;

// One row of the menu table. The name becomes the action's object name, and separators have one
// too, so that they can be looked up and shown or hidden like the entries.
struct MenuEntry {
    const char *name;
    const char *caption = nullptr; // none: a separator
    const char *shortcut = "";
};
// The File menu in its order.
constexpr MenuEntry kFileMenu[] = {
    {.name = "mnuDBEditor", .caption = "&Edit Database", .shortcut = "Ctrl+E"},
    {.name = "mnuDBAddRecord", .caption = "&Add Record...", .shortcut = "Ctrl+Ins"},
    {.name = "mnuRecordSelection",
     .caption = "Select Records For Pr&inting...",
     .shortcut = "Ctrl+I"},
    {.name = "mnuDBSeparator"},
    {.name = "mnuPageSetup", .caption = "Pa&ge Setup...", .shortcut = "Ctrl+G"},
    {.name = "mnuPrintOptions", .caption = "Print Op&tions...", .shortcut = "Ctrl+T"},
    {.name = "mnuPrint", .caption = "&Print...", .shortcut = "Ctrl+P"},
    {.name = "mnuSepPrint"},
    {.name = "mnuHelp", .caption = "&Help", .shortcut = "F1"},
    {.name = "mnuSepHelp"},
    {.name = "mnuClose", .caption = "&Close", .shortcut = "Ctrl+W"},
};

// The status bar's panels: key, text in the form, tooltip.
struct Panel {
    // Becomes the label's object name, by which statusPanel finds it; the lookups in
    // displayInformation must use the same spelling.
    const char *key;
    const char *text;
    const char *tooltip = "";
};
constexpr Panel kPanels[] = {
    // The record and copies panels are written for the document shown.
    {"RECORDS", "", "Record Number"},
    {"COPIES", "", "Copies"},
    {"GRAY BOX", "Gray dotted box marks the printable area"},
    {"GRAPHICS", "Select 'Print As Graphics' to support transparenciies"},
};

// Lets the customer hook show or hide a menu action without knowing about Qt actions. It only
// points to the action and does not own it, so it must not be used after the action is gone.
class ShowableAction : public modCST::IShowable {
public:
    explicit ShowableAction(QAction *action) : m_action(action) {}
    void setVisible(bool visible) override { m_action->setVisible(visible); }

private:
    QAction *m_action;
};
} // namespace

frmPreview::frmPreview(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    m_menuBar = new QMenuBar(this);
    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    for (const MenuEntry &entry : kFileMenu) {
        // A separator is added as an action as well, so the naming below applies to both kinds.
        QAction *action = entry.caption ? file->addAction(QString::fromLatin1(entry.caption))
                                        : file->addSeparator();
        // menuEntry searches by this name and returns null when nothing matches. The constructor
        // and refreshPreviewWindow use the result without a check, so an entry renamed in the
        // table must be renamed there too.
        action->setObjectName(QString::fromLatin1(entry.name));
        // The default shortcut is an empty string, not null, so its first character can be tested
        // directly.
        if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    }
    ui.layMain->setMenuBar(m_menuBar);
    for (const Panel &panel : kPanels) {
        auto *label = new QLabel(QString::fromLatin1(panel.text), ui.StatusBar1);
        label->setObjectName(QString::fromLatin1(panel.key));
        label->setToolTip(QString::fromLatin1(panel.tooltip));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ui.StatusBar1->addWidget(label);
    }

    // The renderer is installed before a document can arrive, because setDocument starts
    // generating the preview at once.
    ucPrintPreview *preview = ui.ucPrintPreview1;
    // The pages are drawn by the print progress window's preview task, which the user can stop.
    preview->setPageRenderer([](const std::shared_ptr<clsDocument> &document,
                                const std::shared_ptr<devices::Surface> &picture,
                                const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage,
                                int32_t lastPage, int32_t side, bool showPrompts) {
        // Without a document or a picture to draw on, the control is told that nothing was drawn
        // and no task is started.
        if (!document || !picture) return false;
        return frmPrintProgress::spawnPrintTask(frmPrintProgress::PreviewTask, document, picture,
                                                records, firstPage, lastPage, side, showPrompts);
    });
    // Pairs menu names with the control's commands that take no arguments, so that one loop can
    // connect them all.
    const std::pair<const char *, void (ucPrintPreview::*)()> forwarded[] = {
        {"mnuDBEditor", &ucPrintPreview::showDBEditor},
        {"mnuDBAddRecord", &ucPrintPreview::showAddRecord},
        {"mnuRecordSelection", &ucPrintPreview::showRecordSelection},
        {"mnuPageSetup", &ucPrintPreview::showDocumentPageSetup},
        {"mnuPrintOptions", &ucPrintPreview::showDocumentPrintOptions},
    };
    // Each connection copies the control's pointer and the command, since this table is gone when
    // the constructor ends. The control is the context object, so the connections end with it.
    for (const auto &[name, command] : forwarded)
        connect(menuEntry(QString::fromLatin1(name)), &QAction::triggered, preview,
                [preview, command] { (preview->*command)(); });
    connect(menuEntry(QStringLiteral("mnuPrint")), &QAction::triggered, preview,
            [preview] { preview->printDocument(); });
    connect(menuEntry(QStringLiteral("mnuHelp")), &QAction::triggered, this,
            [] { ui::showContextHelp(kHelpContext); });
    connect(menuEntry(QStringLiteral("mnuClose")), &QAction::triggered, this, &QDialog::reject);
    connect(preview, &ucPrintPreview::previewChanged, this, [this] { displayInformation(); });
    connect(preview, &ucPrintPreview::processEvent, this, [this](int code) { controlEvent(code); });

    // Form_Load: the database entries shown, the editor's as the customer hook says (hidden).
    for (const char *name : {"mnuDBSeparator", "mnuDBAddRecord", "mnuRecordSelection"})
        menuEntry(QString::fromLatin1(name))->setVisible(true);
    // The adapter lives only until the constructor returns, so the hook has to set the visibility
    // during the call.
    ShowableAction editor(menuEntry(QStringLiteral("mnuDBEditor")));
    modCST::setPreviewMenu(&editor);
    // No document is set yet, so this hides the status bar and disables the entries that need one.
    refreshPreviewWindow();
    modL10::localizeForm(this);
    // The window sees the keys before its controls.
    qApp->installEventFilter(this);
}

frmPreview::~frmPreview() {
    // The application object outlives the window, so the filter is taken off before the parts that
    // eventFilter uses are destroyed.
    qApp->removeEventFilter(this);
}

// Null when no action has this name.
QAction *frmPreview::menuEntry(const QString &name) const {
    return m_menuBar->findChild<QAction *>(name);
}

QLabel *frmPreview::statusPanel(const QString &key) const {
    return ui.StatusBar1->findChild<QLabel *>(key);
}

// The document goes in and out through the same reference: the control may replace it, and then
// the caller and this window both continue with the replacement.
void frmPreview::setDocument(std::shared_ptr<clsDocument> &document) {
    // Set before the control receives the document, so that a signal it might send meanwhile is
    // answered for the new document and not for the previous one.
    m_document = document;
    ui.ucPrintPreview1->setDocument(document);
    document = ui.ucPrintPreview1->getDocument();
    m_document = document;
    // The preview is generated only after m_document holds the final document, which
    // displayInformation reads on each previewChanged.
    ui.ucPrintPreview1->generatePreview(true);
    refreshPreviewWindow();
}

// Leaves m_document as it is; the window takes over another document when the control sends event
// code 0.
std::optional<bool> frmPreview::loadLBWFile(const QString &fileName) {
    return ui.ucPrintPreview1->loadLBWFile(fileName);
}

// Code 0 takes over the control's current document, code 1 closes the window as a cancel does, and
// other codes are ignored.
void frmPreview::controlEvent(int code) {
    if (code == 0) {
        m_document = ui.ucPrintPreview1->getDocument();
        refreshPreviewWindow();
    } else if (code == 1) {
        reject();
    }
}

// Without a document the title stays as it was. A disabled action does not answer its shortcut
// either, so Ctrl+P and the others are off together with their entries.
void frmPreview::refreshPreviewWindow() {
    const bool hasDocument = m_document != nullptr;
    ui.StatusBar1->setVisible(hasDocument);
    if (hasDocument) setWindowTitle(modCaptions::getPrintPreviewCaption(m_document->getCaption()));
    for (const char *name : {"mnuPageSetup", "mnuPrintOptions", "mnuPrint", "mnuDBEditor",
                             "mnuDBAddRecord", "mnuRecordSelection"})
        menuEntry(QString::fromLatin1(name))->setEnabled(hasDocument);
}

// Rewrites the panels from the document's current settings each time the preview changes. It does
// nothing until there is a document.
void frmPreview::displayInformation() {
    if (!m_document) return;
    try {
        const bool linked = m_document->isLinkedWithDB();
        const auto options = m_document->getPrintOptions();
        // A document without print options counts as one copy.
        const int32_t copies = options ? options->getCopies() : 1;
        const int32_t first = ui.ucPrintPreview1->getStartRecord();
        const int32_t last = ui.ucPrintPreview1->getEndRecord();
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());

        const auto printer = m_document->getPrinterSettings();
        // The hint advises printing as graphics, so it is needless when that is already on.
        // Otherwise it shows only if the document needs bitmap printing.
        if (printer && printer->getPrintAsGraphics())
            statusPanel(QStringLiteral("GRAPHICS"))->setVisible(false);
        else
            statusPanel(QStringLiteral("GRAPHICS"))
                ->setVisible(modPrint::isBitmapPrintingRequired(m_document.get()));

        // A quantity read from a database field comes first, then copies per record, then a plain
        // total. With 3 copies, a linked document shows "3 copies/record" in English and one
        // without a link "total copies = 3".
        QString copiesText;
        if (linked && settings && settings->getDBQuantity()->getApplyToPrinting())
            copiesText = modL10::localizeText(QStringLiteral("copies read from '{%s}'"),
                                              settings->getDBQuantity()->getQuantityField());
        else if (linked)
            // One copy takes the singular in every language.
            copiesText = modL10::localizeText(copies == 1 ? QStringLiteral("{%s} copy/record")
                                                          : QStringLiteral("{%s} copies/record"),
                                              copies);
        else
            copiesText = modL10::localizeText(QStringLiteral("total copies = {%s}"), copies);
        statusPanel(QStringLiteral("COPIES"))->setText(copiesText);

        // A page of one record says "Record:" in every language, a page of several is plural in
        // the translations ("Enregistrements : 1 à 15"); English says "Record:" for both.
        QString records;
        if (linked && settings && settings->getNumOfRecordsForPrinting() > 0)
            records =
                first == last
                    ? modL10::localizeText(
                          QStringLiteral("Record: {%s}"),
                          modL10::localizeText(QStringLiteral("{%s} to {%s}"), first, last))
                    : modL10::localizeText(QStringLiteral("Record: {%s} to {%s}"), first, last);
        // The text is still empty when the document is not linked or has no records to print,
        // which clears what an earlier document left in the panel.
        statusPanel(QStringLiteral("RECORDS"))->setText(records);
    } catch (const std::exception &) {
        // A failure is reported and goes no further, so it cannot leave the signal handler; panels
        // already written keep their new text.
        modMisc::reportError(QStringLiteral("displayInformation"), 5);
    }
}

// Being installed on the application, this sees the events of all its objects, so it first narrows
// them down to key presses for widgets of this window. Returning true keeps a key from the control
// that has the focus.
bool frmPreview::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // A dialog or an open menu is a window of its own, so its keys pass through; Escape in an open
    // menu closes the menu and not the preview.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keys of the numeric keypad carry an extra modifier. Without removing it, Ctrl with the
    // keypad's plus would not equal plain Ctrl below.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (m_document && modifiers == Qt::ControlModifier) {
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: // the main keyboard's plus key, unshifted
        case Qt::Key_PageDown:
            // The keypad's equal key is not a zoom key; the break leaves the switch and the event
            // goes on as usual.
            if (key->key() == Qt::Key_Equal && keypad) break;
            ui.ucPrintPreview1->zoomInPreview();
            return true;
        case Qt::Key_Minus:
        case Qt::Key_PageUp:
            ui.ucPrintPreview1->zoomOutPreview();
            return true;
        default:
            break;
        }
    }
    // Tested outside the Ctrl block, so Escape closes the window with or without a document and
    // whatever modifiers are held.
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPreview::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // The base class handles the new size first, then the control displays the preview again to
    // suit it.
    ui.ucPrintPreview1->displayPreview();
}
