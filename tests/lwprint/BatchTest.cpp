// Batch files and the interactive prompt: each line a pass of its own, the usage text.
#include "CLTestSupport.h"
#include "lwprint/modCLBatch.h"
#include "lwprint/modCLConsole.h"
#include "lwprint/modCLParser.h"

#include "TestSupport.h"
#include "platform/codepage/Cp1252.h"

#include <QFile>

using namespace lwtest;

namespace {
class Batch : public CLTest {
protected:
    void SetUp() override {
        CLTest::SetUp();
        label = makeFile("mylabel.lbw");
    }
    QString label;
    const QString started = "Batch file processing started";
    const QString complete = "Batch file processing complete";
};
} // namespace

TEST_F(Batch, EveryNonBlankLineIsAPassOfItsOwnBetweenTheStartAndEndLines) {
    // Lines end in CR LF or LF; blank lines and lines of blanks are skipped.
    const QString batch = makeFile("jobs.txt", ("/copies 5 /records \"1-10\" \"" + label +
                                                "\"\r\n\r\n   \n"
                                                "/copies 10 /records \"11-20\" \"" +
                                                label + "\"\n" + "/help\n")
                                                   .toUtf8());
    EXPECT_TRUE(modCLParser::parseCLArguments("/batch " + batch));
    ASSERT_EQ(reader->documents.size(), 2u);
    EXPECT_EQ(reader->documents[0]->printOptions.getCopies(), 5);
    EXPECT_EQ(reader->documents[0]->selection, "1-10");
    EXPECT_EQ(reader->documents[1]->printOptions.getCopies(), 10);
    EXPECT_EQ(reader->documents[1]->selection, "11-20");
    const QString banner = "|" + kBanner;
    EXPECT_EQ(lines(), banner + "|" + started + banner + "||File printed successfully" + banner +
                           "||File printed successfully" + banner + "|" +
                           modCLBatch::getUsageText().join("|") + "|" + complete);
}

TEST_F(Batch, AFailingLineEndsOnlyItsOwnPassAndTheFileReportsItsWorstLine) {
    const QString batch = makeFile("jobs.txt", ("/copies 0 " + label + "\r\n" + label).toUtf8());
    EXPECT_FALSE(modCLParser::parseCLArguments("/batch " + batch));
    EXPECT_EQ(reader->documents.size(), 2u);
    EXPECT_TRUE(console->output.endsWith("File printed successfully\n" + complete));

    // A silent line silences the lines after it and the end line; the log gets them all.
    const QString log = folder + "/batch.log";
    const QString quiet = makeFile(
        "quiet.txt",
        ("/logfile " + log + " /verbosity silent " + label + "\r\n/copies 0 " + label).toUtf8());
    console->output.clear();
    EXPECT_FALSE(modCLParser::parseCLArguments("/batch " + quiet));
    EXPECT_EQ(lines(), "|" + kBanner + "|" + started);
    EXPECT_EQ(readAll(log), "12-10-2026 14:05:09 Labelwright started\r\n"
                            "12-10-2026 14:05:09 File printed successfully '" +
                                label.toUtf8() +
                                "'\r\n"
                                "12-10-2026 14:05:09 Error: invalid number of copies '0'\r\n"
                                "12-10-2026 14:05:09 Batch file processing complete\r\n");
}

TEST_F(Batch, ABatchFileThatRunsItselfStopsAtSixteenLevels) {
    const QString loop = folder + "/loop.txt";
    makeFile("loop.txt", ("/batch " + loop).toUtf8());
    EXPECT_FALSE(modCLParser::parseCLArguments("/batch " + loop));
    EXPECT_EQ(console->output.count(started), modCLBatch::kMaxBatchNesting);
    EXPECT_EQ(console->output.count(complete), modCLBatch::kMaxBatchNesting);
    EXPECT_EQ(console->output.count("Error: "), 1);
    EXPECT_TRUE(console->output.contains("\n" + kBanner +
                                         "\nError: batch files nested more than 16 deep '" + loop +
                                         "'\n" + complete));

    // The levels are given back: a file of its own runs again.
    const QString once = makeFile("once.txt", label.toUtf8());
    console->output.clear();
    EXPECT_TRUE(modCLParser::parseCLArguments("/batch " + once));
    EXPECT_EQ(console->output.count(started), 1);
}

TEST_F(Batch, AMissingBatchFileOrNoneAtAllIsAnError) {
    const QString missing = folder + "/missing.txt";
    EXPECT_FALSE(modCLParser::parseCLArguments("/batch " + missing));
    EXPECT_EQ(lines(), "|" + kBanner + "|" + started + "|Error: invalid filename '" + missing +
                           "' - No such file or directory|" + complete);
    console->output.clear();
    EXPECT_FALSE(modCLParser::parseCLArguments("/batch"));
    EXPECT_EQ(lines(), "|" + kBanner + "|Error: invalid filename ''");
}

TEST_F(Batch, BatchFilesAreReadAsUtf8OrElseAsCodePage1252) {
    const QString accented = makeFile("Étiquette.lbw");
    const QString utf8 = makeFile("utf8.txt", accented.toUtf8());
    const QString cp1252 = makeFile("cp1252.txt", cp1252::fromUnicode(accented));
    EXPECT_TRUE(modCLParser::parseCLArguments("/batch " + utf8));
    EXPECT_TRUE(modCLParser::parseCLArguments("/batch " + cp1252));
    EXPECT_EQ(reader->read, QStringList({accented, accented}));
}

TEST_F(Batch, ThePromptRunsTypedLinesUntilQuitOrTheEndOfInput) {
    console->input = {"help", "", "Quit", "  " + label + "  ", "quit", "never read"};
    EXPECT_FALSE(modCLParser::parseCLArguments("   ")); // "Quit" is a file that does not exist
    EXPECT_EQ(console->input.size(), 1u);
    const QString prompt = "|lwprint :\\>";
    EXPECT_EQ(lines(), "|" + kBanner + "|Type 'help' for the usage, and 'quit' to exit" + prompt +
                           "|" + modCLBatch::getUsageText().join("|") + prompt + prompt + "|" +
                           kBanner + "|Error: invalid filename 'Quit' - No such file or directory" +
                           prompt + "|" + kBanner + "||File printed successfully" + prompt);

    console->output.clear();
    console->input = {"help", "exit"};
    EXPECT_TRUE(modCLBatch::invokeCLPrompt());
    console->input = {label}; // and then the input ends
    EXPECT_TRUE(modCLBatch::invokeCLPrompt());
    EXPECT_TRUE(console->input.empty());
}

TEST_F(Batch, TheUsageTextIsThirtyFourLinesNeverLogged) {
    const QString log = folder + "/usage.log";
    modCLConsole::setLogFile(log);
    modCLBatch::printUsage();
    EXPECT_FALSE(QFile::exists(log));
    const QByteArray expected = readAll(fixturePath("lwprint/fixtures/usage.txt"));
    ASSERT_EQ(expected.count('\n'), 34);
    EXPECT_EQ(console->output.toUtf8() + "\n", "\n" + expected);
}
