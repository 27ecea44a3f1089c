/*
 * Saves a label, has the separate print program turn it into a PDF and renders the first page as a
 * grey picture for tests to examine. printFirstPage runs the steps in order, each reading a file
 * that the step before left in the caller's temporary folder, while runProgram starts both outside
 * programs, waits for them and hands back their standard output. Failures are recorded without
 * stopping the test, so later steps still run, except that a PDF count other than one returns a
 * null picture at once.
 */
#include "PrintedLabel.h"

#include "document/clsLBWFile.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"

#include "WaitBounds.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace printtest {
namespace {
QByteArray runProgram(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait has a limit, so a program that hangs fails the test instead of blocking it.
    EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << "\n"
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}
} // namespace

QImage printFirstPage(const std::shared_ptr<clsDocument> &document, const QTemporaryDir &folder,
                      int dotsPerInch) {
    const QString path = folder.filePath("Printed.lbw");
    clsLBWFile writer;
    auto held = document;
    writer.setDocumentData(held);
    EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, writer.writeObject()));
    // The print program on its own settings folder, its PDF printer writing into the folder and
    // no print server to find.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", folder.filePath("home"));
    environment.insert("LABELWRIGHT_PDF_DIR", folder.path());
    environment.insert("CUPS_SERVER", folder.filePath("no-print-server.sock"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.remove("DISPLAY");
    const QByteArray printed =
        runProgram(modFilePaths::getApplicationFolder() + "/lwprint", {path}, environment);
    EXPECT_TRUE(printed.contains("File printed successfully")) << printed.toStdString();
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    // Any PDF in the folder is counted, including one from before the call, so the folder should
    // hold none at the start.
    EXPECT_EQ(pdfs.size(), 1) << printed.toStdString();
    if (pdfs.size() != 1) return {};
    // With -singlefile no page number is added to the output name, so the picture is found as
    // page.png below.
    runProgram("pdftoppm",
               {"-r", QString::number(dotsPerInch), "-gray", "-png", "-singlefile", "-f", "1", "-l",
                "1", folder.filePath(pdfs.first()), folder.filePath("page")},
               QProcessEnvironment::systemEnvironment());
    QImage page(folder.filePath("page.png"));
    EXPECT_FALSE(page.isNull());
    return page.convertToFormat(QImage::Format_Grayscale8);
}
} // namespace printtest
