// The snapshot of the Acquire Image dialog (picSelection): the working picture scaled to fit the
// view, with the crop frame (shpCrop) and its eight grips (imgSelector) painted over it. It works
// in mils at the screen's 96 pixels an inch and tells the dialog where the mouse went; what a
// press or a drag does is the dialog's.
#pragma once
#include "graphics/clsBoundingBox.h"

#include <QImage>
#include <QWidget>

class AcquireSnapshot : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMilsPerPixel = 1000.0 / 96;
    static constexpr int kGripSize = 7; // pixels

    explicit AcquireSnapshot(QWidget *parent = nullptr);

    // Places the snapshot in its view and makes the picture, stretched over it, its persistent
    // picture; the scale is the given size in mils.
    void setSnapshot(const clsBoundingBox &placeInView, const QImage &picture);
    QImage persistentPicture() const { return m_scaled; }
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }

    // The crop frame in the snapshot's mils, shown or hidden with its grips.
    void setCropFrame(const clsBoundingBox &frame);
    clsBoundingBox cropFrame() const { return m_frame; }
    void setCropFrameVisible(bool visible);
    bool isCropFrameVisible() const { return m_frameVisible; }
    // A grip's square in pixels, clockwise from the top-left corner (0 to 7).
    QRect gripRect(int index) const;
    // Mils of the snapshot at a pixel position, and back.
    static QPointF toMils(QPointF pixels) { return pixels * kMilsPerPixel; }
    static QPointF toPixels(QPointF mils) { return mils / kMilsPerPixel; }

signals:
    void snapshotPressed(QPointF mils); // picSelection_MouseDown
    void gripPressed(int index);        // imgSelector_MouseDown
    void snapshotMoved(QPointF mils);   // picSelection_MouseMove
    void snapshotReleased();            // picSelection_MouseUp and imgSelector_MouseUp

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_scaled;
    double m_scaleWidth = 0;
    double m_scaleHeight = 0;
    clsBoundingBox m_frame;
    bool m_frameVisible = false;
};
