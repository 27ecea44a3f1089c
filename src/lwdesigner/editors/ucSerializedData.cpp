/*
 * Edits the settings of a serial counter and shows a preview of its start value. writeValuesToUI
 * copies a settings object into the controls and readValuesFromUI copies them back, which happens
 * when the host calls getSerializedData or the first ten values are asked for. Counter values and
 * the step may be typed freely and are judged when the box is left, on Enter or before a shortcut;
 * a refused text gives way to the last accepted one, kept in m_held and m_step. While settings are
 * being loaded, a lock on m_events silences the handlers that would cut or reset values.
 */
#include "ucSerializedData.h"

#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "objects/clsSerializedData.h"
#include "objects/modSerializedData.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "text/modMessages.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// The position in this array is the number system's code, as the list's index is stored directly
// in the settings. The same codes are used in upperCased, lowerCased, getDefaultMin and
// getDefaultMax, so reordering the names means changing all of them.
const char *const kNumberSystems[] = {"Decimal",        "Alphabetic",     "Alphabetic (L)",
                                      "Binary",         "Octal",          "Hexadecimal",
                                      "Hexadecimal(L)", "AlphaNumBase36", "AlphaNumBase36(L)"};
// Must equal the number of names above, since writeNumberSystemToUI uses it as the upper bound of
// valid codes.
constexpr int32_t kListedSystems = 9;
// The largest 32-bit signed integer: readValuesFromUI tests against it before casting the step to
// int32_t.
constexpr double kLargestStep = 2147483647;

// Codes 1, 5 and 7 are the lettered systems without "(L)"; their "(L)" counterparts 2, 6 and 8 are
// in lowerCased. Codes 0, 3 and 4 count with digits and are in neither, so no case is forced on
// them.
bool upperCased(int32_t system) {
    return system == 1 || system == 5 || system == 7;
}
bool lowerCased(int32_t system) {
    return system == 2 || system == 6 || system == 8;
}
// The tip may be null, as it is for the prefix and suffix; the box then has no tooltip.
QLineEdit *box(QWidget *parent, const char *name, const char *tip) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (tip) edit->setToolTip(QString::fromLatin1(tip));
    return edit;
}
QComboBox *list(QWidget *parent, const char *name, const char *tip, const QStringList &items) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setToolTip(QString::fromLatin1(tip));
    combo->addItems(items);
    return combo;
}
} // namespace

// The panel starts on a settings object of its own, so it is usable before the host supplies one.
// The controls are all created before the layout, the connections and the first load, each of
// which uses them.
ucSerializedData::ucSerializedData(QWidget *parent)
    : QWidget(parent), m_own(std::make_unique<clsSerializedData>()) {
    setObjectName(QStringLiteral("ucSerializedData"));
    txtPrefix = box(this, "txtPrefix", nullptr);
    txtSuffix = box(this, "txtSuffix", nullptr);
    txtStart = box(this, "txtStart", "Start Of Counter");
    txtStep = box(this, "txtStep", "Increment Value");
    txtMinimum = box(this, "txtMinimum", "Minimum Counter Value");
    txtMaximum = box(this, "txtMaximum", "Maximum Counter Value");
    ucSpinText_Repeat = new ucSpinText(this);
    ucSpinText_Repeat->setObjectName(QStringLiteral("ucSpinText_Repeat"));
    ucSpinText_Repeat->setLbwToolTipText(QStringLiteral("Repeat Count For Same Squence"));
    ucSpinText_Digits = new ucSpinText(this);
    ucSpinText_Digits->setObjectName(QStringLiteral("ucSpinText_Digits"));
    ucSpinText_Digits->setLbwToolTipText(QStringLiteral("Number Of Digits In Counter"));
    chkUpdateStart = new QCheckBox(QStringLiteral("Update After Print"), this);
    chkUpdateStart->setObjectName(QStringLiteral("chkUpdateStart"));
    chkUpdateStart->setToolTip(QStringLiteral("Update start value after print"));
    QStringList systems;
    for (const char *name : kNumberSystems) systems << QString::fromLatin1(name);
    cboNumberSystem = list(this, "cboNumberSystem", "Number System", systems);
    cboNumberSystem->setProperty("Tag", QStringLiteral("DNT")); // the counter's own names
    cboDirection = list(this, "cboDirection", "Counting Direction", {"Increment", "Decrement"});
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setToolTip(QStringLiteral("Preview"));
    lblPreview->setProperty("Tag", QStringLiteral("DNT")); // the counter's values
    lblPreview->setFrameShape(QFrame::StyledPanel);
    lblPreview->setTextFormat(Qt::PlainText);
    cmdFirstTen = new QPushButton(QStringLiteral("Show First 10"), this);
    cmdFirstTen->setObjectName(QStringLiteral("cmdFirstTen"));
    cboPadding =
        list(this, "cboPadding", "Padding Option", {"Pad Zeros", "Pad Spaces", "No Padding"});
    ucHyperlink1 = new ucHyperlink(this);
    ucHyperlink1->setObjectName(QStringLiteral("ucHyperlink1"));
    ucHyperlink1->setLbwContextID(120);
    ucHyperlink2 = new ucHyperlink(this);
    ucHyperlink2->setObjectName(QStringLiteral("ucHyperlink2"));
    ucHyperlink2->setLbwContextID(131);

    auto *grid = new QGridLayout(this);
    // One entry gives one grid row: a label in column 0 and its control in column 1. The label's
    // object name comes from the caption, so "Start" makes lblStart, and changing a caption here
    // renames the label as well.
    const std::pair<const char *, QWidget *> rows[] = {
        {"Prefix", txtPrefix},         {"Suffix", txtSuffix},
        {"Start", txtStart},           {"Step", txtStep},
        {"Minimum", txtMinimum},       {"Maximum", txtMaximum},
        {"Repeat", ucSpinText_Repeat}, {"Digits", ucSpinText_Digits}};
    int row = 0;
    for (const auto &[caption, control] : rows) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QStringLiteral("lbl%1").arg(QString::fromLatin1(caption)));
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    }
    auto *updateRow = new QHBoxLayout;
    updateRow->addWidget(chkUpdateStart);
    updateRow->addWidget(ucHyperlink1);
    updateRow->addStretch();
    grid->addLayout(updateRow, 0, 2);
    grid->addWidget(cboNumberSystem, 1, 2);
    grid->addWidget(cboDirection, 2, 2);
    grid->addWidget(lblPreview, 3, 2);
    grid->addWidget(cmdFirstTen, 4, 2);
    grid->addWidget(ucHyperlink2, 6, 2, Qt::AlignLeft);
    grid->addWidget(cboPadding, 7, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(8, 1);

    for (QLineEdit *edit : {txtPrefix, txtSuffix, txtStart, txtStep, txtMinimum, txtMaximum}) {
        edit->installEventFilter(this);
        // Wide enough for ten digits (the largest step) with room to spare, whatever room the
        // host gives the panel: the box's own size hint (seventeen "x") less its text, plus
        // twelve digits.
        const QFontMetrics metrics = edit->fontMetrics();
        // For example, if an "x" is 7 pixels wide, a zero 8 and the size hint 134, the hint holds
        // 17 * 7 = 119 pixels of text and 15 of frame and margins. The minimum becomes 134 - 119 +
        // 12 * 8 = 111.
        edit->setMinimumWidth(edit->sizeHint().width() -
                              17 * metrics.horizontalAdvance(QLatin1Char('x')) +
                              metrics.horizontalAdvance(QString(12, QLatin1Char('0'))));
    }

    // The activated signal comes from the user's choice and not from setCurrentIndex. Loading
    // stored settings therefore does not replace their start and bounds with the defaults of the
    // number system.
    connect(cboNumberSystem, &QComboBox::activated, this, [this] {
        if (m_events->areEventsLocked()) return;
        resetValuesForNumberSystem();
        updatePreview();
    });
    connect(cboPadding, &QComboBox::currentIndexChanged, this, [this] { updatePreview(); });
    // Only a digit count the box took cuts the start and the bounds: never the prefix of one
    // being typed, nor one refused ("10" typed once cut a start of 12345 to "1" on its "1").
    connect(ucSpinText_Digits, &ucSpinText::valueTaken, this, [this] {
        if (m_events->areEventsLocked()) return;
        applyDigitLimits();
        updatePreview();
    });
    // textChanged is also raised by setText, so the lock check matters here: writeValuesToUI
    // refreshes the preview itself once all values are in.
    connect(txtStart, &QLineEdit::textChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        updatePreview();
    });
    // A shortcut pressed in a value box (a button's access key) takes its text first.
    for (QLineEdit *edit : {txtStart, txtMinimum, txtMaximum})
        common::takeBeforeShortcuts(edit, [this, edit] { return takeCounterValue(edit); });
    // The step has its own check, as it is a plain decimal number whatever number system the
    // counter uses.
    common::takeBeforeShortcuts(txtStep, [this] { return txtStep_LostFocus(); });
    // The prefix and suffix keep what is typed: a host that holds them to a set of characters
    // (a magnetic track's) refuses them when it is accepted, naming what it cannot take.
    for (QLineEdit *affix : {txtPrefix, txtSuffix})
        connect(affix, &QLineEdit::textChanged, this, [this] { updatePreview(); });
    connect(cmdFirstTen, &QPushButton::clicked, this, [this] { showFirstTen(); });

    writeValuesToUI(*m_own);
    ucSpinText_Digits->initializeValues(1, 99, 1, false);
    ucSpinText_Repeat->initializeValues(1, 1000000, 1, false);
    m_settings = m_own.get();
}

ucSerializedData::~ucSerializedData() = default;

// The panel itself always stays enabled and only its input controls are switched, which leaves the
// preview and the hyperlinks active. QWidget::setEnabled is not virtual, so a call through a
// QWidget pointer runs Qt's version and disables everything instead.
void ucSerializedData::setEnabled(bool enabled) {
    QWidget::setEnabled(true);
    enableControls(enabled);
    setProperty("Enabled", enabled);
}

void ucSerializedData::enableControls(bool enabled) {
    for (QWidget *w : std::initializer_list<QWidget *>{
             cboNumberSystem, cboDirection, cboPadding, chkUpdateStart, cmdFirstTen, txtPrefix,
             txtSuffix, txtStart, txtStep, txtMinimum, txtMaximum, ucSpinText_Repeat,
             ucSpinText_Digits})
        w->setEnabled(enabled);
}

// The pointer is kept without ownership, so the object must outlive its use here or be replaced by
// another call. With null the controls keep showing the previous values and getSerializedData
// returns null.
void ucSerializedData::setSerializedData(clsSerializedData *settings) {
    m_settings = settings;
    if (m_settings) writeValuesToUI(*m_settings);
}

// More than a getter: the controls are written into the host's object before it is returned.
// Nothing is validated on the way; proceedWithData is the separate step for that and has to be
// called first where it matters.
clsSerializedData *ucSerializedData::getSerializedData() {
    if (m_settings) readValuesFromUI(*m_settings);
    return m_settings;
}

QString ucSerializedData::getCaption() const {
    return lblPreview->text();
}

// Stops at direct children, so a spin box or combo box is returned as one control without its
// inner widgets.
QList<QWidget *> ucSerializedData::getControls() {
    return findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// A list without a selection has index -1, which is read as 0, the decimal system.
int32_t ucSerializedData::readNumberSystemFromUI() const {
    return cboNumberSystem->currentIndex() < 0 ? 0 : cboNumberSystem->currentIndex();
}

// A code outside 0 to 8 leaves the list on its present choice instead of clearing it.
void ucSerializedData::writeNumberSystemToUI(int32_t code) {
    if (code >= 0 && code < kListedSystems) cboNumberSystem->setCurrentIndex(code);
}

void ucSerializedData::setMax(const QString &v) {
    txtMaximum->setText(v);
}
QString ucSerializedData::getMax() const {
    return txtMaximum->text();
}
void ucSerializedData::setMin(const QString &v) {
    txtMinimum->setText(v);
}
QString ucSerializedData::getMin() const {
    return txtMinimum->text();
}
// The preview follows by itself, because txtStart's textChanged signal is connected to it.
void ucSerializedData::setStart(const QString &v) {
    txtStart->setText(v);
}
QString ucSerializedData::getStart() const {
    return txtStart->text();
}
void ucSerializedData::setStep(const QString &v) {
    txtStep->setText(v);
}
QString ucSerializedData::getStep() const {
    return txtStep->text();
}
void ucSerializedData::setPrefix(const QString &v) {
    txtPrefix->setText(v);
}
QString ucSerializedData::getPrefix() const {
    return txtPrefix->text();
}
void ucSerializedData::setSuffix(const QString &v) {
    txtSuffix->setText(v);
}
QString ucSerializedData::getSuffix() const {
    return txtSuffix->text();
}
void ucSerializedData::setRepeatValue(int32_t count) {
    ucSpinText_Repeat->setCurrentValue(count);
}
int32_t ucSerializedData::getRepeatCount() const {
    return ucSpinText_Repeat->getCurrentValue();
}
void ucSerializedData::setDigits(int32_t count) {
    ucSpinText_Digits->setCurrentValue(count);
}
int32_t ucSerializedData::getDigits() const {
    return ucSpinText_Digits->getCurrentValue();
}
void ucSerializedData::setUpdateStart(bool flag) {
    chkUpdateStart->setChecked(flag);
}
// Gives the words "True" or "False" rather than a bool, unlike setUpdateStart, which takes one.
QString ucSerializedData::getUpdateStart() const {
    return chkUpdateStart->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

// The alphabetic systems start at their first letter. All others start at "1", including the
// hexadecimal and base-36 ones.
QString ucSerializedData::getDefaultMin(int32_t numberSystem) {
    switch (numberSystem) {
    case 1:
        return QStringLiteral("A");
    case 2:
        return QStringLiteral("a");
    default:
        return QStringLiteral("1");
    }
}

// The bound is five characters long in each system, made of its highest symbol: "11111" for
// binary, "77777" for octal, "FFFFF" for hexadecimal. Decimal and any unknown code share the
// default case.
QString ucSerializedData::getDefaultMax(int32_t numberSystem) {
    switch (numberSystem) {
    case 1:
        return QStringLiteral("ZZZZZ");
    case 2:
        return QStringLiteral("zzzzz");
    case 3:
        return QStringLiteral("11111");
    case 4:
        return QStringLiteral("77777");
    case 5:
        return QStringLiteral("FFFFF");
    case 6:
        return QStringLiteral("fffff");
    case 7:
        return QStringLiteral("ZZZZZ");
    case 8:
        return QStringLiteral("zzzzz");
    default:
        return QStringLiteral("99999");
    }
}

// Loads a settings object into the controls under one lock, so that the start and digit handlers
// stay quiet while the values are only partly in place. The order of the steps below matters.
void ucSerializedData::writeValuesToUI(const clsSerializedData &settings) {
    const int32_t system = settings.getNumberSystem();
    clsEventLock lock(m_events);
    // The digit count goes in first and the cut that follows it falls on the texts of the previous
    // settings, which are about to be overwritten.
    ucSpinText_Digits->setCurrentValue(settings.getFixedLength());
    applyDigitLimits();
    // Stored values are shown as they stand: the length limit holds for typing only.
    for (QLineEdit *edit : {txtStart, txtMinimum, txtMaximum})
        edit->setMaxLength(std::numeric_limits<int>::max() / 2);
    // Set after the cut, so a stored start of "12345" with a fixed length of 3 is still shown in
    // full. checkValues then reports it as longer than the counter's digits.
    txtStart->setText(settings.getStart());
    txtMinimum->setText(settings.getMin());
    txtMaximum->setText(settings.getMax());
    // The loaded values become the ones a refused entry falls back to; without this a refusal
    // would bring back a value of the previous settings.
    holdCounterValues();
    m_step = QString::number(settings.getStep());
    txtStep->setText(m_step);
    txtPrefix->setText(settings.getPrefix());
    txtSuffix->setText(settings.getSuffix());
    ucSpinText_Repeat->setCurrentValue(settings.getRepeatCount());
    // An option outside the list's range is ignored and the present choice stays. The counting
    // direction below is treated the same way.
    if (settings.getPaddingOption() >= 0 && settings.getPaddingOption() < cboPadding->count())
        cboPadding->setCurrentIndex(settings.getPaddingOption());
    if (settings.getCountingDirection() >= 0 &&
        settings.getCountingDirection() < cboDirection->count())
        cboDirection->setCurrentIndex(settings.getCountingDirection());
    writeNumberSystemToUI(system);
    chkUpdateStart->setChecked(settings.getUpdateStart());
    // Needed at the end because the start box's own refresh was suppressed by the lock.
    updatePreview();
}

// Reads what the boxes show at this moment, including text that has not yet passed
// takeCounterValue. The object itself is the only thing changed; the controls and the held values
// stay as they are.
void ucSerializedData::readValuesFromUI(clsSerializedData &settings) const {
    settings.setFixedLength(ucSpinText_Digits->getCurrentValue());
    settings.setStart(txtStart->text());
    settings.setMin(txtMinimum->text());
    settings.setMax(txtMaximum->text());
    // The step the box holds: what it shows when that is one, else the one it took last.
    const modLengthText::NumberReading step = modLengthText::readNumber(txtStep->text());
    // Takes whole numbers from 0 to the largest step. With 5 accepted last and "-3" now in the
    // box, 5 is stored. If no step was ever held, the settings keep their own.
    if (step.isNumber() && step.value >= 0 && step.value <= kLargestStep &&
        step.value == std::floor(step.value))
        settings.setStep(static_cast<int32_t>(step.value));
    else if (!m_step.isEmpty())
        settings.setStep(m_step.toInt());
    settings.setPrefix(txtPrefix->text());
    settings.setSuffix(txtSuffix->text());
    settings.setRepeatCount(ucSpinText_Repeat->getCurrentValue());
    settings.setPaddingOption(cboPadding->currentIndex() < 0 ? 0 : cboPadding->currentIndex());
    settings.setCountingDirection(cboDirection->currentIndex() < 0 ? 0
                                                                   : cboDirection->currentIndex());
    const int32_t system = readNumberSystemFromUI();
    // The code and its symbols are written together, so the settings do not count with the symbols
    // of another system.
    settings.setNumberSystem(system);
    settings.setNSSymbols(modSerializedData::getNumberSystemSymbols(system));
    settings.setUpdateStart(chkUpdateStart->isChecked());
}

// Pads the start value alone; prefix and suffix are added afterwards and take up none of the
// counter's digits. This shows the start as typed, without running the counter.
void ucSerializedData::updatePreview() {
    lblPreview->setText(txtPrefix->text() +
                        modStringHandler::padString(txtStart->text(), 0,
                                                    ucSpinText_Digits->getCurrentValue(),
                                                    cboPadding->currentIndex()) +
                        txtSuffix->text());
}

// Keeps the leftmost characters: "12345" cut to 3 digits becomes "123". A shorter text is left
// alone, so no needless textChanged signal is raised.
void ucSerializedData::limitToDigits(QLineEdit *edit) {
    const int digits = ucSpinText_Digits->getCurrentValue();
    if (edit->text().size() > digits) edit->setText(edit->text().left(digits));
}

// Cuts first and holds afterwards, so the fallback values obey the same digit count as the boxes.
void ucSerializedData::applyDigitLimits() {
    for (QLineEdit *edit : {txtStart, txtMaximum, txtMinimum}) limitToDigits(edit);
    holdCounterValues();
}

void ucSerializedData::holdCounterValues() {
    for (const QLineEdit *edit : {txtStart, txtMaximum, txtMinimum}) m_held[edit] = edit->text();
}

// Accepts a text when all its characters belong to the number system and it fits the digit count;
// an accepted text becomes the new fallback. An empty text passes too, which is why the callers on
// leaving a box fill in a default first. With 3 digits "1234" is refused: the box returns to its
// held text, and false tells the key handler to stop Enter.
bool ucSerializedData::takeCounterValue(QLineEdit *edit) {
    const QString typed = edit->text();
    const QString symbols = modSerializedData::getNumberSystemSymbols(readNumberSystemFromUI());
    const int digits = ucSpinText_Digits->getCurrentValue();
    const bool counted = std::all_of(typed.begin(), typed.end(),
                                     [&symbols](QChar c) { return symbols.contains(c); });
    if (counted && typed.size() <= digits) {
        m_held[edit] = typed;
        return true;
    }
    // A box without a held value falls back to the system's default minimum, the maximum box
    // included.
    const auto held = m_held.find(edit);
    {
        clsEventLock lock(m_events);
        edit->setText(held != m_held.end() ? held->second
                                           : getDefaultMin(readNumberSystemFromUI()));
    }
    // The lock kept the start box's handler from refreshing the preview, so it is done here. The
    // box is restored before the message opens: a message can take the focus, and the check on
    // leaving the box then meets the held text and not the refused one.
    updatePreview();
    modMessages::showCounterValueRefusedMsg(typed, symbols, digits);
    return false;
}

// Values of the old system may have no meaning in the new one, so start and bounds are replaced
// together. Holding them at once keeps a later refusal from bringing back text of the old system.
// Refreshing the preview is left to the caller.
void ucSerializedData::resetValuesForNumberSystem() {
    const int32_t system = readNumberSystemFromUI();
    txtStart->setText(getDefaultMin(system));
    txtMinimum->setText(getDefaultMin(system));
    txtMaximum->setText(getDefaultMax(system));
    holdCounterValues();
}

// m_step changes only when the typed text is taken, but the box is rewritten from it either way: a
// refused text is undone and an accepted one appears in its plain form. A blank box also returns
// to the last step, yet counts as success, so Enter goes on.
bool ucSerializedData::txtStep_LostFocus() {
    const QString typed = txtStep->text();
    const std::optional<double> step = modLengthText::takeNumber(
        typed, 0, kLargestStep, true, QStringLiteral("0"), QString::number(kLargestStep, 'f', 0));
    // The fixed format with no decimals is needed because the default one keeps six significant
    // digits and would turn 2147483647 into 2.14748e+09.
    if (step) m_step = QString::number(*step, 'f', 0);
    clsEventLock lock(m_events);
    txtStep->setText(m_step);
    return step.has_value() || typed.trimmed().isEmpty();
}

// Only the case is adjusted: in "Alphabetic" a typed "a" becomes "A", in "Hexadecimal(L)" an "F"
// becomes "f". Characters foreign to the system pass through and are left to takeCounterValue.
// Character 8 is Backspace.
QChar ucSerializedData::checkForKeys(QChar key) const {
    if (key == QChar(8)) return key;
    const int32_t system = readNumberSystemFromUI();
    QChar typed = key;
    if (upperCased(system)) typed = key.toUpper();
    if (lowerCased(system)) typed = key.toLower();
    return typed;
}

// An empty bound gets the system's default, and so does one of two or more characters that comes
// down to "0" without its leading zeros. A single "0" is kept as a valid bound. The result,
// default or typed, still goes through takeCounterValue.
void ucSerializedData::boundLostFocus(QLineEdit *edit, bool maximum) {
    const int32_t system = readNumberSystemFromUI();
    const QString fallback = maximum ? getDefaultMax(system) : getDefaultMin(system);
    if (edit->text().isEmpty()) edit->setText(fallback);
    if (edit->text().size() >= 2 && modStringHandler::removeLeadingZeros(edit->text()) == "0")
        edit->setText(fallback);
    takeCounterValue(edit);
}

// Watches the six text boxes. Returning true swallows the event, false lets the box handle it;
// focus events always go on to the box after the work here.
bool ucSerializedData::eventFilter(QObject *watched, QEvent *event) {
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Selecting is put off until the event loop runs again, because the mouse click that
        // brought the focus would otherwise place the caret and drop the selection. Passing the
        // box as context cancels the call if it is destroyed first.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        if (edit == txtStart) {
            // An empty start would pass takeCounterValue, so the default goes in before the check.
            if (txtStart->text().isEmpty())
                txtStart->setText(getDefaultMin(readNumberSystemFromUI()));
            takeCounterValue(txtStart);
        }
        if (edit == txtMinimum) boundLostFocus(txtMinimum, false);
        if (edit == txtMaximum) boundLostFocus(txtMaximum, true);
        if (edit == txtStep) txtStep_LostFocus();
    } else if (event->type() == QEvent::KeyPress && edit != txtPrefix && edit != txtSuffix) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Home, Delete) keep their editing role; Tab, Enter and
        // Esc move on, press the default button and cancel, as in any box.
        if (text.size() != 1) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter goes on to the default button with the text taken; a text refused stops it.
            return edit == txtStep ? !txtStep_LostFocus() : !takeCounterValue(edit);
        // Tab needs no check at this point: it moves the focus, and the FocusOut branch then reads
        // the text. Esc goes on untouched, so a half-typed value does not hold up a cancel.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        // The copy, cut and paste shortcuts arrive as control characters and are discarded.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste))
            return true;
        // Every character typed stays (the step's and the counter's alike): the text is read
        // when the box is left, and a character the counter cannot count with is refused then,
        // naming what it takes. A letter only takes the case its number system counts with.
        if (key->key() == Qt::Key_Backspace || edit == txtStep) return false;
        const QChar taken = checkForKeys(text[0]);
        if (taken != text[0]) {
            // The replacement goes in at the caret, over any selection, and the key is swallowed
            // so that the original letter is not typed as well. When the case is already right the
            // box types the character itself.
            edit->insert(QString(taken));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Collects one line for each broken rule; an empty result means the values fit together. Values
// are compared in the order of the number system's symbols, not as numbers. getGreaterValue hands
// back one of its two arguments, so equal values are ruled out first: otherwise a minimum equal to
// the maximum would be reported as greater.
QString ucSerializedData::checkValues() const {
    const QString start = txtStart->text(), minimum = txtMinimum->text(),
                  maximum = txtMaximum->text();
    const QString alphabet = modSerializedData::getNumberSystemSymbols(readNumberSystemFromUI());
    QString lines;
    const auto add = [&](const char *line) { lines += QString::fromLatin1(line) + "\r\n"; };
    if (ucSpinText_Digits->getCurrentValue() < start.size())
        add("* Counter start is longer than counter digits");
    if (!modStringHandler::isStringEqual(minimum, maximum, true) &&
        modSerializedData::getGreaterValue(alphabet, minimum, maximum) == minimum)
        add("* Counter min is greater than counter max");
    if (start != maximum && modSerializedData::getGreaterValue(alphabet, start, maximum) == start)
        add("* Counter start is greater than counter max");
    // With start "5" and minimum "10" in decimal, the greater value is "10", which is the minimum,
    // so the start lies below it.
    if (start != minimum && modSerializedData::getGreaterValue(alphabet, start, minimum) == minimum)
        add("* Counter start is less than counter min");
    return lines;
}

// Consistent values pass without a message. Otherwise the result of the message decides, so a
// problem found by checkValues does not by itself stop the caller.
bool ucSerializedData::proceedWithData() {
    const QString lines = checkValues();
    if (lines.isEmpty()) return true;
    return modMessages::showInvalidSerialDataMsg(lines);
}

void ucSerializedData::showFirstTen() {
    if (!proceedWithData()) return;
    // The values go into a temporary object, so looking at the first ten leaves the host's
    // settings unchanged.
    clsSerializedData settings;
    readValuesFromUI(settings);
    QString values;
    // Positions count from 1, so the first line is for position 1 and the last for position 10.
    for (int32_t position = 1; position <= 10; ++position)
        values += settings.generateSerialNumber(position) + "\r\n";
    modMessages::showFirstTenSequencesMsg(values);
}
