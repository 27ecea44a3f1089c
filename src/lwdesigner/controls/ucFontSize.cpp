/*
 * Keeps one whole-number font size in m_size and shows it in an editable list. A pick from the
 * list, Enter, leaving the box and a shortcut all end in cboFontSize_Validate, which takes or
 * refuses the text, shows the held size again and signals a real change. Sizes set by the program
 * go through nearestSize instead, which forces them into range, and raise nothing. While m_size is
 * not above zero the box is blank.
 */
#include "ucFontSize.h"

#include "foundation/clsEventLock.h"
#include "lwdesigner/controls/modLengthText.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "platform/vb/VbNumber.h"
#include "ui_ucFontSize.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

namespace {
// Both limits are allowed sizes. The minimum must stay above 0, because m_size > 0 is the test for
// a size being held.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 720;
} // namespace

ucFontSize::ucFontSize(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucFontSize>()) {
    ui->setupUi(this);
    QComboBox *box = ui->cboFontSize;
    box->setCompleter(nullptr);
    box->setAccessibleName(QStringLiteral("Font size"));
    setLbwToolTipText(QStringLiteral("Select the font size"));
    {
        clsEventLock lock(m_queue);
        box->clear();
        // Only suggestions: a size between them, such as 13, can be typed.
        for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            box->addItem(QString::number(size));
        // A combo box selects its first entry when it is filled, so without this reset 8 would
        // appear chosen.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // The box has the focus and hands keys and focus changes to its line edit.
    box->installEventFilter(this);
    // The box itself picks an entry matching the text when editing ends; the control's own
    // handlers decide what a typed text stands for.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
    setFocusProxy(box);
    setFixedHeight(box->sizeHint().height());
    connect(box, &QComboBox::activated, this, [this] { cboFontSize_Validate(); });
    // A false result means the typed size was refused, and the shortcut then does not act.
    common::takeBeforeShortcuts(this, [this] { return cboFontSize_Validate(); });
}

ucFontSize::~ucFontSize() = default;

QComboBox *ucFontSize::box() const {
    return ui->cboFontSize;
}
bool ucFontSize::isBoxEnabled() const {
    return ui->cboFontSize->isEnabled();
}
void ucFontSize::setBoxEnabled(bool enabled) {
    ui->cboFontSize->setEnabled(enabled);
}
QString ucFontSize::lbwToolTipText() const {
    return ui->cboFontSize->toolTip();
}
void ucFontSize::setLbwToolTipText(const QString &text) {
    ui->cboFontSize->setToolTip(text);
}
QList<QWidget *> ucFontSize::getControls() const {
    return {ui->cboFontSize};
}

int ucFontSize::nearestSize(double size) {
    // Written as a negation so that NaN, which fails every comparison, also gives the minimum.
    // Both limits are tested before the conversion to int, which is undefined for values it cannot
    // hold.
    if (!(size >= kMinSize)) return kMinSize;
    if (size >= kMaxSize) return kMaxSize;
    return int(vb::roundHalfEven(size));
}

// Gives 1 while no size is held, although the box is then blank, so callers never receive 0.
int ucFontSize::getFontSize() const {
    return m_size > 0 ? m_size : kMinSize;
}

void ucFontSize::showHeldSize() {
    clsEventLock lock(m_queue);
    ui->cboFontSize->setEditText(m_size > 0 ? QString::number(m_size) : QString());
}

void ucFontSize::setFontSize(int size) {
    m_size = nearestSize(size);
    showHeldSize();
}

bool ucFontSize::cboFontSize_Validate() {
    // True here means that nothing was refused, so a shortcut is not held back.
    if (m_queue->areEventsLocked()) return true;
    const QString typed = ui->cboFontSize->currentText();
    if (m_size > 0 && typed == QString::number(m_size)) return true; // as shown: nothing changes
    // No value comes back for a text that is not taken; m_size then stays as it was.
    const std::optional<double> size = modLengthText::takeNumber(
        typed, kMinSize, kMaxSize, true, QString::number(kMinSize), QString::number(kMaxSize));
    // Compared before m_size is overwritten. With 12 held and "14" typed, this is true, m_size
    // becomes 14 and the signal carries 14.
    const bool changed = size && int(*size) != m_size;
    if (size) m_size = int(*size);
    // Done before the signal, so a host that reads the control in its handler finds the new size
    // in both the box and m_size.
    showHeldSize();
    if (changed) emit FontSizeChanged(m_size);
    // An emptied box says nothing and shows the held size again.
    return size || typed.trimmed().isEmpty();
}

bool ucFontSize::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->cboFontSize) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboFontSize_Validate();
            // Consumes Enter, so it does not travel on to a dialog and press its default button.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a popup or switching windows does not count as leaving, so a half-typed size
        // stays in the box.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        cboFontSize_Validate();
    }
    // The event is not consumed, so the box still does its own focus handling.
    return false;
}

void ucFontSize::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The box is placed by hand to fill the control at each new size.
    ui->cboFontSize->setGeometry(0, 0, width(), height());
}
