/*
 * Builds a scrolling form with one row per prompt of a layer collection, a text box for text or a
 * thumbnail and browse button for a picture, and carries the answers back. Loading copies the
 * prompts in reverse order and builds the rows; the copies supply names, formats and frequencies,
 * while answers live in the text boxes and in a list of picture values until they are read into
 * the prompts themselves. Rows, copies and picture values share one index, so they must be
 * replaced together. Row widgets are kept and reused between loads.
 */
#include "ucPromptedForm.h"

#include "document/clsCollLayers.h"
#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "images/widgets/modDialogsImages.h"
#include "objects/clsPromptedData.h"
#include "text/modMessages.h"

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <exception>

namespace {
// Row geometry in pixels (the rows stand 400 twips apart at 96 dots an inch).
constexpr int kRowPitch = 27;
constexpr int kRowHeight = 19;
constexpr int kThumb = 19;

// Clearing a picture stores an empty string rather than an invalid value, so both must count as
// blank. A byte array is judged by its length instead of being turned into text.
bool isBlank(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return true;
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().isEmpty();
    return value.toString().isEmpty();
}
} // namespace

ucPromptedForm::ucPromptedForm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucPromptedForm"));
    m_lblTitle = new QLabel(tr("Enter data for the following field(s)"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setGeometry(0, 5, 160, 16);
    m_cmdClear = new QPushButton(tr("C&lear"), this);
    m_cmdClear->setObjectName(QStringLiteral("cmdClear"));
    m_cmdClear->setToolTip(tr("Clear Form"));
    m_cmdClear->setGeometry(167, 1, 80, 23);
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { clearPromptForm(); });
    m_container = new QScrollArea(this);
    m_container->setObjectName(QStringLiteral("picPromptsContainer"));
    m_container->setFrameShape(QFrame::NoFrame);
    // Only its prompts take the focus (Tab scrolls the one reached into view): the area itself
    // is no stop of its own for the keyboard or a screen reader.
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_container->setWidgetResizable(false);
    m_picPrompts = new QWidget;
    m_picPrompts->setObjectName(QStringLiteral("picPrompts"));
    m_picPrompts->resize(227, 7);
    m_container->setWidget(m_picPrompts);
    m_container->setGeometry(0, 27, 250, 187);
    // Needs title, button and container to exist already, since it places all three.
    arrangeTitle();
    resize(std::max(250, minimumWidth()), 214);
    initializeObjects();
}

// Fits the header to the title, which may be longer in another language. A title 200 wide puts the
// button at 207, its right edge at 286 and the minimum width at 287, one more because right()
// names the last pixel inside. The container then widens from 250 to 287.
void ucPromptedForm::arrangeTitle() {
    const QSize text = m_lblTitle->sizeHint();
    const int width = std::max(160, text.width());
    m_lblTitle->setGeometry(0, 5, width, std::max(16, text.height()));
    m_cmdClear->setGeometry(width + 7, 1, 80, 23);
    setMinimumWidth(m_cmdClear->geometry().right() + 1);
    updateGeometry(); // the window around it makes room for the new width
    m_container->resize(std::max(250, minimumWidth()), m_container->height());
}

void ucPromptedForm::resizeEvent(QResizeEvent *event) {
    arrangeTitle(); // the title may have been translated meanwhile
    // The container takes what is left below the header: a height of 214 less 27 gives 187, and a
    // form shorter than the header gives 0 rather than a negative size.
    m_container->resize(m_container->width(), std::max(0, height() - m_container->y()));
    QWidget::resizeEvent(event);
}

ucPromptedForm::~ucPromptedForm() = default;

void ucPromptedForm::initializeObjects() {
    m_copies.clear();
    m_pictures.clear();
}

std::vector<std::shared_ptr<clsPromptedData>>
ucPromptedForm::promptsOf(const clsCollLayers *layers) {
    std::vector<std::shared_ptr<clsPromptedData>> prompts;
    const auto list = layers ? layers->getPrompts() : nullptr;
    if (!list) return prompts;
    // The list counts from 1. An item that is no clsPromptedData stays in the result as null,
    // which keeps positions equal to those in the list.
    for (int32_t i = 1; i <= list->getNumberOfItems(); ++i)
        prompts.push_back(std::dynamic_pointer_cast<clsPromptedData>(list->getItem(i)));
    return prompts;
}

void ucPromptedForm::loadFields(const std::shared_ptr<clsCollLayers> &layers) {
    m_copies.clear();
    const auto prompts = promptsOf(layers.get());
    // Row 0 shows the last prompt of the list.
    for (auto it = prompts.rbegin(); it != prompts.rend(); ++it) {
        // A null prompt still gets an empty copy and so a row; dropping it would shift the pairing
        // that readUserResponse relies on.
        auto copy = std::make_shared<clsPromptedData>();
        if (*it) copy->assignObject(**it);
        m_copies.push_back(copy);
    }
    // Sized with the copies before the rows are built, because building writes picture values by
    // row index.
    m_pictures.assign(m_copies.size(), QVariant());
    buildPromptRows();
}

// Brings the rows in line with the copies. Widgets are made only when the list is longer than
// before, so a row may have served another prompt and has its text, geometry, visibility and
// read-only state set anew.
void ucPromptedForm::buildPromptRows() {
    const int32_t n = rowCount();
    QWidget *previous = m_cmdClear;
    for (int32_t r = 0; r < n; ++r) {
        if (int32_t(m_rows.size()) <= r) {
            Row row;
            row.name = new QLabel(m_picPrompts);
            row.name->setObjectName(QStringLiteral("lblFieldName_%1").arg(r));
            row.text = new QLineEdit(m_picPrompts);
            row.text->setObjectName(QStringLiteral("txtFieldValues_%1").arg(r));
            m_rows.push_back(row);
        }
        // Taken after the push_back above, which may move the rows in memory and would leave an
        // earlier reference dangling.
        Row &row = m_rows[size_t(r)];
        const auto &copy = m_copies[size_t(r)];
        // Row 2 starts at 27 * 2 + 3 = 57.
        const int top = kRowPitch * r + 3;
        row.name->setGeometry(0, top, 80, kRowHeight);
        row.name->setText(copy->getFieldName());
        row.name->show();
        // A screen reader reads the answer's box by the prompt's name shown beside it.
        row.text->setAccessibleName(copy->getFieldName());
        row.text->setProperty("DNTAccessibleName", true);
        row.text->setGeometry(93, top, 133, kRowHeight);
        // The row may have held a picture last time. focusFirstEnabledPrompt reads this flag to
        // decide between text box and browse button.
        row.text->setReadOnly(false);
        if (copy->getDataFormat() == clsPromptedData::PictureFormat) {
            row.text->setReadOnly(true);
            if (!row.browse) {
                row.thumbnail = new QLabel(m_picPrompts);
                row.thumbnail->setObjectName(QStringLiteral("imgThumbnail_%1").arg(r));
                row.browse = new QPushButton(QStringLiteral("..."), m_picPrompts);
                row.browse->setObjectName(QStringLiteral("cmdBrowse_%1").arg(r));
                QFont bold = row.browse->font();
                bold.setBold(true);
                row.browse->setFont(bold);
                row.browse->installEventFilter(this);
                // Capturing the index is sound because rows are neither removed nor reordered, so
                // this button remains that of row r.
                connect(row.browse, &QPushButton::clicked, this, [this, r] { cmdBrowse_Click(r); });
            }
            m_pictures[size_t(r)] = copy->getFieldValue();
            showThumbnail(r);
            row.thumbnail->setGeometry(93, top, kThumb, kRowHeight);
            row.thumbnail->raise();
            row.thumbnail->show();
            row.browse->setAccessibleName(copy->getFieldName());
            row.browse->setProperty("DNTAccessibleName", true);
            row.browse->setGeometry(93 + kThumb, top, 26, kRowHeight);
            row.browse->raise();
            row.browse->show();
            row.text->hide();
            // Chains each row's visible control after the previous one, starting at the Clear
            // button, so Tab follows the rows whatever order the widgets were made in.
            setTabOrder(previous, row.browse);
            previous = row.browse;
        } else {
            if (row.browse) row.browse->hide();
            if (row.thumbnail) row.thumbnail->hide();
            row.text->setText(copy->getFieldValue().toString());
            row.text->show();
            setTabOrder(previous, row.text);
            previous = row.text;
        }
    }
    // Rows beyond the current list are hidden and kept for a longer one: going from five prompts
    // to three hides rows 3 and 4.
    for (size_t r = size_t(n); r < m_rows.size(); ++r) {
        m_rows[r].name->hide();
        m_rows[r].text->hide();
        if (m_rows[r].browse) m_rows[r].browse->hide();
        if (m_rows[r].thumbnail) m_rows[r].thumbnail->hide();
    }
    // The scroll area does not resize its content, so this height sets the scroll range: three
    // rows give 27 * 3 + 7 = 88.
    m_picPrompts->resize(227, kRowPitch * n + 7);
}

void ucPromptedForm::showThumbnail(int32_t row) {
    QLabel *thumb = thumbnail(row);
    if (!thumb) return;
    QImage picture;
    const QVariant &value = m_pictures[size_t(row)];
    if (!isBlank(value)) picture.loadFromData(value.toByteArray());
    // Blank or undecodable data empties the label, but the stored value stays as it is. A picture
    // keeps its proportions: 64 by 32 shows as 16 by 8.
    if (picture.isNull())
        thumb->clear();
    else
        thumb->setPixmap(QPixmap::fromImage(picture.scaled(16, 16, Qt::KeepAspectRatio)));
}

QLabel *ucPromptedForm::fieldName(int32_t row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].name : nullptr;
}
QLineEdit *ucPromptedForm::fieldValue(int32_t row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].text : nullptr;
}
// The format is tested as well as the range, since a row now used for text may still own a hidden
// button from an earlier list.
QPushButton *ucPromptedForm::browseButton(int32_t row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return m_copies[size_t(row)]->getDataFormat() == clsPromptedData::PictureFormat
               ? m_rows[size_t(row)].browse
               : nullptr;
}
QLabel *ucPromptedForm::thumbnail(int32_t row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return m_copies[size_t(row)]->getDataFormat() == clsPromptedData::PictureFormat
               ? m_rows[size_t(row)].thumbnail
               : nullptr;
}
QVariant ucPromptedForm::pictureValue(int32_t row) const {
    return row >= 0 && row < rowCount() ? m_pictures[size_t(row)] : QVariant();
}

// Pairs rows with prompts from the end, as loadFields did: of three prompts, row 0 writes to index
// 2. The collection must therefore hold the same prompts in the same order as when it was loaded;
// the double bound only keeps the indexes in range.
void ucPromptedForm::readUserResponse(const std::shared_ptr<clsCollLayers> &layers) {
    const auto prompts = promptsOf(layers.get());
    const int32_t n = int32_t(prompts.size());
    for (int32_t r = 0; r < n && r < rowCount(); ++r) {
        const auto &prompt = prompts[size_t(n - 1 - r)];
        if (!prompt) continue;
        if (prompt->getDataFormat() == clsPromptedData::TextFormat)
            prompt->setFieldValue(m_rows[size_t(r)].text->text());
        else
            prompt->setFieldValue(m_pictures[size_t(r)]);
    }
}

// Stops at the first answer the prompt's copy refuses, tells the user why and puts the cursor
// there. Rows that are not due are passed over, and after disablePromptForm every box counts as
// disabled, so nothing is refused.
bool ucPromptedForm::checkUserResponse() {
    for (int32_t r = 0; r < rowCount(); ++r) {
        const auto &copy = m_copies[size_t(r)];
        QLineEdit *text = m_rows[size_t(r)].text;
        if (copy->getDataFormat() != clsPromptedData::TextFormat || !text->isEnabled()) continue;
        const QString reason = copy->whyValueNotPrintable(text->text());
        if (reason.isEmpty()) continue;
        modMessages::showPromptValueNotPrintableMsg(copy->getFieldName(), reason);
        text->setFocus();
        text->selectAll();
        m_container->ensureWidgetVisible(text, 0, 4);
        return false;
    }
    return true;
}

bool ucPromptedForm::needsToBePrompted(int32_t sequence) const {
    // The copies are asked with a count one higher than the sequence given: sequence 0 asks about
    // 1. One prompt in need is enough.
    for (const auto &copy : m_copies)
        if (copy->needsUpdate(sequence + 1)) return true;
    return false;
}

void ucPromptedForm::disablePromptForm() {
    m_container->setEnabled(false);
}

void ucPromptedForm::enablePromptForm() {
    // Rows that refreshPromptForm disabled stay disabled, because enabling a parent does not undo
    // a child's own setting.
    m_container->setEnabled(true);
}

// Empties every row, also those not due now. The prompts themselves keep their values until
// readUserResponse runs.
void ucPromptedForm::clearPromptForm() {
    for (int32_t r = 0; r < rowCount(); ++r) {
        m_rows[size_t(r)].text->clear();
        if (m_copies[size_t(r)]->getDataFormat() == clsPromptedData::PictureFormat) {
            m_pictures[size_t(r)] = QString();
            showThumbnail(r);
        }
    }
    focusFirstEnabledPrompt();
}

void ucPromptedForm::refreshPromptForm(int32_t sequence) {
    for (int32_t r = 0; r < rowCount(); ++r) {
        const int32_t frequency = m_copies[size_t(r)]->getPromptFrequency();
        // A frequency of 3 makes the row due at sequence 0, 3, 6 and so on. Below 1 it is due each
        // time, and that test coming first also avoids a division by zero.
        const bool due = frequency < 1 || sequence % frequency == 0;
        Row &row = m_rows[size_t(r)];
        row.name->setEnabled(due);
        // Set for picture rows too: their text box is hidden, but its enabled state is what
        // focusFirstEnabledPrompt goes by.
        row.text->setEnabled(due);
        if (row.browse) row.browse->setEnabled(due);
    }
    focusFirstEnabledPrompt();
}

void ucPromptedForm::focusFirstEnabledPrompt() {
    for (int32_t r = 0; r < rowCount(); ++r) {
        Row &row = m_rows[size_t(r)];
        if (!row.text->isEnabled()) continue;
        QWidget *target = row.text->isReadOnly() ? static_cast<QWidget *>(browseButton(r))
                                                 : static_cast<QWidget *>(row.text);
        if (!target) return;
        target->setFocus();
        if (target == row.text) row.text->selectAll();
        m_container->ensureWidgetVisible(target, 0, 4);
        return;
    }
}

void ucPromptedForm::cmdBrowse_Click(int32_t row) {
    try {
        if (row < 0 || row >= rowCount()) return;
        // The dialog works on a local copy, and a blank result is dropped, so the earlier picture
        // stays. Removing one takes the Delete key or the Clear button.
        QVariant answer = m_pictures[size_t(row)];
        modDialogs::showImagePreviewDialog(answer, browseButton(row));
        if (isBlank(answer)) return;
        m_pictures[size_t(row)] = answer;
        showThumbnail(row);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("PromptedForm:Browse"), 5);
    }
}

void ucPromptedForm::deletePicture(int32_t row) {
    if (!browseButton(row)) return;
    m_pictures[size_t(row)] = QString();
    showThumbnail(row);
}

bool ucPromptedForm::eventFilter(QObject *watched, QEvent *event) {
    // The rows made so far: while they are being built, the prompts may outnumber them.
    const int32_t made = std::min(rowCount(), int32_t(m_rows.size()));
    for (int32_t r = 0; r < made; ++r) {
        // Text rows that never held a picture have no button, and that null matches no watched
        // object.
        if (watched != m_rows[size_t(r)].browse) continue;
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            deletePicture(r);
        else if (event->type() == QEvent::FocusIn)
            m_container->ensureWidgetVisible(m_rows[size_t(r)].browse, 0, 4);
    }
    // The event is passed on even when handled here, so the button still gets its key releases and
    // focus changes.
    return QWidget::eventFilter(watched, event);
}
