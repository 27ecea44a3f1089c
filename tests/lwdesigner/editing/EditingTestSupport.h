// What the editing tests share: a document window on a 4 x 3 inch label whose current layer holds
// rectangles placed by the test, the editing commands installed as the program installs them,
// the document as its file text (for comparing
// states byte for byte) and what the last command repainted on the canvas.
#pragma once
#include "DocWindowTestSupport.h"

#include "document/clsEditHistory.h"
#include "document/clsEditOperation.h"
#include "document/clsLBWFile.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawProperties.h"
#include "lwdesigner/docwindow/CanvasDrag.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/modCommands.h"

#include "platform/devices/Surface.h"

#include <QImage>

namespace edittest {
using namespace doctest;

enum class Repaint { None, Area, Whole };

inline const char *toString(Repaint r) {
    return r == Repaint::None ? "none" : r == Repaint::Area ? "area" : "whole";
}

class EditingFixture : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        modEditingSetup::install();
        window = openWindow(makeLabel());
        ASSERT_NE(window, nullptr);
        window->centerViewArea(100);
        window->redisplayCanvas(100, true);
    }
    void TearDown() override {
        modEditingSetup::uninstall();
        DesignerFixture::TearDown();
    }

    // A 4000 x 3000 mil label alone on its page, grid hidden, no objects.
    static std::shared_ptr<clsDocument> makeLabel() {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 3000), QString());
        document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
        return document;
    }

    std::shared_ptr<clsCollObj> objects() const {
        return window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    }
    std::shared_ptr<clsEditHistory> history() const {
        return window->document()->getDocumentHistory();
    }

    // A rectangle (type 1) with the given outline width, added behind the objects already there
    // (so objects are listed front first in the order they were added).
    clsObjectPtr addRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                              double lineWidth = 0) {
        auto holder = modClasses::createObject(1);
        auto *box = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
        box->setLeft(x);
        box->setTop(y);
        box->setWidth(width);
        box->setHeight(height);
        box->getDrawProperties()->setDrawWidth(lineWidth);
        objects()->addObjectToBottom(holder);
        return holder;
    }
    clsObjectPtr addObject(clsObjectPtr holder) {
        objects()->addObjectToBottom(holder);
        return holder;
    }

    // Selects the objects at these positions; the first one given is the active one.
    void select(std::initializer_list<int32_t> positions) {
        objects()->unselectSelection();
        for (int32_t p : positions) objects()->getObjectItem(p)->setSelected(true);
        if (positions.size() > 0) objects()->setActiveObjectIndex(*positions.begin());
    }

    // The document as it would be saved.
    QString saved() const {
        clsLBWFile writer;
        auto document = window->document();
        writer.setDocumentData(document);
        return writer.writeObject();
    }

    // Paints the canvas picture in a colour the document never shows, so that what the next
    // command repaints can be told from what it left.
    void markCanvas() {
        QImage marked = window->editor().picDoc->picture();
        marked.fill(kMark);
        window->editor().picDoc->surface()->setPicture(marked);
    }
    // Told on the label's face, which every repaint fills (the hatch around it lets the
    // marking show through).
    Repaint repainted() const {
        const QImage now = window->editor().picDoc->picture();
        const devices::Surface *surface = window->editor().picDoc->surface();
        const QRect face = QRect(QPoint(surface->pixelX(0), surface->pixelY(0)),
                                 QPoint(surface->pixelX(window->editor().getDocWidth() - 1),
                                        surface->pixelY(window->editor().getDocHeight() - 1)))
                               .adjusted(2, 2, -2, -2)
                               .intersected(now.rect());
        int left = 0;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                if (now.pixel(x, y) == kMark) ++left;
        if (left == face.width() * face.height()) return Repaint::None;
        return left == 0 ? Repaint::Whole : Repaint::Area;
    }

    static constexpr QRgb kMark = 0xFFFF00FF;
    frmOUDoc *window = nullptr;
};

inline QString boxOf(const clsObject &object) {
    const auto box = object.getBoundingBox();
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box->getX())
        .arg(box->getY())
        .arg(box->getWidth())
        .arg(box->getHeight());
}
} // namespace edittest
