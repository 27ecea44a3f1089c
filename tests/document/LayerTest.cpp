// Layers: their record, older keys and editing entry points.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsLayer.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Builds a record around the given keys with an empty object list, so the cases differ only in
// those keys.
QString layerRecord(const QString &keys) {
    return QStringLiteral("<Layer>") + keys + QStringLiteral("<CollObj></CollObj>\r\n</Layer>\r\n");
}
} // namespace

TEST(Layer, ANewLayerIsVisibleOpaqueAndEmpty) {
    clsLayer layer;
    EXPECT_EQ(layer.getLayerName(), "");
    EXPECT_EQ(layer.getOpacity(), 100);
    EXPECT_TRUE(layer.isVisible());
    ASSERT_TRUE(layer.getObjects());
    EXPECT_EQ(layer.getObjects()->getNumberOfObjects(), 0);
}

TEST(Layer, TheRecordIsWrittenExactlyAndReadBack) {
    clsLayer layer;
    // The brackets must be written as entities, or the name would be taken for a tag when the
    // record is read.
    layer.setLayerName("Layer <1>");
    layer.setOpacity(35);
    layer.setVisible(false);
    layer.getObjects()->addObjectToBottom(makeObject("box", 1, 2, 3, 4));
    const QString text = layer.writeObject();
    EXPECT_TRUE(text.startsWith("<Layer><LayerName>Layer &LT;1&GT;</LayerName>\r\n"
                                "<LayerOpacity>35</LayerOpacity>\r\n"
                                "<IsLayerVisible>False</IsLayerVisible>\r\n<CollObj>"))
        << text.toStdString();
    // The blank line before the closing tag belongs to the format; the comparison at the end of
    // the test relies on it being written the same way again.
    EXPECT_TRUE(text.endsWith("</CollObj>\r\n\r\n</Layer>\r\n"));

    clsLayer read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(read.getLayerName(), "Layer <1>");
    EXPECT_EQ(read.getOpacity(), 35);
    EXPECT_FALSE(read.isVisible());
    EXPECT_EQ(names(*read.getObjects()), "box");
    // Reading and writing again must give the same text, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(read.writeObject(), text);
}

TEST(Layer, OpacityAndVisibilityAsRecordsGiveThem) {
    struct Case {
        const char *keys;
        int opacity;
        bool visible;
    };
    // A missing or empty opacity means 100, while a number outside 0 to 100 is ignored. Halves go
    // to the even neighbour: 49.5 gives 50 and 48.5 gives 48. Only the word false, in any case,
    // hides the layer; a missing key or another word such as "no" shows it.
    const Case cases[] = {
        {"", 100, true}, // no opacity: opaque (it would vanish in composed drawing as 0)
        {"<LayerOpacity></LayerOpacity>\r\n", 100, true},
        {"<LayerOpacity>300</LayerOpacity>\r\n", 77, true}, // out of range: kept
        {"<LayerOpacity>-1</LayerOpacity>\r\n", 77, true},
        {"<LayerOpacity>49.5</LayerOpacity>\r\n", 50, true},
        {"<LayerOpacity>48.5</LayerOpacity>\r\n", 48, true},
        {"<LayerOpacity>0</LayerOpacity>\r\n", 0, true},
        {"<IsLayerVisible>FALSE</IsLayerVisible>\r\n", 100, false},
        {"<IsLayerVisible>no</IsLayerVisible>\r\n", 100, true},
        {"<IsLayerVisible>tRUE</IsLayerVisible>\r\n", 100, true},
    };
    for (const Case &c : cases) {
        clsLayer layer;
        // Opacity 77 and hidden differ from the defaults, so a value that was kept can be told
        // from one that was set to its default.
        layer.setOpacity(77);
        layer.setVisible(false);
        layer.readObject(layerRecord(QStringLiteral("<LayerName>L</LayerName>\r\n") +
                                     QString::fromLatin1(c.keys)));
        EXPECT_EQ(layer.getOpacity(), c.opacity) << c.keys;
        EXPECT_EQ(layer.isVisible(), c.visible) << c.keys;
    }
}

TEST(Layer, TheOlderPoundTaggedKeysAreRead) {
    clsLayer layer;
    // The older form has no enclosing tag and here no objects either; the keys alone are enough.
    layer.readObject("<#LAYERNAME#>Back<##LAYERNAME##>\r\n<#LAYEROPACITY#>25<##LAYEROPACITY##>\r\n"
                     "<#LAYERVISIBLE#>false<##LAYERVISIBLE##>\r\n");
    EXPECT_EQ(layer.getLayerName(), "Back");
    EXPECT_EQ(layer.getOpacity(), 25);
    EXPECT_FALSE(layer.isVisible());
}

TEST(Layer, SettingObjectsCopiesThemAndNoneEmptiesTheLayer) {
    clsLayer layer;
    auto other = std::make_shared<clsCollObj>();
    other->addObjectToBottom(makeObject("a", 0, 0, 10, 10));
    // The layer keeps this list for good, so a pointer taken earlier stays valid and shows the new
    // content after setObjects.
    const auto own = layer.getObjects();
    layer.setObjects(other);
    EXPECT_EQ(layer.getObjects(), own); // never replaced, only refilled
    EXPECT_EQ(names(*own), "a");
    // Moving the original after the call must not reach the layer, which holds its own copy of the
    // object.
    other->getObjectItem(1)->move(5, 5);
    EXPECT_EQ(boxText(*own->getObjectItem(1)), "0,0,10,10");

    // It has to be a named variable because setObjects takes a reference and puts a new list into
    // it when it is null.
    std::shared_ptr<clsCollObj> none;
    layer.setObjects(none);
    ASSERT_TRUE(none); // a new empty list, handed back
    EXPECT_EQ(own->getNumberOfObjects(), 0);
}

TEST(Layer, CopiesAreDeep) {
    clsLayer source;
    source.setLayerName("Front");
    source.setOpacity(60);
    source.setVisible(false);
    source.getObjects()->addObjectToBottom(makeObject("a", 0, 0, 10, 10));
    clsLayer copy;
    // All the source's values differ from those of a new layer, so a field left out of the copy
    // would show up below.
    copy.assignObject(source);
    EXPECT_EQ(copy.getLayerName(), "Front");
    EXPECT_EQ(copy.getOpacity(), 60);
    EXPECT_FALSE(copy.isVisible());
    // The names match while the pointers differ: the object was copied, not shared.
    EXPECT_NE(copy.getObjects()->getObjectItem(1), source.getObjects()->getObjectItem(1));
    EXPECT_EQ(names(*copy.getObjects()), "a");
}

TEST(Layer, AHiddenLayerStillAnswersForItsObjects) {
    clsLayer layer;
    layer.setVisible(false);
    auto field = makeObject("field", 0, 0, 10, 10);
    // The field name makes the object count as a database field. The three questions must find it
    // although the layer is hidden, or data needed by a hidden layer would be overlooked.
    fake(field)->dbField = "Name";
    layer.getObjects()->addObjectToBottom(field);
    EXPECT_TRUE(layer.isLinkedWithDB(nullptr));
    EXPECT_TRUE(layer.containsAnyDBField());
    EXPECT_TRUE(layer.containsDBField("Name"));
}

TEST(Layer, EditingEntryPoints) {
    struct Case {
        int32_t from, to;
        const char *order;
    };
    // Both positions count from 1 in the list as it ends up: moving 1 to 3 takes A out and puts it
    // last, giving B,C,A. If either one is outside the list, as 4 or 0 here, the order stays as it
    // was.
    for (const Case &c :
         {Case{2, 1, "B,A,C"}, Case{1, 3, "B,C,A"}, Case{4, 1, "A,B,C"}, Case{1, 0, "A,B,C"}}) {
        clsLayer layer;
        for (const char *name : {"A", "B", "C"})
            layer.getObjects()->addObjectToBottom(makeObject(name, 0, 0, 10, 10));
        layer.repositionObject(c.from, c.to);
        EXPECT_EQ(names(*layer.getObjects()), c.order) << c.from << "->" << c.to;
    }
    clsLayer layer;
    layer.getObjects()->addObjectToBottom(makeObject("A", 0, 0, 10, 10));
    layer.modifyObjectInLayer(1, 5, 6, 7, 8);
    layer.modifyObjectInLayer(2, 0, 0, 1, 1); // no object there: nothing
    EXPECT_EQ(boxText(*layer.getObjects()->getObjectItem(1)), "5,6,7,8");
    clsObjectPtr added = makeObject("B", 0, 0, 1, 1);
    // B goes in at position 1 and pushes A down to 2, so the deletion that follows takes A and
    // leaves B.
    EXPECT_TRUE(layer.addObjectToLayer(1, added));
    EXPECT_TRUE(layer.deleteObjectFromLayer(2));
    EXPECT_EQ(names(*layer.getObjects()), "B");
    layer.clearLayer();
    EXPECT_EQ(layer.getObjects()->getNumberOfObjects(), 0);
}
