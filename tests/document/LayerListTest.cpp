// The layer stack of a side: membership, questions, the "Layers" record with the older form,
// plain and composed (translucent) drawing.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsCollLayers.h"
#include "foundation/clsArrayList.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsPictureBox.h"
#include "graphics/clsUpdateArea.h"
#include "platform/devices/PictureBox.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// A white picture of 100 by 100 pixels with a user scale of 1000 by 1000, bound to a context of
// its own. One pixel stands for 10 units, so a check at pixel 40 looks at unit 400.
struct Canvas {
    std::shared_ptr<devices::PictureBox> picture = std::make_shared<devices::PictureBox>(100, 100);
    clsDrawContext context;
    Canvas() {
        picture->setBackColor(0xFFFFFF);
        picture->setUserScale(0, 0, 1000, 1000);
        context.getDeviceInfo()->setDrawDevice(0, picture);
    }
};

// Makes a layer holding one filled square. Colours are given with red in the lowest byte, so
// 0x0000FF is red and is read back from the picture as 0xFF0000.
clsLayerPtr layerWith(const QString &name, int32_t colour, int32_t x, int32_t y, int32_t size,
                      uint8_t opacity = 100) {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerName(name);
    layer->setOpacity(opacity);
    auto box = makeObject(name + "box", x, y, size, size);
    fake(box)->fillColor = colour;
    layer->getObjects()->addObjectToBottom(box);
    return layer;
}

// A stack of the given layers, the first on top.
std::shared_ptr<clsCollLayers> stackOf(std::initializer_list<clsLayerPtr> layers) {
    auto stack = std::make_shared<clsCollLayers>();
    // A new stack already holds "Layer 1"; it has to go, or it would stay above the given layers.
    stack->getLayerList().clear();
    for (const auto &layer : layers) stack->getLayerList().addToBottom(layer);
    return stack;
}

// A file that cannot be opened marks the test as failed but does not stop it; the text is then
// empty.
QString readFixture(const QString &name) {
    QFile file(lwtest::fixturePath(QStringLiteral("document/fixtures/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
}
} // namespace

TEST(LayerList, ANewStackHoldsOneCurrentLayer) {
    clsCollLayers stack;
    EXPECT_EQ(stack.getNumberOfLayers(), 1);
    EXPECT_EQ(names(stack), "Layer 1");
    EXPECT_EQ(stack.getCurrentLayerIndex(), 1);
    EXPECT_FALSE(stack.isTranslucent());

    // The unnamed layer is given the next free name and goes on top. The current index is still 1
    // afterwards, so the new layer has become the current one.
    ASSERT_TRUE(stack.addLayer(std::make_shared<clsLayer>()));
    EXPECT_EQ(names(stack), "Layer 2,Layer 1");
    EXPECT_EQ(stack.getCurrentLayerIndex(), 1);
    EXPECT_FALSE(stack.addLayer(nullptr));
}

TEST(LayerList, TheLastLayerIsNeverRemoved) {
    clsCollLayers stack;
    EXPECT_FALSE(stack.removeLayer(1));
    EXPECT_EQ(stack.getNumberOfLayers(), 1);
    stack.addLayer(std::make_shared<clsLayer>());
    // Removes the current top layer, which is allowed because another is left; that one moves up
    // to position 1 and becomes current.
    ASSERT_TRUE(stack.removeLayer(1));
    EXPECT_EQ(names(stack), "Layer 1");
    EXPECT_EQ(stack.getCurrentLayerIndex(), 1);
}

TEST(LayerList, TranslucencyCountsVisibleLayersOnly) {
    // An opacity of 99 is already enough to count as translucent; only 100 is opaque.
    auto stack = stackOf({layerWith("a", 0, 0, 0, 10, 99)});
    EXPECT_TRUE(stack->isTranslucent());
    stack->getLayerItem(1)->setVisible(false);
    EXPECT_FALSE(stack->isTranslucent());
}

TEST(LayerList, QuestionsReachHiddenLayersAndPromptsComeTopFirst) {
    auto top = layerWith("top", 0, 0, 0, 10);
    auto bottom = layerWith("bottom", 0, 0, 0, 10);
    fake(top->getObjects()->getObjectItem(1))->prompting = true;
    fake(bottom->getObjects()->getObjectItem(1))->prompting = true;
    // A different identifier lets the two prompts be told apart, so their order can be checked and
    // not just their number.
    fake(bottom->getObjects()->getObjectItem(1))->identifier = "bottom";
    // Hiding the lower layer affects drawing only: its prompt is still counted and its database
    // field still found.
    bottom->setVisible(false);
    auto stack = stackOf({top, bottom});
    EXPECT_EQ(stack->getNumberOfPrompts(), 2);
    const auto prompts = stack->getPrompts();
    ASSERT_EQ(prompts->getNumberOfItems(), 2);
    EXPECT_EQ(prompts->getItem(1)->writeObject(), "prompt of rectangle");
    EXPECT_EQ(prompts->getItem(2)->writeObject(), "prompt of bottom");
    EXPECT_FALSE(stack->containsAnyDBField());
    fake(bottom->getObjects()->getObjectItem(1))->dbField = "Name";
    EXPECT_TRUE(stack->containsAnyDBField());

    // With no layers left there is nothing to ask, so the property questions answer false and an
    // invalid value instead of failing.
    stack->getLayerList().clear();
    EXPECT_FALSE(stack->isPropertyEditable(1));
    EXPECT_FALSE(stack->getProperty(1).isValid());
}

TEST(LayerList, PlainDrawingStacksTheVisibleLayersAtFullStrength) {
    // A (position 1) red over B (position 2) green; opacity plays no part here.
    auto stack = stackOf(
        {layerWith("A", 0x0000FF, 0, 0, 500, 10), layerWith("B", 0x00FF00, 250, 250, 500, 100)});
    Canvas canvas;
    stack->draw(&canvas.context);
    QImage drawn = canvas.picture->picture();
    // A covers pixels 0 to 49 and B 25 to 74. Pixel 40 lies in both and shows A, so the top layer
    // has to be drawn last; pixel 60 lies in B only.
    EXPECT_EQ(rgbAt(drawn, 40, 40), 0xFF0000u);
    EXPECT_EQ(rgbAt(drawn, 60, 60), 0x00FF00u);
    EXPECT_EQ(canvas.context.getDrawAttributes()->getOpacity(), 255); // put back

    // With A hidden, pixel 10 shows the background, and at pixel 40 the part of B that A covered
    // comes through.
    stack->getLayerItem(1)->setVisible(false);
    Canvas hidden;
    stack->draw(&hidden.context);
    drawn = hidden.picture->picture();
    EXPECT_EQ(rgbAt(drawn, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(drawn, 40, 40), 0x00FF00u);
}

TEST(LayerList, WithoutTranslucencyComposedDrawingIsThePlainOne) {
    // Its opacity of 10 would call for composing if it were visible. Since it is hidden, and the
    // other layer is opaque, the plain path must be taken.
    auto hidden = layerWith("hidden", 0x000000, 0, 0, 1000, 10);
    hidden->setVisible(false);
    auto stack = stackOf({hidden, layerWith("B", 0x00FF00, 0, 0, 500)});
    Canvas composed, plain;
    std::shared_ptr<clsUpdateArea> area;
    // Composing borrows picture boxes from a limited pool, so the count of free ones must be the
    // same afterwards; a box not given back would be lost to later drawing.
    const int freeBefore = freePictureBoxes();
    ASSERT_TRUE(stack->translucentDraw(&composed.context, area));
    stack->draw(&plain.context);
    EXPECT_EQ(composed.picture->picture(), plain.picture->picture());
    EXPECT_EQ(area, nullptr); // the plain path makes no area
    EXPECT_EQ(freePictureBoxes(), freeBefore);
}

TEST(LayerList, ComposedDrawingBlendsEachLayerWithItsOpacity) {
    // A black square at 50% over a red layer covering everything.
    auto stack = stackOf(
        {layerWith("half", 0x000000, 200, 200, 800, 50), layerWith("red", 0x0000FF, 0, 0, 1000)});
    Canvas canvas;
    // Passed in empty, so that the drawing has to make an area itself and return it through this
    // reference.
    std::shared_ptr<clsUpdateArea> area;
    const int freeBefore = freePictureBoxes();
    ASSERT_TRUE(stack->translucentDraw(&canvas.context, area));
    EXPECT_EQ(freePictureBoxes(), freeBefore); // every pooled box is back

    const QImage drawn = canvas.picture->picture();
    EXPECT_EQ(rgbAt(drawn, 10, 10), 0xFF0000u); // the opaque layer went through with alpha 255
    // Opacity 50 is alpha 127: red 255 x 128 / 255 remains.
    EXPECT_EQ(rgbAt(drawn, 50, 50), 0x800000u);
    // The last row and column of the tile are composed too.
    EXPECT_EQ(rgbAt(drawn, 99, 99), 0x800000u);
    // This pixel is in the last column but above the black square, which starts at pixel 20, so
    // only the red layer shows.
    EXPECT_EQ(rgbAt(drawn, 99, 10), 0xFF0000u);

    // The area made for the whole device is handed back.
    ASSERT_TRUE(area);
    ASSERT_EQ(area->getNumberOfTiles(), 1);
    EXPECT_EQ(boxText(area->getTile(1).get()), "0,0,1000,1000");
}

TEST(LayerList, ComposedDrawingKeepsToTheTilesOfTheUpdateArea) {
    auto stack = stackOf({layerWith("half", 0x000000, 0, 0, 1000, 50)});
    Canvas canvas;
    auto area = std::make_shared<clsUpdateArea>();
    // The first tile covers pixels 0 to 29 and the second 70 to 99. The checks use pixel 29, the
    // last one of the first tile, and pixel 70, the first one of the second, to catch tiles that
    // are cut one pixel short.
    area->addTile(std::make_shared<clsBoundingBox>(0, 0, 300, 300));
    area->addTile(std::make_shared<clsBoundingBox>(700, 700, 300, 300));
    ASSERT_TRUE(stack->translucentDraw(&canvas.context, area));
    const QImage drawn = canvas.picture->picture();
    // Half-strength black over white: alpha 127 leaves 255 x 128 / 255 = 128, which is 0x80.
    EXPECT_EQ(rgbAt(drawn, 29, 29), 0x808080u);
    EXPECT_EQ(rgbAt(drawn, 50, 50), 0xFFFFFFu); // outside both tiles
    EXPECT_EQ(rgbAt(drawn, 70, 70), 0x808080u);
    // An area given by the caller is used as it is; its two tiles are neither merged nor replaced.
    EXPECT_EQ(area->getNumberOfTiles(), 2);
}

TEST(LayerList, AnExhaustedPoolDrawsNothing) {
    auto stack = stackOf({layerWith("half", 0x000000, 0, 0, 1000, 50)});
    // Ten boxes held here use up the pool. They must stay alive until the drawing has been tried,
    // so the vector is declared in the test's own scope.
    std::vector<clsPictureBox> lent(10);
    Canvas canvas;
    std::shared_ptr<clsUpdateArea> area;
    const QImage before = canvas.picture->picture();
    // Without a free box the call answers false, and the picture must be untouched rather than
    // half drawn.
    EXPECT_FALSE(stack->translucentDraw(&canvas.context, area));
    EXPECT_EQ(canvas.picture->picture(), before);
}

TEST(LayerList, TheRecordRoundTripsAndAnInvalidCurrentIndexMakesTheTopCurrent) {
    auto stack = stackOf({layerWith("Front", 0, 0, 0, 10, 40), layerWith("Back", 0, 0, 0, 10)});
    stack->setCurrentLayerIndex(2);
    const QString text = stack->writeObject();
    // The record wraps that of the named list, so current index and base name come before the
    // layers themselves.
    EXPECT_TRUE(text.startsWith("<Layers><NamedList><CurrentItemIndex>2</CurrentItemIndex>\r\n"
                                "<BaseName>Layer </BaseName>\r\n<ArrayList><NumberOfItems>2"));
    EXPECT_TRUE(text.contains("<TypeName>clsLayer</TypeName>\r\n<Layer><LayerName>Front"));
    EXPECT_TRUE(text.endsWith("</NamedList>\r\n\r\n</Layers>\r\n"));
    clsCollLayers read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(names(read), "Front,Back");
    EXPECT_EQ(read.getCurrentLayerIndex(), 2);
    EXPECT_EQ(read.writeObject(), text);

    // Index 0 names no position. The named list by itself would hold on to its earlier current
    // item, which is not among the layers read, so the stack has to choose the top one.
    QString unset = text;
    unset.replace("<CurrentItemIndex>2<", "<CurrentItemIndex>0<");
    clsCollLayers fresh; // its own "Layer 1" is not among the stored ones
    fresh.readObject(unset);
    EXPECT_EQ(fresh.getCurrentLayerIndex(), 1);
    EXPECT_EQ(fresh.getCurrentLayer()->getLayerName(), "Front");
}

TEST(LayerList, ADamagedRecordLeavesOneEmptyLayer) {
    auto stack = stackOf({layerWith("Front", 0, 0, 0, 10), layerWith("Back", 0, 0, 0, 10)});
    QString damaged = stack->writeObject();
    // The count now promises three layers while only two follow. The two readable ones are not
    // kept either: the stack falls back to a single new layer, so it is not left empty.
    damaged.replace("<NumberOfItems>2<", "<NumberOfItems>3<");
    clsCollLayers read;
    read.readObject(damaged);
    EXPECT_EQ(names(read), "Layer 1");
    EXPECT_EQ(read.getCurrentLayerIndex(), 1);
    EXPECT_EQ(read.getLayerItem(1)->getObjects()->getNumberOfObjects(), 0);
}

TEST(LayerList, TheOlderLayerTextIsRead) {
    const QString older = readFixture("older-layers.txt");
    // The same text is read twice, the second time with the layer separator in lower case, because
    // its case must not matter.
    for (const QString &text : {older, QString(older).replace("<##LAY##>", "<##lay##>")}) {
        clsCollLayers stack;
        stack.readObject(text);
        EXPECT_EQ(names(stack), "Top,Bottom");
        EXPECT_EQ(stack.getCurrentLayerIndex(), 1);
        const auto top = stack.getLayerItem(1);
        EXPECT_EQ(top->getOpacity(), 40);
        EXPECT_FALSE(top->isVisible());
        EXPECT_EQ(names(*top->getObjects()), "Frame");
        // The base name must still be in place after an older text, since later unnamed layers are
        // numbered from it.
        EXPECT_EQ(stack.getLayerList().getBaseName(), "Layer ");
    }

    auto kept = stackOf({layerWith("Kept", 0, 0, 0, 10)});
    kept->readObject("<#LAYERNAME#>Lonely<##LAYERNAME##>"); // no separator: nothing read
    EXPECT_EQ(names(*kept), "Kept");
    EXPECT_EQ(kept->getLayerItem(1)->getObjects()->getNumberOfObjects(), 1);
    // An empty text and a text without a separator are treated differently: the latter leaves the
    // layer's object alone, as the count of 1 above shows.
    kept->readObject(""); // empty: the first layer keeps its place but loses its objects
    EXPECT_EQ(names(*kept), "Kept");
    EXPECT_EQ(kept->getLayerItem(1)->getObjects()->getNumberOfObjects(), 0);
}

TEST(LayerList, CopiesAreDeepWithTheCurrentPosition) {
    auto stack = stackOf({layerWith("A", 0, 0, 0, 10), layerWith("B", 0, 0, 0, 10)});
    stack->setCurrentLayerIndex(2);
    clsCollLayers copy;
    copy.assignObject(*stack);
    EXPECT_EQ(names(copy), "A,B");
    EXPECT_EQ(copy.getCurrentLayerIndex(), 2);
    // Equal names and position would also hold for shared layers, so the pointers are compared to
    // show that the copy has its own.
    EXPECT_NE(copy.getLayerItem(1), stack->getLayerItem(1));
}
