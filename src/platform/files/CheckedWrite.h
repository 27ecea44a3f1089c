// Files written whole or not at all. The bytes go to a new file beside the target (".lb", four
// hexadecimal digits and ".tmp", held locked while it is written), every write checked, then
// flushed and synced to the disk, and only then renamed over the target: on any failure (a full
// disk, a file-size limit, no permission) the target keeps its bytes and the failure is named in
// the system's words ("No space left on device"). A device or a pipe named as the target is
// written itself. A write stopped half way (the program killed)
// leaves its new file, which the next write in that folder removes, as removeStoppedWrites does.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace files {
class CheckedWrite {
public:
    // A link is followed: the file it names is replaced, the link stays. The new file takes the
    // target's permissions (those given, else the old file's, else a new file's).
    explicit CheckedWrite(const QString &target, std::optional<unsigned> permissions = {});
    ~CheckedWrite(); // a write not committed is undone
    CheckedWrite(const CheckedWrite &) = delete;
    CheckedWrite &operator=(const CheckedWrite &) = delete;
    bool open();
    // After a failure the later writes do nothing; commit then says what failed.
    bool write(const QByteArray &bytes);
    bool commit();
    void cancel();
    // The failure, "" while there is none.
    QString failure() const { return m_failure; }
    QString target() const { return m_target; }

private:
    bool fail(int error);
    QString m_target;
    std::optional<unsigned> m_permissions;
    QByteArray m_temporary;
    int m_fd = -1;
    bool m_direct = false; // the target itself is written (a device, a pipe)
    QString m_failure;
};

// The bytes written whole over the file, or the failure in failure.
bool replaceFile(const QString &path, const QByteArray &bytes, QString &failure);
bool replaceFile(const QString &path, const QByteArray &bytes);

// Bytes appended to the end of a file (a log), every write checked and synced; the file is cut
// back to its old length when the bytes do not all fit.
bool appendToFile(const QString &path, const QByteArray &bytes, QString &failure);

// Removes the new files that writes stopped half way left in the folder: ".lb", one to four
// hexadecimal digits and ".tmp", or that name, a dot and six more characters, that no running
// write holds. Other files are left alone. The count removed.
int removeStoppedWrites(const QString &folder);

// Whether a file name is that of a write's new file.
bool isWriteInProgressName(const QString &name);
} // namespace files
