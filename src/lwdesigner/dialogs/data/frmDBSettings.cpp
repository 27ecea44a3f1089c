/*
 * Edits the database address and linked table of a document on a working copy, m_settings, so the
 * caller's object is not touched here. The data source kind, a number from 0 to 10, ties the parts
 * together: it is the item data in the kind list, the page index and the suffix of control names
 * such as txtFileName5. showConnectionSettings carries an address into the page, and
 * writePageToDBAddress carries the page back into an address. OK, the table tab and the connection
 * test validate or connect with the page's values and put the old address back when these are not
 * to be kept. m_events keeps list handlers quiet while the program fills the controls.
 */
#include "frmDBSettings.h"
#include "lwdesigner/common/modResumeNext.h"
#include "text/modL10.h"

#include "database/clsDBAddress.h"
#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDataSource.h"
#include "database/modDataSourceDbase.h"
#include "database/modDataSourceExcel.h"
#include "database/modDataSourceFoxpro.h"
#include "database/modDataSourceOleODBC.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/clsTmpFile.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/FileDialogService.h"
#include "modDialogsTextFile.h"
#include "platform/ui/HelpService.h"
#include "text/modCaptions.h"
#include "text/modMSGDB.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>

using modResumeNext::step;

namespace {
constexpr int kHelpContext = 4;
// Tab 1, between these two, holds the user name and password; updateAuthenticationTab addresses it
// by its number.
constexpr int kTabDataSource = 0;
constexpr int kTabTableSource = 2;
// The highest data source kind, and so the last page index that showDataSourcePage accepts.
constexpr int kLastKind = 10;

frmDBSettings::DBEditorLauncher &editorLauncher() {
    // One launcher is shared by all instances of the dialog. It stays empty until
    // setDBEditorLauncher is called, so each use tests it first.
    static frmDBSettings::DBEditorLauncher launcher;
    return launcher;
}

// A new document of its own for the database editor, holding the data layer's settings.
std::shared_ptr<clsDocument> documentWithDBSettings() {
    auto document = std::make_shared<clsDocument>();
    // Settings are added only if the new document has none, because the callers use the result of
    // settingsOf without a null check.
    if (!clsDocumentDBSettings::settingsOf(document.get()))
        document->setDBSettings(std::make_shared<clsDocumentDBSettings>());
    return document;
}

// Selects by the value stored with an item, not by its position. An unknown value keeps the
// current selection; the first item is taken only when nothing is selected.
void selectByItemData(QComboBox *box, int32_t value) {
    const int position = box->findData(value);
    if (position >= 0)
        box->setCurrentIndex(position);
    else if (box->count() > 0 && box->currentIndex() < 0)
        box->setCurrentIndex(0);
}

int listIndex(const QComboBox *box) {
    // An empty or unselected list has index -1, which is turned into 0 so that it counts as the
    // first file type.
    return box ? std::max(box->currentIndex(), 0) : 0;
}
} // namespace

void frmDBSettings::setDBEditorLauncher(DBEditorLauncher launcher) {
    editorLauncher() = std::move(launcher);
}

// Form_Load.
frmDBSettings::frmDBSettings(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    m_settings = std::make_unique<clsDBSettings>();
    m_initialAddress = std::make_unique<clsDBAddress>();
    m_events = std::make_shared<clsEventQueue>();
    {
        clsEventLock lock(m_events);
        step([&] {
            QtListControl dsn(ui.cboODBCDataSource);
            modDataSourceOleODBC::fillBoxWithODBCDataSources(&dsn, 0, QString());
        });
        step([&] {
            QtListControl kinds(ui.cboDataSourceType);
            modDataSource::fillBoxWithDataSourceTypes(&kinds);
        });
        step([&] {
            QtListControl excel(ui.cboExcelFileType);
            modDataSourceExcel::fillBoxWithVersions(&excel);
            QtListControl dbase(ui.cboDbaseFileType);
            modDataSourceDbase::fillBoxWithVersions(&dbase);
            QtListControl foxpro(ui.cboFoxproFileType);
            modDataSourceFoxpro::fillBoxWithFileTypes(&foxpro);
        });
        step([&] { modL10::localizeForm(this); });
    }
    ui.lblNoTables->hide();
    // The kind list keeps its width while the New button comes and goes with the kind.
    QSizePolicy keep = ui.cmdNewDatabase->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui.cmdNewDatabase->setSizePolicy(keep);
    ui.stkDataSource->setCurrentIndex(0);
    ui.SSTab1->setCurrentIndex(kTabDataSource);
    showDataSourcePage(0);
    // The launcher is tested once, here, so it must be set before the dialog is built for the View
    // button to work.
    ui.cmdView->setEnabled(bool(editorLauncher()));

    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { cmdHelp_Click(); });
    connect(ui.cmdNewDatabase, &QPushButton::clicked, this, [this] { cmdNewDatabase_Click(); });
    connect(ui.cmdBuild, &QPushButton::clicked, this, [this] { cmdBuild_Click(); });
    connect(ui.cmdDSNAdmin, &QPushButton::clicked, this, [this] { cmdDSNAdmin_Click(); });
    connect(ui.cmdTestConnection, &QPushButton::clicked, this,
            [this] { cmdTestConnection_Click(); });
    connect(ui.cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(ui.cmdDefineTextFormat, &QPushButton::clicked, this,
            [this] { cmdDefineTextFormat_Click(); });
    for (int32_t kind : {1, 2, 3, 4, 5, 6, 7, 9}) {
        // The button is found by its object name, such as "cmdBrowse5" for kind 5. A renamed
        // button would be skipped without an error and simply do nothing.
        auto *browse = findChild<QPushButton *>(QStringLiteral("cmdBrowse%1").arg(kind));
        if (browse)
            connect(browse, &QPushButton::clicked, this, [this, kind] { cmdBrowse_Click(kind); });
    }
    // A pick of the user (activated), and a selection made by the program while the events are
    // not locked (the kind after New, the FoxPro file type after Browse).
    connect(ui.cboDataSourceType, &QComboBox::currentIndexChanged, this, [this] {
        // showDBAddress selects the kind under the lock and brings up the page itself, so the
        // handler has to stay out of the way then.
        if (m_events->areEventsLocked()) return;
        showDataSourcePage(getSelectedDataSourceType());
    });
    connect(ui.cboExcelFileType, &QComboBox::currentIndexChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        updateTableSourceTab(2);
    });
    connect(ui.cboFoxproFileType, &QComboBox::currentIndexChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        updateAuthenticationTab(5, listIndex(ui.cboFoxproFileType));
        updateTableSourceTab(5);
    });
    connect(ui.cboLinkedTable, &QComboBox::currentIndexChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        // A pick is applied to the working copy at once, without waiting for OK. Index -1 means
        // the list has no selection, and there is no table to link.
        if (ui.cboLinkedTable->currentIndex() >= 0)
            step([&] { m_settings->linkToTable(ui.cboLinkedTable->currentText()); });
    });
    connect(ui.SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        // The signal arrives after the tab has changed and carries only the new index, so the tab
        // that was left is remembered in m_currentTab.
        const int previous = m_currentTab;
        m_currentTab = ui.SSTab1->currentIndex();
        SSTab1_Click(previous);
    });
    setMinimumSize(QSize(511, 370)); // 7665 x 5550 twips
}

// Form_Unload.
frmDBSettings::~frmDBSettings() = default;

void frmDBSettings::setDBSettings(clsDBSettings *settings, bool documentLinkedWithDB) {
    if (!settings) return;
    try {
        // The caller's settings are copied, and the address and table they came with are kept
        // apart. cmdOk_Click compares against these to decide whether a linked document needs a
        // question before its source changes.
        m_settings->assignObject(*settings);
        m_initialAddress->assignObject(*settings->getDBAddress());
        m_initialLinkedTable = settings->getLinkedTable();
        m_documentLinkedWithDB = documentLinkedWithDB;
        showSettings(*m_settings);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmDBSettings.setDBSettings"), 5);
    }
}

void frmDBSettings::showSettings(clsDBSettings &settings) {
    step([&] { showDBAddress(*settings.getDBAddress()); });
    step([&] { showAccount(*settings.getDBAddress()); });
    step([&] {
        if (m_settings->isLinked()) fillLinkedTableList(settings);
    });
}

void frmDBSettings::showDBAddress(const clsDBAddress &address) {
    // The order matters: the kind is selected and its page shown first, then the fields are
    // filled. The lock keeps the list handlers from reacting to values that are only half in
    // place.
    clsEventLock lock(m_events);
    const int32_t kind = address.getDataSourceType();
    selectDataSourceType(kind);
    resetDataSourcePages(kind);
    showConnectionSettings(address);
    ui.chkReadOnly->setChecked(address.getIsReadOnly());
    ui.chkUseOleBmp->setChecked(address.getUseOleBmp());
}

void frmDBSettings::showAccount(const clsDBAddress &address) {
    ui.txtUserID->setText(address.getUserID());
    ui.txtUserPassword->setText(address.getUserPassword());
}

void frmDBSettings::selectDataSourceType(int32_t kind) {
    if (ui.cboDataSourceType->count() > 0) selectByItemData(ui.cboDataSourceType, kind);
}

void frmDBSettings::resetDataSourcePages(int32_t kind) {
    showDataSourcePage(kind);
}

void frmDBSettings::showConnectionSettings(const clsDBAddress &address) {
    clsEventLock lock(m_events);
    const int32_t kind = address.getDataSourceType();
    const QString s = address.getConnectionSettings();
    // Undoes what getConnectionSettingsFromPage does for the same kind, so a change in one switch
    // usually needs its match in the other. Kind 0 has no field to fill, as its path comes from
    // the program.
    switch (kind) {
    case 1:
    case 3:
    case 7:
    case 9:
        fileBox(kind)->setText(s);
        break;
    case 10:
        ui.txtConnectionString->setText(s);
        break;
    case 2:
        ui.cboExcelFileType->setCurrentIndex(modDataSourceExcel::getFileTypeFromSettings(s));
        ui.txtFileName2->setText(modDataSourceExcel::getPathFromSettings(s));
        break;
    case 4:
        ui.cboDbaseFileType->setCurrentIndex(modDataSourceDbase::getFileTypeFromSettings(s));
        ui.txtFileName4->setText(modDataSourceDbase::getPathFromSettings(s));
        break;
    case 5:
        // The FoxPro file type is not stored in the settings but read off the file name: a path
        // ending in ".dbf" selects type 1, anything else type 0.
        ui.cboFoxproFileType->setCurrentIndex(
            modFileOperations::getFileExtension(s) == QLatin1String("dbf") ? 1 : 0);
        ui.txtFileName5->setText(s);
        break;
    case 8: {
        // The name is matched whole but without regard to case. A source that is not in the list
        // leaves the selection as it was.
        const int position = ui.cboODBCDataSource->findText(s, Qt::MatchFixedString);
        if (position >= 0) ui.cboODBCDataSource->setCurrentIndex(position);
        break;
    }
    default:
        break;
    }
    // The page was shown before the file type lists held this address's values, so the button and
    // both tabs are worked out again now.
    updateNewDatabaseButton(kind);
    updateAuthenticationTab(kind, modDataSource::getFileType(&address));
    updateTableSourceTab(kind);
}

void frmDBSettings::showDataSourcePage(int32_t kind) {
    // The kind is used directly as a page index, so a value outside 0 to 10 is ignored and the
    // shown page stays.
    if (kind < 0 || kind > kLastKind) return;
    ui.stkDataSource->setCurrentIndex(kind);
    updateNewDatabaseButton(kind);
    updateAuthenticationTab(kind, getSelectedFileType(kind));
    updateTableSourceTab(kind);
    m_shownPage = kind;
}

void frmDBSettings::updateNewDatabaseButton(int32_t kind) {
    // New makes a file of kind 1, and it is offered from the sample database page as well;
    // cmdNewDatabase_Click then switches the kind to 1.
    ui.cmdNewDatabase->setVisible(kind == 0 || kind == 1);
}

void frmDBSettings::updateAuthenticationTab(int32_t kind, int32_t fileType) {
    ui.SSTab1->setTabEnabled(1, modDataSource::supportsAuthentication(kind, fileType));
}

void frmDBSettings::updateTableSourceTab(int32_t kind) {
    // For a source that counts as a folder the table tab is disabled. The answer can depend on the
    // file type, which is why changing the Excel or FoxPro type calls this again.
    ui.SSTab1->setTabEnabled(kTabTableSource,
                             !modDataSource::isFolderDataSource(kind, getSelectedFileType(kind)));
}

int32_t frmDBSettings::getSelectedFileType(int32_t kind) const {
    const QComboBox *box = fileTypeBox(kind);
    return box ? listIndex(box) : 0;
}

int32_t frmDBSettings::getSelectedDataSourceType() const {
    if (ui.cboDataSourceType->count() == 0 || ui.cboDataSourceType->currentIndex() < 0) return 0;
    return ui.cboDataSourceType->currentData().toInt();
}

QLineEdit *frmDBSettings::fileBox(int32_t kind) const {
    // The lookup depends on the object names in the form: kind 3 finds "txtFileName3". It gives
    // null for a kind without such a box, so callers must test the result or pass only kinds that
    // have one.
    return findChild<QLineEdit *>(QStringLiteral("txtFileName%1").arg(kind));
}

QComboBox *frmDBSettings::fileTypeBox(int32_t kind) const {
    switch (kind) {
    case 2:
        return ui.cboExcelFileType;
    case 4:
        return ui.cboDbaseFileType;
    case 5:
        return ui.cboFoxproFileType;
    case 6:
        return ui.cboFileType6;
    default:
        return nullptr;
    }
}

QString frmDBSettings::getConnectionSettingsFromPage(int32_t kind) const {
    // Kinds 2 and 4 pack the file type and the path into one string, which showConnectionSettings
    // takes apart again. The other file kinds store the bare path, and a kind not listed gives an
    // empty string.
    switch (kind) {
    case 0:
        return modFilePaths::getSampleDBPath();
    case 1:
    case 3:
    case 5:
    case 7:
    case 9:
        return fileBox(kind)->text().trimmed();
    case 2:
        return modDataSourceExcel::makeConnectionSettings(listIndex(ui.cboExcelFileType),
                                                          ui.txtFileName2->text().trimmed());
    case 4:
        return modDataSourceDbase::makeConnectionSettings(listIndex(ui.cboDbaseFileType),
                                                          ui.txtFileName4->text().trimmed());
    case 8:
        return ui.cboODBCDataSource->currentText().trimmed();
    case 10:
        return ui.txtConnectionString->text().trimmed();
    default:
        return QString();
    }
}

void frmDBSettings::writePageToDBAddress(clsDBAddress &address) {
    const int32_t kind = getSelectedDataSourceType();
    // The kind and the settings must be written before the authentication test, because
    // getFileType reads the file type from the address itself.
    address.setDataSourceType(kind);
    address.setConnectionSettings(getConnectionSettingsFromPage(kind));
    if (modDataSource::supportsAuthentication(kind, modDataSource::getFileType(&address))) {
        address.setUserID(ui.txtUserID->text().trimmed());
        address.setUserPassword(ui.txtUserPassword->text().trimmed());
    } else {
        // A user name and password typed for another kind are cleared, so they do not stay in an
        // address that makes no use of them.
        address.setUserID(QString());
        address.setUserPassword(QString());
    }
    address.setIsReadOnly(ui.chkReadOnly->isChecked());
    address.setUseOleBmp(ui.chkUseOleBmp->isChecked());
}

// Validation.

void frmDBSettings::failFileCheck(QLineEdit *box) {
    // Shows the message, then brings the file box into view with its text selected, so that typing
    // replaces the wrong path.
    modMSGDB::showInvalidDataSourceMsg();
    ui.SSTab1->setCurrentIndex(kTabDataSource);
    if (box) {
        box->setFocus();
        box->selectAll();
    }
}

bool frmDBSettings::validFileDataSource(int32_t kind, const QString &procedure) {
    QLineEdit *box = fileBox(kind);
    try {
        // The trimmed path is written back into the box, so what the user sees is what was
        // checked. The file must exist before its extension is looked at.
        box->setText(box->text().trimmed());
        const QString path = box->text();
        bool valid = modFileOperations::doesFileExist(path);
        if (valid) {
            const QString extension = modFileOperations::getFileExtension(path);
            switch (kind) {
            case 1: {
                // The backend is chosen by the file's first bytes: a SQLite file of any name.
                QFile file(path);
                // An "mdb" extension is enough by itself and the file is not opened. Otherwise the
                // first 16 bytes must match: 15 characters and a closing zero byte, which is why
                // the length is given explicitly.
                valid = extension == QLatin1String("mdb") ||
                        (file.open(QIODevice::ReadOnly) &&
                         file.read(16) == QByteArray("SQLite format 3\0", 16));
                break;
            }
            case 2:
                valid = extension == QLatin1String("xls");
                break;
            case 4:
                valid = extension == QLatin1String("dbf");
                break;
            case 5:
                // The extension has to agree with the chosen file type: type 1 needs "dbf" and
                // type 0 needs "dbc". With type 0 selected, "orders.dbf" is refused.
                valid = listIndex(ui.cboFoxproFileType) == 1 ? extension == QLatin1String("dbf")
                                                             : extension == QLatin1String("dbc");
                break;
            case 7:
                valid = extension == QLatin1String("dsn");
                break;
            case 9:
                valid = extension == QLatin1String("udl");
                break;
            default:
                // A text file, kind 3, may have any extension; it only has to exist.
                break;
            }
        }
        if (!valid) failFileCheck(box);
        return valid;
    } catch (const std::exception &) {
        modMisc::reportError(procedure, 5);
        return false;
    }
}

bool frmDBSettings::validSampleDataSource() {
    if (modFileOperations::doesFileExist(modFilePaths::getSampleDBPath())) return true;
    modMSGFile::showSampleDatabaseNotFoundMsg();
    ui.SSTab1->setCurrentIndex(kTabDataSource);
    return false;
}

bool frmDBSettings::validTextDataSource() {
    return validFileDataSource(3, QStringLiteral("frmDBSettings.validTextDataSource"));
}

bool frmDBSettings::isDataSourceValid() {
    switch (getSelectedDataSourceType()) {
    case 0:
        return validSampleDataSource();
    case 1:
        return validFileDataSource(1, QStringLiteral("frmDBSettings.validAccessDataSource"));
    case 2:
        return validFileDataSource(2, QStringLiteral("frmDBSettings.validExcelDataSource"));
    case 3:
        return validTextDataSource();
    case 4:
        return validFileDataSource(4, QStringLiteral("frmDBSettings.validDbaseDataSource"));
    case 5:
        return validFileDataSource(5, QStringLiteral("frmDBSettings.validFoxproDataSource"));
    case 7:
        return validFileDataSource(7, QStringLiteral("frmDBSettings.validODBCDataSourceFile"));
    case 9:
        return validFileDataSource(9, QStringLiteral("frmDBSettings.validDataLinkFileDataSource"));
    case 8:
    case 10:
        // An ODBC source name or a free connection string names no file to check here, so an error
        // in it shows up only when the connection is opened.
        return true;
    default:
        // A kind without a check, such as 6, is refused without a message, so neither OK nor the
        // table tab goes on with it.
        return false;
    }
}

// Browse.

QString frmDBSettings::browseForDataSourceFile(const QString &text) {
    // Cancelling or failing returns the text that came in, so the caller can put the result into
    // the box without testing it.
    try {
        const auto preferences = modMisc::getPreferences();
        QString folder = preferences ? preferences->getWorkingDirectory() : QString();
        if (!text.isEmpty()) {
            const QFileInfo info(text);
            // The dialog starts in the folder of the named file, or in the named folder itself. If
            // the text is neither, the working directory from the preferences is used.
            if (modFileOperations::doesFileExist(text)) {
                folder = info.absolutePath();
            } else if (modFileOperations::doesFolderExist(text)) {
                folder = text;
            }
        }
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        OpenDialogRequest request;
        request.owner = this;
        request.title = modL10::localizeString(QStringLiteral("Select file data source..."));
        request.startFolder = folder; // the dialog shows the folder of the named file
        const QStringList pieces =
            modDataSource::getDataSourceFileFilter(getSelectedDataSourceType())
                .split(QLatin1Char('|'));
        // The filter text alternates captions and patterns: "A|*.a|B|*.b" splits into four pieces
        // and gives two filters. A last piece without a partner is left out.
        for (int i = 0; i + 1 < pieces.size(); i += 2)
            request.filters.emplace_back(modL10::localizeString(pieces[i]), pieces[i + 1]);
        QString chosen;
        fileDialogService().runOpenDialog(request, [&chosen](ICommonDialogWindow *window,
                                                             CommonDialogEvent event) {
            // "chosen" is filled only for a file that exists, so an empty value afterwards means
            // that nothing was picked. A relative name counts from the folder shown: "a.mdb" in
            // "C:/data" becomes "C:/data/a.mdb".
            if (event != CommonDialogEvent::FileOk || !window) return 0;
            const QString typed = window->fileNameText();
            const QString path =
                QFileInfo(typed).isAbsolute() ? typed : QDir(window->folderPath()).filePath(typed);
            if (!modFileOperations::doesFileExist(path)) return 1; // the file must exist
            chosen = path;
            return 0;
        });
        if (chosen.isEmpty()) return text;
        // The folder of the chosen file becomes the working directory, where the next browse from
        // an empty box starts.
        if (preferences) preferences->setWorkingDirectory(QFileInfo(chosen).absolutePath());
        return chosen;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("cmdBrowse_Click"), 5);
        return text;
    }
}

void frmDBSettings::cmdBrowse_Click(int32_t kind) {
    QLineEdit *box = fileBox(kind);
    if (!box) return;
    box->setText(browseForDataSourceFile(box->text()));
    // Makes the FoxPro type follow the picked file, since validFileDataSource would refuse a pair
    // that disagrees. The change of index also runs the list's handler, which updates the two
    // tabs.
    if (kind == 5 && modFileOperations::doesFileExist(box->text())) {
        const QString extension = modFileOperations::getFileExtension(box->text());
        if (extension == QLatin1String("dbf") && ui.cboFoxproFileType->currentIndex() != 1)
            ui.cboFoxproFileType->setCurrentIndex(1);
        else if (extension == QLatin1String("dbc") && ui.cboFoxproFileType->currentIndex() != 0)
            ui.cboFoxproFileType->setCurrentIndex(0);
    }
}

// The linked-table list.

void frmDBSettings::fillLinkedTableList(clsDBSettings &settings) {
    // Without the lock, filling the list would fire its handler and link the working copy to
    // whichever table became current on the way.
    clsEventLock lock(m_events);
    if (!settings.isLinked()) return;
    if (const auto connection = settings.getDBConnection()) {
        QtListControl tables(ui.cboLinkedTable);
        connection->fillBoxWithTableList(&tables, settings.getLinkedTable());
    }
    // The message depends on what the list holds now, so it also appears when no connection was
    // available and the list is empty.
    showNoTablePresentMessageInTableTab(ui.cboLinkedTable->count() == 0);
}

void frmDBSettings::showNoTablePresentMessageInTableTab(bool show) {
    // The table controls and the "no tables" label take turns: exactly one of the two groups is
    // made visible.
    try {
        ui.lblLinkedTable->setVisible(!show);
        ui.cboLinkedTable->setVisible(!show);
        ui.lblLinkedTableTitle->setVisible(!show);
        ui.lblLinkedTableNote->setVisible(!show);
        ui.lblNoTables->setVisible(show);
        ui.lblNoTables->setText(modCaptions::getNoTablesPresentCaption());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmDBSettings.showNoTablePresentMessageInTableTab"),
                             5);
    }
}

// OK, Cancel, Help.

void frmDBSettings::saveSettingsAsPreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setDBAddress(m_settings->getDBAddress());
    preferences->setLinkedTable(m_settings->getLinkedTable());
}

void frmDBSettings::cmdOk_Click() {
    try {
        if (!isDataSourceValid()) return;
        clsDBAddress backup;
        // The address is copied before the page overwrites it, so that a refused OK can bring it
        // back.
        backup.assignObject(*m_settings->getDBAddress());
        writePageToDBAddress(*m_settings->getDBAddress());
        const int32_t kind = m_settings->getDBAddress()->getDataSourceType();
        // Kinds that require a reconnect drop what is open and connect afresh; for the others it
        // is enough that a connection can be had. A failure only shows its message here, and
        // isLinked decides below whether OK may go on.
        if (modDataSource::requiresReconnect(kind)) {
            if (!m_settings->resetConnection())
                modMessages::showErrorMsg(m_settings->readErrorMessage());
        } else if (!m_settings->getDBConnection()) {
            modMessages::showErrorMsg(m_settings->readErrorMessage());
        }
        bool accept = false;
        if (m_settings->isLinked()) {
            // A document without linked fields accepts any source. Otherwise an unchanged address
            // with the table "Orders" against "orders" passes silently, another table asks about
            // the table, and another address asks about the database.
            if (!m_documentLinkedWithDB)
                accept = true;
            else if (m_settings->getDBAddress()->isSameAs(*m_initialAddress))
                accept = m_settings->getLinkedTable().compare(m_initialLinkedTable,
                                                              Qt::CaseInsensitive) == 0 ||
                         modMSGDB::showChangeAssociatedTableMsg();
            else
                accept = modMSGDB::showChangeDatabaseSettingsMsg();
        }
        if (!accept) {
            // The user declined or no link came about: the old address returns and the dialog
            // stays open for another try.
            m_settings->setDBAddress(&backup);
            return;
        }
        step([&] { saveSettingsAsPreferences(); });
        m_exitStatus = true;
        hide();
        QDialog::accept();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmDBSettings.cmdOk_Click"), 5);
    }
}

void frmDBSettings::cmdCancel_Click() {
    reject();
}

void frmDBSettings::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}

// Tabs.

void frmDBSettings::showCurrentTab(int tab) {
    if (ui.SSTab1->currentIndex() == tab) return;
    // The blocker below silences the handler that normally records the current tab, so it has to
    // be recorded by hand.
    m_currentTab = tab; // the change below is the action's own, not the user's
    const QSignalBlocker blocker(ui.SSTab1);
    ui.SSTab1->setCurrentIndex(tab);
}

void frmDBSettings::SSTab1_Click(int previousTab) {
    // Only entering the table tab from another one does any work. If that fails, the user goes
    // back to the tab they came from, unless a failed check has already moved them elsewhere.
    if (ui.SSTab1->currentIndex() == kTabTableSource && previousTab != kTabTableSource) {
        if (!enterTableSourceTab() && ui.SSTab1->currentIndex() == kTabTableSource)
            showCurrentTab(previousTab);
    }
}

// The connection actions.

bool frmDBSettings::enterTableSourceTab() {
    // An invalid page: its check has made the Data Source tab current.
    if (!isDataSourceValid()) {
        // Covers the failures that leave the tab alone, such as a kind without a check. If the
        // check has already switched tabs, this does nothing.
        showCurrentTab(kTabDataSource);
        return false;
    }
    clsDBAddress backup;
    backup.assignObject(*m_settings->getDBAddress());
    writePageToDBAddress(*m_settings->getDBAddress());
    const int32_t kind = m_settings->getDBAddress()->getDataSourceType();
    const bool reconnect = modDataSource::requiresReconnect(kind);
    bool connected = true;
    // The reset comes first, so that the connection asked for next is opened with the values just
    // written.
    if (reconnect && !m_settings->resetConnection()) connected = false;
    if (connected && !m_settings->getDBConnection()) connected = false;
    if (!connected) {
        if (!m_settings->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(m_settings->readErrorMessage());
        // Entry failed, so the working copy gets back the address it had before the page was
        // written into it.
        m_settings->setDBAddress(&backup);
        return false;
    }
    // With the same address and no reconnect, the list is left as it is and a table already picked
    // stays selected.
    if (!m_settings->getDBAddress()->isSameAs(backup) || reconnect)
        fillLinkedTableList(*m_settings);
    return true;
}

void frmDBSettings::cmdTestConnection_Click() {
    // The test borrows the working copy: the page is written into it, tried, and replaced by this
    // backup at the end. The restore stands after the try block, so it also runs when the test
    // throws.
    clsDBAddress backup;
    backup.assignObject(*m_settings->getDBAddress());
    try {
        writePageToDBAddress(*m_settings->getDBAddress());
        if (m_settings->getDBConnection())
            modMSGDB::showTestConnectionSucceededMsg();
        else if (!m_settings->peekErrorMessage().isEmpty())
            modMSGDB::showTestConnectionFailedMsg(m_settings->readErrorMessage());
        else
            modMSGDB::showTestConnectionUnknownErrorMsg();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmDBSettings.cmdTestConnection_Click"), 5);
    }
    m_settings->setDBAddress(&backup);
}

void frmDBSettings::cmdBuild_Click() {
    // The prompt edits a local copy, and the box changes only when the prompt reports success.
    QString s = ui.txtConnectionString->text();
    if (modDataSourceOleODBC::showOleDBPrompt(quintptr(winId()), s))
        ui.txtConnectionString->setText(s);
}

void frmDBSettings::cmdDSNAdmin_Click() {
    if (!modDataSourceOleODBC::showDSNAdmin(quintptr(winId()))) return;
    // The shown name is read before the list is refilled and handed to the fill, since the
    // administrator may have added or removed sources.
    const QString shown = ui.cboODBCDataSource->currentText();
    clsEventLock lock(m_events);
    QtListControl dsn(ui.cboODBCDataSource);
    modDataSourceOleODBC::fillBoxWithODBCDataSources(&dsn, 0, shown);
}

void frmDBSettings::cmdView_Click() {
    if (!isDataSourceValid()) return;
    viewData();
}

void frmDBSettings::viewData() {
    // The dialog's own connection is closed before a second one is opened for the editor on what
    // may be the same file.
    if (const auto connection = m_settings->getDBConnection()) connection->closeConnection();
    const auto document = documentWithDBSettings();
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
    // The page goes into the settings of a separate document, so viewing the data leaves the
    // address in m_settings unchanged. The launcher is called only once that document has a
    // connection.
    writePageToDBAddress(*settings->getDBAddress());
    settings->linkToTable(m_settings->getLinkedTable());
    if (settings->getDBConnection()) {
        if (editorLauncher()) editorLauncher()(document);
    } else if (!settings->peekErrorMessage().isEmpty()) {
        modMessages::showErrorMsg(settings->readErrorMessage());
    }
}

void frmDBSettings::cmdDefineTextFormat_Click() {
    // The file must exist before its format can be defined. If the format dialog reports failure,
    // the path is treated as the cause and selected for correction.
    if (!validTextDataSource()) return;
    if (!modDialogs::showDefineTextFormatDialog(ui.txtFileName3->text(), this)) {
        modMSGFile::showInvalidTextFilePathMsg();
        ui.txtFileName3->setFocus();
        ui.txtFileName3->selectAll();
    }
}

// New: an empty database file (a SQLite file, which the data layer opens as an Access
// database). A file it replaces is copied aside first and put back whenever the new one cannot
// be made or connected, so that a failure never costs the user the file they chose to replace.
void frmDBSettings::cmdNewDatabase_Click() {
    std::unique_ptr<clsTmpFile> backup;
    bool originalRemoved = false;
    QString path;
    auto restore = [&] {
        // Does nothing until the user's file has really been removed, so a failure before that
        // point cannot touch the original.
        if (!originalRemoved || !backup) return;
        // Whatever the failed attempt left at the path is deleted first, then the saved copy is
        // put in its place.
        modFileOperations::deleteFile(path);
        modFileOperations::copyFileAPI(backup->getFileName(), path);
    };
    try {
        SaveDialogRequest dialog;
        dialog.owner = this;
        path = getNewDatabaseFileName(dialog);
        if (path.isEmpty()) return;
        if (modFileOperations::doesFileExist(path)) {
            backup = std::make_unique<clsTmpFile>();
            // If no copy could be made, the action stops while the original is still untouched.
            if (backup->getFileName().isEmpty() ||
                !modFileOperations::copyFileAPI(path, backup->getFileName()))
                return;
            modFileOperations::deleteFile(path);
            // Success is judged by whether the file is gone. One that is still there, for example
            // because another program holds it open, ends the action with a message.
            if (modFileOperations::doesFileExist(path)) {
                modMSGFile::showDatabaseAccessDeniedMsg(path);
                return;
            }
            originalRemoved = true;
        }
        if (!modDatabase::createAccessDatabase(path)) {
            restore();
            return;
        }
        // Creating the file is not enough: it must also connect, or the replaced file comes back.
        if (!createNewDatabaseDocument(path)) {
            restore();
            return;
        }
        ui.txtFileName1->setText(path);
        // This selection is made without the event lock on purpose: if the kind changes, the
        // handler runs and shows the page with the new path.
        selectDataSourceType(1);
    } catch (const std::exception &) {
        restore();
        modMisc::reportError(QStringLiteral("cmdNewDatabase_Click"), 5);
    }
}

// Tries the new file through a temporary document, so m_settings does not change. The address is
// writable, as the editor is about to work on the database.
bool frmDBSettings::createNewDatabaseDocument(const QString &path) {
    clsDBAddress address;
    address.setDataSourceType(1);
    address.setConnectionSettings(path);
    address.setIsReadOnly(false);
    address.setUseOleBmp(true);
    const auto document = documentWithDBSettings();
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
    settings->setDBAddress(&address);
    // A missing link here means that the new file could not be connected; returning false makes
    // the caller restore the replaced file.
    if (!settings->isLinked()) {
        modMSGDB::showCreateAccessFileErrorMsg();
        return false;
    }
    if (editorLauncher()) {
        editorLauncher()(document);
        // Runs after the launcher has returned and before the table list is read from the same
        // settings.
        step([&] { settings->synchronizeForEditing(); });
    }
    // The list comes from the temporary settings, as m_settings still points to the old source. It
    // has to be filled before the connection is closed below.
    fillLinkedTableList(*settings);
    // The connection of the temporary document ends with it.
    if (const auto connection = settings->getDBConnection()) connection->closeConnection();
    return true;
}
