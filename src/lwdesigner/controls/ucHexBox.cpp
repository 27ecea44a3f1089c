#include "ucHexBox.h"

#include "foundation/clsEventLock.h"
#include "graphics/modColorGraphics.h"
#include "ui_ucHexBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTimer>

namespace {
QString readingOf(QString text) {
    text.remove(u'#');
    return text.length() >= 7 ? text.left(6) : text;
}

bool isAcceptedCharacter(QChar c) {
    // The full stop is dropped too: the reading would stop at it.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') ||
           c == u'#' || c == u'\b';
}
} // namespace

ucHexBox::ucHexBox(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucHexBox>()) {
    ui->setupUi(this);
    ui->txtHexRGB->installEventFilter(this);
    setFocusProxy(ui->txtHexRGB);
    connect(ui->txtHexRGB, &QLineEdit::textChanged, this, [this] { txtHexRGB_Change(); });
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
    return readingOf(ui->txtHexRGB->text());
}

void ucHexBox::setColor(int32_t color) {
    clsEventLock lock(m_queue);
    showDigits(modColorGraphics::convertColorToHex(color));
}

int32_t ucHexBox::getColor() const {
    return modColorGraphics::convertHexToColor(getHexColor());
}

QList<QWidget *> ucHexBox::getControls() const {
    return {ui->txtHexRGB};
}

void ucHexBox::showDigits(const QString &digits) {
    if (getHexColor() == digits) return;
    const QString before = ui->txtHexRGB->text();
    ui->txtHexRGB->setText(u'#' + digits);
    if (!validate()) ui->txtHexRGB->setText(before);
}

bool ucHexBox::validate() {
    // The reading as one hexadecimal number, up to its first character that is no digit.
    bool any = false;
    uint32_t n = 0;
    for (const QChar c : getHexColor()) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0) break;
        n = n * 16 + uint32_t(d);
        any = true;
    }
    if (any && n > 0xFFFFFF) return false;
    ui->txtHexRGB->setText(u'#' + modColorGraphics::convertColorToHex(
                                      modColorGraphics::convertHexToColor(getHexColor())));
    return true;
}

void ucHexBox::txtHexRGB_Change() {
    if (m_queue->areEventsLocked()) return;
    emit colorChanged(getColor());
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
        if (key->key() == Qt::Key_Backspace) return false;
        const QString text = key->text();
        // Keys that type no character (arrows, Delete, Home, End, and Tab, Enter and Esc, which
        // move on, press the default button and cancel) keep their work.
        if (text.isEmpty() || !text.front().isPrint()) return false;
        for (const QChar c : text)
            if (!isAcceptedCharacter(c)) return true;
        return false;
    }
    case QEvent::FocusIn:
        QTimer::singleShot(0, ui->txtHexRGB, [box = ui->txtHexRGB] { box->selectAll(); });
        return false;
    case QEvent::FocusOut:
        if (!validate()) ui->txtHexRGB->setText(QStringLiteral("#000000"));
        return false;
    default:
        return false;
    }
}
