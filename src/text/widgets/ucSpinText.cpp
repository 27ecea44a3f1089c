#include "ucSpinText.h"

#include "foundation/clsEventLock.h"
#include "platform/vb/VbNumber.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <optional>

namespace {
bool onlyCtrlHeld(Qt::KeyboardModifiers m) {
    return (m & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The leading number of the text with "." as decimal point, as a whole number (halves to even);
// nothing when it does not fit 32 bits.
std::optional<int32_t> leadingWholeNumber(const QString &text) {
    bool overflow = false;
    const double number = vb::val(text, &overflow);
    if (overflow) return std::nullopt;
    const int32_t whole = vb::cLng(number, &overflow);
    if (overflow) return std::nullopt;
    return whole;
}
} // namespace

ucSpinText::ucSpinText(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()), m_accessKeys(this, this) {
    ui.setupUi(this);
    setFocusProxy(ui.txtSpin);
    ui.txtSpin->installEventFilter(this);
    connect(ui.txtSpin, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
    {
        clsEventLock lock(m_events);
        ui.txtSpin->setText(QStringLiteral("0"));
    }
    if (!m_events->areEventsLocked()) emit valueChanged(); // before any host can hear it
}

ucSpinText::~ucSpinText() = default;

QString ucSpinText::lbwToolTipText() const {
    return ui.txtSpin->toolTip();
}

void ucSpinText::setLbwToolTipText(const QString &text) {
    ui.txtSpin->setToolTip(text);
}

void ucSpinText::setCurrentValue(int32_t value) {
    clsEventLock lock(m_events);
    showValue(value);
    m_editStart = readTextValue();
}

void ucSpinText::initializeValues(int32_t minValue, int32_t maxValue, int32_t stepValue,
                                  bool spinOver) {
    {
        clsEventLock lock(m_events);
        setMinValue(std::min(minValue, maxValue));
        setMaxValue(std::max(minValue, maxValue));
        const int64_t width = std::llabs(int64_t(minValue) - int64_t(maxValue));
        setStepValue(width < stepValue ? int32_t(width) : stepValue);
        setAllowSpinOver(spinOver);
        showValue(m_min);
        m_editStart = m_min;
    }
    if (!m_events->areEventsLocked()) emit valueChanged();
}

QList<QWidget *> ucSpinText::getControls() {
    return modL10::getControls(this);
}

int32_t ucSpinText::clamp(int64_t v) const {
    if (v > m_max) return m_max;
    if (v < m_min) return m_min;
    return int32_t(v);
}

// A number beyond 32 bits reads as 0, unclamped.
int32_t ucSpinText::readTextValue() const {
    const std::optional<int32_t> v = leadingWholeNumber(ui.txtSpin->text());
    return v ? clamp(*v) : 0;
}

void ucSpinText::showValue(int64_t v) {
    ui.txtSpin->setText(QString::number(clamp(v)));
    ui.txtSpin->repaint();
}

void ucSpinText::takeText() {
    const std::optional<int32_t> v = leadingWholeNumber(ui.txtSpin->text());
    if (v && (*v < m_min || *v > m_max)) {
        // Never a bound in place of what was typed (Labels Down 0 once became 1).
        const QString typed = ui.txtSpin->text().trimmed();
        {
            clsEventLock lock(m_events);
            showValue(m_editStart);
        }
        if (m_events->areEventsLocked()) return;
        emit valueChanged();
        modMessages::showNumberOutOfRangeMsg(typed, QString::number(m_min), QString::number(m_max));
        return;
    }
    showValue(readTextValue());
    m_editStart = readTextValue();
}

void ucSpinText::onTextChanged() {
    if (m_events->areEventsLocked()) return;
    const std::optional<int32_t> v = leadingWholeNumber(ui.txtSpin->text());
    if (v && m_min <= *v && *v <= m_max) emit valueChanged();
}

// Returns true when the key is swallowed.
bool ucSpinText::onKeyPress(QKeyEvent *event) {
    const int key = event->key();
    const bool ctrlOnly = onlyCtrlHeld(event->modifiers());
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !ctrlOnly) {
        int64_t v = readTextValue();
        if (key == Qt::Key_Up) {
            v += m_step;
            if (m_spinOver && v > m_max) v = v - m_max + m_min;
        } else {
            v -= m_step;
            if (m_spinOver && v < m_min) v = m_max - (m_min - v);
        }
        showValue(v);
        m_editStart = readTextValue();
        ui.txtSpin->selectAll();
        return true;
    }
    // The whole text as plain text both ways; the box's own copy and paste do not act as well.
    if (ctrlOnly && key == Qt::Key_C) {
        QGuiApplication::clipboard()->setText(ui.txtSpin->text());
        return true;
    }
    if (ctrlOnly && key == Qt::Key_V) {
        ui.txtSpin->setText(QGuiApplication::clipboard()->text());
        return true;
    }
    // Enter shows the value taken and then goes on to a dialog's default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takeText();
        return false;
    }
    // Typed characters other than digits are refused, as the digits-only edit style does;
    // control characters (Backspace, the box's own shortcuts) keep working.
    const QString text = event->text();
    if (text.isEmpty() || ctrlOnly) return false;
    const QChar c = text.front();
    return c.isPrint() && !(c >= u'0' && c <= u'9');
}

bool ucSpinText::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui.txtSpin) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        m_editStart = readTextValue();
        ui.txtSpin->event(event);
        ui.txtSpin->selectAll();
        return true;
    case QEvent::FocusOut:
        ui.txtSpin->event(event);
        takeText();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
