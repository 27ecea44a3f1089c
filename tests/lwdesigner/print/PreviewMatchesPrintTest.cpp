// The preview shows a page exactly as it prints: the preview's page picture (drawn at the
// printer's resolution) against the page lwprint prints to the PDF printer, rasterised by
// poppler at the same 300 dots an inch, for the sample sheet merged from the sample database and
// for both sides of a two-sided card; and what the user sees at a zoom level against the printed
// page reduced to the size shown, on the first page and on page 100 of a merge.
#include "PreviewTestSupport.h"

#include "document/clsDocument.h"
#include "lwdesigner/ui/print/ucPrintPreview.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "samples/modSampleDocuments.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

using namespace prevtest;

namespace {
using PreviewMatchesPrint = PreviewFixture;

constexpr double kPixelsPerMil = 0.3; // the PDF printer's 300 dots an inch

QRect pixels(const QRectF &mils, double perMil) {
    return QRectF(mils.topLeft() * perMil, mils.size() * perMil).toRect();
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
                    const std::vector<QRectF> &cells, const std::vector<QRectF> &symbols,
                    double perMil = kPixelsPerMil) {
    ASSERT_GE(printed.width(), shown.width());
    ASSERT_GE(printed.height(), shown.height());
    const QImage page = printed.copy(QRect(QPoint(0, 0), shown.size()));
    QImage mask(shown.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(QRect(QPoint(0, 0), shown.size()).adjusted(0, 0, -1, -1));
        for (const QRectF &cell : cells) p.drawRect(pixels(cell, perMil));
    }
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QImage printedBlocks = blocks(page, mask);
    const int differing = differingPixels(blocks(shown, mask), printedBlocks, 96);
    const int inked = differingPixels(printedBlocks, blocks(blank, mask), 96);
    // Something was compared: a thousand blocks at 300 dots an inch, as many in proportion below.
    EXPECT_GT(inked, 1000 * perMil * perMil / (kPixelsPerMil * kPixelsPerMil))
        << name.toStdString();
    EXPECT_LT(differing, inked / 50) << name.toStdString();
    // Below the printer's resolution a module is under three dots: enlarged for the reader, which
    // then misses some symbols of both pictures alike; each read must read the same, and most read.
    const auto symbolIn = [&](const QImage &picture, const QRectF &symbol) {
        const QImage part = picture.copy(pixels(symbol, perMil));
        return perMil < kPixelsPerMil
                   ? part.scaled(part.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   : part;
    };
    size_t read = 0;
    for (const QRectF &symbol : symbols) {
        const QString text = decodeCode128(symbolIn(shown, symbol));
        read += text.isEmpty() ? 0 : 1;
        EXPECT_EQ(text, decodeCode128(symbolIn(page, symbol))) << name.toStdString();
    }
    EXPECT_GE(read, perMil < kPixelsPerMil ? symbols.size() * 2 / 3 : symbols.size())
        << name.toStdString();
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

// The cells of the 30-up Letter stock: 10 rows of 3 labels of 2625 x 1000 mils from
// (187.5, 500), 125 mils apart across; and in each, the place of its symbol (from `top` mils down
// the label, `height` high).
void sheetCells(std::vector<QRectF> &cells, std::vector<QRectF> &symbols, double top,
                double height) {
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QPointF corner(187.5 + column * 2750.0, 500 + row * 1000.0);
            cells.emplace_back(corner, QSizeF(2625, 1000));
            symbols.emplace_back(corner + QPointF(30, top), QSizeF(2565, height));
        }
    }
}

// The zoom level's resolution: 100 % is the screen's 96 dots an inch.
double perMilAt(ucPrintPreview &preview) {
    return 0.096 * preview.getZoomPercent() / 100.0;
}

// What the user sees at the zoom in force against the printed page (at 300 dots an inch)
// reduced to the size shown, each pixel the average of the printed dots it covers.
void expectShownAsPrinted(ucPrintPreview &preview, const QImage &printed, const QString &name,
                          const std::vector<QRectF> &cells, const std::vector<QRectF> &symbols) {
    const QImage shown = preview.shownPage();
    const double perMil = perMilAt(preview);
    EXPECT_EQ(shown.width(), int(std::lround(8500 * perMil))) << name.toStdString();
    const QImage page = printed.copy(QRect(0, 0, 2550, 3300));
    expectSamePage(shown,
                   page.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), name,
                   cells, perMil >= 0.15 ? symbols : std::vector<QRectF>{}, perMil);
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
    // Each label's symbol below its address, its bars from 520 mils down.
    std::vector<QRectF> cells;
    std::vector<QRectF> symbols;
    sheetCells(cells, symbols, 470, 510);
    expectSamePage(shown, pages.front(), QStringLiteral("sheet"), cells, symbols);

    // What the user sees, at the level fitted to the screen and zoomed in to 200 %: the printed
    // page at the resolution shown, the symbols reading the same where their bars are two dots
    // or more.
    expectShownAsPrinted(preview, pages.front(), QStringLiteral("sheet-fitted"), cells, symbols);
    while (preview.toolbarButton(QStringLiteral("ZOOM IN"))->isEnabled())
        preview.toolbarButton(QStringLiteral("ZOOM IN"))->trigger();
    EXPECT_EQ(preview.getZoomPercent(), 200);
    expectShownAsPrinted(preview, pages.front(), QStringLiteral("sheet-200"), cells, symbols);
}

// Page 100 of a sheet merged with 3,000 records of a text file (names in Norwegian) is rendered
// at once, without the 99 pages before it, and shows the records lwprint prints on its page 100.
TEST_F(PreviewMatchesPrint, Page100OfAMergeShowsThePrintedPage100) {
    QByteArray csv = "Name,Street,City,Code\r\n";
    for (int record = 1; record <= 3000; ++record)
        csv += QStringLiteral("Åse Ødegård %1,Bjørnstjerne vei %1,Tromsø,LW-%2\r\n")
                   .arg(record)
                   .arg(record, 7, 10, QLatin1Char('0'))
                   .toUtf8();
    for (const auto &[name, bytes] :
         {std::pair{QStringLiteral("Kunder.csv"), csv},
          std::pair{QStringLiteral("schema.ini"),
                    QByteArray("[Kunder.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                               "CharacterSet=65001\r\n")}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    auto document = modSampleDocuments::makeMergeSheet(
        spooler::kPdfPrinterName, folder.filePath(QStringLiteral("Kunder.csv")));
    const QString path = writeDocument(document, QStringLiteral("Kunder.lbw"));
    ucPrintPreview preview;
    preview.setPageRenderer(countedRenderer());
    preview.resize(900, 700);
    preview.show();
    preview.setDocument(document);
    preview.generatePreview(true);
    ASSERT_EQ(preview.ui.lblPages->text(), "100");
    renders = 0;
    preview.ui.txtPageNumber->setFocus();
    preview.ui.txtPageNumber->selectAll();
    QTest::keyClicks(preview.ui.txtPageNumber, QStringLiteral("100"));
    QTest::keyClick(preview.ui.txtPageNumber, Qt::Key_Return);
    EXPECT_EQ(preview.getCurrentPage(), 100);
    EXPECT_EQ(preview.getStartRecord(), 2971);
    EXPECT_EQ(renders, 1); // page 100 alone
    // lwprint prints the page's records, 2971 to 3000, on a page of their own.
    const QStringList pdfs =
        printedFiles(path, {QStringLiteral("/records"), QStringLiteral("2971-3000")});
    std::vector<QRectF> cells;
    std::vector<QRectF> symbols;
    sheetCells(cells, symbols, 400, 500);
    const auto printed = rasterise(pdfs, 300);
    ASSERT_EQ(printed.size(), 1u);
    expectSamePage(preview.renderedPage(), printed.front(), QStringLiteral("page100"), cells,
                   symbols);
    expectShownAsPrinted(preview, printed.front(), QStringLiteral("page100-fitted"), cells,
                         symbols);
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
