// objects/clsTextBoxProperties.h: text in a box: the rich text broken into lines that fit the
// box's width (at words, or at any character without word wrap) and cut at its height, turned by
// an angle. BoxWidth and BoxHeight belong to the unturned box; whenever the rounded angle is not
// a multiple of 180 degrees the box occupies them the other way round on the label.
#pragma once
#include "ITextLayout.h"
#include "foundation/modEnumeratedFields.h"

class clsTextBoxProperties : public ITextLayout {
public:
    clsTextBoxProperties() { initializeObject(); }

    // The first line starts at the start point of the box whose bounding box is at (x, y); no
    // spacing, natural width.
    bool draw(devices::Surface *device, const QString &textRTF, int32_t x, int32_t y) override;
    // Moves the edges of the layout's box and takes the box size from it; the text and its
    // fonts are untouched (the text rewraps).
    bool modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                QString &textRTF) override;
    // The box size from the bounds; the text is not used.
    bool computeCoordinates(const QString &textRTF, clsBoundingBox *bounds) override;
    std::shared_ptr<clsBoundingBox> getBoundingBox() const override;
    // Anchor 3 x VAlign + HAlign + 1 of the box turned about its centre, relative to the top-left
    // corner of the unturned box.
    std::shared_ptr<clsPoint> getRefPoint() const override;
    // Where the unturned box's top-left corner lands in the bounding box at 0, 90, 180 and 270
    // degrees (the rounded angle reduced to 0 to 359); (0, 0) at any other angle.
    std::shared_ptr<clsPoint> getStartPoint() const;
    void deriveHAlign(const QString &textRTF);
    void initializeObject();

    void setAngle(double angle) override { m_angle = angle; }
    double getAngle() const override { return m_angle; }
    void setHAlign(int32_t v) { m_hAlign = v; }
    int32_t getHAlign() const { return m_hAlign; }
    void setVAlign(int32_t v) { m_vAlign = v; }
    int32_t getVAlign() const { return m_vAlign; }
    void setWordWrap(bool v) { m_wordWrap = v; }
    bool getWordWrap() const { return m_wordWrap; }
    void setBoxWidth(double v) { m_boxWidth = v; }
    double getBoxWidth() const { return m_boxWidth; }
    void setBoxHeight(double v) { m_boxHeight = v; }
    double getBoxHeight() const { return m_boxHeight; }

    void assignObject(const clsTextBoxProperties &other);
    bool assignObject(const IPersistentObject &other) override;
    QString writeObject() const override;
    // Missing numbers read 0; a missing "WordWrap" reads False.
    bool readObject(const QString &buffer) override;
    // HAlign (0 left, 1 centre, 2 right) and VAlign (0 top, 1 middle, 2 bottom).
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString getSaveTag() const override { return QStringLiteral("TextBoxProperties"); }
    QString getClassName() const override { return QStringLiteral("clsTextBoxProperties"); }

private:
    // Whether the box lies across the label (the rounded angle not a multiple of 180).
    bool isTurnedAcross() const;

    double m_angle = 0;
    int32_t m_hAlign = 0;
    int32_t m_vAlign = 0;
    bool m_wordWrap = true;
    double m_boxWidth = 1.0;
    double m_boxHeight = 1.0;
};
