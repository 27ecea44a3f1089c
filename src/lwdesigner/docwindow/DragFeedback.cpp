// The grip controls of the canvas: image controls placed in the canvas's mils, sized by their
// picture at the canvas's present scale.
#include "DragFeedback.h"

#include "platform/devices/Surface.h"

// ---- The grip controls ----

class CanvasImageControls::Control : public IImageControl {
public:
    // Holds the canvas weakly, so a control never keeps the surface alive; each use locks it
    // again.
    explicit Control(std::weak_ptr<devices::Surface> canvas) : m_canvas(std::move(canvas)) {}
    double left() const override { return m_left; }
    double top() const override { return m_top; }
    // Computed on each call, so a grip keeps its pixel size while its size in mils follows the
    // scale. On a canvas 960 pixels wide showing 10000 mils, an 8 pixel picture is about 83.3 mils
    // wide; at 5000 mils it is about 41.7.
    double width() const override { return m_picture.width() * unitsPerPixelX(); }
    double height() const override { return m_picture.height() * unitsPerPixelY(); }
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
    double unitsPerPixelX() const {
        const auto canvas = m_canvas.lock();
        // With the canvas gone or zero pixels wide, the 96 DPI ratio of about 10.42 mils per pixel
        // stands in, which also avoids dividing by zero.
        return canvas && canvas->widthPixels() > 0 ? canvas->scaleWidth() / canvas->widthPixels()
                                                   : 1000.0 / 96.0;
    }
    double unitsPerPixelY() const {
        const auto canvas = m_canvas.lock();
        return canvas && canvas->heightPixels() > 0 ? canvas->scaleHeight() / canvas->heightPixels()
                                                    : 1000.0 / 96.0;
    }
    std::weak_ptr<devices::Surface> m_canvas;
    double m_left = 0, m_top = 0;
    bool m_visible = false;
    QImage m_picture;
    int m_pointer = 0;
};

CanvasImageControls::CanvasImageControls(std::weak_ptr<devices::Surface> canvas)
    : m_canvas(std::move(canvas)) {
    m_items[0] = std::make_unique<Control>(m_canvas); // the design-time template
}

CanvasImageControls::~CanvasImageControls() = default;

int CanvasImageControls::ubound() const {
    // The map is sorted by index, so its last key is the highest; gaps left by unload do not
    // count, and 0, 1, 5 gives 5.
    return m_items.empty() ? 0 : m_items.rbegin()->first;
}

// Null for index 0, a negative index or one already loaded. The collection owns the control, so
// the returned pointer is valid only until that index is unloaded.
IImageControl *CanvasImageControls::load(int index) {
    if (index <= 0 || m_items.count(index)) return nullptr;
    auto &slot = m_items[index];
    slot = std::make_unique<Control>(m_canvas);
    return slot.get();
}

bool CanvasImageControls::unload(int index) {
    // Index 0 is the template and stays for the collection's life.
    if (index <= 0) return false;
    return m_items.erase(index) > 0;
}

IImageControl *CanvasImageControls::item(int index) {
    const auto found = m_items.find(index);
    return found == m_items.end() ? nullptr : found->second.get();
}

// Leaves out the template; the pointers are borrowed and end with their controls.
std::map<int, IImageControl *> CanvasImageControls::loaded() const {
    std::map<int, IImageControl *> result;
    for (const auto &[index, control] : m_items)
        if (index > 0) result[index] = control.get();
    return result;
}
