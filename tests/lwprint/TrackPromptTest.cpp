// The magnetic stripe's prompted tracks in lwprint: asked on the console where someone can
// answer there; the stored answer kept for input that is not a terminal, in batch files and at
// silent verbosity.
#include "CLTestSupport.h"
#include "lwprint/modCLConsole.h"
#include "lwprint/modCLParser.h"

#include "graphics/clsDrawContext.h"
#include "objects/clsMagStripe.h"
#include "objects/clsTrackData.h"

using namespace lwtest;

namespace {
class TrackPrompt : public CLTest {
protected:
    void SetUp() override {
        CLTest::SetUp();
        const auto data = stripe.getTrackData(2)->getVariableData();
        stripe.getTrackData(2)->setTrackEnabled(true);
        data->setDataSource(clsVariableData::PromptedSource);
        data->getPromptedDataProperties()->setFieldName(QStringLiteral("Account?"));
        data->getPromptedDataProperties()->setFieldValue(QStringLiteral("4711"));
    }
    // The card printed: the stripe asks for its prompted tracks.
    void printCard() {
        clsDrawContext context;
        context.setDrawMode(1);
        stripe.draw(&context);
    }
    QString answer() const {
        return stripe.getTrackData(2)
            ->getVariableData()
            ->getPromptedDataProperties()
            ->getFieldValue()
            .toString();
    }
    clsMagStripe stripe;
};
} // namespace

TEST_F(TrackPrompt, OnATerminalTheTrackIsAskedOnTheConsole) {
    console->inputTerminal = true;
    struct Case {
        std::optional<QString> typed; // none: the end of the input
        const char *stored;
    };
    const Case cases[] = {
        {QStringLiteral("  0815 "), "0815"}, // trimmed
        {QString(), "0815"},                 // an empty line takes the proposed answer
        {std::nullopt, ""},                  // the end of the input cancels
    };
    for (const Case &c : cases) {
        console->output.clear();
        if (c.typed) console->input.push_back(*c.typed);
        const QString proposed = answer();
        printCard();
        EXPECT_EQ(console->output, "\nTrack 2 Data: Account? [" + proposed + "] ");
        EXPECT_EQ(answer(), c.stored);
    }
    EXPECT_EQ(console->hidden, (std::vector<bool>{false, false, false})); // answers are echoed
}

TEST_F(TrackPrompt, WithoutSomeoneToAnswerTheStoredAnswerIsKept) {
    // Input that is not a terminal (a pipe, a file, a scheduler).
    console->input.push_back(QStringLiteral("from a pipe"));
    printCard();
    EXPECT_EQ(answer(), "4711");
    EXPECT_EQ(console->output, "");
    EXPECT_EQ(console->input.size(), 1u); // nothing read

    // Silent verbosity on a terminal.
    console->inputTerminal = true;
    modCLConsole::setVerbosity(modCLConsole::Silent);
    printCard();
    EXPECT_EQ(answer(), "4711");
    EXPECT_EQ(console->input.size(), 1u);
    modCLConsole::setVerbosity(modCLConsole::Normal);

    // A batch file's lines on a terminal.
    reader->maker = [this] {
        auto document = std::make_shared<FakeDocument>();
        document->whilePrinting = [this] { printCard(); };
        return document;
    };
    const QString label = makeFile("card.lbw");
    const QString batch = makeFile("cards.txt", ("\"" + label + "\"\n").toUtf8());
    EXPECT_TRUE(modCLParser::parseCLArguments("/batch " + batch));
    ASSERT_EQ(reader->documents.size(), 1u);
    EXPECT_EQ(reader->documents[0]->runs.size(), 1u);
    EXPECT_EQ(answer(), "4711");
    EXPECT_EQ(console->input.size(), 1u);
    EXPECT_FALSE(console->output.contains("Track 2 Data"));

    // The same document from the command line itself is asked for.
    console->input.front() = QStringLiteral("42");
    EXPECT_TRUE(modCLParser::parseCLArguments("\"" + label + "\""));
    EXPECT_EQ(answer(), "42");
}
