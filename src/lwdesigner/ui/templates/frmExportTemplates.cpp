/*
 * Lets the user pick which products to export, under which file names and into which folder, and
 * hands back names and paths without writing any file. initializeUI fills the folder box and the
 * rows. Export validates the input and copies the checked rows into m_chosenRows, and the two
 * getters read from there, so they return nothing until an export has been accepted. m_filling
 * silences the list's change signal while the code itself alters rows. The launcher at the end
 * runs this sequence and turns a cancelled or failed dialog into an empty result.
 */
#include "frmExportTemplates.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/modBrowse.h"
#include "modLibraryNames.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "startup/modFolderCheck.h"
#include "text/modL10.h"
#include "text/modMSGFile.h"
#include "text/widgets/modL10Forms.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// Without preferences the result is an empty string, so the folder box starts blank.
QString preferredFolder() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getWorkingDirectory() : QString();
}
} // namespace

frmExportTemplates::frmExportTemplates(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The two columns share the list's width.
    ui.lsvTemplate->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui.cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(ui.cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.lsvTemplate, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { ui.lsvTemplate->editItem(item, 0); });
    // This fires for a ticked box as well as for an edited name. Both columns refresh the Export
    // button, but the name is cleaned only for column 0.
    connect(ui.lsvTemplate, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) {
                if (m_filling) return;
                if (column == 0) lsvTemplate_AfterLabelEdit(item);
                refreshExportButton();
            });
    ui.lsvTemplate->installEventFilter(this);
    ui.txtDirectoryPath->installEventFilter(this);
    modL10::localizeForm(this);
    ui.txtDirectoryPath->setFocus();
}

frmExportTemplates::~frmExportTemplates() = default;

// Watches the list and the folder box. While the list has the focus Export is not the default
// button, so Enter there edits the current row's file name instead of exporting.
bool frmExportTemplates::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.lsvTemplate) {
        if (event->type() == QEvent::FocusIn) setDefaultButtons(false);
        if (event->type() == QEvent::FocusOut) setDefaultButtons(true);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (QTreeWidgetItem *item = ui.lsvTemplate->currentItem())
                    ui.lsvTemplate->editItem(item, 0);
                // Consumed even when there is no current row, so that Enter in the list does not
                // reach the dialog and press a button.
                return true;
            }
            if (key == Qt::Key_Escape) return true; // Esc stays with the list
        }
    } else if (watched == ui.txtDirectoryPath && event->type() == QEvent::FocusIn) {
        ui.txtDirectoryPath->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

// Both properties change together, because an auto-default button can become the dialog's default
// again by itself.
void frmExportTemplates::setDefaultButtons(bool on) {
    ui.cmdExport->setDefault(on);
    ui.cmdExport->setAutoDefault(on);
}

void frmExportTemplates::initializeUI(const QStringList &templateNames) {
    resetDirectoryPath();
    fillTemplateList(templateNames);
    refreshExportButton();
}

void frmExportTemplates::resetDirectoryPath() {
    ui.txtDirectoryPath->setText(preferredFolder());
    ui.txtDirectoryPath->selectAll();
}

void frmExportTemplates::fillTemplateList(const QStringList &templateNames) {
    // An empty list of names returns before the clear, so rows from an earlier fill would stay.
    if (templateNames.isEmpty()) return;
    // Each setText and setCheckState below emits itemChanged. Without the flag every new row would
    // run the name cleaning and the button refresh, so initializeUI refreshes the button once
    // afterwards.
    m_filling = true;
    ui.lsvTemplate->clear();
    // Each template by its name as the lists show it, the file named alike; the row keeps the
    // name the library knows it by.
    for (const QString &name : templateNames) {
        const QString shown = modLibraryNames::shownProductName(name);
        auto *row = new QTreeWidgetItem(ui.lsvTemplate);
        row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        row->setText(0, modFileOperations::makeValidFileName(shown, QStringLiteral("_")));
        row->setText(1, shown);
        row->setData(1, modLibraryNames::kNameRole, name);
        row->setCheckState(0, Qt::Checked);
    }
    if (ui.lsvTemplate->topLevelItemCount() > 0)
        ui.lsvTemplate->setCurrentItem(ui.lsvTemplate->topLevelItem(0));
    m_filling = false;
}

// Export is available as soon as one row is checked, and an empty list disables it.
void frmExportTemplates::refreshExportButton() {
    bool any = false;
    for (int i = 0; i < ui.lsvTemplate->topLevelItemCount(); ++i)
        any = any || ui.lsvTemplate->topLevelItem(i)->checkState(0) == Qt::Checked;
    ui.cmdExport->setEnabled(any);
}

void frmExportTemplates::lsvTemplate_AfterLabelEdit(QTreeWidgetItem *item) {
    if (!item) return;
    const QString cleaned = modFileOperations::makeValidFileName(item->text(0), QString());
    // An unchanged name needs no write. A changed one is written back under m_filling, as the
    // write emits itemChanged again and would re-enter this method.
    if (cleaned == item->text(0)) return;
    m_filling = true;
    item->setText(0, cleaned);
    m_filling = false;
}

// A chosen folder is also remembered as the working directory, which preferredFolder offers the
// next time. A cancelled browse keeps the typed folder, and the preferred one returns only if the
// box is blank.
void frmExportTemplates::cmdBrowse_Click() {
    const QString chosen =
        modBrowse::browseForFolder(ui.txtDirectoryPath->text().trimmed(), this,
                                   modL10::localizeString(QStringLiteral("Browse")));
    if (!chosen.isEmpty()) {
        ui.txtDirectoryPath->setText(chosen);
        if (const auto preferences = modMisc::getPreferences())
            preferences->setWorkingDirectory(chosen);
    } else if (ui.txtDirectoryPath->text().trimmed().isEmpty()) {
        resetDirectoryPath();
    }
}

bool frmExportTemplates::dataValidation() {
    try {
        QString folder = ui.txtDirectoryPath->text();
        // The folder text goes back into the box whether or not the call succeeds, since
        // getDestinationFiles later reads the box and not this variable.
        if (!modFileOperations::rectifyDirectoryPath(folder, true, false)) {
            ui.txtDirectoryPath->setText(folder);
            ui.txtDirectoryPath->selectAll();
            ui.txtDirectoryPath->setFocus();
            return false;
        }
        ui.txtDirectoryPath->setText(folder);
        QString invalid;
        // Unchecked rows may hold bad names, as they are not exported. The bad names among the
        // checked rows are gathered first, so one message lists them together by their shown
        // product names.
        for (int i = 0; i < ui.lsvTemplate->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = ui.lsvTemplate->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked) continue;
            const QString name = row->text(0).trimmed();
            if (name.isEmpty() || !modFileOperations::isValidFileName(name, false))
                invalid += QStringLiteral("\r\n") + row->text(1);
        }
        if (!invalid.isEmpty()) {
            modMSGFile::showInvalidTemplateFileNamesMsg(invalid);
            return false;
        }
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ExportTemplates.dataValidation"), 5);
        return false;
    }
}

void frmExportTemplates::cmdExport_Click() {
    // The method is public and can be called without the button, so the enabled state is tested
    // here too. A failed validation leaves the dialog open.
    if (!ui.cmdExport->isEnabled() || !dataValidation()) return;
    // These pointers belong to the list widget and hold only as long as its rows are not cleared
    // or refilled.
    m_chosenRows.clear();
    for (int i = 0; i < ui.lsvTemplate->topLevelItemCount(); ++i)
        if (ui.lsvTemplate->topLevelItem(i)->checkState(0) == Qt::Checked)
            m_chosenRows << ui.lsvTemplate->topLevelItem(i);
    m_exitStatus = true;
    accept();
}

void frmExportTemplates::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

std::optional<QStringList> frmExportTemplates::getSelectedTemplates() const {
    if (m_chosenRows.isEmpty()) return std::nullopt;
    QStringList names;
    // The library's own name comes from the data role, not from the shown text, which may be a
    // translation.
    for (const QTreeWidgetItem *row : m_chosenRows)
        names << row->data(1, modLibraryNames::kNameRole).toString();
    return names;
}

std::optional<QStringList> frmExportTemplates::getDestinationFiles() const {
    if (m_chosenRows.isEmpty()) return std::nullopt;
    const QString folder =
        modFileOperations::removeTrailingBackslash(ui.txtDirectoryPath->text().trimmed());
    QStringList paths;
    for (const QTreeWidgetItem *row : m_chosenRows) {
        QString file = row->text(0);
        // The test ignores case, so "Box.LBT" stays as it is, while "Box" becomes "Box.lbt" and
        // "Box.txt" becomes "Box.txt.lbt".
        if (modFileOperations::getFileExtension(file).compare(QLatin1String("lbt"),
                                                              Qt::CaseInsensitive) != 0)
            file += QStringLiteral(".lbt");
        paths << folder + QLatin1Char('/') + file;
    }
    return paths;
}

std::optional<QStringList> showExportTemplatesDialog(QStringList &templateNames, QWidget *parent) {
    try {
        frmExportTemplates form(parent);
        form.initializeUI(templateNames);
        common::runDialog(form);
        // Closing the window by its title bar leaves the exit status at its initial false and so
        // counts as Cancel.
        if (!form.getExitStatus()) return std::nullopt;
        const auto files = form.getDestinationFiles();
        // Names and files are both built from m_chosenRows in one order, so entry i of one belongs
        // to entry i of the other.
        if (const auto names = form.getSelectedTemplates()) templateNames = *names;
        return files;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showExportTemplatesDialog"), 5);
        return std::nullopt;
    }
}
