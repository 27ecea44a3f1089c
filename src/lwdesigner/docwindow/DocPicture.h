// A picture box of the document window (the canvas and the two rulers): a widget showing a
// picture drawn through the project's draw devices at the screen's 96 DPI, whose coordinate
// scale the window sets. Only paintEvent puts it on the screen. The canvas hands its mouse and
// key events to its window and paints the tools' overlay over the picture.
#pragma once
#include "platform/devices/PictureBox.h"

#include <QPointF>
#include <QWidget>
#include <memory>

class DocPicture;
class DocumentEditor;
class QKeyEvent;
class QPainter;

// Sends screen readers what changed on the canvas since it last sent (AccessibleDocWindow.cpp).
void announceCanvasChanges(DocPicture *canvas);
// Called as the canvas takes the keyboard: screen readers hear the focus of the object the
// keyboard is on, when there is one, in place of the canvas's.
void tellCanvasTakingFocus(DocPicture *canvas);

// What a canvas hands its events to: its document window. Points are the picture's scale
// (document mils), button and shift the masks of the event (Shift 1, Ctrl 2, Alt 4).
class CanvasOwner {
public:
    // What the canvas shows: the window's editor.
    virtual DocumentEditor &editor() = 0;
    // The canvas among the window's pictures (the rulers are the others).
    virtual bool isCanvas(const DocPicture *picture) const = 0;
    virtual void paintOverlay(QPainter &painter) = 0;
    // The canvas took or lost the keyboard.
    virtual void canvasFocusChanged() = 0;
    virtual void picDoc_MouseDown(int button, int shift, double x, double y) = 0;
    virtual void picDoc_MouseMove(int button, int shift, double x, double y) = 0;
    virtual void picDoc_MouseUp(int button, int shift, double x, double y) = 0;
    virtual void picDoc_DblClick() = 0;
    // A key goes to the window first (its zoom keys), then to the canvas.
    virtual void Form_KeyDown(int keyCode, int shift) = 0;
    virtual void picDoc_KeyDown(int keyCode, int shift) = 0;
    virtual void picDoc_KeyUp(int keyCode, int shift) = 0;
    // The platform's key code of a key event (65 "A", 107 numeric-pad plus, 187 "=" ...).
    static int keyCode(const QKeyEvent *event);

protected:
    ~CanvasOwner() = default;
};

class DocPicture : public QWidget {
    Q_OBJECT
public:
    explicit DocPicture(QWidget *parent = nullptr);

    devices::PictureBox *surface() const { return m_surface.get(); }
    std::shared_ptr<devices::PictureBox> sharedSurface() const { return m_surface; }
    // New pixel size for widget and picture (cleared); the scale is kept.
    void resizePicture(int widthPx, int heightPx);
    // The picture as it is now (a copy).
    QImage picture() const;
    // A position in the widget's pixels as coordinates of the picture's scale.
    QPointF toScale(QPointF pixel) const;
    // And the reverse: coordinates of the picture's scale as a position in the widget's pixels.
    QPointF fromScale(QPointF scaled) const;
    // Events go to the window when it is given (the canvas).
    void setOwner(CanvasOwner *owner) { m_owner = owner; }
    CanvasOwner *owner() const { return m_owner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::shared_ptr<devices::PictureBox> m_surface;
    CanvasOwner *m_owner = nullptr;
};
