// platform/devices/RecordedPicture.h: an off-screen picture that keeps what is drawn on it as
// the drawing itself (a vector context recording into a QPicture) at a chosen resolution, and
// plays it back at any size: a page drawn once is shown at every zoom at the resolution it is
// shown, its shapes and glyphs placed exactly as drawn, without being drawn again by its owner.
#pragma once
#include "platform/devices/Surface.h"

#include <QImage>
#include <QPicture>

namespace devices {

class RecordedPicture : public Surface {
public:
    explicit RecordedPicture(int widthPx = 1, int heightPx = 1, int dpi = 96);
    ~RecordedPicture() override;

    // A new size in pixels; the drawing is cleared.
    void resize(int widthPx, int heightPx);
    // A new resolution in dots per inch for what is drawn next.
    void setResolution(int dpi) { dc().setResolution(dpi, dpi); }
    // Forgets the drawing: the picture is blank (the back colour) again.
    void cls() override;
    // The drawing so far, to be put back later with setDrawing.
    QPicture drawing();
    void setDrawing(const QPicture &drawing);
    // The drawing played on the back colour into a picture of the given size in pixels (the whole
    // surface scaled to it); the surface's own size when none is given.
    QImage picture(QSize size = QSize());

private:
    QPicture m_drawing;
};

} // namespace devices
