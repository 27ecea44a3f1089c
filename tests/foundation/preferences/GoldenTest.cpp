/*
 * Pins down how preferences reach the disk: the exact bytes, the permissions, the number of opens
 * and renames, and what survives a write that fails. The expected bytes come from a golden file
 * whose marker stands for the data folder, and an inotify watch supplies the counts. Together the
 * tests hold writeObject to one pattern: fill a new file beside lbw.ini, then rename it over the
 * old one, so that a failure leaves the old bytes untouched.
 */
#include "PreferencesFixture.h"

#include "database/clsDBAddress.h"
#include "foundation/clsPreferences.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {
// Counts what happens to the files of a folder while it lives: files opened, closed after
// writing and renamed into the folder.
class FolderEvents {
public:
    // Without IN_NONBLOCK the read in count() would wait once the queue is empty; with it, read
    // returns -1 and ends the loop.
    explicit FolderEvents(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                          IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FolderEvents() { close(m_fd); }
    FolderEvents(const FolderEvents &) = delete;
    FolderEvents &operator=(const FolderEvents &) = delete;
    // Events of the kind since the last call, of any file or only of the named one.
    int count(uint32_t kind, const char *name = nullptr) {
        alignas(inotify_event) char buffer[65536];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char *at = buffer; at < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // len is 0 for events on the folder itself, which carry no name and are left out.
                // The name is padded with zero bytes, and the QByteArray stops at the first.
                if (event->len) m_events.emplace_back(event->mask, QByteArray(event->name));
                // Records vary in length: the fixed header plus len bytes of name.
                at += sizeof(inotify_event) + event->len;
            }
        int n = 0;
        // Drained events stay in m_events until clear(), so several kinds can be counted one after
        // another from the same actions.
        for (const auto &[mask, file] : m_events)
            if ((mask & kind) && (!name || file == name)) ++n;
        return n;
    }
    void clear() {
        // A kind of 0 matches nothing; the call is made to drain the queue, so that older events
        // cannot turn up in the next count.
        count(0);
        m_events.clear();
    }

private:
    int m_fd;
    std::vector<std::pair<uint32_t, QByteArray>> m_events;
};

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
    if (qEnvironmentVariableIsSet("LW_UPDATE_GOLDENS")) {
        QFile out(lwtest::sourceDir() +
                  "/tests/foundation/preferences/fixtures/new-preferences.ini");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // replace() changes the array in place, so it works on a copy; written is compared below
        // with the real folder in it.
        out.write(QByteArray(written).replace(modFilePaths::getDataFolder().toUtf8(), "@DATA@"));
    }
    EXPECT_EQ(written, golden());
}

TEST_F(PreferencesTest, TheFileIsReplacedWholeAndKeptPrivate) {
    putIni("[General]\nLocal Language=3\n[Mine]\nhand=made\n");
    clsPreferences preferences;
    ASSERT_TRUE(preferences.writeObject());
    EXPECT_EQ(iniBytes(), golden()); // keys and sections added by hand are gone
    // Qt also reports the current user's rights in the User bits. Clearing 0x0F00 leaves owner,
    // group and others: 0x6600 becomes 0x6000, read and write for the owner alone.
    const auto permissions = QFile::permissions(iniPath()) & ~QFileDevice::Permissions(0x0F00);
    EXPECT_EQ(permissions, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(modFilePaths::getUserDataFolder()).entryList(QDir::Files),
              QStringList({"lbw.ini"})); // no new file left beside it
}

TEST_F(PreferencesTest, TheFileIsReadOnceAndWrittenOnce) {
    clsPreferences preferences;
    preferences.setGridSize(62.5);
    ASSERT_TRUE(preferences.writeObject());
    // The watch starts after the first write, so only the second one, which replaces an existing
    // file, is counted.
    FolderEvents events(modFilePaths::getUserDataFolder());
    ASSERT_TRUE(preferences.writeObject());
    // One new file is written, once, and renamed over the old one; the old one is read once
    // for the printers' sections.
    EXPECT_EQ(events.count(IN_CLOSE_WRITE), 1);
    EXPECT_EQ(events.count(IN_MOVED_TO), 1);
    EXPECT_EQ(events.count(IN_MOVED_TO, "lbw.ini"), 1);
    EXPECT_EQ(events.count(IN_OPEN, "lbw.ini"), 1);
    events.clear();
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(events.count(IN_OPEN, "lbw.ini"), 1);
    EXPECT_EQ(read.getGridSize(), 62.5);
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheUsersFile) {
    clsPreferences saved;
    auto address = std::dynamic_pointer_cast<clsDBAddress>(saved.getDBAddress());
    address->setConnectionSettings("/home/me/inventory.mdb");
    saved.setCustomColor(3, 0x0000FF);
    saved.setFontName("DejaVu Serif");
    ASSERT_TRUE(saved.writeObject());
    const QByteArray before = iniBytes();
    // The limit of 400 has to fall inside the file, so that the write breaks off midway; the limit
    // of 0 stops it at the first byte.
    ASSERT_GT(before.size(), 400);

    for (const rlim_t limit : {rlim_t(400), rlim_t(0)}) {
        clsPreferences next;
        next.readPreferences();
        next.setFontName("Liberation Sans");
        {
            const lwtest::FileSizeLimit small(limit);
            EXPECT_FALSE(next.writeObject()) << limit;
        }
        EXPECT_EQ(iniBytes(), before) << limit;
        EXPECT_EQ(QDir(modFilePaths::getUserDataFolder()).entryList(QDir::Files),
                  QStringList({"lbw.ini"}));
    }
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getFontName(), "DejaVu Serif");
    EXPECT_EQ(read.getCustomColor(3), 0x0000FF);
    EXPECT_EQ(std::dynamic_pointer_cast<clsDBAddress>(read.getDBAddress())->getConnectionSettings(),
              "/home/me/inventory.mdb");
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
