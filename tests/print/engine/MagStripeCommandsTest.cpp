// The magnetic-stripe commands of each card-printer family, and how they reach the printed page.
#include "EngineTestSupport.h"
#include "TestSupport.h"

#include "database/clsDBAddress.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsSelectionList.h"
#include "database/modDatabaseClasses.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsTrackData.h"
#include "objects/clsVariableData.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modPrintMagStripe.h"

#include <QFile>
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

    setStripeTracks(*document, "T1", "", "3=3");
    session.stripeCommands.clear();
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false))
        << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(session.stripeCommands, QStringList({"|1T1|", "|33=3|"}));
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

namespace {
// An Evolis card printer (its commands drawn on the card's page, read back from the printed PDF)
// and a card whose stripe takes one track from a source: fixed text, the first customer of a copy
// of the sample database, a counter or an answer typed at print time.
class StripeSources : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modDatabaseClasses::registerDatabaseClasses();
        database = folder.filePath(QStringLiteral("LabelwrightSample.mdb"));
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        clsDocument::setDBSettingsMaker(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<clsDocument> card(bool linked) {
        auto document = makeDocument({.rows = 1, .columns = 1, .leftMargin = 0, .topMargin = 0}, {},
                                     QStringLiteral("Office"));
        document->getPrinterSettings()->setPrinterType(5);
        if (linked) {
            const auto *held =
                dynamic_cast<const clsDocumentDBSettings *>(document->getDBSettings().get());
            clsDBSettings &settings = *held->getSettings();
            clsDBAddress address;
            address.setDataSourceType(1);
            address.setConnectionSettings(database);
            settings.setDBAddress(&address);
            settings.synchronizeForPrinting();
            settings.getPrintSelection()->selectRangeList(QStringLiteral("1"));
        }
        return document;
    }
    static std::shared_ptr<clsTrackData> track(const clsDocument &document, int32_t n) {
        return std::dynamic_pointer_cast<clsIDModules>(document.getIDModules())
            ->getMagStripe()
            ->getTrackData(n);
    }
    QString database;
};
} // namespace

// Every track value is checked against what its track takes, whatever its source: a good value
// reaches the card printer as it stands; a bad fixed text, record value or counter value stops
// the run saying why, with nothing of the stripe sent; a bad answer typed at print time is asked
// for again, never kept as the next proposal, and the same bad answer twice stops the run.
TEST_F(StripeSources, EachSourceSendsWhatItsTrackTakesAndNothingElse) {
    const QString notEncoded =
        QStringLiteral("The magnetic stripe of label 1 cannot be encoded:\r\n%1\r\n\r\n"
                       "Printing has been stopped.");
    const QString track1Set = QStringLiteral("it takes 0-9, A-Z, space and $ ^ ( ) / - only.");
    const QString digits = QStringLiteral("it takes 0-9 and = only.");
    const QString nines(120, u'9');
    struct Case {
        const char *name;
        int32_t track;
        bool linked;
        std::function<void(clsVariableData &)> source;
        QStringList answers;  // typed at print time, in order ("" for Cancel)
        QString sent;         // the command the printer receives; empty when none
        QString told;         // the message that stops the run; empty when it prints
        QString proposedNext; // a prompted track's proposal for the next card
    };
    const auto fixed = [](const char *text) {
        return [text](clsVariableData &d) {
            d.setDataSource(clsVariableData::FixedSource);
            d.setFixedInputData(QString::fromUtf8(text));
        };
    };
    const auto field = [](const char *tag) {
        return [tag](clsVariableData &d) {
            d.setDataSource(clsVariableData::DatabaseSource);
            d.setDBText(QString::fromLatin1(tag));
        };
    };
    const auto counter = [](const char *prefix, int32_t digitCount) {
        return [prefix, digitCount](clsVariableData &d) {
            d.setDataSource(clsVariableData::SerialSource);
            d.getSerialDataProperties()->setPrefix(QString::fromLatin1(prefix));
            d.getSerialDataProperties()->setFixedLength(digitCount);
        };
    };
    const auto prompted = [](clsVariableData &d) {
        d.setDataSource(clsVariableData::PromptedSource);
        d.getPromptedDataProperties()->setFieldName(QStringLiteral("Account?"));
        d.getPromptedDataProperties()->setFieldValue(QStringLiteral("4711"));
    };
    const Case cases[] = {
        {"fixed", 1, false, fixed("B4111^DOE/J"), {}, "|1B4111^DOE/J|", {}, {}},
        {"fixed in small letters",
         1,
         false,
         fixed("first"),
         {},
         {},
         notEncoded.arg("Track 1 cannot encode \"f\", \"i\", \"r\", \"s\", \"t\": " + track1Set),
         {}},
        {"fixed with sentinels",
         2,
         false,
         fixed(";12345?"),
         {},
         {},
         notEncoded.arg("Track 2 cannot encode \";\", \"?\": " + digits),
         {}},
        {"record", 2, true, field("<<PostalCode>>"), {}, "|262701|", {}, {}},
        {"record outside the set",
         1,
         true,
         field("<<LastName>>"),
         {},
         {},
         QStringLiteral("The magnetic stripe of record 1 (field LastName) cannot be encoded:\r\n"
                        "Track 1 cannot encode \"'\", \"r\", \"i\", \"e\", \"n\": ") +
             track1Set + QStringLiteral("\r\n\r\nPrinting has been stopped."),
         {}},
        {"counter", 2, false, counter("", 5), {}, "|200001|", {}, {}},
        {"counter with a prefix",
         2,
         false,
         counter("AB", 5),
         {},
         {},
         notEncoded.arg("Track 2 cannot encode \"A\", \"B\": " + digits),
         {}},
        {"counter longer than the track",
         2,
         false,
         counter("", 40),
         {},
         {},
         notEncoded.arg("Track 2 takes at most 39 characters; the data has 40."),
         {}},
        {"prompt answered, then mended",
         3,
         false,
         prompted,
         {QString::fromUtf8("abc~\xc3\xa9"), nines, QStringLiteral("123=45")},
         "|3123=45|",
         {},
         "123=45"},
        {"prompt answered wrongly twice",
         3,
         false,
         prompted,
         {"12A", "12A"},
         {},
         notEncoded.arg("Track 3 cannot encode \"A\": " + digits),
         "4711"},
        {"prompt cancelled: the track is left empty", 3, false, prompted, {""}, {}, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        QFile::remove(office->keptPdf);
        auto document = card(c.linked);
        const auto t = track(*document, c.track);
        t->setTrackEnabled(true);
        c.source(*t->getVariableData());
        for (const QString &answer : c.answers) {
            if (answer.isEmpty())
                messages->queueCancel();
            else
                messages->queueInput(answer);
        }
        clsPrintEngine engine;
        const bool printed = engine.printPages(document, 0, 0, 0, false, 300, false, false);
        EXPECT_EQ(printed, c.told.isEmpty());
        const QString pdf = keptPdf();
        const QString text = pdf.isEmpty() ? QString() : pdfText(pdf);
        if (!c.sent.isEmpty()) {
            EXPECT_TRUE(text.contains(c.sent)) << text.toStdString();
        }
        // Nothing else reaches the card printer: no track command at all when none is expected.
        EXPECT_EQ(text.count(QLatin1Char('|')), c.sent.isEmpty() ? 0 : 2) << text.toStdString();
        const QString shown = shownTexts().join(QLatin1Char('\n'));
        if (c.told.isEmpty()) {
            EXPECT_FALSE(shown.contains(QStringLiteral("cannot be encoded")))
                << shown.toStdString();
        } else {
            EXPECT_TRUE(shownTexts().contains(c.told)) << shown.toStdString();
        }
        if (!c.answers.isEmpty()) {
            // Each refused answer is offered again to mend, and said why.
            ASSERT_EQ(messages->asked().size(), size_t(c.answers.size()));
            for (qsizetype i = 1; i < c.answers.size(); ++i)
                EXPECT_EQ(messages->asked()[size_t(i)].defaultText, c.answers[i - 1]);
            EXPECT_EQ(t->getVariableData()->getPromptedDataProperties()->getFieldValue().toString(),
                      c.proposedNext);
        }
    }
}

// CUSTOM track data holding a character the card printer's commands use around a track ("~", and
// the family's sentinels) stops the run with the "cannot be encoded" message and nothing of the
// stripe sent: "AB?~2;999" went to a Fargo printer as ~1%AB?~2;999?, an end sentinel and a
// track-2 command inside track 1. An answer typed at print time is refused and asked again.
// Another family's sentinels are data, and reach its printer as they stand.
TEST_F(MagStripeOnThePage, CustomDataKeepsOutWhatThePrintersCommandsUse) {
    const QString notEncoded =
        QStringLiteral("The magnetic stripe of label 1 cannot be encoded:\r\nTrack 1 cannot "
                       "encode %1: the card printer's commands use them to mark the track's "
                       "data.\r\n\r\nPrinting has been stopped.");
    struct Case {
        int32_t printerType;
        const char *data;
        QString sent; // what the printed page carries; empty when refused
        QString told; // the refusal, empty when it prints
    };
    const Case cases[] = {
        {1, "AB?~2;999", {}, notEncoded.arg("\"?\", \"~\", \";\"")},
        {3, "50% off", {}, notEncoded.arg("\"%\"")},
        {0, "A~B", {}, notEncoded.arg("\"~\"")},
        {4, "A|B", {}, notEncoded.arg("\"|\"")},
        {1, "AB-12 x", "~1%AB-12 x?", {}},
        {4, "50%;x?", "|150%;x?|", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        messages->clear();
        QFile::remove(office->keptPdf);
        auto document = cardDocument(c.printerType);
        setStripeTracks(*document, QString::fromLatin1(c.data), "", "");
        const auto track = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules())
                               ->getMagStripe()
                               ->getTrackData(1);
        track->setEncodingStandard(1);
        clsPrintEngine engine;
        EXPECT_EQ(engine.printPages(document, 0, 0, 0, false, 300, false, false), c.told.isEmpty());
        const QString pdf = keptPdf();
        const QString text = pdf.isEmpty() ? QString() : pdfText(pdf);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(text.contains(c.sent)) << text.toStdString();
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        } else {
            EXPECT_FALSE(text.contains(QString::fromLatin1(c.data))) << text.toStdString();
            EXPECT_EQ(shownTexts(), QStringList{c.told});
        }
    }

    // Asked at print time: the answer is refused saying why, and the mended one is sent.
    messages->clear();
    QFile::remove(office->keptPdf);
    auto document = cardDocument(1);
    const auto track = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules())
                           ->getMagStripe()
                           ->getTrackData(1);
    track->setTrackEnabled(true);
    track->setEncodingStandard(1);
    track->getVariableData()->setDataSource(clsVariableData::PromptedSource);
    track->getVariableData()->getPromptedDataProperties()->setFieldName(QStringLiteral("Code"));
    messages->queueInput(QStringLiteral("AB?~2;999"));
    messages->queueInput(QStringLiteral("AB 999"));
    clsPrintEngine engine;
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    EXPECT_EQ(shownTexts(),
              QStringList{"Track 1 cannot encode \"?\", \"~\", \";\": the card printer's commands "
                          "use them to mark the track's data.\r\nType the track's data again, or "
                          "choose Cancel to leave the track empty on this card."});
    EXPECT_TRUE(pdfText(keptPdf()).contains(QStringLiteral("~1%AB 999?")));
}
