/*
 * Models a control array as an index-ordered map of picture elements, whose size follows from the
 * picture they hold and the units per pixel given to the array. The constructor puts in element 0
 * and unload refuses to drop it, so the map is not empty and ubound can read its last key
 * unchecked. load and item hand out bare pointers; the array keeps ownership, and unload ends the
 * element's life.
 */
#include "ImageControls.h"

class ImageControlArray::Control : public IImageControl {
public:
    explicit Control(double unitsPerPixel) : m_unitsPerPixel(unitsPerPixel) {}
    double left() const override { return m_left; }
    double top() const override { return m_top; }
    // At the default 1000 / 96 units per pixel a picture 96 pixels wide measures 1000 units; a
    // null picture measures 0.
    double width() const override { return m_picture.width() * m_unitsPerPixel; }
    double height() const override { return m_picture.height() * m_unitsPerPixel; }
    void move(double left, double top) override {
        m_left = left;
        m_top = top;
    }
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    QImage picture() const override { return m_picture; }
    void setPicture(const QImage &picture) override { m_picture = picture; }
    int mousePointer() const override { return m_pointer; }
    void setMousePointer(int code) override { m_pointer = code; }

private:
    double m_unitsPerPixel;
    double m_left = 0;
    double m_top = 0;
    bool m_visible = false;
    QImage m_picture;
    int m_pointer = 0;
};

ImageControlArray::ImageControlArray(double unitsPerPixel) : m_unitsPerPixel(unitsPerPixel) {
    m_items.emplace(0, std::make_unique<Control>(unitsPerPixel));
}

ImageControlArray::~ImageControlArray() = default;

int ImageControlArray::ubound() const {
    return m_items.rbegin()->first;
}

IImageControl *ImageControlArray::load(int index) {
    if (index <= 0 || m_items.count(index)) return nullptr;
    return m_items.emplace(index, std::make_unique<Control>(m_unitsPerPixel)).first->second.get();
}

bool ImageControlArray::unload(int index) {
    if (index == 0) return false;
    return m_items.erase(index) > 0;
}

IImageControl *ImageControlArray::item(int index) {
    const auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second.get();
}
