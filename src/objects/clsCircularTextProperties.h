// objects/clsCircularTextProperties.h: circular text: the rich text along the ellipse inscribed
// in the text object's outline. Keeps the two radii (the centre lies at (Rx, Ry) from the box's
// top-left corner), the start angle, the direction (0 counter-clockwise, 1 clockwise), the
// character spacing and whether the ellipse is kept a circle. Its size follows the box it is
// given: a box of size s has the radius (s - 1) / 2 and the box of a radius r is 2r + 1, so a
// layout pass on the box it answered gives that box back.
#pragma once
#include "ITextLayout.h"
#include "foundation/modEnumeratedFields.h"

class clsCircularTextProperties : public ITextLayout {
public:
    clsCircularTextProperties() = default;

    // Along the ellipse whose bounding box is at (x, y); reports "CircularTextProperties.draw"
    // when it cannot.
    bool draw(devices::Surface *device, const QString &textRTF, int32_t x, int32_t y) override;
    // Moves the edges of the layout's box and takes the radii from it; the text is untouched.
    bool modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                QString &textRTF) override;
    // The radii of the ellipse inscribed in the bounds (fractions kept); with Symmetric both
    // become the larger, as a whole number. A missing box is reported and answers False.
    bool computeCoordinates(const QString &textRTF, clsBoundingBox *bounds) override;
    std::shared_ptr<clsBoundingBox> getBoundingBox() const override;
    // The centre: (Rx, Ry), each rounded (halves to even).
    std::shared_ptr<clsPoint> getRefPoint() const override;

    void setAngle(double angle) override { m_angle = angle; }
    double getAngle() const override { return m_angle; }
    void setHAlign(int32_t v) { m_hAlign = v; }
    int32_t getHAlign() const { return m_hAlign; }
    void setVAlign(int32_t v) { m_vAlign = v; }
    int32_t getVAlign() const { return m_vAlign; }
    void setSpacing(double v) { m_spacing = v; }
    double getSpacing() const { return m_spacing; }
    void setDirection(int32_t v) { m_direction = v; }
    int32_t getDirection() const { return m_direction; }
    void setRx(double v) { m_rx = v; }
    double getRx() const { return m_rx; }
    void setRy(double v) { m_ry = v; }
    double getRy() const { return m_ry; }
    void setRd(double v) { m_rd = v; }
    double getRd() const { return m_rd; }
    void setSymmetric(bool v) { m_symmetric = v; }
    bool getSymmetric() const { return m_symmetric; }

    void assignObject(const clsCircularTextProperties &other);
    bool assignObject(const IPersistentObject &other) override;
    QString writeObject() const override;
    // Missing numbers read 0 (so a missing "Direction" is counter-clockwise); a missing
    // "Symmetric" reads True.
    bool readObject(const QString &buffer) override;
    // HAlign (0 left, 1 centre, 2 right) and VAlign (0 top, 1 middle, 2 bottom), Direction (0
    // counter-clockwise, 1 clockwise).
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString getSaveTag() const override { return QStringLiteral("CircularTextProperties"); }
    QString getClassName() const override { return QStringLiteral("clsCircularTextProperties"); }

private:
    double m_angle = 0;
    int32_t m_hAlign = 0; // carried and saved only
    int32_t m_vAlign = 0; // carried and saved only
    double m_spacing = 0;
    int32_t m_direction = 1;
    double m_rx = 0;
    double m_ry = 0;
    double m_rd = 0; // carried and saved only
    bool m_symmetric = true;
};
