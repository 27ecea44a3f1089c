// The print preview control on documents rendered by the print engine: paging through a run and
// the page box, the side buttons of a two-sided card, zoom levels and scroll bars that reach
// every part of the page at 200 percent, a render the user stops or cancels, the records of a
// page, the data-source messages, and opening another document through the designer's questions.
#include "PreviewTestSupport.h"
#include "TestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modL10StoreReader.h"
#include "document/ObjectType.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/modClasses.h"
#include "document/modUnicodeFile.h"
#include "document/widgets/frmVerifyPassword.h"
#include "foundation/modFileOperations.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "lwdesigner/ui/print/ucPrintPreview.h"
#include "objects/clsCounter.h"
#include "objects/clsRectangle.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "platform/ui/MessageService.h"
#include "print/clsPrintOptions.h"
#include "print/engine/clsPrintEngine.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <functional>

#include <sys/mount.h>

using namespace prevtest;

namespace {
class PrintPreview : public PreviewFixture {
protected:
    // A control of the size showing the document from its first page.
    std::unique_ptr<ucPrintPreview> show(const std::shared_ptr<clsDocument> &document,
                                         QSize size = QSize(900, 700)) {
        auto preview = std::make_unique<ucPrintPreview>();
        preview->setPageRenderer(countedRenderer());
        preview->resize(size);
        preview->show();
        preview->setDocument(document);
        preview->generatePreview(true);
        return preview;
    }
    static bool enabled(const ucPrintPreview &p, const char *key) {
        return p.toolbarButton(QString::fromLatin1(key))->isEnabled();
    }
    static bool pressed(const ucPrintPreview &p, const char *key) {
        return p.toolbarButton(QString::fromLatin1(key))->isChecked();
    }
    static void typePage(ucPrintPreview &p, const QString &text) {
        p.ui.txtPageNumber->setText(text);
        QTest::keyClick(p.ui.txtPageNumber, Qt::Key_Return);
    }
};

// How many dark pixels the picture has inside a rectangle.
int inkIn(const QImage &picture, const QRect &area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) ++ink;
    return ink;
}

TEST_F(PrintPreview, WithoutADocumentOnlyOpenAndCloseReact) {
    ucPrintPreview preview;
    preview.setPageRenderer(countedRenderer());
    preview.resize(600, 400);
    QSignalSpy changed(&preview, &ucPrintPreview::previewChanged);
    preview.generatePreview(true);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(changed.count(), 0);
    for (QAction *action : preview.toolbar()->actions()) {
        const QString key = action->data().toString();
        if (action->isSeparator() || key.startsWith("PLACEHOLDER")) continue;
        EXPECT_EQ(action->isEnabled(), key == "OPEN") << key.toStdString();
    }
    EXPECT_TRUE(preview.ui.cmdClose->isEnabled());
    EXPECT_FALSE(preview.ui.cboPercent->isEnabled());
    EXPECT_FALSE(preview.ui.txtPageNumber->isEnabled());
    EXPECT_FALSE(preview.ui.picPreview->isVisibleTo(&preview));
    // The editor's button and the customer's stay hidden.
    EXPECT_FALSE(preview.toolbarButton("EDIT DATABASE")->isVisible());
    EXPECT_FALSE(preview.toolbarButton("PLACEHOLDER FOR TALLOWMERE")->isVisible());
    QSignalSpy events(&preview, &ucPrintPreview::processEvent);
    preview.ui.cmdClose->click();
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.front().front().toInt(), 1);
}

TEST_F(PrintPreview, PagesAreReachedByTheButtonsAndThePageBox) {
    // One label a page, five labels: five pages.
    auto preview = show(plainSheet(1, 1, 5));
    EXPECT_EQ(preview->ui.lblPages->text(), "5");
    EXPECT_EQ(renders, 1);
    EXPECT_FALSE(enabled(*preview, "PREVIOUS PAGE"));
    EXPECT_TRUE(enabled(*preview, "NEXT PAGE"));

    struct Step {
        const char *typed; // nullptr: the Next button
        int page;
        int renders;
    };
    const Step steps[] = {
        {nullptr, 2, 2}, {"3", 3, 3}, {"0", 3, 3}, {"9", 3, 3}, {"2,5", 3, 3},
        {"4.0", 4, 4},   {"", 4, 4},  {"4", 4, 4}, {"5", 5, 5},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed ? s.typed : "Next");
        if (s.typed)
            typePage(*preview, s.typed);
        else
            preview->toolbarButton("NEXT PAGE")->trigger();
        EXPECT_EQ(preview->getCurrentPage(), s.page);
        EXPECT_EQ(preview->ui.txtPageNumber->text(), QString::number(s.page));
        EXPECT_EQ(renders, s.renders);
    }
    EXPECT_TRUE(enabled(*preview, "PREVIOUS PAGE"));
    EXPECT_FALSE(enabled(*preview, "NEXT PAGE"));
    preview->toolbarButton("NEXT PAGE")->trigger(); // nothing beyond the last page
    EXPECT_EQ(renders, 5);
    // A render that keeps the page, and one that synchronises and starts again at page 1.
    QSignalSpy changed(preview.get(), &ucPrintPreview::previewChanged);
    preview->generatePreview(false);
    EXPECT_EQ(preview->getCurrentPage(), 5);
    preview->generatePreview(true);
    EXPECT_EQ(preview->getCurrentPage(), 1);
    EXPECT_EQ(changed.count(), 2);

    // A one-page run has neither button.
    auto single = show(plainSheet(1, 1, 1));
    EXPECT_FALSE(enabled(*single, "PREVIOUS PAGE"));
    EXPECT_FALSE(enabled(*single, "NEXT PAGE"));
}

// The page box keeps every character typed: what is no page of the preview is refused on Enter
// naming the pages there are, the page shown kept ("2.5" once went to page 25 of a digits-only
// box, "1e3" to 13, "1 0" to 10, and "1,000" was refused quoting "1000").
TEST_F(PrintPreview, ThePageBoxTakesWhatIsTypedOrRefusesItNamingThePages) {
    auto preview = show(plainSheet(1, 1, 5));
    preview->toolbarButton("NEXT PAGE")->trigger();
    QLineEdit *box = preview->ui.txtPageNumber;
    struct Case {
        const char *typed;
        int page;         // shown afterwards
        const char *said; // the refusal's beginning; "" when none
    };
    const Case cases[] = {
        {"2.5", 2, "\"2.5\" is not a whole number: the value must be a whole number from 1 to 5."},
        {"1e3", 2, "\"1e3\" is not a whole number: the value must be a whole number from 1 to 5."},
        {"1 0", 2, "\"1 0\" is not a whole number: the value must be a whole number from 1 to 5."},
        {"12abc", 2, "\"12abc\" is not a whole number"},
        {"1,000", 2, "\"1,000\" is not a whole number: type digits only"},
        {"-1", 2, "\"-1\" is out of range: the value must be from 1 to 5."},
        {"6", 2, "\"6\" is out of range: the value must be from 1 to 5."},
        {" 3 ", 3, ""},
        {"5", 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "every character kept";
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(preview->getCurrentPage(), c.page);
        EXPECT_EQ(box->text(), QString::number(c.page));
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(said))
                << messages->shown()[0].text.toStdString();
        }
    }
}

TEST_F(PrintPreview, TheSideButtonsTurnATwoSidedCardAndShowTheSideShown) {
    auto single = show(plainSheet(1, 1, 1));
    EXPECT_FALSE(enabled(*single, "FRONT SIDE"));
    EXPECT_FALSE(pressed(*single, "FRONT SIDE"));
    EXPECT_FALSE(pressed(*single, "BACK SIDE"));

    auto card = show(twoSidedCard());
    const QImage front = card->renderedPage();
    EXPECT_TRUE(enabled(*card, "BACK SIDE"));
    EXPECT_TRUE(pressed(*card, "FRONT SIDE"));
    // The side already shown: nothing rendered, and its button stays pressed.
    const int before = renders;
    card->toolbarButton("FRONT SIDE")->trigger();
    EXPECT_EQ(renders, before);
    EXPECT_TRUE(pressed(*card, "FRONT SIDE"));
    card->toolbarButton("BACK SIDE")->trigger();
    EXPECT_EQ(renders, before + 1);
    EXPECT_EQ(card->getPrintSide(), 1);
    EXPECT_TRUE(pressed(*card, "BACK SIDE"));
    EXPECT_FALSE(pressed(*card, "FRONT SIDE"));
    EXPECT_NE(card->renderedPage(), front);
}

TEST_F(PrintPreview, ZoomingRescalesWithoutRenderingBetweenFiveAndTwoHundredPercent) {
    auto preview = show(mergedSheet());
    const int rendered = renders;
    // Letter on the offscreen screen fits at the level the screen's height allows.
    preview->zoomInPreview();
    while (preview->ui.cboPercent->currentIndex() < 6) preview->zoomInPreview();
    EXPECT_EQ(preview->getZoomPercent(), 200);
    EXPECT_FALSE(enabled(*preview, "ZOOM IN"));
    EXPECT_TRUE(enabled(*preview, "ZOOM OUT"));
    preview->zoomInPreview();
    EXPECT_EQ(preview->ui.cboPercent->currentText(), "200%");
    // Letter at 200 percent: 24480 x 31680 twips.
    EXPECT_EQ(preview->ui.picPreview->size(), QSize(1632, 2112));
    for (int i = 0; i < 6; ++i) preview->zoomOutPreview();
    EXPECT_EQ(preview->ui.cboPercent->currentText(), "5%");
    EXPECT_FALSE(enabled(*preview, "ZOOM OUT"));
    preview->zoomOutPreview();
    EXPECT_EQ(preview->getZoomPercent(), 5);
    EXPECT_EQ(preview->ui.picPreview->size(), QSize(41, 53));
    // The user picks a level in the list.
    preview->ui.cboPercent->setCurrentIndex(3);
    emit preview->ui.cboPercent->activated(3);
    EXPECT_EQ(preview->ui.picPreview->size(), QSize(408, 528));
    EXPECT_EQ(renders, rendered);
}

// At 200 percent the bars scroll the picture from its top-left corner to its bottom-right one;
// the page of 13 x 19 inches (held to 12 inches, 34560 twips high at 200 percent) in a small
// control scrolls further than 32767 twips, to its very bottom.
TEST_F(PrintPreview, AtTwoHundredPercentTheBarsReachEveryPartOfThePage) {
    for (const QSize size : {QSize(900, 700), QSize(320, 240)}) {
        auto preview = show(mergedSheet(), size);
        while (preview->ui.cboPercent->currentIndex() < 6) preview->zoomInPreview();
        QScrollBar *across = preview->ui.hsbPreview, *down = preview->ui.vsbPreview;
        QWidget *picture = preview->ui.picPreview;
        const int top = preview->toolbar()->height();
        ASSERT_TRUE(across->isVisible() && down->isVisible());
        EXPECT_EQ(picture->pos(), QPoint(0, top));
        // The page's bottom-right corner: the last label's barcode shown beside the bars.
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        EXPECT_EQ(picture->geometry().right() + 1, down->geometry().left());
        EXPECT_EQ(picture->geometry().bottom() + 1, across->geometry().top());
        // Every step of the way moves the picture by the value.
        across->setValue(across->maximum() / 3);
        EXPECT_EQ(picture->x(), -(across->maximum() / 3));
        down->setValue(down->maximum() / 2);
        EXPECT_EQ(picture->y(), top - down->maximum() / 2);
        // A zoom change starts at the top-left corner again.
        preview->zoomOutPreview();
        EXPECT_EQ(across->value(), 0);
        EXPECT_EQ(down->value(), 0);
    }
    modSampleDocuments::Stock big;
    big.rows = big.columns = 1;
    big.labelWidth = big.pageWidth = 13000;
    big.labelHeight = big.pageHeight = 19000;
    big.leftMargin = big.topMargin = 0;
    auto preview =
        show(modSampleDocuments::makeDocument(big, spooler::kPdfPrinterName), QSize(320, 100));
    while (preview->ui.cboPercent->currentIndex() < 6) preview->zoomInPreview();
    EXPECT_EQ(preview->ui.picPreview->height(), 2304); // 34560 twips
    QScrollBar *down = preview->ui.vsbPreview;
    EXPECT_GT(down->maximum() * 15, 32767);
    down->setValue(down->maximum());
    EXPECT_EQ(preview->ui.picPreview->geometry().bottom() + 1,
              preview->ui.hsbPreview->geometry().top());
}

TEST_F(PrintPreview, ACancelledRenderKeepsThePreviousPageAStoppedOneShowsWhatWasDrawn) {
    auto preview = show(plainSheet(3, 1, 6)); // three labels a page, two pages
    const QImage first = preview->renderedPage();
    int labels = 0;
    bool discard = true;
    clsPrintEngine::setStopTest(
        [&](clsDrawContext &, int32_t, std::shared_ptr<clsCollLayers> &, bool &discardJob, bool &) {
            if (++labels < 2) return false;
            discardJob = discard;
            return true;
        });
    preview->toolbarButton("NEXT PAGE")->trigger();
    EXPECT_EQ(preview->getCurrentPage(), 2);
    EXPECT_EQ(preview->ui.txtPageNumber->text(), "2");
    EXPECT_EQ(preview->renderedPage(), first);

    // Stopped at the second label: the first label of page 2 and the printable-area frame.
    labels = 0;
    discard = false;
    preview->generatePreview(false);
    clsPrintEngine::setStopTest(nullptr);
    const QImage stopped = preview->renderedPage();
    EXPECT_NE(stopped, first);
    const double dots = stopped.width() / 8.5; // dots an inch
    const auto label = [&](int row) {
        return QRectF(0.1875 * dots, (0.5 + row) * dots, 2.5 * dots, 0.9 * dots).toRect();
    };
    EXPECT_GT(inkIn(stopped, label(0)), 100);
    EXPECT_EQ(inkIn(stopped, label(1)), 0);
    EXPECT_EQ(inkIn(stopped, label(2)), 0);
}

TEST_F(PrintPreview, TheRecordsOfAPageAreThoseOfItsFirstAndLastLabel) {
    // The sample database's customers, one a label, 30 a page.
    QFile sample(qEnvironmentVariable("LW_SOURCE_DIR") + "/data/sample/LabelwrightSample.tsv");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    int customers = -1; // the header line
    for (const QByteArray &line : sample.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) ++customers;
    ASSERT_GT(customers, 30);
    ASSERT_LT(customers, 60);

    auto preview = show(mergedSheet());
    EXPECT_EQ(preview->ui.lblPages->text(), "2");
    EXPECT_EQ(preview->getStartRecord(), 1);
    EXPECT_EQ(preview->getEndRecord(), 30);
    preview->toolbarButton("NEXT PAGE")->trigger();
    EXPECT_EQ(preview->getStartRecord(), 31);
    EXPECT_EQ(preview->getEndRecord(), customers); // the partly filled last page
    EXPECT_TRUE(shownTitles().isEmpty());
}

TEST_F(PrintPreview, NoSelectedRecordsAreToldAndThePageStillRenders) {
    auto document = mergedSheet();
    auto preview = show(document);
    const QImage full = preview->renderedPage();
    auto *held = dynamic_cast<clsDocumentDBSettings *>(document->getDBSettings().get());
    ASSERT_NE(held, nullptr);
    held->getSettings()->getPrintSelection()->clear();
    preview->generatePreview(false);
    EXPECT_EQ(shownTitles(), QStringList{"No Records Selected To Print"});
    EXPECT_EQ(renders, 2);
}

// A Code 128 symbol reaching past the label's right edge is left out of the preview, as the
// print leaves it out of the label; but where Print stops at that label and says why, the
// preview said nothing. Now the preview says it, once, in the print's words; the pages after
// are shown without a word more.
TEST_F(PrintPreview, ALabelPrintingWouldStopAtIsToldOnceInThePrintsWords) {
    // A barcode reaching past the label's edge, and a counter whose file holds a start it cannot
    // count (once shown without a word, while printing stops at its first label).
    const auto barcodePastTheEdge = [](clsDocument &document) {
        modSampleDocuments::addCode128(document, QStringLiteral("EDGE12345"),
                                       QStringLiteral("EDGE12345"), 1500, 500, 400);
        const auto objects = document.getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        auto *barcode = dynamic_cast<clsBarcode *>(
            objects->getObjectItem(objects->getNumberOfObjects())->getObjectData().get());
        ASSERT_NE(barcode, nullptr);
        barcode->setWidth(2000); // to 3500 mils, on a label 2625 wide
    };
    const auto counterStartingAt = [](clsDocument &document, const char *start) {
        auto number = modClasses::createObject(6);
        number->setObjectName(QStringLiteral("counter1"));
        auto &serial =
            dynamic_cast<clsCounter *>(number->getObjectData().get())->getSerialDataProperties();
        serial.setStart(QString::fromLatin1(start));
        number->reshape(200, 500, 1000, 300);
        document.getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(number);
    };
    struct Case {
        const char *name;
        std::function<void(clsDocument &)> add;
        const char *told, *title;
    };
    const Case cases[] = {
        {"barcode", barcodePastTheEdge,
         "The barcode 'barcode1' of label 1 cannot be printed:\r\nThe barcode reaches past the "
         "edge of the label, which would cut it off.\r\n\r\nPrinting will stop at this label.",
         "Barcode Data"},
        {"counter", [&](clsDocument &d) { counterStartingAt(d, "1.5"); },
         "The counter 'counter1' of label 1 cannot be printed:\r\nThe counter's start \"1.5\" "
         "cannot be counted: it takes the digits 0123456789 only.\r\n\r\nPrinting will stop at "
         "this label.",
         "Counter Data"},
        // Told of the first drawn only: the preview goes on showing the labels without either.
        {"barcode and counter",
         [&](clsDocument &d) {
             counterStartingAt(d, "1.5");
             barcodePastTheEdge(d);
         },
         "The barcode 'barcode1' of label 1 cannot be printed:\r\nThe barcode reaches past the "
         "edge of the label, which would cut it off.\r\n\r\nPrinting will stop at this label.",
         "Barcode Data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        auto document = plainSheet(1, 1, 3);
        c.add(*document);
        auto preview = show(document);
        QStringList told;
        for (const auto &shown : messages->shown()) told << shown.text;
        EXPECT_EQ(told, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(shownTitles(), QStringList{QString::fromLatin1(c.title)});
        preview->toolbarButton("NEXT PAGE")->trigger();
        EXPECT_EQ(preview->getCurrentPage(), 2);
        EXPECT_EQ(messages->shown().size(), 1u);
    }

    // Inside the label the symbol shows, a start it can count counts, and nothing is said.
    messages->clear();
    auto document = plainSheet(1, 1, 3);
    barcodePastTheEdge(*document);
    counterStartingAt(*document, "15");
    auto *barcode = dynamic_cast<clsBarcode *>(document->getDesigns()
                                                   ->getCurrentDesign()
                                                   ->getFrontLayers()
                                                   ->getCurrentLayer()
                                                   ->getObjects()
                                                   ->getObjectItem(2)
                                                   ->getObjectData()
                                                   .get());
    ASSERT_NE(barcode, nullptr);
    barcode->setLeft(300);
    auto inside = show(document);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
}

// A counter printing would stop at is told in the user's language.
TEST_F(PrintPreview, ACounterPrintingWouldStopAtIsToldInTheUsersLanguage) {
    modL10StoreReader::install();
    const struct {
        int language;
        const char *starts, *ends, *title;
    } cases[] = {
        {modL10::French, "Le compteur 'counter1' de l'étiquette 1 ne peut pas être imprimé :\r\n",
         "\r\n\r\nL'impression s'arrêtera à cette étiquette.", "Données du compteur"},
        {modL10::Spanish, "No se puede imprimir el contador 'counter1' de la etiqueta 1:\r\n",
         "\r\n\r\nLa impresión se detendrá en esta etiqueta.", "Datos del contador"},
        {modL10::Dutch, "De teller 'counter1' van etiket 1 kan niet worden afgedrukt:\r\n",
         "\r\n\r\nHet afdrukken stopt bij dit etiket.", "Gegevens van de teller"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        messages->clear();
        auto document = plainSheet(1, 1, 2);
        auto number = modClasses::createObject(6);
        number->setObjectName(QStringLiteral("counter1"));
        dynamic_cast<clsCounter *>(number->getObjectData().get())
            ->getSerialDataProperties()
            .setStart(QStringLiteral("1.5"));
        number->reshape(200, 500, 1000, 300);
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(number);
        auto preview = show(document);
        ASSERT_EQ(messages->shown().size(), 1u);
        const QString told = messages->shown()[0].text;
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.starts))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QString::fromUtf8(c.ends))) << told.toStdString();
        EXPECT_EQ(messages->shown()[0].title, QString::fromUtf8(c.title));
        modL10::closeL10Database();
    }
    modL10::setLookupTables(modL10::English, {}, {});
}

// Opening another document in the preview goes through the designer's questions: an older
// document is offered to be opened as a current one, a protected one asks its password.
TEST_F(PrintPreview, OpeningAnotherDocumentAsksWhatTheDesignerAsks) {
    const auto fileOf = [&](const QString &name, const QString &password, const char *version) {
        auto document = plainSheet(1, 1, 2);
        document->getDocumentSettings()->setPassword(password);
        clsLBWFile file;
        file.setDocumentData(document);
        QString text = file.writeObject();
        text.replace("<VERSION>2.0</VERSION>", QString("<VERSION>%1</VERSION>").arg(version));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, text));
        return path;
    };
    QFile junk(folder.filePath("junk.lbw"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a document");
    junk.close();

    struct Case {
        const char *name;
        QString path;
        int answer;         // to the version question; 0: none asked
        const char *typed;  // in the password dialog; nullptr: none shown
        QStringList titles; // of the messages shown
        bool opened;
        bool keepsPath;
    };
    const Case cases[] = {
        {"missing", folder.filePath("gone.lbw"), 0, nullptr, {"File Not Found"}, false, false},
        {"not a document", junk.fileName(), 0, nullptr, {}, false, false},
        {"plain", fileOf("plain.lbw", "", "2.0"), 0, nullptr, {}, true, true},
        {"older, declined",
         fileOf("old.lbw", "", "1.0"),
         ui::IDNO,
         nullptr,
         {"Opening 1.0 Document"},
         false,
         false},
        {"older, taken",
         fileOf("old2.lbw", "", "1.0"),
         ui::IDYES,
         nullptr,
         {"Opening 1.0 Document"},
         true,
         false},
        {"protected, wrong",
         fileOf("locked.lbw", "Secret", "2.0"),
         0,
         "guess",
         {"Incorrect Password"},
         false,
         false},
        {"protected, right", fileOf("locked2.lbw", "Secret", "2.0"), 0, "Secret", {}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = plainSheet(1, 1, 1);
        auto preview = show(shown);
        messages->clear();
        if (c.answer) messages->queueAnswer(c.answer);
        int asked = 0;
        if (c.typed) {
            runner->addAnswer([&](QDialog &shownDialog) {
                auto *dialog = qobject_cast<frmVerifyPassword *>(&shownDialog);
                if (!dialog) return;
                ++asked;
                dialog->txtPassword->setText(c.typed);
                dialog->cmdOk->click();
                if (dialog->isVisible()) dialog->cmdCancel->click();
            });
        }
        QSignalSpy events(preview.get(), &ucPrintPreview::processEvent);
        const auto result = preview->loadLBWFile(c.path);
        EXPECT_EQ(asked, c.typed ? 1 : 0);
        EXPECT_EQ(result.has_value(), c.opened);
        EXPECT_EQ(shownTitles(), c.titles);
        EXPECT_EQ(preview->getDocument() != shown, c.opened);
        EXPECT_EQ(events.count(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(preview->ui.lblPages->text(), "2");
            EXPECT_EQ(preview->getDocument()->getFilePath(), c.keepsPath ? c.path : QString());
        }
    }
}

TEST_F(PrintPreview, UnsavedChangesAreWrittenBeforeAnotherDocumentReplacesThem) {
    struct Case {
        const char *name;
        bool changed, readOnly, saved;
    };
    const Case cases[] = {
        {"changed", true, false, true},
        {"unchanged", false, false, false},
        {"read-only", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = plainSheet(1, 1, 1);
        const QString path = writeDocument(document, QString("%1.lbw").arg(c.name));
        document->setFilePath(path);
        document->getPrintOptions()->setCopies(4);
        if (c.changed) document->getDocumentHistory()->markNeedToSave();
        if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner);
        auto preview = show(document);
        EXPECT_TRUE(preview->saveLBWDocument());
        clsLBWFile file;
        ASSERT_EQ(file.readObject(modFileOperations::readTextFile(path)), 0);
        EXPECT_EQ(file.getDocumentData()->getPrintOptions()->getCopies(), c.saved ? 4 : 1);
        EXPECT_EQ(document->getDocumentHistory()->needToSave(), c.changed);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A document never saved has no file to write.
    auto fresh = show(plainSheet(1, 1, 1));
    fresh->getDocument()->getDocumentHistory()->markNeedToSave();
    EXPECT_TRUE(fresh->saveLBWDocument());
}

// Run by private-mounts.sh, in a mount namespace of its own: the document's folder on a small
// file system filled to the last byte, while the program's own folders have room.
TEST_F(PrintPreview, AWriteThatFailsBeforeAnotherDocumentLeavesTheFileAsItWas) {
    if (qEnvironmentVariable("LW_PRIVATE_MOUNTS") != "1")
        GTEST_SKIP() << "needs a mount namespace of its own (private-mounts.sh)";
    const QString disk = folder.filePath("full");
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k"), 0);
    auto document = plainSheet(1, 1, 1);
    const QString path = writeDocument(document, "full/étiquette.lbw");
    document->setFilePath(path);
    QFile filler(disk + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray chunk(512, 'x');
    while (filler.write(chunk) == chunk.size() && filler.flush()) {
    }
    filler.close();
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // Changes that need more room than the old file had: letters that do not pack.
    QString name;
    QRandomGenerator letters(7);
    for (int i = 0; i < 20000; ++i) name += QChar(u'a' + letters.bounded(26));
    document->getPageSettings()->getTemplateInfo()->setProductName(name);
    document->getDocumentHistory()->markNeedToSave();
    auto preview = show(document);
    EXPECT_FALSE(preview->saveLBWDocument());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"filler", "étiquette.lbw"}));
    EXPECT_EQ(::umount2(QFile::encodeName(disk).constData(), MNT_DETACH), 0);
}

// The customer hook hides Edit Database; a preview that shows it opens the database editor on the
// document shown and renders that document again after it.
TEST_F(PrintPreview, EditDatabaseOpensTheDatabaseEditorOnTheDocumentShown) {
    const auto document = mergedSheet();
    auto preview = show(document);
    preview->toolbarButton("NEXT PAGE")->trigger();
    const int before = renders;
    QStringList tables;
    runner->addAnswer([&](QDialog &dialog) {
        // The editor lists the tables of the document's data source.
        if (const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstTables")))
            for (int row = 0; row < list->count(); ++row) tables << list->item(row)->text();
    });
    preview->toolbarButton("EDIT DATABASE")->trigger();
    EXPECT_EQ(runner->shownDialogs(), QStringList{"frmDBEditor"});
    EXPECT_FALSE(tables.isEmpty());
    EXPECT_EQ(renders - before, 1);
    EXPECT_EQ(preview->getCurrentPage(), 1);
    EXPECT_EQ(preview->getDocument(), document);
}

TEST_F(PrintPreview, TheDocumentCommandsRenderAgainOnlyWhenTheirDialogChangedSomething) {
    const QString printed = folder.filePath(QStringLiteral("printed"));
    ASSERT_TRUE(QDir().mkpath(printed));
    qputenv("LABELWRIGHT_PDF_DIR", printed.toLocal8Bit());
    const auto document = plainSheet(1, 1, 3);
    auto preview = show(document);
    preview->toolbarButton("NEXT PAGE")->trigger();
    struct Case {
        const char *name;
        std::function<void(frmPrint &)> steps;
        bool rendered;
        const char *pages; // the pages the preview counts after
        int files;         // the PDF files printed so far, one a page
    };
    const Case cases[] = {
        {"cancelled as it was", [](frmPrint &print) { print.cmdCancel_Click(); }, false, "3", 0},
        {"printed", [](frmPrint &print) { print.cmdPrint_Click(); }, true, "3", 3},
        {"copies changed, then cancelled",
         [](frmPrint &print) {
             print.ucSpinText_Copies->setCurrentValue(5);
             print.ucSpinText_Copies_Validate();
             print.cmdCancel_Click();
         },
         true, "5", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runner->addAnswer([&](QDialog &dialog) {
            auto *print = dynamic_cast<frmPrint *>(&dialog);
            ASSERT_NE(print, nullptr);
            c.steps(*print);
        });
        const int before = renders;
        preview->toolbarButton("PRINT")->trigger();
        EXPECT_EQ(runner->shownDialogs().size(), &c - cases + 1);
        EXPECT_EQ(renders - before, c.rendered ? 1 : 0);
        // A render after a change starts again at the first page.
        EXPECT_EQ(preview->getCurrentPage(), c.rendered ? 1 : 2);
        EXPECT_EQ(preview->ui.lblPages->text(), c.pages);
        EXPECT_EQ(QDir(printed).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), c.files);
        EXPECT_EQ(preview->getDocument(), document);
        preview->toolbarButton("NEXT PAGE")->trigger();
    }
    // The Print dialog opened from the preview offers the records of a merged document.
    auto merged = show(mergedSheet());
    bool recordButton = false;
    runner->addAnswer([&](QDialog &dialog) {
        auto &print = dynamic_cast<frmPrint &>(dialog);
        recordButton = print.cmdDBRecordSelection->isVisibleTo(&print);
        print.cmdCancel_Click();
    });
    merged->toolbarButton("PRINT")->trigger();
    EXPECT_TRUE(recordButton);
    qunsetenv("LABELWRIGHT_PDF_DIR");
}
} // namespace

// An A4 sheet of 16 labels, each with one rectangle at the box in mils (outline 20 mils), filled
// with the pattern (0 solid, 5 crossed diagonal lines).
std::shared_ptr<clsDocument> filledSheet(const QRect &box, int32_t pattern) {
    modSampleDocuments::Stock stock;
    stock.rows = stock.columns = 4;
    stock.labelWidth = 1900;
    stock.labelHeight = 2700;
    stock.pageWidth = 8268;
    stock.pageHeight = 11693;
    stock.leftMargin = 234;
    stock.topMargin = 446;
    stock.rowSeparation = stock.columnSeparation = 0;
    auto document = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
    auto holder = modClasses::createObject(ObjectType::Rectangle);
    auto *rectangle = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
    rectangle->reshape(box.x(), box.y(), box.width(), box.height());
    rectangle->getFillProperties()->setFillStyle(0);
    rectangle->getFillProperties()->setFillPattern(pattern);
    rectangle->getFillProperties()->setFillColor(0xFF0000);
    rectangle->getDrawProperties()->setDrawPattern(0);
    rectangle->getDrawProperties()->setDrawWidth(20);
    document->getDesigns()
        ->getCurrentDesign()
        ->getLayers(0)
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
    document->getPrintOptions()->setCopies(16);
    return document;
}

// What a recorded drawing asks of whatever plays it: the points of the shapes it fills and
// strokes, and how many of them lie off the part the clip in force lets through by more than two
// hatch cells (a shape drawn unclipped has none), in the drawing's pixels. Played on a device
// that draws nothing.
struct DrawingWork {
    qint64 points = 0, pointsOffTheClip = 0;
};
DrawingWork workOf(const QPicture &drawing) {
    class Measure : public QPaintEngine {
    public:
        Measure() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &path) override {
            QPolygonF points;
            for (int i = 0; i < path.elementCount(); ++i) points << QPointF(path.elementAt(i));
            count(points);
        }
        void drawPolygon(const QPointF *points, int n, PolygonDrawMode) override {
            count(QPolygonF(QList<QPointF>(points, points + n)));
        }
        void drawRects(const QRectF *rects, int n) override {
            for (int i = 0; i < n; ++i) count(QPolygonF(rects[i]));
        }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override {
            count(QPolygonF(r));
        }
        void drawTextItem(const QPointF &at, const QTextItem &text) override {
            count(QPolygonF(QRectF(at.x(), at.y() - text.ascent(), text.width(), text.ascent())));
        }
        DrawingWork work;

    private:
        void count(const QPolygonF &points) {
            const QTransform toPixels = painter()->combinedTransform();
            const bool clipped = painter()->hasClipping();
            const QRectF near =
                clipped ? toPixels.mapRect(painter()->clipBoundingRect()).adjusted(-16, -16, 16, 16)
                        : QRectF();
            for (const QPointF &point : toPixels.map(points)) {
                ++work.points;
                if (clipped && !near.contains(point)) ++work.pointsOffTheClip;
            }
        }
    };
    class Device : public QPaintDevice {
    public:
        QPaintEngine *paintEngine() const override { return &m_measure; }
        Measure &measure() { return m_measure; }

    protected:
        int metric(PaintDeviceMetric metric) const override {
            switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
            }
        }

    private:
        mutable Measure m_measure;
    } device;
    QPainter painter(&device);
    painter.drawPicture(0, 0, drawing);
    painter.end();
    return device.measure().work;
}

// A hatched rectangle far larger than its label, mostly off the label and below the page, is
// drawn only where the label lets it through: its page records the work of a hatch that just
// covers the label (as many points, none of them far off the label's clip, whatever the
// rectangle's size), and looks as that page does.
TEST_F(PrintPreview, AHatchFarLargerThanItsLabelIsRecordedAsOneJustCoveringTheLabel) {
    const QRect huge(-1000, -3000, 4740, 12187), covering(-100, -100, 2100, 2900);
    struct Shown {
        QImage page;
        DrawingWork work;
    };
    const auto shown = [&](const QRect &box, int32_t pattern) {
        auto preview = show(filledSheet(box, pattern));
        return Shown{preview->shownPage(), workOf(preview->renderedDrawing())};
    };
    const Shown solid = shown(huge, 0), hatched = shown(huge, 5), justCovering = shown(covering, 5);
    ASSERT_FALSE(hatched.page.isNull());
    EXPECT_EQ(differingPixels(hatched.page, justCovering.page, 0), 0);
    EXPECT_NE(differingPixels(hatched.page, solid.page, 0), 0);
    // The hatch's bands are thousands of points on each label; the rectangle's own outline and
    // fill a few, and those of the huge one lie off the label.
    ASSERT_GT(justCovering.work.points, 16 * 500);
    EXPECT_LE(hatched.work.points, justCovering.work.points + 16 * 16) << justCovering.work.points;
    EXPECT_LE(hatched.work.pointsOffTheClip, 16 * 16) << hatched.work.points;
}
