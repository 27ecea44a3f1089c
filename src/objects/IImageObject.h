// objects/IImageObject.h: what the database picture and the prompted picture ask of the picture
// label object they wrap: the label-object protocol, which they hand on, and the source picture
// they lend it for one print drawing. The picture object registers how one is made
// (modImageObjects.h); until it does, the wrapping objects hold none and answer
// every handed-on operation with its neutral value.
#pragma once
#include "document/ILabelObject.h"

#include <QImage>
#include <cstdint>
#include <memory>

class IImageObject : public ILabelObject {
public:
    // The picture that draw renders into the box; a null image for none.
    virtual void setOriginalImage(const QImage &picture) = 0;
    virtual QImage getOriginalImage() const = 0;
    virtual void setSourceEditable(bool editable) = 0;
    virtual bool isSourceEditable() const = 0;
    virtual double getAngle() const = 0;
    // The box in whole mils.
    virtual void setLeft(int32_t left) = 0;
    virtual int32_t getLeft() const = 0;
    virtual void setTop(int32_t top) = 0;
    virtual int32_t getTop() const = 0;
    virtual void setWidth(int32_t width) = 0;
    virtual int32_t getWidth() const = 0;
    virtual void setHeight(int32_t height) = 0;
    virtual int32_t getHeight() const = 0;
};
