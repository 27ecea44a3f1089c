// The magnetic-stripe commands of each card-printer family, and how they reach the printed page.
#include "EngineTestSupport.h"

#include "print/clsPrinterSettings.h"
#include "print/engine/modPrintMagStripe.h"

#include <gtest/gtest.h>

using namespace engtest;
using namespace modPrintMagStripe;

namespace {
struct CommandCase {
    int32_t printerType, track;
    const char *text;
    int32_t coercivity;
    const char *command;
};
const CommandCase kCommands[] = {
    {1, 1, "B123", 1, "~1%B123?"}, // Fargo
    {1, 2, "123=456", 1, "~2;123=456?"},
    {1, 3, "9", 0, "~3;9?"},
    {0, 3, "789", 1, "~3789\r\n"},   // Zebra/Eltron card
    {10, 1, "A", 1, "~1A\r\n"},      // Javelin
    {2, 1, "ABC", 0, "~1,COEL,ABC"}, // Ultra Magicard
    {2, 1, "ABC", 1, "~1,COEH,ABC"},
    {2, 2, "ABC", 5, "~2,ABC"},
    {3, 1, "ABC", 1, "~1%ABC?"}, // Datacard
    {3, 2, "ABC", 1, "~2;ABC?"},
    {4, 1, "ABC", 1, "|1ABC|"}, // Matica
    {5, 3, "ABC", 0, "|3ABC|"}, // Evolis
    {6, 1, "ABC", 1, ""},       // EPL2, ZPL2, no printer and Windows printers get nothing
    {7, 1, "ABC", 1, ""},
    {8, 1, "ABC", 1, ""},
    {-1, 1, "ABC", 1, ""},
};
} // namespace

TEST(MagStripeCommands, EachFamilyWrapsTheTrackInItsOwnDelimiters) {
    for (const CommandCase &c : kCommands)
        EXPECT_EQ(
            getTrackCommand(c.track, c.printerType, QString::fromLatin1(c.text), c.coercivity),
            QString::fromLatin1(c.command))
            << c.printerType << " track " << c.track;
    for (const int32_t type : {0, 1, 2, 3, 4, 5, 10}) {
        EXPECT_EQ(getTrackStart(0, type, 1), QString()) << type;
        EXPECT_EQ(getTrackStart(4, type, 1), QString()) << type;
    }
}

namespace {
class MagStripeOnThePage : public EngineTest {
protected:
    std::shared_ptr<clsDocument> cardDocument(int32_t printerType) {
        auto document = makeDocument({.rows = 1, .columns = 1, .leftMargin = 0, .topMargin = 0}, {},
                                     QStringLiteral("Office"));
        document->getPrinterSettings()->setPrinterType(printerType);
        return document;
    }
};
} // namespace

TEST_F(MagStripeOnThePage, OnlyTheEnabledTracksAreSentInTrackOrder) {
    RecordingBackEnd session;
    auto document = cardDocument(5);
    setStripeTracks(*document, "", "123", "");
    clsPrintEngine engine;
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    EXPECT_EQ(session.stripeCommands, QStringList{"|2123|"});

    setStripeTracks(*document, "T1", "", "T3");
    session.stripeCommands.clear();
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    EXPECT_EQ(session.stripeCommands, QStringList({"|1T1|", "|3T3|"}));
}

TEST_F(MagStripeOnThePage, ReadersFindTheCommandsInThePrintedPage) {
    struct Case {
        int32_t printerType;
        QStringList lines;
    };
    // The Fargo family as printed lines, the others drawn at the page's origin.
    const Case cases[] = {{1, {"~1%B123?", "~2;123=456?"}},
                          {3, {"~1%B123?", "~2;123=456?"}},
                          {4, {"|1B123|", "|2123=456|"}}};
    for (const Case &c : cases) {
        auto document = cardDocument(c.printerType);
        setStripeTracks(*document, "B123", "123=456", "");
        clsPrintEngine engine;
        ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
        const QString text = pdfText(keptPdf());
        for (const QString &line : c.lines)
            EXPECT_TRUE(text.contains(line)) << c.printerType << ": " << text.toStdString();
    }
}

TEST_F(MagStripeOnThePage, PrintersWithoutAnEncoderGetNoCommand) {
    for (const int32_t type : {6, 7, 8, -1}) {
        RecordingBackEnd session;
        auto document = cardDocument(type);
        setStripeTracks(*document, "ABC", "DEF", "GHI");
        clsDrawContext context;
        context.setDocument(document);
        context.setDrawMode(1);
        encodeMagStripeTracks(&context, "ABC", "DEF", "GHI", 1);
        EXPECT_TRUE(session.stripeCommands.isEmpty()) << type;
    }
}

TEST_F(MagStripeOnThePage, AnUnknownPrinterTypeSendsTheZebraForm) {
    RecordingBackEnd session;
    clsDrawContext context; // no document: the type cannot be read
    context.setDrawMode(1);
    encodeMagStripeTracks(&context, "", "", "789", 1);
    EXPECT_EQ(session.stripeCommands, QStringList{"~3789\r\n"});
}
