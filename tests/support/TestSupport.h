// Helpers every suite may use: where the sources and fixtures are, and a scratch folder.
#pragma once
#include "WaitBounds.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <sys/resource.h>

namespace lwtest {
// The source tree (fixtures live beside their tests under tests/<folder>/).
QString sourceDir();
// A fixture file below tests/: fixturePath("foundation/fixtures/a.lbw").
QString fixturePath(const QString &relative);
// A file or folder that the build names to a test program by its path from the program's folder
// (lw_test_paths), made whole: buildPath(LW_SAMPLE_DB_PATH).
QString buildPath(const char *fromProgram);
// The temporary LABELWRIGHT_HOME of this test process (created before any test runs).
QString homeDir();
// One column of the sample database's records, in record order, read from the text the database
// is built from (data/sample/LabelwrightSample.tsv): sampleColumn(8) are the phone numbers.
QStringList sampleColumn(int column);

// Turns of the event loop until the condition holds, at most timeoutMs: whether it held. For
// what the program does in a later turn (a refresh asked for), where a fixed wait would guess.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = kStateWaitMs);

// A user's locale for the length of a scope, both Qt's default locale and the C library's
// (LC_ALL), so that a number written or read through either (QString::arg, printf, strtod)
// would follow it. A locale the machine lacks fails the test that asked for it.
class ScopedLocale {
public:
    explicit ScopedLocale(const char *name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_savedQt;
    std::string m_savedC;
};

// A limit on the size of the files this process writes, for the length of a scope: a write past
// it fails (EFBIG, as a full disk fails with ENOSPC) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};
// The most heap memory held at once while it lives, beyond what was held when it began. It is
// counted through the address sanitizer's allocation hooks: available() is false in a build
// without it. One at a time.
class HeapPeak {
public:
    static bool available();
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak &) = delete;
    HeapPeak &operator=(const HeapPeak &) = delete;
    long long bytes() const;
    // The heap memory held now beyond what was held when it began (what it allocated and has
    // not freed, less what it freed of memory held before).
    long long heldBytes() const;
};
} // namespace lwtest

// Readable failure output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) {
    *os << '"' << b.toStdString() << '"';
}
