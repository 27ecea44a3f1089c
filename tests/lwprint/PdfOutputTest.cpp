// The PDF printer's file as lwprint leaves it, started as a process: the name it takes beside what
// the folder holds already, and a run whose file cannot be written.
#include "TestSupport.h"
#include "document/clsDocument.h"
#include "foundation/modFilePaths.h"
#include "print/clsPrintOptions.h"
#include "samples/modSampleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
class PdfOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.path() + "/Data/Program Data");
        for (const char *file : {"lbwdb.mdb", "lbwL10.mdb"}) {
            QFile f(home.path() + "/Data/Program Data/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString work(const QString &file) const { return home.path() + "/" + file; }
    // A one-label document of a text (a page a copy), written as name.lbw; its path.
    QString plainDocument(const QString &name, int32_t copies = 1) {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 2000), QString());
        modSampleDocuments::addText(*document, QStringLiteral("Gr\u00f6\u00dfe"), 18, 200, 150,
                                    3000, 450);
        document->getPrintOptions()->setCopies(copies);
        // Written under a short name and renamed: saving takes a longer name for a moment.
        const QString path = work(name + ".lbw");
        EXPECT_TRUE(modSampleDocuments::writeDocument(document, work("writing.lbw")));
        EXPECT_TRUE(QFile::rename(work("writing.lbw"), path));
        return path;
    }
    // lwprint on the document, its file size limited to the bytes given (0: none) as on a disk
    // that takes no more; its exit status and output.
    std::pair<int, QByteArray> print(const QString &document, rlim_t sizeLimit = 0) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LABELWRIGHT_HOME", home.path());
        environment.insert("LABELWRIGHT_PDF_DIR", home.path());
        environment.insert("TMPDIR", home.path());
        environment.insert("CUPS_SERVER", home.path() + "/no-print-server/cups.sock");
        environment.remove("DISPLAY");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        if (sizeLimit > 0)
            process.setChildProcessModifier([sizeLimit] {
                const rlimit limit{sizeLimit, sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            });
        process.start(modFilePaths::getApplicationFolder() + "/lwprint", {document});
        process.closeWriteChannel(); // no one answers
        if (!process.waitForFinished(lwtest::kProgramWaitMs)) {
            process.kill();
            process.waitForFinished();
            return {-1, process.readAllStandardOutput()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput()};
    }
    QTemporaryDir home;
};

// The PDF takes the next free name beside a link that leads nowhere (never "File exists", never
// a file made through the link), and a name its "-1" would push past the 255 bytes a name may
// have is shortened, a whole character at a time, to make room.
TEST_F(PdfOutput, ANameTakenByADanglingLinkOrPushedPastTheLongestNameTakesTheNextThatFits) {
    ASSERT_TRUE(QFile::link(work("nowhere/target.pdf"), work("linked.pdf")));
    const QString ascii = QString(251, u'a');               // 255 bytes with ".lbw"
    const QString accented = QString(125, u'\u00e9') + "b"; // 251 bytes in UTF-8
    struct Case {
        QString name;
        QString expected; // the PDF's name
    };
    const Case cases[] = {
        {"linked", "linked-1.pdf"},
        {ascii, QString(249, u'a') + "-1.pdf"},
        {accented, QString(124, u'\u00e9') + "-1.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.left(20).toStdString());
        const QString document = plainDocument(c.name);
        if (c.name != "linked") {
            QFile taken(work(c.name + ".pdf"));
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        }
        const auto [status, out] = print(document);
        EXPECT_EQ(status, 0) << out.toStdString();
        EXPECT_TRUE(QFileInfo(work(c.expected)).isFile()) << out.toStdString();
        EXPECT_LE(QFile::encodeName(c.expected).size(), 255);
    }
    EXPECT_FALSE(QFileInfo::exists(work("nowhere")));
    EXPECT_TRUE(QFileInfo(work("linked.pdf")).isSymLink());
}

// A run whose PDF cannot be written (a disk that takes no more: the file size limit of the
// process) stops at the page where the write failed, saying why, instead of drawing every page
// before it reports: a million copies would take hours to draw. No file is left behind.
TEST_F(PdfOutput, ARunWhoseFileCannotBeWrittenStopsWhereTheWriteFailed) {
    ASSERT_EQ(print(plainDocument("first")).first, 0); // the Data folder, made while it can be
    const QString document = plainDocument("many", 1000000);
    QElapsedTimer clock;
    clock.start();
    const auto [status, out] = print(document, 256 * 1024);
    ASSERT_NE(status, -1) << "still drawing after " << clock.elapsed() << " ms";
    EXPECT_EQ(status, 1) << out.toStdString();
    EXPECT_TRUE(out.contains("File too large")) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work("many.pdf")));
    EXPECT_TRUE(QDir(home.path())
                    .entryList({"labelwright-job-*", ".labelwright-*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}
} // namespace
