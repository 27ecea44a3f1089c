// The graphical half of the colour dialog: a plane of hue (across) against saturation (down) at
// the current value, and a bar of value at the current hue and saturation. Pressing and dragging
// on either picks a colour and raises colorChanged in HSV; setColor raises nothing.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>

class ucColorPlane : public QWidget {
    Q_OBJECT
public:
    // Sizes in pixels: the plane 204 square, the bar 17 by 204, the circle 9, the level marker
    // 15 by 6 and its outer part 21 by 6.
    static constexpr int kPlaneSize = 204;
    static constexpr int kBarWidth = 17;
    static constexpr int kCircleSize = 9;
    static constexpr int kLevelWidth = 15, kLevelHeight = 6, kOuterLevelWidth = 21;

    explicit ucColorPlane(QWidget *parent = nullptr);
    ~ucColorPlane() override;

    void setColor(double h, double s, double v);
    QList<QWidget *> getControls() const;
    double getColorBarLevel() const;
    void redrawColorPlane(double value);
    void redrawColorBar(double hue, double saturation);

    QWidget *colorPlane() const { return picColorPlane; }
    QWidget *colorBar() const { return picColorBar; }
    // The circle's centre in the plane's pixels.
    QPoint circleCentre() const;
    // What the two pictures show now.
    QImage planeImage() const { return m_planeImage; }
    QImage barImage() const { return m_barImage; }

signals:
    void colorChanged(double h, double s, double v);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeLevelMarker(double y);
    void placeCircle(double x, double y);
    void readPickFromMarkers();
    void picColorBar_MouseMove(double y);
    void picColorPlane_MouseMove(QPointF position);

    QWidget *picColorPlane = nullptr;
    QWidget *picColorBar = nullptr;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    double m_hue = 0, m_saturation = 0, m_value = 0;
    bool m_barDrag = false, m_planeDrag = false;
    QPoint m_circleTopLeft;
    double m_levelTop = 0;
    // The plane at full value, drawn once with gradient triangles; every other value is this
    // picture darkened in one composition step.
    QImage m_fullValuePlane;
    QImage m_planeImage, m_barImage;
};
