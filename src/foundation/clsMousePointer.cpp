/*
 * Switches the screen's pointer and keeps two codes, the one found before the last change and the
 * one set.
 */
#include "clsMousePointer.h"

#include "platform/ui/ScreenPointer.h"

clsMousePointer::~clsMousePointer() {
    if (m_current != m_previous) restorePreviousState();
}

void clsMousePointer::assignObject(const clsMousePointer &other) {
    m_previous = other.m_previous;
    m_current = other.m_current;
}

void clsMousePointer::showWaitingState() {
    // Read before the screen is changed, or the hourglass itself would be remembered.
    m_previous = ui::screenMousePointer();
    ui::setScreenMousePointer(ui::POINTER_HOURGLASS);
    m_current = ui::POINTER_HOURGLASS;
}

void clsMousePointer::showNormalState() {
    m_previous = ui::screenMousePointer();
    ui::setScreenMousePointer(ui::POINTER_DEFAULT);
    m_current = ui::POINTER_DEFAULT;
}

void clsMousePointer::restorePreviousState() {
    ui::setScreenMousePointer(m_previous);
    // Equal codes make the destructor leave the screen alone.
    m_current = m_previous;
}
