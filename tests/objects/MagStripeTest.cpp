// The magnetic stripe, its tracks and the card modules that hold it: defaults against missing
// keys, records and their nesting, the questions that only enabled tracks answer, the prompts
// asked while a card is printed, what reaches the card printer's encoder, and serial starts.
#include "MemoryRecords.h"
#include "ShapeTestSupport.h"

#include "foundation/clsArrayList.h"
#include "graphics/clsBoundingBox.h"
#include "objects/IMagStripeEncoder.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "objects/clsTrackData.h"

#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class MagStripe : public ShapeTest {};

// Installs itself as the card printer's encoder and records what it is handed.
class RecordingEncoder final : public IMagStripeEncoder {
public:
    // The encoder is a global hook that holds a plain pointer to this object. It must exist before
    // a card is printed, and the destructor clears the hook so that a later test does not call an
    // object that is gone.
    RecordingEncoder() { modMagStripeEncoder::install(this); }
    ~RecordingEncoder() override { modMagStripeEncoder::install(nullptr); }
    // Copying is ruled out because destroying a copy would clear the hook while the original is
    // still in use.
    RecordingEncoder(const RecordingEncoder &) = delete;
    RecordingEncoder &operator=(const RecordingEncoder &) = delete;
    void encodeMagStripeTracks(clsDrawContext *, const QString &track1, const QString &track2,
                               const QString &track3, int32_t coercivity) override {
        // One line per card: the three tracks and then the coercivity, parted by bars. A track
        // sent as empty text leaves nothing between its bars, as in "FIRST|12345||0".
        sent << QStringLiteral("%1|%2|%3|%4").arg(track1, track2, track3).arg(coercivity);
    }
    QStringList sent;
};

// The records the document's database settings would fetch for printing.
class Records final : public IDBRecordsForPrinting {
public:
    // Each call builds a fresh set with one text field, "Account", and one row, so reading one set
    // does not move the position in another.
    std::shared_ptr<IDBRecords> getDBRecordsetForPrinting() const override {
        return std::make_shared<objtest::MemoryRecords>(
            std::vector<objtest::MemoryRecords::Field>{{"Account", objtest::Text}},
            std::vector<std::vector<QVariant>>{{QStringLiteral("4711")}});
    }
};

// Switches a track on and puts the value where its data source looks for it. For a prompted source
// the value is the text offered in the input box, and the prompt is built from the track number,
// as in "Track 1?". Other sources, serial ones among them, ignore the value and are set up by the
// test itself.
void enable(clsMagStripe &stripe, int32_t track, int32_t source, const QString &value = {}) {
    // The track must be 1, 2 or 3: the stripe returns null for 0 and 4, and the pointer is used
    // unchecked here.
    const auto t = stripe.getTrackData(track);
    t->setTrackEnabled(true);
    const auto data = t->getVariableData();
    data->setDataSource(source);
    switch (source) {
    case clsVariableData::FixedSource:
        data->setFixedInputData(value);
        break;
    case clsVariableData::DatabaseSource:
        data->setDBText(value);
        break;
    case clsVariableData::PromptedSource:
        data->getPromptedDataProperties()->setFieldName(QStringLiteral("Track %1?").arg(track));
        data->getPromptedDataProperties()->setFieldValue(value);
        break;
    default:
        break;
    }
}

void printCard(clsMagStripe &stripe) {
    Canvas canvas;
    // Draw mode 1 is the printing of a card: the stripe asks its prompts and calls the encoder.
    // Without it, drawing takes the design view's path and paints the placeholder.
    canvas.context.setDrawMode(1);
    stripe.draw(&canvas.context);
}
} // namespace

TEST_F(MagStripe, TracksWriteTheirDefaultsAndReadMissingKeysAsFalseOrZero) {
    const clsTrackData fresh;
    EXPECT_EQ(fresh.writeObject(),
              "<TrackData><TrackEnabled>False</TrackEnabled>\r\n<BitsPerInch>75</BitsPerInch>\r\n"
              "<EncodingStandard>0</EncodingStandard>\r\n" +
                  clsVariableData().writeObject() + "</TrackData>\r\n");

    struct Case {
        const char *text;
        bool enabled;
        int32_t bitsPerInch, standard;
    };
    // The flag is true only for the word "true", in upper or lower case and with spaces around it
    // allowed; "yes" and an empty element are false. A bit density with a fraction is rounded,
    // 75.5 to 76.
    const Case cases[] = {
        {"", false, 0, 0}, // not the creation defaults
        {"<BitsPerInch>210</BitsPerInch>", false, 210, 0},
        {"<TrackEnabled>TRUE</TrackEnabled><EncodingStandard>1</EncodingStandard>", true, 0, 1},
        {"<TrackEnabled>  true </TrackEnabled>", true, 0, 0},
        {"<TrackEnabled>False</TrackEnabled>", false, 0, 0},
        {"<TrackEnabled>yes</TrackEnabled>", false, 0, 0},
        {"<TrackEnabled></TrackEnabled><BitsPerInch>75.5</BitsPerInch>", false, 76, 0},
    };
    for (const Case &c : cases) {
        clsTrackData track;
        // Switched on beforehand, so the cases that expect false prove that reading clears the
        // flag when the key is missing. The density likewise falls from its initial 75 to 0.
        track.setTrackEnabled(true);
        track.readObject(QString::fromLatin1(c.text));
        EXPECT_EQ(track.isTrackEnabled(), c.enabled) << c.text;
        EXPECT_EQ(track.getBitsPerInch(), c.bitsPerInch) << c.text;
        EXPECT_EQ(track.getEncodingStandard(), c.standard) << c.text;
    }
}

TEST_F(MagStripe, TracksAreDeepCopiesAndRoundTrip) {
    clsTrackData source;
    source.setTrackEnabled(true);
    source.setBitsPerInch(210);
    source.setEncodingStandard(1);
    // Percent sign, caret and angle brackets are ordinary track data, and the value must come
    // through a record that itself uses angle brackets for its tags.
    source.getVariableData()->setFixedInputData(QStringLiteral("%B4711^<NAME>?"));
    clsTrackData copy;
    copy.assignObject(source);
    // Changed only after the copy was made: if both tracks shared one data source, the copy would
    // now read "changed".
    source.getVariableData()->setFixedInputData(QStringLiteral("changed"));
    EXPECT_EQ(copy.getVariableData()->getFixedInputData(), "%B4711^<NAME>?");
    clsTrackData read;
    read.readObject(copy.writeObject());
    EXPECT_EQ(read.writeObject(), copy.writeObject());

    // Held from before the reset, so the checks below can tell an object that was reset in place
    // from one that was replaced. Code that keeps this pointer sees the defaults after the call.
    const auto own = copy.getVariableData();
    std::shared_ptr<clsVariableData> none;
    copy.setVariableData(none); // back to the defaults, the new source handed back
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(copy.getVariableData(), own); // the track keeps its own object
    EXPECT_EQ(own->writeObject(), clsVariableData().writeObject());
}

TEST_F(MagStripe, ANewStripeAsksForNothingAndShowsItsPlaceholder) {
    clsMagStripe stripe;
    EXPECT_EQ(stripe.getCoercivity(), 1);
    EXPECT_FALSE(stripe.isAnyTrackEnabled());
    Records records;
    EXPECT_FALSE(stripe.isSerialized() || stripe.isAutoGenerated() ||
                 stripe.isLinkedWithDB(&records) || stripe.containsAnyDBField() ||
                 stripe.requiresPrompting() || stripe.needsSerialUpdate(1));
    EXPECT_EQ(stripe.getNumberOfPrompts(), 0);
    // With nothing to ask, the list is empty but not null, so callers can count its items without
    // a check.
    ASSERT_NE(stripe.getPrompts(), nullptr);
    EXPECT_EQ(stripe.getPrompts()->getNumberOfItems(), 0);

    Canvas canvas;
    stripe.setLeft(100);
    stripe.setTop(300);
    stripe.setWidth(800);
    stripe.setHeight(200);
    stripe.draw(&canvas.context); // design view: a black box, tracks or not
    // The box covers x 100 to 900 and y 300 to 500. The first point is its centre and the second
    // lies 100 mils above it.
    EXPECT_EQ(canvas.colorAt(500, 400), 0u);
    EXPECT_FALSE(canvas.isInkedAt(500, 200));
    // A null context must simply be ignored; this step has no expectation of its own and passes
    // when the test gets beyond it.
    stripe.draw(nullptr);
    EXPECT_FALSE(stripe.isRectOnObject(nullptr));
    EXPECT_EQ(stripe.getTrackData(0), nullptr);
    EXPECT_EQ(stripe.getTrackData(4), nullptr);
    // The region is one less than the box in each direction, 799 x 199 for 800 x 200, whereas a
    // line's region is as large as its box.
    EXPECT_EQ(stripe.getWin32Region()->boundingRect(), QRect(100, 300, 799, 199));
}

TEST_F(MagStripe, OnlyEnabledTracksAnswerTheQuestions) {
    clsMagStripe stripe;
    enable(stripe, 2, clsVariableData::DatabaseSource, QStringLiteral("<<Account>>"));
    enable(stripe, 1, clsVariableData::PromptedSource, QStringLiteral("typed"));
    // The track keeps its prompted source and its text; only the flag changes. The answers below
    // therefore depend on the flag and not on a missing prompt.
    stripe.getTrackData(1)->setTrackEnabled(false);
    Records records;
    EXPECT_TRUE(stripe.isLinkedWithDB(&records));
    EXPECT_TRUE(stripe.containsDBField(QStringLiteral("Account")));
    EXPECT_FALSE(stripe.requiresPrompting());
    EXPECT_EQ(stripe.getNumberOfPrompts(), 0);
    // Must be in place before the card is printed, since it only records calls made while it is
    // installed.
    RecordingEncoder encoder;
    printCard(stripe);
    EXPECT_TRUE(messages->asked().empty()); // no input box for a disabled track
    // The card still leads to one call with all three tracks in it; a disabled track does not
    // shift the others to another position.
    ASSERT_EQ(encoder.sent.size(), 1);
    EXPECT_TRUE(encoder.sent[0].startsWith("|")); // the disabled track goes as the empty text
}

TEST_F(MagStripe, PromptedTracksAreAskedInTrackOrderForEveryCard) {
    clsMagStripe stripe;
    // Track 3 is set up before track 1, so the order of the prompts below can only come from the
    // track numbers. Track 2 is enabled as well, but its fixed data needs no prompt, which leaves
    // two.
    enable(stripe, 3, clsVariableData::PromptedSource, QStringLiteral("3"));
    enable(stripe, 1, clsVariableData::PromptedSource, QStringLiteral("ONE"));
    enable(stripe, 2, clsVariableData::FixedSource, QStringLiteral("12345"));
    stripe.setCoercivity(0);
    EXPECT_EQ(stripe.getNumberOfPrompts(), 2);
    // Items count from 1, so item 2 belongs to track 3. The comparison is of addresses: the list
    // holds the tracks' own settings, and an answer stored through it reaches the track.
    const auto prompts = stripe.getPrompts();
    ASSERT_EQ(prompts->getNumberOfItems(), 2);
    // The tracks' own prompt settings, in track order.
    EXPECT_EQ(prompts->getItem(1).get(),
              stripe.getTrackData(1)->getVariableData()->getPromptedDataProperties());
    EXPECT_EQ(prompts->getItem(2).get(),
              stripe.getTrackData(3)->getVariableData()->getPromptedDataProperties());

    RecordingEncoder encoder;
    // Queued replies are used up in the order of the input boxes: the text goes to track 1 and the
    // Cancel to track 3.
    messages->queueInput(QStringLiteral("  FIRST  "));
    messages->queueCancel();
    printCard(stripe);
    ASSERT_EQ(messages->asked().size(), 2u);
    EXPECT_EQ(messages->asked()[0].title, "Track 1 Data");
    EXPECT_EQ(messages->asked()[0].prompt, "Track 1?");
    EXPECT_EQ(messages->asked()[0].defaultText, "ONE");
    EXPECT_EQ(messages->asked()[1].title, "Track 3 Data");
    // Answers are trimmed; Cancel stores the empty text, and that track is not encoded.
    EXPECT_EQ(encoder.sent, QStringList{"FIRST|12345||0"});

    // Both tracks are asked again although track 1 already holds an answer, which brings the count
    // from 2 to 4. The reply "3" fills track 3 again after the Cancel had emptied it.
    messages->queueInput(QStringLiteral("AGAIN"));
    messages->queueInput(QStringLiteral("3"));
    printCard(stripe); // the next card asks again
    EXPECT_EQ(messages->asked().size(), 4u);
    EXPECT_EQ(encoder.sent.last(), "AGAIN|12345|3|0");
}

TEST_F(MagStripe, SerialStartsAdvanceOnEnabledTracksOnly) {
    clsMagStripe stripe;
    for (int32_t track : {1, 2}) {
        enable(stripe, track, clsVariableData::SerialSource);
        // Both tracks get the same start and the same update flag, so being enabled is the only
        // difference between them when the position is set.
        auto serial = stripe.getTrackData(track)->getVariableData()->getSerialDataProperties();
        serial->setStart(QStringLiteral("100"));
        serial->setUpdateStart(true);
    }
    stripe.getTrackData(2)->setTrackEnabled(false);
    EXPECT_TRUE(stripe.isSerialized());
    EXPECT_TRUE(stripe.needsSerialUpdate(1));
    // Property 10 takes a position counted from 1, so the start moves by 5 - 1 = 4 steps. The
    // answer is true because an enabled track's start has changed.
    EXPECT_TRUE(stripe.setProperty(10, 5));
    // Counting by 1 from 100, position 5 shows 104: the new start.
    EXPECT_EQ(stripe.getTrackData(1)->getVariableData()->getSerialDataProperties()->getStart(),
              "104");
    EXPECT_EQ(stripe.getTrackData(2)->getVariableData()->getSerialDataProperties()->getStart(),
              "100");
    EXPECT_FALSE(stripe.setProperty(10, QStringLiteral("not a position")));
    clsMagStripe plain;
    EXPECT_FALSE(plain.setProperty(10, 5)); // no track's start moved: nothing to save
    EXPECT_FALSE(plain.setProperty(3, 1));
    // Property 10 can be set, yet it reads as false and is not editable: setting it acts on the
    // serial starts and stores no value that could be read back.
    for (int id : {0, 5, 10}) {
        EXPECT_EQ(plain.getProperty(id), QVariant(false));
        EXPECT_FALSE(plain.isPropertyEditable(id));
    }
}

TEST_F(MagStripe, TheCardModulesNestTheStripesRecordAndKeepTheirStripe) {
    clsIDModules modules;
    // Kept for the whole test, to show that assigning another stripe fills this same object and
    // leaves pointers to it valid.
    const auto stripe = modules.getMagStripe();
    EXPECT_EQ(modules.getSaveTag(), "IDModules");
    // The stripe's record brings its own "MagStripe" element and the modules wrap it in another of
    // the same name, so the tag appears twice in a row.
    const QString own = stripe->writeObject();
    EXPECT_EQ(modules.writeObject(),
              "<IDModules><MagStripe>" + own + "</MagStripe>\r\n\r\n</IDModules>\r\n");
    EXPECT_TRUE(own.startsWith("<MagStripe><Coercivity>1</Coercivity>\r\n<BoundingBox>"));
    EXPECT_TRUE(own.contains("</BoundingBox>\r\n\r\n<Track1Data><TrackData>"));

    clsMagStripe other;
    other.setCoercivity(0);
    other.setLeft(40);
    other.setWidth(3370);
    enable(other, 2, clsVariableData::FixedSource, QStringLiteral("1234"));
    // Null is ignored: the stripe keeps its coercivity of 1 instead of being reset or dropped.
    modules.assignMagStripe(nullptr);
    EXPECT_EQ(stripe->getCoercivity(), 1);
    modules.assignMagStripe(&other);
    EXPECT_EQ(modules.getMagStripe(), stripe); // the same object, now a copy of the other
    EXPECT_EQ(stripe->writeObject(), other.writeObject());
    // Changing the source afterwards must not reach the modules' stripe, so the copy includes the
    // data inside each track.
    other.getTrackData(2)->getVariableData()->setFixedInputData(QStringLiteral("9"));
    EXPECT_EQ(stripe->getTrackData(2)->getVariableData()->getFixedInputData(), "1234");

    clsIDModules read;
    read.readObject(modules.writeObject());
    EXPECT_EQ(read.writeObject(), modules.writeObject());
    EXPECT_EQ(read.getPrompts()->getNumberOfItems(), 0);
    EXPECT_TRUE(read.getMagStripe()->getTrackData(2)->isTrackEnabled());

    // A stripe record without "Coercivity" reads 0 (low), not the creation default.
    clsIDModules older;
    // The doubled "MagStripe" tag is the form the modules write, and the stripe's own record is
    // the inner one.
    older.readObject("<IDModules><MagStripe><MagStripe><BoundingBox><X>1</X></BoundingBox>"
                     "</MagStripe></MagStripe></IDModules>");
    EXPECT_EQ(older.getMagStripe()->getCoercivity(), 0);
    EXPECT_EQ(older.getMagStripe()->getLeft(), 1);
}

// What a track takes from a record: its characters and its length under ISO, and the printable
// ASCII characters up to 255 under CUSTOM, but for those the card printer's commands use around a
// track ("~" and the family's sentinels); the longest value fits and one more character does not.
TEST_F(MagStripe, ATrackTakesItsOwnCharactersUpToItsLength) {
    struct Case {
        int32_t track, standard;
        QString text;
        const char *reason;      // "" when the track encodes the text as it stands
        int32_t printerType = 8; // no printer: no commands
    };
    // Characters that do not fit are named once each, in the order they first appear: "%Ab?%"
    // gives "%", "b" and "?". The text "%b?~ 12|" returns with several printer types because the
    // refused set depends on the type: type 1 refuses "%", "?" and "~", types 0 and 2 only "~",
    // type 5 "~" and "|", and types 6 and -1 nothing. In the last case the accented letter counts
    // as one character, and the tab is shown by name.
    const Case cases[] = {
        {1, 0, QString(78, u'A'), ""},
        {1, 0, QString(79, u'A'), "Track 1 takes at most 78 characters; the data has 79."},
        {1, 0, QStringLiteral("B4111^DOE/J (X)$-"), ""},
        {1, 0, QStringLiteral("%Ab?%"),
         "Track 1 cannot encode \"%\", \"b\", \"?\": it takes 0-9, A-Z, space and $ ^ ( ) / - "
         "only."},
        {2, 0, QString(39, u'7'), ""},
        {2, 0, QString(40, u'7'), "Track 2 takes at most 39 characters; the data has 40."},
        {3, 0, QString(106, u'='), ""},
        {3, 0, QString(107, u'='), "Track 3 takes at most 106 characters; the data has 107."},
        {3, 0, QStringLiteral("12 34"), "Track 3 cannot encode \" \": it takes 0-9 and = only."},
        {2, 1, QStringLiteral("%b?~ 12|"), ""},
        {2, 1, QStringLiteral("%b?~ 12|"),
         "Track 2 cannot encode \"%\", \"?\", \"~\": the card "
         "printer's commands use them to mark the track's data.",
         1},
        {1, 1, QStringLiteral("AB?~2;999"),
         "Track 1 cannot encode \"?\", \"~\", \";\": the card "
         "printer's commands use them to mark the track's data.",
         3},
        {1, 1, QStringLiteral("%b?~ 12|"),
         "Track 1 cannot encode \"~\": the card printer's "
         "commands use them to mark the track's data.",
         0},
        {1, 1, QStringLiteral("%b?~ 12|"),
         "Track 1 cannot encode \"~\": the card printer's "
         "commands use them to mark the track's data.",
         2},
        {1, 1, QStringLiteral("%b?~ 12|"),
         "Track 1 cannot encode \"~\", \"|\": the card "
         "printer's commands use them to mark the track's data.",
         5},
        {3, 1, QStringLiteral("%;?| A"), "", 10},
        {1, 1, QStringLiteral("%b?~ 12|"), "", 6},
        {1, 1, QStringLiteral("%b?~ 12|"), "", -1},
        {2, 1, QString(255, u'x'), ""},
        {2, 1, QString(256, u'x'), "Track 2 takes at most 255 characters; the data has 256."},
        {1, 1, QString::fromUtf8("caf\xc3\xa9\t"),
         "Track 1 cannot encode \"\xc3\xa9\", \"[[HT]]\": it takes printable ASCII characters "
         "only."},
    };
    for (const Case &c : cases) {
        // The track does not know its own number, so that is passed in together with the text and
        // the printer type. Only the encoding standard comes from the object, and an empty answer
        // means that the text can be encoded.
        clsTrackData track;
        track.setEncodingStandard(c.standard);
        EXPECT_EQ(track.whyNotEncodable(c.track, c.text, c.printerType).toStdString(),
                  std::string(c.reason))
            << c.track << " " << c.standard << " " << c.text.toStdString();
    }
}
