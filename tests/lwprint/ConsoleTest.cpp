// Console lines, the progress line, questions, the banner and the log file.
#include "CLTestSupport.h"
#include "L10Tables.h"
#include "TestSupport.h"
#include "lwprint/modCLConsole.h"

#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "platform/ui/MessageService.h"

#include <QFile>

using namespace lwtest;

namespace {
class Console : public CLTest {};
} // namespace

TEST_F(Console, EveryLineStartsWithItsBreakSoTheCursorStaysBehindTheText) {
    modCLConsole::writeConsoleLine("first");
    modCLConsole::writeConsoleLine("two\r\nparts");
    modCLConsole::writeBanner();
    EXPECT_EQ(console->output, "\nfirst\ntwo\nparts\n" + kBanner);
    EXPECT_EQ(modCLConsole::getBanner(), "Labelwright 2.0 [Build 13]    ");
    EXPECT_EQ(modCLConsole::writeConsoleLine("né"), 4); // UTF-8 bytes, break included

    // At the end of the process the last line is ended, once, and the title put back.
    modCLConsole::closeConsole();
    modCLConsole::closeConsole();
    EXPECT_TRUE(console->output.endsWith("né\n"));
    EXPECT_FALSE(console->output.endsWith("\n\n"));
    EXPECT_EQ(console->restored, 2);
}

TEST_F(Console, SilentWritesNothingAndVerboseWritesWhatNormalWrites) {
    const auto run = [&] {
        console->output.clear();
        modCLConsole::writeBanner();
        modCLConsole::writeMessage("Error: invalid print order 'up'");
        modMisc::showMessage("Shared message", ui::MB_OK, QString(), false);
        modCLConsole::closeConsole();
        return console->output;
    };
    modCLConsole::setVerbosity(modCLConsole::Normal);
    const QString normal = run();
    EXPECT_EQ(normal, "\n" + kBanner + "\nError: invalid print order 'up'\nShared message\n");
    modCLConsole::setVerbosity(modCLConsole::Verbose);
    EXPECT_EQ(run(), normal);
    modCLConsole::setVerbosity(modCLConsole::Silent);
    EXPECT_EQ(run(), "");
}

TEST_F(Console, TheLogGetsDatedLinesInCodePage1252AndOnlyWhatIsWrittenAsAMessage) {
    const QString log = folder + "/lw.log";
    modCLConsole::writeLogLine("not yet"); // no log file set: nothing anywhere
    EXPECT_FALSE(QFile::exists(log));

    modCLConsole::setLogFile(log);
    modCLConsole::setVerbosity(modCLConsole::Silent); // the log does not depend on it
    modCLConsole::writeMessage("Error: invalid filename 'Étiquette €.lbw'");
    modCLConsole::writeBanner();
    modCLConsole::writeConsoleLine("console only");
    modMisc::showMessage("A shared message", ui::MB_OK, QString(), false);
    modCLConsole::logFinished();
    EXPECT_EQ(readAll(log), QByteArray("12-10-2026 14:05:09 Error: invalid filename '\xC9tiquette "
                                       "\x80.lbw'\r\n"
                                       "12-10-2026 14:05:09 Labelwright finished\r\n"));
    EXPECT_EQ(console->output, "");

    // The file is appended to, never cut; a log in a folder that does not exist is skipped.
    modCLConsole::setClock([] { return QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)); });
    modCLConsole::writeLogLine("again");
    EXPECT_TRUE(readAll(log).endsWith("Labelwright finished\r\n01-02-2027 03:04:05 again\r\n"));
    modCLConsole::setLogFile(folder + "/missing/lw.log");
    modCLConsole::writeMessage("lost");
    EXPECT_FALSE(QFile::exists(folder + "/missing"));
}

// A log that stops taking lines (its disk full) is said once on the console and no longer
// written; the run then counts as failed.
TEST_F(Console, ALogThatCanNoLongerBeWrittenIsSaidOnceAndFailsTheRun) {
    const QString log = folder + "/lw.log";
    modCLConsole::setLogFile(log);
    modCLConsole::writeMessage("first");
    EXPECT_FALSE(modCLConsole::hasLogFailed());
    const QByteArray written = readAll(log);
    {
        const FileSizeLimit full(rlim_t(written.size()));
        modCLConsole::writeMessage("second");
        modCLConsole::writeMessage("third");
    }
    EXPECT_EQ(readAll(log), written);
    EXPECT_EQ(lines(),
              "|first|second|Error: invalid log file '" + log + "' - File too large|third");
    EXPECT_TRUE(modCLConsole::hasLogFailed());
    EXPECT_EQ(modCLConsole::getLogFile(), "");
    modCLConsole::writeMessage("fourth"); // the log is left alone
    EXPECT_EQ(readAll(log), written);
}

// The line that says so is in the chosen language, as every other error line of the run.
TEST_F(Console, ALogThatFailsInMidRunIsSaidInTheChosenLanguage) {
    lwtest::loadTranslations(
        modL10::French,
        {{"Error: invalid log file", QString::fromUtf8("Erreur : fichier journal non valide")}});
    const QString log = folder + "/journal é.log";
    modCLConsole::setLogFile(log);
    modCLConsole::writeMessage("first");
    {
        const FileSizeLimit full(rlim_t(readAll(log).size()));
        modCLConsole::writeMessage("second");
    }
    modL10::setLookupTables(modL10::English, {}, {});
    EXPECT_EQ(lines(),
              "|first|second|Erreur : fichier journal non valide '" + log + "' - File too large");
}

TEST_F(Console, SharedErrorReportsAreFilledInAndQuestionsAnsweredWithoutWaiting) {
    modMisc::reportError("openCLLBWFile", 53);
    modMisc::reportError("printCLDocument", 5); // error 5 shows nothing
    modMisc::reportError("clsPrintEngine.printPages", 482, "The printer is out of paper");
    EXPECT_EQ(lines(), "|Error in : openCLLBWFile|Number : 53|Description : File not found"
                       "|Error in: clsPrintEngine.printPages|Printer Error:482"
                       "|The printer is out of paper");
    EXPECT_EQ(console->output.count("{%s}"), 0);

    console->output.clear();
    console->input.push_back("yes");
    EXPECT_EQ(modMisc::showMessage("Replace it?", ui::MB_YESNO, QString(), false), ui::IDNO);
    EXPECT_EQ(modMisc::showMessage("Go on?", ui::MB_OKCANCEL, QString(), false), ui::IDOK);
    EXPECT_EQ(console->input.size(), 1u); // nothing was read
    EXPECT_EQ(lines(), "|Replace it?|Go on?");
}

TEST_F(Console, TheProgressLineIsRewrittenInPlaceOnATerminalOnly) {
    clsDrawContext context;
    clsPrintContext *print = context.getPrintContext();
    print->getPageContext()->setCurrentPosition(1);
    print->getPageContext()->setTotal(3);
    print->getLabelContext()->setStartPosition(5);
    print->getLabelContext()->setCurrentPosition(8);
    print->getLabelContext()->setEndPosition(34);

    QDateTime at = lwtest::kClock;
    modCLConsole::setClock([&] { return at; });
    console->terminal = true;
    console->columns = 80;
    EXPECT_FALSE(modCLConsole::shouldPrintingBeStopped(context));
    const QString clear = "\r" + QString(79, ' ') + "\r";
    // The first progress text clears nothing: no progress line was open.
    EXPECT_EQ(console->output, "Printing Page 1 of 3  Label 4 of 30");
    // Within a tenth of a second of the last one the line is not written again, but for the
    // run's last label.
    console->output.clear();
    at = at.addMSecs(99);
    print->getLabelContext()->setCurrentPosition(9);
    EXPECT_FALSE(modCLConsole::shouldPrintingBeStopped(context));
    EXPECT_EQ(console->output, "");
    print->getLabelContext()->setCurrentPosition(34);
    EXPECT_FALSE(modCLConsole::shouldPrintingBeStopped(context));
    EXPECT_EQ(console->output, clear + "Printing Page 1 of 3  Label 30 of 30");
    console->output.clear();
    print->getLabelContext()->setCurrentPosition(8);
    at = at.addMSecs(100);
    EXPECT_FALSE(modCLConsole::shouldPrintingBeStopped(context));
    EXPECT_EQ(console->output, clear + "Printing Page 1 of 3  Label 4 of 30");
    EXPECT_FALSE(console->output.contains(QChar(0)));
    console->output.clear();
    console->columns = 40;
    modCLConsole::writeConsoleText(QString());
    EXPECT_EQ(console->output, "\r" + QString(39, ' ') + "\r");
    // Once the progress line has ended nothing else is ever cleared.
    console->output.clear();
    modCLConsole::writeConsoleLine("The PDF file was written to /tmp/a.pdf.");
    modCLConsole::writeConsoleText(QString());
    EXPECT_EQ(modCLConsole::clearConsoleLine(), 0);
    EXPECT_EQ(console->output, "\nThe PDF file was written to /tmp/a.pdf.");

    // On a narrow terminal the line is cut to the width less one, so it never wraps.
    console->output.clear();
    console->columns = 20;
    at = at.addMSecs(100);
    modCLConsole::shouldPrintingBeStopped(context);
    EXPECT_EQ(console->output, "Printing Page 1 of ");

    // Redirected output carries neither the progress nor its clearing.
    console->output.clear();
    console->terminal = false;
    EXPECT_FALSE(modCLConsole::shouldPrintingBeStopped(context));
    EXPECT_EQ(modCLConsole::clearConsoleLine(), 0);
    EXPECT_EQ(console->output, "");
    console->terminal = true;
    at = at.addMSecs(100);
    modCLConsole::setVerbosity(modCLConsole::Silent);
    modCLConsole::shouldPrintingBeStopped(context);
    EXPECT_EQ(console->output, "");
}

TEST_F(Console, ALineWrittenDuringPrintingTakesTheProgressRowAndTheProgressEnds) {
    clsDrawContext context;
    clsPrintContext *print = context.getPrintContext();
    print->getPageContext()->setCurrentPosition(1);
    print->getPageContext()->setTotal(1);
    print->getLabelContext()->setStartPosition(1);
    print->getLabelContext()->setCurrentPosition(1);
    print->getLabelContext()->setEndPosition(2);
    console->terminal = true;
    console->columns = 30;
    const QString clear = "\r" + QString(29, ' ') + "\r";
    modCLConsole::writeConsoleLine(QString());
    modCLConsole::beginProgress();
    modCLConsole::shouldPrintingBeStopped(context);
    modCLConsole::writeConsoleLine("The PDF file was written to a.pdf.");
    modCLConsole::writeConsoleText(QString()); // the end of the run clears no other line
    modCLConsole::writeConsoleLine("File printed successfully");
    EXPECT_EQ(console->output, "\nPrinting Page 1 of 1  Label 1" + clear +
                                   "The PDF file was written to a.pdf.\nFile printed successfully");
}

TEST_F(Console, ControlCharactersAreShownEscapedOnTheConsoleAndInTheLog) {
    const QString log = folder + "/lw.log";
    modCLConsole::setLogFile(log);
    modCLConsole::writeMessage("Error: invalid filename '\x1b[2J\x1b]0;owned\x07\r\u009b.lbw'");
    modCLConsole::writeConsoleLine("two\r\nlines\tand a tab");
    EXPECT_EQ(console->output,
              "\nError: invalid filename '\\x1b[2J\\x1b]0;owned\\x07\\x0d\\x9b.lbw'"
              "\ntwo\nlines\tand a tab");
    EXPECT_EQ(readAll(log), "12-10-2026 14:05:09 Error: invalid filename "
                            "'\\x1b[2J\\x1b]0;owned\\x07\\x0d\\x9b.lbw'\r\n");
}

TEST_F(Console, QuestionsAreAskedOnANewLineAndSilentAsksNothing) {
    console->input = {"", "  typed  "};
    console->terminal = true;
    bool atEnd = true;
    EXPECT_EQ(modCLConsole::readConsoleLine(&atEnd), ""); // Enter alone
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(modCLConsole::promptConsole("Enter Password: ", true, &atEnd), "  typed  ");
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(console->output, "\n\nEnter Password: ");
    EXPECT_EQ(console->hidden, std::vector<bool>({false, true}));
    EXPECT_EQ(modCLConsole::readConsoleLine(&atEnd), "");
    EXPECT_TRUE(atEnd);

    // Output to a file or a pipe: the question goes where the user sees it.
    console->output.clear();
    console->terminal = false;
    console->input = {"answer"};
    EXPECT_EQ(modCLConsole::promptConsole("Enter Password: ", true, &atEnd), "answer");
    EXPECT_EQ(console->output, "");
    EXPECT_EQ(console->questions, "Enter Password: ");
    EXPECT_EQ(modCLConsole::promptConsole("Enter Password: ", true, &atEnd), "");
    EXPECT_TRUE(atEnd);

    console->output.clear();
    console->input = {"never read"};
    modCLConsole::setVerbosity(modCLConsole::Silent);
    EXPECT_EQ(modCLConsole::promptConsole("Enter Password: "), "");
    EXPECT_EQ(console->input.size(), 1u);
    // The prompt's own reading goes on when silent.
    EXPECT_EQ(modCLConsole::readConsoleLine(), "never read");
    EXPECT_EQ(console->output, "");
}
