/*
 * Turns the Qt events of the canvas widget into calls on its owner, with mouse positions in the
 * scale units of the surface and with numeric codes for buttons, modifiers and keys. The surface
 * holds the drawn picture; painting copies the exposed part of it and then lets the owner draw its
 * overlay on top. Without an owner, mouse and key events go to QWidget's default handling. Since
 * an owner's key handler may destroy the widget, the key events check that it still exists before
 * going on.
 */
#include "DocPicture.h"

#include "lwdesigner/common/ShiftMask.h"

#include "graphics/modCursorCapture.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// The values are bits and can add up: left and right held together give 3. Presses and releases
// pass a single button, while moves pass all that are held.
int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}
} // namespace

void installDocWindowAccessibility(); // AccessibleDocWindow.cpp

DocPicture::DocPicture(QWidget *parent)
    : QWidget(parent), m_surface(std::make_shared<devices::PictureBox>(1, 1, 96)) {
    installDocWindowAccessibility();
    // Tells Qt not to clear the background before a paint, since the picture covers it; this
    // avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt would send moves only while a button is down. With it the owner also
    // gets moves with button code 0.
    setMouseTracking(true);
}

void DocPicture::resizePicture(int widthPx, int heightPx) {
    // A size of zero or less becomes 1, so the picture always has at least one pixel.
    widthPx = std::max(1, widthPx);
    heightPx = std::max(1, heightPx);
    // The scale is read before the surface is resized so that a user scale can be put back with
    // the same origin and extent. The same area then spreads over the new pixels: 1000 units on
    // 100 pixels are 10 a pixel, on 200 pixels 5.
    const double left = m_surface->scaleLeft(), top = m_surface->scaleTop();
    const double width = m_surface->scaleWidth(), height = m_surface->scaleHeight();
    const bool user = m_surface->scaleMode() == devices::vbUser;
    if (m_surface->widthPixels() != widthPx || m_surface->heightPixels() != heightPx)
        m_surface->resize(widthPx, heightPx);
    if (user) m_surface->setUserScale(left, top, width, height);
    resize(widthPx, heightPx);
}

QImage DocPicture::picture() const {
    return m_surface->picture();
}

QPointF DocPicture::toScale(QPointF pixel) const {
    // With a scale left of 0 and a width of 1000 over 200 pixels, pixel 50 becomes 250.
    const double x = m_surface->scaleLeft() +
                     pixel.x() * m_surface->scaleWidth() / std::max(1, m_surface->widthPixels());
    const double y = m_surface->scaleTop() +
                     pixel.y() * m_surface->scaleHeight() / std::max(1, m_surface->heightPixels());
    return {x, y};
}

QPointF DocPicture::fromScale(QPointF scaled) const {
    // The inverse of toScale(), with the same lower limit of 1 on the pixel size. A scale without
    // extent gives 0 instead of a division by zero.
    const double width = m_surface->scaleWidth(), height = m_surface->scaleHeight();
    const double x = width == 0 ? 0
                                : (scaled.x() - m_surface->scaleLeft()) *
                                      std::max(1, m_surface->widthPixels()) / width;
    const double y = height == 0 ? 0
                                 : (scaled.y() - m_surface->scaleTop()) *
                                       std::max(1, m_surface->heightPixels()) / height;
    return {x, y};
}

void DocPicture::paintEvent(QPaintEvent *event) {
    m_surface->dc().end(); // what was drawn is in the picture
    QPainter painter(this);
    if (const QImage *image = m_surface->dc().image())
        painter.drawImage(event->rect().topLeft(), *image, event->rect());
    // Comes after the picture, or the picture would cover the figures.
    if (m_owner) m_owner->paintOverlay(painter);
}

// Tab and Shift+Tab leave the canvas for the next and the previous pane (the property band, a
// docked window), as F12 and Shift+F12 do: the document window has no other stop of its own,
// and its sub-window would keep the keyboard inside it.
bool DocPicture::focusNextPrevChild(bool next) {
    if (m_owner)
        if (auto *pane = window()->findChild<QAction *>(next ? QStringLiteral("NextPane")
                                                             : QStringLiteral("PreviousPane"))) {
            pane->trigger();
            // True tells Qt that the focus has moved. If the action left it here, Qt's own focus
            // chain is tried below.
            if (!hasFocus()) return true;
        }
    return QWidget::focusNextPrevChild(next);
}

// The window shows the frame round the canvas while the canvas has the keyboard.
void DocPicture::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
    if (m_owner) m_owner->canvasFocusChanged();
    if (m_owner && m_owner->isCanvas(this)) tellCanvasTakingFocus(this);
}

void DocPicture::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
    if (m_owner) m_owner->canvasFocusChanged();
    // The object the keyboard was on is told again when the keyboard comes back.
    if (m_owner && m_owner->isCanvas(this)) announceCanvasChanges(this);
}

void DocPicture::mousePressEvent(QMouseEvent *event) {
    if (!m_owner) return QWidget::mousePressEvent(event);
    const QPointF at = toScale(event->position());
    m_owner->picDoc_MouseDown(buttonCode(event->button()), common::shiftMask(event->modifiers()),
                              at.x(), at.y());
}

void DocPicture::mouseMoveEvent(QMouseEvent *event) {
    if (!m_owner) return QWidget::mouseMoveEvent(event);
    QPointF position = event->position();
    // A confined pointer: the drag sees the position clamped into the confinement rectangle.
    if (modCursorCapture::getClipRect()) {
        // The confinement applies to screen coordinates, so the point is tested there and mapped
        // back. It is replaced only if it was really moved, which keeps the fractions of an
        // unconfined position.
        const QPoint global = event->globalPosition().toPoint();
        const QPoint confined = modCursorCapture::confinePoint(global);
        if (confined != global) position = QPointF(mapFromGlobal(confined));
    }
    const QPointF at = toScale(position);
    m_owner->picDoc_MouseMove(buttonCode(event->buttons()), common::shiftMask(event->modifiers()),
                              at.x(), at.y());
}

void DocPicture::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_owner) return QWidget::mouseReleaseEvent(event);
    const QPointF at = toScale(event->position());
    // Uses button(), the one just released, because buttons() no longer contains it at this point.
    m_owner->picDoc_MouseUp(buttonCode(event->button()), common::shiftMask(event->modifiers()),
                            at.x(), at.y());
    announceCanvasChanges(this);
}

void DocPicture::mouseDoubleClickEvent(QMouseEvent *event) {
    if (!m_owner) return QWidget::mouseDoubleClickEvent(event);
    // Qt sends this in place of the second press, so the owner gets no second picDoc_MouseDown,
    // though the release that follows still reaches picDoc_MouseUp.
    m_owner->picDoc_DblClick();
}

void DocPicture::keyPressEvent(QKeyEvent *event) {
    if (!m_owner) return QWidget::keyPressEvent(event);
    const int shift = common::shiftMask(event->modifiers());
    const int key = CanvasOwner::keyCode(event);
    // The window sees the key first (its zoom keys), then the canvas.
    QPointer<DocPicture> self(this);
    m_owner->Form_KeyDown(key, shift);
    // Form_KeyDown may have destroyed this widget, which turns self null. It must be tested before
    // m_owner, as a member of a destroyed object can't be read.
    if (self && m_owner) m_owner->picDoc_KeyDown(key, shift);
    if (self) announceCanvasChanges(this);
}

void DocPicture::keyReleaseEvent(QKeyEvent *event) {
    if (!m_owner) return QWidget::keyReleaseEvent(event);
    // A held key repeats as release and press pairs flagged as repeats: only the real release
    // ends what the key does, so a held arrow is one drag.
    if (event->isAutoRepeat()) return;
    QPointer<DocPicture> self(this);
    // The guard above is needed here too: this call may destroy the widget before the changes are
    // announced.
    m_owner->picDoc_KeyUp(CanvasOwner::keyCode(event), common::shiftMask(event->modifiers()));
    if (self) announceCanvasChanges(this);
}

// Maps Qt's keys to Windows virtual-key codes, the numbering the owner's key handlers receive.
int CanvasOwner::keyCode(const QKeyEvent *event) {
    const int key = event->key();
    // Qt reports the same key value for both plus keys, so the keypad is tested first: its plus
    // gives 107, the one on the main keyboard 187.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (keypad && key == Qt::Key_Plus) return 107;
    if (keypad && key == Qt::Key_Minus) return 109;
    // Qt numbers letters by their capitals with or without Shift, and these values equal the
    // wanted codes, so they pass unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key; // "A" 65 ...
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key; // "0" 48 ...
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    // Plus and equals share a code, as they share a key on a US keyboard, so the result is the
    // same with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Minus:
        return 189;
    default:
        // Relies on Qt numbering the function keys consecutively: F1 gives 112 and F5 gives 116.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
        // 0 marks a key with no code here; the key events still pass it on to the owner.
        return 0;
    }
}
