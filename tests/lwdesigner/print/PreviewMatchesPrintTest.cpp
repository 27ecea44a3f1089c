// The preview shows a page exactly as it prints: the preview's page picture (drawn at the
// printer's resolution) against the page lwprint prints to the PDF printer, rasterised by
// poppler at the same 300 dots an inch, for the sample sheet merged from the sample database and
// for both sides of a two-sided card.
#include "PreviewTestSupport.h"

#include "document/clsDocument.h"
#include "lwdesigner/ui/print/ucPrintPreview.h"

#include <QPainter>

using namespace prevtest;

namespace {
using PreviewMatchesPrint = PreviewFixture;

constexpr double kPixelsPerMil = 0.3; // the PDF printer's 300 dots an inch

QRect pixels(const QRectF &mils) {
    return QRectF(mils.topLeft() * kPixelsPerMil, mils.size() * kPixelsPerMil).toRect();
}

// The picture's grey averaged over blocks of 3 x 3 pixels, masked pixels counted white.
QImage blocks(const QImage &picture, const QImage &mask) {
    QImage out(picture.width() / 3, picture.height() / 3, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum = 0;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    sum += qAlpha(mask.pixel(3 * x + dx, 3 * y + dy))
                               ? 255
                               : qGray(picture.pixel(3 * x + dx, 3 * y + dy));
            out.setPixel(x, y, qRgb(sum / 9, sum / 9, sum / 9));
        }
    }
    return out;
}

// The preview shows the page of the label stock; the printer's paper may be larger (a card on
// the PDF printer's Letter paper): the stock's page is its top-left corner and the rest is
// blank. Left out of the comparison are the preview's own marks: the dotted frame of the
// printable area (on the PDF printer's margin-free paper, the page's edges) and each label's
// outline. The pictures are compared in blocks of 3 x 3 dots, where a glyph set one dot aside
// by the two rasterisers changes a block's grey a little, a missing or moved stroke a lot; and
// each barcode symbol must read the same in both.
void expectSamePage(const QImage &shown, const QImage &printed, const QString &name,
                    const std::vector<QRectF> &cells, const std::vector<QRectF> &symbols) {
    ASSERT_GE(printed.width(), shown.width());
    ASSERT_GE(printed.height(), shown.height());
    const QImage page = printed.copy(QRect(QPoint(0, 0), shown.size()));
    QImage mask(shown.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(QRect(QPoint(0, 0), shown.size()).adjusted(0, 0, -1, -1));
        for (const QRectF &cell : cells) p.drawRect(pixels(cell));
    }
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QImage printedBlocks = blocks(page, mask);
    const int differing = differingPixels(blocks(shown, mask), printedBlocks, 96);
    const int inked = differingPixels(printedBlocks, blocks(blank, mask), 96);
    EXPECT_GT(inked, 1000) << name.toStdString(); // something was compared
    EXPECT_LT(differing, inked / 50) << name.toStdString();
    for (const QRectF &symbol : symbols) {
        const QString read = decodeCode128(shown.copy(pixels(symbol)));
        EXPECT_FALSE(read.isEmpty()) << name.toStdString();
        EXPECT_EQ(read, decodeCode128(page.copy(pixels(symbol)))) << name.toStdString();
    }
    // Beyond the stock's page the paper stays blank.
    QImage beyond = printed.copy();
    QPainter(&beyond).fillRect(QRect(QPoint(0, 0), shown.size()), Qt::white);
    QImage white(printed.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(differingPixels(beyond, white, 60), 0) << name.toStdString();
    // Both pictures kept for a look, where LW_PREVIEW_PICTURES names a folder.
    const QString kept = qEnvironmentVariable("LW_PREVIEW_PICTURES");
    if (!kept.isEmpty()) {
        shown.save(kept + "/" + name + "-shown.png");
        page.save(kept + "/" + name + "-printed.png");
    }
}

TEST_F(PreviewMatchesPrint, TheMergedSheetShowsThePrintedFirstPage) {
    auto document = mergedSheet();
    const QString path = writeDocument(document, QStringLiteral("Address Labels.lbw"));
    ucPrintPreview preview;
    preview.resize(900, 700);
    preview.setDocument(document);
    preview.generatePreview(true);
    const QImage shown = preview.renderedPage();
    const QStringList pdfs = printedFiles(path, {});
    const auto pages = rasterise(pdfs, 300);
    ASSERT_FALSE(pages.empty());
    // The sample stock: 10 rows of 3 labels of 2625 x 1000 mils from (187.5, 500), 125 mils
    // apart across; each label's symbol below its address, its bars from 520 mils down.
    std::vector<QRectF> cells;
    std::vector<QRectF> symbols;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QPointF corner(187.5 + column * 2750.0, 500 + row * 1000.0);
            cells.emplace_back(corner, QSizeF(2625, 1000));
            symbols.emplace_back(corner + QPointF(30, 470), QSizeF(2565, 510));
        }
    }
    expectSamePage(shown, pages.front(), QStringLiteral("sheet"), cells, symbols);
}

TEST_F(PreviewMatchesPrint, TheBackOfATwoSidedCardShowsThePrintedBack) {
    auto document = twoSidedCard();
    const QString path = writeDocument(document, QStringLiteral("Card.lbw"));
    ucPrintPreview preview;
    preview.resize(900, 700);
    preview.setDocument(document);
    preview.generatePreview(true);
    const QImage front = preview.renderedPage();
    preview.toolbarButton(QStringLiteral("BACK SIDE"))->trigger();
    const QImage back = preview.renderedPage();
    const QStringList pdfs = printedFiles(path, {QStringLiteral("/side"), QStringLiteral("both")});
    const auto pages = rasterise(pdfs, 300);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<QRectF> card{QRectF(0, 0, 3375, 2125)};
    expectSamePage(front, pages[0], QStringLiteral("card-front"), card,
                   {QRectF(100, 850, 3000, 900)});
    expectSamePage(back, pages[1], QStringLiteral("card-back"), card,
                   {QRectF(1100, 250, 2200, 1000)});
}
} // namespace
