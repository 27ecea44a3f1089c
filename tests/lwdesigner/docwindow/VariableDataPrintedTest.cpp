// A counter and a date inserted through their dialogs on a sheet of three labels, saved and
// printed by the print program to PDF: each label carries its own counter value and the date of
// the run.
#include "DocWindowTestSupport.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "objects/clsCounter.h"
#include "objects/modFontNames.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "print/clsPrintOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace doctest;

namespace {
using VariableDataPrinted = DialogsFixture;

// A page of three labels of 3 x 1 inches, one under the other, without margins.
modSampleDocuments::Stock threeLabels() {
    modSampleDocuments::Stock stock;
    stock.rows = 3;
    stock.columns = 1;
    stock.labelWidth = stock.pageWidth = 3000;
    stock.labelHeight = 1000;
    stock.pageHeight = 3000;
    stock.leftMargin = stock.topMargin = stock.rowSeparation = stock.columnSeparation = 0;
    return stock;
}

// A counter at the top of the label that counts 7, 12, 17 ... in three digits after the prefix
// and goes on after printing where the print left it.
void addCounterGoingOn(clsDocument &document, const char *prefix) {
    const auto holder = modClasses::createObject(6);
    auto &serial = dynamic_cast<clsCounter &>(*holder->getObjectData()).getSerialDataProperties();
    serial.setPrefix(prefix);
    serial.setStart("7");
    serial.setStep(5);
    serial.setFixedLength(3);
    serial.setUpdateStart(true);
    holder->setProperty(11, QVariant());
    holder->reshape(100, 100, 2000, 400);
    addToFront(document, holder);
}

TEST_F(VariableDataPrinted, ACounterAndADateMadeInTheirDialogsPrintOnThreeLabels) {
    const modSampleDocuments::Stock stock = threeLabels();
    frmOUDoc *window = openWindow(modSampleDocuments::makeDocument(stock, QString()), 700, 500);
    ASSERT_NE(window, nullptr);
    const auto document = window->document();

    // Insert > Counter: "No. " before three digits, counting from 7 by 5.
    const auto counter = modClasses::createObject(6);
    runner->addAnswer([&](QDialog &d) {
        d.findChild<QLineEdit *>("txtPrefix")->setText("No. ");
        d.findChild<QLineEdit *>("txtStart")->setText("7");
        d.findChild<QLineEdit *>("txtStep")->setText("5");
        d.findChild<QWidget *>("ucSpinText_Digits")->findChild<QLineEdit *>()->setText("3");
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, counter,
                                                 modChangeRecords::propertyDialogRecords()));
    const auto counterBox = counter->getBoundingBox();
    counter->reshape(100, 100, counterBox->getWidth(), counterBox->getHeight());

    // Insert > Date: today written "YYYY-MM-DD", ten days on.
    const auto date = modClasses::createObject(12);
    runner->addAnswer([&](QDialog &d) {
        d.findChild<QAbstractButton *>("chkCustomDateFormat")->click();
        d.findChild<QLineEdit *>("txtDateFormat")->setText("YYYY-MM-DD");
        auto *formula = d.findChild<QComboBox *>("cboDateFormula");
        formula->setCurrentIndex(1);
        d.findChild<QWidget *>("ucSpinText_Adjustment")->findChild<QLineEdit *>()->setText("10");
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyOpeners::insertObject(document, date,
                                                 modChangeRecords::propertyDialogRecords()));
    const auto dateBox = date->getBoundingBox();
    date->reshape(100, 500, dateBox->getWidth(), dateBox->getHeight());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Numbered.lbw");
    clsLBWFile writer;
    auto held = document;
    writer.setDocumentData(held);
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", folder.filePath("home"));
    environment.insert("LABELWRIGHT_PDF_DIR", folder.path());
    environment.insert("CUPS_SERVER", folder.filePath("no-print-server.sock"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.remove("DISPLAY");
    const QString day = QDate::currentDate().addDays(10).toString("yyyy-MM-dd");
    const QByteArray printed = runProgram(modFilePaths::getApplicationFolder() + "/lwprint",
                                          {"/copies", "3", path}, environment);
    EXPECT_TRUE(printed.contains("File printed successfully")) << printed.toStdString();
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << printed.toStdString();
    const QString text =
        QString::fromUtf8(runProgram("pdftotext", {"-layout", folder.filePath(pdfs.first()), "-"}))
            .simplified();
    EXPECT_EQ(text, QString("No. 007 %1 No. 012 %1 No. 017 %1").arg(day)) << text.toStdString();
}

// The designer's printing for one test only, its PDF files in the test's folder.
struct Printing {
    explicit Printing(const QString &pdfs) {
        qputenv("LABELWRIGHT_PDF_DIR", pdfs.toLocal8Bit());
        modPrintDialogs::installPrinting();
    }
    ~Printing() {
        modPrintDialogs::uninstallPrinting();
        qunsetenv("LABELWRIGHT_PDF_DIR");
    }
};

// File > Print of a counter that goes on after printing: the labels count 7, 12, 17 and the
// window shows at once the value the next print starts with, as a new look at the document does.
TEST_F(VariableDataPrinted, AfterPrintingTheWindowShowsWhereTheCounterGoesOn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Printing printing(folder.path());
    const modSampleDocuments::Stock stock = threeLabels();
    const auto document = modSampleDocuments::makeDocument(stock, spooler::kPdfPrinterName);
    document->getPrintOptions()->setCopies(3);
    addCounterGoingOn(*document, "No. ");
    frmOUDoc *window = openWindow(document, 700, 500);
    ASSERT_NE(window, nullptr);
    window->forceRefresh(); // the window as the user first sees it
    const QImage before = window->editor().picDoc->picture();
    const auto shownCounter = window->document()
                                  ->getDesigns()
                                  ->getCurrentDesign()
                                  ->getCurrentLayers()
                                  ->getCurrentLayer()
                                  ->getObjects()
                                  ->getObjectItem(1);
    ASSERT_TRUE(shownCounter);
    const auto &serial =
        dynamic_cast<clsCounter &>(*shownCounter->getObjectData()).getSerialDataProperties();

    runner->addAnswer([](QDialog &d) { dynamic_cast<frmPrint &>(d).cmdPrint_Click(); });
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuPrint_Click")));
    QApplication::processEvents();
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed =
        QString::fromUtf8(runProgram("pdftotext", {"-layout", folder.filePath(pdfs.first()), "-"}))
            .simplified();
    EXPECT_EQ(printed, QStringLiteral("No. 007 No. 012 No. 017"));
    EXPECT_EQ(serial.getStart(), QStringLiteral("22"));

    const QImage shown = window->editor().picDoc->picture();
    EXPECT_TRUE(shown != before) << "the counter's new first value is shown";
    window->forceRefresh();
    EXPECT_TRUE(shown == window->editor().picDoc->picture())
        << "a new look at the document shows no more";
}

// After a print has moved a counter on, undo and redo of the changes recorded before it bring
// the layer and the counter back as they were, but with the counter going on where the print
// left it: printing a second time never repeats its numbers.
TEST_F(VariableDataPrinted, UndoAndRedoAfterPrintingKeepWhereTheCounterGoesOn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Printing printing(folder.path());
    // When the change is recorded: before the print and undone after it, undone before it and
    // redone (then undone) after it, or after it and undone.
    enum class When { UndoneAfter, RedoneAfter, MadeAfter };
    struct Case {
        const char *what;
        bool layerChange; // the whole layer recorded, or the counter alone
        When when;
    };
    const Case cases[] = {
        {"a layer change, undone after printing", true, When::UndoneAfter},
        {"a layer change undone before printing, redone after", true, When::RedoneAfter},
        {"a layer change after printing, undone", true, When::MadeAfter},
        {"the counter moved, undone after printing", false, When::UndoneAfter},
        {"the counter moved and undone before printing, redone after", false, When::RedoneAfter},
        {"the counter moved after printing, undone", false, When::MadeAfter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto document =
            modSampleDocuments::makeDocument(threeLabels(), spooler::kPdfPrinterName);
        document->getPrintOptions()->setCopies(3);
        addCounterGoingOn(*document, "Nº ");
        modSampleDocuments::addText(*document, QStringLiteral("Größe"), 12, 100, 600, 2000, 300);
        frmOUDoc *window = openWindow(document, 700, 500);
        ASSERT_NE(window, nullptr);
        window->forceRefresh();
        const auto objects = window->editor().currentObjects();
        ASSERT_TRUE(objects);
        ASSERT_EQ(objects->getNumberOfObjects(), 2);
        const bool counterFirst = objects->getObjectItem(1)->getObjectType() == 6;
        const auto counter = objects->getObjectItem(counterFirst ? 1 : 2);
        const auto text = objects->getObjectItem(counterFirst ? 2 : 1);
        ASSERT_EQ(counter->getObjectType(), 6);
        const auto history = window->document()->getDocumentHistory();
        const auto change = [&] {
            if (c.layerChange)
                return modChangeRecords::changeCurrentLayer(frmOUDoc::editorOf(window), [&] {
                    text->reshape(300, 650, 2000, 300);
                    return true;
                });
            modChangeRecords::changeObject(frmOUDoc::editorOf(window), counter,
                                           [&] { counter->reshape(150, 100, 2000, 400); });
            return true;
        };
        if (c.when != When::MadeAfter) {
            ASSERT_TRUE(change());
            ASSERT_EQ(history->getBackwardHistoryCount(), 1);
            if (c.when == When::RedoneAfter) history->undoLastOperation();
        }
        runner->addAnswer([](QDialog &d) { dynamic_cast<frmPrint &>(d).cmdPrint_Click(); });
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("mnuPrint_Click")));
        QApplication::processEvents();
        // The start of the counter a layer holds and the value it shows.
        const auto startIn = [](const clsCollObj &layerObjects) {
            for (int32_t i = 1; i <= layerObjects.getNumberOfObjects(); ++i)
                if (const auto item = layerObjects.getObjectItem(i); item->getObjectType() == 6) {
                    auto &held = dynamic_cast<clsCounter &>(*item->getObjectData());
                    return held.getSerialDataProperties().getStart() + QStringLiteral(" shown ") +
                           held.getTextProperties().getTextStr().trimmed();
                }
            return QStringLiteral("no counter");
        };
        const auto startNow = [&] { return startIn(*window->editor().currentObjects()); };
        const QString moved = QStringLiteral("22 shown Nº 022");
        ASSERT_EQ(startNow(), moved);

        if (c.when == When::MadeAfter) {
            ASSERT_TRUE(change());
            ASSERT_EQ(history->getBackwardHistoryCount(), 1);
        }
        if (c.when == When::RedoneAfter) {
            history->redoLastUndo();
            EXPECT_EQ(startNow(), moved) << "after redo";
        }
        history->undoLastOperation();
        EXPECT_EQ(startNow(), moved) << "after undo";
        // Saved and read again, the document goes on from 22.
        const QString file = folder.filePath(QStringLiteral("Zählung.lbw"));
        clsLBWFile writer;
        auto held = window->document();
        writer.setDocumentData(held);
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(file, writer.writeObject()));
        clsLBWFile reader;
        reader.readObject(modFileOperations::readUnicodeFile(file));
        const auto read = reader.getDocumentData();
        ASSERT_TRUE(read);
        EXPECT_EQ(startIn(*read->getDesigns()
                               ->getCurrentDesign()
                               ->getCurrentLayers()
                               ->getCurrentLayer()
                               ->getObjects()),
                  moved)
            << "in the saved file";
        window->subWindow()->close();
        QApplication::processEvents();
    }
}
} // namespace
