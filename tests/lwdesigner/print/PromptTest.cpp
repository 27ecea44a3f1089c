// The print-time prompts: the panel's rows, schedule and answers on a document's prompts, and
// a run of three labels printed from the Print dialog on the PDF printer, answered label by
// label, once for all, or left unanswered until the deadline (on a clock the test turns).
#include "PreviewTestSupport.h"
#include "TestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "database/modL10StoreReader.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/frmPrintProgress.h"
#include "lwdesigner/ui/print/ucPromptedForm.h"
#include "objects/clsPromptedImage.h"
#include "objects/clsPromptedText.h"
#include "objects/clsVariableData.h"
#include "platform/ui/MessageService.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"
#include "text/widgets/ucSpinText.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace prevtest;

namespace {
// Typed as a keyboard with these characters on its keys types them ("ë" included, which the
// test library's key names lack).
void typeText(QWidget *widget, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

constexpr int32_t kPromptedTextObject = 10;

clsPromptedData &addPrompt(clsDocument &document, const QString &name, int32_t frequency,
                           int32_t top = 400) {
    auto holder = modClasses::createObject(kPromptedTextObject);
    auto *text = dynamic_cast<clsPromptedText *>(holder->getObjectData().get());
    text->setInitialBounds(100, top, 2000, 300);
    text->getPromptedData().setFieldName(name);
    text->getPromptedData().setFieldValue(QStringLiteral("unset"));
    text->getPromptedData().setPromptFrequency(frequency);
    document.getDesigns()
        ->getCurrentDesign()
        ->getLayers(0)
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
    return text->getPromptedData();
}

std::shared_ptr<clsCollLayers> frontOf(const clsDocument &document) {
    return document.getDesigns()->getCurrentDesign()->getLayers(0);
}

QString pdfText(const QString &folder) {
    QString text;
    for (const QString &pdf : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QDir(folder).filePath(pdf), QStringLiteral("-")});
        process.waitForFinished(lwtest::kProgramWaitMs);
        text += QString::fromUtf8(process.readAllStandardOutput());
    }
    return text;
}
} // namespace

class PromptPanel : public PreviewFixture {};

TEST_F(PromptPanel, RowsFollowTheScheduleAndAnswersGoToTheirPrompts) {
    auto document = plainSheet(1, 1, 1);
    clsPromptedData &a = addPrompt(*document, QStringLiteral("A"), 2);
    clsPromptedData &b = addPrompt(*document, QStringLiteral("B"), 3);
    ucPromptedForm panel;
    panel.loadFields(frontOf(*document));
    ASSERT_EQ(panel.rowCount(), 2);
    // The rows show the prompts last first.
    const QString first = panel.fieldName(0)->text();
    const int rowOfA = first == QStringLiteral("A") ? 0 : 1;
    EXPECT_EQ(panel.fieldName(1 - rowOfA)->text(), QStringLiteral("B"));
    struct Due {
        int32_t index;
        bool panel, a, b;
    };
    const Due schedule[] = {{0, true, true, true},  {1, false, false, false},
                            {2, true, true, false}, {3, true, false, true},
                            {4, true, true, false}, {5, false, false, false},
                            {6, true, true, true}};
    for (const Due &d : schedule) {
        SCOPED_TRACE(d.index);
        EXPECT_EQ(panel.needsToBePrompted(d.index), d.panel);
        panel.refreshPromptForm(d.index);
        if (!d.panel) continue;
        EXPECT_EQ(panel.fieldValue(rowOfA)->isEnabled(), d.a);
        EXPECT_EQ(panel.fieldValue(1 - rowOfA)->isEnabled(), d.b);
    }
    panel.fieldValue(rowOfA)->setText(QStringLiteral("for A"));
    panel.fieldValue(1 - rowOfA)->setText(QStringLiteral("for B"));
    panel.readUserResponse(frontOf(*document));
    EXPECT_EQ(a.getFieldValue().toString(), QStringLiteral("for A"));
    EXPECT_EQ(b.getFieldValue().toString(), QStringLiteral("for B"));
    // Clear empties the rows not due as well.
    panel.refreshPromptForm(2);
    panel.clearPromptForm();
    panel.readUserResponse(frontOf(*document));
    EXPECT_EQ(a.getFieldValue().toString(), QString());
    EXPECT_EQ(b.getFieldValue().toString(), QString());
}

// Rows stood 400 twips apart in 16-bit positions, so no more than 81 could be laid out.
TEST_F(PromptPanel, EveryOneOfManyPromptsGetsItsOwnRow) {
    auto document = plainSheet(1, 1, 1);
    for (int i = 0; i < 120; ++i) addPrompt(*document, QStringLiteral("P%1").arg(i), 1, 100);
    ucPromptedForm panel;
    panel.loadFields(frontOf(*document));
    ASSERT_EQ(panel.rowCount(), 120);
    for (int r = 1; r < 120; ++r)
        ASSERT_GT(panel.fieldValue(r)->y(), panel.fieldValue(r - 1)->y()) << r;
    panel.fieldValue(119)->setText(QStringLiteral("last"));
    panel.readUserResponse(frontOf(*document));
    const auto prompts = frontOf(*document)->getPrompts();
    EXPECT_EQ(
        std::dynamic_pointer_cast<clsPromptedData>(prompts->getItem(1))->getFieldValue().toString(),
        QStringLiteral("last"));
}

class PromptRun : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        out = folder.filePath(QStringLiteral("prompted"));
        QDir().mkpath(out);
        qputenv("LABELWRIGHT_PDF_DIR", out.toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("LABELWRIGHT_PDF_DIR");
        frmPrintProgress::setClock(nullptr);
        PreviewFixture::TearDown();
    }
    // Prints three labels of a one-prompt sheet from the Print dialog; each wait for an answer
    // gets the next of the answers (with "Use this data for all remaining labels" ticked when
    // asked); no answers leaves every wait to its deadline. The number of waits answered.
    // atWait sees the window at each wait before it is answered.
    int printThree(const QStringList &answers, bool applyToAll,
                   const std::function<void(frmPrintProgress &)> &atWait = {}) {
        auto document = plainSheet(3, 1, 3);
        addPrompt(*document, QStringLiteral("Name"), 1);
        int waits = 0;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            frmPrintProgress *window = frmPrintProgress::current();
            if (!window || !window->cmdNext->isEnabled() || answers.isEmpty()) return;
            if (waits >= answers.size()) { // a wait too many: the run is cancelled
                ++waits;
                window->cmdCancel[0]->click();
                return;
            }
            EXPECT_TRUE(window->isPromptLayout());
            if (atWait) atWait(*window);
            window->ucPromptedForm1->fieldValue(0)->setText(answers[waits++]);
            window->chkApplyToAll->setChecked(applyToAll);
            window->cmdNext->click();
        });
        answerer.start(0);
        runner->addAnswer([](QDialog &shown) { dynamic_cast<frmPrint &>(shown).cmdPrint_Click(); });
        bool modified = false;
        EXPECT_TRUE(modPrintDialogs::showPrintDialog(document, true, modified));
        return waits;
    }
    QString out;
};

TEST_F(PromptRun, UseForAllAsksOnceAndPrintsThatValueOnEveryLabel) {
    EXPECT_EQ(
        printThree({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")}, true), 1);
    const QString text = pdfText(out);
    EXPECT_EQ(text.count(QStringLiteral("Ann")), 3) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bob")));
}

// A value typed for a barcode is checked as the barcode dialog checks fixed data: one its
// symbology would print otherwise ("Håkon" as "Hkon") is refused at the prompt with the reason,
// and the label waits for a value it can print as typed.
TEST_F(PromptRun, ABarcodeValueTheSymbologyCannotEncodeIsRefusedAtThePrompt) {
    auto document = plainSheet(1, 1, 1);
    modSampleDocuments::addCode128(*document, QStringLiteral("fixed"), QStringLiteral("Hakon"), 100,
                                   500, 400);
    const auto objects = frontOf(*document)->getCurrentLayer()->getObjects();
    std::shared_ptr<clsBarcode> barcode;
    for (int32_t i = 1; i <= objects->getNumberOfObjects() && !barcode; ++i)
        barcode = std::dynamic_pointer_cast<clsBarcode>(objects->getObjectItem(i)->getObjectData());
    ASSERT_TRUE(barcode);
    barcode->getVariableData()->setDataSource(clsVariableData::PromptedSource);
    barcode->getVariableData()->getPromptedDataProperties()->setFieldName(QStringLiteral("Name"));
    QStringList typed{QStringLiteral("Håkon"), QStringLiteral("Hakon")};
    int waits = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        frmPrintProgress *window = frmPrintProgress::current();
        if (!window || !window->cmdNext->isEnabled() || typed.isEmpty()) return;
        ++waits;
        // The row has the focus, its text selected: the user types over it and presses Print.
        QApplication::setActiveWindow(window);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(focused, window->ucPromptedForm1->fieldValue(0));
        typeText(focused, typed.takeFirst());
        QTest::mouseClick(window->cmdNext, Qt::LeftButton);
    });
    answerer.start(0);
    runner->addAnswer([](QDialog &shown) { dynamic_cast<frmPrint &>(shown).cmdPrint_Click(); });
    bool modified = false;
    EXPECT_TRUE(modPrintDialogs::showPrintDialog(document, true, modified));
    EXPECT_EQ(waits, 2);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Invalid Prompt Data"));
    EXPECT_EQ(messages->shown()[0].text,
              QStringLiteral("The value of Name cannot be printed:\r\nCODE 128 cannot encode "
                             "\"å\": it takes ASCII characters only."));
    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const auto pages = rasterise({QDir(out).filePath(pdfs.first())}, 300);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(decodeCode128(pages[0]), QStringLiteral("Hakon"));
}

namespace {
// The rows of the picture where the highlighted cell (light yellow) lies, as fractions of its
// height: first and last; -1 when none is.
std::pair<double, double> highlightedRows(const QImage &picture) {
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 240 && qGreen(p) > 240 && std::abs(qBlue(p) - 128) < 20) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    if (first < 0) return {-1, -1};
    return {double(first) / picture.height(), double(last + 1) / picture.height()};
}
} // namespace

TEST_F(PromptRun, EachLabelPrintsTheValueTypedForItWithItsCellShown) {
    std::vector<QImage> shown;
    EXPECT_EQ(printThree({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")},
                         false,
                         [&](frmPrintProgress &window) {
                             EXPECT_TRUE(window.fraPreview->isVisible());
                             shown.push_back(window.imgPreview->pixmap().toImage());
                         }),
              3);
    // The sheet of three rows: labels 1000 mils high from 500 mils down an 11000-mil page,
    // drawn with 200 mils of shadow below. Each wait shows its label's row, and only that.
    ASSERT_EQ(shown.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(shown[row].isNull());
        const auto [top, bottom] = highlightedRows(shown[row]);
        EXPECT_NEAR(top, (500.0 + 1000 * row) / 11200, 0.015);
        EXPECT_NEAR(bottom, (1500.0 + 1000 * row) / 11200, 0.015);
    }
    const QString text = pdfText(out);
    for (const char *name : {"Ann", "Bob", "Cyd"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name << "\n" << text.toStdString();
}

// A prompt asked every second label, on page 2 of a sheet of three labels a page: the run's
// first label (the fourth of the sheet) is asked for, and every second one after it, so no
// label prints the value left from an earlier run.
TEST_F(PromptRun, APageRangeIsAskedFromItsFirstLabelOn) {
    auto document = plainSheet(3, 1, 6);
    addPrompt(*document, QStringLiteral("Name"), 2);
    QStringList answers{QStringLiteral("Zoë"), QStringLiteral("Ünal"), QStringLiteral("Ann")};
    int waits = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        frmPrintProgress *window = frmPrintProgress::current();
        if (!window || !window->cmdNext->isEnabled()) return;
        if (waits++ >= 2) { // a wait too many: the run is cancelled
            window->cmdCancel[0]->click();
            return;
        }
        window->ucPromptedForm1->fieldValue(0)->setText(answers.takeFirst());
        window->cmdNext->click();
    });
    answerer.start(0);
    runner->addAnswer([](QDialog &shown) {
        auto &dialog = dynamic_cast<frmPrint &>(shown);
        dialog.ucSpinText_StartPage->setCurrentValue(2);
        dialog.ucSpinText_EndPage->setCurrentValue(2);
        dialog.cmdPrint_Click();
    });
    bool modified = false;
    EXPECT_TRUE(modPrintDialogs::showPrintDialog(document, true, modified));
    EXPECT_EQ(waits, 2);
    const QString text = pdfText(out);
    EXPECT_EQ(text.count(QStringLiteral("Zoë")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Ünal")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("unset"))) << text.toStdString();
}

TEST_F(PromptRun, AnUnansweredPromptTimesOutOnTheSteadyClock) {
    // Each reading of the clock is six minutes after the last; the time of day plays no part.
    auto now = std::chrono::steady_clock::time_point{};
    frmPrintProgress::setClock([&] { return now += std::chrono::minutes(6); });
    // Yes waits five more minutes, then No prints the label without reading the panel.
    for (int answer : {ui::IDYES, ui::IDNO, ui::IDNO, ui::IDNO}) messages->queueAnswer(answer);
    EXPECT_EQ(printThree({}, false), 0);
    EXPECT_EQ(shownTitles().count(QStringLiteral("Timeout!")), 4);
    EXPECT_EQ(pdfText(out).count(QStringLiteral("unset")), 3);
}

namespace {
// The picture of a window as the user sees it, each visible button wholly inside it; saved for
// review when LW_SCREENSHOT_DIR is set (tools/screenshots-print).
void expectDrawn(QWidget &window, const char *file) {
    SCOPED_TRACE(file);
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(&window)) continue;
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.rect().contains(place)) << button->objectName().toStdString();
    }
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(file) + ".png"));
    }
}
} // namespace

TEST_F(PromptRun, ThePrintScreensAreDrawnWithTheirCaptions) {
    auto merged = mergedSheet();
    frmPrint dialog;
    dialog.setDocument(merged);
    dialog.show();
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Print - ")));
    expectDrawn(dialog, "print");
    dialog.hide();

    int drawn = 0;
    printThree({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd")}, false,
               [&](frmPrintProgress &window) {
                   if (drawn++ != 1) return;
                   window.ucPromptedForm1->fieldValue(0)->setText(QStringLiteral("Bob"));
                   EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Progress"));
                   // The page picture lies within its frame.
                   const QRect picture(window.imgPreview->mapTo(window.fraPreview, QPoint(0, 0)),
                                       window.imgPreview->size());
                   EXPECT_TRUE(window.fraPreview->rect().contains(picture));
                   expectDrawn(window, "print-progress");
                   expectDrawn(*window.ucPromptedForm1, "prompt-panel");
                   // The panel's title is shown whole, beside Clear; the rows' area takes the
                   // panel's height when the window grows.
                   ucPromptedForm &panel = *window.ucPromptedForm1;
                   const auto *title = panel.findChild<QLabel *>(QStringLiteral("lblTitle"));
                   const auto *clear = panel.findChild<QPushButton *>(QStringLiteral("cmdClear"));
                   ASSERT_TRUE(title && clear);
                   EXPECT_GE(title->width(), title->sizeHint().width());
                   EXPECT_FALSE(title->geometry().intersects(clear->geometry()));
                   EXPECT_TRUE(panel.rect().contains(clear->geometry()));
                   const QRect clearInWindow(clear->mapTo(&window, QPoint(0, 0)), clear->size());
                   const QRect previewInWindow(window.fraPreview->mapTo(&window, QPoint(0, 0)),
                                               window.fraPreview->size());
                   EXPECT_FALSE(clearInWindow.intersects(previewInWindow));
                   window.resize(window.width(), window.height() + 200);
                   QApplication::processEvents();
                   const auto *rows =
                       panel.findChild<QWidget *>(QStringLiteral("picPromptsContainer"));
                   ASSERT_TRUE(rows);
                   EXPECT_EQ(rows->geometry().bottom(), panel.rect().bottom());
               });
    EXPECT_EQ(drawn, 3);

    // Without prompts: the counters and Cancel and Stop only.
    bool counted = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        frmPrintProgress *window = frmPrintProgress::current();
        if (!window || counted || window->lblLabelStatus[1]->text().isEmpty()) return;
        counted = true;
        EXPECT_FALSE(window->isPromptLayout());
        EXPECT_EQ(window->lblPageStatus[1]->text(), QStringLiteral("Page 1 of 2"));
        expectDrawn(*window, "print-progress-counters");
    });
    watcher.start(0);
    runner->addAnswer([](QDialog &shown) { dynamic_cast<frmPrint &>(shown).cmdPrint_Click(); });
    bool modified = false;
    EXPECT_TRUE(modPrintDialogs::showPrintDialog(plainSheet(2, 1, 3), true, modified));
    EXPECT_TRUE(counted);
}

// A screen reader reads each answer's box, and a picture's browse button, by the prompt's name
// (the name shown beside it), not as "..." or an unnamed box.
TEST_F(PromptPanel, EveryAnswerIsReadByThePromptsName) {
    auto document = plainSheet(1, 1, 1);
    addPrompt(*document, QStringLiteral("Straße"), 1);
    auto holder = modClasses::createObject(15);
    auto *picture = dynamic_cast<clsPromptedImage *>(holder->getObjectData().get());
    ASSERT_NE(picture, nullptr);
    picture->setInitialBounds(100, 800, 1000, 1000);
    picture->getPromptedData().setFieldName(QStringLiteral("Foto del artículo"));
    picture->getPromptedData().setDataFormat(clsPromptedData::PictureFormat);
    frontOf(*document)->getCurrentLayer()->getObjects()->addObjectToBottom(holder);
    ucPromptedForm panel;
    panel.loadFields(frontOf(*document));
    ASSERT_EQ(panel.rowCount(), 2);
    const auto nameOf = [](QWidget *control) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        return face ? face->text(QAccessible::Name) : QString();
    };
    ASSERT_NE(panel.browseButton(0), nullptr);
    EXPECT_EQ(nameOf(panel.browseButton(0)), QStringLiteral("Foto del artículo"));
    EXPECT_EQ(nameOf(panel.fieldValue(1)), QStringLiteral("Straße"));
}

// In every language the panel's title is shown whole beside Clear, and Clear stays off the
// preview's frame: the window is as wide as the translated title needs.
TEST_F(PromptRun, TheTranslatedTitleKeepsClearOffThePreview) {
    modL10StoreReader::install();
    for (const int language : {int(modL10::Spanish), int(modL10::French), int(modL10::Dutch)}) {
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), language);
        int seen = 0;
        printThree(
            {QStringLiteral("Ana"), QStringLiteral("Bea"), QStringLiteral("Cy")}, true,
            [&](frmPrintProgress &window) {
                ++seen;
                ucPromptedForm &panel = *window.ucPromptedForm1;
                const auto *title = panel.findChild<QLabel *>(QStringLiteral("lblTitle"));
                const auto *clear = panel.findChild<QPushButton *>(QStringLiteral("cmdClear"));
                ASSERT_TRUE(title && clear);
                EXPECT_NE(title->text(), QStringLiteral("Enter data for the following field(s)"));
                EXPECT_GE(title->width(), title->sizeHint().width()) << language;
                EXPECT_TRUE(panel.rect().contains(clear->geometry())) << language;
                const QRect clearInWindow(clear->mapTo(&window, QPoint(0, 0)), clear->size());
                const QRect previewInWindow(window.fraPreview->mapTo(&window, QPoint(0, 0)),
                                            window.fraPreview->size());
                EXPECT_FALSE(clearInWindow.intersects(previewInWindow))
                    << language << ": Clear at " << clearInWindow.x() << " + "
                    << clearInWindow.width() << ", the preview at " << previewInWindow.x();
            });
        EXPECT_EQ(seen, 1) << language;
        modL10::closeL10Database();
    }
    modL10::setLookupTables(modL10::English, {}, {});
}

// A picture prompt built before the rows below it: the panel looks only at rows it has made
// (the soak met it reading past them while a browse button was raised).
TEST_F(PromptPanel, APictureRowBuiltBeforeTheOthersIsLaidOutWithThem) {
    auto document = plainSheet(1, 1, 1);
    addPrompt(*document, QStringLiteral("Name"), 1);
    auto holder = modClasses::createObject(15);
    auto *picture = dynamic_cast<clsPromptedImage *>(holder->getObjectData().get());
    ASSERT_NE(picture, nullptr);
    picture->setInitialBounds(100, 800, 1000, 1000);
    picture->getPromptedData().setFieldName(QStringLiteral("Photo"));
    picture->getPromptedData().setDataFormat(clsPromptedData::PictureFormat);
    frontOf(*document)->getCurrentLayer()->getObjects()->addObjectToBottom(holder);
    ucPromptedForm panel;
    for (int load = 0; load < 2; ++load) {
        panel.loadFields(frontOf(*document));
        ASSERT_EQ(panel.rowCount(), 2);
        EXPECT_EQ(panel.fieldName(0)->text(), QStringLiteral("Photo"));
        EXPECT_NE(panel.browseButton(0), nullptr);
        EXPECT_EQ(panel.fieldName(1)->text(), QStringLiteral("Name"));
        EXPECT_EQ(panel.browseButton(1), nullptr);
    }
}
