// A label stock: its values, its label shape from the clip objects, its description, preview
// and template file.
#include "DocumentTestSupport.h"
#include "document/clsTemplateInfo.h"
#include "document/modSnapshot.h"
#include "document/modUnicodeFile.h"
#include "platform/gdi/Region.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;

namespace {
// The locale of one test: LC_ALL overrides the rest.
class Locale {
public:
    // The old value is read in the initializer, before the body overwrites it. The setting belongs
    // to the whole process, so the object should live no longer than the test that needs it.
    explicit Locale(const char *name) : m_saved(qgetenv("LC_ALL")) { qputenv("LC_ALL", name); }
    ~Locale() { qputenv("LC_ALL", m_saved); }

private:
    QByteArray m_saved;
};

// A stock of a 1000 x 1000 outline with an elliptic cut-out of 500 x 500 in its middle.
void cutOutMiddle(clsTemplateInfo &stock) {
    const auto clips = stock.getClipObjects();
    // Item 1 is the outline a new stock already has; it is reshaped, not replaced.
    clips->getObjectItem(1)->reshape(0, 0, 1000, 1000);
    auto hole = std::make_shared<clsObject>();
    hole->initializeForCutout(2);
    // A margin of 250 on each side of 500 puts the hole in the centre of the 1000 wide outline.
    hole->reshape(250, 250, 500, 500);
    // Objects added at the bottom come after those present, so the hole is item 2 and the outline
    // stays item 1.
    clips->addObjectToBottom(hole);
}
} // namespace

TEST(TemplateInfo, ANewStockIsOneLetterSheetWithOneLabel) {
    clsTemplateInfo stock;
    EXPECT_EQ(stock.getProductName(), "Template1");
    EXPECT_EQ(stock.getPageWidth(), 8500);
    EXPECT_EQ(stock.getPageHeight(), 11000);
    EXPECT_EQ(stock.getRows(), 1);
    EXPECT_EQ(stock.getColumns(), 1);
    EXPECT_EQ(stock.getLeftMargin() + stock.getTopMargin() + stock.getRowSeparation() +
                  stock.getColumnSeparation(),
              0);
    EXPECT_EQ(stock.getPageOrientation(), 1);
    EXPECT_EQ(stock.getPageAlignment(), 0);
    EXPECT_EQ(stock.getPageType(), 0);
    ASSERT_EQ(stock.getClipObjects()->getNumberOfObjects(), 1);
    const auto outline = stock.getOutlineObject();
    EXPECT_EQ(outline->getObjectType(), 1);
    // The text is left, top, width and height.
    EXPECT_EQ(boxText(*outline), "0,0,3500,2000");
    EXPECT_EQ(outline->getCombineMode(), 5);
    EXPECT_EQ(outline->getLabelRDW(), 0);
    stock.setRows(0);
    stock.setColumns(-5);
    // Rows and columns are raised to at least 1, so 0 and -5 both end as 1.
    EXPECT_EQ(stock.getRows(), 1);
    EXPECT_EQ(stock.getColumns(), 1);
}

TEST(TemplateInfo, ClipObjectsAreCopiedAndNeverLeftWithoutAnOutline) {
    clsTemplateInfo stock;
    clsCollObj empty;
    // An empty list is answered with the default outline of 3500 x 2000 instead of being taken
    // over; the null below is handled alike.
    stock.setClipObjects(&empty);
    ASSERT_EQ(stock.getClipObjects()->getNumberOfObjects(), 1);
    EXPECT_EQ(boxText(*stock.getOutlineObject()), "0,0,3500,2000");
    stock.setClipObjects(nullptr);
    EXPECT_EQ(stock.getClipObjects()->getNumberOfObjects(), 1);

    clsCollObj shapes;
    auto ellipse = makeObject("oval", 0, 0, 2625, 1000, 2);
    shapes.addObjectToBottom(ellipse);
    shapes.addObjectToBottom(makeObject("box", 10, 10, 20, 20));
    stock.setClipObjects(&shapes);
    // The first object of the list becomes the outline, whatever its type, here the ellipse and
    // not the box after it.
    EXPECT_EQ(stock.getOutlineObject()->getObjectType(), 2);
    EXPECT_NE(stock.getOutlineObject(), ellipse); // a copy
    stock.setColumnSeparation(125);
    stock.setRowSeparation(50);
    // A pitch is the outline's size plus the separation: 2625 + 125 = 2750 across and 1000 + 50 =
    // 1050 down.
    EXPECT_EQ(stock.getHorizontalPitch(), 2750);
    EXPECT_EQ(stock.getVerticalPitch(), 1050);

    // A record may leave the list empty; the pitches then have no label to add.
    stock.readObject("<TemplateInfo><CollObj></CollObj><PageWidth>100</PageWidth></TemplateInfo>");
    EXPECT_EQ(stock.getClipObjects()->getNumberOfObjects(), 0);
    EXPECT_EQ(stock.getHorizontalPitch(), 0);
    // Unlike the setter, reading a record can leave the stock without an outline, so a caller must
    // be ready for null here.
    EXPECT_EQ(stock.getOutlineObject(), nullptr);
}

TEST(TemplateInfo, TheLabelShapeIsTheOutlineLessItsCutOuts) {
    clsTemplateInfo stock;
    cutOutMiddle(stock);
    // A shape added beyond the outline does not widen the label.
    auto outside = makeObject("outside", 2000, 0, 100, 100);
    outside->setCombineMode(2);
    stock.getClipObjects()->addObjectToBottom(outside);
    const gdi::RegionPtr shape = stock.getClipWin32Region();
    ASSERT_NE(shape, nullptr);
    // The first point lies near the corner, outside the elliptic hole; the second is the middle of
    // the hole; the third is inside the shape beyond the outline.
    EXPECT_TRUE(shape->contains(100, 100));
    EXPECT_FALSE(shape->contains(500, 500));
    EXPECT_FALSE(shape->contains(2050, 50));
    // Placed at a label's corner for the borders and the preview; the stock stays where it is.
    const ILabelShapes &shapes = stock;
    TestCanvas canvas;
    const gdi::RegionPtr placed = shapes.getWin32RegionInPixels(canvas.picture.get(), 3000, 0);
    ASSERT_NE(placed, nullptr);
    // The canvas has ten mils to a pixel: the corner at 3000 lands on 300 and the 1000 wide label
    // covers 100 pixels.
    EXPECT_EQ(placed->boundingRect(), QRect(300, 0, 100, 100));
    // The middle of the placed label, 300 + 50 across, is still a hole, so the cut-out moved along
    // with the outline.
    EXPECT_FALSE(placed->contains(350, 50));
    EXPECT_EQ(boxText(*stock.getOutlineObject()), "0,0,1000,1000");
}

TEST(TemplateInfo, TheDescriptionListsTheStockInTheUnit) {
    clsTemplateInfo stock;
    // Unit 1 is inches with three decimals, a thousandth of the stored mils: 8500 becomes 8.500.
    EXPECT_EQ(stock.getDescription(1), "rows x cols     : 1 x 1\r\n"
                                       "row separation  : 0.000 in \r\n"
                                       "col separation  : 0.000 in \r\n"
                                       "top margin      : 0.000 in \r\n"
                                       "left margin     : 0.000 in \r\n"
                                       "page width      : 8.500 in \r\n"
                                       "page height     : 11.000 in \r\n");
    // Unit 3 is millimetres: 11000 mils are 11 inches, and 11 x 25.4 = 279.4.
    EXPECT_TRUE(stock.getDescription(3).contains("page height     : 279.400 mm \r\n"));
    stock.setLeftMargin(0.0005); // 0.0000005 in: rounds to nothing, without a sign
    // 187.5 mils are 0.1875 inches, shown as 0.188.
    stock.setTopMargin(187.5);
    const QString inches = stock.getDescription(1);
    EXPECT_TRUE(inches.contains("top margin      : 0.188 in \r\n"));
    EXPECT_TRUE(inches.contains("left margin     : 0.000 in \r\n"));
    // The same stock now answers with a decimal comma, so the locale is looked up when the
    // description is made. The variable lives to the end of the test and then puts the old locale
    // back.
    Locale german("de_DE.UTF-8");
    EXPECT_TRUE(stock.getDescription(1).contains("page width      : 8,500 in \r\n"));
}

TEST(TemplateInfo, TheOutlineIsDrawnFromACopy) {
    clsTemplateInfo stock;
    // At ten mils a pixel the outline runs from pixel 10 to 60, so 10,30 is on its left edge and
    // 30,30 is inside it.
    stock.getOutlineObject()->reshape(100, 100, 500, 500);
    TestCanvas canvas;
    ASSERT_TRUE(stock.drawLabelOutline(&canvas.context, 0, 0x0000FF));
    const QImage drawn = canvas.picture->picture();
    EXPECT_EQ(rgbAt(drawn, 10, 30), 0xFF0000u); // the outline in the colour (red)
    EXPECT_EQ(rgbAt(drawn, 30, 30), 0xFFFFFFu); // not filled
    // The colour and the empty fill are needed only for this drawing. The stock's own object must
    // keep its patterns and must not have been drawn itself.
    FakeObject *outline = fake(stock.getOutlineObject());
    EXPECT_EQ(outline->fillPattern, 0);
    EXPECT_EQ(outline->drawPattern, 5);
    EXPECT_TRUE(outline->calls.filter("draw").isEmpty());
}

TEST(TemplateInfo, ThePagePreviewHighlightsTheLabelShapeOnly) {
    clsTemplateInfo stock;
    // Two columns of 4000 x 4000 labels, set below, cover the 8000 x 4000 page exactly: cell 0
    // ends and cell 1 begins at 4000.
    stock.setPageWidth(8000);
    stock.setPageHeight(4000);
    stock.setColumns(2);
    cutOutMiddle(stock);
    // The helper shapes a 1000 mil label, so both clip objects are enlarged four times here to fit
    // the cells, the hole now lying between 1000 and 3000.
    stock.getClipObjects()->getObjectItem(1)->reshape(0, 0, 4000, 4000);
    stock.getClipObjects()->getObjectItem(2)->reshape(1000, 1000, 2000, 2000);
    // The two zeros are the first and the last highlighted cell, so only cell 0 is marked.
    const QImage preview = stock.generatePagePreview(true, 0, 0, false, false);
    ASSERT_FALSE(preview.isNull());
    // A picture of (page + 200) x 96 / 8000 pixels a mil: cell 0 is highlighted around its hole.
    const auto pixel = [&](double x, double y) {
        return rgbAt(preview, int(x * preview.width() / 8200), int(y * preview.height() / 4200));
    };
    EXPECT_EQ(pixel(500, 500), 0xFFFF80u);
    EXPECT_EQ(pixel(1900, 1900), 0xFFFFFFu);
    // 4500 is 500 into the second cell, the same spot that is highlighted in the first.
    EXPECT_EQ(pixel(4500, 500), 0xFFFFFFu); // the second cell is not highlighted
}

TEST(TemplateInfo, TemplateFilesRoundTripAndOnlyALabelStockIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stock.lbt");
    clsTemplateInfo stock;
    // The angle brackets would break the record's own markup unless they are escaped on writing
    // and restored on reading.
    stock.setProductName("Avery <5160>");
    stock.setRows(10);
    stock.setColumns(3);
    stock.setLeftMargin(187.5);
    stock.setPageType(4);
    stock.setPageOrientation(2);
    cutOutMiddle(stock);
    ASSERT_TRUE(stock.writeToFile(path));
    clsTemplateInfo read;
    ASSERT_TRUE(read.readFromFile(path));
    // Comparing the written text covers every value a record carries, including the clip objects,
    // without asking for each one.
    EXPECT_EQ(read.writeObject(), stock.writeObject());
    EXPECT_EQ(read.getClipObjects()->getNumberOfObjects(), 2);
    EXPECT_EQ(read.getProductName(), "Avery <5160>");
    // The open dialog's preview of a template file is its page.
    EXPECT_EQ(modSnapshot::getTemplateSnapshot(path).size(),
              stock.generatePagePreview(false, -1, -1, true, false).size());
    EXPECT_TRUE(modSnapshot::getTemplateSnapshot(dir.filePath("missing.lbt")).isNull());

    // A refused file must leave the target as it was. The name is set beforehand and the page
    // width is the default 8500, so a partial read would show in either of them.
    const auto unchanged = [&](const QString &text, const char *name) {
        const QString file = dir.filePath("other.lbt");
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(file, text));
        clsTemplateInfo target;
        target.setProductName("kept");
        EXPECT_FALSE(target.readFromFile(file)) << name;
        EXPECT_EQ(target.getProductName(), "kept") << name;
        EXPECT_EQ(target.getPageWidth(), 8500) << name;
    };
    unchanged("", "an empty file");
    unchanged("   \r\n", "blanks");
    unchanged("Dear customer, your labels are ready.", "text that is no template");
    // Well formed and with a name, but the name must not be taken over either: without a page size
    // the whole record is refused.
    unchanged("<TemplateInfo><ProductName>x</ProductName></TemplateInfo>",
              "a stock without a page");
    unchanged("<TemplateInfo><PageWidth>8500</PageWidth><PageHeight>-1</PageHeight></TemplateInfo>",
              "a page of negative height");
    clsTemplateInfo missing;
    EXPECT_FALSE(missing.readFromFile(dir.filePath("missing.lbt")));
    EXPECT_EQ(missing.getProductName(), "Template1");
}

// A stock record that names no orientation (written before pages turned) is portrait; one naming
// portrait or landscape is that; any other value is a damaged record, refused, and a template
// file holding it reads nothing (it was read as 0, a landscape page no one chose).
TEST(TemplateInfo, AnOrientationIsPortraitWhenUnnamedAndRefusedUnlessPortraitOrLandscape) {
    const QString page = "<TemplateInfo><PageWidth>4000</PageWidth><PageHeight>1000</PageHeight>%1"
                         "</TemplateInfo>";
    struct Case {
        const char *element;
        int orientation; // 0: refused
    };
    const Case cases[] = {
        {"", 1},
        {"<PageOrientation></PageOrientation>", 1},
        {"<PageOrientation>1</PageOrientation>", 1},
        {"<PageOrientation>2</PageOrientation>", 2},
        {"<PageOrientation>0</PageOrientation>", 0},
        {"<PageOrientation>3</PageOrientation>", 0},
        {"<PageOrientation>-1e308</PageOrientation>", 0},
        {"<PageOrientation>1.5</PageOrientation>", 0},
        {"<PageOrientation>Landscape</PageOrientation>", 0},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        const QString text = page.arg(QLatin1String(c.element));
        clsTemplateInfo record;
        // Landscape is set first, so a record naming no orientation must actively set portrait; a
        // value merely left alone would show as 2.
        record.setPageOrientation(2);
        EXPECT_EQ(record.readObject(text), c.orientation != 0);
        // After a refusal readObject promises nothing here about the record's content; only the
        // file read below is checked for leaving its target unchanged.
        if (c.orientation != 0) {
            EXPECT_EQ(record.getPageOrientation(), c.orientation);
        }

        const QString file = dir.filePath("turned.lbt");
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(file, text));
        clsTemplateInfo stock;
        stock.setProductName("kept");
        EXPECT_EQ(stock.readFromFile(file), c.orientation != 0);
        // A good file replaces the default 8500 by its own 4000, a refused one does not.
        EXPECT_EQ(stock.getPageWidth(), c.orientation != 0 ? 4000 : 8500);
        // The record names no product, so a successful read clears the old name instead of keeping
        // it; "kept" survives only a refusal.
        EXPECT_EQ(stock.getProductName(), c.orientation != 0 ? "" : "kept");
    }
}
