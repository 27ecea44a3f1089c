// The document aggregate: its parts, copies, zoom, path and caption, and the questions and
// actions it passes to its designs and its card modules.
#include "DocumentTestSupport.h"
#include "document/clsDocument.h"
#include "document/clsKeptIDModules.h"
#include "foundation/clsArrayList.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// Card modules that answer as told and record what they are asked to do.
class FakeModules : public IDocumentIDModules {
public:
    // All flags start false, so a fake answers no until a test turns one on.
    bool serialized = false, prompting = false, takesProperty = false;
    // Holds one entry per draw or setProperty call, in call order, with the draw mode or property
    // id in the text.
    QStringList calls;
    bool isSerialized() const override { return serialized; }
    bool needsSerialUpdate(int32_t) const override { return false; }
    bool isLinkedWithDB(const clsDBSettings *) const override { return false; }
    bool containsDBField(const QString &) const override { return false; }
    bool containsAnyDBField() const override { return false; }
    bool requiresPrompting() const override { return prompting; }
    int32_t getNumberOfPrompts() const override { return prompting ? 1 : 0; }
    // The single prompt is itself a FakeModules, so its writeObject text identifies it in a merged
    // list. The list's length agrees with getNumberOfPrompts.
    std::shared_ptr<clsArrayList> getPrompts() const override {
        auto list = std::make_shared<clsArrayList>();
        if (prompting) list->add(std::make_shared<FakeModules>());
        return list;
    }
    void draw(clsDrawContext *context) override {
        calls << QStringLiteral("draw %1").arg(context->getDrawMode());
    }
    // The call is recorded before the answer is given, so a refused property is logged too.
    bool setProperty(int32_t id, const QVariant &) override {
        calls << QStringLiteral("setProperty %1").arg(id);
        return takesProperty;
    }
    bool assignObject(const IPersistentObject &) override { return true; }
    QString getClassName() const override { return QStringLiteral("FakeModules"); }
    QString getSaveTag() const override { return QStringLiteral("IDModules"); }
    QString writeObject() const override { return QStringLiteral("track data"); }
    bool readObject(const QString &) override { return true; }
};

// Gives null when the document holds another kind of modules. The pointer owns nothing and is
// valid only while the document keeps these modules.
FakeModules *modulesOf(const clsDocument &document) {
    return dynamic_cast<FakeModules *>(document.getIDModules().get());
}

// Places the object on the front layers of the current design, the place where the copy test later
// looks for it.
clsObjectPtr placeInFront(const clsDocument &document, clsObjectPtr holder) {
    return place(document.getDesigns()->getCurrentDesign()->getFrontLayers(), std::move(holder));
}
} // namespace

TEST(Document, ANewDocumentHasItsPartsDefaults) {
    clsDocument document;
    EXPECT_EQ(document.getDesigns()->getNumberOfDesigns(), 1);
    // Designs are counted from 1, so the first and only design has index 1.
    EXPECT_EQ(document.getDesigns()->getCurrentDesignIndex(), 1);
    EXPECT_EQ(document.getPageSettings()->getDocumentGroup(), "Label");
    EXPECT_EQ(boxText(document.getBoundingBox().get()), "0,0,3500,2000");
    EXPECT_EQ(document.getPageSettings()->getPageWidth(), 8500);
    EXPECT_EQ(document.getPageSettings()->getPageHeight(), 11000);
    const auto options = document.getPrintOptions();
    EXPECT_EQ(options->getPrintingOrder(), 0);
    EXPECT_EQ(options->getCopies(), 1);
    EXPECT_FALSE(options->getPageBreak());
    EXPECT_EQ(options->getPrintDirection(), 0);
    EXPECT_EQ(options->getStartPrintingAt(), 0);
    EXPECT_FALSE(document.getDBSettings()->isLinked());
    EXPECT_FALSE(document.getDBSettings()->namesDataSource());
    // This kind is expected when no maker is installed, so a test that installs one must clear it
    // again.
    EXPECT_NE(dynamic_cast<clsKeptIDModules *>(document.getIDModules().get()), nullptr);
    EXPECT_EQ(document.getZoomValue(), 100);
    EXPECT_EQ(document.getFilePath(), "");
    EXPECT_EQ(document.getCaption(), "");
    EXPECT_EQ(document.getPrompts()->getNumberOfItems(), 0);
    EXPECT_EQ(document.getNumberOfPrompts(), 0);
    EXPECT_FALSE(document.isLinkedWithDB());
}

TEST(Document, ZoomPathAndCaption) {
    clsDocument document;
    // Zero and negative zooms give 100. A zoom of zero could not be used as the divisor that
    // zoomedToAbsolute needs.
    for (const double zoom : {0.0, -50.0}) {
        document.setZoomValue(zoom);
        EXPECT_EQ(document.getZoomValue(), 100) << zoom;
    }
    document.setZoomValue(50);
    // At 50 percent, 10 zoomed units are 10 * 100 / 50 = 20 absolute ones, and 10 absolute units
    // are 10 * 50 / 100 = 5 zoomed ones.
    EXPECT_EQ(document.zoomedToAbsolute(10), 20);
    EXPECT_EQ(document.absoluteToZoomed(10), 5);

    // The caption is the part after the last separator. Both the backslash and the slash count,
    // whatever platform the test runs on.
    document.setFilePath("C:\\labels\\shipping.lbw");
    EXPECT_EQ(document.getCaption(), "shipping.lbw");
    document.setFilePath("/home/ann/labels/boxes.lbw");
    EXPECT_EQ(document.getCaption(), "boxes.lbw");
    // An empty path clears the path but has no file name to offer, so the earlier caption stays.
    document.setFilePath("");
    EXPECT_EQ(document.getFilePath(), "");
    EXPECT_EQ(document.getCaption(), "boxes.lbw");
    document.setCaption("Label - 2");
    EXPECT_EQ(document.getCaption(), "Label - 2");
}

TEST(Document, PartsAreCopiedIntoAndNoneGivenResetsThem) {
    clsDocument document;
    // The pointer is held from the start to show that assigning changes the contents of this
    // object and never swaps it for another, so holders of it see the new values.
    const auto ownOptions = document.getPrintOptions();
    auto given = std::make_shared<clsPrintOptions>();
    given->setCopies(9);
    document.assignPrintOptions(given);
    EXPECT_EQ(document.getPrintOptions(), ownOptions); // the same object, now a copy
    EXPECT_EQ(ownOptions->getCopies(), 9);
    // Changing the given object afterwards must not reach the document.
    given->setCopies(2);
    EXPECT_EQ(ownOptions->getCopies(), 9);

    std::shared_ptr<clsPrintOptions> none;
    document.assignPrintOptions(none);
    ASSERT_NE(none, nullptr); // a new default object is left in the caller's variable
    EXPECT_EQ(ownOptions->getCopies(), 1);

    auto designs = std::make_shared<clsCollDesigns>();
    // A new collection already holds one design, so adding one makes the two expected below.
    designs->addDesign(std::make_shared<clsDesign>());
    document.assignDesigns(designs);
    EXPECT_EQ(document.getDesigns()->getNumberOfDesigns(), 2);
    std::shared_ptr<clsPageSettings> noPage;
    // The group is moved off its default first, so that "Label" afterwards proves a reset.
    document.getPageSettings()->setDocumentGroup("Envelope");
    document.assignPageSettings(noPage);
    EXPECT_EQ(document.getPageSettings()->getDocumentGroup(), "Label");
    // Database settings are copied only when some are given.
    document.setDBSettings(nullptr);
    // A null argument leaves the document with the settings object it had.
    EXPECT_NE(document.getDBSettings(), nullptr);
}

TEST(Document, ACopyIsDeepInEveryPart) {
    auto source = std::make_shared<clsDocument>();
    auto object = placeInFront(*source, makeObject("box", 1, 2, 3, 4));
    source->getPageSettings()->setDocumentGroup("Business Card");
    source->getPrintOptions()->setCopies(5);
    source->getDocumentSettings()->setPassword("x");
    source->getPrinterSettings()->setCropMarks(3);
    source->setZoomValue(200);
    source->setFilePath("/labels/one.lbw");
    // Setting a path derives a caption from it, so the caption comes second. A copy that applied
    // them the other way round would end with "one.lbw".
    source->setCaption("caption");
    clsDocument copy;
    copy.assignObject(*source);
    // The source is changed after the copy: its object moves by 10 and its copies go to 6. The
    // copy must still show the box at 1,2,3,4 and 5 copies, which it would not if either part were
    // shared.
    object->move(10, 10);
    source->getPrintOptions()->setCopies(6);
    const auto copied = copy.getDesigns()->getCurrentDesign()->getFrontLayers()->getCurrentLayer();
    // Items are counted from 1.
    EXPECT_EQ(boxText(*copied->getObjects()->getObjectItem(1)), "1,2,3,4");
    EXPECT_EQ(copy.getPageSettings()->getDocumentGroup(), "Business Card");
    EXPECT_EQ(copy.getPrintOptions()->getCopies(), 5);
    EXPECT_EQ(copy.getDocumentSettings()->getPassword(), "x");
    EXPECT_EQ(copy.getPrinterSettings()->getCropMarks(), 3);
    EXPECT_EQ(copy.getZoomValue(), 200);
    EXPECT_EQ(copy.getFilePath(), "/labels/one.lbw");
    EXPECT_EQ(copy.getCaption(), "caption"); // set after the path
}

TEST(Document, QuestionsAskTheDesignsThenTheCardModules) {
    // The maker is static and is used while a document is constructed, so it is set just before
    // and cleared just after. The document keeps its fake modules, and documents made later get
    // the usual kind.
    clsDocument::setIDModulesMaker([] { return std::make_shared<FakeModules>(); });
    clsDocument document;
    clsDocument::setIDModulesMaker(nullptr);
    FakeModules *modules = modulesOf(document);
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(modules, nullptr);
    auto box = placeInFront(document, makeObject("box", 0, 0, 500, 500));

    EXPECT_FALSE(document.isSerialized());
    modules->serialized = true;
    EXPECT_TRUE(document.isSerialized());
    // The box and the modules have one prompt each, giving 1 + 1 = 2.
    fake(box)->prompting = true;
    modules->prompting = true;
    EXPECT_EQ(document.getNumberOfPrompts(), 2);
    const auto prompts = document.getPrompts();
    ASSERT_EQ(prompts->getNumberOfItems(), 2);
    EXPECT_EQ(prompts->getItem(1)->writeObject(), "prompt of rectangle"); // the designs' first
    EXPECT_EQ(prompts->getItem(2)->writeObject(), "track data");

    // Properties: true when either took the value (id 10 advances serial starts).
    EXPECT_TRUE(document.setProperty(1, 0x123456));
    // The modules answer false here, so the true result came from the designs, yet the modules
    // were still asked. The first acceptance must not cut the second call short.
    EXPECT_EQ(modules->calls.last(), "setProperty 1");
    // Neither side takes the value now; once the modules do, their answer alone makes the result
    // true.
    EXPECT_FALSE(document.setProperty(10, 1));
    modules->takesProperty = true;
    EXPECT_TRUE(document.setProperty(10, 1));

    // The stripe is drawn in the design view only.
    TestCanvas canvas;
    // The first pass uses the context's initial mode 0 and the second uses mode 1. The box is
    // drawn in both, the modules only in the first.
    document.draw(&canvas.context);
    canvas.context.setDrawMode(1);
    document.draw(&canvas.context);
    EXPECT_EQ(modules->calls.filter("draw"), QStringList{"draw 0"});
    EXPECT_EQ(fake(box)->calls.filter("draw").size(), 2);

    // Equal colours correct nothing; the modules are never corrected.
    document.correctColors(7, 7);
    EXPECT_TRUE(fake(box)->calls.filter("correctColors").isEmpty());
    document.correctColors(7, 8);
    EXPECT_EQ(fake(box)->calls.filter("correctColors"), QStringList{"correctColors 7 8"});
}

TEST(Document, LinkingAsksTheObjectsWithTheDocumentsSettings) {
    clsDocument document;
    auto field = placeInFront(document, makeObject("field", 0, 0, 9, 9));
    EXPECT_FALSE(document.isLinkedWithDB());
    // Only the object changes; the document's own database settings stay unlinked. One object with
    // a field is therefore enough to link the document.
    fake(field)->dbField = "Name";
    EXPECT_TRUE(document.isLinkedWithDB());
    EXPECT_TRUE(document.containsDBField("Name"));
    EXPECT_TRUE(document.containsAnyDBField());
}

TEST(Document, TheDrawContextKnowsAThermalPrinterFromTheDocument) {
    auto document = std::make_shared<clsDocument>();
    TestCanvas canvas;
    canvas.context.setDocument(document);
    canvas.context.setDrawMode(1);
    canvas.context.getDeviceInfo()->setDrawDevice(1, canvas.picture);
    // The context is not told of the new type; it looks at the document's printer settings when
    // asked. Type 6 counts as thermal and -1 does not.
    document->getPrinterSettings()->setPrinterType(6);
    EXPECT_TRUE(canvas.context.isThermalPrinter());
    document->getPrinterSettings()->setPrinterType(-1);
    EXPECT_FALSE(canvas.context.isThermalPrinter());
}

TEST(Document, ThePaperThatFitsThePageIsChosen) {
    clsDocument document;
    // This is the document's own template object, so the sizes set through it are the ones
    // autoSelectPaper sees.
    const auto stock = document.getPageSettings()->getTemplateInfo();
    // Sizes are in thousandths of an inch: A4 is 210 by 297 mm, and 210 / 25.4 = 8.268 while 297 /
    // 25.4 = 11.693.
    stock->setPageWidth(8268);
    stock->setPageHeight(11693);
    ASSERT_TRUE(document.autoSelectPaper());
    EXPECT_EQ(document.getPrinterSettings()->getPaperNumber(), 9); // A4
    // No paper fits a page of 20 by 20 inches. The call then returns false and leaves the earlier
    // choice of 9 in place.
    stock->setPageWidth(20000);
    stock->setPageHeight(20000);
    EXPECT_FALSE(document.autoSelectPaper());
    EXPECT_EQ(document.getPrinterSettings()->getPaperNumber(), 9);
}
