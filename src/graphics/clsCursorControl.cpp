/*
 * Changes pointer, capture and confinement of one drawing surface during a drag and undoes them
 * together. The surface has to be set first, since without one the calls that act on the mouse do
 * nothing, except releaseCursorCapture. One earlier pointer is remembered, and restoreToNormal,
 * which the destructor also calls, puts it back before freeing the mouse.
 */
#include "clsCursorControl.h"

#include "PointerTarget.h"
#include "modCursorCapture.h"
#include "modCursors.h"

namespace {
constexpr int32_t kCustomPointer = 99;
} // namespace

clsCursorControl::~clsCursorControl() {
    restoreToNormal();
    m_pictureBox = nullptr;
}

void clsCursorControl::assignObject(const clsCursorControl &other) {
    m_previousPointer = other.m_previousPointer;
    m_currentPointer = other.m_currentPointer;
    m_pictureBox = other.m_pictureBox;
}

void clsCursorControl::captureCursorEvents() {
    if (!m_pictureBox) return;
    modCursorCapture::setCapture(m_pictureBox);
}

void clsCursorControl::releaseCursorCapture() {
    modCursorCapture::releaseCapture();
}

void clsCursorControl::restrictCursorMovement(int32_t left, int32_t top, int32_t right,
                                              int32_t bottom) {
    if (!m_pictureBox) return;
    // QRect counts both corners as inside, so the excluded edges move in by one: left 10 and right
    // 100 cover columns 10 to 99.
    modCursorCapture::clipCursor(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void clsCursorControl::restrictCursorToPicBox() {
    if (!m_pictureBox) return;
    modCursorCapture::clipCursor(m_pictureBox->windowRect());
}

void clsCursorControl::showNewPointer(int32_t pointer) {
    if (!m_pictureBox) return;
    // Read before it is replaced. A second change in a row remembers the first new pointer, not
    // the original.
    m_previousPointer = m_pictureBox->mousePointer();
    m_pictureBox->setMousePointer(static_cast<int16_t>(pointer));
    m_currentPointer = pointer;
}

void clsCursorControl::showNewCustomPointer(const QString &cursorName) {
    if (!m_pictureBox) return;
    m_previousPointer = m_pictureBox->mousePointer();
    m_pictureBox->setMousePointer(kCustomPointer);
    // An unknown name leaves the surface's former custom pointer image.
    QCursor cursor;
    if (modCursors::loadCursor(cursorName, cursor)) m_pictureBox->setMouseIcon(cursor);
    m_currentPointer = kCustomPointer;
}

void clsCursorControl::restoreToNormal() {
    if (!m_pictureBox) return;
    if (m_currentPointer != m_previousPointer) restorePreviousPointer();
    // Capture and confinement are lifted without checking whether this controller set them.
    modCursorCapture::releaseCapture();
    modCursorCapture::clipCursor(std::nullopt);
}

void clsCursorControl::restorePreviousPointer() {
    if (!m_pictureBox) return;
    m_pictureBox->setMousePointer(m_previousPointer);
    m_currentPointer = m_previousPointer;
}
