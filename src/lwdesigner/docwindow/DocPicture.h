// A picture box of the document window (the canvas and the two rulers): a widget showing a
// picture drawn through the project's draw devices at the screen's 96 DPI, whose coordinate
// scale the window sets. Only paintEvent puts it on the screen. The canvas hands its mouse and
// key events to its window and paints the tools' overlay over the picture.
#pragma once
#include "platform/devices/PictureBox.h"

#include <QPointF>
#include <QWidget>
#include <memory>

class frmOUDoc;
class DocPicture;

// Sends screen readers what changed on the canvas since it last sent (AccessibleDocWindow.cpp).
void announceCanvasChanges(DocPicture *canvas);
// Called as the canvas takes the keyboard: screen readers hear the focus of the object the
// keyboard is on, when there is one, in place of the canvas's.
void tellCanvasTakingFocus(DocPicture *canvas);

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
    void setOwner(frmOUDoc *owner) { m_owner = owner; }
    frmOUDoc *owner() const { return m_owner; }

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
    frmOUDoc *m_owner = nullptr;
};
