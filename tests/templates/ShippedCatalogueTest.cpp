// The standard catalogue the build ships: every product becomes a label stock whose labels fit
// on its page without overlapping, and three of them preview as their golden pictures.
#include "../graphics/GoldenImage.h"
#include "CatalogueFixture.h"

#include "ListFixtures.h"
#include "TestSupport.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/modFilePaths.h"
#include "templates/clsTemplateDB.h"

#include <QCoreApplication>
#include <QFile>
#include <QRectF>
#include <gtest/gtest.h>

using lwtest::ListBox;
using lwtest::ListView;

namespace {
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        tpltest::registerClasses();
        ui::setMessageService(messages);
        // The catalogue as the build put it beside the programs.
        const QString path =
            QCoreApplication::applicationDirPath() + "/Data/Program Data/lbwdb.mdb";
        ASSERT_TRUE(QFile::exists(path));
        db.initializeLabelDatabase(path);
    }
    void TearDown() override {
        EXPECT_TRUE(messages->shown().empty());
        ui::setMessageService(nullptr);
    }
    QStringList all(void (clsTemplateDB::*fill)(controls::IListControl *, const QString &)) {
        ListBox box;
        (db.*fill)(&box, "");
        return box.items();
    }
    clsTemplateDB db;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

// Where cell (row, column) of a stock puts a shape's box, in mils.
QRectF placed(const clsTemplateInfo &stock, const clsObject &shape, int row, int column) {
    const auto outline = stock.getOutlineObject();
    const double x =
        stock.getLeftMargin() + column * (outline->getLabelWidth() + stock.getColumnSeparation());
    const double y =
        stock.getTopMargin() + row * (outline->getLabelHeight() + stock.getRowSeparation());
    return {x + shape.getLabelXPos(), y + shape.getLabelYpos(), shape.getLabelWidth(),
            shape.getLabelHeight()};
}

TEST_F(ShippedCatalogue, EveryProductsLabelsFitOnItsPageWithoutOverlapping) {
    const QStringList products = all(&clsTemplateDB::appendBoxWithAllProducts);
    ASSERT_GE(products.size(), 60);
    // Shapes are held in whole mils: a label may end up to a mil past a page it exactly fills.
    const double slack = 1.0;
    for (const QString &name : products) {
        SCOPED_TRACE(name.toStdString());
        const auto stock = db.getLabelData(name);
        ASSERT_EQ(stock->getProductName(), name);
        const auto shapes = stock->getClipObjects();
        ASSERT_GE(shapes->getNumberOfObjects(), 1);
        const auto outline = stock->getOutlineObject();
        EXPECT_EQ(outline->getCombineMode(), 5);
        EXPECT_GE(stock->getRowSeparation(), -slack);
        EXPECT_GE(stock->getColumnSeparation(), -slack);
        const QRectF page(0, 0, stock->getPageWidth(), stock->getPageHeight());
        ASSERT_GT(page.width(), 0);
        // A roll's page is the label as it feeds; sheets and cards wider than high are landscape.
        if (stock->getPageType() != 1) {
            EXPECT_EQ(stock->getPageOrientation(), page.width() > page.height() ? 2 : 1);
        }
        const QRectF inPage = page.adjusted(-slack, -slack, slack, slack);
        // Cut-outs lie inside the label.
        const QRectF label = placed(*stock, *outline, 0, 0);
        for (int32_t i = 2; i <= shapes->getNumberOfObjects(); ++i) {
            EXPECT_EQ(shapes->getObjectItem(i)->getCombineMode(), 4);
            EXPECT_TRUE(label.contains(placed(*stock, *shapes->getObjectItem(i), 0, 0)));
        }
        std::vector<QRectF> cells;
        for (int r = 0; r < stock->getRows(); ++r)
            for (int c = 0; c < stock->getColumns(); ++c) {
                const QRectF cell = placed(*stock, *outline, r, c);
                EXPECT_TRUE(inPage.contains(cell)) << "cell " << r << "," << c;
                for (const QRectF &other : cells)
                    EXPECT_LE(cell.intersected(other).width() * cell.intersected(other).height(),
                              slack * std::max(cell.width(), cell.height()))
                        << "cell " << r << "," << c;
                cells.push_back(cell);
            }
    }
}

TEST_F(ShippedCatalogue, EveryProductIsFiledAndEveryCategoryGrouped) {
    ListBox unassignedProducts, unassignedCategories;
    db.fillBoxWithUnassignedProducts(&unassignedProducts, "");
    db.fillBoxWithUnassignedCategories(&unassignedCategories, "");
    EXPECT_EQ(unassignedProducts.listCount(), 0);
    EXPECT_EQ(unassignedCategories.listCount(), 0);
    EXPECT_EQ(all(&clsTemplateDB::appendBoxWithAllGroups),
              QStringList({"A4 Sheets", "Plastic Cards", "Thermal Rolls", "US Letter Sheets"}));
    // The common stocks are found by what a user types.
    ListView found;
    db.appendListViewForSelectedCriteria(&found, "%address%", "%", "2.625", "1", "10", "3", 1);
    EXPECT_EQ(found.lines(), QStringList{"Letter Address Labels|Letter Address Labels 1 x 2-5/8 "
                                         "in, 30 per Sheet (5160, 8160)"});
    ListView cards;
    db.appendListViewForSelectedCriteria(&cards, "%CR80%", "%", "%", "%", "%", "%", 1);
    EXPECT_EQ(cards.count(), 3);
    const auto cr80 = db.getLabelData("CR80 Card 3.375 x 2.125 in, Landscape");
    EXPECT_EQ(cr80->getOutlineObject()->getLabelRDW(), 250); // a 1/8 in corner radius
}

TEST_F(ShippedCatalogue, PagePreviewsOfThreeProducts) {
    const char *const products[][2] = {
        {"Letter Address Labels 1 x 2-5/8 in, 30 per Sheet (5160, 8160)", "catalogue-5160"},
        {"A4 CD/DVD Labels 117 mm Diameter, 2 per Sheet (L7676)", "catalogue-a4-disc"},
        {"Letter Round Labels 2 in Diameter, 12 per Sheet (22807)", "catalogue-round-2in"},
    };
    for (const auto &[name, golden] : products) {
        const auto stock = db.getLabelData(name);
        ASSERT_EQ(stock->getProductName(), name);
        // Numbered, the second to fourth labels highlighted.
        const QImage preview = stock->generatePagePreview(true, 1, 3, false, false);
        EXPECT_TRUE(lwtest::matchesGolden(golden, preview, 8, 12)) << name;
    }
}
} // namespace
