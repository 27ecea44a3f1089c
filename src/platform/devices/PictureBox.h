// platform/devices/PictureBox.h: an off-screen picture to draw on: 32 bits per pixel at a
// chosen resolution (the screen's 96 DPI unless told), cleared to its back colour. While only
// greys are drawn it is held in 8-bit greys, the same pixels in a quarter of the bytes.
#pragma once
#include "platform/devices/Surface.h"

#include <QImage>

namespace devices {

class PictureBox : public Surface {
public:
    explicit PictureBox(int widthPx = 1, int heightPx = 1, int dpi = 96);
    ~PictureBox() override;

    // A new size in pixels; the picture is cleared to the back colour.
    void resize(int widthPx, int heightPx);
    // A new resolution in dots per inch for what is drawn next (the pixels stay).
    void setResolution(int dpi) { dc().setResolution(dpi, dpi); }
    // A copy of what the picture holds now.
    QImage picture();
    // Replaces the picture by an image drawn at the top left (the rest cleared).
    void setPicture(const QImage &image);
    // Draws an image into a rectangle given in the current scale (stretched to fit).
    void paintPicture(const QImage &image, double x, double y, double width, double height);
    bool saveAs(const QString &path);

private:
    explicit PictureBox(std::unique_ptr<QImage> image);
    std::unique_ptr<QImage> m_image;
};

} // namespace devices
