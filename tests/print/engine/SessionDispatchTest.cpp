// The session steps go to the back end of the draw context's printer, and the printer object's
// back end takes the document's settings as far as the driver allows.
#include "EngineTestSupport.h"

#include "print/clsPrinterSettings.h"
#include "print/engine/modWPL32.h"

#include <gtest/gtest.h>

using namespace engtest;

namespace {
// Runs the session steps through modLBD with recording back ends to see which one receives them,
// and calls modWPL32 directly to see what reaches the printer object. The steps find their
// document, draw mode and printer in the shared context, so setUpContext comes before them. A test
// that loops over cases sets the context up again for each one.
class SessionDispatch : public EngineTest {
protected:
    // A run's draw context on the document's printer.
    void setUpContext(const std::shared_ptr<clsDocument> &document, int32_t drawMode = 1,
                      int32_t deviceType = 1) {
        context.setDocument(document);
        context.setDrawMode(drawMode);
        // The printer object is read from the settings at this call, so a test that replaces or
        // removes the printer does so first.
        context.getDeviceInfo()->setDrawDevice(deviceType,
                                               document->getPrinterSettings()->getPrinterObject());
    }
    // Every step once, in the order of a run.
    void allSteps() {
        // The steps' answers are ignored here; what counts is the order in which a recorder notes
        // them. Abort and end are both sent, so the routing of each is seen.
        modLBD::lbdStartDoc(&context);
        modLBD::lbdSetCopies(&context);
        modLBD::lbdStartPage(&context);
        modLBD::lbdPaintPicture(&context, QImage(10, 10, QImage::Format_RGB32), 0, 0, 100, 100);
        modLBD::lbdEndPage(&context);
        modLBD::lbdAbortDoc(&context);
        modLBD::lbdEndDoc(&context);
    }
    clsDrawContext context;
};
} // namespace

TEST_F(SessionDispatch, StepsWithoutAContextAnswerFalseAndSendNothing) {
    // Both recorders are in place, so a step sent to either back end would show.
    RecordingBackEnd printer(modLBD::BackEnd::WindowsPrinter, false);
    RecordingBackEnd thermal(modLBD::BackEnd::Thermal, false);
    EXPECT_FALSE(modLBD::lbdStartDoc(nullptr));
    EXPECT_EQ(modLBD::lbdSetCopies(nullptr), 0);
    EXPECT_FALSE(modLBD::lbdStartPage(nullptr));
    EXPECT_FALSE(modLBD::lbdPaintPicture(nullptr, QImage(1, 1, QImage::Format_RGB32), 0, 0, 1, 1));
    EXPECT_FALSE(modLBD::lbdEndPage(nullptr));
    EXPECT_FALSE(modLBD::lbdAbortDoc(nullptr));
    EXPECT_FALSE(modLBD::lbdEndDoc(nullptr));
    EXPECT_TRUE(printer.steps.isEmpty());
    EXPECT_TRUE(thermal.steps.isEmpty());
    EXPECT_EQ(modLBD::getContextDocument(nullptr), nullptr);
    EXPECT_EQ(modLBD::getContextPrinterObject(nullptr), nullptr);
    EXPECT_EQ(modLBD::getContextPrinterType(nullptr), modLBD::kNoPrinter);
}

// The thermal back end needs printer type 6, draw mode 1 and device type 1 together. The last two
// rows keep type 6 and change one of the others, which is enough to send the steps to the Windows
// printer.
TEST_F(SessionDispatch, OnlyAnEpl2PrinterInPrintOutputTakesTheThermalBackEnd) {
    struct Case {
        int32_t printerType, drawMode, deviceType;
        bool thermal;
    };
    const Case cases[] = {
        {6, 1, 1, true},   // EPL2, printing on the printer
        {7, 1, 1, false},  // ZPL2 prints as drawn pages
        {0, 1, 1, false},  // a card printer
        {-1, 1, 1, false}, // a Windows printer
        {6, 0, 1, false},  // design drawing
        {6, 1, 0, false},  // a picture (the preview)
    };
    const auto document = makeDocument({}, {}, QStringLiteral("Office"));
    for (const Case &c : cases) {
        // New recorders for each case start with no steps, while the document and the context
        // carry over.
        RecordingBackEnd printer(modLBD::BackEnd::WindowsPrinter, false);
        RecordingBackEnd thermal(modLBD::BackEnd::Thermal, false);
        // Only the type number in the settings changes between cases; the document and its printer
        // stay the same, so the routing follows this number.
        document->getPrinterSettings()->setPrinterType(c.printerType);
        setUpContext(document, c.drawMode, c.deviceType);
        allSteps();
        const QStringList expected = {"start",    "copies 1", "page", "picture",
                                      "end page", "abort",    "end"};
        // The case's flag picks the recorder that must hold all seven steps in order; the other
        // must stay empty.
        EXPECT_EQ((c.thermal ? thermal : printer).steps, expected) << c.printerType;
        EXPECT_TRUE((c.thermal ? printer : thermal).steps.isEmpty()) << c.printerType;
        EXPECT_EQ(modLBD::getContextPrinterType(&context), c.printerType);
    }
}

TEST_F(SessionDispatch, StartingAJobAppliesWhatTheDriverTakesAndLeavesTheRest) {
    const auto document = makeDocument({.orientation = 2}, {}, QStringLiteral("Office"));
    setUpContext(document);
    const auto settings = document->getPrinterSettings();
    const auto printer = settings->getPrinterObject();
    ASSERT_TRUE(printer);
    // A quality set beforehand shows that the 0 in the settings does not overwrite it.
    printer->setPrintQuality(-4);
    // Numbers the driver lacks do not fail the start: it answers true, the bin reads 7 and the
    // paper 1, and the orientation is still applied.
    settings->setBinNumber(99);   // not a bin of the driver
    settings->setPaperNumber(77); // not a paper of the driver
    settings->setPrintQuality(0); // a resolution stands: the quality is left alone
    EXPECT_TRUE(modWPL32::wpl32StartDoc(&context));
    EXPECT_EQ(printer->paperBin(), 7);
    EXPECT_EQ(printer->paperSize(), 1);
    EXPECT_EQ(printer->printQuality(), -4);
    EXPECT_EQ(printer->orientation(), 2);

    settings->setBinNumber(4);
    settings->setPaperNumber(9);
    settings->setPrintQuality(-2);
    EXPECT_TRUE(modWPL32::wpl32StartDoc(&context));
    EXPECT_EQ(printer->paperBin(), 4);
    EXPECT_EQ(printer->paperSize(), 9);
    EXPECT_EQ(printer->printQuality(), -2);
    // Covers both starts so far: the skipped bin 99 and paper 77 were not reported either.
    EXPECT_TRUE(reportedNames().isEmpty());

    // A paper number beyond 16 bits fails the start and says so.
    settings->setPaperNumber(40000);
    // 40000 is above 32767, the largest signed 16-bit number. Paper 77 fits and is merely skipped,
    // but this one fails the start, and the printer keeps paper 9 from the start before.
    EXPECT_FALSE(modWPL32::wpl32StartDoc(&context));
    EXPECT_EQ(reportedNames(), QStringList{"wpl32StartDoc"});
    EXPECT_EQ(printer->paperSize(), 9);
}

TEST_F(SessionDispatch, CopiesAreTheSmallerOfTheDuplicatesAndTheDriversLargest) {
    struct Case {
        int32_t maxCopies, duplicates, answer;
    };
    // The limit below, above and equal to the duplicates: 12 duplicates with a limit of 10 give
    // 10, and 5 give 5.
    const Case cases[] = {{1, 5, 1}, {10, 5, 5}, {10, 10, 10}, {10, 12, 10}};
    for (const Case &c : cases) {
        office->caps->maxCopies = c.maxCopies;
        // The limit is changed before the reset and the new document, so each case works with a
        // printer set up under its own limit.
        spooler::resetPrinters();
        const auto document = makeDocument({}, {}, QStringLiteral("Office"));
        setUpContext(document);
        context.getPrintContext()->setNumDuplicateCopies(c.duplicates);
        EXPECT_EQ(modWPL32::wpl32SetCopies(&context), c.answer)
            << c.maxCopies << " " << c.duplicates;
        // The answer is also what the printer object is left set to.
        EXPECT_EQ(document->getPrinterSettings()->getPrinterObject()->copies(), c.answer);
    }
}

TEST_F(SessionDispatch, ADocumentWithoutAPrinterHasNoSession) {
    const auto document = makeDocument({}, {}, QStringLiteral("Office"));
    // Removed before setUpContext, so the context's device gets a null printer too. Each step then
    // answers false, or 0 for the copies, and reports no error.
    document->getPrinterSettings()->setPrinterObject(nullptr);
    setUpContext(document);
    EXPECT_FALSE(modWPL32::wpl32StartDoc(&context));
    EXPECT_EQ(modWPL32::wpl32SetCopies(&context), 0);
    EXPECT_FALSE(modWPL32::wpl32StartPage(&context));
    EXPECT_FALSE(modWPL32::wpl32EndPage(&context));
    EXPECT_FALSE(modWPL32::wpl32AbortDoc(&context));
    EXPECT_FALSE(modWPL32::wpl32EndDoc(&context));
    EXPECT_TRUE(reportedNames().isEmpty());
}
