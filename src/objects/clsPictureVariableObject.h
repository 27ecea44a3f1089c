// objects/clsPictureVariableObject.h: what the database picture and the prompted picture share:
// an inner picture object that holds their geometry and appearance and does all their drawing,
// a token box in the design view, and a print drawing that lends the inner object the picture
// of the label and takes it back afterwards.
#pragma once
#include "IImageObject.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class clsPictureVariableObject : public ILabelObject {
public:
    // ---- Handed to the inner picture object ----
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *destDevice) override;
    gdi::RegionPtr getWin32Region() override;
    std::shared_ptr<clsBoundingBox> getBoundingBox() const override;
    std::shared_ptr<clsBoundingBox> getUpdateArea() const override { return getBoundingBox(); }
    std::shared_ptr<clsControlPoints> getControlPoints() const override;
    void move(int32_t dx, int32_t dy) override;
    void modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) override;
    void reshape(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void resize(int32_t width, int32_t height) override;
    void rescale(double xScale, double yScale) override;
    void showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t dxMin, int32_t dyMin,
                        int32_t dxMax, int32_t dyMax) override;
    bool isPointOnObject(int32_t x, int32_t y) override;
    bool isRectOnObject(const clsBoundingBox *rect) override;
    bool isResizable() override;
    bool isAspectLocked() override;
    bool isCenterLocked() override;
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor) override;
    bool setProperty(int32_t propertyId, const QVariant &value) override;
    QVariant getProperty(int32_t propertyId) override;
    bool isPropertyEditable(int32_t propertyId) override;
    bool isSerialized() override { return false; }

    // Design view (draw mode 0): a framed token box over the picture's box. Printing: the
    // inner object draws the label's picture, and holds none again afterwards.
    void draw(clsDrawContext *context) override;
    // The token text on the context's picture.
    void drawThumbnailPicture(clsDrawContext *context) override;

    int32_t getLeft() const;
    int32_t getTop() const;
    int32_t getWidth() const;
    int32_t getHeight() const;

    // The inner picture object itself (none before the picture object is installed).
    IImageObject *getImageProperties() { return m_image.get(); }
    // Marks the given object's source not editable (on the caller's object too), then copies it.
    void setImageProperties(IImageObject *image);

protected:
    // The inner object of a new member: 1000 x 1000 mils.
    clsPictureVariableObject();

    // The text of the design view's token box; none draws no box.
    virtual std::optional<QString> getTokenText() const = 0;
    virtual QImage getPrintPicture(clsDrawContext &context) = 0;
    // A copy of the other's inner object, its source not editable (the other is left alone).
    void copyImage(const clsPictureVariableObject &other);
    // The inner object's record, then the member's own, under the member's save tag.
    QString writeWith(const QString &ownRecord) const;
    // The inner object reads its "Image" element (or the whole older text).
    void readImage(const QString &buffer);

    std::unique_ptr<IImageObject> m_image;
};
