// objects/ITextLayout.h: what the three layouts of a text object (straight, circular, in a box)
// answer alike. The text object owns one of each, saves all three and asks the one its text
// style selects (0 straight, 1 circular, 2 text box) to lay out, resize and draw its rich text.
// Lengths are mils; the text is RTF.
#pragma once
#include "foundation/IPersistentObject.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsPoint.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}

class ITextLayout : public IPersistentObject {
public:
    // Draws the text with the layout's bounding box at (x, y); True also when nothing could be
    // drawn.
    virtual bool draw(devices::Surface *device, const QString &textRTF, int32_t x, int32_t y) = 0;
    // Resizing by moving the edges of the layout's box by the offsets; the straight layout scales
    // the fonts inside the text.
    virtual bool modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax,
                        QString &textRTF) = 0;
    // The layout pass: the straight layout measures the text, the others take their size from
    // the box (the text object's outline).
    virtual bool computeCoordinates(const QString &textRTF, clsBoundingBox *bounds) = 0;
    // The extent of the laid-out text at (0, 0).
    virtual std::shared_ptr<clsBoundingBox> getBoundingBox() const = 0;
    // The point of the laid-out text that stays in place on the label when the text changes.
    virtual std::shared_ptr<clsPoint> getRefPoint() const = 0;
    virtual void setAngle(double angle) = 0;
    virtual double getAngle() const = 0;
};
