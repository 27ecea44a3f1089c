#include "PreferencesFixture.h"

#include "foundation/clsPreferences.h"

#include "TestSupport.h"

#include <QFileInfo>

namespace {
// The golden file with the test's own Data folder in place of its marker.
QByteArray golden() {
    QFile f(lwtest::fixturePath("foundation/preferences/fixtures/new-preferences.ini"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().replace("@DATA@", modFilePaths::getDataFolder().toUtf8());
}
} // namespace

TEST_F(PreferencesTest, ANewObjectWritesTheGoldenFile) {
    clsPreferences preferences;
    ASSERT_TRUE(preferences.writeObject());
    const QByteArray written = iniBytes();
    if (qEnvironmentVariableIsSet("LW_REGENERATE_GOLDEN")) {
        QFile out(lwtest::sourceDir() +
                  "/tests/foundation/preferences/fixtures/new-preferences.ini");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(written).replace(modFilePaths::getDataFolder().toUtf8(), "@DATA@"));
    }
    EXPECT_EQ(written, golden());
}

TEST_F(PreferencesTest, TheFileIsReplacedWholeAndKeptPrivate) {
    putIni("[General]\nLocal Language=3\n[Mine]\nhand=made\n");
    clsPreferences preferences;
    ASSERT_TRUE(preferences.writeObject());
    EXPECT_EQ(iniBytes(), golden()); // keys and sections added by hand are gone
    const auto permissions = QFile::permissions(iniPath()) & ~QFileDevice::Permissions(0x0F00);
    EXPECT_EQ(permissions, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(modFilePaths::getUserDataFolder()).entryList(QDir::Files),
              QStringList({"lbw.ini"})); // no new file left beside it
}

TEST_F(PreferencesTest, AMissingUserDataFolderIsMadeInsteadOfLosingTheSettings) {
    QDir(modFilePaths::getUserDataFolder()).removeRecursively();
    clsPreferences preferences;
    preferences.setUndoRedoLevel(7);
    ASSERT_TRUE(preferences.writeObject());
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getUndoRedoLevel(), 7);
}
