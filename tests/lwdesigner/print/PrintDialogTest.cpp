// The Print dialog and its progress window printing documents of the sample kind with the real
// print engine on the PDF printer: the refusals of Print in their order, the pages, copies and
// records chosen reaching the printed file as lwprint prints them, Stop and Cancel during a run,
// and the print-time prompts.
#include "PreviewTestSupport.h"

#include "database/clsDBFilter.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintProgress.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "platform/ui/MessageService.h"
#include "print/clsPrintOptions.h"
#include "samples/modSampleDocuments.h"
#include "text/widgets/ucSpinText.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>

using namespace prevtest;

namespace {
clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
    return std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings())
        ->getSettings();
}

class PrintDialog : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        out = folder.filePath(QStringLiteral("designer-%1").arg(++runs));
        QDir().mkpath(out);
        qputenv("LABELWRIGHT_PDF_DIR", out.toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("LABELWRIGHT_PDF_DIR");
        frmPrintProgress::setClock(nullptr);
        PreviewFixture::TearDown();
    }
    // The PDF files the designer printed, in order.
    QStringList designerFiles() const {
        QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        std::sort(pdfs.begin(), pdfs.end(), [](const QString &a, const QString &b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (QString &pdf : pdfs) pdf = QDir(out).filePath(pdf);
        return pdfs;
    }
    // Opens the Print dialog on the document; steps act on it as a user would.
    bool printWith(const std::shared_ptr<clsDocument> &document,
                   const std::function<void(frmPrint &)> &steps, bool *modified = nullptr) {
        runner->addAnswer([&](QDialog &shown) {
            auto *dialog = dynamic_cast<frmPrint *>(&shown);
            ASSERT_TRUE(dialog);
            steps(*dialog);
        });
        bool changed = false;
        const bool printed = modPrintDialogs::showPrintDialog(document, true, changed);
        if (modified) *modified = changed;
        return printed;
    }
    static void setPages(frmPrint &dialog, int first, int last) {
        dialog.ucSpinText_StartPage->setCurrentValue(first);
        dialog.ucSpinText_EndPage->setCurrentValue(last);
    }
    QString out;
    static inline int runs = 0;
};

[[maybe_unused]] QString pdfText(const QStringList &pdfs) {
    QString text;
    for (const QString &pdf : pdfs) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(lwtest::kProgramWaitMs);
        text += QString::fromUtf8(process.readAllStandardOutput());
    }
    return text;
}

// Keeps the text of the label of that name each time it is painted.
class PaintedTexts : public QObject {
public:
    PaintedTexts(QString name, QStringList &texts) : m_name(std::move(name)), m_texts(texts) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name)
            if (const auto *label = qobject_cast<QLabel *>(watched)) m_texts << label->text();
        return false;
    }

private:
    QString m_name;
    QStringList &m_texts;
};

void expectSamePages(const QStringList &designer, const QStringList &lwprint) {
    const auto ours = rasterise(designer, 100);
    const auto theirs = rasterise(lwprint, 100);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(differingPixels(ours[i], theirs[i], 0), 0) << "page " << i + 1;
}
} // namespace

// A label's access key moves to the box it names; a label without one would show its "&".
TEST_F(PrintDialog, EveryLabelWithAnAccessKeyLeadsToItsBox) {
    frmPrint dialog;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        QString text = label->text();
        if (text.remove(QStringLiteral("&&")).contains(QLatin1Char('&'))) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
}

TEST_F(PrintDialog, PrintRefusesInOrderWithItsMessagesAndPrintsNothing) {
    struct Case {
        const char *name;
        std::function<std::shared_ptr<clsDocument>()> make;
        std::function<void(frmPrint &)> steps;
        QString title;
    };
    // A table of names with no record in it (a text file described by its schema.ini).
    const auto writeFile = [&](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    writeFile("Empty.csv", "Name;Street;City;Code\r\n");
    writeFile("schema.ini", "[Empty.csv]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n");
    const QString emptyTable = folder.filePath(QStringLiteral("Empty.csv"));
    const Case cases[] = {
        {"a stock of more cells than can be counted: no pages",
         [] { return plainSheet(65536, 65536, 10); },
         [](frmPrint &d) { EXPECT_EQ(d.lblPages->text(), QStringLiteral("0")); },
         QStringLiteral("Nothing To Print")},
        {"first page after last", [] { return plainSheet(2, 1, 10); },
         [](frmPrint &d) { setPages(d, 3, 2); }, QStringLiteral("Invalid Page Range")},
        {"no record selected",
         [] {
             auto document = mergedSheet();
             settingsOf(document)->getPrintSelection()->selectRangeList(QString());
             return document;
         },
         [](frmPrint &) {}, QStringLiteral("No Records Selected To Print")},
        {"a table without records",
         [&] { return modSampleDocuments::makeMergeSheet(spooler::kPdfPrinterName, emptyTable); },
         [](frmPrint &d) {
             EXPECT_EQ(d.lblRecordsNote->text(),
                       QStringLiteral("There are no records present in the linked database "
                                      "table."));
         },
         QStringLiteral("No Records Present")},
        {"quantities all zero",
         [] {
             auto document = mergedSheet();
             auto *quantity = settingsOf(document)->getDBQuantity();
             quantity->setApplyToPrinting(true);
             quantity->setQuantityField(QStringLiteral("FirstName")); // reads as 0 each
             return document;
         },
         [](frmPrint &) {}, QStringLiteral("Quantity Values Are Zeros")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const auto document = c.make();
        bool refusedOpen = false;
        const bool printed = printWith(document, [&](frmPrint &dialog) {
            c.steps(dialog);
            dialog.cmdPrint_Click();
            refusedOpen = !dialog.isDocumentPrinted();
        });
        EXPECT_FALSE(printed);
        EXPECT_TRUE(refusedOpen);
        EXPECT_EQ(shownTitles(), QStringList{c.title});
    }
    EXPECT_TRUE(designerFiles().isEmpty());
}

TEST_F(PrintDialog, ChosenPagesAndCopiesPrintAsLwprintPrintsThem) {
    // Ten copies of a label on a sheet of two: five pages, of which pages 2 to 3 are printed.
    auto document = plainSheet(2, 1, 1);
    const QString path = writeDocument(document, QStringLiteral("plain.lbw"));
    bool modified = false;
    const bool printed = printWith(
        document,
        [](frmPrint &dialog) {
            dialog.ucSpinText_Copies->setCurrentValue(10);
            dialog.ucSpinText_Copies_Validate();
            EXPECT_EQ(dialog.lblPages->text(), QStringLiteral("5"));
            setPages(dialog, 2, 3);
            dialog.cmdPrint_Click();
        },
        &modified);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(modified);
    EXPECT_EQ(document->getPrintOptions()->getCopies(), 10);
    const QStringList ours = designerFiles();
    ASSERT_FALSE(ours.isEmpty());
    EXPECT_EQ(rasterise(ours, 50).size(), 2u);
    expectSamePages(ours, printedFiles(path, {QStringLiteral("/copies"), QStringLiteral("10"),
                                              QStringLiteral("/pages"), QStringLiteral("2-3")}));
}

// A number of copies saved in the document that the box cannot show (0, -1, -2147483648 printed
// one copy, 2000000 a million) is refused by Print in the user's words, and nothing is printed;
// a count the user then gives the box prints.
TEST_F(PrintDialog, ASavedNumberOfCopiesThatCannotPrintIsRefused) {
    for (const char *saved : {"0", "-1", "-2147483648", "2000000"}) {
        SCOPED_TRACE(saved);
        messages->clear();
        auto document = plainSheet(2, 1, 1);
        document->getPrintOptions()->readObject(
            QStringLiteral("<PrintOptions><Copies>%1</Copies></PrintOptions>").arg(saved));
        const bool printed = printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); });
        EXPECT_FALSE(printed);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text,
                  QStringLiteral("The number of copies saved in the document, %1, cannot be "
                                 "printed: the number of copies must be from 1 to 1000000.\r\n"
                                 "Type the number of copies to print.")
                      .arg(QLatin1String(saved)));
        EXPECT_TRUE(designerFiles().isEmpty());
    }
    auto document = plainSheet(2, 1, 1);
    document->getPrintOptions()->readObject(QStringLiteral("<Copies>0</Copies>"));
    EXPECT_TRUE(printWith(document, [](frmPrint &dialog) {
        dialog.ucSpinText_Copies->setCurrentValue(3);
        dialog.ucSpinText_Copies_Validate();
        dialog.cmdPrint_Click();
    }));
    EXPECT_EQ(rasterise(designerFiles(), 30).size(), 2u);
}

// More copies chosen after the dialog opened print more pages: a range that was the whole
// document follows the new page count (3 copies once printed 1 page, 5 copies 3), a range the
// user narrowed is kept.
TEST_F(PrintDialog, RaisingTheCopiesKeepsAWholeRangeWhole) {
    struct Case {
        const char *name;
        int labels;      // two labels a page
        int first, last; // the range chosen before the copies (0: as the dialog opened)
        int copies;
        const char *pages; // shown afterwards, first to last
        int printed;
    };
    const Case cases[] = {
        {"whole document", 1, 0, 0, 3, "1-2", 2},
        {"whole document, more copies", 1, 0, 0, 5, "1-3", 3},
        {"a range the user narrowed", 3, 2, 2, 6, "2-2", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &pdf : designerFiles()) QFile::remove(pdf);
        auto document = plainSheet(2, 1, c.labels);
        printWith(document, [&](frmPrint &dialog) {
            if (c.first) setPages(dialog, c.first, c.last);
            dialog.ucSpinText_Copies->setCurrentValue(c.copies);
            dialog.ucSpinText_Copies_Validate();
            EXPECT_EQ(QStringLiteral("%1-%2")
                          .arg(dialog.ucSpinText_StartPage->getCurrentValue())
                          .arg(dialog.ucSpinText_EndPage->getCurrentValue()),
                      QLatin1String(c.pages));
            dialog.cmdPrint_Click();
        });
        EXPECT_EQ(int(rasterise(designerFiles(), 30).size()), c.printed);
    }
}

// A filter that leaves no record: the box counts the records it leaves, not those of before.
TEST_F(PrintDialog, TheRecordsBoxCountsTheRecordsTheFilterLeaves) {
    auto document = mergedSheet();
    clsDBSettings *settings = settingsOf(document);
    settings->synchronizeForPrinting();
    ASSERT_GT(settings->getNumOfRecordsForPrinting(), 0);
    clsDBFilter nothing;
    nothing.assignObject(*settings->getDBFilterForPrinting());
    nothing.setCustomQuery(QStringLiteral("select * from Customers where 1 = 0"));
    nothing.setUseCustomQuery(true);
    settings->setDBFilterForPrinting(&nothing);
    printWith(document, [](frmPrint &dialog) {
        EXPECT_EQ(dialog.txtSelectedRecords->text(), QStringLiteral("0 of 0"));
        dialog.cmdCancel_Click();
    });
}

// A job the printer does not take is said to be refused, by which printer and why, and that the
// labels were not printed, not in the words of the error reporter.
TEST_F(PrintDialog, AJobThePrinterRefusesIsToldByPrinterAndReason) {
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("LABELWRIGHT_PDF_DIR", (blocker.fileName() + "/out").toLocal8Bit());
    auto document = plainSheet(2, 1, 2);
    printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); });
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Printing Failed"));
    EXPECT_TRUE(messages->shown()[0].text.startsWith(
        QStringLiteral("The labels were not printed: the printer \"Labelwright PDF\" did not "
                       "take the job.\r\n\r\n")))
        << messages->shown()[0].text.toStdString();
    EXPECT_TRUE(messages->shown()[0].text.contains(blocker.fileName()))
        << messages->shown()[0].text.toStdString();
}

TEST_F(PrintDialog, SelectedRecordsPrintAsLwprintPrintsThem) {
    auto document = mergedSheet();
    settingsOf(document)->getPrintSelection()->selectRangeList(QStringLiteral("2,5-9"));
    const QString path = writeDocument(document, QStringLiteral("merged.lbw"));
    const bool printed = printWith(document, [](frmPrint &dialog) {
        EXPECT_TRUE(dialog.txtSelectedRecords->text().startsWith(QStringLiteral("2,5-9 of ")));
        dialog.chkAllPages->setChecked(true);
        dialog.chkAllPages_Click();
        dialog.cmdPrint_Click();
    });
    EXPECT_TRUE(printed);
    const QStringList ours = designerFiles();
    ASSERT_FALSE(ours.isEmpty());
    expectSamePages(ours, printedFiles(path, {}));
}

TEST_F(PrintDialog, StopAsksAndKeepsWhatWasDrawnCancelSendsNothing) {
    struct Case {
        const char *name;
        bool cancel;
        int answer;  // the Stop question's answer
        int atLabel; // the button is clicked while the engine asks about this label
        int pages;   // pages printed; 0 no file at all
    };
    // Two labels a page: stopped before the third, the first page is printed.
    const Case cases[] = {
        {"stop, then no: the run goes on", false, ui::IDNO, 1, 5},
        {"stop, then yes: the labels drawn are printed", false, ui::IDYES, 3, 1},
        // Sent as one job (the default spooling): the label drawn on the page is printed.
        {"stop, then yes on the first page", false, ui::IDYES, 2, 1},
        {"cancel: the job is abandoned", true, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        for (const QString &pdf : designerFiles()) QFile::remove(pdf);
        auto document = plainSheet(2, 1, 10);
        if (c.answer) messages->queueAnswer(c.answer);
        bool clicked = false;
        // Each label a second after the last: the window lets events through once a label, and
        // the timer counts the labels.
        auto now = std::chrono::steady_clock::time_point{};
        frmPrintProgress::setClock([&] { return now += std::chrono::seconds(1); });
        QTimer clicker;
        int asked = 0;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            frmPrintProgress *window = frmPrintProgress::current();
            if (!window || clicked || ++asked < c.atLabel) return;
            clicked = true;
            if (c.cancel)
                window->cmdCancel[1]->click();
            else
                window->cmdStop[1]->click();
        });
        clicker.start(0);
        EXPECT_TRUE(printWith(document, [](frmPrint &dialog) { dialog.cmdPrint_Click(); }));
        clicker.stop();
        EXPECT_TRUE(clicked);
        EXPECT_EQ(shownTitles(),
                  c.cancel ? QStringList{} : QStringList{QStringLiteral("Stop Printing")});
        const QStringList files = designerFiles();
        if (c.pages == 0)
            EXPECT_TRUE(files.isEmpty());
        else
            EXPECT_EQ(int(rasterise(files, 30).size()), c.pages);
    }
}

// The progress window shows its counters about ten times a second, whatever the number of labels:
// drawn for every label, it took ten times longer than the label. The clock moves on by the step
// at each label; the texts are those the counter was painted with.
TEST_F(PrintDialog, TheCountersAreShownTenTimesASecondNotForEveryLabel) {
    struct Case {
        int stepMs;
        QStringList shown;
    };
    // The counters of the labels numbered, or of every label when none is.
    const auto labels = [](std::initializer_list<int> numbers) {
        QStringList texts;
        for (int n : numbers) texts << QStringLiteral("Label %1 of 40").arg(n);
        for (int n = 1; numbers.size() == 0 && n <= 40; ++n)
            texts << QStringLiteral("Label %1 of 40").arg(n);
        return texts;
    };
    const Case cases[] = {
        // A print faster than the eye: the first label's counter only.
        {0, labels({1})},
        // A label every 30 ms: the counter every fourth label (120 ms).
        {30, labels({1, 5, 9, 13, 17, 21, 25, 29, 33, 37})},
        // A label every 250 ms: every label.
        {250, labels({})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stepMs);
        auto now = std::chrono::steady_clock::time_point{};
        frmPrintProgress::setClock([&] { return now += std::chrono::milliseconds(c.stepMs); });
        QStringList painted;
        PaintedTexts watcher(QStringLiteral("lblLabelStatus_1"), painted);
        qApp->installEventFilter(&watcher);
        EXPECT_TRUE(
            printWith(plainSheet(2, 1, 40), [](frmPrint &dialog) { dialog.cmdPrint_Click(); }));
        qApp->removeEventFilter(&watcher);
        painted.removeAll(QString());
        painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
        EXPECT_EQ(painted, c.shown);
        EXPECT_EQ(int(rasterise(designerFiles(), 20).size()), 20);
        for (const QString &pdf : designerFiles()) QFile::remove(pdf);
    }
}

TEST_F(PrintDialog, HelpOpensTheDialogsOwnPagesListedInTheContents) {
    struct Page {
        int topic;
        const char *title;
    };
    const Page pages[] = {{frmPrint::kHelpContext, "<h1>Print</h1>"},
                          {frmPrintProgress::kHelpContext, "<h1>Print Progress</h1>"}};
    QFile contents(modHelp::getHelpFile() + QStringLiteral("/index.html"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QByteArray index = contents.readAll();
    for (const Page &p : pages) {
        SCOPED_TRACE(p.topic);
        const QUrl url = modHelp::getTopicUrl(p.topic);
        EXPECT_TRUE(url.path().endsWith(QStringLiteral("/%1.html").arg(p.topic)))
            << url.toString().toStdString();
        QFile page(url.toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains(p.title));
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1.html\"").arg(p.topic).toUtf8()));
    }
}

// "Start Position" names its access key (Alt+S), which goes to its box: the key is underlined,
// not shown as an ampersand.
TEST_F(PrintDialog, TheStartPositionsAccessKeyGoesToItsBox) {
    frmPrint dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    QLabel *label = nullptr;
    for (QLabel *each : dialog.findChildren<QLabel *>())
        if (each->text() == QStringLiteral("&Start Position:")) label = each;
    ASSERT_TRUE(label);
    EXPECT_TRUE(dialog.ucSpinText_StartPrintingAt->isAncestorOf(label->buddy()));
    dialog.cmdCancel->setFocus();
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    const QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && dialog.ucSpinText_StartPrintingAt->isAncestorOf(focus))
        << (focus ? focus->objectName().toStdString() : "none");
}
