// A print from the designer beside lwprint printing the same document: the 30-up merge sheet
// (a text line and a Code 128 symbol a label) over N records of a text file, printed to the
// built-in PDF printer through the Print dialog's Print button with its progress window shown
// (offscreen), then the saved document printed by lwprint in a process of its own. Prints each
// one's labels a second (the median of the repetitions) and the designer's share of lwprint's
// rate (goal: at least 0.8).
//
//   build/release/bin/bench_designer_print [records] [repetitions]   (default 30000 and 3)
#include "document/clsDocument.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/ui/print/frmPrint.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The PDF files in the folder, removed.
int clearFolder(const QString &folder) {
    int files = 0;
    for (const QString &pdf : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files += QFile::remove(QDir(folder).filePath(pdf)) ? 1 : 0;
    return files;
}
} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    const QString pdfs = home.filePath(QStringLiteral("pdf"));
    QDir().mkpath(pdfs);
    qputenv("LABELWRIGHT_HOME", home.path().toLocal8Bit());
    qputenv("LABELWRIGHT_PDF_DIR", pdfs.toLocal8Bit());
    qputenv("CUPS_SERVER", "/nonexistent/labelwright-bench/cups.sock");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(30, atoi(argv[1])) : 30000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    modStartup::prepareProcess({});
    modMisc::createPreferences();
    modSampleDocuments::registerClasses();
    // Messages would wait for a user: a timed run answers them as OK would.
    ui::setMessageService(std::make_shared<ui::ScriptedMessageService>());
    auto runner = std::make_shared<common::ScriptedDialogRunner>();
    common::setDialogRunner(runner);

    const QString csvPath = home.filePath(QStringLiteral("Kunder.csv"));
    {
        QFile csv(csvPath);
        QFile schema(home.filePath(QStringLiteral("schema.ini")));
        if (!csv.open(QIODevice::WriteOnly) || !schema.open(QIODevice::WriteOnly)) return 1;
        QByteArray text = "Name,Street,City,Code\r\n";
        for (int i = 1; i <= records; ++i)
            text += QStringLiteral("Åse Ødegård %1,Bjørnstjerne vei %1,Tromsø,LW-%2\r\n")
                        .arg(i)
                        .arg(i, 7, 10, QLatin1Char('0'))
                        .toUtf8();
        csv.write(text);
        schema.write("[Kunder.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                     "CharacterSet=65001\r\n");
    }
    const QString documentPath = home.filePath(QStringLiteral("Kunder.lbw"));
    if (!modSampleDocuments::writeDocument(
            modSampleDocuments::makeMergeSheet(spooler::kPdfPrinterName, csvPath), documentPath))
        return 1;

    std::vector<double> designer, lwprint;
    for (int r = 0; r < repetitions + 1; ++r) { // the first round warms the caches
        clearFolder(pdfs);
        const auto document = modSampleDocuments::makeMergeSheet(spooler::kPdfPrinterName, csvPath);
        runner->addAnswer([](QDialog &shown) {
            if (auto *dialog = dynamic_cast<frmPrint *>(&shown)) dialog->cmdPrint_Click();
        });
        bool changed = false;
        QElapsedTimer timer;
        timer.start();
        const bool printed = modPrintDialogs::showPrintDialog(document, true, changed);
        const double designerSeconds = timer.nsecsElapsed() / 1e9;
        if (!printed || clearFolder(pdfs) == 0) {
            std::fprintf(stderr, "the designer printed nothing\n");
            return 1;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        timer.restart();
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lwprint"),
                      {documentPath});
        process.waitForFinished(-1);
        const double lwprintSeconds = timer.nsecsElapsed() / 1e9;
        if (process.exitCode() != 0 || clearFolder(pdfs) == 0) {
            std::fprintf(stderr, "lwprint printed nothing\n");
            return 1;
        }
        if (r == 0) continue;
        designer.push_back(records / designerSeconds);
        lwprint.push_back(records / lwprintSeconds);
    }
    const double ours = median(designer), theirs = median(lwprint);
    std::printf("%d labels, %d repetitions\n", records, repetitions);
    std::printf("designer (Print dialog, progress window) median %9.0f labels/s  (%.0f-%.0f)\n",
                ours, *std::min_element(designer.begin(), designer.end()),
                *std::max_element(designer.begin(), designer.end()));
    std::printf("lwprint (a process of its own)           median %9.0f labels/s  (%.0f-%.0f)\n",
                theirs, *std::min_element(lwprint.begin(), lwprint.end()),
                *std::max_element(lwprint.begin(), lwprint.end()));
    std::printf("designer / lwprint %.2f (goal at least 0.80)\n", ours / theirs);
    common::setDialogRunner(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
    return 0;
}
