/*
 * Checks where modFilePaths places folders and files, which font configuration programs get, and
 * how the shipped data tree is copied at the start. The answers follow the environment as it is at
 * the call, so tests change a variable and ask again. LABELWRIGHT_HOME and FONTCONFIG_FILE are put
 * back afterwards, since later tests in the same process depend on them. The last test really
 * deletes the data folder and has it built again.
 */
#include "foundation/modFilePaths.h"
#include "foundation/modFontConfiguration.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modFilePaths;

TEST(FilePaths, TheWritableTreeLivesBelowLabelwrightHome) {
    const QString data = lwtest::homeDir() + "/Data";
    EXPECT_EQ(getDataFolder(), data);
    EXPECT_EQ(getDefaultWorkingDirectory(), getDataFolder());
    struct Case {
        QString actual;
        const char *relative;
    };
    const Case cases[] = {
        {getUserDataFolder(), "/User Data"},
        {getProgramDataFolder(), "/Program Data"},
        {getDatabasesFolder(), "/Databases"},
        {getClipArtFolder(), "/Clip Art"},
        {getSymbolsFolder(), "/Symbols"},
        {getSamplesFolder(), "/Samples"},
        {getTempFolder(), "/Temp"},
        {getLanguagesFolder(), "/Program Data/Language"},
        {getPreferencesFilePath(), "/User Data/lbw.ini"},
        {getResolutionFilePath(), "/User Data/res.lbi"},
        {getStandardTemplateDBPath(), "/Program Data/lbwdb.mdb"},
        {getCustomTemplateDBPath(), "/Program Data/lbwcusdb.mdb"},
        {getL10DBPath(), "/Program Data/lbwL10.mdb"},
        {getUccAIDBPath(), "/Program Data/lbw.mdb"},
        {getSampleDBPath(), "/Databases/LabelwrightSample.mdb"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.actual, data + c.relative);
}

TEST(FilePaths, WithoutLabelwrightHomeTheTreeFollowsXdgDataHome) {
    const QByteArray home = qgetenv("LABELWRIGHT_HOME");
    // The XDG rule applies only without this variable, so it has to go first. The closing slash of
    // XDG_DATA_HOME must not be doubled in the result, and with that variable unset too the tree
    // moves to .local/share in the home folder.
    qunsetenv("LABELWRIGHT_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/share/");
    EXPECT_EQ(getDataFolder(), "/somewhere/share/labelwright/Data");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(getDataFolder(), QDir::homePath() + "/.local/share/labelwright/Data");
    qputenv("LABELWRIGHT_HOME", home);
}

TEST(FilePaths, TheApplicationFolderIsTheProgramsOwn) {
    const QString folder = getApplicationFolder();
    EXPECT_FALSE(folder.endsWith('/'));
    // Looks for the test program itself, so this holds only while the binary is called
    // test_foundation and lies directly in that folder.
    EXPECT_TRUE(QFileInfo(folder + "/test_foundation").isFile());
    EXPECT_EQ(getShippedDataFolder(), folder + "/Data");
}

TEST(FilePaths, ProgramsUseTheShippedFontConfigurationUnlessOneIsNamed) {
    const QByteArray named = qgetenv("FONTCONFIG_FILE");
    const QString shipped = getShippedDataFolder() + "/fonts.conf";
    // The shipped copy is the source tree's file.
    QFile copy(shipped), source(qEnvironmentVariable("LW_SOURCE_DIR") + "/data/fonts.conf");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // LW_SOURCE_DIR has to name the source tree; when unset, the path shrinks to
    // "/data/fonts.conf".
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());

    // A variable already set would be respected, and the call below would answer false and change
    // nothing.
    qunsetenv("FONTCONFIG_FILE");
    EXPECT_TRUE(useShippedFontConfiguration());
    EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE"), shipped);
    // Font matching under it gives documents' fonts their free equivalents.
    QProcess match;
    // The child process inherits the FONTCONFIG_FILE set just above, so its answer comes from the
    // shipped configuration. It needs fc-match and the Liberation fonts to be installed.
    match.start("fc-match", {"-f", "%{family}", "Arial"});
    ASSERT_TRUE(match.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_EQ(QString::fromUtf8(match.readAllStandardOutput()), "Liberation Sans");
    // It takes the system's configuration: a font the user installed in their own folder is
    // there too.
    QTemporaryDir user;
    ASSERT_TRUE(QDir().mkpath(user.filePath("fonts")));
    const QString font = user.filePath("fonts/Own.ttf");
    // A copy of an installed font has the same family name as the original, so only its path shows
    // that the user's folder was read. That is why the listing below prints files.
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child gets these two. Fontconfig looks for the user's fonts below XDG_DATA_HOME,
    // and a cache folder of its own keeps the real cache out of the test.
    environment.insert("XDG_DATA_HOME", user.path());
    environment.insert("XDG_CACHE_HOME", user.filePath("cache"));
    QProcess list;
    list.setProcessEnvironment(environment);
    list.start("fc-list", {"--format", "%{file}\n"});
    ASSERT_TRUE(list.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_TRUE(QString::fromUtf8(list.readAllStandardOutput()).split('\n').contains(font));

    // A configuration named by the user stays.
    qputenv("FONTCONFIG_FILE", "/somewhere/else.conf");
    EXPECT_FALSE(useShippedFontConfiguration());
    EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE"), "/somewhere/else.conf");
    qputenv("FONTCONFIG_FILE", named);
}

TEST(FilePaths, TheFirstStartCopiesTheShippedTreeAndLaterStartsKeepTheUsersFiles) {
    ASSERT_TRUE(QFileInfo(getShippedDataFolder()).isDir());
    // Takes the whole tree away so that the next call meets the state of a first start.
    QDir(getDataFolder()).removeRecursively();
    ASSERT_TRUE(prepareDataFolder());
    for (const QString &folder : {getUserDataFolder(), getProgramDataFolder(), getDatabasesFolder(),
                                  getClipArtFolder(), getSymbolsFolder(), getSamplesFolder(),
                                  getTempFolder(), getLanguagesFolder() + "/English"})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_FALSE(QFile::exists(getTempFolder() + "/.keep"));

    QFile ini(getPreferencesFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\n");
    ini.close();
    // The second run now has one folder to bring back and one changed file to leave alone.
    // "[General]" with its line break is 10 bytes, so the size checked below shows that the file
    // wasn't overwritten.
    QDir(getSymbolsFolder()).removeRecursively();
    ASSERT_TRUE(prepareDataFolder());
    EXPECT_TRUE(QFileInfo(getSymbolsFolder()).isDir());
    EXPECT_EQ(QFileInfo(getPreferencesFilePath()).size(), 10);
}
