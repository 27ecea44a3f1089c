#include "ucSpinText.h"

#include "foundation/clsEventLock.h"
#include "foundation/modNumericHandler.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <cstdlib>

namespace {
bool onlyCtrlHeld(Qt::KeyboardModifiers m) {
    return (m & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
} // namespace

ucSpinText::ucSpinText(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()), m_accessKeys(this, this) {
    ui.setupUi(this);
    setFocusProxy(ui.txtSpin);
    ui.txtSpin->installEventFilter(this);
    connect(ui.txtSpin, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
    // A button's access key acts with the keyboard still in the box: what was typed is taken
    // first, as leaving would take it (Apply once applied the held angle with 400 shown). An
    // emptied box shows its value again without a word and lets the key act.
    common::takeBeforeShortcuts(this, [this] {
        const bool emptied = ui.txtSpin->text().trimmed().isEmpty();
        return takeText() || emptied;
    });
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
    m_value = clamp(value);
    showValue(m_value);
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
        m_value = m_min;
        showValue(m_value);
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

std::optional<int32_t> ucSpinText::typedValue() const {
    const std::optional<int64_t> v = modNumericHandler::readWholeNumber(ui.txtSpin->text());
    if (!v || *v < m_min || *v > m_max) return std::nullopt;
    return int32_t(*v);
}

int32_t ucSpinText::readTextValue() const {
    const std::optional<int32_t> v = typedValue();
    return v ? *v : clamp(m_value);
}

void ucSpinText::showValue(int64_t v) {
    ui.txtSpin->setText(QString::number(clamp(v)));
    ui.txtSpin->repaint();
}

bool ucSpinText::takeText() {
    if (const std::optional<int32_t> v = typedValue()) {
        const bool changed = *v != m_value;
        m_value = *v;
        showValue(m_value); // "007" shows as 7
        if (changed && !m_events->areEventsLocked()) emit valueTaken();
        return true;
    }
    // Never a bound or a part of what was typed in its place (Labels Down 0 once became 1,
    // 2.5 became 25).
    const QString typed = ui.txtSpin->text().trimmed();
    const bool number = modNumericHandler::readWholeNumber(typed).has_value();
    {
        clsEventLock lock(m_events);
        m_value = clamp(m_value);
        showValue(m_value);
    }
    if (m_events->areEventsLocked()) return false;
    emit valueChanged();
    if (typed.isEmpty()) return false;
    const QString min = QString::number(m_min), max = QString::number(m_max);
    // Digits grouped by thousands, as "1,000" or "1.000".
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}([.,][0-9]{3})+$"));
    if (number)
        modMessages::showNumberOutOfRangeMsg(typed, min, max);
    else if (grouped.match(typed).hasMatch())
        modMessages::showDigitsOnlyMsg(typed, min, max);
    else
        modMessages::showNotAWholeNumberMsg(typed, min, max);
    return false;
}

void ucSpinText::onTextChanged() {
    if (m_events->areEventsLocked()) return;
    if (typedValue()) emit valueChanged();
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
        const bool changed = clamp(v) != m_value;
        m_value = clamp(v);
        showValue(m_value);
        ui.txtSpin->selectAll();
        if (changed && !m_events->areEventsLocked()) emit valueTaken();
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
    // Enter shows the value taken and then goes on to a dialog's default button; a refused
    // text stops it there, so that nothing acts on what the user has just been told is wrong.
    // Every character typed stays as typed until then: one dropped would change the number.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return !takeText();
    return false;
}

bool ucSpinText::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui.txtSpin) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        if (const std::optional<int32_t> v = typedValue()) m_value = *v;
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
