/*
 * Builds one input row per field of a recordset and writes what the user enters as a new or
 * changed record. An initialize method must run first: it calls createFieldRows and sets m_mode,
 * which is 1 for adding, 0 for adding with the print option and 2 for editing. On Add or Update,
 * cmdAdd_Click has readRows turn the rows into two parallel lists of names and values, which go to
 * addRecord or editRecord. In mode 0 the same lists can then become a filter that finds the new
 * record again for printing. The rows in m_rows are the shared state, and a row's index ties its
 * widgets, events and picture together.
 */
#include "frmRecord.h"

#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsField.h"
#include "database/clsFilterCriteria.h"
#include "database/modAccessBitmapObject.h"
#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsPreferences.h"
#include "foundation/modCST.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modLocale.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "graphics/modPictureBox.h"
#include "images/widgets/modDialogsImages.h"
#include "modRecordPrinting.h"
#include "platform/ado/Field.h"
#include "platform/ui/HelpService.h"
#include "text/modCaptions.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"
#include "text/widgets/QtControlAdapters.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryFile>
#include <algorithm>

namespace {
constexpr int kHelpContext = 30;
// Comes to 19, the side in pixels of the square thumbnail label.
constexpr int kThumbnailSide = 285 / 15;
const QString kUnsupportedType = QStringLiteral("Unsupported Data Type");
const QString kUnsupportedData = QStringLiteral("Unsupported Data");

// The first matching test decides, and a type that none of them accepts becomes Other, whose row
// is shown but not written.
frmRecord::Category categoryOf(int type) {
    using C = frmRecord::Category;
    if (modDBDataTypes::isNumericDataType(type)) return C::Numeric;
    if (modDBDataTypes::isTextDataType(type)) return C::Text;
    if (modDBDataTypes::isDateDataType(type)) return C::Date;
    if (modDBDataTypes::isBinaryDataType(type)) return C::Binary;
    if (modDBDataTypes::isBooleanDataType(type)) return C::Boolean;
    return C::Other;
}

// The text box as the record-field hook sees it.
class EntryBox : public modCST::IEntryBox {
public:
    explicit EntryBox(QLineEdit *edit) : m_edit(edit) {}
    void setLocked(bool locked) override { m_edit->setReadOnly(locked); }
    // A length of zero or less means no limit of its own: 32767 is the line edit's default
    // maximum.
    void setMaxLength(int length) override { m_edit->setMaxLength(length > 0 ? length : 32767); }
    void setText(const QString &text) override { m_edit->setText(text); }

private:
    QLineEdit *m_edit;
};

// A stored value as a filter criterion writes it: flags as "True"/"False", dates and times in
// the ISO form the date literals of the filter read (no "T", no time at midnight).
QString criterionText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return modStringHandler::formatBoolean(value.toBool());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        // The time is left out only at exactly midnight: 5 March 2024 00:00 gives "2024-03-05",
        // while 14:30 on that day gives "2024-03-05 14:30:00".
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0)
                   ? moment.date().toString(QStringLiteral("yyyy-MM-dd"))
                   : moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

// Packs the colour with red in the lowest byte, then green, then blue. Red 255, green 128 and blue
// 0 give 255 + 128 * 256 = 33023.
int32_t backColorOf(const QWidget *widget) {
    const QColor c = widget->palette().color(QPalette::Window);
    return int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}
} // namespace

frmRecord::frmRecord(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_grid = new QGridLayout(ui.picRecords);
    m_grid->setColumnStretch(1, 1);
    // An empty row far below the fields takes the spare height, so a short list of fields stays at
    // the top instead of spreading out. This relies on field rows having indexes below 1000.
    m_grid->setRowStretch(1000, 1);
    // Stays hidden unless initializeAddWithPrintOption shows it.
    ui.chkPrintRecord->hide();
    connect(ui.cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { cmdHelp_Click(); });
    modL10::localizeForm(this);
}

frmRecord::~frmRecord() = default;

// Replaces all rows with new ones for the given recordset. The document and the recordset are
// shared, but the settings are kept as a plain pointer and must outlive their use here.
void frmRecord::createFieldRows(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                                std::shared_ptr<clsDBRecordset> records, const QString &tableName) {
    m_document = std::move(document);
    m_settings = settings;
    m_records = std::move(records);
    m_tableName = tableName;
    // The rows hold plain pointers, so their widgets are deleted before the list is cleared.
    // Members a row does not use are null, which delete accepts.
    for (Row &row : m_rows)
        for (QWidget *w : std::initializer_list<QWidget *>{row.label, row.text, row.flag,
                                                           row.thumbnail, row.browse})
            delete w;
    m_rows.clear();
    // Checked only after the old rows are gone, so missing settings or records leave a dialog
    // without rows rather than with those of an earlier table.
    if (!m_settings || !m_records) return;
    const auto fields = m_records->getFieldList();
    if (!fields || fields->getNumberOfItems() < 1) return;
    QWidget *previous = nullptr;
    // Links each control behind the one before it, which makes Tab follow the order of the fields.
    // Hidden text boxes are linked as well, but Qt passes over them when the focus moves.
    const auto chainTab = [&previous](QWidget *w) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    };
    // The field list counts from 1, while m_rows and the grid count from 0.
    for (int32_t i = 1; i <= fields->getNumberOfItems(); ++i) {
        const auto *field = dynamic_cast<const clsField *>(fields->getItem(i).get());
        if (!field) continue;
        Row row;
        row.fieldName = field->getFieldName();
        row.fieldType = field->getFieldType();
        row.category = categoryOf(row.fieldType);
        // Taken from the rows made so far, not from i, because skipped items leave no gap: if item
        // 2 is not a clsField, item 3 becomes row 1. The number serves as grid row, object name
        // suffix and index for cmdBrowse_Click, so it must equal the row's place in m_rows.
        const int r = int(m_rows.size());
        row.label = new QLabel(row.fieldName, ui.picRecords);
        row.label->setObjectName(QStringLiteral("lblFieldName_%1").arg(r));
        // Every category gets a text box, even where another control is shown, so code that walks
        // the rows can use row.text without a null check.
        row.text = new QLineEdit(ui.picRecords);
        row.text->setObjectName(QStringLiteral("txtRecords_%1").arg(r));
        row.text->setAccessibleName(row.fieldName);
        row.text->setProperty("DNTAccessibleName", true);
        row.label->setBuddy(row.text);
        row.text->installEventFilter(this);
        m_grid->addWidget(row.label, r, 0);
        m_grid->addWidget(row.text, r, 1);
        chainTab(row.text);
        switch (row.category) {
        case Category::Numeric:
            row.text->setProperty("Tag", QString::number(row.fieldType));
            break;
        case Category::Text: {
            // The adapter lives only for this call, so the hook must finish with it before
            // returning. Through it the hook can lock the box, limit its length or fill it in.
            EntryBox box(row.text);
            modCST::setRecordFieldTextBox(row.fieldName, &box);
            break;
        }
        case Category::Date:
            row.text->setMaxLength(32767);
            break;
        case Category::Binary: {
            row.text->setReadOnly(true);
            // The hidden box shares its grid cell with the holder of thumbnail and button that is
            // added below.
            row.text->hide();
            auto *holder = new QWidget(ui.picRecords);
            auto *line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            row.thumbnail = new QLabel(holder);
            row.thumbnail->setObjectName(QStringLiteral("imgThumbnail_%1").arg(r));
            row.thumbnail->setFixedSize(kThumbnailSide, kThumbnailSide);
            row.thumbnail->setFrameShape(QFrame::Box);
            row.thumbnail->installEventFilter(this);
            row.browse = new QPushButton(QStringLiteral("..."), holder);
            row.browse->setObjectName(QStringLiteral("cmdBrowse_%1").arg(r));
            row.browse->setAccessibleName(row.fieldName);
            row.browse->setProperty("DNTAccessibleName", true);
            // A dialog's push buttons otherwise become the default button when they get the focus,
            // and Enter would then open the picture dialog instead of adding the record.
            row.browse->setAutoDefault(false);
            QFont bold = row.browse->font();
            bold.setBold(true);
            row.browse->setFont(bold);
            // Comes to 26 pixels, just wide enough for the dots.
            row.browse->setFixedWidth(390 / 15);
            row.browse->installEventFilter(this);
            row.label->setBuddy(row.browse);
            line->addWidget(row.thumbnail);
            line->addWidget(row.browse);
            line->addStretch(1);
            m_grid->addWidget(holder, r, 1);
            chainTab(row.browse);
            // The index is captured by value. It stays right because rows are only appended here,
            // and a rebuild deletes the button together with this connection.
            connect(row.browse, &QPushButton::clicked, this, [this, r] { cmdBrowse_Click(r); });
            break;
        }
        case Category::Boolean: {
            row.text->setReadOnly(true);
            row.text->hide();
            row.flag = new QComboBox(ui.picRecords);
            row.flag->setObjectName(QStringLiteral("cboBoolean_%1").arg(r));
            row.flag->setProperty("Tag", QStringLiteral("DNT"));
            row.flag->setAccessibleName(row.fieldName);
            row.flag->setProperty("DNTAccessibleName", true);
            row.flag->addItems(
                {modStringHandler::formatBoolean(false), modStringHandler::formatBoolean(true)});
            row.flag->installEventFilter(this);
            row.label->setBuddy(row.flag);
            m_grid->addWidget(row.flag, r, 1);
            chainTab(row.flag);
            QLineEdit *mirror = row.text;
            // The hidden text box follows the choice, so code that reads row.text sees the flag's
            // current text. With the box as context object, the connection ends when the box is
            // deleted.
            connect(row.flag, &QComboBox::currentTextChanged, mirror,
                    [mirror](const QString &text) { mirror->setText(text); });
            row.flag->setCurrentIndex(0);
            // Filling the empty list already chose entry 0 before the handler was connected, so
            // choosing it again sends no signal and the mirror has to be set by hand.
            mirror->setText(row.flag->currentText());
            break;
        }
        case Category::Other:
            row.text->setReadOnly(true);
            row.text->setText(kUnsupportedType);
            break;
        }
        // The database numbers the record itself: the box shows the number and takes no typing
        // (a number typed there was stored as the next one without a word).
        if (field->isAutoNumber()) {
            row.autoNumber = true;
            row.text->setReadOnly(true);
        }
        m_rows.push_back(std::move(row));
    }
    // The buttons follow the last field in the Tab order. Without any row there is nothing to link
    // them to, and the order from the form stays.
    if (previous) {
        QWidget::setTabOrder(previous, ui.chkPrintRecord);
        QWidget::setTabOrder(ui.chkPrintRecord, ui.cmdAdd);
        QWidget::setTabOrder(ui.cmdAdd, ui.cmdClose);
        QWidget::setTabOrder(ui.cmdClose, ui.cmdHelp);
    }
}

void frmRecord::initializeAdd(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                              std::shared_ptr<clsDBRecordset> records, const QString &tableName) {
    createFieldRows(std::move(document), settings, std::move(records), tableName);
    ui.cmdAdd->setText(modCaptions::getAddCaption());
    setWindowTitle(modCaptions::getAddRecordsToCaption(tableName));
    m_mode = 1;
}

void frmRecord::initializeAddWithPrintOption(std::shared_ptr<clsDocument> document,
                                             clsDBSettings *settings,
                                             std::shared_ptr<clsDBRecordset> records,
                                             const QString &tableName) {
    initializeAdd(std::move(document), settings, std::move(records), tableName);
    // Has to come after initializeAdd, which sets the mode to 1. With 0, cmdAdd_Click saves the
    // check box state and can print the new record.
    m_mode = 0;
    const auto preferences = modMisc::getPreferences();
    // Without preferences the box starts unchecked.
    ui.chkPrintRecord->setChecked(preferences && preferences->getPrintNewRecord());
    ui.chkPrintRecord->show();
}

// The steps depend on each other: the rows must exist before they can be filled, and the recordset
// must stand on the wanted record before its fields are read. The position is kept because
// editRecord is told later which record to change.
void frmRecord::initializeEdit(std::shared_ptr<clsDocument> document, clsDBSettings *settings,
                               std::shared_ptr<clsDBRecordset> records, const QString &tableName,
                               int32_t position) {
    createFieldRows(std::move(document), settings, std::move(records), tableName);
    if (!m_records || !m_records->setRecordPosition(position)) {
        modMSGDB::showRecordPositionNotSetMsg();
        return;
    }
    fillRowsFromRecord();
    ui.cmdAdd->setText(modCaptions::getUpdateCaption());
    setWindowTitle(modCaptions::getUpdateRecordInCaption(tableName));
    m_mode = 2;
    m_position = position;
}

// Fills each row from the current record and remembers in row.shown the text it put there. In edit
// mode readRows compares number, text and date boxes with that text to tell which ones the user
// changed.
void frmRecord::fillRowsFromRecord() {
    for (Row &row : m_rows) {
        // A reserved field keeps whatever createFieldRows left in its box, and its shown text
        // stays empty. In edit mode any text in that box therefore counts as changed and is passed
        // on for writing.
        if (modCST::isReservedField(row.fieldName)) continue;
        // Each row reads the field of its own name.
        switch (row.category) {
        case Category::Numeric:
        case Category::Text: {
            // Numbers with the session's decimal separator, which the update reads back.
            const auto field = m_records->getField(row.fieldName);
            const QVariant value = field ? field->value() : QVariant();
            row.text->setText(value.isNull() ? QString() : modLocale::formatNumber(value));
            break;
        }
        case Category::Date: {
            // The general date form, which the update reads back.
            const auto field = m_records->getField(row.fieldName);
            row.text->setText(modLocale::formatGeneralDate(field ? field->value() : QVariant()));
            break;
        }
        case Category::Binary: {
            row.picture.clear();
            // Cleared before the stored picture is read. If a later step fails, the row looks
            // empty but is not marked as changed, so the update leaves the stored picture alone.
            row.pictureChanged = false;
            const auto field = m_records->getField(row.fieldName);
            if (field && !field->value().isNull()) {
                QTemporaryFile file(QDir::tempPath() + QStringLiteral("/lwrecordXXXXXX"));
                if (file.open()) {
                    // Opening the temporary file only reserves a unique name. It is closed again
                    // so that saveFieldToFile can write to that name, and it is removed when the
                    // object goes out of scope.
                    file.close();
                    if (modAccessBitmapObject::saveFieldToFile(field.get(), file.fileName())) {
                        QFile read(file.fileName());
                        if (read.open(QIODevice::ReadOnly)) row.picture = read.readAll();
                    }
                }
            }
            showFieldPicture(row);
            break;
        }
        case Category::Boolean: {
            const auto field = m_records->getField(row.fieldName);
            const QVariant value = field ? field->value() : QVariant();
            // A combo box with two entries cannot show a null, so null appears as false.
            const bool flag = !value.isNull() && value.toBool();
            QtListControl list(row.flag);
            modUtilities::selectListItemByText(&list, modStringHandler::formatBoolean(flag));
            // Set directly because the mirror's handler stays silent when the wanted entry was
            // already the chosen one.
            row.text->setText(row.flag->currentText());
            break;
        }
        case Category::Other:
            row.text->setText(kUnsupportedData);
            break;
        }
        // Taken last, from the box itself, so it holds exactly what the user sees, including any
        // cut the box made to the text.
        row.shown = row.text->text();
    }
}

// Appends one name and one value per row, so both lists must come in empty and afterwards match by
// index. An empty name marks a value that is not to be written: if the second of three rows is
// unchanged in edit mode, the names are the first, "", and the third. Returns true when no row
// holds text or a picture.
bool frmRecord::readRows(QStringList &names, QVariantList &values) const {
    bool blank = true;
    for (const Row &row : m_rows) {
        QString name = row.fieldName;
        QVariant value;
        switch (row.category) {
        case Category::Numeric:
        case Category::Text:
            value = row.text->text();
            // In edit mode a field the user left as the record filled it is not written: the
            // stored value stays exactly as it was. An autonumber is the database's to write.
            if ((m_mode == 2 && row.text->text() == row.shown) || row.autoNumber) name.clear();
            break;
        case Category::Date:
            value = row.text->text().trimmed();
            // Compares the untrimmed text, because row.shown was taken from the box in the same
            // form.
            if (m_mode == 2 && row.text->text() == row.shown) name.clear();
            break;
        case Category::Binary:
            // The picture's own bytes, whatever their format; in edit mode a picture the user
            // left alone is not written at all, so the stored one stays as it is.
            value = row.picture.isEmpty() ? QVariant(QString()) : QVariant(row.picture);
            if (m_mode == 2 && !row.pictureChanged) name.clear();
            break;
        case Category::Boolean:
            value = modStringHandler::parseBoolean(row.flag->currentText(), true);
            break;
        case Category::Other:
            name.clear();
            value = QString();
            break;
        }
        // A picture row is judged by its bytes, since its hidden text box says nothing about them.
        if (row.category == Category::Binary ? !row.picture.isEmpty() : !row.text->text().isEmpty())
            blank = false;
        names << name;
        values << value;
    }
    return blank;
}

// Checks, reads and writes the record, then closes the dialog or prepares it for the next one. An
// exception is reported and leaves the dialog open with its inputs.
void frmRecord::cmdAdd_Click() {
    try {
        const auto connection = m_settings ? m_settings->getDBConnection() : nullptr;
        // The table can disappear while the dialog is open, so it is looked up again before each
        // write. Without it no further try can succeed, and the dialog closes.
        if (!connection || !connection->doesTableExist(m_tableName)) {
            modMessages::showUnexpectedErrorMsg();
            reject();
            return;
        }
        const auto fields = m_records ? m_records->getFieldList() : nullptr;
        if (!fields || fields->getNumberOfItems() < 1) return;
        QStringList names;
        QVariantList values;
        // Applies to updates too: a record cannot be saved with all its inputs emptied.
        if (readRows(names, values)) {
            modMSGDB::showEnterAtLeastOneFieldMsg();
            return;
        }
        if (m_mode == 2) {
            // Nothing changed: nothing to write, and the record stays as it is.
            if (std::all_of(names.begin(), names.end(),
                            [](const QString &name) { return name.isEmpty(); })) {
                accept();
                return;
            }
            // A true result can still come with a message. It is shown, but the record counts as
            // written, so the dialog closes.
            if (m_records->editRecord(m_position, names, values)) {
                if (!m_records->peekErrorMessage().isEmpty())
                    modMessages::showErrorMsg(m_records->readErrorMessage());
                // The argument tells the listener what happened: 2 after an update, 1 after a
                // record was added in mode 1. The handler is optional.
                if (m_recordsChanged) m_recordsChanged(2);
                accept();
                return;
            }
            // The record was not written: the error, and the dialog stays for another try.
            if (!m_records->peekErrorMessage().isEmpty())
                modMessages::showErrorMsg(m_records->readErrorMessage());
            focusFirstInput();
            return;
        }
        // After a refused record the inputs stay filled, so the user can correct them and press
        // Add again.
        if (!m_records->addRecord(names, values)) {
            if (!m_records->peekErrorMessage().isEmpty())
                modMessages::showErrorMsg(m_records->readErrorMessage());
            focusFirstInput();
            return;
        }
        bool more = false;
        if (m_mode == 1) {
            if (m_recordsChanged) m_recordsChanged(1);
            more = modMSGDB::showRecordAddedAddMoreMsg();
        } else {
            if (const auto preferences = modMisc::getPreferences())
                preferences->setPrintNewRecord(ui.chkPrintRecord->isChecked());
            // Either way the user is asked about adding more. printNewRecord puts the question
            // itself, after the printing, so it must not be repeated here.
            more = ui.chkPrintRecord->isChecked() ? printNewRecord(names, values)
                                                  : modMSGDB::showRecordAddedAddMoreMsg();
        }
        // Yes empties the rows for the next record in the same dialog; no closes it as accepted,
        // the record being stored already.
        if (more) {
            clearInputs();
            focusFirstInput();
        } else {
            accept();
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("AddRecord"), 5);
    }
}

void frmRecord::clearInputs() {
    for (Row &row : m_rows) {
        row.text->clear();
        if (row.thumbnail) row.thumbnail->clear();
        if (row.flag) {
            row.flag->setCurrentIndex(0);
            // The box was just emptied, and if entry 0 was already chosen no signal refills it, so
            // the mirror is set by hand.
            row.text->setText(row.flag->currentText());
        }
        row.picture.clear();
        row.pictureChanged = row.category == Category::Binary;
    }
}

void frmRecord::focusFirstInput() {
    for (Row &row : m_rows) {
        if (!row.text->isEnabled()) continue;
        if (!row.text->isReadOnly()) {
            row.text->setFocus();
            row.text->selectAll();
        } else if (row.browse && row.browse->isVisibleTo(this)) {
            row.browse->setFocus();
        }
        return;
    }
}

// Writes the bytes to a temporary file because the thumbnail loader takes a file name. Rows
// without a thumbnail are ignored, and an empty picture clears the label.
void frmRecord::showFieldPicture(Row &row) {
    if (!row.thumbnail) return;
    if (row.picture.isEmpty()) {
        row.text->clear();
        row.thumbnail->clear();
        return;
    }
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/lwthumbXXXXXX"));
    if (!file.open()) return;
    file.write(row.picture);
    // Closing flushes the bytes to disk, so the loader finds the complete picture under that name.
    file.close();
    const QImage icon = modPictureBox::loadIconSizedPicture(file.fileName(), backColorOf(this));
    row.thumbnail->setPixmap(QPixmap::fromImage(icon));
}

void frmRecord::cmdBrowse_Click(int index) {
    try {
        if (index < 0 || index >= int(m_rows.size())) return;
        Row &row = m_rows[size_t(index)];
        // Goes in as the current picture and comes back as the chosen one.
        QVariant bytes = row.picture;
        modDialogs::showImagePreviewDialog(bytes, this);
        const QByteArray chosen = bytes.toByteArray();
        // An empty result changes nothing; taking a picture away is left to removePicture.
        if (chosen.isEmpty()) return;
        row.picture = chosen;
        row.pictureChanged = true;
        showFieldPicture(row);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("Record.Browse"), 5);
    }
}

void frmRecord::removePicture(int index) {
    if (index < 0 || index >= int(m_rows.size())) return;
    Row &row = m_rows[size_t(index)];
    row.picture.clear();
    // Marks the removal as a change. Without it readRows would skip the field in edit mode and the
    // old picture would stay in the record.
    row.pictureChanged = true;
    showFieldPicture(row);
}

// Finds the row that owns a control, or -1. The control must not be null, because a null would
// match the first row that lacks a combo box, button or thumbnail.
int frmRecord::rowOf(QObject *control) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        if (control == row.text || control == row.flag || control == row.browse ||
            control == row.thumbnail)
            return int(i);
    }
    return -1;
}

bool frmRecord::eventFilter(QObject *watched, QEvent *event) {
    const int index = rowOf(watched);
    // Events of objects that belong to no row get the default treatment.
    if (index < 0) return QDialog::eventFilter(watched, event);
    Row &row = m_rows[size_t(index)];
    switch (event->type()) {
    case QEvent::FocusIn:
        // Scrolls the focused control into view, so moving with Tab through a long list of fields
        // never leaves the user typing out of sight.
        ui.picRecordsContainer->ensureWidgetVisible(static_cast<QWidget *>(watched), 0, 2);
        if (watched == row.text) row.text->selectAll();
        break;
    // A number field's box keeps every character as typed, a number past the field's range
    // too: the record refuses what its field does not hold, naming the field and what it
    // takes, where letters, a second decimal sign or the excess once went unseen.
    case QEvent::KeyRelease:
        // Delete on the browse button removes the row's picture. The event is cast only after its
        // type is known to be a key release.
        if (watched == row.browse && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            removePicture(index);
        break;
    case QEvent::MouseButtonPress:
        // A label does not take the focus on a click, so the click passes it to the browse button,
        // where Delete then works on this picture.
        if (watched == row.thumbnail && row.browse) {
            row.browse->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRecord::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}

// Builds a filter that should match the record just added, with one criterion per usable value.
// Returns null only without a recordset or after an exception; when no value is usable, it returns
// a filter without criteria.
std::unique_ptr<clsDBFilter> frmRecord::getDBFilterForNewRecord(const QStringList &names,
                                                                const QVariantList &values) {
    try {
        if (!m_records) return nullptr;
        auto filter = std::make_unique<clsDBFilter>();
        filter->setTargetTable(m_settings ? m_settings->getLinkedTable() : m_tableName);
        clsArrayList *criteria = filter->getFilterCriteria();
        std::shared_ptr<clsFilterCriteria> last;
        for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
            // Names for which the recordset has no field object are skipped along with their
            // values.
            const auto field = m_records->getFieldObject(names[i]);
            if (!field) continue;
            const int type = field->getFieldType();
            // Pictures are left out, so two records that differ only in a picture match the same
            // filter.
            if (!modDBDataTypes::isSupportedDataType(type) ||
                modDBDataTypes::isBinaryDataType(type))
                continue;
            const QVariant &value = values[i];
            // A field left empty adds no criterion, so the filter does not demand that it be empty
            // in the record.
            if (value.isNull() || !value.isValid() || value.toString().isEmpty()) continue;
            int32_t method = -1;
            if (modDBDataTypes::isBooleanDataType(type) || modDBDataTypes::isNumericDataType(type))
                method = 2;
            else if (modDBDataTypes::isDateDataType(type))
                method = 17;
            else if (modDBDataTypes::isTextDataType(type))
                method = 15;
            if (method == -1) continue;
            auto criterion = std::make_shared<clsFilterCriteria>();
            criterion->setFieldName(field->getFieldName());
            criterion->setFieldValue(criterionText(value));
            criterion->setCompareMethod(method);
            // Each criterion first gets 2, and the last one is changed to 1 after the loop: three
            // usable values end with 2, 2, 1. The last one is known only then, because any later
            // value may be skipped.
            criterion->setLogicalOperation(2);
            criteria->add(criterion);
            last = criterion;
        }
        if (last) {
            last->setLogicalOperation(1);
            // Set only when there is at least one criterion. printNewRecord reads it to tell a
            // real match from a filter that lets everything through.
            filter->setApplyMatchCondition(true);
        }
        return filter;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("Record.getDBFilterForNewRecord"), 5);
        return nullptr;
    }
}

// Offers to print the new record and returns whether the user wants to add another. It lends the
// document's settings a filter and a selection for this one record, and puts the former ones back
// afterwards.
bool frmRecord::printNewRecord(const QStringList &names, const QVariantList &values) {
    // Stays false after an exception, and cmdAdd_Click then closes the dialog.
    bool answer = false;
    try {
        if (!m_records || !m_settings) return modMSGDB::showRecordAddedAddMoreMsg();
        if (!m_document || !m_document->isLinkedWithDB())
            return modMSGDB::showRecordAddedNoLinkedFieldsMsg();
        const auto filter = getDBFilterForNewRecord(names, values);
        if (!filter) return modMSGDB::showRecordAddedAddMoreMsg();
        // The current filter and selection are kept before anything is replaced, as the restore
        // below depends on them.
        clsDBFilter keptFilter;
        keptFilter.assignObject(*m_settings->getDBFilterForPrinting());
        clsSelectionList keptSelection;
        keptSelection.assignObject(*m_settings->getPrintSelection());
        m_settings->setDBFilterForPrinting(filter.get());
        m_settings->synchronizePrintSelection();
        m_settings->getPrintSelection()->clear();
        // The selection now holds just record 1, the first one the new filter finds.
        m_settings->getPrintSelection()->addRange(1, 1);
        // Fetched only after the filter is in place, so its record count is the number of matches.
        const auto printRecords = m_settings->getDBRecordsetForPrinting();
        if (!printRecords) {
            const QString text =
                !m_settings->peekErrorMessage().isEmpty()
                    ? modMSGDB::getRecordAddedWithTextMsg(m_settings->readErrorMessage())
                    : modMSGDB::getRecordAddedWithTextMsg(modMSGDB::getRecordRetrievalErrorMsg());
            answer = modMSGDB::showAddMoreRecordsWithTextMsg(text);
        } else {
            // The record counts as identified only if exactly one matches and the filter has
            // criteria. A second record with the same values gives a count of 2, and a table with
            // a single record does not pass on an empty filter; both lead to the other question.
            const bool unique =
                printRecords->getNumberOfRecords() == 1 && filter->getApplyMatchCondition();
            const bool print = unique ? modMSGDB::showRecordAddedPrintNowMsg()
                                      : modMSGDB::showRecordNotIdentifiedPrintNowMsg();
            if (print) {
                bool modified = false;
                modDialogs::showPrintDialog(m_document, !unique, &modified);
                // Once set it stays set, even if later print dialogs change nothing.
                m_modified = m_modified || modified;
            }
            answer = modMSGDB::showAddMoreRecordsMsg();
        }
        m_settings->setDBFilterForPrinting(&keptFilter);
        m_settings->setPrintSelection(&keptSelection);
        // Fetched again under the restored filter, so the next record is added through a current
        // recordset. If none comes back, the old one stays in use.
        if (auto again = m_settings->getDBRecordsetForPrinting()) m_records = again;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("Record.printNewRecord"), 5);
    }
    return answer;
}
