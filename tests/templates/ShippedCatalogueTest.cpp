// The standard catalogue the build ships: every product becomes a label stock whose labels fit
// on its page without overlapping, three of them preview as their golden pictures, and the
// products that carry a maker's number lie on the grid another label program's public stock
// library gives that number.
#include "../graphics/GoldenImage.h"
#include "CatalogueFixture.h"

#include "ListFixtures.h"
#include "TestSupport.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/modFilePaths.h"
#include "templates/clsTemplateDB.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <string>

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

// A sheet as gLabels' template library (Debian's glabels-data) files it under a maker's number,
// lengths in mils.
struct LibrarySheet {
    QString equivalent; // the number whose sheet this one is, when it is another's
    QString paper;      // a named paper size, or "" when the template gives its own
    QSizeF page;
    bool round = false; // a round, oval or disc label rather than a rectangle
    QSizeF label;
    int layouts = 0;
    int across = 0, down = 0;
    QPointF first, pitch;
};

// A length of the library: a number and its unit, points when it has none.
double libraryMils(const QString &text) {
    static const QRegularExpression length(QStringLiteral("^\\s*([-+0-9.]+)\\s*([a-z]*)\\s*$"));
    const auto match = length.match(text);
    if (!match.hasMatch()) return 0;
    static const QHash<QString, double> perUnit = {{"in", 1000.0},         {"mm", 1000.0 / 25.4},
                                                   {"cm", 10000.0 / 25.4}, {"pt", 1000.0 / 72},
                                                   {"pc", 1000.0 / 6},     {"", 1000.0 / 72}};
    return match.captured(1).toDouble() * perUnit.value(match.captured(2), 0);
}

// Every sheet of the library's files under the makers this catalogue's numbers belong to,
// by number, with the paper sizes named in its paper-size file.
class StockLibrary {
public:
    explicit StockLibrary(const QString &folder) {
        for (const QString &name : QDir(folder).entryList({"*-templates.xml"}, QDir::Files))
            read(folder + '/' + name);
        QFile papers(folder + "/paper-sizes.xml");
        if (!papers.open(QIODevice::ReadOnly)) return;
        QXmlStreamReader xml(&papers);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Paper-size")
                continue;
            const auto a = xml.attributes();
            m_papers[a.value("id").toString()] = QSizeF(libraryMils(a.value("width").toString()),
                                                        libraryMils(a.value("height").toString()));
        }
    }
    int size() const { return int(m_sheets.size()); }
    // The sheet of a number, an equivalent's followed to the sheet it names; false when the
    // library does not know the number.
    bool find(const QString &number, LibrarySheet &sheet) const {
        QString at = number;
        for (int hops = 0; hops < 8; ++hops) {
            const auto found = m_sheets.constFind(at);
            if (found == m_sheets.cend()) return false;
            sheet = *found;
            if (sheet.equivalent.isEmpty()) {
                if (!sheet.paper.isEmpty()) sheet.page = m_papers.value(sheet.paper);
                return true;
            }
            at = sheet.equivalent;
        }
        return false;
    }

private:
    void read(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        QXmlStreamReader xml(&file);
        QString number;
        LibrarySheet sheet;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto a = xml.attributes();
            if (xml.isStartElement() && xml.name() == u"Template") {
                // The catalogue's numbers are the label maker's own and its European arm's.
                const QString brand = a.value("brand").toString();
                number = brand == u"Avery" || brand == u"Zweckform" ? a.value("part").toString()
                                                                    : QString();
                sheet = {};
                sheet.equivalent = a.value("equiv").toString();
                sheet.paper = a.value("size").toString();
                if (sheet.paper == u"Other" || sheet.paper.isEmpty()) {
                    sheet.paper.clear();
                    sheet.page = QSizeF(libraryMils(a.value("width").toString()),
                                        libraryMils(a.value("height").toString()));
                }
            } else if (xml.isStartElement() && xml.name().startsWith(u"Label-")) {
                const bool rectangle = xml.name() == u"Label-rectangle";
                const bool ellipse = xml.name() == u"Label-ellipse";
                sheet.round = !rectangle;
                if (rectangle || ellipse) {
                    sheet.label = QSizeF(libraryMils(a.value("width").toString()),
                                         libraryMils(a.value("height").toString()));
                } else {
                    const double across = 2 * libraryMils(a.value("radius").toString());
                    sheet.label = QSizeF(across, across);
                }
            } else if (xml.isStartElement() && xml.name() == u"Layout") {
                ++sheet.layouts;
                sheet.across = a.value("nx").toInt();
                sheet.down = a.value("ny").toInt();
                sheet.first = QPointF(libraryMils(a.value("x0").toString()),
                                      libraryMils(a.value("y0").toString()));
                sheet.pitch = QPointF(libraryMils(a.value("dx").toString()),
                                      libraryMils(a.value("dy").toString()));
            } else if (xml.isEndElement() && xml.name() == u"Template" && !number.isEmpty()) {
                m_sheets.insert(number, sheet);
            }
        }
    }
    QHash<QString, LibrarySheet> m_sheets;
    QHash<QString, QSizeF> m_papers;
};

// Where a stock and a library sheet part, as a user who prints on the sheet would see it: the
// page, the label's shape and size, the labels across and down, and where the first and the
// last label of the sheet lie, each within a millimetre; "" when they agree.
QString whereTheyPart(const clsTemplateInfo &stock, const LibrarySheet &sheet) {
    const double mm = 1000.0 / 25.4;
    const auto near = [mm](double a, double b) { return std::abs(a - b) <= mm; };
    const auto outline = stock.getOutlineObject();
    QStringList parts;
    if (!near(stock.getPageWidth(), sheet.page.width()) ||
        !near(stock.getPageHeight(), sheet.page.height()))
        parts << "page";
    if ((outline->getLabelShapeType() != 0) != sheet.round) parts << "shape";
    if (sheet.layouts != 1 || stock.getColumns() != sheet.across || stock.getRows() != sheet.down)
        parts << "layout";
    if (!near(outline->getLabelWidth(), sheet.label.width()) ||
        !near(outline->getLabelHeight(), sheet.label.height()))
        parts << "label size";
    if (!near(stock.getLeftMargin(), sheet.first.x()) ||
        !near(stock.getTopMargin(), sheet.first.y()))
        parts << "first label";
    const double lastX =
        stock.getLeftMargin() +
        (stock.getColumns() - 1) * (outline->getLabelWidth() + stock.getColumnSeparation());
    const double lastY = stock.getTopMargin() + (stock.getRows() - 1) * (outline->getLabelHeight() +
                                                                         stock.getRowSeparation());
    if (!near(lastX, sheet.first.x() + (sheet.across - 1) * sheet.pitch.x()) ||
        !near(lastY, sheet.first.y() + (sheet.down - 1) * sheet.pitch.y()))
        parts << "last label";
    return parts.join(", ");
}

// A user who buys labels by the maker's number gets the grid the catalogue draws. Each product's
// numbers are held against the sheets gLabels files under them; where the two disagree the
// maker's published sheet has been read, and the catalogue follows it.
TEST_F(ShippedCatalogue, ProductsLieOnTheGridsGLabelsGivesTheirNumbers) {
    const QString folder = QStringLiteral("/usr/share/libglabels-3.0/templates");
    ASSERT_TRUE(QDir(folder).exists()) << "glabels-data (tools/packages.txt) is not installed";
    const StockLibrary library(folder);
    ASSERT_GT(library.size(), 300);
    // Where gLabels is wrong, by the maker's sheet.
    const std::map<std::string, std::string> known = {
        // gLabels files a 3-5/16 in round label, 6 a sheet, under 5195; the maker's 5195 is the
        // 2/3 x 1-3/4 in return address sheet, 4 across and 15 down, that this product is.
        {"5195", "shape, layout, label size, first label, last label"},
        // The maker's L7163: 4.65 mm side margins, 2.5 mm between the columns (101.6 mm pitch);
        // gLabels' 9.5 pt (3.35 mm) margin and 292 pt (103 mm) pitch put the first column
        // 1.3 mm left of it.
        {"L7163", "first label"},
        // The maker's L7169: 9.5 mm top margin, 4.65 mm side margins; gLabels' 20 pt (7.06 mm)
        // top margin prints both rows 2.4 mm high.
        {"L7169", "first label, last label"},
        // The maker's L7164: four 72 mm rows centred on the page, 4.5 mm from its top; gLabels'
        // 10 pt (3.53 mm) top margin and 71.98 mm rows put the last row 1 mm high.
        {"L7164", "last label"},
        // (5395 agrees: the maker's 11/16 in side margins give 3.75 in across; its 19/32 in top
        // margin lies 0.26 mm below gLabels' 7/12 in, which centres the rows.)
    };
    std::map<std::string, std::string> parted;
    int compared = 0;
    static const QRegularExpression numbers(QStringLiteral("\\(([^()]*)\\)$"));
    for (const QString &name : all(&clsTemplateDB::appendBoxWithAllProducts)) {
        const auto match = numbers.match(name);
        if (!match.hasMatch()) continue;
        const auto stock = db.getLabelData(name);
        for (const QString &each : match.captured(1).split(u',')) {
            const QString number = each.trimmed();
            LibrarySheet sheet;
            if (!library.find(number, sheet)) continue;
            ++compared;
            const QString where = whereTheyPart(*stock, sheet);
            if (!where.isEmpty()) parted[number.toStdString()] = where.toStdString();
        }
    }
    EXPECT_GE(compared, 30);
    EXPECT_EQ(parted, known);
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
