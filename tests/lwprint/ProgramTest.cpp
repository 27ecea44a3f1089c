// The program itself, started as a process with a complete installation of its own and no print
// server: what it writes, what it logs and its exit status.
#include "lwprint/modCLBatch.h"

#include "DocumentTextEdits.h"
#include "PaperStocks.h"
#include "PollUntil.h"
#include "TestSupport.h"
#include "WaitBounds.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "database/modDataSourceDbase.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsObjectGroup.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/clsUnicodeData.h"
#include "document/modClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFilePaths.h"
#include "graphics/modPictureBox.h"
#include "objects/clsDBPicture.h"
#include "objects/clsIDModules.h"
#include "objects/clsImage.h"
#include "objects/clsMagStripe.h"
#include "objects/clsRectangle.h"
#include "objects/clsText.h"
#include "objects/clsTrackData.h"
#include "objects/clsVariableData.h"
#include "platform/ado/TextFileFormat.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "samples/modSampleDocuments.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
const QByteArray kProgramBanner = "Labelwright 2.0 [Build 13]    ";

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class Program : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Empty stand-ins for the databases; the application-identifier table is the one the
        // build makes (start-up copies it into the Data folder).
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) touch(data(file));
    }
    QString data(const QString &file) const { return home.path() + "/Data/Program Data/" + file; }
    QString work(const QString &file) const { return home.path() + "/" + file; }
    static void touch(const QString &path, const QByteArray &content = QByteArray()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A document of three labels "<<Lot>> <<Expires>>" merged from the text file name.csv (with
    // the schema given) and printed by lwprint in the locale with the language chosen (0 English,
    // 1 French, 2 Spanish, 3 Dutch): the PDF's text, or why there is none.
    QString printedLots(const QString &name, const QByteArray &csv, const QByteArray &schema,
                        const char *locale, int language) {
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(language) + "\r\n");
        touch(work(name + ".csv"), csv);
        touch(work("schema.ini"), "[" + name.toUtf8() + ".csv]\r\n" + schema);
        modSampleDocuments::Stock stock;
        stock.rows = 3;
        stock.columns = 1;
        auto document = modSampleDocuments::makeDocument(stock, QString());
        modSampleDocuments::addText(*document, QStringLiteral("<<Lot>> <<Expires>>"), 10, 100, 100,
                                    2400, 250);
        modSampleDocuments::linkToDataSource(*document, 3, work(name + ".csv"), name + ".csv");
        if (!modSampleDocuments::writeDocument(document, work(name + ".lbw")))
            return QStringLiteral("the document was not written");
        QFile::remove(work(name + ".pdf"));
        const Result r = run({"/records", "all", work(name + ".lbw")}, {},
                             [&](QProcessEnvironment &e) { e.insert("LC_ALL", locale); });
        if (r.exitCode != 0) return QStringLiteral("lwprint failed: ") + r.out;
        QProcess text;
        text.start("pdftotext", {"-layout", work(name + ".pdf"), "-"});
        if (!text.waitForFinished(lwtest::kProgramWaitMs))
            return QStringLiteral("pdftotext did not finish");
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
    // lwprint's environment in a test: the test's home and PDF folder, no print server, no display.
    QProcessEnvironment lwprintEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LABELWRIGHT_HOME", home.path());
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        return environment;
    }
    Result run(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const std::function<void(QProcessEnvironment &)> &change = {},
               const QString &program = modFilePaths::getApplicationFolder() + "/lwprint") {
        QProcessEnvironment environment = lwprintEnvironment();
        if (change) change(environment);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }
    // lwprint with its standard input read from one file and its standard output written to
    // another (none: kept as by run).
    Result runRedirected(const QStringList &arguments, const QString &input,
                         const QString &output = QString()) {
        QProcessEnvironment environment = lwprintEnvironment();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.setStandardInputFile(input);
        if (!output.isEmpty()) process.setStandardOutputFile(output);
        process.start(modFilePaths::getApplicationFolder() + "/lwprint", arguments);
        if (!process.waitForFinished(lwtest::kProgramWaitMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "lwprint did not finish";
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }
    // lwprint run with the arguments: its exit status and the most memory it held, in bytes. A
    // process started from this one counts this one's memory as its own until it runs its
    // program, so a shell starts lwprint in the background, and this process (a subreaper for
    // that time) takes lwprint over as the shell ends and reads lwprint's own count.
    std::pair<int, qint64> held(const QStringList &arguments,
                                const QString &asanOptions = QStringLiteral("detect_leaks=0")) {
        std::vector<QByteArray> held{
            "/bin/sh", "-c", "\"$0\" \"$@\" >/dev/null 2>&1 & echo $!",
            QFile::encodeName(modFilePaths::getApplicationFolder() + "/lwprint")};
        for (const QString &argument : arguments) held.push_back(argument.toUtf8());
        const qsizetype count = qsizetype(held.size());
        QProcessEnvironment environment = lwprintEnvironment();
        environment.insert("ASAN_OPTIONS", asanOptions);
        for (const QString &entry : environment.toStringList()) held.push_back(entry.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (qsizetype i = 0; i < qsizetype(held.size()); ++i)
            (i < count ? argv : envp).push_back(held[size_t(i)].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return {-1, 0};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        pid_t shell = 0;
        const int spawned =
            posix_spawn(&shell, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        QByteArray said;
        char buffer[64];
        for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, got);
        close(pipeEnds[0]);
        int status = 0;
        if (spawned == 0) waitpid(shell, &status, 0);
        const pid_t program = pid_t(said.trimmed().toInt());
        rusage usage{};
        const bool waited = program > 0 && wait4(program, &status, 0, &usage) == program;
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        if (!waited) return {-1, 0};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, qint64(usage.ru_maxrss) * 1024};
    }
    // A page of one label of 4 by 2 inches, no margins, holding the text at the place given.
    static std::shared_ptr<clsDocument> oneLabel(const QString &text, int32_t points, int32_t left,
                                                 int32_t top, int32_t width, int32_t height) {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 2000), QString());
        modSampleDocuments::addText(*document, text, points, left, top, width, height);
        return document;
    }
    // A one-label document of a text, written to name.lbw; its path.
    QString plainDocument(const QString &name, int32_t copies = 1) {
        auto document = oneLabel(QStringLiteral("Gr\u00f6\u00dfe"), 18, 200, 150, 3000, 450);
        document->getPrintOptions()->setCopies(copies);
        const QString path = work(name + ".lbw");
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    }
    QTemporaryDir home;
};

QByteArray usage() {
    QFile f(lwtest::fixturePath("lwprint/fixtures/usage.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(Program, HelpWritesTheBannerAndUsageByteForByte) {
    const QByteArray text = usage();
    ASSERT_EQ(text.count('\n'), 34);
    const Result help = run({"/HELP"});
    EXPECT_EQ(help.exitCode, 0);
    // Every line has its break first; the program ends its last line.
    EXPECT_EQ(help.out, "\n" + kProgramBanner + "\n" + text);
    // Redirected output carries no terminal title and no NUL bytes.
    EXPECT_FALSE(help.out.contains('\x1b'));
    EXPECT_FALSE(help.out.contains('\0'));
}

TEST_F(Program, EveryFailureIsOneErrorLineAndExitStatusOne) {
    touch(work("empty.lbw"));
    struct FailureCase {
        QStringList arguments;
        QByteArray lines; // after the banner
    };
    const FailureCase cases[] = {
        {{"/copies"}, "Error: missing value for option /copies"},
        {{"/copies", "2", "/COPIES", "3", "a.lbw"},
         "Error: switch specified multiple times /copies"},
        {{"/foo", "a.lbw"}, "Error: invalid parameter /foo"},
        {{work("missing.lbw")},
         "Error: invalid filename '" + work("missing.lbw").toUtf8() +
             "' - No such file or directory"},
        {{R"(C:\labels\a.lbw)"},
         R"(Error: invalid filename 'C:\labels\a.lbw' - No such file or directory)"},
        // A mistyped switch in mid-line never joins the value before it.
        {{"/records", "1-5", "/copeis", "2", work("empty.lbw")},
         "Error: invalid parameter /copeis"},
        {{"/logfile", work("typo.log"), "/verbosty", "silent", work("empty.lbw")},
         "Error: invalid parameter /verbosty"},
        // Options after the file name: the order is named.
        {{work("empty.lbw"), "/copies", "2"},
         "Error: the file name must come after the switches '" + work("empty.lbw").toUtf8() + "'"},
        // Control characters of a name are shown, never obeyed.
        {{"\x1b[2J\x1b]0;x\x07.lbw"},
         "Error: invalid filename '\\x1b[2J\\x1b]0;x\\x07.lbw' - No such file or directory"},
        {{"/spool"}, "Error: invalid filename ''"},
        {{"/verbosity", "loud", "a.lbw"}, "Error: invalid verbosity setting\n" + kProgramBanner},
        // A log whose first line cannot be written is refused, never left empty.
        {{"/logfile", "/dev/full", work("empty.lbw")},
         "Error: invalid log file '/dev/full' - No space left on device\n" + kProgramBanner},
        // An empty file is no document: refused, not printed.
        {{work("empty.lbw")},
         "Error: unable to open document\nError: failed to open the specified file"},
    };
    for (const FailureCase &c : cases) {
        const Result r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.arguments.join(' ').toStdString();
        const QByteArray expected = c.lines.startsWith("Error: invalid verbosity") ||
                                            c.lines.startsWith("Error: invalid log file")
                                        ? "\n" + c.lines + "\n"
                                        : "\n" + kProgramBanner + "\n" + c.lines + "\n";
        EXPECT_EQ(r.out, expected) << c.arguments.join(' ').toStdString();
    }
    const Result silent = run({"/verbosity", "silent", work("missing.lbw")});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_EQ(silent.out, "");
}

// A log file whose first line cannot be written is refused; one the refusal made is not left
// behind empty, and a log that was there before keeps what it held. A disk that takes no more
// bytes is the process's file size limit of 0 here (a full file system cannot be made without
// privileges): its writes fail as on a full disk.
TEST_F(Program, ALogFileRefusedForAFullDiskLeavesNoEmptyFileBehind) {
    ASSERT_EQ(run({"/help"}).exitCode, 0); // the Data folder, made while files can be written
    touch(work("empty.lbw"));
    touch(work("kept.log"), "earlier\r\n");
    for (const QString &log : {work("new.log"), work("kept.log")}) {
        SCOPED_TRACE(log.toStdString());
        QProcess process;
        process.setProcessEnvironment(lwprintEnvironment());
        process.setWorkingDirectory(home.path());
        process.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
            ::signal(SIGXFSZ, SIG_IGN);
        });
        process.start(modFilePaths::getApplicationFolder() + "/lwprint",
                      {"/logfile", log, work("empty.lbw")});
        ASSERT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(process.exitCode(), 1);
        const QByteArray out = process.readAllStandardOutput();
        EXPECT_TRUE(out.contains("Error: invalid log file '" + log.toUtf8() + "' - File too large"))
            << out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(work("new.log")));
    QFile kept(work("kept.log"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier\r\n");
}

// A record whose barcode value its symbology cannot encode as it stands (Code 128 would print
// "elik" for "Çelik") stops the run: the barcode, the record, its field and the reason are told,
// nothing is printed and the exit status is 1.
TEST_F(Program, ABarcodeValueTheSymbologyCannotEncodeStopsTheRunNamingRecordFieldAndReason) {
    modSampleDocuments::registerClasses();
    touch(work("codes.csv"), "Name,Street,City,Code\r\nAnn,1 Main St,Oslo,LW-1\r\n"
                             "Zoe,2 Main St,Oslo,\xc3\x87"
                             "elik\r\nBob,3 Main St,Oslo,LW-3\r\n");
    touch(work("schema.ini"), "[codes.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                              "CharacterSet=65001\r\n");
    ASSERT_TRUE(modSampleDocuments::writeDocument(
        modSampleDocuments::makeMergeSheet(QString(), work("codes.csv")), work("codes.lbw")));
    const Result r = run({"/records", "1-3", work("codes.lbw")});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(
        r.out.contains("\nThe barcode 'barcode1' of record 2 (field Code) cannot be "
                       "printed:\nCODE 128 cannot encode \"\xc3\x87\": it takes ASCII characters "
                       "only.\n\nPrinting has been stopped.\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
    EXPECT_TRUE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// A record's picture that cannot be read or loaded stops the run as a barcode does, naming the
// picture object, the record, the field and why; it is never left off a label said to be
// printed. A record whose field is empty names no picture and prints without one.
TEST_F(Program, ARecordsPictureThatCannotBePrintedStopsTheRunNamingRecordFieldAndReason) {
    QDir().mkpath(work("pics"));
    const auto pic = [&](const char *name) { return work(QStringLiteral("pics/") + name); };
    const auto encoded = [](const char *format) {
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    touch(pic("good.png"), encoded("PNG"));
    // A bitmap header of 30000 x 30000 pixels at 24 bits, and nothing after it.
    QByteArray huge(54, '\0');
    const auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) huge[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    huge[0] = 'B';
    huge[1] = 'M';
    put32(2, 54u + 90000u * 30000u);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    huge[26] = 1;
    huge[28] = 24;
    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        const char *why; // "found", "read" or "load"
    };
    const Case cases[] = {
        {"cut.png", [&](const QString &p) { touch(p, encoded("PNG").left(200)); }, "load"},
        {"cut.jpg", [&](const QString &p) { touch(p, encoded("JPEG").left(200)); }, "load"},
        {"cut.bmp", [&](const QString &p) { touch(p, encoded("BMP").left(200)); }, "load"},
        {"cut.gif", [&](const QString &p) { touch(p, encoded("GIF").left(200)); }, "load"},
        {"huge.bmp", [&](const QString &p) { touch(p, huge); }, "load"},
        {"empty.png", [&](const QString &p) { touch(p); }, "load"},
        {"text.png", [&](const QString &p) { touch(p, "not a picture\n"); }, "load"},
        {"folder.png", [&](const QString &p) { QDir().mkpath(p); }, "read"},
        {"pipe.png", [&](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         "read"},
        {"zero.png", [&](const QString &p) { QFile::link("/dev/zero", p); }, "read"},
        {"loop.png", [&](const QString &p) { QFile::link(p, p); }, "read"},
        {"missing.png", [](const QString &) {}, "found"},
    };
    touch(work("schema.ini"), "[photos.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                              "CharacterSet=65001\r\nCol1=Name Text\r\nCol2=Photo Text\r\n");
    modSampleDocuments::Stock stock;
    stock.rows = 3;
    stock.columns = 1;
    auto document = modSampleDocuments::makeDocument(stock, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 10, 100, 100, 2000, 250);
    auto holder = std::make_shared<clsObject>();
    holder->setObjectData(9, nullptr);
    holder->setObjectName(QStringLiteral("Foto Zo\u00eb"));
    auto &picture = dynamic_cast<clsDBPicture &>(*holder->getObjectData());
    picture.setDBText(QStringLiteral("<<Photo>>"));
    picture.move(100, 400);
    document->getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(holder);
    modSampleDocuments::linkToDataSource(*document, 3, work("photos.csv"), "photos.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("photos.lbw")));
    const auto csv = [&](const QString &second) {
        touch(work("photos.csv"), "Name,Photo\r\nAnn," + pic("good.png").toUtf8() +
                                      "\r\nZo\xc3\xab," + second.toUtf8() + "\r\nBob,\r\n");
    };

    // As designed: the good picture, a record without one.
    csv(pic("good.png"));
    const Result good = run({"/records", "all", work("photos.lbw")});
    EXPECT_EQ(good.exitCode, 0) << good.out.toStdString();
    EXPECT_TRUE(QFile::exists(work("photos.pdf")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pic(c.name);
        c.make(path);
        csv(path);
        QFile::remove(work("photos.pdf"));
        const Result r = run({"/records", "all", work("photos.lbw")});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        const QByteArray p = path.toUtf8();
        const QByteArray why =
            QByteArray(c.why) == "found" ? "The picture file '" + p + "' was not found."
            : QByteArray(c.why) == "read"
                ? "'" + p +
                      "' is not a picture file that can be read (a folder, a device, a link that "
                      "leads nowhere, or a file too large)."
                : "The file '" + p +
                      "' holds no picture that can be printed: it is empty, damaged, cut short or "
                      "too large.";
        EXPECT_TRUE(
            r.out.contains("\nThe picture 'Foto Zo\xc3\xab' of record 2 (field Photo) cannot "
                           "be printed:\n" +
                           why + "\n\nPrinting has been stopped.\n"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(work("photos.pdf")));
    }
}

// A data file saved as UTF-32 (either byte order) prints its records, one label each, where
// the little-endian one was read as UTF-16 and printed 40 labels of ":" and "\"1\":\"NAME01\""
// for 20 records; text of one byte a character behind a UTF-16 mark is refused saying so, where
// it printed no records and succeeded.
TEST_F(Program, AMarkedTextFilePrintsItsRecordsOrIsSaidNotToBeWhatItsMarkSays) {
    QString records = QStringLiteral("Id,Name\r\n");
    for (int n = 1; n <= 20; ++n)
        records +=
            QStringLiteral("%1,\"NAME%2 \u00C9t\u00E9\"\r\n").arg(n).arg(n, 2, 10, QChar(u'0'));
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    for (const auto encoding : {QStringConverter::Utf32LE, QStringConverter::Utf32BE}) {
        SCOPED_TRACE(int(encoding));
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        touch(work("people.csv"), encoder.encode(records));
        QFile::remove(work("people.pdf"));
        const Result r = run({"/records", "all", work("people.lbw")});
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        QProcess text;
        text.start("pdftotext", {work("people.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_EQ(printed.count(QStringLiteral("NAME")), 20) << printed.toStdString();
        for (int n = 1; n <= 20; ++n)
            EXPECT_TRUE(
                printed.contains(QStringLiteral("NAME%1 \u00C9t\u00E9").arg(n, 2, 10, QChar(u'0'))))
                << n;
        EXPECT_FALSE(printed.contains(QLatin1Char(':'))) << printed.toStdString();
    }
    touch(work("people.csv"), QByteArray("\xFF\xFE", 2) + records.toLatin1());
    QFile::remove(work("people.pdf"));
    const Result r = run({"/records", "all", work("people.lbw")});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("'" + work("people.csv").toUtf8() +
                               "' begins with the mark of UTF-16 text, but its text is not "
                               "UTF-16: save it again as UTF-16, or without the mark."))
        << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(work("people.pdf")));
}

// Text of code page 1252 behind a UTF-8 mark stops the run naming the file, the line and the
// character set, where it printed "Zo\uFFFD" and "Stra\uFFFDe" and said it printed successfully.
TEST_F(Program, ADataFileWithBytesNotOfItsCharacterSetStopsTheRunNamingTheLine) {
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    touch(work("people.csv"), "\xEF\xBB\xBFId,Name\r\n1,Ann\r\n2,Zo\xEB\r\n3,Stra\xDF\x65\r\n");
    QFile::remove(work("people.pdf"));
    const Result r = run({"/records", "all", work("people.lbw")});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("'" + work("people.csv").toUtf8() +
                               "' cannot be read: line 3 is not UTF-8."))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("successfully")) << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(work("people.pdf")));
}

// A text file changed while its records print (deleted, cut short, replaced by another under
// its name, or only saved again) leaves the run as it started: every record it started with is
// printed, none of the new file's, and the run succeeds.
TEST_F(Program, ATextFileChangedDuringThePrintLeavesTheRunWithTheRecordsItStartedWith) {
    constexpr int kRecords = 3000; // 100 pages of 30 labels
    QByteArray csv = "Name\r\n";
    for (int n = 1; n <= kRecords; ++n) csv += "Old" + QByteArray::number(n) + "\r\n";
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                              "Col1=Name Text\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    struct Case {
        const char *name;
        std::function<void(const QString &)> change;
    };
    const Case cases[] = {
        {"deleted", [](const QString &p) { QFile::remove(p); }},
        {"cut short", [&](const QString &p) { QFile::resize(p, csv.size() / 5); }},
        {"replaced",
         [&](const QString &p) {
             touch(p + ".new", "Name\r\nNew1\r\nNew2\r\n");
             ::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData());
         }},
        {"saved again",
         [](const QString &p) {
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                           QFileDevice::FileModificationTime);
         }},
    };
    const QString temporary = work("tmp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        touch(work("people.csv"), csv);
        QDir(temporary).removeRecursively();
        QDir().mkpath(temporary);
        QFile::remove(work("people.pdf"));
        QProcessEnvironment environment = lwprintEnvironment();
        environment.insert("TMPDIR", temporary);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(modFilePaths::getApplicationFolder() + "/lwprint",
                      {"/records", "all", work("people.lbw")});
        ASSERT_TRUE(process.waitForStarted());
        // Changed once some pages are drawn into the job.
        const auto jobSize = [&] {
            const QStringList files = QDir(temporary).entryList({"*"}, QDir::Files | QDir::Hidden);
            return files.isEmpty() ? qint64(-1) : QFileInfo(temporary + "/" + files[0]).size();
        };
        lwtest::pollUntil(
            [&] { return jobSize() >= 20000 || process.state() != QProcess::Running; },
            lwtest::kProgramWaitMs, 5);
        ASSERT_EQ(process.state(), QProcess::Running);
        c.change(work("people.csv"));
        ASSERT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
        const QByteArray out = process.readAllStandardOutput();
        EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
        QProcess text;
        text.start("pdftotext", {work("people.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
        const QByteArray printed = text.readAllStandardOutput();
        EXPECT_EQ(printed.count("Old"), kRecords);
        EXPECT_TRUE(printed.contains("Old" + QByteArray::number(kRecords) + "\n"));
        EXPECT_FALSE(printed.contains("New"));
    }
}

// Standard output that cannot be written (a full disk, /dev/full) loses every line: the run
// fails and says so on standard error.
TEST_F(Program, StandardOutputThatCannotBeWrittenFailsTheRunAndSaysSoOnStandardError) {
    const QString document = plainDocument("full");
    for (const QStringList &arguments : {QStringList{"/help"}, QStringList{document}}) {
        const Result r = runRedirected(arguments, "/dev/null", "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(r.err, "Error: standard output could not be written - No space left on device\n")
            << arguments.join(' ').toStdString();
    }
}

// A number of copies is held to what /copies takes, whether typed (a signed number is no field
// name) or saved in the document (2147483647 would print until killed; 0, -1 and -2147483648
// printed one copy without a word; a saved value is quoted as the document holds it); a
// document's name keeps a backslash in its PDF's name.
TEST_F(Program, CopiesOutOfRangeAreRefusedAndANameKeepsItsBackslash) {
    const QString plain = plainDocument("plain");
    const QString saved = plainDocument("saved", 2147483647);
    // The document's file with its saved count written over, as another program could leave it.
    const auto savedAs = [&](const char *name, const char *copies) {
        const QString path = plainDocument(QLatin1String(name), 7);
        clsUnicodeData file;
        EXPECT_TRUE(file.readFromFile(path));
        const QString text = file.getOriginalData();
        EXPECT_EQ(text.count(QStringLiteral("<Copies>7</Copies>")), 1);
        file.setOriginalData(lwtest::replacedInItsBlock(
            text, QStringLiteral("<Copies>7</Copies>"),
            QStringLiteral("<Copies>%1</Copies>").arg(QLatin1String(copies))));
        EXPECT_TRUE(file.writeToFile(path));
        return path;
    };
    struct Case {
        QStringList arguments;
        QByteArray line;
    };
    const Case cases[] = {
        {{"/copies", "-1", plain}, "Error: invalid number of copies '-1'"},
        {{"/copies", "1000001", plain}, "Error: invalid number of copies '1000001'"},
        {{saved}, "Error: invalid number of copies '2147483647'"},
        {{savedAs("none", "0")}, "Error: invalid number of copies '0'"},
        {{savedAs("minus", "-1")}, "Error: invalid number of copies '-1'"},
        {{savedAs("least", "-2147483648")}, "Error: invalid number of copies '-2147483648'"},
        // Quoted as saved: "nan" was said to be '0', "1e12" '2147483647'.
        {{savedAs("nan", "nan")}, "Error: invalid number of copies 'nan'"},
        {{savedAs("word", "seven")}, "Error: invalid number of copies 'seven'"},
        {{savedAs("huge", "1e12")}, "Error: invalid number of copies '1e12'"},
        // Quoted as the document holds it, not as the count it was held to; a long one cut.
        {{savedAs("larger", "1e308")}, "Error: invalid number of copies '1e308'"},
        {{savedAs("long", "12345678901234567890123456789012345678901234567890")},
         "Error: invalid number of copies '1234567890123456789012345678901234567890...'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const Result r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\n" + c.line + "\n")) << r.out.toStdString();
        EXPECT_TRUE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    }
    // A saved count /copies replaces prints what /copies says.
    const Result replaced = run({"/copies", "2", savedAs("replaced", "0")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
    EXPECT_TRUE(QFile::exists(work("replaced.pdf")));
    const QString backslash = plainDocument("back\\slash");
    const Result r = run({backslash});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(work("back\\slash.pdf")));
    EXPECT_FALSE(QFile::exists(work("slash.pdf")));
}

// A batch file and the prompt's standard input are read within bounds: a file that is no text or
// is larger than 8 MB is refused without being read, a line longer than 64 KB is refused, and
// standard input from /dev/zero ends the prompt at once; each fails the run. Lines may end in CR
// alone.
TEST_F(Program, BatchFilesAndPromptLinesAreReadWithinBoundsAndMayEndInCR) {
    const QString plain = plainDocument("plain");
    touch(work("cr.txt"), ("/copies 1 \"" + plain + "\"\r/copies 2 \"" + plain + "\"\r").toUtf8());
    const Result cr = run({"/batch", work("cr.txt")});
    EXPECT_EQ(cr.exitCode, 0) << cr.out.toStdString();
    EXPECT_EQ(cr.out.count("File printed successfully"), 2) << cr.out.toStdString();

    touch(work("binary.txt"), QByteArray("/help\n\0\0\0\n", 10));
    touch(work("large.txt"), "/help\n");
    QFile::resize(work("large.txt"), (qint64(8) << 20) + 1); // sparse: never read
    touch(work("long.txt"), "/help " + QByteArray(70000, 'x') + "\n/help\n");
    struct Case {
        const char *file;
        QByteArray line;
        bool usage; // the file's next line, /help, runs
    };
    const Case cases[] = {
        {"binary.txt",
         "Error: the batch file is not a text file of at most 8 MB '" +
             work("binary.txt").toUtf8() + "'",
         false},
        {"large.txt",
         "Error: the batch file is not a text file of at most 8 MB '" + work("large.txt").toUtf8() +
             "'",
         false},
        {"long.txt",
         "Error: line 1 of the batch file is longer than 65536 bytes '" +
             work("long.txt").toUtf8() + "'",
         true},
    };
    for (const Case &c : cases) {
        const Result r = run({"/batch", work(c.file)});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_TRUE(r.out.contains("\n" + c.line + "\n")) << r.out.left(3000).toStdString();
        EXPECT_EQ(r.out.contains("  /batch"), c.usage) << c.file;
    }

    touch(work("long-input.txt"), QByteArray(70000, 'x') + "\nhelp\n");
    for (const char *input : {"/dev/zero", "long-input.txt"}) {
        const Result r = runRedirected({}, input[0] == '/' ? QString(input) : work(input));
        EXPECT_EQ(r.exitCode, 1) << input;
        EXPECT_TRUE(r.out.contains("\nError: the input line is not text or is longer than 65536 "
                                   "bytes\n"))
            << input << r.out.left(2000).toStdString();
        EXPECT_FALSE(r.out.contains("/batch")) << input; // nothing after it is read
    }
}

// The schema.ini beside a text file is read only when it is a regular file of at most 4 MB:
// a link to a device, a pipe or a large sparse file stops the print with the reason, at once;
// so does a section of more columns than a table can have, read as far as the first too many.
TEST_F(Program, ASchemaIniThatIsNoSmallRegularFileOrHasTooManyColumnsIsRefused) {
    touch(work("people.csv"), "Name\r\nAnn\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    const QString schema = work("schema.ini");
    struct Case {
        const char *name;
        std::function<void()> make;
        QByteArray reason;
    };
    const QByteArray notRegular =
        "'" + schema.toUtf8() + "' is not a regular file of at most 4 MB.";
    const Case cases[] = {
        {"device", [&] { QFile::link("/dev/zero", schema); }, notRegular},
        {"pipe", [&] { ::mkfifo(QFile::encodeName(schema).constData(), 0600); }, notRegular},
        {"sparse",
         [&] {
             touch(schema, "[people.csv]\r\nColNameHeader=True\r\n");
             QFile::resize(schema, qint64(1) << 30);
         },
         notRegular},
        {"2,001 columns",
         [&] {
             QByteArray section = "[people.csv]\r\nColNameHeader=True\r\n";
             for (int column = 1; column <= 2001; ++column)
                 section += "Col" + QByteArray::number(column) + "=Name" +
                            QByteArray::number(column) + " Text\r\n";
             touch(schema, section);
         },
         "Too many fields defined: the section of 'people.csv' in schema.ini has more than the "
         "2000 columns a table can have."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(schema);
        c.make();
        const Result r = run({"/records", "all", work("people.lbw")});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.reason)) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(work("people.pdf")));
    }
}

// A text table that cannot be loaded (missing, a folder, a quote never closed) is tried once in
// a run, not again by every part of the run that asks for the records: the file is opened no
// more often than a good one is to print its labels, and the failure is told in one line that
// names the file and says why. The run fails and prints no page of empty labels.
TEST_F(Program, ATextTableThatCannotBeLoadedIsTriedOnceAndToldOnce) {
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::addCode128(*document, QStringLiteral("<<Name>>"), QStringLiteral("Ann"),
                                   100, 400, 300);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    const QString csv = work("people.csv");
    // lwprint printing every record, and how many times it opened the text file meanwhile, as
    // the kernel tells (opens and closes alternate, so no two events are merged).
    const auto printCounted = [&](int &opens) {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        const bool watched =
            QFileInfo(csv).isFile() &&
            ::inotify_add_watch(watch, QFile::encodeName(csv).constData(), IN_OPEN | IN_CLOSE) >= 0;
        const Result r = run({"/records", "all", work("people.lbw")});
        opens = watched ? 0 : -1;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; watched && (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_OPEN) ++opens;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        ::close(watch);
        return r;
    };
    touch(csv, "Name\r\nAnn\r\nBob\r\n");
    int goodOpens = 0;
    const Result good = printCounted(goodOpens);
    ASSERT_EQ(good.exitCode, 0) << good.out.toStdString();
    ASSERT_GT(goodOpens, 0);
    ASSERT_TRUE(QFile::remove(work("people.pdf")));

    const QByteArray cannotOpen = "Error: the data source cannot be opened - ";
    struct Case {
        const char *name;
        std::function<void()> make;
        QByteArray why;
    };
    const Case cases[] = {
        {"missing", [] {},
         "Please make sure the Text file name is present in the mentioned path: " + csv.toUtf8() +
             " Also make sure that there are no invalid characters present in "
             "the file name."},
        {"folder", [&] { QDir().mkpath(csv); },
         "'" + csv.toUtf8() + "' is a folder: a data source is read only from a file."},
        {"quote never closed", [&] { touch(csv, "Name\r\nAnn\r\n\"Bob\r\nZoe\r\n"); },
         "A quoted value of 'people.csv' is never closed: its quote runs to the end of the "
         "file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(csv);
        QDir(csv).removeRecursively();
        c.make();
        int opens = 0;
        const Result r = printCounted(opens);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_EQ(r.out.count(cannotOpen), 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\n" + cannotOpen + c.why)) << r.out.toStdString();
        EXPECT_EQ(r.out.count("people.csv"), 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: no records are selected for printing\nError: failed "
                                   "to print the file\n"))
            << r.out.toStdString();
        if (opens >= 0) {
            EXPECT_LE(opens, goodOpens);
        }
        EXPECT_FALSE(QFile::exists(work("people.pdf")));
    }
}

// A text data source that is no file (a folder, a link that leads nowhere) is told so, not as a
// name with invalid characters; one whose quoted value is never closed is refused rather than
// printed with the rest of the file as that value.
TEST_F(Program, ATextSourceThatIsNoFileOrHasAnUnclosedQuoteIsRefusedWithItsReason) {
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 8, 100, 80, 2450, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    const QString csv = work("people.csv");
    const QByteArray named = "'" + csv.toUtf8() + "' ";
    struct Case {
        const char *name;
        std::function<void()> make;
        QByteArray reason;
    };
    const Case cases[] = {
        {"folder", [&] { QDir().mkpath(csv); },
         named + "is a folder: a data source is read only from a file."},
        {"loop", [&] { QFile::link(csv, csv); },
         named + "is a link that leads back to itself: a data source is read only from a file."},
        {"device", [&] { QFile::link("/dev/zero", csv); },
         named + "is not a regular file: a data source is read only from a file, never from a "
                 "device or a pipe."},
        {"unclosed quote", [&] { touch(csv, "Name\r\nAnn\r\n\"Bob\r\nZoe\r\nKim\r\n"); },
         "A quoted value of 'people.csv' is never closed: its quote runs to the end of the file."},
        // The quote of "Ann closes only on the next line, before 2: "Bob" would be lost in it.
        {"quote closed early", [&] { touch(csv, "Name\r\n\"Ann\r\n\"2,\"Bob\"\r\n"); },
         "A quoted value of 'people.csv' closes on line 3 before other characters than a "
         "delimiter or the end of the line."},
        {"quote closed before text", [&] { touch(csv, "Name\r\n\"Ann\"e\r\nBob\r\n"); },
         "A quoted value of 'people.csv' closes on line 2 before other characters than a "
         "delimiter or the end of the line."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(csv).removeRecursively();
        QFile::remove(csv);
        c.make();
        const Result r = run({"/records", "all", work("people.lbw")});
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.reason)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("invalid characters")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(work("people.pdf")));
    }
}

// Why a text data source cannot be opened is said in the user's language, the file named as it
// is, and nothing is printed. A value longer than a field takes (a million characters) is
// refused, naming its record (counted as a run counts them: after the header, blank lines left
// out) and its field, never printed cut short.
TEST_F(Program, WhyATextDataSourceCannotBeOpenedIsSaidInTheUsersLanguage) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    auto document = modSampleDocuments::makeDocument(modSampleDocuments::Stock{}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>> <<Note>>"), 8, 100, 80, 2450,
                                250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    const QByteArray over(ado::TextRecordParser::kMaxField + 1, 'x');
    const QByteArray longValue = "Name,Note\r\nAnn,short\r\n\r\nBob," + over + "\r\nZoë,z\r\n";
    const QByteArray quoteOpen = "Name,Note\r\n\"Zoë,z\r\n";
    const QByteArray cannotOpen = "Error: the data source cannot be opened - ";
    const QByteArray file = work("people.csv").toUtf8();
    struct Case {
        const char *name;
        QByteArray csv;  // none: the file is missing
        QByteArray line; // the error line that says why
        int language = 0;
    };
    const Case cases[] = {
        {"value", longValue,
         cannotOpen + "The value of field 'Note' in record 2 of 'people.csv' is longer than "
                      "1048576 characters."},
        {"quoted value without end", "Name,Note\r\nAnn,\"" + over + "\r\n",
         cannotOpen + "The value of field 'Note' in record 1 of 'people.csv' is longer than "
                      "1048576 characters."},
        {"header", "Name," + over + "\r\nAnn,x\r\n",
         cannotOpen + "The header row of 'people.csv' is longer than 1048576 characters."},
        {"value, in French", longValue,
         "Erreur : impossible d'ouvrir la source de données - La valeur du champ 'Note' de "
         "l'enregistrement 2 de 'people.csv' dépasse 1048576 caractères.",
         1},
        {"missing, in French",
         {},
         "Erreur : impossible d'ouvrir la source de données - Vérifiez que le fichier texte se "
         "trouve dans le chemin indiqué : " +
             file + " Vérifiez aussi que le nom du fichier ne contient aucun caractère non valide.",
         1},
        {"quote never closed, in French", quoteOpen,
         "Erreur : impossible d'ouvrir la source de données - Une valeur entre guillemets de "
         "'people.csv' n'est jamais fermée : son guillemet court jusqu'à la fin du fichier.",
         1},
        {"quote never closed, in Spanish", quoteOpen,
         "Error: no se puede abrir el origen de datos - Un valor entre comillas de 'people.csv' "
         "nunca se cierra: sus comillas llegan hasta el final del archivo.",
         2},
        {"quote never closed, in Dutch", quoteOpen,
         "Fout: de gegevensbron kan niet worden geopend - Een waarde tussen aanhalingstekens in "
         "'people.csv' wordt nooit gesloten: het aanhalingsteken loopt door tot het einde van "
         "het bestand.",
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(c.language) + "\r\n");
        QFile::remove(work("people.csv"));
        if (!c.csv.isNull()) touch(work("people.csv"), c.csv);
        QFile::remove(work("people.pdf"));
        const Result r = run({"/records", "all", work("people.lbw")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.contains("\n" + c.line + "\n")) << r.out.right(3000).toStdString();
        EXPECT_FALSE(QFile::exists(work("people.pdf")));
    }
}

// A PDF folder where no file can be made fails the print with the system's reason alone.
TEST_F(Program, APdfFolderThatTakesNoFileFailsWithoutAStrayMessage) {
    const Result r = run({plainDocument("plain")}, {}, [](QProcessEnvironment &e) {
        e.insert("LABELWRIGHT_PDF_DIR", "/proc"); // no file can be made there, even by root
    });
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
    EXPECT_EQ(r.err, "") << r.err.toStdString();
}

// A card's stripe tracks merged from a record take what the tracks take when typed: a value with
// characters outside the track's set or longer than the track (the card printer would end track 1
// at "?" or write another account number) stops the run, naming the record, the field and the
// reason, and nothing is printed or encoded.
TEST_F(Program, AStripeTrackValueOutsideTheTracksSetOrLengthStopsTheRunNamingRecordAndField) {
    struct Case {
        const char *name, *account, *told;
        int32_t printerType; // 5 Evolis: the stripe after the card; 0 Zebra: before it
    };
    const Case cases[] = {
        {"ZO\xc3\xab?", "4711=12",
         "Track 1 cannot encode \"\xc3\xab\", \"?\": it takes 0-9, A-Z, space and $ ^ ( ) / - "
         "only.",
         5},
        {"ANN", "4711-12", "Track 2 cannot encode \"-\": it takes 0-9 and = only.", 0},
        {"ANN", "1234567890123456789012345678901234567890",
         "Track 2 takes at most 39 characters; the data has 40.", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.told);
        touch(work("cards.csv"), QByteArray("Name,Account\r\nBOB SMITH,1234=5678\r\n") + c.name +
                                     "," + c.account + "\r\n");
        touch(work("schema.ini"), "[cards.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                                  "CharacterSet=65001\r\nCol1=Name Text\r\nCol2=Account Text\r\n");
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(3375, 2125), QString());
        document->getPrinterSettings()->setPrinterType(c.printerType);
        const auto stripe =
            std::dynamic_pointer_cast<clsIDModules>(document->getIDModules())->getMagStripe();
        const QString fields[] = {QStringLiteral("<<Name>>"), QStringLiteral("<<Account>>")};
        for (int32_t n = 1; n <= 2; ++n) {
            const auto track = stripe->getTrackData(n);
            track->setTrackEnabled(true);
            track->getVariableData()->setDataSource(clsVariableData::DatabaseSource);
            track->getVariableData()->setDBText(fields[n - 1]);
        }
        modSampleDocuments::linkToDataSource(*document, 3, work("cards.csv"), "cards.csv");
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("cards.lbw")));
        QFile::remove(work("cards.pdf"));

        const Result r = run({"/records", "all", work("cards.lbw")});
        const QByteArray field = c.told[6] == '1' ? "Name" : "Account";
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\nThe magnetic stripe of record 2 (field " + field +
                                   ") cannot be encoded:\n" + QByteArray(c.told) +
                                   "\n\nPrinting has been stopped.\n"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(work("cards.pdf")));

        // The record before it is encoded as it stands.
        const Result first = run({"/records", "1", work("cards.lbw")});
        EXPECT_EQ(first.exitCode, 0) << first.out.toStdString();
        QProcess text;
        text.start("pdftotext", {work("cards.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
        const QByteArray printed = text.readAllStandardOutput();
        const QByteArray track1 = c.printerType == 0 ? "~1BOB SMITH" : "|1BOB SMITH|";
        EXPECT_TRUE(printed.contains(track1)) << printed.toStdString();
    }
}

// A label goes out as designed or not at all. A Code 128 symbol merged from a field into a
// 2.8-inch box reads back with 40 characters; with 100 or 300 its modules cannot be one printer
// dot each inside the box, and a Data Matrix symbol sized to its data past the label's right
// edge would be cut: each printed an unreadable or cut symbol and said "File printed
// successfully". Now the run stops, naming the barcode, the record and field (or the label) and
// the reason, prints nothing and exits with 1.
TEST_F(Program, ASymbolThatCannotPrintAsDesignedStopsTheRunNamingRecordAndReason) {
    modSampleDocuments::registerClasses();
    QByteArray codes = "Code\r\n";
    for (const int length : {40, 100, 300, 1000000})
        codes += QByteArray("LABELWRIGHT").repeated(length / 11 + 1).left(length) + "\r\n";
    touch(work("codes.csv"), codes);
    touch(work("schema.ini"), "[codes.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n");
    const modSampleDocuments::Stock stock = modSampleDocuments::singleLabel(3000, 1000);
    const auto objectsOf = [](clsDocument &document) {
        return document.getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects();
    };
    auto linear = modSampleDocuments::makeDocument(stock, QString());
    modSampleDocuments::addCode128(*linear, QStringLiteral("<<Code>>"), QStringLiteral("LW-1"), 100,
                                   100, 600);
    auto *barcode =
        dynamic_cast<clsBarcode *>(objectsOf(*linear)->getObjectItem(1)->getObjectData().get());
    ASSERT_NE(barcode, nullptr);
    barcode->getBarcodeProperties()->setBarWidthOption(0); // "Stretch To Fit"
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    barcode->setWidth(2800);
    modSampleDocuments::linkToDataSource(*linear, 3, work("codes.csv"), "codes.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(linear, work("codes.lbw")));

    auto square = modSampleDocuments::makeDocument(stock, QString());
    auto holder = modClasses::createObject(16);
    auto *matrix = dynamic_cast<clsBarcode2d *>(holder->getObjectData().get());
    ASSERT_NE(matrix, nullptr);
    matrix->setCodeType(1); // Data Matrix
    matrix->getVariableData()->setFixedInputData(QStringLiteral("LW-2026-0001 ready to ship"));
    holder->reshape(2700, 100, 1000, 500); // sized to its data from this corner
    objectsOf(*square)->addObjectToBottom(holder);
    ASSERT_TRUE(modSampleDocuments::writeDocument(square, work("square.lbw")));

    struct Case {
        QStringList arguments;
        QByteArray told; // empty when it prints
    };
    const Case cases[] = {
        {{"/records", "1", work("codes.lbw")}, {}},
        {{"/records", "2", work("codes.lbw")},
         "The barcode 'barcode1' of record 2 (field Code) cannot be printed:\nThe barcode does not "
         "fit in "
         "its size: at 300 dpi its 1135 modules need at least 3784 mils, and it is 2800 mils "
         "long.\n\nPrinting has been stopped.\n"},
        // 1 mil a module stretches the box to 3335 mils, past the label; at 300 dpi the
        // modules need 3335 dots.
        {{"/records", "3", work("codes.lbw")},
         "The barcode 'barcode1' of record 3 (field Code) cannot be printed:\nThe barcode does not "
         "fit in "
         "its size: at 300 dpi its 3335 modules need at least 11117 mils, and it is 3335 mils "
         "long.\n\nPrinting has been stopped.\n"},
        // A million characters stretch the box a mil a module, 11 million mils: the length the
        // modules need is said in inches.
        {{"/records", "4", work("codes.lbw")},
         "The barcode 'barcode1' of record 4 (field Code) cannot be printed:\nThe barcode's data "
         "is too long for its box: at 300 dpi its 11000035 modules need at least 36666.784 in.\n\n"
         "Printing has been stopped.\n"},
        {{work("square.lbw")},
         "The barcode 'barcode2d1' of label 1 cannot be printed:\nThe barcode reaches past the "
         "edge of the label, which would cut it off.\n\nPrinting has been stopped.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QString pdf = QString(c.arguments.last()).replace(".lbw", ".pdf");
        QFile::remove(pdf);
        const Result r = run(c.arguments);
        if (c.told.isEmpty()) {
            ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
            QProcess raster;
            raster.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, work("page")});
            ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
            QProcess reader;
            reader.start("zbarimg", {"-q", "--raw", "-Scode128.enable", work("page.png")});
            ASSERT_TRUE(reader.waitForFinished(lwtest::kProgramWaitMs));
            EXPECT_EQ(reader.readAllStandardOutput().trimmed(),
                      QByteArray("LABELWRIGHT").repeated(4).left(40));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\n" + c.told)) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("successfully")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// The built-in PDF printer's pages are the document's own: a card is a card-sized page, each
// label of a roll a label-sized page, not a Letter sheet with the label in its corner.
TEST_F(Program, ThePdfPrinterMakesPagesOfTheDocumentsOwnSize) {
    modSampleDocuments::registerClasses();
    struct Case {
        const char *name;
        double width, height; // mils
        int copies;
        const char *size; // as pdfinfo writes it
        int pages;
    };
    const Case cases[] = {
        {"card", 3375, 2125, 1, "243 x 153 pts", 1},
        {"roll", 4000, 2000, 3, "288 x 144 pts", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(c.width, c.height), QString());
        modSampleDocuments::addText(*document, QStringLiteral("Member"), 18, 200, 150, 2800, 450);
        const QString path = work(QString::fromLatin1(c.name) + ".lbw");
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        const Result r = run({"/copies", QString::number(c.copies), path});
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        QProcess info;
        info.start("pdfinfo", {work(QString::fromLatin1(c.name) + ".pdf")});
        ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(text.contains(
            QRegularExpression("Page size:\\s+" + QRegularExpression::escape(c.size))))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << text.toStdString();
    }
}

// A stock whose labels reach past the page of the PDF printer would print them cut off ("CELL
// CELL CE") or leave a blank page: the run names the stock, the paper and the printer, writes no
// file and exits 1. A stock that fills its page to the edges prints every label whole.
TEST_F(Program, AStockReachingPastThePaperWritesNoFileAndOneFillingItPrintsWhole) {
    modSampleDocuments::registerClasses();
    for (const lwtest::PaperStock &c : lwtest::kPaperStocks) {
        SCOPED_TRACE(c.stock);
        const auto document = lwtest::paperStockDocument(c, QString());
        const QString path = work("stock.lbw");
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
        QFile::remove(work("stock.pdf"));
        const Result r = run({path});
        if (c.fits) {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
            QProcess text;
            text.start("pdftotext", {work("stock.pdf"), "-"});
            ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
            EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).simplified(),
                      QStringList(c.rows * c.columns, lwtest::kPaperStockText).join(u' '));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("\nThe stock \"" + QByteArray(c.stock) +
                                   "\" does not fit the paper (8.500 x 11.000 in) of the printer "
                                   "\"Labelwright PDF\": its labels reach past the paper's "
                                   "edges.\n\nPrinting has been stopped.\n"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work("stock.pdf")));
    }
}

// With another language chosen in lbw.ini (as the Options dialog stores it), the program speaks
// it: its usage (the names of the switches' values too), its errors, its batch lines and its
// results; switches, their keywords, file names and the system's reasons stay as they are.
TEST_F(Program, TheChosenLanguageIsSpokenOnTheConsoleAndInTheLog) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    touch(work("jobs.txt"), "/help\n");
    struct Case {
        int language;
        QByteArray usageLine, invalid, batchStart, missing, logStarted;
        QByteArray valueName, noSuchFile; // a switch's value in the usage; the system's reason
        QByteArray pagesLine;             // a value's name without quotes
    };
    const Case cases[] = {
        {2, "  /batch                                        archivo con una serie de comandos",
         "Error: par\xc3\xa1metro no v\xc3\xa1lido /copeis",
         "Comienzo del procesamiento del archivo por lotes",
         "Error: nombre de archivo no v\xc3\xa1lido '", "Labelwright iniciado",
         "  /copies      [ # | \"nombre del campo\" ]", "No existe el archivo o la carpeta",
         "  /pages       [ all | intervalo ]"},
        {1,
         "  /batch                                        fichier contenant une s\xc3\xa9rie de "
         "commandes",
         "Erreur : param\xc3\xa8tre non valide /copeis",
         "D\xc3\xa9"
         "but du traitement du fichier de commandes",
         // The log is written in code page 1252.
         "Erreur : nom de fichier non valide '", "Labelwright d\xe9marr\xe9",
         "  /copies      [ # | \"nom du champ\" ]", "Fichier ou dossier introuvable",
         "  /pages       [ all | plage ]"},
        {3, "  /batch                                        bestand met een reeks opdrachten",
         "Fout: ongeldige parameter /copeis", "Verwerking van batchbestand gestart",
         "Fout: ongeldige bestandsnaam '", "Labelwright gestart",
         "  /copies      [ # | \"veldnaam\" ]", "Bestand of map bestaat niet",
         "  /pages       [ all | bereik ]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(c.language) + "\r\n");
        const Result help = run({"/help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.contains("\n" + c.usageLine + "\n")) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("\n" + c.valueName)) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("\n" + c.pagesLine + " ")) << help.out.toStdString();
        // No line of the English usage is left but the examples, which are command lines.
        EXPECT_FALSE(help.out.contains("file with a series of commands"));
        EXPECT_FALSE(help.out.contains("Example Command:"));
        EXPECT_TRUE(
            help.out.contains("lwprint /copies 10 /printer \"Canon S820\" \"mylabel.lbw\""));
        const Result invalid = run({"/records", "1-5", "/copeis", "2", work("a.lbw")});
        EXPECT_EQ(invalid.exitCode, 1);
        EXPECT_EQ(invalid.out, "\n" + kProgramBanner + "\n" + c.invalid + "\n");
        const Result batch = run({"/batch", work("jobs.txt")});
        EXPECT_EQ(batch.exitCode, 0);
        EXPECT_TRUE(batch.out.contains(c.batchStart)) << batch.out.toStdString();
        const QString log = work("run.log");
        QFile::remove(log);
        const Result missing = run({"/logfile", log, work("missing.lbw")});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_TRUE(missing.out.contains(c.missing + work("missing.lbw").toUtf8() + "' - " +
                                         c.noSuchFile + "\n"))
            << missing.out.toStdString();
        QFile logged(log);
        ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
        EXPECT_TRUE(logged.readAll().contains(c.logStarted));
    }
}

// In every language each switch's description begins at the column of descriptions, a blank
// apart from its syntax; a syntax that reaches the column (Spanish names the log file's value at
// length) has its description on the next line, at the column.
TEST_F(Program, EachSwitchOfTheUsageStandsApartFromItsDescriptionInEveryLanguage) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    constexpr int kColumn = 48;
    const QString indent(kColumn, QLatin1Char(' '));
    for (int language = 0; language <= 3; ++language) {
        SCOPED_TRACE(language);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(language) + "\r\n");
        const Result help = run({"/help"});
        ASSERT_EQ(help.exitCode, 0);
        const QStringList lines = QString::fromUtf8(help.out).split(QLatin1Char('\n'));
        int switches = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            if (!line.startsWith(QLatin1String("  /"))) continue;
            ++switches;
            const QString next = lines.value(i + 1);
            if (next.startsWith(indent)) {
                EXPECT_GE(line.size(), kColumn) << line.toStdString();
                EXPECT_GT(next.size(), kColumn) << next.toStdString();
                EXPECT_NE(next.at(kColumn), QLatin1Char(' ')) << next.toStdString();
                continue;
            }
            ASSERT_GT(line.size(), kColumn) << line.toStdString();
            EXPECT_EQ(line.at(kColumn - 1), QLatin1Char(' ')) << line.toStdString();
            EXPECT_NE(line.at(kColumn), QLatin1Char(' ')) << line.toStdString();
        }
        EXPECT_EQ(switches, 23);
        if (language == 2) {
            EXPECT_TRUE(
                help.out.contains("\n  /logfile     [ \"nombre del archivo de registro\" ]\n" +
                                  indent.toUtf8() + "el nombre del archivo de registro\n"))
                << help.out.toStdString();
        }
    }
}

TEST_F(Program, TheLogFileHasTheLinesOfTheRunFromStartedToFinished) {
    const QString log = work("Logs/Run.log"); // its case is kept
    QDir().mkpath(work("Logs"));
    EXPECT_EQ(run({"/logfile", log, work("missing.lbw")}).exitCode, 1);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList logged = QString::fromLatin1(f.readAll()).split("\r\n");
    ASSERT_EQ(logged.size(), 4); // three lines and the empty text after the last break
    const QRegularExpression stamp("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d ");
    const QStringList texts = {"Labelwright started",
                               "Error: invalid filename '" + work("missing.lbw") +
                                   "' - No such file or directory",
                               "Labelwright finished"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stamp.match(logged[i]).hasMatch()) << logged[i].toStdString();
        EXPECT_EQ(logged[i].mid(20), texts[i]);
    }
}

TEST_F(Program, ABatchFileEndsWithTheStatusOfItsWorstLine) {
    touch(work("good.txt"), "/help\r\n\r\n/verbosity verbose /help\n");
    const Result good = run({"/batch", work("good.txt")});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(good.out.count("Usage: lwprint"), 2);

    touch(work("mixed.txt"), "/help\n" + work("missing.lbw").toUtf8() + "\n/help\n");
    const Result mixed = run({"/batch", work("mixed.txt")});
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_EQ(mixed.out.count("Usage: lwprint"), 2);
    EXPECT_TRUE(mixed.out.endsWith("Batch file processing complete\n"));

    // A file that runs itself stops at sixteen levels with one error line.
    touch(work("loop.txt"), "/batch " + work("loop.txt").toUtf8());
    const Result loop = run({"/batch", work("loop.txt")});
    EXPECT_EQ(loop.exitCode, 1);
    EXPECT_EQ(loop.out.count("Batch file processing started"), 16);
    EXPECT_EQ(loop.out.count("Error: "), 1);
    EXPECT_TRUE(loop.out.contains("Error: batch files nested more than 16 deep"));
}

TEST_F(Program, ThePromptReadsStandardInputUntilQuitOrItsEnd) {
    const Result help = run({}, "help\nquit\nnever\n");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(
        "\n" + kProgramBanner + "\nType 'help' for the usage, and 'quit' to exit\nlwprint :\\>"));
    EXPECT_TRUE(help.out.contains("lwprint :\\>\n" + usage().trimmed() + "\nlwprint :\\>"));
    EXPECT_TRUE(help.out.endsWith("lwprint :\\>\n"));

    const Result ended = run({});
    EXPECT_EQ(ended.exitCode, 0);
    const Result failed = run({}, "missing.lbw\r\n");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.out.contains(
        "Error: invalid filename 'missing.lbw' - No such file or directory\nlwprint :\\>"));
}

TEST_F(Program, TheWordsALinuxUserTriesFirstShowTheUsageOrTheVersion) {
    const QByteArray help = "\n" + kProgramBanner + "\n" + usage();
    for (const char *word : {"--help", "-h", "help"}) {
        const Result r = run({word});
        EXPECT_EQ(r.exitCode, 0) << word;
        EXPECT_EQ(r.out, help) << word;
    }
    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "\nLabelwright 2.0 [Build 13]\n");
}

TEST_F(Program, AnyNameButSlashAndNulIsAFileNameForDocumentsAndLogs) {
    ASSERT_EQ(run({"/help"}).exitCode, 0); // the Data folder with its samples
    const QString sample = work("Data/Samples/Address Labels.lbw");
    ASSERT_TRUE(QFileInfo::exists(sample));
    const QString odd = work(R"(a:b?c|d*e\f "q".lbw)");
    ASSERT_TRUE(QFile::copy(sample, odd));
    const QString log = work(R"(run:1?.log)");
    const Result r = run({"/logfile", log, "/records", "1", odd});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\nFile printed successfully\n")) << r.out.toStdString();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("File printed successfully '" + odd.toUtf8() + "'\r\n"));
}

TEST_F(Program, ADisplaySetButUnreachableIsNeverOpenedAndStandardErrorStaysEmpty) {
    const Result r = run({"/help"}, {}, [](QProcessEnvironment &e) {
        e.insert("DISPLAY", ":97"); // no server there
        e.remove("QT_QPA_PLATFORM");
        e.remove("XDG_RUNTIME_DIR");
        e.remove("WAYLAND_DISPLAY");
    });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("Usage: lwprint"));
    EXPECT_EQ(r.err, "");
}

TEST_F(Program, AStartUpThatCannotMakeOrReadItsFoldersSaysWhichWhyAndWhatToSet) {
    // A home below a file: its Data folder cannot be made.
    touch(work("plain.txt"));
    const QString below = work("plain.txt/home");
    const Result made =
        run({"/help"}, {}, [&](QProcessEnvironment &e) { e.insert("LABELWRIGHT_HOME", below); });
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_EQ(made.out, "\nError: the data folder '" + below.toUtf8() +
                            "/Data' cannot be made - Not a directory: '" +
                            work("plain.txt").toUtf8() +
                            "'; set LABELWRIGHT_HOME to a folder you can write (the programs "
                            "keep their files in its Data folder)\n");

    // A program without its shipped Data tree, started with an empty home.
    QTemporaryDir bare;
    const QString program = bare.path() + "/lwprint";
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/lwprint", program));
    const QString empty = work("empty-home");
    const Result unread = run(
        {"/help"}, {}, [&](QProcessEnvironment &e) { e.insert("LABELWRIGHT_HOME", empty); },
        program);
    EXPECT_EQ(unread.exitCode, 1);
    const QList<QByteArray> lines = unread.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << unread.out.toStdString();
    EXPECT_EQ(lines[0], "Error: the shipped data folder '" + bare.path().toUtf8() +
                            "/Data' cannot be read - No such file or directory; install lwprint "
                            "with its Data folder beside it, or set LABELWRIGHT_HOME to a folder "
                            "whose Data folder holds the files");
    EXPECT_EQ(lines[1], "Error: missing file '" + empty.toUtf8() +
                            "/Data/Program Data/lbwdb.mdb' - No such file or directory");
    EXPECT_FALSE(unread.out.contains("anti-virus"));
}

TEST_F(Program, AValueOfSeveralShellWordsStaysOneValueAndKeepsItsCase) {
    ASSERT_EQ(run({"/help"}).exitCode, 0); // the Data folder with its samples
    const QString sample = work("Data/Samples/Address Labels.lbw");
    // Unquoted, the words of the printer's name are three arguments: still one value, as typed.
    const Result r = run({"/printer", "No", "Such", "Printer", sample});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("\nError: printer selection failed 'No Such Printer'\n"))
        << r.out.toStdString();
}

TEST_F(Program, AHomeFolderNamedWithQuotesAndSemicolonsKeepsTheProgramsOwnDatabases) {
    // The shipped catalogue, identifier table and sample database are copied below this home
    // on the first start and opened from there.
    const QString odd = work("O'Brien's \"labels\"; 2026");
    ASSERT_TRUE(QDir().mkpath(odd));
    const auto inOdd = [&](QProcessEnvironment &e) {
        e.insert("LABELWRIGHT_HOME", odd);
        e.insert("LABELWRIGHT_PDF_DIR", odd);
    };
    ASSERT_EQ(run({"/help"}, {}, inOdd).exitCode, 0);
    const QString sample = odd + "/Data/Samples/Address Labels.lbw";
    ASSERT_TRUE(QFileInfo::exists(sample));
    const Result r = run({"/records", "1-3", sample}, {}, inOdd);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Could not find file")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\nFile printed successfully\n")) << r.out.toStdString();
    EXPECT_FALSE(QDir(odd).entryList({"*.pdf"}, QDir::Files).isEmpty())
        << "the labels were printed";
}

// A print filter the data source cannot apply (a field it lacks, a date that is no date, a
// statement that names no table of the source) stops the print with its message whatever the kind
// of source: the records the user filtered out are never printed.
TEST_F(Program, APrintFilterThatCannotApplyStopsThePrintForEveryKindOfSource) {
    ASSERT_EQ(run({"/help"}).exitCode, 0); // the Data folder with its sample database
    touch(work("people.csv"), "Name,Qty,Born\r\nAnn,2,2001-02-03\r\nBob,0,1999-12-31\r\n");
    ASSERT_EQ(QProcess::execute("dbfcreate", {work("people.dbf"), "-s", "Name", "10"}), 0);
    for (const char *name : {"Ann", "Bob"})
        ASSERT_EQ(QProcess::execute("dbfadd", {work("people.dbf"), name}), 0);
    struct Source {
        const char *kind;
        int32_t type;
        QString settings, table;
        const char *dateField;
    };
    const Source sources[] = {
        {"text", 3, work("people.csv"), "people.csv", "Born"},
        {"dBase", 4, modDataSourceDbase::makeConnectionSettings(2, work("people.dbf")), "people",
         "Name"},
        {"sample database", 0, QString(), "Customers", "BirthDate"},
    };
    enum Filter { UnknownField, NoDate, RefusedQuery };
    for (const Source &source : sources) {
        for (const Filter kind : {UnknownField, NoDate, RefusedQuery}) {
            const std::string name = source.kind + std::string(" ") + std::to_string(kind);
            auto document = modSampleDocuments::makeDocument({}, QString());
            modSampleDocuments::addText(*document, "<<Name>>", 10, 100, 100, 2000, 400);
            modSampleDocuments::linkToDataSource(*document, source.type, source.settings,
                                                 source.table);
            clsDBFilter *filter =
                dynamic_cast<const clsDocumentDBSettings &>(*document->getDBSettings())
                    .getSettings()
                    ->getDBFilterForPrinting();
            filter->setTargetTable(source.table);
            if (kind == RefusedQuery) {
                filter->setUseCustomQuery(true);
                filter->setCustomQuery("select * from nowhere");
            } else {
                auto condition = std::make_shared<clsFilterCriteria>();
                condition->setFieldName(kind == UnknownField ? "Nope" : source.dateField);
                condition->setCompareMethod(kind == UnknownField ? 15 : 16); // Matches, Before
                condition->setFieldValue(kind == UnknownField ? "Ann" : "not a date");
                condition->setLogicalOperation(1);
                filter->getFilterCriteria()->add(condition);
                filter->setApplyMatchCondition(true);
            }
            const QString path = work(QString::fromStdString(name) + ".lbw");
            ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
            const Result r = run({path});
            EXPECT_EQ(r.exitCode, 1) << name;
            // A statement that names another table is kept and told; the others reset.
            const QString said =
                kind == RefusedQuery
                    ? QStringLiteral("The custom SQL statement of the filter does not match the "
                                     "table \"%1\" of the data source")
                          .arg(source.table)
                    : QStringLiteral("The filter has been reset.\n");
            EXPECT_TRUE(r.out.contains(said.toUtf8())) << name << "\n" << r.out.toStdString();
            // No one is there to answer a question: none is asked.
            EXPECT_FALSE(r.out.contains("?")) << name << "\n" << r.out.toStdString();
            EXPECT_TRUE(r.out.endsWith("Error: failed to print the file\n")) << name << "\n"
                                                                             << r.out.toStdString();
            EXPECT_FALSE(QFileInfo::exists(work(QString::fromStdString(name) + ".pdf"))) << name;
        }
    }
}

// A document damaged or cut short (its packed stream cut or spoilt, a block's SIZE wrong, the text
// ended early) is said to be, naming the part where reading stopped, and is not printed; a file
// that is no document at all still cannot be opened as one.
TEST_F(Program, ADamagedDocumentIsSaidToBeDamagedNamingWhereReadingStopped) {
    const QString sample = plainDocument("sample");
    QFile packedFile(sample);
    ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
    const QByteArray packed = packedFile.readAll();
    const QByteArray text = modFileOperations::readUnicodeFile(sample).toLatin1();
    ASSERT_TRUE(text.contains("<BLOCK ID=DESIGNS SIZE="));
    // The text with the SIZE of the block named replaced.
    const auto resized = [&](const QByteArray &block, const QByteArray &size) {
        const QByteArray header = "<BLOCK ID=" + block + " SIZE=";
        const qsizetype at = text.indexOf(header) + header.size();
        return text.left(at) + size + text.mid(text.indexOf('>', at));
    };
    QByteArray spoilt = packed;
    for (qsizetype i = 40; i < 60; ++i) spoilt[i] = char(spoilt[i] ^ 0x5a);
    const qsizetype designs = text.indexOf("<BLOCK ID=DESIGNS");
    const qsizetype blocksEnd = text.lastIndexOf("</BLOCKS>");
    const QByteArray packedLine = "is damaged or cut short: its packed contents cannot be unpacked";
    // The packed file stating that it unpacks to 1 GiB: refused for it before any room is made.
    QByteArray huge = packed;
    huge.replace(4, 4, QByteArray("\x00\x00\x00\x40", 4));
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray said; // after "Error: the document '<path>' "; "" for no document
    };
    const Case cases[] = {
        {"packed, cut in half", packed.left(packed.size() / 2), packedLine},
        {"packed, stream spoilt", spoilt, packedLine},
        {"packed, its last byte lost", packed.chopped(1), packedLine},
        {"packed, stating 1 GiB", huge,
         "unpacks too large: it states 1024 MB, more than the 512 MB a document may hold"},
        {"text, cut within its designs", text.left(designs + 300),
         "is damaged or cut short in its part 'DESIGNS'"},
        {"text, a size past the end", resized("PAGESET", "99999999"),
         "is damaged or cut short in its part 'PAGESET'"},
        {"text, a negative size", resized("DESIGNS", "-12"),
         "is damaged or cut short in its part 'DESIGNS'"},
        {"text, cut after its last block", text.left(blocksEnd),
         "is cut short after its part 'ID_MODULES'"},
        {"no document at all", QByteArray(300, '\x7f'), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = work("damaged.lbw");
        touch(path, c.bytes);
        const Result r = run({path});
        EXPECT_EQ(r.exitCode, 1);
        const QByteArray first = c.said.isEmpty()
                                     ? QByteArray("Error: unable to open document")
                                     : "Error: the document '" + path.toUtf8() + "' " + c.said;
        EXPECT_TRUE(r.out.endsWith("\n" + first + "\nError: failed to open the specified file\n"))
            << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work("damaged.pdf")));
    }
}

// Groups nested past the cap refuse the document, and the message says why.
TEST_F(Program, GroupsNestedPastTheCapRefuseTheDocumentForTheirDepth) {
    ASSERT_EQ(run({"/help"}).exitCode, 0); // the Data folder
    const auto documentAt = [&](int depth) {
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, "Deep", 10, 100, 100, 2000, 400);
        clsCollObj &objects = *document->getDesigns()
                                   ->getCurrentDesign()
                                   ->getFrontLayers()
                                   ->getCurrentLayer()
                                   ->getObjects();
        std::shared_ptr<clsObject> holder = objects.getObjectItem(1);
        objects.removeObject(1);
        for (int level = 0; level < depth; ++level) {
            auto group = std::make_shared<clsObject>();
            group->setObjectData(11, nullptr);
            dynamic_cast<clsObjectGroup &>(*group->getObjectData()).addObject(holder.get());
            holder = group;
        }
        objects.addObject(holder);
        const QString path = work(QStringLiteral("deep-%1.lbw").arg(depth));
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return path;
    };
    const Result readable = run({documentAt(90)});
    EXPECT_EQ(readable.exitCode, 0) << readable.out.toStdString();
    const Result refused = run({documentAt(120)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "\n" + kProgramBanner +
                               "\nThe groups are nested too deeply to be read.\nError: the "
                               "document '" +
                               work("deep-120.lbw").toUtf8() +
                               "' is damaged or cut short in its part 'DESIGNS'\nError: failed "
                               "to open the specified file\n");
}

// A stored object list whose count differs from the objects it holds (damaged by hand or by a
// broken copy) refuses the document with the reason: it is never printed with objects left out.
TEST_F(Program, AnObjectListMiscountedRefusesTheDocument) {
    auto document = modSampleDocuments::makeDocument({}, QString());
    for (const char *name : {"Ann", "Bob", "Zoë"})
        modSampleDocuments::addText(*document, QString::fromUtf8(name), 10, 100, 100, 2000, 400);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("three.lbw")));
    const QString stored = modFileOperations::readUnicodeFile(work("three.lbw"));
    const QString three = QStringLiteral("<NumberOfItems>3</NumberOfItems>");
    ASSERT_EQ(stored.count(three), 1);
    const Result whole = run({work("three.lbw")});
    EXPECT_EQ(whole.exitCode, 0) << whole.out.toStdString();
    for (const int said : {2, 4}) {
        const QString name = work(QStringLiteral("said-%1.lbw").arg(said));
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(
            name, QString(stored).replace(
                      three, QStringLiteral("<NumberOfItems>%1</NumberOfItems>").arg(said))));
        const Result r = run({name});
        EXPECT_EQ(r.exitCode, 1) << said;
        EXPECT_EQ(r.out, "\n" + kProgramBanner +
                             QStringLiteral("\nA stored list says it holds %1 items but holds 3: "
                                            "it cannot be read.\nError: the document '%2' is "
                                            "damaged or cut short in its part 'DESIGNS'\nError: "
                                            "failed to open the specified file\n")
                                 .arg(said)
                                 .arg(name)
                                 .toUtf8())
            << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("said-%1.pdf").arg(said))));
    }
}

// A text longer than a text object may hold refuses the document as it is read, with the
// reason; it is never printed cut short.
TEST_F(Program, ATextLongerThanATextObjectHoldsRefusesTheDocument) {
    auto document = modSampleDocuments::makeDocument({}, QString());
    modSampleDocuments::addText(*document, QString(clsText::kMaxTextCharacters, QLatin1Char('x')),
                                10, 100, 100, 2000, 400);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("long.lbw")));
    const Result r = run({work("long.lbw")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "\n" + kProgramBanner +
                         "\nA text of the document is longer than 1048576 characters: the "
                         "document cannot be read.\nError: the document '" +
                         work("long.lbw").toUtf8() +
                         "' is damaged or cut short in its part 'DESIGNS'\nError: failed to open "
                         "the specified file\n");
    EXPECT_FALSE(QFile::exists(work("long.pdf")));
}

// A document of the older form: one portrait page of one label of 750 x 300 dots at 300 dpi on
// one layer, whose objects are given in that form (each ended by "<##OBJ##>"). The orientation
// is written as that form writes it unless another tag (or none) is given.
static QByteArray
olderDocument(const QString &objects,
              const QString &orientation = QStringLiteral("<#PSPO#>1<##PSPO##>\r\n")) {
    const auto block = [](const QString &name, const QString &data) {
        return QStringLiteral("<BLOCK ID=%1 SIZE=%2>\r\n%3\r\n</BLOCK>\r\n")
            .arg(name)
            .arg(data.size())
            .arg(data);
    };
    const QString page = QStringLiteral("<#PSDPI#>300<##PSDPI##>\r\n<#PSDW#>750<##PSDW##>\r\n"
                                        "<#PSDH#>300<##PSDH##>\r\n") +
                         orientation + QStringLiteral("<#PNR#>1<##PNR##>\r\n<#PNCl#>1<##PNCl##>");
    const QString layers = QStringLiteral("<#LAYERNAME#>Top<##LAYERNAME##>\r\n<#OBJECTS:") +
                           objects + QStringLiteral("<##OBJECTS##>\r\n<##LAY##>");
    return (QStringLiteral("<LBW><HEAD><PRODUCT>Labelwright</PRODUCT>\r\n<VERSION>1.0</VERSION>\r\n"
                           "<EDITION>Release 5</EDITION>\r\n</HEAD>\r\n\r\n<BLOCKS>\r\n") +
            block("PAGESET", page) + block("LAYERS", layers) +
            QStringLiteral("</BLOCKS>\r\n\r\n</LBW>\r\n"))
        .toUtf8();
}

// The rectangle of an older document (200 x 100 dots at 20, 20) is on the printed page where
// the label puts it: at 100 dpi a pixel is 3 dots, every dark pixel within the box (one pixel
// spare).
static void expectOlderRectangleOnThePage(const QString &pdf, const QString &picture) {
    QProcess raster;
    raster.start("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", pdf, picture});
    ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
    const QImage page(picture + ".png");
    ASSERT_FALSE(page.isNull());
    int inside = 0, outside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) > 128) continue;
            const bool within =
                x * 3 >= 20 - 3 && x * 3 <= 220 + 3 && y * 3 >= 20 - 3 && y * 3 <= 120 + 3;
            ++(within ? inside : outside);
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

// The older form of document stores objects without a name; each is named as it is read
// ("rectangle1", "rectangle2" ...). Naming one does not go over the names of all those read
// before it, so a document of many such objects opens and prints in a few seconds of the
// processor, not in a time that grows with the square of their number. The processor time the
// run used is measured, so that a machine busy with other work does not fail it; the clock only
// bounds the wait.
TEST_F(Program, AnOlderDocumentOfManyUnnamedObjectsPrintsInAFewSeconds) {
    constexpr int kObjects = 10000;
    constexpr int kSecondsAllowed = 12;
    constexpr int kSecondsWaited = 120;
    QString objects;
    for (int i = 0; i < kObjects; ++i)
        objects += QStringLiteral("<#OBTYP#>1<##OBTYP##><#COORDI#>%1|%2|20|20<##COORDI##>\r\n"
                                  "<##OBJ##>")
                       .arg(10 + i % 60 * 10)
                       .arg(10 + i / 60 % 25 * 10);
    touch(work("older.lbw"), olderDocument(objects));

    QProcess process;
    process.setProcessEnvironment(lwprintEnvironment());
    process.setWorkingDirectory(home.path());
    const auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = childSeconds();
    process.start(modFilePaths::getApplicationFolder() + "/lwprint", {work("older.lbw")});
    const bool finished = process.waitForFinished(kSecondsWaited * 1000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(finished) << "lwprint was still at work after " << kSecondsWaited << " s";
    const double used = childSeconds() - before;
    EXPECT_LT(used, kSecondsAllowed) << "lwprint used " << used << " s of the processor";
    const QByteArray out = process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out, "\n" + kProgramBanner + "\n\nThe PDF file was written to " +
                       work("older.pdf").toUtf8() + ".\nFile printed successfully\n");
    EXPECT_GT(QFileInfo(work("older.pdf")).size(), 0);
}

// An object of an older document whose place cannot be read (its box missing or short of its
// four numbers) would print as a dot in the page's corner: the document is refused, the file
// and the object (named as it is read, "rectangle1" the last one stored) named, and the run
// fails. The same document with the box whole prints.
TEST_F(Program, AnOlderObjectWithoutItsPlaceRefusesTheDocumentNamingTheFileAndTheObject) {
    const auto rectangle = [](const QString &box) {
        return QStringLiteral("<#OBTYP#>1<##OBTYP##>") + box + QStringLiteral("\r\n<##OBJ##>");
    };
    const QString placed = rectangle(QStringLiteral("<#COORDI#>100|200|20|20<##COORDI##>"));
    const QByteArray unread = "Error in : ReadR5BoundsBetween\nNumber : 9\nDescription : "
                              "Subscript out of range\n";
    struct Case {
        const char *name;
        QString objects;
        int exitCode;
        QByteArray tail;   // after the banner
        QByteArray object; // the object not read
    };
    const Case cases[] = {
        {"whole",
         placed + placed,
         0,
         "\nThe PDF file was written to %pdf.\nFile printed successfully\n",
         {}},
        {"nobox", placed + rectangle(QString()), 1, unread, "rectangle1"},
        {"short", rectangle(QStringLiteral("<#COORDI#>100|200|20<##COORDI##>")) + placed, 1, unread,
         "rectangle2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = work(QString::fromLatin1(c.name) + ".lbw");
        const QString pdf = work(QString::fromLatin1(c.name) + ".pdf");
        touch(file, olderDocument(c.objects));
        const Result r = run({file});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
        QByteArray expected = "\n" + kProgramBanner + "\n" + c.tail;
        expected.replace("%pdf", pdf.toUtf8());
        if (c.exitCode != 0)
            expected += "Error: a part of the document '" + file.toUtf8() +
                        "' cannot be read\nThe object '" + c.object +
                        "' on layer 'Top' cannot be read.\nError: failed to open the specified "
                        "file\n";
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(QFileInfo::exists(pdf), c.exitCode == 0);
        if (c.exitCode != 0) continue;
        expectOlderRectangleOnThePage(pdf, work(c.name));
    }
}

// An older document that says no orientation, or one that is neither portrait (1) nor landscape
// (2), prints its label on a portrait page, as one that says portrait; it was taken as landscape,
// and its label, laid out for the portrait paper, fell off the sheet and the run was refused.
TEST_F(Program, AnOlderDocumentWithoutAKnownOrientationPrintsOnAPortraitPage) {
    const QString placed = QStringLiteral("<#OBTYP#>1<##OBTYP##><#COORDI#>100|200|20|20<##COORDI##>"
                                          "\r\n<##OBJ##>");
    const struct {
        const char *name;
        QString orientation;
    } cases[] = {
        {"portrait", QStringLiteral("<#PSPO#>1<##PSPO##>\r\n")},
        {"none", QString()},
        {"zero", QStringLiteral("<#PSPO#>0<##PSPO##>\r\n")},
        {"seven", QStringLiteral("<#PSPO#>7<##PSPO##>\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = work(QStringLiteral("orient-%1.lbw").arg(c.name));
        const QString pdf = work(QStringLiteral("orient-%1.pdf").arg(c.name));
        touch(file, olderDocument(placed, c.orientation));
        const Result r = run({file});
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(r.out, "\n" + kProgramBanner + "\n\nThe PDF file was written to " + pdf.toUtf8() +
                             ".\nFile printed successfully\n");
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(text);
        ASSERT_TRUE(size.hasMatch()) << text.toStdString();
        EXPECT_LT(size.captured(1).toDouble(), size.captured(2).toDouble()) << text.toStdString();
        expectOlderRectangleOnThePage(pdf, work(QStringLiteral("orient-%1").arg(c.name)));
    }
}

// A 4 x 1 in label of two texts and a Code 128 saved without its orientation, as an older file
// is, prints to PDF as the same file saying portrait: one 4 x 1 in page, both texts on it. The
// PDF printer refused it as a stock that "does not fit the paper (1.000 x 4.000 in)", a
// landscape page the user never chose.
TEST_F(Program, APageWithoutOrientationPrintsToPdfAsAPortraitOne) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 1000), QString());
    modSampleDocuments::addText(*document, QStringLiteral("NORTH"), 12, 100, 50, 1500, 300);
    modSampleDocuments::addText(*document, QStringLiteral("SOUTH"), 12, 100, 550, 1500, 300);
    modSampleDocuments::addCode128(*document, QStringLiteral("LW-4X1"), QStringLiteral("LW-4X1"),
                                   2000, 100, 500);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("stated.lbw")));
    const QString text = modFileOperations::readUnicodeFile(work("stated.lbw"));
    ASSERT_TRUE(text.contains("<PageOrientation>1</PageOrientation>"));
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(work("older.lbw"),
                                                    lwtest::withOrientation(text, QString())));
    ASSERT_FALSE(modFileOperations::readUnicodeFile(work("older.lbw")).contains("PageOrientation"));
    QImage pages[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = i == 0 ? QStringLiteral("stated") : QStringLiteral("older");
        const Result r = run({work(name + ".lbw")});
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        QProcess info;
        info.start("pdfinfo", {work(name + ".pdf")});
        ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Page size:\\s+288 x 72 pts"))))
            << name.toStdString();
        QProcess words;
        words.start("pdftotext", {work(name + ".pdf"), "-"});
        ASSERT_TRUE(words.waitForFinished(lwtest::kProgramWaitMs));
        const QString said = QString::fromUtf8(words.readAllStandardOutput());
        EXPECT_TRUE(said.contains("NORTH") && said.contains("SOUTH")) << said.toStdString();
        QProcess raster;
        raster.start("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", work(name + ".pdf"),
                                  work(name)});
        ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
        pages[i] = QImage(work(name + ".png"));
        ASSERT_FALSE(pages[i].isNull());
    }
    EXPECT_TRUE(pages[0] == pages[1]);
}

// A saved document one of whose object records was damaged (its kind, or the class of its list
// entry, made one the program does not know) is refused, naming the object as the Object
// Browser lists it, or its number in its layer when its name is not known, and its layer and
// side, in the user's language. The console and the log say the same; the run fails and
// nothing is printed.
TEST_F(Program, AnObjectRecordThatCannotBeReadIsNamedWithItsLayer) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    // Ann on the front; the symbol and Zoë's text on the front or on the back.
    const auto saved = [&](int32_t side) {
        auto document = modSampleDocuments::makeDocument({}, QString());
        modSampleDocuments::addText(*document, QStringLiteral("Ann"), 10, 100, 100, 2000, 250);
        modSampleDocuments::addCode128(*document, QStringLiteral("LW-1"), QStringLiteral("LW-1"),
                                       100, 400, 300, side);
        modSampleDocuments::addText(*document, QStringLiteral("Zo\u00eb"), 10, 100, 700, 2000, 250,
                                    side);
        const QString path = work(QStringLiteral("saved-%1.lbw").arg(side));
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, path));
        return modFileOperations::readUnicodeFile(path);
    };
    // The symbol's record: the class of its list entry, its kind and its name.
    const auto record = [](const char *className, int kind, const char *name) {
        return QStringLiteral("<TypeName>%1</TypeName>\r\n<Object><ObjectType>%2</ObjectType>\r\n"
                              "<ObjectName>%3</ObjectName>")
            .arg(QLatin1String(className))
            .arg(kind)
            .arg(QLatin1String(name));
    };
    const QString symbol = record("clsObject", 7, "barcode1");
    const QString unknown = record("clsObject", 99, "barcode1");
    const QString unnamed = record("clsObject", 99, "");
    const QString unknownClass = record("clsObjekt", 7, "barcode1");
    struct Case {
        const char *name;
        int32_t side;
        QString record; // what the symbol's record begins with
        int language;
        QByteArray lines; // after the banner and the reporter's lines
    };
    const Case cases[] = {
        {"as saved", 0, symbol, 0, {}},
        {"unknown kind", 0, unknown, 0,
         "Error: a part of the document '%file' cannot be read\nThe object 'barcode1' on layer "
         "'Layer 1' cannot be read.\n"},
        {"without a name", 0, unnamed, 0,
         "Error: a part of the document '%file' cannot be read\nThe object without a name, "
         "number 2 on layer 'Layer 1', cannot be read.\n"},
        {"on the back", 1, unknown, 0,
         "Error: a part of the document '%file' cannot be read\nThe object 'barcode1' on layer "
         "'Layer 1' of the back side cannot be read.\n"},
        {"in French", 0, unknown, 1,
         "Erreur : une partie du document '%file' ne peut pas \xc3\xaatre lue\nL'objet "
         "'barcode1' du calque 'Layer 1' ne peut pas \xc3\xaatre lu.\n"},
        {"without a name, on the back, in Dutch", 1, unnamed, 3,
         "Fout: een deel van het document '%file' kan niet worden gelezen\nHet object zonder "
         "naam, nummer 1 op laag 'Layer 1' van de achterzijde, kan niet worden gelezen.\n"},
        // The list entry cannot be made at all: the object is left out of its layer, its name
        // with it, and was printed without it.
        {"unknown class", 0, unknownClass, 0,
         "Error: a part of the document '%file' cannot be read\nThe object without a name, "
         "number 2 on layer 'Layer 1', cannot be read.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(c.language) + "\r\n");
        QString text = saved(c.side);
        ASSERT_EQ(text.count(symbol), 1);
        text = lwtest::replacedInItsBlock(text, symbol, c.record);
        const QString file = work(QStringLiteral("damaged.lbw"));
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(file, text));
        QFile::remove(work("damaged.pdf"));
        QFile::remove(work("damaged.log"));
        const Result r = run({"/logfile", work("damaged.log"), file});
        if (c.lines.isEmpty()) {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
            EXPECT_TRUE(QFile::exists(work("damaged.pdf")));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1);
        const QByteArray lines = QByteArray(c.lines).replace("%file", file.toUtf8());
        EXPECT_TRUE(r.out.contains("\n" + lines)) << r.out.toStdString();
        EXPECT_EQ(r.out.count("\n" + lines), 1) << r.out.toStdString();
        QFile log(work("damaged.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is written in code page 1252, which matches Latin-1 for these letters.
        const QString logged = QString::fromLatin1(log.readAll());
        for (const QByteArray &line : lines.split('\n')) {
            if (line.isEmpty()) continue;
            EXPECT_TRUE(logged.contains(QString::fromUtf8(line))) << logged.toStdString();
        }
        EXPECT_FALSE(QFile::exists(work("damaged.pdf")));
    }
}

// A symbol's kind, its data source or a text's style outside the field's values (or emptied)
// refuses the document as damaged, naming the field, the object and what it held, in the
// user's language; nothing is printed and the run fails. A kind of 99 printed the Code 128's
// data as a made-up EAN-13 and an emptied data source printed the database symbol's own data,
// each with exit status 0.
TEST_F(Program, AFieldOutsideItsValuesRefusesTheDocumentNamingObjectAndField) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    auto document = modSampleDocuments::makeDocument({}, QString());
    modSampleDocuments::addText(*document, QStringLiteral("Zo\u00eb"), 10, 100, 100, 2000, 250);
    modSampleDocuments::addCode128(*document, QStringLiteral("LW-1"), QStringLiteral("LW-1"), 100,
                                   400, 300);
    const QString file = work(QStringLiteral("fields.lbw"));
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, file));
    const QString saved = modFileOperations::readUnicodeFile(file);
    struct Case {
        const char *name;
        const char *from, *to;
        int language;
        const char *line;
    };
    const Case cases[] = {
        {"as saved", "", "", 0, ""},
        {"a kind past the last", "<CodeType>8</CodeType>", "<CodeType>99</CodeType>", 0,
         "Error: the document '%file' is damaged: the field 'CodeType' of the object 'barcode1' "
         "holds '99', which is none of its values"},
        // The symbol's own (the stripe's tracks have theirs).
        {"an emptied data source, in French",
         "</IncludeCheckDigit>\r\n<VariableData><DataSource>0</DataSource>",
         "</IncludeCheckDigit>\r\n<VariableData><DataSource></DataSource>", 1,
         "Erreur : le document '%file' est endommag\xc3\xa9 : le champ 'DataSource' de l'objet "
         "'barcode1' contient '', qui n'est aucune de ses valeurs"},
        {"a text style of -1, in Spanish", "<TextStyle>0</TextStyle>\r\n<StraightTextProperties>",
         "<TextStyle>-1</TextStyle>\r\n<StraightTextProperties>", 2,
         "Error: el documento '%file' est\xc3\xa1 da\xc3\xb1"
         "ado: el campo 'TextStyle' del "
         "objeto 'text1' contiene '-1', que no es ninguno de sus valores"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(c.language) + "\r\n");
        const QString from = QString::fromUtf8(c.from);
        ASSERT_TRUE(from.isEmpty() || saved.count(from) == 1) << c.from;
        const QString text = from.isEmpty()
                                 ? saved
                                 : lwtest::replacedInItsBlock(saved, from, QString::fromUtf8(c.to));
        const QString damaged = work(QStringLiteral("damaged.lbw"));
        ASSERT_TRUE(modFileOperations::writeUnicodeFile(damaged, text));
        QFile::remove(work("damaged.pdf"));
        const Result r = run({damaged});
        if (!*c.line) {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
            EXPECT_TRUE(QFile::exists(work("damaged.pdf")));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1);
        const QByteArray line = QByteArray(c.line).replace("%file", damaged.toUtf8());
        EXPECT_TRUE(r.out.contains("\n" + line + "\n")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(work("damaged.pdf")));
    }
}

// A green rectangle under a PNG logo whose left half is transparent and a GIF whose left pixel is
// its transparent colour: the saved document printed by lwprint shows the green through both
// (read from the PDF rendered by pdftoppm). Saving laid the pictures on white, and the print had
// white boxes where the green was.
TEST_F(Program, WhatLiesUnderATransparentPictureShowsThroughInThePrintOfTheSavedDocument) {
    QImage png(2, 1, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(0, 0, 0, 0));
    png.setPixel(1, 0, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(png.save(work("logo.png")));
    touch(work("logo.gif"), QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                                       "\x00\x00\x00\xff\x00\x00"
                                       "!\xf9\x04\x01\x00\x00\x00\x00"
                                       ",\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                                       "\x02\x02\x44\x0a\x00;",
                                       44));
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 2000), QString());
    const auto objects =
        document->getDesigns()->getCurrentDesign()->getLayers(0)->getCurrentLayer()->getObjects();
    for (const auto &[file, left] : {std::pair{"logo.png", 500}, std::pair{"logo.gif", 2000}}) {
        clsObjectPtr holder = modClasses::createObject(4);
        auto &image = dynamic_cast<clsImage &>(*holder->getObjectData());
        image.setOriginalImage(modPictureBox::loadPictureFromPath(work(file)));
        ASSERT_TRUE(image.getOriginalImage().hasAlphaChannel()) << file;
        image.setLeft(left);
        image.setTop(500);
        image.setWidth(1000);
        image.setHeight(500);
        objects->addObjectToBottom(holder);
    }
    // Under the logos.
    clsObjectPtr under = modClasses::createObject(1);
    auto &rectangle = dynamic_cast<clsRectangle &>(*under->getObjectData());
    rectangle.setLeft(0);
    rectangle.setTop(0);
    rectangle.setWidth(4000);
    rectangle.setHeight(2000);
    rectangle.getFillProperties()->setFillColor(0x00FF00);
    objects->addObjectToBottom(under);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("logos.lbw")));
    const Result r = run({work("logos.lbw")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    QProcess raster;
    raster.start("pdftoppm",
                 {"-r", "100", "-png", "-singlefile", work("logos.pdf"), work("logos")});
    ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
    const QImage page(work("logos.png"));
    ASSERT_FALSE(page.isNull());
    // 100 dots an inch: a dot every 10 mils. The transparent halves show the green, the opaque
    // ones their red.
    const auto near = [](QRgb c, QRgb want) {
        return std::abs(qRed(c) - qRed(want)) < 40 && std::abs(qGreen(c) - qGreen(want)) < 40 &&
               std::abs(qBlue(c) - qBlue(want)) < 40;
    };
    for (const int left : {500, 2000}) {
        SCOPED_TRACE(left);
        const QRgb through = page.pixel((left + 250) / 10, 75),
                   logo = page.pixel((left + 750) / 10, 75);
        EXPECT_TRUE(near(through, qRgb(0, 255, 0))) << std::hex << through;
        EXPECT_TRUE(near(logo, qRgb(255, 0, 0))) << std::hex << logo;
    }
}

// Printing a document of many texts takes a few times the memory of its text: the text is held
// once while it is read, not as its packed bytes beside it nor copied for its design and layer.
// What lwprint holds at most, beyond what it holds for a document of one text, is measured
// through the kernel's count of the child process's resident memory.
TEST_F(Program, ADocumentOfManyTextsPrintsInAFewTimesTheMemoryOfItsText) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory and quarantine are no measure of the "
                    "program's own";
#endif
    // A document of that many texts, named as the designer names them; its text's characters.
    const auto write = [&](const QString &name, int32_t count) -> qint64 {
        const auto document =
            modSampleDocuments::makeTextPage(count, QStringLiteral("Gr\u00f6\u00dfe %1"));
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, work(name + ".lbw")));
        return modFileOperations::readTextFile(work(name + ".lbw")).size();
    };
    const auto print = [&](const QString &name) { return held({work(name + ".lbw")}); };
    write(QStringLiteral("one"), 1);
    const qint64 characters = write(QStringLiteral("many"), 5000);
    const auto [oneStatus, oneBytes] = print(QStringLiteral("one"));
    const auto [manyStatus, manyBytes] = print(QStringLiteral("many"));
    EXPECT_EQ(oneStatus, 0);
    EXPECT_EQ(manyStatus, 0);
    // Held before: the packed bytes unpacked beside the text, and two more copies of it, about
    // six times the text; now under two and a half, with the PDF page's contents.
    EXPECT_LT(manyBytes - oneBytes, 4 * characters)
        << manyBytes << " bytes held for " << characters << " characters, " << oneBytes
        << " for one text";
}

// A print of the names of a table whose rows also hold a 50 KB picture each holds a window of
// rows, not the table: ten times the rows take no more memory. Before, opening the document read
// every field of every row to check the filter, pictures and all (2,000 rows: 100 MB more than
// 200). Freed memory is handed back at once under the address sanitizer (no quarantine), so its
// builds measure the same.
TEST_F(Program, ANamesOnlyPrintHoldsAWindowOfRowsWhateverTheTablesLength) {
    const auto table = [&](int rows) {
        const QString database = work(QStringLiteral("stock-%1.mdb").arg(rows));
        QProcess sqlite;
        sqlite.start(
            QStringLiteral("sqlite3"),
            {database, QStringLiteral("create table Stock (ID INTEGER PRIMARY KEY, Name "
                                      "VARCHAR(40), Photo LONGBINARY); with recursive "
                                      "k(i) as (select 1 union all select i + 1 from k "
                                      "where i < %1) insert into Stock (Name, Photo) "
                                      "select 'Kunde Ærø ' || i, randomblob(50000) from k;")
                           .arg(rows)});
        EXPECT_TRUE(sqlite.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        const QString document = work(QStringLiteral("names-%1.lbw").arg(rows));
        EXPECT_TRUE(modSampleDocuments::writeDocument(
            modSampleDocuments::makeStockSheet(QString(), database, false), document));
        return document;
    };
    const QString shortTable = table(200), longTable = table(2000);
    const QString options = QStringLiteral("detect_leaks=0:quarantine_size_mb=0:"
                                           "thread_local_quarantine_size_kb=0");
    const auto [shortStatus, shortBytes] = held({"/records", "all", shortTable}, options);
    const auto [longStatus, longBytes] = held({"/records", "all", longTable}, options);
    EXPECT_EQ(shortStatus, 0);
    EXPECT_EQ(longStatus, 0);
    EXPECT_LT(longBytes - shortBytes, 16 << 20)
        << "200 rows " << shortBytes << " bytes, 2,000 rows " << longBytes;
}

// A filter given to the shell as an argument of its own keeps its case, double quotes in it or
// not: a string in double quotes is compared with case, so "Köln" in lower case finds nothing.
TEST_F(Program, AFilterGivenAsShellArgumentsKeepsTheCaseOfItsQuotedText) {
    touch(work("people.csv"), "Name,Street,City,Code\r\nZo\xc3\xab,1 Ring,K\xc3\xb6ln,LW-1\r\n"
                              "Ann,2 Main St,Oslo,LW-2\r\n\xc3\x89mile,3 Rue,K\xc3\xb6ln,LW-3\r\n");
    ASSERT_TRUE(modSampleDocuments::writeDocument(
        modSampleDocuments::makeMergeSheet(QString(), work("people.csv")), work("people.lbw")));
    const QString where = QStringLiteral("where City=\"Köln\"");
    const QStringList statements[] = {
        {"select * from [people.csv] " + where}, // quoted whole in the shell
        {"select", "*", "from", "[people.csv]", "where", "City=\"Köln\""}, // word by word
    };
    for (const QStringList &statement : statements) {
        SCOPED_TRACE(statement.join(' ').toStdString());
        QFile::remove(work("people.pdf"));
        const Result r = run(QStringList{"/filter"} + statement + QStringList{work("people.lbw")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        QProcess text;
        text.start("pdftotext", {work("people.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains("Zoë, 1 Ring, Köln")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Émile, 3 Rue, Köln")) << printed.toStdString();
        EXPECT_FALSE(printed.contains("Oslo")) << printed.toStdString();
    }
}

// A text file without a date pattern of its own is read in the user's order of day and month:
// "01/02/2026" is 1 February for a Spanish, French or Dutch user and 2 January for an American
// one, and each label prints the date the file holds in the user's form.
TEST_F(Program, DatesOfATextFileWithoutAPatternAreReadInTheUsersOrder) {
    const struct {
        const char *locale;
        int language;
        const char *printed;
    } cases[] = {
        {"en_US.UTF-8", 0, "A\xc3\xb1o 01/02/2026 B 05/03/2026 01:05:00 PM C 12/11/2026"},
        {"es_ES.UTF-8", 2, "A\xc3\xb1o 01/02/26 B 05/03/26 13:05:00 C 11/12/26"},
        {"fr_FR.UTF-8", 1, "A\xc3\xb1o 01/02/2026 B 05/03/2026 13:05:00 C 11/12/2026"},
        {"nl_NL.UTF-8", 3, "A\xc3\xb1o 01-02-26 B 05-03-26 13:05:00 C 11-12-26"},
        // A service run under C prints as the designer of a French user shows.
        {"C.UTF-8", 1, "A\xc3\xb1o 01/02/2026 B 05/03/2026 13:05:00 C 11/12/2026"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printedLots("batches",
                              "Lot,Expires\r\nA\xc3\xb1o,01/02/2026\r\nB,05/03/2026 13:05\r\n"
                              "C,2026-12-11\r\n",
                              "ColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=65001\r\n",
                              c.locale, c.language),
                  QString::fromUtf8(c.printed))
            << c.locale;
}

// The text format dialog writes the user's short date as the file's date pattern ("dd/MM/yy" for
// a Spanish user); dates the file writes with four-digit years or one-digit days still print.
TEST_F(Program, DatesOfATypedColumnPrintWhateverTheirNumberOfDigits) {
    EXPECT_EQ(printedLots("lots", "Lot,Expires\r\nA,31/12/2026\r\nB,1/2/26\r\nC,2026-03-05\r\n",
                          "ColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=65001\r\n"
                          "DateTimeFormat=dd/MM/yy\r\nCol1=Lot Char Width 255\r\n"
                          "Col2=Expires DateTime\r\n",
                          "es_ES.UTF-8", 2),
              QStringLiteral("A 31/12/26 B 01/02/26 C 05/03/26"));
}

// One locale a session: a file's 12 June 1957 ("dd/MM/yyyy" in its schema) prints as the
// designer's grid shows it in the chosen language, whatever the environment's locale. Under C
// with French chosen it once printed 06/12/57; with English chosen under fr_FR, 12/06/1957.
TEST_F(Program, DatesPrintInTheChosenLanguagesLocaleWhateverTheEnvironments) {
    const struct {
        const char *locale;
        int language;
        const char *printed;
    } cases[] = {
        {"C.UTF-8", 1, "A 12/06/1957"},
        {"POSIX", 1, "A 12/06/1957"},
        {"fr_FR.UTF-8", 0, "A 06/12/1957"},
        // A French user of Canada keeps the Canadian order.
        {"fr_CA.UTF-8", 1, "A 1957-06-12"},
        {"C.UTF-8", 3, "A 12-06-57"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const QString printed = printedLots(
            "born", "Lot,Expires\r\nA,12/06/1957\r\n",
            "ColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=65001\r\n"
            "DateTimeFormat=dd/MM/yyyy\r\nCol1=Lot Char Width 255\r\nCol2=Expires DateTime\r\n",
            c.locale, c.language);
        EXPECT_EQ(printed, QString::fromUtf8(c.printed)) << c.language;
    }
}

// Ctrl-C or a kill in the middle of a long print to the PDF printer ends the program as the signal
// does, and leaves nothing of the job: neither the PDF being drawn in the temporary folder nor any
// file in the PDF folder.
TEST_F(Program, AnInterruptedPrintToThePdfPrinterLeavesNoFileOfItsJob) {
    auto document = oneLabel(QStringLiteral("Größe Ørsted"), 18, 200, 150, 3000, 450);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("roll.lbw")));
    const QString temporary = work("tmp"), pdfs = work("pdf");
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QDir(temporary).removeRecursively();
        QDir(pdfs).removeRecursively();
        QDir().mkpath(temporary);
        QDir().mkpath(pdfs);
        QProcessEnvironment environment = lwprintEnvironment();
        environment.insert("LABELWRIGHT_PDF_DIR", pdfs);
        environment.insert("TMPDIR", temporary);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        // A million labels: the run is still drawing when the signal comes.
        process.start(modFilePaths::getApplicationFolder() + "/lwprint",
                      {"/copies", "1000000", work("roll.lbw")});
        ASSERT_TRUE(process.waitForStarted());
        const auto jobFiles = [&] {
            return QDir(temporary).entryList({"*"}, QDir::Files | QDir::Hidden);
        };
        lwtest::pollUntil(
            [&] { return !jobFiles().isEmpty() || process.state() != QProcess::Running; },
            lwtest::kProgramWaitMs, 10);
        ASSERT_EQ(jobFiles().size(), 1) << process.readAllStandardOutput().toStdString();
        // Some pages drawn into it.
        lwtest::pollUntil(
            [&] {
                return QFileInfo(temporary + "/" + jobFiles().value(0)).size() >= 100000 ||
                       process.state() != QProcess::Running;
            },
            lwtest::kProgramWaitMs, 10);
        ASSERT_EQ(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(jobFiles(), QStringList());
        EXPECT_EQ(QDir(pdfs).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// /newpage and /consecutive change how many pages a merged print has, so /pages counts them
// after those switches: a range of the pages of that print prints those pages, neither refused
// as past the last page nor cut short with "File printed successfully".
TEST_F(Program, APageRangeCountsThePagesOfTheSetsOnNewPages) {
    touch(work("people.csv"), "Name\r\nZo\xc3\xab\r\n\xc3\x9cnal\r\nAnn\r\n");
    touch(work("schema.ini"), "[people.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                              "CharacterSet=65001\r\n");
    modSampleDocuments::Stock stock; // two labels a page
    stock.rows = 2;
    stock.columns = 1;
    auto document = modSampleDocuments::makeDocument(stock, QString());
    modSampleDocuments::addText(*document, QStringLiteral("<<Name>>"), 10, 100, 100, 2400, 250);
    modSampleDocuments::linkToDataSource(*document, 3, work("people.csv"), "people.csv");
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("people.lbw")));
    struct Case {
        QStringList switches;
        int pages;
        const char *printed;
    };
    const Case cases[] = {
        // One record a page: three pages, where the labels alone fill two.
        {{"/copies", "1", "/newpage", "/pages", "1-3"}, 3, "Zo\xc3\xab \xc3\x9cnal Ann"},
        {{"/copies", "1", "/newpage", "/pages", "3-3"}, 1, "Ann"},
        // Each of two sets of the three records on two pages of its own: four pages.
        {{"/copies", "2", "/consecutive", "false", "/newpage", "/pages", "3-4"},
         2,
         "Zo\xc3\xab \xc3\x9cnal Ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.switches.join(' ').toStdString());
        QFile::remove(work("people.pdf"));
        const Result r =
            run(QStringList{"/records", "all"} + c.switches + QStringList{work("people.lbw")});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("\nFile printed successfully\n")) << r.out.toStdString();
        QProcess info;
        info.start("pdfinfo", {work("people.pdf")});
        ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
        const QString pages = QRegularExpression(QStringLiteral("Pages: +(\\d+)"))
                                  .match(QString::fromUtf8(info.readAllStandardOutput()))
                                  .captured(1);
        EXPECT_EQ(pages, QString::number(c.pages));
        QProcess text;
        text.start("pdftotext", {work("people.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).simplified(),
                  QString::fromUtf8(c.printed));
    }
}

// Why a page range is refused is told in the chosen language, as the line it ends.
TEST_F(Program, APageRangeIsRefusedWithItsReasonInTheChosenLanguage) {
    ASSERT_TRUE(QFile::remove(data("lbwL10.mdb")));
    ASSERT_TRUE(QFile::copy(modFilePaths::getApplicationFolder() + "/Data/Program Data/lbwL10.mdb",
                            data("lbwL10.mdb")));
    modSampleDocuments::Stock stock;
    auto document = modSampleDocuments::makeDocument(stock, QString());
    modSampleDocuments::addText(*document, QStringLiteral("Été"), 10, 100, 100, 2400, 250);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("one.lbw")));
    struct Case {
        int language;
        const char *past, *fromOne, *reversed;
    };
    const Case cases[] = {
        {1, "Erreur : plage de pages non valide '5-9' - l'impression compte 1 page",
         "Erreur : plage de pages non valide '0-0' - les pages sont compt\xc3\xa9"
         "es \xc3\xa0 partir de 1",
         "Erreur : plage de pages non valide '3-1' - la premi\xc3\xa8re page vient apr\xc3\xa8s "
         "la derni\xc3\xa8re"},
        {2,
         "Error: intervalo de p\xc3\xa1ginas no v\xc3\xa1lido '5-9' - la impresi\xc3\xb3n tiene 1 "
         "p\xc3\xa1gina",
         "Error: intervalo de p\xc3\xa1ginas no v\xc3\xa1lido '0-0' - las p\xc3\xa1ginas se "
         "cuentan "
         "desde 1",
         "Error: intervalo de p\xc3\xa1ginas no v\xc3\xa1lido '3-1' - la primera p\xc3\xa1gina va "
         "despu\xc3\xa9s de la \xc3\xbaltima"},
        {3, "Fout: ongeldig paginabereik '5-9' - de afdruk heeft 1 pagina",
         "Fout: ongeldig paginabereik '0-0' - pagina's worden vanaf 1 geteld",
         "Fout: ongeldig paginabereik '3-1' - de eerste pagina komt na de laatste"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        touch(home.path() + "/Data/User Data/lbw.ini",
              "[General]\r\nLocal Language=" + QByteArray::number(c.language) + "\r\n");
        const std::pair<const char *, const char *> ranges[] = {
            {"5-9", c.past}, {"0-0", c.fromOne}, {"3-1", c.reversed}};
        for (const auto &[range, line] : ranges) {
            const Result r = run({"/pages", range, work("one.lbw")});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "\n" + kProgramBanner + "\n" + QByteArray(line) + "\n");
        }
    }
    // Two pages or more are counted in the words of the language too.
    touch(home.path() + "/Data/User Data/lbw.ini", "[General]\r\nLocal Language=3\r\n");
    const Result three = run({"/copies", "70", "/pages", "4-4", work("one.lbw")});
    EXPECT_EQ(three.out, "\n" + kProgramBanner +
                             "\nFout: ongeldig paginabereik '4-4' - de afdruk heeft 3 pagina's\n");
}

// A text in a box prints its words within its box: at the sizes of the sample texts, at the
// place of a first label and large; and when the box size it keeps is not yet its outline's
// (set by place and size alone, as the Text dialog sets a new one), the outline's is the one
// drawn, turned or not.
TEST_F(Program, ATextInABoxPrintsItsWordsWithinItsBoxAtEverySizeThatHoldsThem) {
    struct Case {
        int32_t points, left, top, width, height; // mils
        bool laidOut;                             // laid out before it is written
        int angle = 0;
    };
    const Case cases[] = {
        {10, 100, 100, 1200, 600, true},        {10, 100, 100, 3000, 1000, true},
        {18, 200, 150, 3000, 450, true},        {14, 150, 100, 1700, 300, true},
        {10, 0, 0, 3800, 1800, true},           {10, 100, 100, 1200, 600, false},
        {10, 100, 100, 3000, 1000, false},      {10, 1600, 200, 700, 1200, false, 90},
        {10, 200, 1100, 1200, 700, false, 180}, {10, 1600, 600, 700, 1200, false, 270},
        {10, 1600, 200, 700, 1200, true, 90},
    };
    for (const Case &c : cases) {
        const QString name = QStringLiteral("box-%1x%2-at-%3-%4-%5")
                                 .arg(c.width)
                                 .arg(c.height)
                                 .arg(c.left)
                                 .arg(c.top)
                                 .arg(c.laidOut ? "laid-out" : "placed") +
                             QStringLiteral("-turned-%1").arg(c.angle);
        SCOPED_TRACE(name.toStdString());
        auto document =
            oneLabel(QStringLiteral("\u00c9tiquette"), c.points, c.left, c.top, c.width, c.height);
        clsCollObj &objects = *document->getDesigns()
                                   ->getCurrentDesign()
                                   ->getFrontLayers()
                                   ->getCurrentLayer()
                                   ->getObjects();
        auto *text = dynamic_cast<clsText *>(objects.getObjectItem(1)->getObjectData().get());
        ASSERT_NE(text, nullptr);
        text->setTextStyle(clsText::kTextBox);
        text->setAngle(c.angle);
        text->setCoordinates(c.left, c.top, c.width, c.height);
        if (c.laidOut) {
            ASSERT_TRUE(text->recalculateBounds());
        }
        ASSERT_TRUE(modSampleDocuments::writeDocument(document, work(name + ".lbw")));
        const Result r = run({work(name + ".lbw")});
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
        QProcess words;
        words.start("pdftotext", {work(name + ".pdf"), "-"});
        ASSERT_TRUE(words.waitForFinished(lwtest::kProgramWaitMs));
        EXPECT_EQ(QString::fromUtf8(words.readAllStandardOutput()).simplified(),
                  QStringLiteral("\u00c9tiquette"));
        QProcess raster;
        raster.start("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", work(name + ".pdf"),
                                  work(name)});
        ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
        const QImage page(work(name + ".png"));
        ASSERT_FALSE(page.isNull());
        // At 100 dpi a pixel is 10 mils: every dark pixel lies within the box (one pixel spare).
        int inside = 0, outside = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) > 128) continue;
                const bool within = x * 10 >= c.left - 10 && x * 10 <= c.left + c.width + 10 &&
                                    y * 10 >= c.top - 10 && y * 10 <= c.top + c.height + 10;
                ++(within ? inside : outside);
            }
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}

// Chinese text with emoji on a machine whose fonts cannot be loaded (a font configuration that
// finds none): the font system stands in a box for every character, and the label prints with
// those boxes where the characters go, as a font's box prints a character it lacks. lwprint used
// to crash reading the stand-in font's family name.
TEST_F(Program, ChineseWithEmojiPrintsAsBoxesWhereNoFontCanBeLoaded) {
    modSampleDocuments::registerClasses();
    touch(work("nofonts/fonts.conf"),
          "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
          "<fontconfig><cachedir>" +
              work("nofonts/cache").toUtf8() + "</cachedir></fontconfig>\n");
    const auto document =
        oneLabel(QString::fromUtf8("中文😀测试👍🏽文字"), 24, 200, 150, 3500, 600);
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, work("boxes.lbw")));
    const Result r = run({work("boxes.lbw")}, {}, [&](QProcessEnvironment &e) {
        e.insert("FONTCONFIG_FILE", work("nofonts/fonts.conf"));
    });
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    QProcess raster;
    raster.start("pdftoppm",
                 {"-r", "100", "-gray", "-png", "-singlefile", work("boxes.pdf"), work("boxes")});
    ASSERT_TRUE(raster.waitForFinished(lwtest::kProgramWaitMs));
    const QImage page(work("boxes.png"));
    ASSERT_FALSE(page.isNull());
    // At 100 dpi a pixel is 10 mils, and a 24-point box about 33 pixels square: from the text's
    // left edge, a row of nine boxes the font's height, one a character (not one a UTF-16 unit,
    // which would be twelve, nor dots).
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 20 + 10);
    EXPECT_GT(ink.height(), 25) << ink.height();
    EXPECT_GT(ink.width(), 9 * 28) << ink.width();
    EXPECT_LT(ink.width(), 9 * 38) << ink.width();
}
