// Whole passes: the order in which a line's switches take effect, opening the document with its
// password, and printing it with one result line.
#include "CLTestSupport.h"
#include "lwprint/modCLBatch.h"
#include "lwprint/modCLConsole.h"
#include "lwprint/modCLParser.h"

#include "../print/FakePrinters.h"

#include <QFile>
#include <sys/stat.h>

using namespace lwtest;

namespace {
// Runs whole lines against a real file on disk but a fake reader, console and printers. SetUp
// makes label.lbw, a test sends one line through parseCLArguments, and what happened is then read
// from the fakes: the console text through lines(), the opened document through document(), and
// its print runs.
class Pass : public CLTest {
protected:
    void SetUp() override {
        CLTest::SetUp();
        label = makeFile("label.lbw");
    }
    bool pass(const QString &line) { return modCLParser::parseCLArguments(line); }
    // Looks only at index 0, so a test that examines several passes clears reader->documents
    // between them. A pass refused before the reader was asked leaves nothing here to look at.
    FakeDocument &document() { return *reader->documents.at(0); }
    FakePrinters printers{{sheetPrinter("Office"), sheetPrinter("Shipping")}};
    QString label;
    // In lines() a "|" stands for a line break. The result line has an empty line before it, hence
    // the "||".
    const QString done = "|" + kBanner + "||File printed successfully";
};
} // namespace

TEST_F(Pass, ALineWithADocumentPrintsItWithItsSwitchesAndOneResultLine) {
    EXPECT_TRUE(pass("/copies 3 /printer Shipping /graphics /pages 2-3 " + label));
    EXPECT_EQ(lines(), done);
    EXPECT_EQ(reader->read, QStringList({label}));
    EXPECT_EQ(document().openedAs, label);
    EXPECT_EQ(console->titles, QStringList({label}));
    EXPECT_EQ(document().printOptions.getCopies(), 3);
    EXPECT_EQ(document().printerSettings->getPrinterName(), "Shipping");
    ASSERT_EQ(document().runs.size(), 1u);
    const auto &run = document().runs.front();
    // Pages are counted from 1 on the command line and from 0 in a run, both ends included: /pages
    // 2-3 becomes 1 to 2.
    EXPECT_EQ(run.first, 1);
    EXPECT_EQ(run.last, 2);
    EXPECT_EQ(run.side, 0);
    EXPECT_TRUE(run.graphics);
    EXPECT_EQ(run.resolution, 300);
    EXPECT_EQ(run.spool, document().printerSettings->getSpoolEachPage());
}

TEST_F(Pass, WithoutPagesTheWholeRunIsCountedAfterEverythingWasApplied) {
    // The document is created inside the pass, so a test shapes it beforehand through maker.
    reader->maker = [] {
        auto d = std::make_shared<FakeDocument>();
        d->pagesAfterSynchronizing = 7; // what copies, records and quantities come to
        return d;
    };
    EXPECT_TRUE(pass("/spool false /side front " + label));
    ASSERT_EQ(document().runs.size(), 1u);
    EXPECT_EQ(document().runs.front().first, 0);
    // Seven pages give 0 to 6. A count taken before synchronizing would miss the 7 and end the run
    // elsewhere.
    EXPECT_EQ(document().runs.front().last, 6);
    EXPECT_FALSE(document().runs.front().spool);
}

TEST_F(Pass, HelpWritesBannerAndUsageAndNothingElseTakesEffect) {
    const QString log = folder + "/never.log";
    // /logfile and /copies 0 both stand before /help. The log would be created and the zero
    // refused if either took effect, so a true result without a log file shows that /help is
    // looked for first.
    EXPECT_TRUE(pass("/logfile " + log + " /copies 0 /help " + label));
    EXPECT_EQ(lines(), "|" + kBanner + "|" + modCLBatch::getUsageText().join("|"));
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(reader->read.isEmpty());
}

TEST_F(Pass, LogFileAndVerbosityAreInForceBeforeAnythingElseOfTheLine) {
    const QString log = folder + "/run.log";
    // The faulty /startat comes first in the line, yet its error lands in the log and not on the
    // console. That works only if the two later switches are applied before it.
    EXPECT_FALSE(pass("/startat 0 /verbosity silent /logfile " + log + " " + label));
    EXPECT_EQ(console->output, "");
    EXPECT_EQ(readAll(log), "12-10-2026 14:05:09 Labelwright started\r\n"
                            "12-10-2026 14:05:09 Error: invalid start position '0'\r\n");
    EXPECT_EQ(modCLConsole::getVerbosity(), modCLConsole::Silent); // for the lines to come

    // The verbosity outlives a pass, so it is set back by hand. Left at Silent, the console checks
    // below would find no text.
    modCLConsole::setVerbosity(modCLConsole::Normal);
    console->output.clear();
    EXPECT_FALSE(pass("/logfile " + folder + "/gone/run.log " + label));
    // Errors in these two switches come before the banner, whereas other errors follow it, because
    // the banner is only written once log and verbosity are settled.
    EXPECT_EQ(lines(), "|Error: invalid log file '" + folder +
                           "/gone/run.log' - No such file or directory|" + kBanner);
    console->output.clear();
    EXPECT_FALSE(pass("/verbosity loud " + label));
    EXPECT_EQ(lines(), "|Error: invalid verbosity setting|" + kBanner);
}

TEST_F(Pass, AFileThatIsNoDocumentIsRefusedWithOneClearLine) {
    makeFile("label.lbt");
    makeFile("upper.LBW");
    makeFile("bad.lbw");
    makeFile("palette.lbw");
    // Keyed by bare file name. Each code picks its own message, and the general failure line
    // follows either one.
    reader->results = {{"bad.lbw", -1}, {"palette.lbw", -2}};
    // Opening a FIFO for reading normally blocks until a writer appears, so the pass has to refuse
    // it by file type or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/fifo.lbw").constData(), 0600), 0);
    const QString failed = "|Error: failed to open the specified file";
    struct FileCase {
        QString line;
        QString lines;
    };
    const FileCase cases[] = {
        {"/spool", "|Error: invalid filename ''"},
        // Each refusal gives the system's reason.
        {folder + "/missing.lbw",
         "|Error: invalid filename '" + folder + "/missing.lbw' - No such file or directory"},
        {R"(C:\labels\a.lbw)",
         R"(|Error: invalid filename 'C:\labels\a.lbw' - No such file or directory)"},
        {folder, "|Error: invalid filename '" + folder + "' - Is a directory"},
        {folder + "/fifo.lbw",
         "|Error: invalid filename '" + folder + "/fifo.lbw' - Not a regular file"},
        {folder + "/label.lbt", failed},
        {folder + "/bad.lbw", "|Error: unable to open document" + failed},
        {folder + "/palette.lbw", "|Error: fill color palette mismatch" + failed},
    };
    for (const FileCase &c : cases) {
        console->output.clear();
        EXPECT_FALSE(pass(c.line)) << c.line.toStdString();
        EXPECT_EQ(lines(), "|" + kBanner + c.lines) << c.line.toStdString();
    }
    // Just these two reached the reader. The missing file, the directory, the FIFO and the .lbt
    // file were turned away before it.
    EXPECT_EQ(reader->read, QStringList({folder + "/bad.lbw", folder + "/palette.lbw"}));
    console->output.clear();
    EXPECT_TRUE(pass(folder + "/upper.LBW")); // the extension in any case
    EXPECT_EQ(lines(), done);
}

TEST_F(Pass, SwitchesTakeEffectInTheirFixedOrderAndAFailureStopsThePrint) {
    // The printer is chosen before the tray is looked up among its bins.
    EXPECT_TRUE(pass(R"(/papertray "Manual Feed" /printer Shipping )" + label));
    EXPECT_EQ(document().printerSettings->getBinNumber(), 4);
    // /inverted after /graphics; /newpage keeps the start of /startat.
    reader->documents.clear();
    EXPECT_TRUE(pass("/inverted /graphics false /newpage false /startat 5 " + label));
    // True although the line says /graphics false: /inverted switches graphics on, and being
    // applied later it wins, even when written first.
    EXPECT_TRUE(document().printerSettings->getPrintAsGraphics());
    EXPECT_TRUE(document().printerSettings->getPrintInverted());
    // Stored counting from 0, so /startat 5 becomes 4.
    EXPECT_EQ(document().printOptions.getStartPrintingAt(), 4);

    reader->documents.clear();
    console->output.clear();
    EXPECT_FALSE(pass("/printer Shipping /copies 0 " + label));
    EXPECT_EQ(lines(), "|" + kBanner + "|Error: invalid number of copies '0'");
    // The document was already open when the copies were refused, so document() exists but has no
    // run.
    EXPECT_TRUE(document().runs.empty());
}

TEST_F(Pass, NothingIsPrintedWhenThereIsNothingToPrint) {
    struct EmptyCase {
        std::function<void(FakeDocument &)> setUp;
        QString lines;
        // Tells a refusal before printing (0) from a print engine that started and failed (1).
        size_t runs = 0; // print runs started
    };
    const QString noRecords = "|Error: no records are selected for printing";
    const QString failed = "|Error: failed to print the file";
    // The prompting document is refused with its own line alone; the other cases end with the
    // general failure line as well.
    const EmptyCase cases[] = {
        {[](FakeDocument &d) { d.prompting = true; },
         "|Error: Prompt At Print-Time field(s) not supported"},
        {[](FakeDocument &d) {
             d.linked = true;
             d.filterHasRecords = false;
         },
         "||There are no records in the table." + noRecords + failed},
        {[](FakeDocument &d) { d.linked = true; }, "|" + noRecords + failed}, // empty selection
        {[](FakeDocument &d) {
             d.linked = true;
             // A selection is needed to get past the check for selected records, so that the check
             // for zero quantities is reached.
             d.selection = "1-12";
             d.quantityApplies = true;
         },
         "||Error: no documents were printed - all quantity values are zero" + failed},
        {[](FakeDocument &d) { d.engineSucceeds = false; }, "|" + failed, 1},
    };
    for (const EmptyCase &c : cases) {
        reader->documents.clear();
        reader->maker = [&] {
            auto d = std::make_shared<FakeDocument>();
            c.setUp(*d);
            return d;
        };
        console->output.clear();
        EXPECT_FALSE(pass(label)) << c.lines.toStdString();
        EXPECT_EQ(lines(), "|" + kBanner + c.lines);
        EXPECT_EQ(document().runs.size(), c.runs) << c.lines.toStdString();
    }
}

TEST_F(Pass, APasswordIsProvedByTheSwitchOrByUpToFourHiddenAnswers) {
    struct PasswordCase {
        QString stored;
        QString switches;
        QStringList answers;
        bool opened;
        int questions;
        // One line for each failed answer, the end of input included, plus one on giving up; a
        // switch that does not match adds none. With the single answer "a": "a" fails, the end of
        // input fails, then the last line, making 3.
        int wrong; // "Error: incorrect password" lines
    };
    const PasswordCase cases[] = {
        {"Secret", R"(/password "Secret")", {}, true, 0, 0},
        {"Secret", "/password Secret", {}, true, 0, 0}, // unquoted, its case kept
        {"Secret", "/password secret", {"x", "  Secret  "}, true, 2, 1},
        {"Secret", "", {"a", "b", "c", "d", "Secret"}, false, 4, 5},
        // At the end of the input it is asked once more, not four times.
        {"Secret", "", {"a"}, false, 2, 3},
        {"Secret", "", {}, false, 1, 2},
        {" pw ", "/password pw", {"pw"}, true, 1, 0},         // the switch must match exactly
        {" pw ", R"(/password " pw ")", {" pw"}, true, 1, 0}, // a switch value is always trimmed
    };
    for (const PasswordCase &c : cases) {
        reader->documents.clear();
        reader->maker = [&] {
            auto d = std::make_shared<FakeDocument>();
            d->password = c.stored;
            return d;
        };
        console->output.clear();
        console->hidden.clear();
        console->terminal = true;
        // Replaces the whole input, since a case may leave answers unread, such as the fifth one
        // after four questions.
        console->input.assign(c.answers.begin(), c.answers.end());
        const std::string what = (c.stored + " " + c.switches).toStdString();
        EXPECT_EQ(pass(c.switches + " " + label), c.opened) << what;
        // Checks two things at once: how many questions were asked, and that each was asked with
        // hidden input.
        EXPECT_EQ(console->hidden, std::vector<bool>(c.questions, true)) << what;
        EXPECT_EQ(console->output.count("Enter Password: "), c.questions) << what;
        EXPECT_EQ(console->output.count("Error: incorrect password"), c.wrong) << what;
        EXPECT_EQ(console->output.endsWith(c.opened ? "File printed successfully"
                                                    : "Error: failed to open the specified file"),
                  true)
            << what;
    }
}

TEST_F(Pass, SilentAsksNothingSoOnlyAPasswordOfBlanksOpens) {
    const QString log = folder + "/run.log";
    for (const QString stored : {"Secret", "   "}) {
        reader->maker = [&] {
            auto d = std::make_shared<FakeDocument>();
            d->password = stored;
            return d;
        };
        console->input = {"Secret"};
        // Without a keyboard the answer counts as empty. Answers are compared with outer blanks
        // trimmed on both sides, so a password of three blanks matches it and "Secret" does not.
        EXPECT_EQ(pass("/verbosity silent /logfile " + log + " " + label), stored == "   ");
        EXPECT_EQ(console->input.size(), 1u); // nothing waited for the keyboard
        EXPECT_EQ(console->output, "");
    }
    const QByteArray logged = readAll(log);
    // Both passes write to the same log, and all five lines come from the "Secret" pass: four
    // empty answers and the one on giving up.
    EXPECT_EQ(logged.count("Error: incorrect password"), 5);
    EXPECT_EQ(logged.count("Error: failed to open the specified file"), 1);
    // Each result line of the log names its document.
    EXPECT_TRUE(
        logged.contains("Error: failed to open the specified file '" + label.toUtf8() + "'\r\n"));
    // Relies on the blank password being last in the loop.
    EXPECT_TRUE(logged.endsWith("File printed successfully '" + label.toUtf8() + "'\r\n"));
}
