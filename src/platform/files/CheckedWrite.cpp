/*
 * Replaces a file by writing a locked temporary file in the same folder and renaming it over the
 * target. The order is open, any number of writes, then commit; the first failure is remembered
 * and makes commit discard the temporary file. The destructor cancels whatever was not committed.
 * Devices and pipes skip the temporary file, so bytes already written to them cannot be taken
 * back.
 */
#include "CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {
QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A write may take only part of the bytes, so the loop goes on from where it stopped and retries
// after a signal. A result of 0 is reported as a full disk, since errno says nothing then.
bool writeAll(int fd, const char *at, qsizetype left, int &error) {
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Without this the rename in commit would replace the link itself.
QString followed(const QString &path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}
} // namespace

// The number in the name is not padded, hence one to four digits: 0x2F gives .lb2F.tmp.
bool isWriteInProgressName(const QString &name) {
    static const QRegularExpression ours(QStringLiteral(R"(^\.lb[0-9A-F]{1,4}\.tmp(\.\w{6})?$)"));
    return ours.match(name).hasMatch();
}

int removeStoppedWrites(const QString &folder) {
    if (folder.isEmpty()) return 0;
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name :
         dir.entryList({QStringLiteral(".lb*.tmp*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWriteInProgressName(name)) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // A running write holds its file locked; a stopped one's lock went with its program.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // The tests run in this order so that a file is removed only when it is regular and its
        // lock could be taken. The lock belongs to the open file, so a write under way in this
        // same program is spared too.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

CheckedWrite::CheckedWrite(const QString &target, std::optional<unsigned> permissions)
    : m_target(followed(target)), m_permissions(permissions) {}

CheckedWrite::~CheckedWrite() {
    cancel();
}

// Only the first failure is kept, as later ones tend to follow from it. Returns false so callers
// can return it directly.
bool CheckedWrite::fail(int error) {
    if (m_failure.isEmpty()) m_failure = reason(error);
    return false;
}

// Opening again drops an unfinished write first and clears its failure.
bool CheckedWrite::open() {
    cancel();
    m_failure.clear();
    const QFileInfo target(m_target);
    if (target.isDir()) return fail(EISDIR);
    const QByteArray name = QFile::encodeName(m_target);
    struct stat existing {};
    if (::stat(name.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        // A device or a pipe named as the target is written itself, never replaced by a file.
        m_fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) return fail(errno);
        m_direct = true;
        return true;
    }
    const QString folder = target.absolutePath();
    removeStoppedWrites(folder);
    const QByteArray base = QFile::encodeName(folder + QStringLiteral("/.lb"));
    quint32 unique = QRandomGenerator::global()->bounded(1u, 0x10000u);
    // Starts at a random number from 1 to 0xFFFF and steps through each once, going from 0xFFFF
    // back to 1. O_EXCL makes a name already in use fail instead of sharing the file.
    for (int tries = 0; tries < 0xFFFF; ++tries, unique = unique % 0xFFFF + 1) {
        const QByteArray path = base + QByteArray::number(unique, 16).toUpper() + ".tmp";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fail(errno);
        m_fd = fd;
        m_temporary = path;
        ::flock(fd, LOCK_EX);
        return true;
    }
    return fail(EEXIST);
}

bool CheckedWrite::write(const QByteArray &bytes) {
    if (m_fd < 0 || !m_failure.isEmpty()) return false;
    int error = 0;
    return writeAll(m_fd, bytes.constData(), bytes.size(), error) || fail(error);
}

bool CheckedWrite::commit() {
    // Without an open file the earlier failure stands; if there was none, the call came without
    // open and reports a bad descriptor.
    if (m_fd < 0) return !m_failure.isEmpty() ? false : fail(EBADF);
    bool ok = m_failure.isEmpty();
    if (m_direct) {
        if (::close(m_fd) != 0 && ok) ok = fail(errno);
        m_fd = -1;
        m_direct = false;
        return ok;
    }
    // The new file gets the permissions given, or the old file's, or those of a new file.
    mode_t mode = 0;
    struct stat old {};
    const QByteArray target = QFile::encodeName(m_target);
    if (m_permissions) {
        mode = mode_t(*m_permissions);
    } else if (::stat(target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Permissions and contents are settled before the rename, so the target's name never leads to
    // a file still private (0600) or not yet synced.
    if (ok && ::fchmod(m_fd, mode) != 0) ok = fail(errno);
    if (ok && ::fsync(m_fd) != 0) ok = fail(errno);
    if (::close(m_fd) != 0 && ok) ok = fail(errno);
    m_fd = -1;
    if (ok && ::rename(m_temporary.constData(), target.constData()) != 0) ok = fail(errno);
    if (!ok) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    // The rename itself is on the disk once the folder is.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so trouble with the folder does not change the result.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Does nothing after a commit, which leaves no descriptor and no temporary name behind.
void CheckedWrite::cancel() {
    m_direct = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString &failure) {
    CheckedWrite out(path);
    // The chain stops at the first step that fails, and the destructor of out then removes the
    // temporary file.
    const bool ok = out.open() && out.write(bytes) && out.commit();
    failure = out.failure();
    return ok;
}

bool replaceFile(const QString &path, const QByteArray &bytes) {
    QString failure;
    return replaceFile(path, bytes, failure);
}

bool appendToFile(const QString &path, const QByteArray &bytes, QString &failure) {
    failure.clear();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure = reason(errno);
        return false;
    }
    struct stat info {};
    // The old length is taken before writing; -1 means it is unknown, and then the file is not cut
    // back.
    const off_t length = ::fstat(fd, &info) == 0 ? info.st_size : -1;
    int error = 0;
    bool ok = writeAll(fd, bytes.constData(), bytes.size(), error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok && length >= 0 && ::ftruncate(fd, length) != 0) {
        // the part written stays: nothing more can be done
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) failure = reason(error);
    return ok;
}
} // namespace files
