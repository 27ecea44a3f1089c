#include "ucFontSize.h"

#include "foundation/clsEventLock.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"
#include "ui_ucFontSize.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
double wholeNumberRead(const QString &text) {
    return vb::roundHalfEven(vb::val(text));
}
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
        for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            box->addItem(QString::number(size));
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
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_queue->areEventsLocked() || text.isEmpty()) return;
        emit FontSizeChanged(getFontSize());
    });
    connect(box, &QComboBox::activated, this,
            [this] { emit FontSizeChanged(int(wholeNumberRead(ui->cboFontSize->currentText()))); });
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

QString ucFontSize::normalizedSize(const QString &text) {
    const QString digits = modStringHandler::filterNumbers(vb::numberToText(wholeNumberRead(text)));
    const double n = vb::val(digits);
    if (n < 1) return QStringLiteral("1");
    if (n > 720) return QStringLiteral("720");
    return digits;
}

int ucFontSize::getFontSize() const {
    return int(vb::val(normalizedSize(ui->cboFontSize->currentText())));
}

void ucFontSize::setFontSize(int size) {
    clsEventLock lock(m_queue);
    ui->cboFontSize->setEditText(normalizedSize(QString::number(size)));
}

void ucFontSize::cboFontSize_Validate() {
    if (m_queue->areEventsLocked()) return;
    clsEventLock lock(m_queue);
    const QString size = normalizedSize(ui->cboFontSize->currentText());
    emit FontSizeChanged(int(vb::val(size)));
    if (ui->cboFontSize->currentText() != size) ui->cboFontSize->setEditText(size);
}

void ucFontSize::cboFontSize_LostFocus() {
    // The validation does nothing under the lock: the edits were reported one by one.
    clsEventLock lock(m_queue);
    cboFontSize_Validate();
}

bool ucFontSize::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->cboFontSize) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboFontSize_LostFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        // The platform validates as the focus moves to another control, then the box loses it.
        cboFontSize_Validate();
        cboFontSize_LostFocus();
    }
    return false;
}

void ucFontSize::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    ui->cboFontSize->setGeometry(0, 0, width(), height());
}
