#include "platform/files/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes) {
    bytes.clear();
    if (path.isEmpty() || maxBytes < 0) return false;
    // Opened without waiting (a pipe would block until a writer came), then asked what it is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
    if (ok) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        // A file that grows while it is read is cut at the size it had.
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}
} // namespace files
