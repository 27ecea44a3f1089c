// Whole journeys of a user through the designer, with real X mouse and keys, each ending in files
// read back by programs that are not ours (pdftotext, pdftoppm, djpeg) and barcodes decoded by
// zxing-cpp: a new document on a 30-up Letter stock drawn on, edited through its dialogs, saved
// and printed from the Print dialog; the shipped sample aligned, grouped, undone and redone,
// exported as a JPEG picture, saved under a new name and printed by lwprint; a long print stopped
// from its progress window; three documents open at once, each on the canvas when active; two
// documents each keeping its own zoom while another opens, closes and takes turns with it.
#include "DesignerFixture.h"
#include "TestSupport.h"

#include "document/clsUnicodeData.h"

#include <QDir>
#include <QImage>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {
constexpr int kDpi = 300;

// Output of a reader program, or a null text when it failed.
QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(lwtest::kProgramWaitMs) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

QString pdfText(const QString &pdf) {
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

// The pages of a PDF file at 300 dots an inch, rasterised by poppler.
std::vector<QImage> rasterise(const QString &pdf) {
    QTemporaryDir dir;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi),
                                     QStringLiteral("-gray"), pdf, dir.filePath("page")});
    std::vector<QImage> pages;
    for (const QString &name : QDir(dir.path()).entryList({"page*"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)));
    return pages;
}

// The Code 128 symbol in the picture, "" when none reads.
QString decodeCode128(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryDownscale(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

// The symbols of a page of the 30-up Letter sheet (3 across at a pitch of 2.75 inches from a
// left margin of 0.1875, 10 down at 1 inch from a top margin of 0.5), label by label across the
// rows; each label read with a little of the gaps round it.
QStringList sheetSymbols(const QImage &page) {
    QStringList symbols;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 3; ++column)
            symbols << decodeCode128(page.copy(int((0.1875 + 2.75 * column - 0.05) * kDpi),
                                               int((0.5 + row) * kDpi), int(2.725 * kDpi), kDpi));
    return symbols;
}

// The objects of a saved document's text of one kind ("Text", "Barcode"): left edge and width.
struct Span {
    int x = 0, width = 0;
};
QList<Span> spansOf(const QString &document, const QString &kind) {
    QList<Span> spans;
    const QRegularExpression pattern(
        QStringLiteral("<%1>\\s*<\\w+>\\s*<X>(-?\\d+)</X>\\s*<Y>-?\\d+</Y>\\s*"
                       "<Width>(\\d+)</Width>")
            .arg(kind));
    for (auto it = pattern.globalMatch(document); it.hasNext();) {
        const auto match = it.next();
        spans.append({match.captured(1).toInt(), match.captured(2).toInt()});
    }
    return spans;
}

class Journey : public Designer {
protected:
    // A double click on the canvas, at a place from its top left corner.
    void doubleClickOnCanvas(QPoint offset) {
        const QPoint at = onCanvas(offset);
        ASSERT_FALSE(
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}).isNull());
        ASSERT_FALSE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}).isNull());
    }

    // A dialog shown, given the keyboard and with a control of its own taking the keys.
    QString settledDialog(const QString &title) { return focusedWindow(title); }

    // The barcode dialog's data box, emptied and filled with the words, which it then holds.
    void typeBarcodeData(const QString &dialog, const QString &data) {
        click("^Barcode Properties", "text", "Data");
        press(dialog, {"ctrl+a"});
        ASSERT_FALSE(xdotool({"type", "--delay", "30", data}).isNull());
        EXPECT_EQ(textBecomes("^Barcode Properties", "text", "Data", data), data);
    }

    // The PDF files in the home folder, waited for until one is written whole.
    QStringList printedPdfs() {
        QStringList paths;
        lwtest::pollUntil(
            [&] {
                const QStringList pdfs = QDir(home.path()).entryList({"*.pdf"}, QDir::Files);
                if (pdfs.isEmpty()) return false;
                QFile file(home.path() + "/" + pdfs.first());
                if (!file.open(QIODevice::ReadOnly) || !file.readAll().trimmed().endsWith("%%EOF"))
                    return false;
                for (const QString &pdf : pdfs) paths << home.path() + "/" + pdf;
                return true;
            },
            lwtest::kProgramWaitMs, 200);
        return paths;
    }
};

// Welcome, Create New Document on the US Letter 30-up address stock; a text and a Code 128
// symbol drawn with the toolbox; each opened again by a double click and changed; saved under a
// typed name; 30 copies printed from the Print dialog to the PDF printer, one full sheet.
TEST_F(Journey, ANewLetterSheetDrawnEditedSavedAndPrintedFromThePrintDialog) {
    start({});
    const QString mainWindow = waitForWindow("^Labelwright$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    const QString welcome = waitForWindow("^Welcome!$");
    ASSERT_FALSE(welcome.isEmpty());
    press(welcome, {"Return"}); // Next, "Create New Document" chosen
    const QString newDocument = settledDialog("^Create New Document$");
    ASSERT_FALSE(newDocument.isEmpty()) << designer.readAll().toStdString();
    // The US Letter group, found by its name in the group list; its first stock is the 30-up
    // address sheet.
    click("^Create New Document$", "list", "Select Template");
    // "U" alone names the group whatever the list's type-ahead makes of the keys' pace; the
    // stock list follows the group at once, and Return comes after the letter.
    ASSERT_FALSE(xdotool({"type", "U"}).isNull());
    press(newDocument, {"Return"}); // Create
    ASSERT_TRUE(waitUntilGone("^Create New Document$"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));
    const QString window = waitForWindow("^Labelwright - \\[US Letter Sheets - 1\\]$");
    ASSERT_FALSE(window.isEmpty()) << xdotool({"getwindowname", mainWindow}).toStdString();

    // The 2.625 x 1 inch label at 100 %, its top left corner at (338, 203) on the canvas.
    chooseTool("Text");
    dragOnCanvas({347, 208}, {475, 230});
    ASSERT_NO_FATAL_FAILURE(typeIntoTextDialog(QStringLiteral("Journey One")));

    chooseTool("Barcode");
    dragOnCanvas({370, 240}, {555, 290});
    const QString barcode = settledDialog("^Barcode Properties");
    ASSERT_FALSE(barcode.isEmpty()) << designer.readAll().toStdString();
    // Code Type, the symbology list, Code 128 found by its name; then back to the data.
    press(barcode, {"alt+t", "alt+s"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "CODE 1"}).isNull());
    press(barcode, {"alt+d"});
    ASSERT_NO_FATAL_FAILURE(typeBarcodeData(barcode, QStringLiteral("LW-4471")));
    click("^Barcode Properties", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Barcode Properties"));

    // Both opened again by a double click with the pointer and changed.
    chooseTool("Pointer");
    doubleClickOnCanvas({375, 214});
    const QString text = settledDialog("^Text Properties$");
    ASSERT_FALSE(text.isEmpty());
    press(text, {"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "20", "Parcel 7"}).isNull());
    EXPECT_EQ(textOf("^Text Properties$", "text", "Text"), "Parcel 7");
    click("^Text Properties$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Text Properties$"));
    doubleClickOnCanvas({463, 260});
    const QString symbol = settledDialog("^Barcode Properties: CODE 128$");
    ASSERT_FALSE(symbol.isEmpty()) << "the drawn symbol is a Code 128";
    ASSERT_NO_FATAL_FAILURE(typeBarcodeData(symbol, QStringLiteral("PX-90210")));
    click("^Barcode Properties", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Barcode Properties"));

    const QString saved = home.path() + "/Parcel";
    saveAs(window, saved);

    // File > Print: 30 copies fill the sheet.
    press(window, {"ctrl+p"});
    const QString print = settledDialog("^Print - ");
    ASSERT_FALSE(print.isEmpty()) << designer.readAll().toStdString();
    click("^Print - ", "text", "Number of Copies");
    press(print, {"ctrl+a", "3", "0"});
    EXPECT_EQ(textOf("^Print - ", "text", "Number of Copies"), "30");
    click("^Print - ", "push button", "Print");
    ASSERT_TRUE(waitUntilGone("^Print - "));
    const QStringList pdfs = printedPdfs();
    // The copies typed are the document's: saved again before leaving.
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(window, saved + ".lbw"));
    exitThroughFileMenu(window);

    clsUnicodeData file;
    ASSERT_TRUE(file.readFromFile(saved + ".lbw"));
    EXPECT_TRUE(file.getOriginalData().contains(QStringLiteral("Parcel 7")));
    EXPECT_TRUE(file.getOriginalData().contains(QStringLiteral("PX-90210")));

    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfText(pdfs.first());
    EXPECT_EQ(printed.count(QStringLiteral("Parcel 7")), 30) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Journey One")));
    const std::vector<QImage> pages = rasterise(pdfs.first());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(sheetSymbols(pages.front()), QStringList(30, QStringLiteral("PX-90210")));
}

// A barcode drawn on the sample keeps the UPC-A symbology it starts with: its data box is the
// one a screen reader calls "Data", as for every other symbology; it takes digits alone and no
// more than eleven; data too short is named in a message and the dialog stays, with nothing lost.
TEST_F(Journey, TheUpcDataBoxIsNamedDataAndTakesElevenDigitsAlone) {
    const QString original = home.path() + "/Upc.lbw";
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(original, mainWindow));
    chooseTool("Barcode");
    dragOnCanvas({215, 20}, {375, 100});
    const QString barcode = settledDialog("^Barcode Properties: UPC A$");
    ASSERT_FALSE(barcode.isEmpty()) << designer.readAll().toStdString();

    // A letter is refused with one message and the text before it stays; a digit past the
    // eleventh is refused.
    ASSERT_NO_FATAL_FAILURE(typeBarcodeData(barcode, QStringLiteral("0361234567")));
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "É"}).isNull());
    const QString refusal = waitForWindow("^Invalid Data$");
    ASSERT_FALSE(refusal.isEmpty()) << designer.readAll().toStdString();
    press(refusal, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Invalid Data$"));
    EXPECT_EQ(textBecomes("^Barcode Properties", "text", "Data", "0361234567"), "0361234567");
    click("^Barcode Properties", "text", "Data");
    press(barcode, {"End"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "89"}).isNull());
    // The "9" typed last is refused: the box shows the eleven digits once it has taken the keys.
    EXPECT_EQ(textBecomes("^Barcode Properties", "text", "Data", "03612345678"), "03612345678");

    // Too short: the message names the length, Ok of the message goes back to the dialog.
    ASSERT_NO_FATAL_FAILURE(typeBarcodeData(barcode, QStringLiteral("123")));
    click("^Barcode Properties", "push button", "Ok");
    const QString message = settledDialog("^UPC A$");
    ASSERT_FALSE(message.isEmpty());
    press(message, {"Return"});
    ASSERT_TRUE(waitUntilGone("^UPC A$"));
    EXPECT_EQ(textOf("^Barcode Properties", "text", "Data"), "123");

    ASSERT_NO_FATAL_FAILURE(typeBarcodeData(barcode, QStringLiteral("04210000526")));
    click("^Barcode Properties", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Barcode Properties"));
    // The symbol, fitted to its data, runs past the one-inch label's lower edge: Ok says so and
    // keeps the edit.
    ASSERT_NO_FATAL_FAILURE(dismiss("^Barcode Does Not Fit$", "Return"));
    ASSERT_NO_FATAL_FAILURE(saveWithKeys(mainWindow, original));
    exitThroughFileMenu(mainWindow);
    clsUnicodeData file;
    ASSERT_TRUE(file.readFromFile(original));
    EXPECT_TRUE(file.getOriginalData().contains(QStringLiteral("04210000526")));
}

// A barcode's data from a counter: the counter's boxes, beside the data source list, show
// their values whole (the default maximum, the largest step) and not cut at the box's edge.
TEST_F(Journey, TheBarcodeCountersBoxesShowTheirValuesWhole) {
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Counted.lbw", mainWindow));
    chooseTool("Barcode");
    dragOnCanvas({215, 20}, {375, 100});
    const QString title = QStringLiteral("^Barcode Properties");
    const QString barcode = settledDialog(title);
    ASSERT_FALSE(barcode.isEmpty()) << designer.readAll().toStdString();
    click(title, "list item", "Counter");
    click(title, "text", "Step"); // found once the counter's boxes show
    press(barcode, {"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "2147483647"}).isNull());
    const std::pair<const char *, const char *> shown[] = {{"Maximum", "99999"},
                                                           {"Step", "2147483647"}};
    for (const auto &[name, value] : shown) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textBecomes(title, "text", name, value), value);
        const QRect box = control(title, "text", name);
        // Where the characters stand from the box's left edge as the whole text is laid out,
        // with the box's frame and margins (4 pixels a side at least) round them.
        const QStringList characters =
            probe({"--window", title, "--role", "text", "--name", name, "--characters"})
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(characters.size(), 4);
        const int end = characters[2].toInt() + characters[3].toInt() - box.x();
        EXPECT_LE(end + 8, box.width()) << "a box of " << box.width() << " for a text of " << end;
    }
    click(title, "push button", "Cancel");
    ASSERT_TRUE(waitUntilGone(title));
}

// The sample sheet: every object selected, their right edges aligned, grouped; the grouping
// undone and done again; the label exported as a 300 dpi JPEG picture; the document saved under
// a new name, which lwprint then prints from the sample database.
TEST_F(Journey, TheSampleAlignedGroupedExportedAsJpegSavedAndPrintedByLwprint) {
    QString window;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Sheet.lbw", window));

    clickOnScreen(onCanvas({455, 120})); // the canvas, outside the label
    press(window, {"ctrl+a"});
    // Arrange > Align > Rights, each menu waited for before its entry's key.
    ASSERT_TRUE(openMenuFor(window, "alt+a", "Group"));
    press(window, {"a"}); // Align
    ASSERT_FALSE(control("", "menu item", "Rights").isEmpty()) << m_probeErrors.toStdString();
    press(window, {"r"});
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+a", "Group", "g"));
    // Undone and done again: the designer takes the keys in turn, before the menu's below.
    press(window, {"ctrl+z"});
    press(window, {"ctrl+y"});

    // File > Save As with the JPEG type, at 300 dots an inch.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+f", "Save As...", "a"));
    const QString dialog = settledDialog("^Save file as\\.\\.\\.$");
    ASSERT_FALSE(dialog.isEmpty());
    click("^Save file as\\.\\.\\.$", "combo box", "Files of type");
    // The keys go to the list the click dropped down, and the click below comes after them.
    ASSERT_FALSE(xdotool({"key", "Down", "Return"}).isNull());
    click("^Save file as\\.\\.\\.$", "text", "File name");
    const QString picture = home.path() + "/page";
    ASSERT_FALSE(xdotool({"type", "--delay", "20", picture}).isNull());
    press(dialog, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Save file as\\.\\.\\.$"));
    const QString options = settledDialog("^Save Options$");
    ASSERT_FALSE(options.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(xdotool({"type", "300"}).isNull()); // the resolution, selected, replaced
    click("^Save Options$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Save Options$"));

    const QString renamed = home.path() + "/Aligned";
    saveAs(window, renamed);
    exitThroughFileMenu(window);

    // The picture, read by libjpeg's own djpeg: the 2.625 x 1 inch label at 300 dpi, its symbol
    // the first record's phone number.
    const QByteArray pixmap =
        run(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), picture + QStringLiteral(".jpg")});
    ASSERT_FALSE(pixmap.isEmpty());
    QImage image;
    ASSERT_TRUE(image.loadFromData(pixmap, "PPM"));
    EXPECT_NEAR(image.width(), 787, 1);
    EXPECT_EQ(image.height(), 300);
    const QStringList phones = lwtest::sampleColumn(8);
    ASSERT_EQ(phones.size(), 50);
    EXPECT_EQ(decodeCode128(image), phones.first());

    // Aligned on the right and grouped, the grouping undone and redone: one group.
    clsUnicodeData before, after;
    ASSERT_TRUE(before.readFromFile(samplePath()));
    ASSERT_TRUE(after.readFromFile(renamed + ".lbw"));
    const QString document = after.getOriginalData();
    EXPECT_EQ(before.getOriginalData().count(QStringLiteral("<ObjectGroup>")), 0);
    EXPECT_EQ(document.count(QStringLiteral("<ObjectGroup>")), 1) << document.toStdString();
    const QList<Span> texts = spansOf(document, QStringLiteral("Text"));
    const QList<Span> symbols = spansOf(document, QStringLiteral("Barcode"));
    ASSERT_EQ(texts.size(), 1) << document.toStdString();
    ASSERT_EQ(symbols.size(), 1) << document.toStdString();
    EXPECT_EQ(texts.first().x + texts.first().width, symbols.first().x + symbols.first().width);
    EXPECT_NE(spansOf(before.getOriginalData(), QStringLiteral("Barcode")).first().x,
              symbols.first().x)
        << "the symbol moved";

    // lwprint prints the saved document: the sample's 50 records on two sheets.
    QProcess print;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", home.path());
    environment.insert("LABELWRIGHT_PDF_DIR", home.path());
    environment.remove("DISPLAY");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    print.setProcessEnvironment(environment);
    print.setProcessChannelMode(QProcess::MergedChannels);
    print.start(QFileInfo(lwtest::buildPath(LW_DESIGNER)).absolutePath() + "/lwprint",
                {renamed + ".lbw"});
    ASSERT_TRUE(print.waitForFinished(lwtest::kProgramWaitMs));
    const QStringList pdfs = QDir(home.path()).entryList({"Aligned*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << print.readAll().toStdString();
    const QString pdf = home.path() + "/" + pdfs.first();
    EXPECT_TRUE(pdfText(pdf).contains(phones.last())) << pdfText(pdf).toStdString();
    QStringList read;
    for (const QImage &page : rasterise(pdf))
        for (const QString &symbol : sheetSymbols(page))
            if (!symbol.isEmpty()) read << symbol;
    EXPECT_EQ(read, phones);
}
} // namespace

namespace {
// The sample's records 3 to 50 (the first of them Chloé Dubois) printed 500 times each to the PDF
// printer, stopped from the progress window and Yes answered: the labels drawn until then are
// printed, each record's copies in turn, on full sheets but the last, and no more.
TEST_F(Journey, StopThenYesInALongPrintPrintsTheLabelsDrawnUntilThen) {
    constexpr int kCopies = 500;
    QString window;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Long.lbw", window));
    press(window, {"ctrl+p"});
    const QString print = settledDialog("^Print - ");
    ASSERT_FALSE(print.isEmpty()) << designer.readAll().toStdString();
    click("^Print - ", "text", "Number of Copies");
    // Long enough that Stop comes before the end however fast the machine prints.
    press(print, {"ctrl+a", "5", "0", "0"});
    // Select... opens the record choice: records 3-50 typed over the whole range.
    press(print, {"alt+l"});
    const QString records = settledDialog("^Select Database Records For Printing$");
    ASSERT_FALSE(records.isEmpty()) << designer.readAll().toStdString();
    click("^Select Database Records For Printing$", "text", "Records");
    press(records, {"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "3-50"}).isNull());
    EXPECT_EQ(textOf("^Select Database Records For Printing$", "text", "Records"), "3-50");
    click("^Select Database Records For Printing$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Select Database Records For Printing$"));
    click("^Print - ", "push button", "Print");
    ASSERT_FALSE(waitForWindow("^Print Progress$").isEmpty()) << designer.readAll().toStdString();
    click("^Print Progress$", "push button", "Stop");
    ASSERT_FALSE(waitForWindow("^Stop Printing$").isEmpty()) << designer.readAll().toStdString();
    click("^Stop Printing$", "push button", "Yes");
    ASSERT_TRUE(waitUntilGone("^Print Progress$")) << designer.readAll().toStdString();
    const QStringList pdfs = printedPdfs();
    ASSERT_EQ(pdfs.size(), 1) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+f", "Exit", "x"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Confirmation$", "alt+n")); // the copies typed: not saved
    ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
    EXPECT_EQ(designer.exitCode(), 0) << designer.readAll().toStdString();

    // A label a phone number; the sheet holds 30 labels.
    const QString printed = pdfText(pdfs.first());
    QStringList pages = printed.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().isEmpty()) pages.removeLast(); // after the last page
    const QRegularExpression phone(QStringLiteral("\\(\\d{3}\\) 555-\\d{4}"));
    int labels = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const int onPage = int(pages[i].count(phone));
        EXPECT_GT(onPage, 0) << "page " << i + 1 << " is blank";
        if (i + 1 < pages.size()) {
            EXPECT_EQ(onPage, 30) << "page " << i + 1;
        }
        labels += onPage;
    }
    EXPECT_GT(labels, 0);
    EXPECT_LT(labels, 48 * kCopies) << "stopped before the end";
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfs.first()}));
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()))))
        << info.toStdString();
    // The records' copies one after another, from record 3: each name as often as its labels.
    const QStringList first = lwtest::sampleColumn(0), last = lwtest::sampleColumn(1);
    ASSERT_EQ(first.size(), 50);
    for (int record = 2; record < 50; ++record) {
        const QString name = first[record] + u' ' + last[record] + u'\n';
        EXPECT_EQ(printed.count(name), std::clamp(labels - kCopies * (record - 2), 0, kCopies))
            << name.toStdString() << " of " << labels << " labels";
    }
}
} // namespace

namespace {
// The counts of the Print dialog take only what they can show: "2.5" copies (once taken as 25)
// and start position "31" on the 30-up sheet (once printed from cell 30) are each refused as the
// box is left, saying what it takes, and the print and the dialog opened again see only what the
// boxes held: the sample's 50 records once each from the first cell, two pages.
TEST_F(Journey, ACountThePrintDialogRefusesNeverReachesThePrint) {
    QString window;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Counts.lbw", window));
    press(window, {"ctrl+p"});
    const QString print = settledDialog("^Print - ");
    ASSERT_FALSE(print.isEmpty()) << designer.readAll().toStdString();
    struct Typed {
        const char *box, *text;
    };
    for (const Typed &t : {Typed{"Number of Copies", "2.5"}, Typed{"Start Position", "31"}}) {
        SCOPED_TRACE(t.box);
        click("^Print - ", "text", t.box);
        press(print, {"ctrl+a"});
        ASSERT_FALSE(xdotool({"type", "--delay", "30", t.text}).isNull());
        EXPECT_EQ(textOf("^Print - ", "text", t.box), t.text); // shown as typed, nothing dropped
        press(print, {"Tab"});
        ASSERT_NO_FATAL_FAILURE(dismiss("^Invalid Number$", "Return"));
        EXPECT_EQ(textOf("^Print - ", "text", t.box), "1");
    }
    click("^Print - ", "push button", "Print");
    ASSERT_TRUE(waitUntilGone("^Print - ")) << designer.readAll().toStdString();
    const QStringList pdfs = printedPdfs();
    ASSERT_EQ(pdfs.size(), 1) << designer.readAll().toStdString();
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfs.first()}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    const std::vector<QImage> pages = rasterise(pdfs.first());
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = sheetSymbols(pages.front());
    EXPECT_FALSE(first.front().isEmpty()) << "the first record in the first cell";

    press(window, {"ctrl+p"});
    const QString again = settledDialog("^Print - ");
    ASSERT_FALSE(again.isEmpty()) << designer.readAll().toStdString();
    EXPECT_EQ(textOf("^Print - ", "text", "Number of Copies"), "1");
    EXPECT_EQ(textOf("^Print - ", "text", "Start Position"), "1");
    press(again, {"Escape"});
    ASSERT_TRUE(waitUntilGone("^Print - "));
}
} // namespace

namespace {
class SeveralDocuments : public Journey {
protected:
    // The X server's keyboard layout: xdotool types a letter of the layout with its own key,
    // where one it lacks goes through a key remapped for the moment, which the designer may read
    // before or after the map is restored.
    bool setKeyboardLayout(const QString &layout) {
        QProcess setter;
        setter.start(QStringLiteral("setxkbmap"), {"-display", server.display(), layout});
        return setter.waitForFinished(kWaitMs) && setter.exitStatus() == QProcess::NormalExit &&
               setter.exitCode() == 0;
    }

    QRect canvas() { return control("^Labelwright", "canvas", "Label"); }

    // The canvas once it shows the same picture twice in a row.
    QImage settledCanvas() {
        const QRect place = canvas();
        QImage last = screenPart(place), now;
        const bool settled = lwtest::pollUntil(
            [&] {
                now = screenPart(place);
                const bool same = !now.isNull() && now == last;
                last = now;
                return same;
            },
            kWaitMs, 200);
        return settled ? now : QImage();
    }

    // Whether the canvas comes to show the picture.
    bool canvasComesToShow(const QImage &expected) {
        const QRect place = canvas();
        return lwtest::pollUntil([&] { return screenPart(place) == expected; }, kWaitMs, 100);
    }

    // The caption of the main window, once it names the document (the active one).
    QString activeDocument(const QString &window, const QString &other = {}) {
        static const QRegularExpression named(QStringLiteral("^Labelwright - \\[(.+)\\]$"));
        QString name;
        lwtest::pollUntil(
            [&] {
                const auto match = named.match(xdotool({"getwindowname", window}));
                if (match.hasMatch() && match.captured(1) != other) name = match.captured(1);
                return !name.isEmpty();
            },
            kWaitMs, 100);
        return name;
    }

    // Create New Document on the US Letter 30-up stock, from File > New.
    void createLetterDocument(const QString &window) {
        press(window, {"ctrl+n"});
        const QString dialog = settledDialog("^Create New Document$");
        ASSERT_FALSE(dialog.isEmpty()) << designer.readAll().toStdString();
        click("^Create New Document$", "list", "Select Template");
        // "U" alone names the group, whatever the list's type-ahead makes of the keys' pace.
        ASSERT_FALSE(xdotool({"type", "U"}).isNull());
        press(dialog, {"Return"});
        ASSERT_TRUE(waitUntilGone("^Create New Document$"));
    }

    // A text of the words drawn on the label at 100 %, its top left corner at (338, 203).
    void drawText(const QString &words) {
        chooseTool("Text");
        dragOnCanvas({347, 208}, {475, 230});
        ASSERT_NO_FATAL_FAILURE(typeIntoTextDialog(words));
    }

    // What the zoom box of the main window shows ("100%").
    QString zoomBox() { return textOf("^Labelwright", "combo box", "Zoom Level"); }

    // A zoom typed into the zoom box and taken with Enter.
    void typeZoom(const QString &window, const QString &zoom) {
        click("^Labelwright", "combo box", "Zoom Level");
        press(window, {"ctrl+a"});
        ASSERT_FALSE(xdotool({"type", "--delay", "30", zoom}).isNull());
        press(window, {"Return"});
    }

    // The Window menu's numbered entry.
    void activateFromWindowMenu(const QString &window, int number) {
        ASSERT_NO_FATAL_FAILURE(
            chooseFromMenu(window, "alt+w", "Cascade", QString::number(number)));
    }
};

// Two new documents from File > New and the sample opened from File > Open, three at once, each
// given a text of its own: the canvas shows the document made active from the Window menu and
// with Ctrl+Tab, each as it was when it was last active; each saves its own text.
TEST_F(SeveralDocuments, EachActiveDocumentIsTheOneOnTheCanvasAndSavesItsOwnText) {
    const QStringList words = {QStringLiteral("Bjørn Dæhlie"), QStringLiteral("Håkon Sæther"),
                               QStringLiteral("Øystein Ås")};
    const QString sample = home.path() + "/Third.lbw";
    ASSERT_TRUE(QFile::copy(samplePath(), sample));
    QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);

    ASSERT_TRUE(setKeyboardLayout(QStringLiteral("no"))); // the Norwegian letters typed
    start({});
    const QString window = waitForWindow("^Labelwright$");
    ASSERT_FALSE(window.isEmpty()) << designer.readAll().toStdString();
    ASSERT_NO_FATAL_FAILURE(dismiss("^Welcome!$", "Escape"));
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Escape"));

    std::map<QString, QImage> shown; // by the document's caption
    std::map<QString, QString> texts;
    QString previous; // the active document's caption
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(createLetterDocument(window));
        const QString name = activeDocument(window, previous);
        previous = name;
        ASSERT_TRUE(name.endsWith(QStringLiteral(" - %1").arg(i + 1))) << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(drawText(words[i]));
        texts[name] = words[i];
        shown[name] = settledCanvas();
    }
    // File > Open: the saved sample, emptied and given a text of its own.
    press(window, {"ctrl+o"});
    const QString open = settledDialog("^Open Document\\.\\.\\.$");
    ASSERT_FALSE(open.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(xdotool({"type", "--delay", "20", sample}).isNull());
    press(open, {"Return"});
    ASSERT_TRUE(waitUntilGone("^Open Document\\.\\.\\.$"));
    ASSERT_EQ(activeDocument(window, previous), "Third.lbw");
    chooseTool("Pointer");
    clickOnScreen(onCanvas({455, 120})); // the canvas, outside the label
    press(window, {"ctrl+a", "Delete"});
    ASSERT_NO_FATAL_FAILURE(drawText(words[2]));
    texts["Third.lbw"] = words[2];
    shown["Third.lbw"] = settledCanvas();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto &[name, picture] : shown) {
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        for (const auto &[other, otherPicture] : shown)
            EXPECT_TRUE(other == name || picture != otherPicture)
                << name.toStdString() << " shows as " << other.toStdString();
    }

    // Each made active again, from the Window menu and with Ctrl+Tab, shows its own picture.
    QString active = QStringLiteral("Third.lbw");
    const std::vector<QStringList> steps = {
        {"menu", "1"}, {"ctrl+Tab"}, {"ctrl+Tab"}, {"menu", "3"}, {"menu", "2"}};
    std::set<QString> reached;
    for (const QStringList &step : steps) {
        if (step.first() == "menu")
            activateFromWindowMenu(window, step[1].toInt());
        else
            press(window, {step.first()});
        const QString now = activeDocument(window, active);
        ASSERT_TRUE(shown.count(now)) << step.join(' ').toStdString() << ": " << now.toStdString();
        EXPECT_TRUE(canvasComesToShow(shown[now])) << now.toStdString();
        reached.insert(now);
        active = now;
    }
    EXPECT_EQ(reached.size(), 3u);

    // Each saved from its own window; each file holds its own text alone.
    std::map<QString, QString> files = {{"Third.lbw", sample}};
    for (int number = 1; number <= 3; ++number) {
        activateFromWindowMenu(window, number);
        // The window chosen is active once the caption names the document of that number.
        ASSERT_TRUE(openMenuFor(window, "alt+w", "Cascade"));
        press(window, {"Escape"});
        const QString name = activeDocument(window);
        if (name == "Third.lbw") {
            ASSERT_NO_FATAL_FAILURE(saveWithKeys(window, sample));
        } else {
            files[name] = home.path() + QStringLiteral("/Document%1").arg(number);
            saveAs(window, files[name]);
            files[name] += ".lbw";
        }
    }
    exitThroughFileMenu(window);
    ASSERT_EQ(files.size(), 3u);
    // A text's RTF is written in code page 1252, its letters beyond ASCII escaped ("\\'f8").
    const auto rtf = [](const QString &text) {
        QString escaped;
        for (const QChar c : text)
            escaped +=
                c.unicode() < 0x80 ? QString(c) : QStringLiteral("\\'%1").arg(c.unicode(), 2, 16);
        return escaped;
    };
    for (const auto &[name, path] : files) {
        clsUnicodeData file;
        ASSERT_TRUE(file.readFromFile(path)) << path.toStdString();
        for (const QString &text : words)
            EXPECT_EQ(file.getOriginalData().contains(rtf(text), Qt::CaseInsensitive),
                      text == texts[name])
                << name.toStdString() << " and " << text.toStdString();
    }
}

// The sample and a new document, both changed, then File > Exit: Cancel at the first document's
// question stops the exit there. Nothing more is asked and no document is closed; the designer
// runs on with both. Leaving again, No to each, then ends it.
TEST_F(SeveralDocuments, CancelWhileExitingKeepsEveryDocumentAndAsksNothingMore) {
    ASSERT_TRUE(setKeyboardLayout(QStringLiteral("no"))); // the Norwegian letters typed
    QString window;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/First.lbw", window));
    chooseTool("Rectangle");
    dragOnCanvas({215, 20}, {335, 100});
    ASSERT_NO_FATAL_FAILURE(createLetterDocument(window));
    ASSERT_NO_FATAL_FAILURE(drawText(QStringLiteral("Søren Ås")));
    const QStringList documents = {"First.lbw", "US Letter Sheets - 1"};
    for (const QString &name : documents)
        ASSERT_FALSE(control("^Labelwright", "document frame", name).isEmpty())
            << name.toStdString();

    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(window, "alt+f", "Exit", "x"));
    ASSERT_FALSE(settledDialog("^Confirmation$").isEmpty());
    click("^Confirmation$", "push button", "Cancel");
    ASSERT_TRUE(waitUntilGone("^Confirmation$")) << "asked about the next document";
    // The File menu opens only once the exit has stopped: a question still to come would show
    // before it.
    ASSERT_TRUE(openMenuFor(window, "alt+f", "Exit"));
    EXPECT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^Confirmation$"}).isEmpty());
    EXPECT_EQ(designer.state(), QProcess::Running);

    // Both still open: leaving again asks about each.
    press(window, {"x"});
    for (int question = 0; question < 2; ++question) {
        const QString asked = settledDialog("^Confirmation$");
        ASSERT_FALSE(asked.isEmpty()) << question;
        click("^Confirmation$", "push button", "No");
        // The next question is another window of the same title.
        EXPECT_TRUE(eventually([&] {
            return !xdotool({"search", "--onlyvisible", "--name", "^Confirmation$"})
                        .split(QLatin1Char('\n'))
                        .contains(asked);
        })) << question;
    }
    ASSERT_TRUE(designer.waitForFinished(kWaitMs)) << designer.readAll().toStdString();
    EXPECT_EQ(designer.exitCode(), 0);
}

// The sample zoomed to 250 % with the zoom box, then a new document made (shown at its own
// zoom) and closed again: the sample is shown as before, at 250 %. Two documents at zooms of their
// own keep them as they take turns, the box showing the active one's.
TEST_F(SeveralDocuments, EachDocumentKeepsItsOwnZoomWhileAnotherOpensClosesAndTakesTurns) {
    QString window;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Første.lbw", window));
    ASSERT_EQ(zoomBox(), "100%");
    ASSERT_NO_FATAL_FAILURE(typeZoom(window, "250"));
    ASSERT_EQ(zoomBox(), "250%");
    const QImage zoomed = settledCanvas();
    ASSERT_FALSE(zoomed.isNull());

    ASSERT_NO_FATAL_FAILURE(createLetterDocument(window));
    const QString created = activeDocument(window, "Første.lbw");
    ASSERT_EQ(created, "US Letter Sheets - 1");
    EXPECT_EQ(zoomBox(), "100%");
    press(window, {"ctrl+w"});
    ASSERT_EQ(activeDocument(window, created), "Første.lbw");
    EXPECT_EQ(zoomBox(), "250%");
    EXPECT_TRUE(canvasComesToShow(zoomed));
    // Escape in the box shows the zoom the document itself holds.
    click("^Labelwright", "combo box", "Zoom Level");
    press(window, {"Escape"});
    EXPECT_EQ(zoomBox(), "250%");

    // A second new document zoomed to 62.5 %; each made active in turn from the Window menu
    // shows its own zoom, the sample last, at 250 % as before.
    ASSERT_NO_FATAL_FAILURE(createLetterDocument(window));
    const QString second = activeDocument(window, "Første.lbw");
    ASSERT_NO_FATAL_FAILURE(typeZoom(window, "62.5"));
    EXPECT_EQ(zoomBox(), "62.5%");
    const std::map<QString, QString> zooms = {{"Første.lbw", "250%"}, {second, "62.5%"}};
    QString active = second;
    for (int turn = 0; turn < 3; ++turn) {
        activateFromWindowMenu(window, turn % 2 + 1);
        const QString now = activeDocument(window, active);
        ASSERT_TRUE(zooms.count(now)) << now.toStdString() << " in turn " << turn;
        EXPECT_EQ(zoomBox(), zooms.at(now)) << now.toStdString() << " in turn " << turn;
        active = now;
    }
    EXPECT_TRUE(canvasComesToShow(zoomed));
}
} // namespace
