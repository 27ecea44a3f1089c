#include "ucHexBox.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "text/modMessages.h"
#include "ui_ucHexBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <optional>

namespace {
// The colour's six digits, upper case, when the text is one: "#" or not, then six hexadecimal
// digits, blanks around them.
std::optional<QString> colourDigits(const QString &text) {
    static const QRegularExpression colour(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = colour.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toUpper();
}
} // namespace

ucHexBox::ucHexBox(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucHexBox>()) {
    ui->setupUi(this);
    ui->txtHexRGB->installEventFilter(this);
    setFocusProxy(ui->txtHexRGB);
    connect(ui->txtHexRGB, &QLineEdit::textChanged, this, [this] { txtHexRGB_Change(); });
    // A shortcut, a click elsewhere or the window's close takes the typed colour first.
    common::takeBeforeShortcuts(ui->txtHexRGB, [this] { return validate(); });
}

ucHexBox::~ucHexBox() = default;

QLineEdit *ucHexBox::textBox() const {
    return ui->txtHexRGB;
}

void ucHexBox::setLbwBorderStyle(int style) {
    m_borderStyle = style;
    ui->txtHexRGB->setFrame(style != 0);
}

void ucHexBox::setHexColor(const QString &hexColor) {
    clsEventLock lock(m_queue);
    QString digits = hexColor;
    digits.remove(u'#');
    showDigits(digits);
}

QString ucHexBox::getHexColor() const {
    return modColorGraphics::convertColorToHex(m_color);
}

void ucHexBox::setColor(int32_t color) {
    clsEventLock lock(m_queue);
    showDigits(modColorGraphics::convertColorToHex(color));
}

int32_t ucHexBox::getColor() const {
    return m_color;
}

QList<QWidget *> ucHexBox::getControls() const {
    return {ui->txtHexRGB};
}

void ucHexBox::showDigits(const QString &digits) {
    // Only a colour: anything else leaves the box as it is.
    const std::optional<QString> colour = colourDigits(digits);
    if (!colour) return;
    m_color = modColorGraphics::convertHexToColor(*colour);
    m_held = m_color;
    m_editing = false;
    ui->txtHexRGB->setText(u'#' + *colour);
}

bool ucHexBox::validate() {
    const QString typed = ui->txtHexRGB->text();
    if (const std::optional<QString> colour = colourDigits(typed)) {
        clsEventLock lock(m_queue);
        ui->txtHexRGB->setText(u'#' + *colour);
        m_held = m_color;
        m_editing = false;
        return true;
    }
    // Refused: the colour from before the edit comes back before the user is told why (an
    // emptied box says nothing).
    const bool changed = m_color != m_held;
    m_color = m_held;
    m_editing = false;
    {
        clsEventLock lock(m_queue);
        ui->txtHexRGB->setText(u'#' + modColorGraphics::convertColorToHex(m_color));
    }
    if (changed) emit colorChanged(m_color);
    if (typed.trimmed().isEmpty()) return true;
    modMessages::showNotAHexColourMsg(typed);
    return false;
}

void ucHexBox::txtHexRGB_Change() {
    if (m_queue->areEventsLocked()) return;
    if (!m_editing) {
        m_editing = true;
        m_held = m_color;
    }
    // Every text typed stays as typed; only a whole colour is one.
    const std::optional<QString> colour = colourDigits(ui->txtHexRGB->text());
    if (!colour) return;
    const int32_t color = modColorGraphics::convertHexToColor(*colour);
    if (color == m_color) return;
    m_color = color;
    emit colorChanged(m_color);
}

bool ucHexBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui->txtHexRGB) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_C) {
            QApplication::clipboard()->setText(ui->txtHexRGB->text());
            return true;
        }
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_V) {
            ui->txtHexRGB->setText(QApplication::clipboard()->text());
            return true;
        }
        // Every other control key (the box's own cut, paste and undo included) does nothing.
        if (mods & Qt::ControlModifier) return true;
        // Enter takes the colour and goes on to the default button; a text refused stops it.
        // Every character typed stays as typed: a text that is no colour is refused when the
        // box is left, naming what it takes ("#12345" once became #123405, "red" #ED0000).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return !validate();
        return false;
    }
    case QEvent::FocusIn:
        QTimer::singleShot(0, ui->txtHexRGB, [box = ui->txtHexRGB] { box->selectAll(); });
        return false;
    case QEvent::FocusOut:
        validate();
        return false;
    default:
        return false;
    }
}
