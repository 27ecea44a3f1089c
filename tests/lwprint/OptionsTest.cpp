// The switch handlers, each with the values it accepts and its error line, and the order in which
// a pass applies them.
#include "CLTestSupport.h"
#include "lwprint/modCLConsole.h"
#include "lwprint/modCLOptions.h"

#include "../print/FakePrinters.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using namespace lwtest;

namespace {
// The second printer: one label paper and one roll.
std::shared_ptr<FakeDriver> labelPrinter() {
    // A fake printer that differs from the sheet printer in its papers and bins, so a test can
    // tell by name which of the two a switch has picked.
    auto d = std::make_shared<FakeDriver>(QStringLiteral("Label Printer"));
    spooler::Capabilities c;
    // Paper sizes are in hundredths of a millimetre: 4 in is 101.6 mm, written 10160, and 6 in is
    // 152.4 mm, written 15240.
    c.papers = {{.number = 256,
                 .name = "4 x 6 Label",
                 .media = "oe_4x6-label_4x6in",
                 .width = 10160,
                 .length = 15240}};
    c.bins = {{.number = 15, .name = "Roll", .keyword = "roll"}};
    // The defaults are numbers, not positions in the lists, so they have to match the number of a
    // paper and of a bin given above: 256 and 15.
    c.defaultPaper = 256;
    c.defaultBin = 15;
    d->caps = c;
    return d;
}

// Each kind other than Plain departs from the plain document in one respect, so a case that needs
// one shows which condition its result hangs on.
enum class Doc { Plain, Linked, TwoSided, NoDatabase, NoPrinter, AutoPaper };

std::shared_ptr<FakeDocument> makeDocument(Doc kind) {
    auto d = std::make_shared<FakeDocument>();
    d->linked = kind == Doc::Linked;
    d->doubleSided = kind == Doc::TwoSided;
    // Database settings are present in all kinds but NoDatabase, also when nothing is linked.
    // Plain therefore stands for "settings but no link", which the copies switch answers
    // differently from having no settings at all.
    d->dbSettings = kind != Doc::NoDatabase;
    // After this the printer settings are null. Of the readers in targets() that use them, those
    // of printer, papertray and papersize test for that and give "-"; the others dereference them
    // directly, so a NoPrinter case for another switch needs such a test added first.
    if (kind == Doc::NoPrinter) d->printerSettings.reset();
    if (kind == Doc::AutoPaper) d->autoPaper = 9;
    return d;
}

using Run = std::function<bool(const QString &, FakeDocument &, CLPrintRange &)>;
// Turns a handler of two arguments into a Run by leaving out the page range. The handler is a
// template argument, so the lambda captures nothing and one short expression per row of the table
// is enough.
template <bool (*handler)(const QString &, ICLDocument &)> Run run() {
    return [](const QString &v, FakeDocument &d, CLPrintRange &) { return handler(v, d); };
}

// Gives booleans a fixed one-character form, so that two of them can stand side by side in an
// expected text, such as "10" for graphics on and inverted off.
QString flag(bool on) {
    return on ? "1" : "0";
}

// Each switch with its handler and the setting it changes, as text.
struct Target {
    // Called with the value, the document and the range; its answer tells whether the value was
    // accepted.
    Run handler;
    // Reads the setting back from the same document and range after the handler has run. It has to
    // give a text for a refused value too, since that is compared as well.
    std::function<QString(FakeDocument &, const CLPrintRange &)> setting;
};

// The table from a switch's name to how it is run and how its effect is read. A new switch needs a
// row here before a case can name it: expectCases looks names up with at(), which throws for an
// unknown one.
const std::map<QString, Target> &targets() {
    using namespace modCLOptions;
    // Built on the first call and kept to the end of the program, so references into it stay
    // valid. The lambdas capture nothing, and no case can leave anything behind in it for the
    // next.
    static const std::map<QString, Target> all = {
        {"printer",
         {run<parsePrinterOption>(),
          [](FakeDocument &d, auto &) {
              return d.printerSettings ? d.printerSettings->getPrinterName() : "-";
          }}},
        {"copies",
         {run<parseCopiesOption>(),
          [](FakeDocument &d, auto &) {
              // The count and the quantity field are shown together, so a case sees that setting
              // one leaves the other alone. Without a field the text ends in a blank: "5 " for
              // five copies.
              return QString::number(d.printOptions.getCopies()) + " " + d.quantityField;
          }}},
        {"records",
         {run<parseRecordsOption>(), [](FakeDocument &d, auto &) { return d.selection; }}},
        {"startat",
         {run<parseStartAtOption>(),
          [](FakeDocument &d, auto &) {
              // The stored position counts from 0 while the switch counts from 1, so 30 reads back
              // as "0 29". The page break flag comes first, to show whether the switch touched it.
              return flag(d.printOptions.getPageBreak()) + " " +
                     QString::number(d.printOptions.getStartPrintingAt());
          }}},
        {"papertray",
         {run<parsePaperTrayOption>(),
          [](FakeDocument &d, auto &) {
              return d.printerSettings ? QString::number(d.printerSettings->getBinNumber()) : "-";
          }}},
        {"papersize",
         {run<parsePaperSizeOption>(),
          [](FakeDocument &d, auto &) {
              return d.printerSettings ? QString::number(d.printerSettings->getPaperNumber()) : "-";
          }}},
        {"side",
         {run<parseSideOption>(),
          [](FakeDocument &d, auto &) {
              return QString::number(d.printerSettings->getPrintSide());
          }}},
        {"cropmarks",
         {run<parseCropMarksOption>(),
          [](FakeDocument &d, auto &) {
              return QString::number(d.printerSettings->getCropMarks());
          }}},
        {"xcal",
         {run<parseXCalibrationOption>(),
          [](FakeDocument &d, auto &) {
              // Six significant digits keep converted lengths comparable as text: -0.5 mm is -0.5
              // / 25.4 * 1000 = -19.68503..., which gives "-19.685".
              return QString::number(d.printerSettings->getXCaliberation(), 'g', 6);
          }}},
        {"ycal",
         {run<parseYCalibrationOption>(),
          [](FakeDocument &d, auto &) {
              return QString::number(d.printerSettings->getYCaliberation(), 'g', 6);
          }}},
        {"filter",
         {run<parseFilterOption>(), [](FakeDocument &d, auto &) { return d.customFilter; }}},
        {"pages",
         {[](const QString &v, FakeDocument &d, CLPrintRange &r) {
              // This handler needs the range, which run() leaves out, so it is wrapped by hand.
              return parsePagesOption(v, d, r);
          },
          [](FakeDocument &, const CLPrintRange &r) {
              // Pages in the range count from 0, both ends included: the switch value 2-3 reads
              // back as "1..2". The refused cases expect "0..0", which also requires that allPages
              // is not set then.
              return r.allPages ? QString("all")
                                : QString::number(r.firstPage) + ".." + QString::number(r.lastPage);
          }}},
        {"order",
         {run<parsePrintOrderOption>(),
          [](FakeDocument &d, auto &) {
              return QString::number(d.printOptions.getPrintDirection());
          }}},
        {"spool",
         {run<parseSpoolOption>(),
          [](FakeDocument &d, auto &) { return flag(d.printerSettings->getSpoolEachPage()); }}},
        {"graphics",
         {run<parsePrintAsGraphicsOption>(),
          [](FakeDocument &d, auto &) {
              // Both flags are shown for this switch and for the inverted one, because asking for
              // inverted printing turns graphics on as well: "11" there, against "10" for graphics
              // alone.
              return flag(d.printerSettings->getPrintAsGraphics()) +
                     flag(d.printerSettings->getPrintInverted());
          }}},
        {"inverted",
         {run<parsePrintInvertedOption>(),
          [](FakeDocument &d, auto &) {
              return flag(d.printerSettings->getPrintAsGraphics()) +
                     flag(d.printerSettings->getPrintInverted());
          }}},
        {"consecutive",
         {run<parsePrintingOrderOption>(),
          [](FakeDocument &d, auto &) {
              // The number runs against the word of the switch: true gives 0 and false gives 1.
              return QString::number(d.printOptions.getPrintingOrder());
          }}},
        {"newpage",
         {run<parseNewPageOption>(),
          [](FakeDocument &d, auto &) {
              // The same text as for startat, since the two switches share these settings: a new
              // page reads "1 0", the page break on and the start at the first cell.
              return flag(d.printOptions.getPageBreak()) + " " +
                     QString::number(d.printOptions.getStartPrintingAt());
          }}},
    };
    return all;
}

// One row of a test: a switch, the value given to it, and what must be seen afterwards in the
// answer, on the console and in the setting.
struct HandlerCase {
    const char *name;
    const char *value; // as the switch list holds it
    const char *error; // the lines written ("|" between them); "" when accepted
    // For a refused value this is what the setting held before, which is how a row shows that a
    // refusal changes nothing.
    const char *after; // the setting afterwards
    Doc doc = Doc::Plain;
};

class Options : public CLTest {
protected:
    // A member of the fixture, so each test gets its own pair of printers. Cases that leave the
    // printer alone expect "Office", the name a document made by makeDocument() starts with.
    FakePrinters printers{{sheetPrinter("Office"), labelPrinter()}};

    // Runs the rows one after the other, each with its own document and range, so rows may be
    // reordered or added without affecting one another. The checks do not stop at a failure, and
    // each names the switch and value it failed for.
    void expectCases(std::initializer_list<HandlerCase> cases) {
        for (const HandlerCase &c : cases) {
            // The console is shared by all rows of a test; without this the lines of an earlier
            // refusal would be compared with the next row.
            console->output.clear();
            auto document = makeDocument(c.doc);
            CLPrintRange range;
            const Target &target = targets().at(c.name);
            const bool ok = target.handler(QString::fromUtf8(c.value), *document, range);
            const QString what = QString("/%1 '%2'").arg(c.name, c.value);
            // The error column decides both checks: an empty one means the handler must answer
            // true and write nothing, any other that it must answer false and write just those
            // lines.
            EXPECT_EQ(ok, !*c.error) << what.toStdString();
            // Written output reads back from lines() with a "|" in front, while no output is the
            // empty text, so the mark is added only where an error is expected.
            EXPECT_EQ(lines(), *c.error ? "|" + QString::fromUtf8(c.error) : QString())
                << what.toStdString();
            // Compared after refusals too, so a handler that stores a value before it has finished
            // checking it fails here.
            EXPECT_EQ(target.setting(*document, range), QString::fromUtf8(c.after))
                << what.toStdString();
        }
    }
};
} // namespace

TEST_F(Options, PrinterTakesAnInstalledPrinterByName) {
    // A name given in another case is stored in the printer's own spelling. The last row names an
    // installed printer and is refused all the same, as the document has no printer settings to
    // hold it.
    expectCases({
        {"printer", "Label Printer", "", "Label Printer"},
        {"printer", "label printer", "", "Label Printer"}, // our printers are found in any case
        {"printer", "", "Error: printer selection failed", "Office"},
        {"printer", "Nowhere", "Error: printer selection failed 'Nowhere'", "Office"},
        {"printer", "Office", "Error: printer selection failed 'Office'", "-", Doc::NoPrinter},
    });
}

TEST_F(Options, CopiesTakeANumberUpToAMillionOrAQuantityField) {
    // The limits are 1 and 1000000, tried on both sides. 99999999999 does not fit in 32 bits, yet
    // it must be reported as a number, neither wrapped into the range nor looked up as a field.
    // With a field accepted the count stays at 1.
    expectCases({
        {"copies", "5", "", "5 "},
        {"copies", "1000000", "", "1000000 "},
        {"copies", "0", "Error: invalid number of copies '0'", "1 "},
        {"copies", "1000001", "Error: invalid number of copies '1000001'", "1 "},
        {"copies", "99999999999", "Error: invalid number of copies '99999999999'", "1 "},
        // Anything but digits names a field of the linked data source.
        {"copies", "qty", "", "1 qty", Doc::Linked},
        {"copies", "weight", "Error: invalid database field name for number of copies 'weight'",
         "1 ", Doc::Linked},
        {"copies", "-5", "Error: invalid number of copies '-5'", "1 ", Doc::Linked},
        {"copies", "Qty", "Error: no database linked with the document", "1 "},
        {"copies", "", "Error: invalid database field name for number of copies", "1 "},
    });
    // A document without database settings refuses a field without a line of its own.
    console->output.clear();
    // Not a row of expectCases, because an empty error column there stands for acceptance, while
    // here the handler must refuse and still write nothing.
    auto document = makeDocument(Doc::NoDatabase);
    EXPECT_FALSE(modCLOptions::parseCopiesOption("Qty", *document));
    EXPECT_EQ(console->output, "");
}

TEST_F(Options, RecordsTakeAllOrARangeListAndStartAtACellOfThePage) {
    // "all" is stored as the explicit range 1-30. In a list the blank after a comma goes, the
    // blanks around a hyphen stay, and neither the order of the items nor a range running
    // backwards, such as 12 - 11, is changed. The start position may go up to the 30 cells of the
    // page, so 30 is taken and 31 refused.
    expectCases({
        {"records", "all", "", "1-30"},
        {"records", "2,5-9, 12 - 11", "", "2,5-9,12 - 11"},
        {"records", "30,1", "", "30,1"},
        // Anything but items of n or n-m within the 30 records is refused, never dropped or
        // moved to the last record in silence.
        {"records", "2,5-9,x", "Error: invalid record selection '2,5-9,x'", ""},
        {"records", "ALL", "", "1-30"}, // keywords in any case
        {"records", "abc", "Error: invalid record selection 'abc'", ""},
        {"records", "0", "Error: invalid record selection '0'", ""},
        {"records", "1..10", "Error: invalid record selection '1..10'", ""},
        {"records", "1-2-3", "Error: invalid record selection '1-2-3'", ""},
        {"records", "3,", "Error: invalid record selection '3,'", ""},
        {"records", "-5", "Error: invalid record selection '-5'", ""},
        {"records", "31", "Error: invalid record selection '31'", ""},
        {"records", "25-31", "Error: invalid record selection '25-31'", ""},
        {"records", "99999999999", "Error: invalid record selection '99999999999'", ""},
        {"records", "", "Error: invalid record selection", ""},
        {"startat", "30", "", "0 29"}, // rows times columns
        {"startat", "1", "", "0 0"},
        {"startat", "0", "Error: invalid start position '0'", "0 0"},
        {"startat", "31", "Error: invalid start position '31'", "0 0"},
        {"startat", "2a", "Error: invalid start position '2a'", "0 0"},
        {"startat", "-1", "Error: invalid start position '-1'", "0 0"},
        {"startat", "", "Error: invalid start position", "0 0"},
    });
}

TEST_F(Options, TrayAndPaperAreNamesOfThePrinterInAnyCase) {
    // Names are turned into the printer's numbers: A4 becomes 9. A refused tray leaves 7 and a
    // refused paper 1, the values the document starts with. The paper "auto" is taken from the
    // document, so it works for AutoPaper and is refused where the document has none. Without
    // printer settings even a known name is refused, and the line leaves the name out.
    expectCases({
        {"papertray", "manual feed", "", "4"},
        {"papertray", "Tray 9", "Error: invalid paper tray 'Tray 9'", "7"},
        {"papertray", "", "Error: invalid paper tray", "7"},
        {"papertray", "Manual Feed", "Error: invalid paper tray", "-", Doc::NoPrinter},
        {"papersize", "a4", "", "9"},
        {"papersize", "auto", "", "9", Doc::AutoPaper},
        {"papersize", "auto", "Error: invalid paper size 'auto'", "1"},
        {"papersize", "Legal", "Error: invalid paper size 'Legal'", "1"},
        {"papersize", "", "Error: invalid paper size", "1"},
        {"papersize", "A4", "Error: invalid paper size", "-", Doc::NoPrinter},
    });
}

TEST_F(Options, SideCropMarksAndCalibration) {
    // Calibration is kept in thousandths of an inch and may go one inch either way: 72 pt is 1000
    // and accepted, 73 pt would be about 1014 and is refused. A blank must stand between number
    // and unit, so "0.05in" fails where "0.05 in" gives 50. An empty calibration is reported with
    // empty quotes, unlike the other switches here.
    expectCases({
        {"side", "front", "", "0"},
        {"side", "BACK", "", "1", Doc::TwoSided}, // any case
        {"side", "both", "", "2", Doc::TwoSided},
        {"side", "back", "Error: invalid print side 'back'", "0"}, // single-sided
        {"side", "top", "Error: invalid print side 'top'", "0", Doc::TwoSided},
        {"side", "", "Error: invalid print side", "0"},
        {"cropmarks", "none", "", "0"},
        {"cropmarks", "dotted", "", "1"},
        {"cropmarks", "cross", "", "2"},
        {"cropmarks", "edge", "", "3"},
        {"cropmarks", "Cross", "", "2"}, // quoted: keywords in any case
        {"cropmarks", "crosses", "Error: invalid crop mark selection 'crosses'", "0"},
        {"cropmarks", "", "Error: invalid crop mark selection", "0"},
        {"xcal", "0.05 in", "", "50"},
        {"xcal", "1 in", "", "1000"},
        {"xcal", "-0.5 mm", "", "-19.685"},
        {"xcal", "25 ml", "", "25"},
        {"xcal", "0.5 MM", "", "19.685"}, // unit names in any case
        {"xcal", "0.5 In", "", "500"},
        {"xcal", "0.5 inch", "Error: invalid X-calibration setting '0.5 inch'", "0"}, // unknown
        {"xcal", "1.01 in", "Error: invalid X-calibration setting '1.01 in'", "0"},
        {"xcal", "0.05in", "Error: invalid X-calibration setting '0.05in'", "0"},
        {"xcal", "2 xx", "Error: invalid X-calibration setting '2 xx'", "0"},
        {"xcal", "1.2.3 in", "Error: invalid X-calibration setting '1.2.3 in'", "0"},
        {"xcal", "", "Error: invalid X-calibration setting ''", "0"},
        {"ycal", "-1 in", "", "-1000"},
        {"ycal", "72 pt", "", "1000"},
        {"ycal", "73 pt", "Error: invalid Y-calibration setting '73 pt'", "0"},
        {"ycal", "", "Error: invalid Y-calibration setting ''", "0"},
    });
}

TEST_F(Options, FilterIsAStatementTheDataSourceAccepts) {
    // An accepted statement is stored word for word, slash included. For a refused one the data
    // source's own reason, here "incomplete input", comes on a line before the error of the
    // switch. Without database settings there is no such reason, and the statement is not
    // repeated.
    expectCases({
        {"filter", "select * from t where a / b > 2", "", "select * from t where a / b > 2",
         Doc::Linked},
        {"filter", "select * from t where",
         "incomplete input|Error: invalid SQL filter "
         "statement 'select * from t where'",
         "", Doc::Linked},
        {"filter", "", "Error: invalid SQL filter statement", "", Doc::Linked},
        {"filter", "select 1", "Error: invalid SQL filter statement", "", Doc::NoDatabase},
    });
}

// A statement that would change the data source is refused unrun: the file stays as it was.
TEST_F(Options, AFilterThatWouldChangeTheDataSourceIsRefusedUnrun) {
    auto document = makeDocument(Doc::Linked);
    // Shows first that this source does accept a plain select; otherwise the refusals below could
    // come from a source that accepts nothing.
    ASSERT_TRUE(document->isFilterStatementValid("select a from t"));
    QFile file(document->filterSourcePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept, so that any change counts in the comparison at the end, a new table
    // as much as a changed row.
    const QByteArray before = file.readAll();
    file.close();
    // Besides the plain changing statements, two begin harmlessly: a select with a delete after
    // the semicolon, and a "with" whose inner part deletes. Looking at the first word alone would
    // let both through.
    for (const char *statement :
         {"delete from t", "update t set a = 0", "insert into t values (0, 0)", "drop table t",
          "select * from t; delete from t", "create table u (c integer)",
          "with d as (delete from t returning *) select * from d"}) {
        console->output.clear();
        EXPECT_FALSE(modCLOptions::parseFilterOption(statement, *document)) << statement;
        // Only the end is compared, as the data source may write its own reason first, in words
        // that differ from statement to statement.
        EXPECT_TRUE(lines().endsWith(QStringLiteral("|Error: invalid SQL filter statement '") +
                                     statement + '\''))
            << lines().toStdString();
        EXPECT_EQ(document->customFilter, "") << statement;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(Options, PagesCountFromOneAndAreCutToTheDocumentsPages) {
    // The document has 5 pages. An end past the last page is cut, so 4-9 becomes pages 4 and 5,
    // stored as "3..4", and a first page of 0 is raised to 1, so 0-2 becomes "0..1". A range is
    // refused only when nothing of it is left, as with 6-9 and 0-0.
    expectCases({
        {"pages", "2-3", "", "1..2"},
        {"pages", "4-9", "", "3..4"},
        {"pages", "5-5", "", "4..4"},
        // A range of which nothing would print is refused with the reason.
        {"pages", "6-9", "Error: invalid page range selection '6-9' - the print has 5 pages",
         "0..0"},
        {"pages", "ALL", "", "all"},
        {"pages", "all", "", "all"},
        {"pages", "3-2",
         "Error: invalid page range selection '3-2' - the first page comes after the last", "0..0"},
        {"pages", "0-0", "Error: invalid page range selection '0-0' - pages are counted from 1",
         "0..0"},
        {"pages", "0-2", "", "0..1"},
        // Numbers too large for a page count are past the last page, never taken for 0.
        {"pages", "2-99999999999", "", "1..4"},
        {"pages", "99999999999-99999999999",
         "Error: invalid page range selection '99999999999-99999999999' - the print has 5 pages",
         "0..0"},
        {"pages", "3", "Error: invalid page range selection '3'", "0..0"},
        {"pages", "3-", "Error: invalid page range selection '3-'", "0..0"},
        {"pages", "-3", "Error: invalid page range selection '-3'", "0..0"},
        {"pages", "a-b", "Error: invalid page range selection 'a-b'", "0..0"},
        {"pages", "", "Error: invalid page range selection", "0..0"},
    });
    // Per-record quantities are read before the pages are counted.
    auto document = makeDocument(Doc::Linked);
    // With quantities from the records, the page count is right only after synchronizing, when it
    // becomes 40. Counted before that, against 5 pages, 30-99 would be refused; counted after, it
    // is cut to 30-40, stored as 29 to 39.
    document->quantityApplies = true;
    document->pagesAfterSynchronizing = 40;
    CLPrintRange range;
    EXPECT_TRUE(modCLOptions::parsePagesOption("30-99", *document, range));
    // Exactly once: the records must be read for the count, but not again for the other end of the
    // range.
    EXPECT_EQ(document->synchronizations, 1);
    EXPECT_EQ(range.firstPage, 29);
    EXPECT_EQ(range.lastPage, 39);
}

TEST_F(Options, OrderAndTheTrueOrFalseSwitches) {
    // For spool and inverted an empty value means true, so the bare switch turns the setting on.
    // For order it is an error, since neither direction is implied. Spool takes "a b c" as nothing
    // given, hence true, but refuses "a b", which has a single blank.
    expectCases({
        {"order", "down", "", "1"},
        {"order", "across", "", "0"},
        {"order", "Down", "", "1"}, // keywords in any case
        {"order", "sideways", "Error: invalid print order 'sideways'", "0"},
        {"order", "", "Error: invalid print order", "0"},
        {"spool", "", "", "1"},
        {"spool", "true", "", "1"},
        {"spool", "false", "", "0"},
        {"spool", "a b c", "", "1"}, // two blanks or more count as nothing given
        {"spool", "a b", "Error: invalid spool option 'a b'", "0"},
        {"spool", "yes", "Error: invalid spool option 'yes'", "0"},
        {"graphics", "true", "", "10"},
        {"graphics", "False", "", "00"},
        {"graphics", "off", "Error: invalid print as graphics option 'off'", "00"},
        {"inverted", "", "", "11"}, // inverted printing is done as graphics
        {"inverted", "false", "", "00"},
        {"inverted", "0", "Error: invalid print inverted option '0'", "00"},
        {"consecutive", "true", "", "0"},
        {"consecutive", "false", "", "1"},
        {"consecutive", "no", "Error: invalid print order option 'no'", "0"},
        {"newpage", "true", "", "1 0"},
        {"newpage", "false", "", "0 0"},
        {"newpage", "x", "Error: invalid new page option 'x'", "0 0"},
    });
}

TEST_F(Options, LogFileAndVerbosityNeedNoDocument) {
    const QString log = folder + "/run.log";
    // Accepting a log file does more than store its name: the file is opened and its first line
    // written at once, which is why the faults of a path show up here and not at the first
    // message.
    EXPECT_TRUE(modCLOptions::parseLogFileOption(log));
    EXPECT_EQ(modCLConsole::getLogFile(), log);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read before any other call can add to the log, so the start line must be all it holds. The
    // time in it is a fixed text, so this holds only while the clock behind the log stands still
    // at that time.
    EXPECT_EQ(file.readAll(), "12-10-2026 14:05:09 Labelwright started\r\n");

    // Any character but "/" may be in a name here.
    const QString odd = folder + "/a|b:c?d*e\\f.log";
    EXPECT_TRUE(modCLOptions::parseLogFileOption(odd));
    EXPECT_TRUE(QFileInfo(odd).isFile());
    // Back to the first log, which the refusals below must leave in place. That it is an ordinary
    // file also matters to the row that uses it as if it were a folder.
    EXPECT_TRUE(modCLOptions::parseLogFileOption(log));

    // A log that cannot be written is refused, saying which and why, and the log stays.
    const struct {
        QString path;
        QString line;
    } bad[] = {
        {"", "|Error: invalid log file"},
        {folder + "/missing/run.log",
         "|Error: invalid log file '" + folder + "/missing/run.log' - No such file or directory"},
        {folder, "|Error: invalid log file '" + folder + "' - Is a directory"},
        {folder + "/", "|Error: invalid log file '" + folder + "/' - Is a directory"},
        {log + "/x.log", "|Error: invalid log file '" + log + "/x.log' - Not a directory"},
        // Its first line cannot be written: a full disk, a pipe no one reads.
        {"/dev/full", "|Error: invalid log file '/dev/full' - No space left on device"},
        {folder + "/pipe.log",
         "|Error: invalid log file '" + folder + "/pipe.log' - No such device or address"},
    };
    // The pipe has to exist before the loop, or the name would be free for a new ordinary file and
    // be accepted. With no reader, a non-blocking open for writing fails with "No such device or
    // address", while a blocking one would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.log").constData(), 0600), 0);
    for (const auto &c : bad) {
        console->output.clear();
        EXPECT_FALSE(modCLOptions::parseLogFileOption(c.path)) << c.path.toStdString();
        EXPECT_EQ(lines(), c.line);
        // Checked after each refusal, so a handler that switches to the new file before it knows
        // that it can be written fails at the path concerned.
        EXPECT_EQ(modCLConsole::getLogFile(), log);
    }
    // The missing folder must not have been made in the attempt to open a log inside it.
    EXPECT_FALSE(QFileInfo::exists(folder + "/missing"));

    // The verbosity belongs to modCLConsole and carries over from word to word, so the order
    // counts: NORMAL brings the 2 of Verbose back to 1, and the two refused words after it must
    // leave 1 standing.
    const std::pair<const char *, int> words[] = {
        {"silent", 0}, {"Verbose", 2}, {"NORMAL", 1}, {"quiet", 1}, {"", 1}};
    for (const auto &[word, verbosity] : words) {
        console->output.clear();
        // The empty word and "quiet" are the ones to be refused; another bad word added to the
        // list has to be excluded here too.
        const bool known = *word && QString(word) != "quiet";
        EXPECT_EQ(modCLOptions::parseVerbosityOption(word), known) << word;
        EXPECT_EQ(modCLConsole::getVerbosity(), verbosity) << word;
        EXPECT_EQ(lines(), known ? "" : "|Error: invalid verbosity setting") << word;
    }
}
