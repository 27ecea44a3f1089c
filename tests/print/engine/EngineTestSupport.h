// What the print engine suites share: a back end that records a print session (its steps, the
// labels at their cells, the magnetic-stripe commands) while the printer object of a printer of
// the tests' own making still draws, documents of a chosen label stock, print options and
// objects, and the stop test of a run.
#pragma once
#include "../../document/DocumentTestSupport.h"
#include "../FakePrinters.h"

#include "document/clsDocument.h"
#include "platform/ui/ScriptedMessageService.h"
#include "print/engine/IPrintSessionBackEnd.h"
#include "print/engine/clsPrintEngine.h"
#include "print/engine/modLBDSession.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engtest {

// Installed as one kind of back end while it lives. It records every step and, unless told
// otherwise, hands it on to the built-in Windows-printer back end so that the printer object
// draws as in a real run.
class RecordingBackEnd : public IPrintSessionBackEnd {
public:
    explicit RecordingBackEnd(modLBD::BackEnd kind = modLBD::BackEnd::WindowsPrinter,
                              bool forward = true);
    ~RecordingBackEnd() override;
    RecordingBackEnd(const RecordingBackEnd &) = delete;
    RecordingBackEnd &operator=(const RecordingBackEnd &) = delete;

    bool startDoc(clsDrawContext *context) override;
    int32_t setCopies(clsDrawContext *context) override;
    bool startPage(clsDrawContext *context) override;
    bool paintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                      double width, double height) override;
    bool endPage(clsDrawContext *context) override;
    bool abortDoc(clsDrawContext *context) override;
    bool endDoc(clsDrawContext *context) override;
    void labelPlaced(clsDrawContext *context, const PrintedLabel &label) override;
    void stripeCommandSent(clsDrawContext *context, const QString &command) override;

    // The session in order: "start", "copies N" (what the back end answered), "page",
    // "label <sequence>", "picture", "stripe <command>", "end page", "abort", "end".
    QStringList steps;
    std::vector<PrintedLabel> labels;
    std::vector<QImage> pictures; // painted pictures, in order
    QStringList stripeCommands;
    // Knobs: the copies answered when not forwarding, and steps made to fail.
    int32_t copiesAnswer = 1;
    bool failEndDoc = false;
    int failStartPageAt = 0; // the n-th startPage (from 1) fails; 0: none

    // Only the steps among the given kinds ("start", "page", ...), labels left out unless asked.
    QStringList stepsOf(const QStringList &kinds) const;

private:
    modLBD::BackEnd m_kind;
    bool m_forward;
    int m_startPages = 0;
};

// The stop test of every run while it lives.
class StopTestScope {
public:
    explicit StopTestScope(clsPrintEngine::StopTest test);
    ~StopTestScope();
    StopTestScope(const StopTestScope &) = delete;
    StopTestScope &operator=(const StopTestScope &) = delete;
};

// A label stock, print options and objects of a test document.
struct Layout {
    int32_t rows = 3, columns = 2;
    double labelWidth = 3500, labelHeight = 2000;
    double leftMargin = 500, topMargin = 500, rowSeparation = 0, columnSeparation = 250;
    double pageWidth = 8500, pageHeight = 11000;
    int32_t orientation = 1, alignment = 0;
};
struct Options {
    int32_t copies = 1, start = 0, order = 0, direction = 0;
    bool pageBreak = false;
};

// The object type under which the fake label object of the document suites is made here (the
// real label objects keep their own types).
inline constexpr int32_t kFakeObjectType = 90;

// A document of the layout and options printing on the installed printer of that name, whose
// front layer holds one fake rectangle (named "static") unless told otherwise.
std::shared_ptr<clsDocument> makeDocument(const Layout &layout, const Options &options,
                                          const QString &printerName);
// A fake object added at the front of the side's current layer.
doctest::FakeObject *addFake(clsDocument &document, const QString &name, int32_t x, int32_t y,
                             int32_t width, int32_t height, int32_t side = 0);
doctest::FakeObject *fakeNamed(const clsDocument &document, const QString &name, int32_t side = 0);
// Enables the stripe's tracks with fixed texts ("" leaves a track disabled).
void setStripeTracks(clsDocument &document, const QString &track1, const QString &track2,
                     const QString &track3, int32_t coercivity = 1);

// Every suite's fixture: the label objects registered, messages answered and recorded, and one
// sheet printer "Office" (Letter with margins, copies up to 10, two-sided) whose drawn jobs are
// kept as PDF files.
// The text zxing-cpp reads of a symbol of the format in a printed picture; empty when none.
inline QString readSymbol(const QImage &image, ZXing::BarcodeFormat format) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryDownscale(false); // its downscaling can abort on an internal assertion
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The procedures reported to the error reporter, and every message text shown.
    QStringList reportedNames() const;
    QStringList shownTexts() const;
    // The PDF of the office printer's last job ("" until one was kept).
    QString keptPdf() const;

    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<lwtest::FakeDriver> office;
    std::unique_ptr<lwtest::FakePrinters> printers;
    QTemporaryDir folder;
};

// What a PDF holds, through poppler's tools: its text, its pages as pictures at a resolution,
// its fonts ("name type emb" lines).
QString pdfText(const QString &pdfPath);
std::vector<QImage> pdfPages(const QString &pdfPath, int dpi);
QString pdfFonts(const QString &pdfPath);

} // namespace engtest
