// What every shape object answers alike: its property dialog, its ghost outline while it is
// dragged, and its thumbnail in the layers window.
#include "ShapeTestSupport.h"

#include "document/clsObject.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/modPropertyEditor.h"

#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class ShapeProtocol : public ShapeTest {};

// A dialog that does nothing: only which one is handed out is looked at.
struct Dialog final : IPropertyEditor {
    void setOriginalObject(std::shared_ptr<clsObject> &) override {}
    std::shared_ptr<clsObject> getOriginalObject() const override { return nullptr; }
    std::shared_ptr<clsObject> fetchCurrentObject() override { return nullptr; }
    void setDocument(std::shared_ptr<clsDocument>) override {}
    std::shared_ptr<clsDocument> getDocument() const override { return nullptr; }
    void hideApply(bool) override {}
    bool isAccepted() const override { return false; }
    void setAccepted(bool) override {}
    void show() override {}
};

// One holder of each shape type over the box (100, 100)-(599, 399).
std::vector<std::shared_ptr<clsObject>> oneOfEach() {
    // A line is given by its end points and the others by their size, so its far corner is 100 +
    // 500 - 1 = 599 and 100 + 300 - 1 = 399.
    clsLine line;
    line.setX1(100);
    line.setY1(100);
    line.setX2(599);
    line.setY2(399);
    clsRectangle rectangle;
    rectangle.reshape(100, 100, 500, 300);
    clsEllipse ellipse;
    ellipse.reshape(100, 100, 500, 300);
    clsImage image;
    image.reshape(100, 100, 500, 300);
    image.setOriginalImage(quarterPicture());
    // The numbers are the object types passed to setObjectData, and 3 is not among them. The
    // dialog test lists its expected results in this same order, so change both together.
    const std::pair<int32_t, const ILabelObject *> shapes[] = {
        {0, &line}, {1, &rectangle}, {2, &ellipse}, {4, &image}};
    std::vector<std::shared_ptr<clsObject>> holders;
    for (const auto &[type, shape] : shapes) {
        holders.push_back(std::make_shared<clsObject>());
        // The shapes are locals that end with this function while the holders are returned, so a
        // holder must not go on using these addresses.
        holders.back()->setObjectData(type, shape);
    }
    return holders;
}
} // namespace

TEST_F(ShapeProtocol, EachKindHandsOutItsOwnDialogOnlyWhereThereIsOne) {
    // This has to run before a provider is set: it checks that without one each shape answers
    // null.
    for (const auto &holder : oneOfEach()) EXPECT_EQ(holder->getPropertyEditor(), nullptr);
    // Four separate instances let the test tell by address alone which dialog was handed out.
    const auto line = std::make_shared<Dialog>(), rectangle = std::make_shared<Dialog>(),
               ellipse = std::make_shared<Dialog>(), image = std::make_shared<Dialog>();
    // The lambda holds references to the locals above, so it must not stay installed after the
    // test returns. Its return type is spelled out because the branches return different types,
    // Dialog pointers and nullptr.
    modPropertyEditor::setProvider(
        [&](modPropertyEditor::Editor editor) -> std::shared_ptr<IPropertyEditor> {
            switch (editor) {
            case modPropertyEditor::Editor::Line:
                return line;
            case modPropertyEditor::Editor::Rectangle:
                return rectangle;
            case modPropertyEditor::Editor::Ellipse:
                return ellipse;
            case modPropertyEditor::Editor::Image:
                return image;
            default:
                return nullptr;
            }
        });
    const IPropertyEditor *expected[] = {line.get(), rectangle.get(), ellipse.get(), image.get()};
    const auto holders = oneOfEach();
    for (size_t i = 0; i < holders.size(); ++i) {
        const auto dialog = holders[i]->getPropertyEditor();
        EXPECT_EQ(dialog.get(), expected[i]) << i;
    }
    // The checks after setProvider are EXPECTs, which do not leave the function on failure, so
    // this reset is still reached. An ASSERT there could skip it and leave dangling references
    // installed.
    modPropertyEditor::setProvider(nullptr);
}

TEST_F(ShapeProtocol, GhostsFollowTheOffsetsAndVanishWhenDrawnTwice) {
    for (const auto &holder : oneOfEach()) {
        Canvas canvas(100, 1000, 1000);
        // QImage shares its data and copies on write, so this snapshot keeps the blank state while
        // the picture is drawn on.
        const QImage before = canvas.image();
        // Dragged 200 mils right: the outline is drawn there, the object stays.
        holder->showGhostImageOnScreen(canvas.picture.get(), 200, 0, 200, 0);
        EXPECT_NE(canvas.image(), before) << holder->getObjectIdentifier().toStdString();
        // At 100 dpi a pixel is 10 mils. The ghost lies 20 pixels to the right, well clear of the
        // three by three pixels examined around the old corner.
        EXPECT_FALSE(canvas.isInkedNear(100, 100)) << holder->getObjectIdentifier().toStdString();
        EXPECT_EQ(holder->getBoundingBox()->getX(), 100);
        // The second call repeats the same arguments, and drawing the same outline again must
        // restore each pixel exactly, which is how a drag removes the previous ghost.
        holder->showGhostImageOnScreen(canvas.picture.get(), 200, 0, 200, 0);
        EXPECT_EQ(canvas.image(), before) << holder->getObjectIdentifier().toStdString();
    }
}

TEST_F(ShapeProtocol, ThumbnailsShowTheShapeAcrossTheLayersPictureWithoutMovingIt) {
    for (const auto &holder : oneOfEach()) {
        Canvas canvas(96, 1000, 500);
        // The Canvas constructor sets only the draw device. Pointing the picture device at the
        // same bitmap lets isInkedNear see what the thumbnail drew.
        canvas.context.getDeviceInfo()->setPicDevice(canvas.picture);
        holder->setProperty(0, 0x0000FF); // red outlines and green fills where a shape has them
        holder->setProperty(1, 0x00FF00);
        holder->drawThumbnailPicture(&canvas.context);
        // The middle of the canvas suits all four kinds: the line's diagonal crosses it, the
        // rectangle and ellipse are filled there, and the image's quarters meet there. Its white
        // quarter alone would count as blank, but the neighbouring pixels reach the coloured ones.
        EXPECT_TRUE(canvas.isInkedNear(500, 250)) << holder->getObjectIdentifier().toStdString();
        EXPECT_EQ(holder->getBoundingBox()->getX(), 100); // the object itself is not moved
    }
}
