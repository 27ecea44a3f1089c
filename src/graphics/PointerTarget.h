// What the cursor control needs of a drawing surface the user drags in: its mouse pointer,
// custom pointer image, screen rectangle and mouse capture. The designer's canvas and the
// colour-plane control implement it over their widgets; tests implement it directly.
#pragma once
#include <QCursor>
#include <QRect>

class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    // Pointer codes: 0 default, 15 four-way move, 99 the custom pointer of setMouseIcon, and the
    // other standard codes of the platform's picture box.
    virtual int mousePointer() const = 0;
    virtual void setMousePointer(int code) = 0;
    virtual void setMouseIcon(const QCursor &cursor) = 0;
    // The surface's window rectangle in screen pixels, border included.
    virtual QRect windowRect() const = 0;
    // Routes mouse moves and the button release to this surface even outside it.
    virtual void setMouseCapture(bool captured) = 0;
};
