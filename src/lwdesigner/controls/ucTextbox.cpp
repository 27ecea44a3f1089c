#include "ucTextbox.h"

#include "foundation/clsEventLock.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "modLengthText.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "platform/vb/VbNumber.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cmath>

namespace {
// "0.0##": one to three decimals with the user's decimal separator.
QString formatLength(double v) {
    return modLengthText::formatNumber(v, 3);
}

bool onlyCtrlHeld(Qt::KeyboardModifiers m) {
    return (m & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
} // namespace

ucTextbox::ucTextbox(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    // The few pixels between the number and its unit are room, nothing a reader should hear.
    modAccessibility::hideFromReaders(ui.lblGap);
    // A caption's access key, and any call to focus the box, lead into its text.
    setFocusProxy(ui.txtNumber);
    ui.txtNumber->installEventFilter(this);
    connect(ui.txtNumber, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
    // A button's access key acts with the keyboard still in the box: what was typed is taken
    // first, as leaving would take it (a number read while typing "60000" was once applied).
    common::takeBeforeShortcuts(this, [this] { return !m_typed || takeText(); });
    m_min = 0;
    m_max = 50000;
    m_step = 10;
    setDisplayUnit(0);
    setShowDisplayUnit(true);
}

ucTextbox::~ucTextbox() = default;

QString ucTextbox::lbwToolTipText() const {
    return ui.txtNumber->toolTip();
}

void ucTextbox::setLbwToolTipText(const QString &text) {
    ui.txtNumber->setToolTip(text);
    ui.lblUnit->setToolTip(text);
}

void ucTextbox::setValues(double minValue, double maxValue, double stepValue, int32_t displayUnit,
                          bool showDisplayUnit) {
    clsEventLock lock(m_events);
    const int a = vb::cLng(minValue), b = vb::cLng(maxValue);
    m_min = std::min(a, b);
    m_max = std::max(a, b);
    setStepValue(stepValue);
    setDisplayUnit(displayUnit);
    setShowDisplayUnit(showDisplayUnit);
    setValue(m_min);
}

void ucTextbox::setShowDisplayUnit(bool show) {
    m_showDisplayUnit = show;
    const QString unit = show ? modMeasurements::getUnitAbbreviation(m_displayUnit) : QString();
    ui.lblUnit->setText(unit);
    // A reader hears the unit shown, by its whole name ("inches" where "in" shows).
    ui.lblUnit->setProperty("DNTAccessibleName", true);
    ui.lblUnit->setAccessibleName(
        show ? modMisc::localize(modMeasurements::getUnitName(m_displayUnit)) : QString());
    // The 19 pixels of the design hold the English abbreviations; a longer one ("pulg") takes
    // the room it needs from the number.
    ui.lblUnit->setMinimumWidth(std::max(19, ui.lblUnit->fontMetrics().horizontalAdvance(unit)));
}

void ucTextbox::setDisplayUnit(int32_t unit) {
    m_displayUnit = unit;
    setShowDisplayUnit(m_showDisplayUnit);
    setValue(m_value);
}

void ucTextbox::setStepValue(double value) {
    m_step = value > 0 ? value : 1;
}

void ucTextbox::setValue(double mils) {
    clsEventLock lock(m_events);
    const double c = clampToRange(mils);
    showValue(c);
    m_value = c;
    m_editStart = c;
    m_typed = false;
}

QList<QWidget *> ucTextbox::getControls() {
    return modL10::getControls(this);
}

void ucTextbox::setTakesLength(bool takes) {
    m_takesLength = takes;
    if (!takes) {
        setShowDisplayUnit(false);
        setDisplayUnit(0); // mils: the number as it is
    }
}

std::optional<double> ucTextbox::readTextValue(modLengthText::Reading *reading) const {
    modLengthText::Reading read;
    if (m_takesLength) {
        read = modLengthText::readLength(ui.txtNumber->text(), m_displayUnit);
    } else {
        using Result = modLengthText::NumberReading::Result;
        const modLengthText::NumberReading number = modLengthText::readNumber(ui.txtNumber->text());
        read.result = number.result == Result::Number ? modLengthText::Reading::Result::Length
                      : number.result == Result::Ambiguous
                          ? modLengthText::Reading::Result::Ambiguous
                          : modLengthText::Reading::Result::NotANumber;
        read.mils = number.value;
    }
    if (reading) *reading = read;
    if (!read.isLength()) return std::nullopt;
    return read.mils;
}

void ucTextbox::putBackEditStart() {
    const bool changed = m_value != m_editStart;
    {
        clsEventLock lock(m_events);
        setValue(m_editStart);
    }
    if (changed) raiseChange();
}

void ucTextbox::showValue(double mils) {
    ui.txtNumber->setText(formatLength(modMeasurements::convertFromMils(mils, m_displayUnit)));
}

double ucTextbox::clampToRange(double v) const {
    if (v > m_max) return m_max;
    if (v < m_min) return m_min;
    return v;
}

void ucTextbox::raiseChange() {
    if (!m_events->areEventsLocked()) emit Change();
}

// Only text that reads as a number in range changes the value; anything else ("0.125.5", a
// lone "-") waits for the user to finish, and is never taken for 0.
void ucTextbox::onTextChanged() {
    if (!m_events->areEventsLocked()) m_typed = true;
    const std::optional<double> v = readTextValue();
    if (!v || !isInRange(*v)) return;
    m_value = *v;
    raiseChange();
}

void ucTextbox::onFocusLost() {
    ui.txtNumber->setCursorPosition(0);
    ui.txtNumber->deselect();
    takeText();
}

bool ucTextbox::takeText() {
    modLengthText::Reading reading;
    const std::optional<double> v = readTextValue(&reading);
    if (v && isInRange(*v)) {
        const bool changed = m_value != *v;
        setValue(*v);
        if (changed) raiseChange();
        return true;
    }
    // The value from before the edit comes back (not a number the text read as while it was
    // typed, nor a bound in place of what was typed), and the user is told why.
    const QString typed = ui.txtNumber->text().trimmed();
    const bool locked = m_events->areEventsLocked();
    putBackEditStart();
    if (typed.isEmpty() || locked) return true;
    const QString min = formatLength(modMeasurements::convertFromMils(m_min, m_displayUnit));
    const QString max = formatLength(modMeasurements::convertFromMils(m_max, m_displayUnit));
    if (!m_takesLength) {
        if (v)
            modMessages::showNumberOutOfRangeMsg(typed, min, max);
        else if (reading.result == modLengthText::Reading::Result::Ambiguous)
            modMessages::showAmbiguousNumberMsg(typed, modLengthText::decimalSeparatorText());
        else
            modMessages::showNotANumberMsg(typed, min, max);
        return false;
    }
    if (!v)
        modLengthText::showRefusal(typed, reading, m_displayUnit);
    else
        modMessages::showLengthOutOfRangeMsg(typed, min, max,
                                             modMeasurements::getUnitAbbreviation(m_displayUnit));
    return false;
}

// Returns true when the key is swallowed.
bool ucTextbox::onKeyPress(QKeyEvent *event) {
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !onlyCtrlHeld(event->modifiers())) {
        {
            clsEventLock lock(m_events);
            setValue(key == Qt::Key_Up ? m_value + m_step : m_value - m_step);
        }
        raiseChange();
        ui.txtNumber->selectAll();
        return true;
    }
    if (onlyCtrlHeld(event->modifiers()) && key == Qt::Key_A) {
        ui.txtNumber->selectAll();
        return true;
    }
    if (onlyCtrlHeld(event->modifiers()) && key == Qt::Key_C) {
        QGuiApplication::clipboard()->setText(ui.txtNumber->text());
        return true;
    }
    if (onlyCtrlHeld(event->modifiers()) && key == Qt::Key_V) {
        ui.txtNumber->setText(QGuiApplication::clipboard()->text());
        return true;
    }
    // Enter takes the text once more and then goes on, so that a dialog's default button
    // answers it as it does in every other field; text the box refuses is refused as on leaving
    // and Enter goes no further (the dialog would go on with a value never typed).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const std::optional<double> v = readTextValue();
        if (!ui.txtNumber->text().trimmed().isEmpty() && !(v && isInRange(*v))) {
            onFocusLost();
            return true;
        }
        onTextChanged();
        return false;
    }
    // Every character typed reaches the text, so that leaving the box takes it or refuses it
    // as it was typed; only a shortcut's letter (Ctrl or Alt held) types nothing.
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
}

bool ucTextbox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui.txtNumber) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        m_editStart = m_value;
        ui.txtNumber->event(event);
        ui.txtNumber->selectAll();
        return true;
    case QEvent::FocusOut:
        ui.txtNumber->event(event);
        onFocusLost();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
