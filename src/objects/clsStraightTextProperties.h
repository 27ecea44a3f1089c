// objects/clsStraightTextProperties.h: straight text: the rich text as one block of lines,
// turned about the block's centre. Keeps the angle, the anchor, the character spacing, the
// glyph width scaling and the four corners of the turned block, relative to their own bounding
// box; every computation uses the angle rounded to whole degrees.
#pragma once
#include "ITextLayout.h"
#include "clsRTFCtrlPts.h"
#include "foundation/modEnumeratedFields.h"

#include <memory>

namespace richtext {
class RichTextBox;
}

class clsStraightTextProperties : public ITextLayout {
public:
    clsStraightTextProperties();
    clsStraightTextProperties(const clsStraightTextProperties &) = delete;
    clsStraightTextProperties &operator=(const clsStraightTextProperties &) = delete;

    // The start of the first line at P1 of the block whose bounding box is at (x, y).
    bool draw(devices::Surface *device, const QString &textRTF, int32_t x, int32_t y) override;
    // The same for the text a box holds, as reading it leaves it (its selection is changed).
    bool draw(devices::Surface *device, richtext::RichTextBox &box, int32_t x, int32_t y);
    // Scales the fonts of the text by the change of the block (its height at multiples of 180
    // degrees, its width at the other quarter turns, its diagonal otherwise); with width scaling
    // allowed the glyphs are then stretched to the target's width.
    bool modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                QString &textRTF) override;
    // Shrinks a substituted text into the block of the current one, keeping its proportions:
    // one factor, the smaller of the width and height ratios, never above 1. False (nothing
    // changed) when the substitute fits. The corners are those of the current text afterwards.
    bool fitToBox(QString &textRTF);
    // Measures the text on a scratch picture box and sets the corners; the bounds are not used.
    bool computeCoordinates(const QString &textRTF, clsBoundingBox *bounds = nullptr) override;
    // The same for the text a box holds (its selection is changed).
    bool computeCoordinates(richtext::RichTextBox &box);
    std::shared_ptr<clsBoundingBox> getBoundingBox() const override;
    // Anchor 3 x VAlign + HAlign + 1 of the turned block (see kAnchors); (0, 0) outside 1 to 9.
    std::shared_ptr<clsPoint> getRefPoint() const override;
    // HAlign from the paragraph alignment of the whole text: right 2, centre 1, else 0.
    void deriveHAlign(const QString &textRTF);
    void deriveHAlign(richtext::RichTextBox &box);

    void setAngle(double angle) override { m_angle = angle; }
    double getAngle() const override { return m_angle; }
    void setHAlign(int32_t v) { m_hAlign = v; }
    int32_t getHAlign() const { return m_hAlign; }
    void setVAlign(int32_t v) { m_vAlign = v; }
    int32_t getVAlign() const { return m_vAlign; }
    void setSpacing(double v) { m_spacing = v; }
    double getSpacing() const { return m_spacing; }
    void setWidthScaling(double v) { m_widthScaling = v; }
    double getWidthScaling() const { return m_widthScaling; }
    void allowWidthScaling(bool allow) { m_allowWidthScaling = allow; }
    bool isWidthScalingAllowed() const { return m_allowWidthScaling; }
    void setFitToBox(bool v) { m_fitToBox = v; }
    bool getFitToBox() const { return m_fitToBox; }
    // The live corners.
    clsRTFCtrlPts &getRTFCtrlPts() { return *m_ctrlPts; }
    const clsRTFCtrlPts &getRTFCtrlPts() const { return *m_ctrlPts; }

    void assignObject(const clsStraightTextProperties &other);
    bool assignObject(const IPersistentObject &other) override;
    QString writeObject() const override;
    // Missing numbers read 0 (a record without "WidthScaling" reads 0, kept as read); missing
    // flags read False.
    bool readObject(const QString &buffer) override;
    // HAlign (0 left, 1 centre, 2 right) and VAlign (0 top, 1 middle, 2 bottom).
    static std::span<const modEnumeratedFields::Field> enumeratedFields();
    QString getSaveTag() const override { return QStringLiteral("StraightTextProperties"); }
    QString getClassName() const override { return QStringLiteral("clsStraightTextProperties"); }

private:
    int32_t roundedAngle() const;

    double m_angle = 0;
    int32_t m_hAlign = 0;
    int32_t m_vAlign = 0;
    double m_spacing = 0;
    bool m_allowWidthScaling = false;
    double m_widthScaling = 1.0;
    bool m_fitToBox = false;
    std::unique_ptr<clsRTFCtrlPts> m_ctrlPts;
};
