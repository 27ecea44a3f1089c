// The hourglass while a long operation runs: remembers the screen's pointer before each change
// and puts it back when asked, or when the object ends while it still differs.
#pragma once

class clsMousePointer {
public:
    clsMousePointer() = default;
    clsMousePointer(const clsMousePointer &) = delete;
    clsMousePointer &operator=(const clsMousePointer &) = delete;
    ~clsMousePointer();

    void assignObject(const clsMousePointer &other); // copies both codes; the screen is untouched
    int getPreviousPointer() const { return m_previous; }
    int getCurrentPointer() const { return m_current; }
    void showWaitingState();
    void showNormalState();
    void restorePreviousState();

private:
    int m_previous = 0;
    int m_current = 0;
};
