// One picture box of the scratch pool: an off-screen surface whose size is given in mils of the
// pool's form (w mils are w x 96 / 1000 screen pixels), with a background colour, an optional
// background picture drawn at its natural size at the top-left, auto-size, a persistent bitmap
// (Image) and the drawing state of the surface it is.
#pragma once
#include "platform/devices/PictureBox.h"

#include <QImage>
#include <QString>

class ScratchPictureBox : public devices::PictureBox {
public:
    ScratchPictureBox(int index, const QString &formName);

    int Index() const { return m_index; }
    // The name of the form that holds the box.
    QString containerName() const { return m_formName; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Size in the form's unit (mils), as set and read back after whole-pixel sizing.
    double Width() const;
    double Height() const;
    void setWidth(double mils);
    void setHeight(double mils);
    // Both at once: the bitmap is made and cleared once.
    void setSize(double widthMils, double heightMils);

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    // The background picture; a null image removes it. With AutoSize on the box takes the
    // picture's natural size (its pixels at the screen's resolution).
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // Removes the background picture, the bitmap left as it is (for a box about to be cleared
    // anyway).
    void removePictureUncleared() { m_picture = QImage(); }
    // The persistent bitmap: background, picture and everything drawn since.
    QImage Image() { return picture(); }
    // Clears the drawings to the background colour; the background picture stays.
    void cls() override;
    void Refresh() {}
    // Draws a picture stretched into a rectangle of the box's own coordinates, through a
    // raster operation (0xCC0020 copies).
    void PaintPicture(const QImage &picture, double x, double y, double width, double height,
                      uint32_t rasterOp = 0xCC0020);

private:
    void resizePixels(int widthPx, int heightPx);

    int m_index;
    QString m_formName;
    QString m_tag = QStringLiteral("FREE");
    bool m_autoSize = false;
    bool m_autoRedraw = true;
    QImage m_picture;
    bool m_zeroWidth = true;
    bool m_zeroHeight = true;
};
