#include "barcode/modBarcodeEan13.h"
#include "barcode/object/clsUccAIDB.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "objects/IMagStripeEncoder.h"
#include "platform/ui/ScriptedMessageService.h"
#include "startup/modStartup.h"
#include "startup/modValidation.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ui;

namespace {
void touch(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
}

const QString kMissingQuestion = QStringLiteral(
    "The following system files are missing:\r\n\r\n%1\r\n\r\nLabelwright will try to run an "
    "auto-repair to fix this problem.\r\nPlease close all other applications and any anti-virus "
    "program before\r\nrunning auto-repair. If the auto-repair fails or the problem "
    "persists,\r\ncontact our Technical Support Team.\r\n\r\nRun auto-repair?");

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(modFilePaths::getDataFolder()).removeRecursively();
        setMessageService(scripted);
    }
    void TearDown() override {
        modStartup::endProcess(modStartup::Program::Print);
        setMessageService(nullptr);
    }
    // The Data tree as shipped, with the databases built elsewhere standing in as empty files.
    static void install() {
        ASSERT_TRUE(modFilePaths::prepareDataFolder());
        for (const QString &path : modValidation::getRequiredDataFiles())
            if (!QFile::exists(path)) touch(path);
    }
    std::shared_ptr<ScriptedMessageService> scripted = std::make_shared<ScriptedMessageService>();
};
} // namespace

TEST_F(Startup, ACompleteInstallationStartsQuietlyAndLwprintWritesNothingBack) {
    install();
    ASSERT_TRUE(modStartup::startProcess(modStartup::Program::Print, {}));
    EXPECT_TRUE(scripted->shown().empty());
    ASSERT_TRUE(modMisc::getPreferences());
    EXPECT_EQ(modMisc::getPreferences()->getUndoRedoLevel(), 10);
    EXPECT_TRUE(QFileInfo(modFilePaths::getTempFolder()).isDir());
    // The encoder tables are built: number set A of EAN-13 (ISO/IEC 15420) is there.
    EXPECT_EQ(modBarcodeEan13::getCharacterPattern("0", modBarcodeEan13::SetA), "0001101");
    // The application-identifier table the build ships is loaded.
    ASSERT_TRUE(modMisc::getUccAIDB());
    EXPECT_TRUE(modMisc::getUccAIDB()->isAIPresent("3102"));
    // Card printers' stripes have their encoder.
    EXPECT_NE(modMagStripeEncoder::get(), nullptr);
    modStartup::endProcess(modStartup::Program::Print);
    EXPECT_FALSE(modMisc::getPreferences());
    EXPECT_FALSE(QFile::exists(modFilePaths::getPreferencesFilePath()));
}

TEST_F(Startup, TheDesignerReadsAndWritesItsPreferences) {
    install();
    QFile ini(modFilePaths::getPreferencesFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nUndoRedoLevel=7\n");
    ini.close();
    touch(modFilePaths::getTempFolder() + "/$$1.tmp");

    ASSERT_TRUE(modStartup::startProcess(modStartup::Program::Designer, {"/docs/a.lbw"}));
    EXPECT_EQ(modMisc::getPreferences()->getUndoRedoLevel(), 7);
    EXPECT_EQ(modMisc::getArgument(), "/docs/a.lbw");
    modMisc::getPreferences()->setGridSize(50);
    modStartup::endProcess(modStartup::Program::Designer);

    EXPECT_FALSE(QFile::exists(modFilePaths::getTempFolder() + "/$$1.tmp"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    EXPECT_TRUE(written.contains("UndoRedoLevel=7\n"));
    EXPECT_TRUE(written.contains("[Grid]\nColor=12632256\nSize=50\n"));
    // The owned objects of the data-access and graphics layers were registered and written.
    EXPECT_TRUE(written.contains("[DBAddress]\n<DBAddress><DataSourceType>0</DataSourceType>\n"));
    EXPECT_TRUE(written.contains("[CropArea]\n<BoundingBox><X>0</X>\n"));
}

TEST_F(Startup, AMissingDataFileIsAskedAboutAndNoEndsTheStartUp) {
    install();
    // Start-up copies back a shipped file that is missing: a folder in its place is a gap.
    ASSERT_TRUE(QFile::remove(modFilePaths::getStandardTemplateDBPath()));
    ASSERT_TRUE(QDir().mkpath(modFilePaths::getStandardTemplateDBPath()));
    EXPECT_FALSE(modStartup::startProcess(modStartup::Program::Print, {}));
    ASSERT_EQ(scripted->shown().size(), 1u);
    const auto &question = scripted->shown().front();
    EXPECT_EQ(question.text, kMissingQuestion.arg("\r\nmissing file " +
                                                  modFilePaths::getStandardTemplateDBPath()));
    EXPECT_EQ(question.style, MB_YESNO + MB_ICONSTOP);
    EXPECT_EQ(question.title, "Problem With Installation");

    // Yes goes on to the data-access test, which the SQLite driver passes.
    modStartup::endProcess(modStartup::Program::Print);
    scripted->clear();
    scripted->queueAnswer(IDYES);
    EXPECT_TRUE(modStartup::startProcess(modStartup::Program::Print, {}));
    EXPECT_EQ(scripted->shown().size(), 1u);
}

TEST_F(Startup, TheShippedDataTreeHoldsEveryRequiredFile) {
    // The standard label-stock catalogue, the application-identifier table and the
    // localisation store are built into the tree the programs ship with.
    ASSERT_TRUE(modFilePaths::prepareDataFolder());
    EXPECT_EQ(modValidation::getMissingDataFiles(), "");
    for (const QString &path : modValidation::getRequiredDataFiles())
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
}

TEST_F(Startup, MissingFilesAreListedInListOrder) {
    QDir().mkpath(modFilePaths::getProgramDataFolder());
    const QString report = modValidation::getMissingDataFiles();
    EXPECT_EQ(report, "\r\nmissing file " + modFilePaths::getStandardTemplateDBPath() +
                          "\r\nmissing file " + modFilePaths::getUccAIDBPath() +
                          "\r\nmissing file " + modFilePaths::getL10DBPath());
    install();
    EXPECT_EQ(modValidation::getMissingDataFiles(), "");
    EXPECT_FALSE(QFile::exists(modFilePaths::getCustomTemplateDBPath())); // not required
    EXPECT_TRUE(modValidation::validateInstallation());
    EXPECT_TRUE(scripted->shown().empty());
}

TEST(LwprintProgram, StartsHeadlessAndStopsWithANonZeroExitOnAGap) {
    const QString program = modFilePaths::getApplicationFolder() + "/lwprint";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", home.path());
    environment.remove("DISPLAY");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");

    // A folder where the standard database belongs: a gap however complete the shipped tree is.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Data/Program Data/lbwdb.mdb"));
    QProcess gap;
    gap.setProcessEnvironment(environment);
    gap.start(program, {});
    ASSERT_TRUE(gap.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_NE(gap.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(gap.readAllStandardOutput());
    // One "Error:" line names the file and why; no question is asked.
    EXPECT_EQ(out, "\nError: missing file '" + home.path() +
                       "/Data/Program Data/lbwdb.mdb' - Is a directory\n");
    EXPECT_TRUE(QFileInfo(home.path() + "/Data/User Data").isDir()); // the tree was copied

    ASSERT_TRUE(QDir().rmdir(home.path() + "/Data/Program Data/lbwdb.mdb"));
    touch(home.path() + "/Data/Program Data/lbwdb.mdb");
    touch(home.path() + "/Data/Program Data/lbw.mdb");
    touch(home.path() + "/Data/Program Data/lbwL10.mdb");
    QProcess complete;
    complete.setProcessEnvironment(environment);
    complete.start(program, {});
    complete.closeWriteChannel(); // no arguments: the prompt, which the end of its input ends
    ASSERT_TRUE(complete.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_EQ(complete.exitCode(), 0) << complete.readAllStandardOutput().toStdString();
    EXPECT_FALSE(QFile::exists(home.path() + "/Data/User Data/lbw.ini")); // lwprint never writes
}
