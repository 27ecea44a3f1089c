// A print run: how many pages it sends and who makes the copies, the labels of each page with
// their sequence numbers and records, both sides, the stripe of card printers, one job a page,
// stopping, failures and what the run answers.
#include "EngineTestSupport.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "objects/clsCounter.h"
#include "print/clsPrinterSettings.h"

#include <gtest/gtest.h>

using namespace engtest;

namespace {
class PrintRun : public EngineTest {
protected:
    // The steps of one run of every page of the document.
    bool printAll(const std::shared_ptr<clsDocument> &document, int32_t side = 0,
                  bool spoolEachPage = false, bool showPrompts = false) {
        clsPrintEngine engine;
        const int32_t last = int32_t(document->getPagesToPrint()) - 1;
        return engine.printPages(document, 0, last, side, false, 300, spoolEachPage, showPrompts);
    }
    static int count(const RecordingBackEnd &session, const QString &step) {
        return int(session.steps.count(step));
    }
};

// 3 x 2 labels a page, 18 copies: three full pages of one static label.
const Options kThreeFullPages{.copies = 18};
} // namespace

TEST_F(PrintRun, IdenticalPagesAreSentOnceForTheDriverToCopy) {
    RecordingBackEnd session;
    auto document = makeDocument({}, kThreeFullPages, QStringLiteral("Office"));
    EXPECT_TRUE(printAll(document));
    EXPECT_EQ(session.stepsOf({"start", "copies", "page", "end page", "end"}),
              QStringList({"start", "copies 3", "page", "end page", "end"}));
    EXPECT_EQ(session.labels.size(), 6u);
    ASSERT_EQ(office->jobs.size(), 1u);
    EXPECT_EQ(office->jobs[0].copies, 3);
    EXPECT_EQ(pdfPages(keptPdf(), 10).size(), 1u);
}

TEST_F(PrintRun, ADriverThatMakesNoCopiesGetsThePageAsOftenAsItIsWanted) {
    RecordingBackEnd session(modLBD::BackEnd::WindowsPrinter, false);
    session.copiesAnswer = 1;
    auto document = makeDocument({}, kThreeFullPages, QStringLiteral("Office"));
    EXPECT_TRUE(printAll(document));
    EXPECT_EQ(count(session, "page"), 3);
    EXPECT_EQ(session.labels.size(), 18u);
    EXPECT_EQ(session.labels.back().page, 1); // page 0, three times
}

TEST_F(PrintRun, PagesThatDifferOrAreNotAllPrintedAreSentOneByOne) {
    struct Case {
        const char *name;
        Options options;
        int32_t first, last;
        bool spool;
        int32_t maxCopies;
        int pages; // printer pages sent
    };
    const Case cases[] = {
        {"last page not full", {.copies = 17}, 0, 2, false, 10, 3},
        {"start cell", {.copies = 17, .start = 1}, 0, 2, false, 10, 3},
        {"range after the first page", kThreeFullPages, 1, 2, false, 10, 2},
        {"range before the last page", kThreeFullPages, 0, 1, false, 10, 2},
        {"one job a page", kThreeFullPages, 0, 2, true, 10, 3},
        {"as many pages as the driver's copies", kThreeFullPages, 0, 2, false, 3, 3},
    };
    for (const Case &c : cases) {
        office->caps->maxCopies = c.maxCopies;
        office->jobs.clear();
        spooler::resetPrinters();
        RecordingBackEnd session;
        auto document = makeDocument({}, c.options, QStringLiteral("Office"));
        clsPrintEngine engine;
        EXPECT_TRUE(engine.printPages(document, c.first, c.last, 0, false, 300, c.spool, false))
            << c.name;
        EXPECT_EQ(count(session, "page"), c.pages) << c.name;
        for (const QString &copies : session.stepsOf({"copies"}))
            EXPECT_EQ(copies, QStringLiteral("copies 1")) << c.name;
        for (const auto &job : office->jobs) EXPECT_EQ(job.copies, 1) << c.name;
    }
}

TEST_F(PrintRun, VariableContentIsNeverLeftToTheDriversCopies) {
    struct Case {
        const char *name;
        bool serialized, prompting, showPrompts, linked;
        int pages;
    };
    const Case cases[] = {
        {"counter", true, false, false, false, 3},
        {"data source", false, false, false, true, 3},
        {"prompts shown at print time", false, true, true, false, 3},
        {"prompts never shown (lwprint)", false, true, false, false, 1},
    };
    for (const Case &c : cases) {
        doctest::FakeDBSettingsScope fakeSettings;
        RecordingBackEnd session;
        auto document = makeDocument({}, kThreeFullPages, QStringLiteral("Office"));
        auto *object = fakeNamed(*document, "static");
        object->serialized = c.serialized;
        object->prompting = c.prompting;
        if (c.linked) {
            object->dbField = QStringLiteral("Name");
            auto *settings = doctest::fakeDB(*document);
            settings->selection = {1, 2, 3};
            document->getPrintOptions()->setCopies(6);
        }
        EXPECT_TRUE(printAll(document, 0, false, c.showPrompts)) << c.name;
        EXPECT_EQ(count(session, "page"), c.pages) << c.name;
        EXPECT_EQ(session.labels.size(), c.pages == 1 ? 6u : 18u) << c.name;
    }
}

TEST_F(PrintRun, BothSidesArePrintedAsFrontThenBackOnTwoSidedPaper) {
    RecordingBackEnd session;
    auto document =
        makeDocument({.rows = 4, .columns = 2}, {.copies = 8}, QStringLiteral("Office"));
    addFake(*document, "back", 0, 0, 500, 500, 1);
    EXPECT_TRUE(printAll(document, 2));
    QStringList expected = {"start", "copies 1", "page"};
    for (int i = 1; i <= 8; ++i) expected << QStringLiteral("label %1").arg(i);
    expected << "end page"
             << "page";
    for (int i = 1; i <= 8; ++i) expected << QStringLiteral("label %1").arg(i);
    expected << "end page"
             << "end";
    EXPECT_EQ(session.steps, expected);
    EXPECT_EQ(session.labels.front().side, 0);
    EXPECT_EQ(session.labels.back().side, 1);
    ASSERT_EQ(office->jobs.size(), 1u);
    EXPECT_NE(office->jobs[0].duplex, 1);
    EXPECT_EQ(pdfPages(keptPdf(), 10).size(), 2u);
    // The back layers were drawn on the back, the front layers on the front.
    EXPECT_EQ(fakeNamed(*document, "back", 1)->calls.count(QStringLiteral("draw")), 8);
    EXPECT_EQ(fakeNamed(*document, "static")->calls.count(QStringLiteral("draw")), 8);
}

TEST_F(PrintRun, CardPrintersGetTheStripeWhereTheirFamilyTakesIt) {
    struct Case {
        const char *name;
        int32_t printerType, side;
        QStringList steps;
        bool duplex;
    };
    const Case cases[] = {
        {"Fargo: a page of its own after the front",
         1,
         0,
         {"page", "label 1", "label 2", "end page", "page", "stripe ~1%B42?", "end page"},
         true},
        {"Zebra/Eltron card: before each label of the front",
         0,
         0,
         {"page", "stripe ~1B42\r\n", "label 1", "stripe ~1B42\r\n", "label 2", "end page"},
         false},
        {"Zebra/Eltron card: nothing on the back",
         0,
         1,
         {"page", "label 1", "label 2", "end page"},
         false},
        {"Evolis: after the page's labels",
         5,
         0,
         {"page", "label 1", "label 2", "stripe |1B42|", "end page"},
         false},
    };
    for (const Case &c : cases) {
        office->jobs.clear();
        RecordingBackEnd session;
        auto document =
            makeDocument({.rows = 1, .columns = 2}, {.copies = 2}, QStringLiteral("Office"));
        document->getPrinterSettings()->setPrinterType(c.printerType);
        setStripeTracks(*document, "B42", "", "");
        EXPECT_TRUE(printAll(document, c.side)) << c.name;
        EXPECT_EQ(session.stepsOf({"page", "label", "stripe", "end page"}), c.steps) << c.name;
        ASSERT_EQ(office->jobs.size(), 1u) << c.name;
        EXPECT_EQ(office->jobs[0].duplex != 1, c.duplex) << c.name;
    }
}

TEST_F(PrintRun, EachPageIsAJobOfItsOwnWhenSpooledPageByPage) {
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 13}, QStringLiteral("Office"));
    EXPECT_TRUE(printAll(document, 0, true));
    EXPECT_EQ(count(session, "start"), 3);
    EXPECT_EQ(count(session, "end"), 3);
    EXPECT_EQ(office->jobs.size(), 3u);
    EXPECT_EQ(pdfPages(keptPdf(), 10).size(), 1u); // the last job: the last page alone
    EXPECT_EQ(session.labels.size(), 13u);
}

TEST_F(PrintRun, AStopAbandonsTheJobAndNothingIsSent) {
    for (const int stopAt : {1, 4, 7}) {
        office->jobs.clear();
        RecordingBackEnd session;
        StopTestScope stop(
            [stopAt](clsDrawContext &context, int32_t, auto &, bool &discard, bool &) {
                discard = true;
                return context.getSequencePos() == stopAt;
            });
        auto document = makeDocument({}, {.copies = 17}, QStringLiteral("Office"));
        EXPECT_FALSE(printAll(document)) << stopAt;
        EXPECT_EQ(int(session.labels.size()), stopAt - 1);
        EXPECT_EQ(session.steps.last(), QStringLiteral("abort"));
        EXPECT_EQ(count(session, "end"), 0);
        EXPECT_TRUE(office->jobs.empty()) << stopAt;
    }
}

// Stop (not Cancel) prints the labels drawn: the page being drawn ends and the job is sent as
// one; a stop before a page's first label starts no blank page, and one before any label sends
// no job. (Sent as one job, a stop once printed nothing at all.)
TEST_F(PrintRun, AStopPrintsTheLabelsDrawnWithoutABlankPage) {
    struct Case {
        int stopAt; // the label the stop comes before
        int pages;  // pages of the job sent; 0 none
    };
    // Six labels a page, 17 copies.
    for (const Case &c : {Case{4, 1}, Case{7, 1}, Case{8, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.stopAt);
        office->jobs.clear();
        RecordingBackEnd session;
        StopTestScope stop(
            [stopAt = c.stopAt](clsDrawContext &context, int32_t, auto &, bool &, bool &) {
                return context.getSequencePos() == stopAt;
            });
        auto document = makeDocument({}, {.copies = 17}, QStringLiteral("Office"));
        EXPECT_FALSE(printAll(document)); // not every page asked for
        EXPECT_EQ(int(session.labels.size()), c.stopAt - 1);
        EXPECT_EQ(count(session, "abort"), 0);
        EXPECT_EQ(count(session, "page"), c.pages);
        EXPECT_EQ(int(office->jobs.size()), c.pages ? 1 : 0);
    }
}

// A run whose one page the driver was to copy, stopped on that page: the labels drawn are printed
// once, not as many times as the whole run's pages.
TEST_F(PrintRun, AStopInARunTheDriverCopiesPrintsTheLabelsDrawnOnce) {
    RecordingBackEnd session;
    StopTestScope stop([](clsDrawContext &context, int32_t, auto &, bool &, bool &) {
        return context.getSequencePos() == 4;
    });
    auto document = makeDocument({}, kThreeFullPages, QStringLiteral("Office"));
    EXPECT_FALSE(printAll(document));
    EXPECT_EQ(session.labels.size(), 3u);
    ASSERT_EQ(office->jobs.size(), 1u);
    EXPECT_EQ(office->jobs[0].copies, 1);
    EXPECT_EQ(pdfPages(keptPdf(), 10).size(), 1u);
}

TEST_F(PrintRun, TheStopTestSeesEveryLabelWithItsPageAndSequence) {
    QStringList seen;
    StopTestScope stop([&seen](clsDrawContext &context, int32_t side, auto &, bool &, bool &) {
        clsPrintContext *print = context.getPrintContext();
        seen << QStringLiteral("%1/%2 %3/%4 s%5")
                    .arg(print->getPageContext()->getCurrentPosition())
                    .arg(print->getPageContext()->getTotal())
                    .arg(context.getSequencePos())
                    .arg(print->getLabelContext()->getEndPosition())
                    .arg(side);
        return false;
    });
    RecordingBackEnd session;
    auto document =
        makeDocument({.rows = 1, .columns = 2}, {.copies = 3}, QStringLiteral("Office"));
    EXPECT_TRUE(printAll(document));
    EXPECT_EQ(seen, QStringList({"1/2 1/3 s0", "1/2 2/3 s0", "2/2 3/3 s0"}));
}

TEST_F(PrintRun, FailuresAfterTheJobStartedAbandonIt) {
    // A page that cannot be started.
    {
        RecordingBackEnd session;
        session.failStartPageAt = 2;
        auto document = makeDocument({}, {.copies = 13}, QStringLiteral("Office"));
        EXPECT_FALSE(printAll(document));
        EXPECT_EQ(session.steps.last(), QStringLiteral("abort"));
        EXPECT_EQ(session.labels.size(), 6u);
        EXPECT_TRUE(office->jobs.empty());
    }
    // A run without labels (a linked document whose selection is empty) fails on its first page,
    // before starting it (a page is started at its first label).
    {
        doctest::FakeDBSettingsScope fakeSettings;
        RecordingBackEnd session;
        auto document = makeDocument({}, {}, QStringLiteral("Office"));
        fakeNamed(*document, "static")->dbField = QStringLiteral("Name");
        EXPECT_EQ(document->getPrintQuantity(), 0);
        EXPECT_FALSE(printAll(document));
        EXPECT_EQ(session.stepsOf({"start", "page", "abort", "end"}),
                  QStringList({"start", "abort"}));
    }
}

TEST_F(PrintRun, AJobThePrinterRefusesIsNoSuccess) {
    office->refuseJobs = true;
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 2}, QStringLiteral("Office"));
    EXPECT_FALSE(printAll(document));
    // Said as such: which printer, why, and that nothing was printed.
    EXPECT_TRUE(reportedNames().isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Printing Failed"));
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        QStringLiteral("The labels were not printed: the printer \"Office\" did not take the "
                       "job.")))
        << messages->shown()[0].text.toStdString();
    // One job a page: the first refused job ends the run.
    session.steps.clear();
    messages->clear();
    EXPECT_FALSE(printAll(makeDocument({}, {.copies = 13}, QStringLiteral("Office")), 0, true));
    EXPECT_EQ(session.steps.count(QStringLiteral("start")), 1);
}

TEST_F(PrintRun, ARangeWithoutAPageOfTheRunPrintsNothingAndAnswersFalse) {
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 2}, QStringLiteral("Office"));
    clsPrintEngine engine;
    EXPECT_FALSE(engine.printPages(document, 4, 6, 0, false, 300, false, false));
    EXPECT_EQ(session.steps, QStringList({"start", "copies 1", "end"}));
    EXPECT_TRUE(office->jobs.empty());
}

TEST_F(PrintRun, CountersContinueAfterTheLastLabelPrinted) {
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 9}, QStringLiteral("Office"));
    auto *counter = fakeNamed(*document, "static");
    counter->serialized = true;
    EXPECT_TRUE(printAll(document));
    EXPECT_TRUE(counter->calls.contains(QStringLiteral("setProperty 10 10")));
    EXPECT_TRUE(document->getDocumentHistory()->needToSave());

    // A run stopped before label 5 printed labels 1 to 4: the counters continue at 5. A
    // cancelled run, or one stopped before its first label, printed nothing and leaves them
    // where they were, the document unchanged.
    struct Case {
        int stopAt;
        bool cancel;
        QStringList advanced;
    };
    for (const Case &c :
         {Case{5, false, {"setProperty 10 5"}}, Case{5, true, {}}, Case{1, false, {}}}) {
        SCOPED_TRACE(testing::Message() << c.stopAt << (c.cancel ? " cancel" : " stop"));
        auto stopped = makeDocument({}, {.copies = 9}, QStringLiteral("Office"));
        fakeNamed(*stopped, "static")->serialized = true;
        StopTestScope stop([c](clsDrawContext &context, int32_t, auto &, bool &discard, bool &) {
            discard = c.cancel;
            return context.getSequencePos() == c.stopAt;
        });
        EXPECT_FALSE(printAll(stopped));
        const QStringList advanced = fakeNamed(*stopped, "static")->calls.filter("setProperty 10");
        EXPECT_EQ(advanced, c.advanced);
        EXPECT_EQ(stopped->getDocumentHistory()->needToSave(), !c.advanced.isEmpty());
    }
}

// The counters of the sides printed go on, whichever side the designer shows: a card printed
// on its front while its back is shown no longer starts the front's numbers again next time,
// nor moves on the back's, which printed nothing.
TEST_F(PrintRun, CountersContinueOnTheSidesPrintedWhicheverSideIsShown) {
    RecordingBackEnd session;
    struct Case {
        int32_t shownSide, printedSide;
        bool frontAdvanced, backAdvanced;
    };
    for (const Case &c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{0, 2, true, true},
                          Case{1, 2, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "shown " << c.shownSide << ", printed " << c.printedSide);
        auto document = makeDocument({}, {.copies = 4}, QStringLiteral("Office"));
        auto *front = fakeNamed(*document, "static");
        front->serialized = true;
        auto *back = addFake(*document, "back", 0, 0, 500, 500, 1);
        back->serialized = true;
        document->getDesigns()->getCurrentDesign()->setDesignSide(c.shownSide);
        EXPECT_TRUE(printAll(document, c.printedSide));
        EXPECT_EQ(front->calls.filter("setProperty 10"),
                  c.frontAdvanced ? QStringList{"setProperty 10 5"} : QStringList{});
        EXPECT_EQ(back->calls.filter("setProperty 10"),
                  c.backAdvanced ? QStringList{"setProperty 10 5"} : QStringList{});
        EXPECT_TRUE(document->getDocumentHistory()->needToSave());
        // The side shown stays the one the user chose.
        EXPECT_EQ(document->getDesigns()->getCurrentDesign()->getDesignSide(), c.shownSide);
    }
}

// ---- Records, sets and the start cell, against the document's own counting ----

namespace {
struct SetRun {
    const char *name;
    Options options;
    int32_t records;                 // selected records, numbered 101, 102, ...
    std::vector<int64_t> quantities; // per record, applied to printing when given
};

// The record of the n-th label (0-based) worked out from the options alone.
int32_t expectedRecord(const SetRun &run, int64_t n) {
    if (!run.quantities.empty()) {
        for (size_t i = 0; i < run.quantities.size(); ++i) {
            if (n < run.quantities[i]) return 101 + int32_t(i);
            n -= run.quantities[i];
        }
        return 0;
    }
    const int64_t copies = run.options.copies;
    return 101 + int32_t(run.options.order == 0 ? n / copies : n % run.records);
}
} // namespace

TEST_F(PrintRun, EveryLabelOfARunIsPrintedOnceWithItsRecordAndTheStartCellOnlyOnTheFirstPage) {
    const SetRun runs[] = {
        {"copies of each record together", {.copies = 2, .start = 3}, 4, {}},
        {"whole sets repeated", {.copies = 3, .start = 5, .order = 1}, 4, {}},
        {"each record on a new page", {.copies = 4, .start = 2, .pageBreak = true}, 3, {}},
        {"each set on a new page", {.copies = 2, .start = 4, .order = 1, .pageBreak = true}, 5, {}},
        {"start outside the page", {.copies = 2, .start = 40, .pageBreak = true}, 3, {}},
        {"down first", {.copies = 2, .start = 1, .direction = 1}, 5, {}},
        {"per-record quantities", {.start = 2, .pageBreak = true}, 3, {4, 0, 7}},
    };
    for (const SetRun &run : runs) {
        doctest::FakeDBSettingsScope fakeSettings;
        RecordingBackEnd session(modLBD::BackEnd::WindowsPrinter, false);
        auto document = makeDocument({}, run.options, QStringLiteral("Office"));
        fakeNamed(*document, "static")->dbField = QStringLiteral("Name");
        auto *settings = doctest::fakeDB(*document);
        for (int32_t r = 0; r < run.records; ++r) settings->selection.push_back(101 + r);
        settings->quantities = run.quantities;
        settings->applies = !run.quantities.empty();

        const int64_t quantity = document->getPrintQuantity();
        EXPECT_TRUE(printAll(document)) << run.name;
        ASSERT_EQ(int64_t(session.labels.size()), quantity) << run.name;
        const int32_t start = std::min(run.options.start, 5);
        int32_t previousPage = 0;
        for (int64_t n = 0; n < quantity; ++n) {
            const PrintedLabel &label = session.labels[size_t(n)];
            EXPECT_EQ(label.sequence, n + 1) << run.name;
            EXPECT_EQ(label.record, expectedRecord(run, n)) << run.name << " label " << n;
            if (n == 0) {
                EXPECT_EQ(label.cell, start) << run.name;
            }
            if (label.page != 1) {
                EXPECT_TRUE(label.page == previousPage || label.cell == 0) << run.name;
            }
            // A set that begins on a new page begins in its first cell.
            const bool newSet =
                run.options.pageBreak && run.quantities.empty() && n > 0 &&
                (run.options.order == 0 ? n % run.options.copies == 0 : n % run.records == 0);
            if (newSet) {
                EXPECT_EQ(label.cell, 0) << run.name << " label " << n;
            }
            previousPage = label.page;
        }
        EXPECT_EQ(session.labels.back().page, document->getPagesToPrint()) << run.name;
    }
}

// A counter whose file holds a start it cannot count ("1.5" of a decimal counter printed 001.5,
// 001.7, 001.9, 00111 and the run said it had printed) stops the run at its first label, naming
// the label, the counter and why; a start it can count prints its numbers.
TEST_F(PrintRun, ACounterWhoseStartCannotBeCountedStopsTheRunNamingTheLabel) {
    struct Case {
        const char *start;
        const char *told; // "" when it prints
    };
    const Case cases[] = {
        {"1.5", "The counter 'counter1' of label 1 cannot be printed:\r\nThe counter's start "
                "\"1.5\" cannot be counted: it takes the digits 0123456789 only.\r\n\r\n"
                "Printing has been stopped."},
        {"15", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        messages->clear();
        RecordingBackEnd session;
        auto document = makeDocument({}, {.copies = 4}, QStringLiteral("Office"));
        auto number = modClasses::createObject(6);
        number->setObjectName(QStringLiteral("counter1"));
        auto &serial =
            dynamic_cast<clsCounter *>(number->getObjectData().get())->getSerialDataProperties();
        serial.setStart(QString::fromLatin1(c.start));
        serial.setStep(2);
        serial.setFixedLength(3);
        number->reshape(200, 600, 1000, 300);
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(number);
        const bool printed = printAll(document);
        if (*c.told) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.told)});
            continue;
        }
        ASSERT_TRUE(printed) << shownTexts().join('|').toStdString();
        const QString text = pdfText(keptPdf());
        for (const char *value : {"015", "017", "019", "021"})
            EXPECT_TRUE(text.contains(QLatin1String(value))) << value << text.toStdString();
    }
}
