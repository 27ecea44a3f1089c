// Holds the mouse for one drag inside a drawing surface: captures it, confines the pointer and
// swaps the surface's pointer, remembering the one it replaced. Dropping it frees the mouse.
#pragma once
#include <QString>
#include <cstdint>

class IPointerTarget;

class clsCursorControl {
public:
    clsCursorControl() = default;
    ~clsCursorControl();
    clsCursorControl(const clsCursorControl &) = delete;
    clsCursorControl &operator=(const clsCursorControl &) = delete;

    void assignObject(const clsCursorControl &other);
    int32_t getPreviousPointer() const { return m_previousPointer; }
    int32_t getCurrentPointer() const { return m_currentPointer; }
    // The surface is shared, not owned: the caller keeps it alive while the controller holds it.
    IPointerTarget *getPictureBox() const { return m_pictureBox; }
    void setPictureBox(IPointerTarget *pictureBox) { m_pictureBox = pictureBox; }
    void captureCursorEvents();
    void releaseCursorCapture();
    // Screen pixels; right and bottom lie outside the rectangle.
    void restrictCursorMovement(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void restrictCursorToPicBox();
    void showNewPointer(int32_t pointer);
    void showNewCustomPointer(const QString &cursorName);
    void restoreToNormal();
    void restorePreviousPointer();

private:
    int32_t m_previousPointer = 0;
    int32_t m_currentPointer = 0;
    IPointerTarget *m_pictureBox = nullptr;
};
