// The platform's image control and control array as the selection grips use them: elements are
// loaded at run time above the design-time element 0, placed in the container's coordinates
// (the document window's canvas keeps mils), and show a picture at its natural size.
// ImageControlArray is a plain model of one; the document window shows its elements.
#pragma once
#include <QImage>
#include <map>
#include <memory>

class IImageControl {
public:
    virtual ~IImageControl() = default;
    virtual double left() const = 0;
    virtual double top() const = 0;
    // The picture's size in the container's units.
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void move(double left, double top) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual QImage picture() const = 0;
    virtual void setPicture(const QImage &picture) = 0;
    // The platform's pointer codes: 0 default, 6 to 9 the sizing arrows, 15 size all.
    virtual int mousePointer() const = 0;
    virtual void setMousePointer(int code) = 0;
};

class IImageControlArray {
public:
    virtual ~IImageControlArray() = default;
    // The highest index in use (0 while only the design-time element exists).
    virtual int ubound() const = 0;
    // Loads a new hidden element at an index not in use; none when it cannot.
    virtual IImageControl *load(int index) = 0;
    // Unloads a run-time element; element 0 cannot be unloaded.
    virtual bool unload(int index) = 0;
    virtual IImageControl *item(int index) = 0;
};

class ImageControlArray : public IImageControlArray {
public:
    // How many container units one screen pixel of a picture covers (a canvas in mils at 96
    // pixels per inch and 100% zoom: 1000 / 96).
    explicit ImageControlArray(double unitsPerPixel = 1000.0 / 96.0);
    ~ImageControlArray() override;
    int ubound() const override;
    IImageControl *load(int index) override;
    bool unload(int index) override;
    IImageControl *item(int index) override;
    // Run-time elements loaded now (element 0 not counted).
    int loadedCount() const { return int(m_items.size()) - 1; }

private:
    class Control;
    double m_unitsPerPixel;
    std::map<int, std::unique_ptr<Control>> m_items;
};
