// A counter and a date inserted through their dialogs on a sheet of three labels, saved and
// printed by the print program to PDF: each label carries its own counter value and the date of
// the run.
#include "DocWindowTestSupport.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "objects/modFontNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace doctest;

namespace {
using VariableDataPrinted = DialogsFixture;

TEST_F(VariableDataPrinted, ACounterAndADateMadeInTheirDialogsPrintOnThreeLabels) {
    modSampleDocuments::Stock stock;
    stock.rows = 3;
    stock.columns = 1;
    stock.labelWidth = stock.pageWidth = 3000;
    stock.labelHeight = 1000;
    stock.pageHeight = 3000;
    stock.leftMargin = stock.topMargin = stock.rowSeparation = stock.columnSeparation = 0;
    frmOUDoc *window = openWindow(modSampleDocuments::makeDocument(stock, QString()), 700, 500);
    ASSERT_NE(window, nullptr);
    const auto document = window->getDocumentData();

    // Insert > Counter: "No. " before three digits, counting from 7 by 5.
    const auto counter = modClasses::createObject(6);
    runner->addAnswer([&](QDialog &d) {
        d.findChild<QLineEdit *>("txtPrefix")->setText("No. ");
        d.findChild<QLineEdit *>("txtStart")->setText("7");
        d.findChild<QLineEdit *>("txtStep")->setText("5");
        d.findChild<QWidget *>("ucSpinText_Digits")->findChild<QLineEdit *>()->setText("3");
        d.findChild<QAbstractButton *>("cmdOk")->click();
    });
    ASSERT_TRUE(modPropertyDialogs::insertObject(document, counter));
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
    ASSERT_TRUE(modPropertyDialogs::insertObject(document, date));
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
} // namespace
