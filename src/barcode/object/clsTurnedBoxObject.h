// A label object that keeps its own box unturned (Width along the symbol, Height across it)
// while the label sees it with Width and Height exchanged at a quarter or three-quarter turn:
// the display box. The protocol's geometry is answered from the display box, and every change
// of it goes through modifyDisplayBounds, which has the object fit itself to its data again when
// the size changed. The linear and the 2D barcode objects are made this way.
#pragma once
#include "document/ILabelObject.h"
#include "graphics/clsBoundingBox.h"

#include <memory>

class clsTurnedBoxObject : public ILabelObject {
public:
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *destDevice) override;
    gdi::RegionPtr getWin32Region() override;
    // The display box, a new box each time.
    std::shared_ptr<clsBoundingBox> getBoundingBox() const override;
    std::shared_ptr<clsBoundingBox> getUpdateArea() const override { return getBoundingBox(); }
    // The unturned box.
    std::shared_ptr<clsBoundingBox> getPhysicalBoundingBox() const;
    std::shared_ptr<clsControlPoints> getControlPoints() const override;
    // Never refits the size.
    void move(int32_t xOffset, int32_t yOffset) override;
    // Dragging an edge past the opposite one starts the box at the dragged edge instead of
    // giving it a negative size.
    void modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                int32_t yMaxOffset) override;
    void reshape(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void resize(int32_t width, int32_t height) override;
    void rescale(double widthRatio, double heightRatio) override;
    void showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                        int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) override;
    bool isPointOnObject(int32_t x, int32_t y) override;
    bool isRectOnObject(const clsBoundingBox *rect) override;

    // The single entry of every geometry change (the display box's x, y, width and height):
    // stores the unturned box, then fits the object to its data when the size changed.
    void modifyDisplayBounds(int32_t x, int32_t y, int32_t width, int32_t height);

protected:
    clsTurnedBoxObject() = default;

    // Quarter turns of the object's angle, 0 to 3.
    virtual int32_t getOrientation() const = 0;
    // Fits the unturned box to the object's static data after its size changed.
    virtual void fitToStaticData() = 0;
    clsBoundingBox computeDisplayBox() const;

    clsBoundingBox m_box;
};
