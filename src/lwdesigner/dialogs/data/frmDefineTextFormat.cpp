/*
 * Lets the user describe how a delimited or fixed-length text file is to be read, and keeps that
 * description in the schema file that goes with it. setTextFileName has to succeed first: it backs
 * up an existing schema file, reads the settings into m_textSchema and fills the pages from them.
 * After that the handlers wired in connectHandlers carry the user's changes into m_textSchema, and
 * stay quiet while the code itself fills the controls under an event lock. The preview, the field
 * scan and OK write m_textSchema to the real schema file, because the text driver takes its
 * settings from there. The destructor therefore puts the former state back unless OK succeeded.
 */
#include "frmDefineTextFormat.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsField.h"
#include "database/modDataSourceText.h"
#include "database/modDate.h"
#include "database/widgets/modDatabaseGrids.h"
#include "database/widgets/modFlexGrid.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/clsTmpFile.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modDefaults.h"
#include "foundation/modFileOperations.h"
#include "foundation/modLocale.h"
#include "foundation/modStringHandler.h"
#include "modDialogsFileContents.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/TextFileFormat.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/FocusValidation.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modMSGDB.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QDate>
#include <QKeyEvent>
#include <QTimer>
#include <iterator>

namespace {
// Positions in the lists and the tab control of the form. The position in the text format list is
// also the value the schema stores, so reordering that list would change the meaning of saved
// formats.
constexpr int kFixedLength = 3;
constexpr int kOtherDelimiter = 2;
constexpr int kOtherIdentifier = 3;
constexpr int kPreviewPage = 5;
const QString kDoubleQuote = QStringLiteral("\"");
const QString kApostrophe = QStringLiteral("'");
// The word the schema holds when texts have no identifier; selectTextIdentifier treats an empty
// identifier the same way.
const QString kNone = QStringLiteral("None");

// Only the ASCII letters and digits count, so an accented letter is still accepted as a delimiter
// or identifier.
bool isLetterOrDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isMemo(int32_t type) {
    return type == 201 || type == 203;
}

// A field the text driver found, in the types the dialog offers: a date column (reported as a
// timestamp) is a DateTime, a text a Text, a long text a Memo.
int16_t offeredType(int16_t type) {
    // The long text test comes before the plain text test, so that a type both of them accept
    // becomes a Memo and not a Text. Types that match none of the tests, such as numbers, pass
    // through unchanged.
    if (modDBDataTypes::isDateDataType(type)) return 7;
    if (modDBDataTypes::isLongTextDataType(type)) return 203;
    if (modDBDataTypes::isTextDataType(type)) return 202;
    return type;
}

// A value of the preview as the user reads it: dates as the records grid shows them (the
// session's short date, with the time when there is one), flags as True or False.
QString previewText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return modLocale::formatGeneralDate(value);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// The sample date, in the year-month-day form handed to the modDate functions for the list of
// formats and for the preview label.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The character sets offered: the two of the text driver's own names, UTF-8, Unicode and the
// code pages the reader converts, each written into "schema.ini" as the set and code page given.
struct CharacterSetEntry {
    const char *caption;
    int32_t set;
    // Tells entries apart only within set 3; for the other sets characterSetEntryOf does not
    // compare it.
    const char *codePage = "";
};
// The order here is the order of the list on the form: a list position is used directly as an
// index into this array, and positions from its size (24) upward mean an entry added for a code
// page not offered here.
constexpr CharacterSetEntry kCharacterSets[] = {
    {"ANSI", 0},
    {"OEM", 1},
    {"UTF-8", 3, "65001"},
    {"UNICODE", 2},
    {"1250 (Windows-1250)", 3, "1250"},
    {"1251 (Windows-1251)", 3, "1251"},
    {"1252 (Windows-1252)", 3, "1252"},
    {"1253 (Windows-1253)", 3, "1253"},
    {"1254 (Windows-1254)", 3, "1254"},
    {"1255 (Windows-1255)", 3, "1255"},
    {"1256 (Windows-1256)", 3, "1256"},
    {"1257 (Windows-1257)", 3, "1257"},
    {"1258 (Windows-1258)", 3, "1258"},
    {"437 (DOS Latin US)", 3, "437"},
    {"850 (DOS Latin 1)", 3, "850"},
    {"852 (DOS Latin 2)", 3, "852"},
    {"866 (DOS Cyrillic)", 3, "866"},
    {"28591 (ISO-8859-1)", 3, "28591"},
    {"28592 (ISO-8859-2)", 3, "28592"},
    {"28595 (ISO-8859-5)", 3, "28595"},
    {"28597 (ISO-8859-7)", 3, "28597"},
    {"28605 (ISO-8859-15)", 3, "28605"},
    {"20866 (KOI8-R)", 3, "20866"},
    {"10000 (Mac Roman)", 3, "10000"},
};
// Has to stay the position of the UTF-8 row in kCharacterSets; inserting a row above that one
// means changing it.
constexpr int kUtf8Entry = 2;

// The entry of a set as read: UTF-8 however a file names it.
int characterSetEntryOf(int32_t set, const QString &codePage) {
    const QString page = codePage.trimmed();
    if (set == 3 && (page == QLatin1String("65001") ||
                     page.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
                     page.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0))
        return kUtf8Entry;
    // Set 3 with page "1252" gives entry 6, while set 0 gives entry 0 whatever the page. A set 3
    // page that is not in the table gives -1, and the caller then adds an entry of its own for it.
    for (int i = 0; i < int(std::size(kCharacterSets)); ++i)
        if (kCharacterSets[i].set == set &&
            (set != 3 || page == QLatin1String(kCharacterSets[i].codePage)))
            return i;
    return -1;
}
} // namespace

// Fills the lists and wires the handlers but loads no file; the dialog has nothing to edit until
// setTextFileName succeeds.
frmDefineTextFormat::frmDefineTextFormat(QWidget *parent)
    : QDialog(parent), m_tmpSchemaFile(std::make_unique<clsTmpFile>()),
      m_dbSettings(std::make_unique<clsDBSettings>()),
      m_eventQueue(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Held to the end of the constructor, so that handlers connected below do not write
    // half-filled controls into m_textSchema.
    clsEventLock lock(m_eventQueue);
    QtListControl dates(ui.cboDateFormat);
    modDate::fillBoxWithDateFormats(&dates, today(), 4);
    QtListControl types(ui.cboFieldType);
    modDataSourceText::fillBoxWithColumnTypes(&types);
    QtListControl positive(ui.cboCurrPositiveFormat);
    modDataSourceText::fillBoxWithCurrencyPositiveFormats(&positive, QStringLiteral("$"), 0);
    QtListControl negative(ui.cboCurrNegativeFormat);
    modDataSourceText::fillBoxWithCurrencyNegativeFormats(&negative, QStringLiteral("$"), 0);
    ui.ucstNumberDecimalDigits->initializeValues(0, 9, 1, false);
    ui.ucstCurrencyDecimalDigits->initializeValues(0, 9, 1, false);
    ui.cmdAdd->setIcon(modIcons::getIcon(QStringLiteral("ADD FIELD")));
    ui.cmdRemove->setIcon(modIcons::getIcon(QStringLiteral("DELETE FIELD")));
    ui.cmdUp->setIcon(modIcons::getIcon(QStringLiteral("MOVE UP")));
    ui.cmdDown->setIcon(modIcons::getIcon(QStringLiteral("MOVE DOWN")));
    ui.cmdRename->setIcon(modIcons::getIcon(QStringLiteral("RENAME FIELD")));
    ui.SSTab1->setCurrentIndex(0);
    // Its six tabs show whole, none behind scroll buttons: the window is as wide as they need
    // in the user's language, which leaves room on any screen.
    ui.SSTab1->setUsesScrollButtons(false);
    ui.SSTab1->setElideMode(Qt::ElideNone);
    // Comes after the tab has been set to its first page, so that call cannot reach onTabChanged.
    connectHandlers();
    modL10::localizeForm(this);
    // The names of character sets are never translated.
    ui.cboCharacterSet->clear();
    // Filled after localizeForm has run, which keeps the captions out of its reach. The entries
    // are added in array order, as onCharacterSetPicked relies on.
    for (const CharacterSetEntry &entry : kCharacterSets)
        ui.cboCharacterSet->addItem(QString::fromLatin1(entry.caption));
}

// Closing the dialog in any way but a successful OK ends here with the schema file put back, since
// a preview or a scan may already have overwritten it. The backup file is still there, because
// members are destroyed only after this body has run.
frmDefineTextFormat::~frmDefineTextFormat() {
    if (modFileOperations::doesFileExist(m_textFileName) && !m_isAccepted) restoreSchemaFile();
}

// True while some clsEventLock on the queue is alive. Handlers of signals that Qt also sends for
// changes made by code, such as textChanged and toggled, need this test to tell filling from
// editing.
bool frmDefineTextFormat::locked() const {
    return m_eventQueue->areEventsLocked();
}

// ---------------------------------------------------------------------------------------------
// Life cycle and the file

bool frmDefineTextFormat::setTextFileName(const QString &path) {
    // A dialog used again after an OK has to earn its acceptance anew, or the destructor would
    // keep changes that were never confirmed.
    m_isAccepted = false;
    const QString file = path.trimmed();
    if (!modFileOperations::doesFileExist(file)) return false;
    clsDBAddress address;
    address.setDataSourceType(3);
    address.setConnectionSettings(file);
    m_dbSettings->setDBAddress(&address);
    m_dbSettings->resetConnection();
    const QString schemaFile = clsTextSchema::getSchemaFilePath(file);
    if (modFileOperations::doesFileExist(schemaFile)) {
        const QString copy = m_tmpSchemaFile->getFileName();
        // Without a backup the schema file could not be restored later, so a failed copy ends
        // here, before anything is written.
        if (copy.isEmpty() || !modFileOperations::copyFileAPI(schemaFile, copy)) return false;
        m_isNewSchemaFile = false;
    } else {
        // There was no schema file, so restoring means deleting the one the dialog creates.
        m_isNewSchemaFile = true;
    }
    // Assigned only once the backup is settled: restoreSchemaFile works out which file to
    // overwrite or delete from this name.
    m_textFileName = file;
    loadSchema(file);
    return true;
}

// Reads the schema, fills in what it leaves unsaid from the contents of the file, and then shows
// the pages. The proposals have to be made before the controls are filled, as the controls only
// mirror m_textSchema.
void frmDefineTextFormat::loadSchema(const QString &path) {
    m_textSchema.readSchema(path);
    // A section that names no character set is read as the file's bytes say: that set is the
    // one proposed, so that OK never writes one that garbles what the preview showed.
    if (!m_textSchema.isCharacterSetNamed()) {
        // A guess of UTF-8 becomes set 3 with page 65001, one starting with UTF-16 becomes set 2,
        // and CP1252 becomes set 0. With another answer the set stays as readSchema left it.
        const QString encoding = ado::TextFileFormat::guessEncoding(path);
        if (encoding == QLatin1String("UTF-8")) {
            m_textSchema.setCharacterSet(3);
            m_textSchema.setCharacterSetCodePage(QStringLiteral("65001"));
        } else if (encoding.startsWith(QLatin1String("UTF-16"))) {
            m_textSchema.setCharacterSet(2);
        } else if (encoding == QLatin1String("CP1252")) {
            m_textSchema.setCharacterSet(0);
        }
    }
    // Nor is a date pattern proposed that would write the file's year-first dates in another
    // form: without one named, a file whose dates are so written keeps that form.
    if (!m_textSchema.isDateTimeFormatNamed())
        if (const QString dates = ado::TextFileFormat::guessDatePattern(path); !dates.isEmpty())
            m_textSchema.setDateTimeFormat(dates);
    // Remembered after the proposals above, so a guessed set counts as the loaded one.
    // onCharacterSetPicked goes back to this pair when the user returns to its entry.
    m_loadedCharacterSet = m_textSchema.getCharacterSet();
    m_loadedCodePage = m_textSchema.getCharacterSetCodePage();
    // The show methods below take their own locks as well; this one also covers the file name box
    // and the time between them.
    clsEventLock lock(m_eventQueue);
    ui.txtTextFileName->setText(path);
    showFileFormatValues();
    showNumberFormatValues();
    showCurrencyFormatValues();
    showDateFormatValues();
    showFieldList();
}

// Keeps two outcomes apart: the return value says whether the checks passed, and written says
// whether the file could be saved. With valid settings and a write-protected schema file it
// returns true and sets written to false, which onOk answers with a message of its own.
bool frmDefineTextFormat::validateAndWriteSchema(bool *written) {
    if (written) *written = false;
    if (!validateFormats()) return false;
    const bool ok = m_textSchema.writeSchema(m_textFileName);
    if (written) *written = ok;
    return true;
}

// Brings back the state setTextFileName found. A schema file the dialog created is deleted, and if
// there is none the work is already done; one that existed before is copied back from the
// temporary file.
bool frmDefineTextFormat::restoreSchemaFile() {
    const QString schemaFile = clsTextSchema::getSchemaFilePath(m_textFileName);
    if (m_isNewSchemaFile)
        return !modFileOperations::doesFileExist(schemaFile) ||
               modFileOperations::deleteFile(schemaFile);
    return modFileOperations::copyFileAPI(m_tmpSchemaFile->getFileName(), schemaFile);
}

void frmDefineTextFormat::onOk() {
    bool written = false;
    if (!validateAndWriteSchema(&written)) return; // the check told what to mend
    if (!written) {
        // Nothing was accepted: the file goes back to what it was, the dialog stays open.
        restoreSchemaFile();
        modMSGFile::showAccessDeniedOnSaveMsg(clsTextSchema::getSchemaFilePath(m_textFileName));
        return;
    }
    // Has to be set before the dialog goes away, because the destructor takes a false value as a
    // cancelled edit and undoes the schema file.
    m_isAccepted = true;
    accept();
}

// Only entering the preview page does any work. When a check fails, failCheck switches to another
// page, which calls this method again from within; that inner call returns at once because its
// index is not the preview page.
void frmDefineTextFormat::onTabChanged(int index) {
    if (index != kPreviewPage) return;
    bool written = false;
    if (!validateAndWriteSchema(&written)) return; // the check showed the page to mend
    // Drops the connection opened under the earlier settings, so that the records are fetched anew
    // under the schema file just written.
    m_dbSettings->resetConnection();
    fillPreview();
}

// The records of the file as the text driver reads them with the settings just written.
void frmDefineTextFormat::fillPreview() {
    FlexGrid *grid = ui.grdPreview;
    const auto records = m_dbSettings->getDBRecordsetForPrinting();
    const auto fields = records ? records->getFieldList() : nullptr;
    // Runs even without records, so a file that cannot be read gives a freshly set up grid and not
    // the rows of the preview before.
    modDatabase::initializeRecordsGrid(grid, fields.get());
    if (!records || !fields) return;
    modFlexGrid::setRedraw(grid, false);
    // Shows at most one page of records, and the page size counts as at least 1: with 200 records
    // and a default of 50 the preview has 50 rows, with a default of 0 it has one.
    const int32_t count = std::min(records->getNumberOfRecords(),
                                   std::max(modDefaults::getDefaultRecordsPerPage(), 1));
    // One row more than there are records, because row 0 holds the column headings.
    grid->setRows(count + 1);
    modDatabase::resetCellFormats(grid, 1);
    const int32_t fieldCount = fields->getNumberOfItems();
    // The loop also ends early when a record cannot be reached, which leaves the remaining rows
    // empty.
    for (int32_t record = 1; record <= count && records->setRecordPosition(record); ++record) {
        modFlexGrid::setRowHeaderNumber(grid, record, record);
        modFlexGrid::setRowData(grid, record, record);
        // Field values are counted from 0 here, unlike the items of a clsArrayList, and go one
        // column further right because column 0 is the row header.
        for (int32_t field = 0; field < fieldCount; ++field)
            modFlexGrid::setCellText(grid, record, field + 1,
                                     previewText(records->getFieldValue(field)));
    }
    modFlexGrid::setRedraw(grid, true);
}

void frmDefineTextFormat::onViewFile() {
    // The data source lets go of its connection before the file is opened for viewing; the reset
    // at the end makes the next preview start with a new one.
    if (const auto connection = m_dbSettings->getDBConnection()) connection->closeConnection();
    // In the character set the dialog shows: the one the data source reads the file in.
    const QString encoding =
        ado::TextFileFormat::encodingNamed(modDataSourceText::getCharacterSetValue(
            m_textSchema.getCharacterSet(), m_textSchema.getCharacterSetCodePage()));
    modDialogs::showContentsForFileDialog(
        m_textFileName, this,
        encoding.isEmpty() ? ado::TextFileFormat::guessEncoding(m_textFileName) : encoding);
    m_dbSettings->resetConnection();
}

// ---------------------------------------------------------------------------------------------
// "Format" page

void frmDefineTextFormat::showFileFormatValues() {
    clsEventLock lock(m_eventQueue);
    ui.chkColumnHeaderPresent->setChecked(m_textSchema.getColumnHeadersPresent());
    const int32_t format = m_textSchema.getTextFormatType();
    ui.cboTextFormat->setCurrentIndex(format);
    ui.txtDelimiterCharacter->setText(m_textSchema.getDelimiterCharacter());
    // Zero shows as ticked and any other value as clear. The handler of this box ignores the lock,
    // so when the tick changes here it writes 0 or 1 straight back into the schema.
    ui.chkRowsTerminatedByCarriageReturn->setChecked(m_textSchema.getFixedLengthFormat() == 0);
    showTextFormatControls(format);
    // A code page the list does not hold stays as the file had it, shown as an entry of its own.
    while (ui.cboCharacterSet->count() > int(std::size(kCharacterSets)))
        ui.cboCharacterSet->removeItem(ui.cboCharacterSet->count() - 1);
    const int32_t characterSet = m_textSchema.getCharacterSet();
    // For example, set 3 with a code page missing from the table gives -1; it is then appended at
    // position 24, and picking that position later restores the pair as it was loaded.
    int entry = characterSetEntryOf(characterSet, m_loadedCodePage);
    if (entry < 0) {
        ui.cboCharacterSet->addItem(
            modDataSourceText::getCharacterSetValue(characterSet, m_loadedCodePage));
        entry = ui.cboCharacterSet->count() - 1;
    }
    ui.cboCharacterSet->setCurrentIndex(entry);
    selectTextIdentifier(m_textSchema.getTextIdentifier());
}

// Fixed-length files have neither delimiters nor text identifiers, so those controls and the field
// scan give way to the row ending option and its note. Call it whenever the format changes; it
// passes on to the width controls, which depend on the format too.
void frmDefineTextFormat::showTextFormatControls(int32_t format) {
    const bool fixed = format == kFixedLength;
    ui.txtDelimiterCharacter->setVisible(format == kOtherDelimiter);
    ui.lblTextIdentifier->setVisible(!fixed);
    ui.cboTextIdentifier->setVisible(!fixed);
    ui.txtTextIdentifier->setVisible(!fixed &&
                                     ui.cboTextIdentifier->currentIndex() == kOtherIdentifier);
    ui.chkRowsTerminatedByCarriageReturn->setVisible(fixed);
    ui.lblNoteFixedLengthType->setVisible(fixed);
    ui.cmdAutoScanFields->setVisible(!fixed);
    showFieldWidthControls(format);
}

QString frmDefineTextFormat::getTextIdentifierFromUI() const {
    switch (ui.cboTextIdentifier->currentIndex()) {
    case 0:
        return kDoubleQuote;
    case 1:
        return kApostrophe;
    case 2:
        return kNone;
    default:
        // An empty box for an identifier of the user's own means that there is none, so the schema
        // never receives an empty identifier from here.
        return ui.txtTextIdentifier->text().isEmpty() ? kNone : ui.txtTextIdentifier->text();
    }
}

void frmDefineTextFormat::selectTextIdentifier(const QString &identifier) {
    clsEventLock lock(m_eventQueue);
    int index = kOtherIdentifier;
    if (identifier == kDoubleQuote)
        index = 0;
    else if (identifier == kApostrophe)
        index = 1;
    else if (identifier == kNone || identifier.isEmpty())
        index = 2;
    ui.cboTextIdentifier->setCurrentIndex(index);
    // The box receives the identifier even while it is hidden, so that choosing the last entry of
    // the list starts from the identifier shown here.
    ui.txtTextIdentifier->setText(identifier);
    ui.txtTextIdentifier->setVisible(index == kOtherIdentifier &&
                                     ui.cboTextFormat->currentIndex() != kFixedLength);
}

QString frmDefineTextFormat::getDelimiterFromUI() const {
    const QString text = ui.txtDelimiterCharacter->text();
    // A single letter, digit or double quote gives an empty delimiter, as it could not be told
    // from the data or from the quotes around texts. So "a" gives nothing and ";" stays; a text of
    // several characters passes unchanged.
    if (text.size() == 1 && (isLetterOrDigit(text[0]) || text == kDoubleQuote)) return {};
    return text;
}

void frmDefineTextFormat::onCharacterSetPicked(int index) {
    // The set as it was read is written back as it was read ("UTF-8" stays "UTF-8").
    if (index < 0 || index >= int(std::size(kCharacterSets)) ||
        index == characterSetEntryOf(m_loadedCharacterSet, m_loadedCodePage)) {
        m_textSchema.setCharacterSet(m_loadedCharacterSet);
        m_textSchema.setCharacterSetCodePage(m_loadedCodePage);
        return;
    }
    m_textSchema.setCharacterSet(kCharacterSets[index].set);
    m_textSchema.setCharacterSetCodePage(QString::fromLatin1(kCharacterSets[index].codePage));
}

// ---------------------------------------------------------------------------------------------
// "Fields" page

int32_t frmDefineTextFormat::getSelectedFieldIndex() const {
    if (ui.lstFields->count() == 0) return 0;
    return ui.lstFields->currentRow() < 0 ? 1 : ui.lstFields->currentRow() + 1;
}

// The pointer belongs to the column list of the schema and must not be used after that column has
// been removed or the columns have been replaced. It is null for an empty list.
clsField *frmDefineTextFormat::getSelectedField() const {
    const int32_t index = getSelectedFieldIndex();
    if (index < 1) return nullptr;
    return dynamic_cast<clsField *>(m_textSchema.getColumns().getItem(index).get());
}

// Rebuilds the list so that row r always stands for column r + 1, the pairing the other field
// methods build on. The selection is found again by name, regardless of case, and falls back to
// the first row.
void frmDefineTextFormat::showFieldList() {
    clsEventLock lock(m_eventQueue);
    const QString selected =
        ui.lstFields->currentItem() ? ui.lstFields->currentItem()->text() : QString();
    ui.lstFields->clear();
    int selectRow = -1;
    const clsArrayList &columns = m_textSchema.getColumns();
    for (int32_t i = 1; i <= columns.getNumberOfItems(); ++i) {
        const auto *field = dynamic_cast<const clsField *>(columns.getItem(i).get());
        // A column that is not a clsField still gets a row, with an empty name, since skipping it
        // would shift the rows after it against their columns.
        const QString name = field ? field->getFieldName() : QString();
        ui.lstFields->addItem(name);
        if (selectRow < 0 && !selected.isEmpty() &&
            name.compare(selected, Qt::CaseInsensitive) == 0)
            selectRow = i - 1;
    }
    if (selectRow < 0 && ui.lstFields->count() > 0) selectRow = 0;
    ui.lstFields->setCurrentRow(selectRow);
    refreshFieldValues(getSelectedField(), ui.cboTextFormat->currentIndex());
    refreshFieldButtons();
}

// Shows type and width of the field, or disables both controls for null. The type has to be
// selected before showFieldWidthControls is called, since that method reads the type from the
// list.
void frmDefineTextFormat::refreshFieldValues(clsField *field, int32_t format) {
    clsEventLock lock(m_eventQueue);
    ui.cboFieldType->setEnabled(field != nullptr);
    ui.ucstFieldWidth->setEnabled(field != nullptr);
    if (!field) {
        ui.cboFieldType->setCurrentIndex(ui.cboFieldType->findText(QStringLiteral("Text")));
        setupFieldWidth(nullptr);
        showFieldWidthControls(format);
        return;
    }
    const int entry =
        ui.cboFieldType->findText(modDataSourceText::getColumnTypeName(field->getFieldType()));
    // A type the list does not offer is shown as the first entry, but the field keeps its own type
    // until the user picks another.
    ui.cboFieldType->setCurrentIndex(entry < 0 ? 0 : entry);
    setupFieldWidth(field);
    if (ui.ucstFieldWidth->getCurrentValue() != field->getFieldSize())
        field->setFieldSize(ui.ucstFieldWidth->getCurrentValue());
    showFieldWidthControls(format);
}

// Sets the range before the value, because the limits depend on the type: 1 to 64000 for a Memo, 1
// to 255 for everything else.
void frmDefineTextFormat::setupFieldWidth(clsField *field) {
    clsEventLock lock(m_eventQueue);
    if (field && isMemo(field->getFieldType()))
        ui.ucstFieldWidth->initializeValues(1, 64000, 5, false);
    else
        ui.ucstFieldWidth->initializeValues(1, 255, 1, false);
    if (!field) return;
    ui.ucstFieldWidth->setCurrentValue(field->getFieldSize());
    // The spin box may settle on another width than the one it was given, for instance when a Memo
    // of width 5000 becomes a Text with its limit of 255. What it shows is then stored here,
    // because the lock keeps the valueChanged handler from doing so.
    if (ui.ucstFieldWidth->getCurrentValue() != field->getFieldSize())
        field->setFieldSize(ui.ucstFieldWidth->getCurrentValue());
}

// In a fixed-length file every column needs a width, in other formats only texts do. The type is
// recognized by its caption, so the list entries must read exactly "Text" and "Memo".
void frmDefineTextFormat::showFieldWidthControls(int32_t format) {
    const QString type = ui.cboFieldType->currentText();
    const bool visible =
        format == kFixedLength || type == QLatin1String("Text") || type == QLatin1String("Memo");
    ui.lblFieldWidth->setVisible(visible);
    ui.ucstFieldWidth->setVisible(visible);
}

// The first row cannot go up and the last cannot go down; with a single field only removing,
// renaming and adding are possible.
void frmDefineTextFormat::refreshFieldButtons() {
    const int row = ui.lstFields->currentRow();
    const bool selected = row >= 0 && row < ui.lstFields->count();
    ui.cmdUp->setEnabled(selected && row > 0);
    ui.cmdDown->setEnabled(selected && row < ui.lstFields->count() - 1);
    ui.cmdRemove->setEnabled(selected);
    ui.cmdRename->setEnabled(selected);
    ui.cmdAdd->setEnabled(true);
}

// Names are compared without regard to case, so "City" and "CITY" count as the same field.
bool frmDefineTextFormat::isFieldDefined(const QString &name) const {
    for (const auto &item : m_textSchema.getColumns().getList())
        if (const auto *field = dynamic_cast<const clsField *>(item.get()))
            if (field->getFieldName().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void frmDefineTextFormat::addField() {
    clsEventLock lock(m_eventQueue);
    QtListControl list(ui.lstFields);
    // Cut to 255 characters first and trimmed afterwards, so the result never exceeds that length
    // nor ends in a blank left by the cut. An empty name, whether typed or from a cancelled
    // prompt, adds nothing.
    const QString name = modMSGDB::promptForFieldName(&list, QString()).left(255).trimmed();
    if (name.isEmpty()) return;
    if (isFieldDefined(name)) {
        modMSGDB::showFieldDefinedTwiceMsg();
        return;
    }
    auto field = std::make_shared<clsField>();
    field->setFieldName(name);
    // A new field starts as a Text of width 50, which the user can change on the page.
    field->setFieldType(202);
    field->setFieldSize(50);
    // Column and row are both appended at the end, which keeps row and column numbers in step. As
    // the lock silences the row change, the controls are refreshed by hand below.
    m_textSchema.getColumns().add(field);
    ui.lstFields->addItem(name);
    ui.lstFields->setCurrentRow(ui.lstFields->count() - 1);
    refreshFieldValues(field.get(), ui.cboTextFormat->currentIndex());
    refreshFieldButtons();
}

void frmDefineTextFormat::renameField() {
    clsField *field = getSelectedField();
    // The row is tested as well as the field, because getSelectedField falls back to the first
    // field when no row is current.
    if (ui.lstFields->currentRow() < 0 || !field) return;
    clsEventLock lock(m_eventQueue);
    QtListControl list(ui.lstFields);
    QString name = modMSGDB::promptForFieldName(&list, field->getFieldName()).left(255).trimmed();
    if (name.isEmpty()) return;
    // "First Name" becomes "First_Name", and the checks below compare the name in that form.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Returns before the duplicate check, which would otherwise find the field itself and report
    // its own name as defined twice. A change of case alone is therefore not carried out.
    if (name.compare(field->getFieldName(), Qt::CaseInsensitive) == 0) return;
    if (isFieldDefined(name)) {
        modMSGDB::showFieldDefinedTwiceMsg();
        return;
    }
    field->setFieldName(name);
    ui.lstFields->currentItem()->setText(name);
}

void frmDefineTextFormat::deleteField() {
    const int row = ui.lstFields->currentRow();
    clsField *field = getSelectedField();
    if (row < 0 || !field) return;
    // The name is read for the question while the field still exists; after the removal below the
    // pointer may no longer be used.
    if (!modMSGDB::showDeleteFieldMsg(field->getFieldName())) return;
    clsEventLock lock(m_eventQueue);
    m_textSchema.getColumns().remove(row + 1);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ui.lstFields->takeItem(row);
    // The field that moved into the gap is selected, or the new last one: deleting row 2 of three
    // selects min(2, 1) = 1, deleting row 0 selects row 0 again.
    if (ui.lstFields->count() > 0)
        ui.lstFields->setCurrentRow(std::min(row, ui.lstFields->count() - 1));
    refreshFieldValues(ui.lstFields->count() > 0 ? getSelectedField() : nullptr,
                       ui.cboTextFormat->currentIndex());
    refreshFieldButtons();
}

// Moves the current field one place up (-1) or down (1), and does nothing at the ends of the list.
// The two rows swap their texts while the columns swap places: from row 2 with step -1, rows 2 and
// 1 exchange names and column 3 is raised.
void frmDefineTextFormat::moveField(int step) {
    const int row = ui.lstFields->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ui.lstFields->count()) return;
    clsEventLock lock(m_eventQueue);
    QListWidgetItem *a = ui.lstFields->item(row);
    QListWidgetItem *b = ui.lstFields->item(other);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    if (step < 0)
        m_textSchema.getColumns().raisePosition(row + 1);
    else
        m_textSchema.getColumns().lowerPosition(row + 1);
    // The selection follows the moved field, so its type and width stay on show and only the
    // buttons need refreshing.
    ui.lstFields->setCurrentRow(other);
    refreshFieldButtons();
}

void frmDefineTextFormat::onFieldTypePicked() {
    clsField *field = getSelectedField();
    if (field) {
        field->setFieldType(
            modDataSourceText::getDataTypeFromColumnType(ui.cboFieldType->currentText()));
        // The new type can have another width range, so the spin box is set up again and the width
        // of the field adjusted to it.
        setupFieldWidth(field);
    }
    showFieldWidthControls(ui.cboTextFormat->currentIndex());
}

// ---------------------------------------------------------------------------------------------
// "Number", "Currency" and "Date" pages

int frmDefineTextFormat::getDecimalSymbolIndex(const QString &symbol) {
    if (symbol == QLatin1String(".")) return 0;
    if (symbol == QLatin1String(",")) return 1;
    if (symbol == QLatin1String("/")) return 2;
    return 3;
}

QString frmDefineTextFormat::getDecimalSymbolFromIndex(int index, const QString &boxText) {
    switch (index) {
    case 0:
        return QStringLiteral(".");
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral("/");
    default:
        // Also reached when the list has no selection (-1); the symbol then comes from the text
        // box.
        return modStringHandler::removeDigits(boxText);
    }
}

// This list has no entry for "/", so the entry for the user's own symbol is 2 here and not 3 as
// with the decimal symbols.
int frmDefineTextFormat::getThousandSymbolIndex(const QString &symbol) {
    if (symbol == QLatin1String(".")) return 0;
    if (symbol == QLatin1String(",")) return 1;
    return 2;
}

QString frmDefineTextFormat::getThousandSymbolFromIndex(int index, const QString &boxText) {
    switch (index) {
    case 0:
        return QStringLiteral(".");
    case 1:
        return QStringLiteral(",");
    default:
        return modStringHandler::removeDigits(boxText);
    }
}

// Shared by the three symbol lists, whose entry for an own symbol differs in position; otherIndex
// names it and decides whether the box shows.
void frmDefineTextFormat::selectSymbol(QComboBox *list, QLineEdit *box, int index, int otherIndex,
                                       const QString &symbol) {
    clsEventLock lock(m_eventQueue);
    list->setCurrentIndex(index);
    box->setText(symbol);
    box->setVisible(index == otherIndex);
}

QString frmDefineTextFormat::getNumDecimalSymbolFromUI() const {
    return getDecimalSymbolFromIndex(ui.cboNumDecimalSymbol->currentIndex(),
                                     ui.txtNumDecimalSymbol->text());
}

QString frmDefineTextFormat::getCurrDecimalSymbolFromUI() const {
    return getDecimalSymbolFromIndex(ui.cboCurrDecimalSymbol->currentIndex(),
                                     ui.txtCurrDecimalSymbol->text());
}

QString frmDefineTextFormat::getThousandSymbolFromUI() const {
    return getThousandSymbolFromIndex(ui.cboThousandSymbol->currentIndex(),
                                      ui.txtThousandSymbol->text());
}

void frmDefineTextFormat::showNumberFormatValues() {
    const QString symbol = m_textSchema.getNumberDecimalSymbol();
    selectSymbol(ui.cboNumDecimalSymbol, ui.txtNumDecimalSymbol, getDecimalSymbolIndex(symbol), 3,
                 symbol);
    clsEventLock lock(m_eventQueue);
    ui.ucstNumberDecimalDigits->setCurrentValue(m_textSchema.getNumberDecimalDigits());
    ui.chkNumLeadingZero->setChecked(m_textSchema.getNumberLeadingZero());
}

void frmDefineTextFormat::showCurrencyFormatValues() {
    clsEventLock lock(m_eventQueue);
    ui.txtCurrencySymbol->setText(m_textSchema.getCurrencySymbol());
    const QString thousand = m_textSchema.getCurrencyThousandSymbol();
    selectSymbol(ui.cboThousandSymbol, ui.txtThousandSymbol, getThousandSymbolIndex(thousand), 2,
                 thousand);
    const QString decimal = m_textSchema.getCurrencyDecimalSymbol();
    selectSymbol(ui.cboCurrDecimalSymbol, ui.txtCurrDecimalSymbol, getDecimalSymbolIndex(decimal),
                 3, decimal);
    ui.ucstCurrencyDecimalDigits->setCurrentValue(m_textSchema.getCurrencyDecimalDigits());
    const int32_t positive = m_textSchema.getCurrencyPositiveFormat();
    // A value outside the list leaves the selection alone, and the schema keeps what it read until
    // the user picks a format.
    if (positive >= 0 && positive < ui.cboCurrPositiveFormat->count())
        ui.cboCurrPositiveFormat->setCurrentIndex(positive);
    const int32_t negative = m_textSchema.getCurrencyNegativeFormat();
    if (negative >= 0 && negative < ui.cboCurrNegativeFormat->count())
        ui.cboCurrNegativeFormat->setCurrentIndex(negative);
}

void frmDefineTextFormat::showDateFormatValues() {
    clsEventLock lock(m_eventQueue);
    QtListControl list(ui.cboDateFormat);
    const QString pattern = m_textSchema.getDateTimeFormat();
    // A pattern that is in the list is selected there; any other turns on the custom box. The lock
    // silences the toggled and textChanged handlers, so the enabling and the preview are done by
    // hand below.
    const bool found = modDate::selectDateFormat(&list, pattern);
    ui.chkCustomDateFormat->setChecked(!found);
    ui.txtDateFormat->setText(pattern);
    enableCustomDateFormat(!found);
    refreshDatePreview();
}

QString frmDefineTextFormat::getDateFormatFromUI() const {
    if (ui.chkCustomDateFormat->isChecked())
        return modDate::normalizeDateFormat(ui.txtDateFormat->text());
    const int index = ui.cboDateFormat->currentIndex();
    // The list position is not the number of the format: that number is kept as the item's data.
    // Without a selection, format 0 is used.
    return modDate::getDateFormat(index < 0 ? 0 : ui.cboDateFormat->itemData(index).toInt());
}

void frmDefineTextFormat::enableCustomDateFormat(bool custom) {
    ui.cboDateFormat->setEnabled(!custom);
    ui.txtDateFormat->setEnabled(custom);
}

void frmDefineTextFormat::refreshDatePreview() {
    ui.lblDatePreview->setText(modDate::formatDate(today(), getDateFormatFromUI(), false));
}

// Leads the user to the box at fault and returns false, so that a check can end with one return
// statement. The page numbers used are 1 for numbers, 2 for currency and 3 for dates.
bool frmDefineTextFormat::failCheck(int page, QLineEdit *box) {
    ui.SSTab1->setCurrentIndex(page);
    box->setFocus();
    box->selectAll();
    return false;
}

bool frmDefineTextFormat::validateFormats() {
    // Has to come before the checks, because a mend can empty a box that still has the focus, and
    // the checks below must see the text that remains. A changed text also reaches the schema
    // through the textChanged handler.
    m_validation->validateAll(); // the mends of the boxes left on focus-out
    if (ui.cboNumDecimalSymbol->currentIndex() == 3 && ui.txtNumDecimalSymbol->text().isEmpty()) {
        modMessages::showSpecifyNumberDecimalSymbolMsg();
        return failCheck(1, ui.txtNumDecimalSymbol);
    }
    if (ui.cboCurrDecimalSymbol->currentIndex() == 3 && ui.txtCurrDecimalSymbol->text().isEmpty()) {
        modMessages::showSpecifyCurrencyDecimalSymbolMsg();
        return failCheck(2, ui.txtCurrDecimalSymbol);
    }
    if (ui.cboThousandSymbol->currentIndex() == 2 && ui.txtThousandSymbol->text().isEmpty()) {
        modMessages::showSpecifyCurrencyThousandSymbolMsg();
        return failCheck(2, ui.txtThousandSymbol);
    }
    if (ui.chkCustomDateFormat->isChecked() && ui.txtDateFormat->text().trimmed().isEmpty()) {
        modMessages::showSpecifyDateFormatMsg();
        return failCheck(3, ui.txtDateFormat);
    }
    return true;
}

// Lets the text driver find the columns itself: the schema is written without columns, the file is
// opened again, and the fields found become the new columns. The user is asked first when there
// are fields to lose.
void frmDefineTextFormat::autoScanFields() {
    if (!validateFormats()) return;
    // Without a delimiter there is nothing to split the rows by; the button is hidden for this
    // format as well.
    if (m_textSchema.getTextFormatType() == kFixedLength) return;
    if (ui.lstFields->count() > 0 && !modMSGDB::showAutoScanConfirmationMsg()) return;
    m_textSchema.setColumns(nullptr);
    m_textSchema.writeSchema(m_textFileName);
    m_dbSettings->resetConnection();
    if (const auto records = m_dbSettings->getDBRecordsetForPrinting()) {
        if (const auto fields = records->getFieldList()) {
            // The types are converted before the fields go into the schema, so that each one has
            // an entry in the type list.
            for (const auto &item : fields->getList())
                if (auto *field = dynamic_cast<clsField *>(item.get()))
                    field->setFieldType(offeredType(field->getFieldType()));
            m_textSchema.setColumns(fields.get());
        }
    }
    // Runs whether or not fields were found, because the former columns were already cleared and
    // the list has to show that.
    showFieldList();
}

// ---------------------------------------------------------------------------------------------
// Wiring

void frmDefineTextFormat::connectHandlers() {
    // Buttons.
    connect(ui.cmdOk, &QPushButton::clicked, this, &frmDefineTextFormat::onOk);
    // Cancel only closes the dialog; the destructor is what undoes changes to the schema file.
    connect(ui.cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.cmdViewFile, &QPushButton::clicked, this, &frmDefineTextFormat::onViewFile);
    connect(ui.SSTab1, &QTabWidget::currentChanged, this, &frmDefineTextFormat::onTabChanged);

    // "Format" page.
    connect(ui.cboTextFormat, &QComboBox::activated, this, [this](int index) {
        // Qt sends activated only when the user picks an entry, not for setCurrentIndex, so
        // filling the form does not come through here.
        if (locked()) return;
        showTextFormatControls(index);
        m_textSchema.setTextFormatType(index);
    });
    connect(ui.cboCharacterSet, &QComboBox::activated, this, [this](int index) {
        if (!locked()) onCharacterSetPicked(index);
    });
    connect(ui.cboTextIdentifier, &QComboBox::activated, this, [this](int index) {
        if (locked()) return;
        ui.txtTextIdentifier->setVisible(index == kOtherIdentifier);
        m_textSchema.setTextIdentifier(getTextIdentifierFromUI());
    });
    connect(ui.txtTextIdentifier, &QLineEdit::textChanged, this, [this] {
        if (!locked()) m_textSchema.setTextIdentifier(getTextIdentifierFromUI());
    });
    connect(ui.txtDelimiterCharacter, &QLineEdit::textChanged, this, [this] {
        if (!locked()) m_textSchema.setDelimiterCharacter(getDelimiterFromUI());
    });
    connect(ui.chkColumnHeaderPresent, &QCheckBox::toggled, this, [this](bool checked) {
        if (!locked()) m_textSchema.setColumnHeadersPresent(checked);
    });
    // This one writes even while the form fills itself.
    connect(ui.chkRowsTerminatedByCarriageReturn, &QCheckBox::toggled, this,
            [this](bool checked) { m_textSchema.setFixedLengthFormat(checked ? 0 : 1); });

    // "Number" page.
    connect(ui.cboNumDecimalSymbol, &QComboBox::activated, this, [this](int index) {
        if (locked()) return;
        ui.txtNumDecimalSymbol->setVisible(index == 3);
        m_textSchema.setNumberDecimalSymbol(getNumDecimalSymbolFromUI());
    });
    connect(ui.txtNumDecimalSymbol, &QLineEdit::textChanged, this, [this] {
        if (!locked()) m_textSchema.setNumberDecimalSymbol(getNumDecimalSymbolFromUI());
    });
    connect(ui.chkNumLeadingZero, &QCheckBox::toggled, this, [this](bool checked) {
        if (!locked()) m_textSchema.setNumberLeadingZero(checked);
    });
    connect(ui.ucstNumberDecimalDigits, &ucSpinText::valueChanged, this, [this] {
        if (!locked())
            m_textSchema.setNumberDecimalDigits(ui.ucstNumberDecimalDigits->getCurrentValue());
    });

    // "Currency" page.
    connect(ui.txtCurrencySymbol, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The schema gets the cleaned symbol at once, while the box keeps what was typed until it
        // is left and mended.
        if (!locked()) m_textSchema.setCurrencySymbol(modStringHandler::removeDigits(text));
    });
    connect(ui.cboCurrDecimalSymbol, &QComboBox::activated, this, [this](int index) {
        if (locked()) return;
        ui.txtCurrDecimalSymbol->setVisible(index == 3);
        m_textSchema.setCurrencyDecimalSymbol(getCurrDecimalSymbolFromUI());
    });
    connect(ui.txtCurrDecimalSymbol, &QLineEdit::textChanged, this, [this] {
        if (!locked()) m_textSchema.setCurrencyDecimalSymbol(getCurrDecimalSymbolFromUI());
    });
    connect(ui.cboThousandSymbol, &QComboBox::activated, this, [this](int index) {
        if (locked()) return;
        ui.txtThousandSymbol->setVisible(index == 2);
        m_textSchema.setCurrencyThousandSymbol(getThousandSymbolFromUI());
    });
    connect(ui.txtThousandSymbol, &QLineEdit::textChanged, this, [this] {
        if (!locked()) m_textSchema.setCurrencyThousandSymbol(getThousandSymbolFromUI());
    });
    connect(ui.cboCurrPositiveFormat, &QComboBox::activated, this, [this](int index) {
        if (!locked()) m_textSchema.setCurrencyPositiveFormat(index);
    });
    connect(ui.cboCurrNegativeFormat, &QComboBox::activated, this, [this](int index) {
        if (!locked()) m_textSchema.setCurrencyNegativeFormat(index);
    });
    connect(ui.ucstCurrencyDecimalDigits, &ucSpinText::valueChanged, this, [this] {
        if (!locked())
            m_textSchema.setCurrencyDecimalDigits(ui.ucstCurrencyDecimalDigits->getCurrentValue());
    });

    // "Date" page.
    connect(ui.cboDateFormat, &QComboBox::activated, this, [this](int index) {
        if (locked()) return;
        // Setting the text triggers the textChanged handler, which refreshes the preview. The
        // format is still stored explicitly afterwards, since an unchanged text sends no signal.
        if (index >= 0)
            ui.txtDateFormat->setText(
                modDate::getDateFormat(ui.cboDateFormat->itemData(index).toInt()));
        m_textSchema.setDateTimeFormat(getDateFormatFromUI());
    });
    connect(ui.chkCustomDateFormat, &QCheckBox::toggled, this, [this](bool checked) {
        if (locked()) return;
        enableCustomDateFormat(checked);
        m_textSchema.setDateTimeFormat(getDateFormatFromUI());
    });
    connect(ui.txtDateFormat, &QLineEdit::textChanged, this, [this] {
        if (locked()) return;
        refreshDatePreview();
        m_textSchema.setDateTimeFormat(getDateFormatFromUI());
    });

    // "Fields" page.
    connect(ui.cmdAdd, &QToolButton::clicked, this, &frmDefineTextFormat::addField);
    connect(ui.cmdRename, &QToolButton::clicked, this, &frmDefineTextFormat::renameField);
    connect(ui.cmdRemove, &QToolButton::clicked, this, &frmDefineTextFormat::deleteField);
    connect(ui.cmdUp, &QToolButton::clicked, this, [this] { moveField(-1); });
    connect(ui.cmdDown, &QToolButton::clicked, this, [this] { moveField(1); });
    // Moving to another row refreshes type, width and buttons. The methods that add, delete or
    // move a field change the row under a lock and do their own refreshing.
    connect(ui.lstFields, &QListWidget::currentRowChanged, this, [this] {
        if (locked()) return;
        refreshFieldValues(getSelectedField(), ui.cboTextFormat->currentIndex());
        refreshFieldButtons();
    });
    connect(ui.cboFieldType, &QComboBox::activated, this, [this] {
        if (!locked()) onFieldTypePicked();
    });
    connect(ui.ucstFieldWidth, &ucSpinText::valueChanged, this, [this] {
        if (locked()) return;
        // Stores the width in the field that is selected now, so the selection and the spin box
        // must always change together.
        if (clsField *field = getSelectedField())
            field->setFieldSize(ui.ucstFieldWidth->getCurrentValue());
    });
    connect(ui.cmdAutoScanFields, &QPushButton::clicked, this,
            &frmDefineTextFormat::autoScanFields);

    // What the boxes mend when they are left, and their key filters and focus selection.
    m_validation = new common::FocusValidation(this);
    // The mends put the cleaned text back into the box, and their textChanged signals carry it
    // into the schema. This catches text that got past the key filter, such as pasted text.
    m_validation->watch(ui.txtDelimiterCharacter, [this] {
        ui.txtDelimiterCharacter->setText(getDelimiterFromUI());
        return true;
    });
    m_validation->watch(ui.txtTextIdentifier, [this] {
        const QString text = ui.txtTextIdentifier->text();
        if (text.size() == 1 && isLetterOrDigit(text[0])) ui.txtTextIdentifier->clear();
        return true;
    });
    // Each mend holds its own copy of the box pointer, because the loop variable is gone when the
    // box is left.
    for (QLineEdit *box : {ui.txtNumDecimalSymbol, ui.txtCurrDecimalSymbol, ui.txtThousandSymbol,
                           ui.txtCurrencySymbol})
        m_validation->watch(box, [box] {
            box->setText(modStringHandler::removeDigits(box->text()));
            return true;
        });
    m_validation->watch(ui.txtDateFormat, [this] {
        ui.txtDateFormat->setText(modDate::normalizeDateFormat(ui.txtDateFormat->text()));
        return true;
    });
    // eventFilter then selects the whole text when one of these boxes gets the focus, and refuses
    // keys in two of them.
    for (QLineEdit *box :
         {ui.txtDelimiterCharacter, ui.txtTextIdentifier, ui.txtNumDecimalSymbol,
          ui.txtCurrDecimalSymbol, ui.txtThousandSymbol, ui.txtCurrencySymbol, ui.txtDateFormat})
        box->installEventFilter(this);
}

bool frmDefineTextFormat::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Selecting is put off until the focus event has been dealt with, so that the mouse click
        // that gave the focus does not undo it. With the box as context, nothing runs if the box
        // is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Keys without text, such as the arrows, are let through, and so are control characters
        // like Backspace, which are neither letters nor digits.
        if (text.size() == 1) {
            const bool refused = (box == ui.txtDelimiterCharacter &&
                                  (isLetterOrDigit(text[0]) || text == kDoubleQuote)) ||
                                 (box == ui.txtTextIdentifier && isLetterOrDigit(text[0]));
            // True stops the event here, so the character never reaches the box. A letter is
            // refused in both boxes, a double quote only as a delimiter.
            if (refused) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
