// The label-cell selector: the numbering of the cells in both orders and on both sides, the cell
// under the mouse, dragging a run, and the picture it shows.
#include "PrintScreensSupport.h"
#include "document/clsPageSettings.h"
#include "lwdesigner/ui/print/modLabelCells.h"
#include "lwdesigner/ui/print/ucPageCellSelector.h"

#include <QLabel>
#include <QSignalSpy>

using printui::PrintScreens;

namespace {
class CellSelector : public PrintScreens {
protected:
    void SetUp() override {
        PrintScreens::SetUp();
        document = printui::sheetDocument(2, 3, QStringLiteral("Labelwright PDF"));
        selector = std::make_unique<ucPageCellSelector>();
        selector->resize(420, 320);
        selector->setPageSettings(document->getPageSettings());
        selector->show();
        picture = selector->findChild<QLabel *>(QStringLiteral("imgPagePreview"));
        ASSERT_TRUE(picture);
    }

    // The centre of the cell in row r and column c, in the picture's pixels.
    QPoint cellCentre(int r, int c) const {
        const auto page = document->getPageSettings();
        const double x = 500 + c * 1250 + 500, y = 1000 + r * 750 + 250;
        return QPoint(int(x * picture->width() / page->getPageWidth()),
                      int(y * picture->height() / page->getPageHeight()));
    }

    // The numbers the user reads, row by row, as the hit test finds them.
    QList<QList<int>> numbersRead() const {
        QList<QList<int>> rows;
        for (int r = 0; r < 2; ++r) {
            QList<int> row;
            for (int c = 0; c < 3; ++c) {
                const QPoint p = cellCentre(r, c);
                row << selector->findCellAtPoint(p.x(), p.y()) + 1;
            }
            rows << row;
        }
        return rows;
    }

    std::shared_ptr<clsDocument> document;
    std::unique_ptr<ucPageCellSelector> selector;
    QLabel *picture = nullptr;
};

TEST_F(CellSelector, CellsAreNumberedInPrintingOrderOnEachSide) {
    struct Case {
        bool downFirst, backSide;
        QList<QList<int>> numbers;
    };
    const Case cases[] = {
        {false, false, {{1, 2, 3}, {4, 5, 6}}},
        {false, true, {{3, 2, 1}, {6, 5, 4}}},
        {true, false, {{1, 3, 5}, {2, 4, 6}}},
        {true, true, {{5, 3, 1}, {6, 4, 2}}},
    };
    for (const Case &c : cases) {
        selector->setVerticalMajor(c.downFirst);
        selector->setBackSide(c.backSide);
        EXPECT_EQ(numbersRead(), c.numbers) << c.downFirst << c.backSide;
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(modLabelCells::getCellIndex(r, col, 2, 3, c.downFirst, c.backSide) + 1,
                          c.numbers[r][col]);
    }
}

// The highlighted cell of the picture lies where the hit test finds that cell: the picture and
// the mouse agree on every cell, in both orders and on both sides.
TEST_F(CellSelector, TheHighlightedCellIsTheCellUnderTheMouse) {
    for (const bool downFirst : {false, true}) {
        for (const bool backSide : {false, true}) {
            selector->setVerticalMajor(downFirst);
            selector->setBackSide(backSide);
            selector->selectCells(-1, -1);
            const QImage plain = selector->shownPicture();
            for (int cell = 0; cell < 6; ++cell) {
                selector->selectCells(cell, cell);
                const QImage marked = selector->shownPicture();
                ASSERT_EQ(marked.size(), plain.size());
                double sx = 0, sy = 0, n = 0;
                for (int y = 0; y < plain.height(); ++y)
                    for (int x = 0; x < plain.width(); ++x)
                        if (plain.pixel(x, y) != marked.pixel(x, y)) sx += x, sy += y, ++n;
                ASSERT_GT(n, 0) << cell;
                const double px = sx / n * picture->width() / plain.width();
                const double py = sy / n * picture->height() / plain.height();
                EXPECT_EQ(selector->findCellAtPoint(px, py), cell)
                    << "cell " << cell << " down " << downFirst << " back " << backSide;
            }
        }
    }
}

TEST_F(CellSelector, MarginsAndGapsPickTheNearestCell) {
    const auto page = document->getPageSettings();
    const auto at = [&](double xMils, double yMils) {
        return selector->findCellAtPoint(xMils * picture->width() / page->getPageWidth(),
                                         yMils * picture->height() / page->getPageHeight());
    };
    EXPECT_EQ(at(100, 1050), 0);  // the left margin beside row 0
    EXPECT_EQ(at(100, 1900), 3);  // the left margin beside row 1
    EXPECT_EQ(at(2250, 200), 1);  // the top margin above column 1
    EXPECT_EQ(at(2250, 1600), 1); // the gap below row 0 belongs to it
    EXPECT_EQ(at(1600, 1100), 0); // the gap right of column 0 belongs to it
    EXPECT_EQ(at(4400, 2900), 5); // beyond the last cell
    EXPECT_EQ(modLabelCells::findCellAtPoint(nullptr, 10, 10, 100, 100, false, false), -1);
    EXPECT_EQ(modLabelCells::findCellAtPoint(page.get(), 10, 10, 0, 100, false, false), -1);
}

TEST_F(CellSelector, DraggingReportsTheRunInEitherDirection) {
    QSignalSpy picked(selector.get(), &ucPageCellSelector::selectionChanged);
    printui::press(picture, cellCentre(1, 1));  // cell 5
    printui::dragTo(picture, cellCentre(0, 1)); // cell 2
    printui::release(picture, cellCentre(0, 1));
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0], QVariantList({4, 4}));
    EXPECT_EQ(picked[1], QVariantList({1, 4}));
    // After the button is up, moving picks nothing.
    printui::dragTo(picture, cellCentre(0, 0));
    EXPECT_EQ(picked.size(), 2);
}

TEST_F(CellSelector, ADisabledSelectorHighlightsNothingAndTakesNoMouse) {
    selector->selectCells(-1, -1);
    const QImage plain = selector->shownPicture();
    selector->selectCells(1, 4);
    EXPECT_NE(selector->shownPicture(), plain);
    selector->setEnabled(false);
    EXPECT_EQ(selector->shownPicture(), plain);
    QSignalSpy picked(selector.get(), &ucPageCellSelector::selectionChanged);
    printui::press(picture, cellCentre(0, 0));
    EXPECT_EQ(picked.size(), 0);
    selector->setEnabled(true);
    EXPECT_NE(selector->shownPicture(), plain);
}

TEST_F(CellSelector, PageSettingsAloneDrawNothing) {
    ucPageCellSelector fresh;
    fresh.setPageSettings(document->getPageSettings());
    EXPECT_TRUE(fresh.shownPicture().isNull());
    fresh.selectCells(0, 2);
    EXPECT_FALSE(fresh.shownPicture().isNull());
}
} // namespace
