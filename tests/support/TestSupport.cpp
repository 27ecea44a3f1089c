/*
 * Gives the tests their paths, the sample data, an event-loop wait, and scoped changes to
 * process-wide state. The scoped classes save the old setting in the constructor and put it back
 * in the destructor, so they should be nested, not interleaved. HeapPeak instead counts in
 * variables shared by the whole file, fed by sanitizer hooks when the build has them.
 */
#include "TestSupport.h"

#include "foundation/modFilePaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <atomic>
#include <clocale>
#include <gtest/gtest.h>

namespace lwtest {
QString sourceDir() {
    return QString::fromLocal8Bit(qgetenv("LW_SOURCE_DIR"));
}
bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QStringList sampleColumn(int column) {
    QFile file(sourceDir() + QStringLiteral("/data/sample/LabelwrightSample.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QStringList values;
    bool header = true;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
        if (header) {
            header = false;
            continue;
        }
        // value() gives an empty string for a missing column, so the list keeps one entry per
        // record.
        values << line.split(QLatin1Char('\t')).value(column);
    }
    return values;
}
QString fixturePath(const QString &relative) {
    return sourceDir() + "/tests/" + relative;
}
QString buildPath(const char *fromProgram) {
    return QDir::cleanPath(
        QDir(modFilePaths::getApplicationFolder()).filePath(QString::fromLocal8Bit(fromProgram)));
}
QString homeDir() {
    return QString::fromLocal8Bit(qgetenv("LABELWRIGHT_HOME"));
}

// The name is copied into a string because a later setlocale call may overwrite the buffer it
// returns.
ScopedLocale::ScopedLocale(const char *name) : m_savedC(std::setlocale(LC_ALL, nullptr)) {
    // "de_DE.UTF-8" names the C library's locale; Qt takes the part before the dot.
    QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    if (!std::setlocale(LC_ALL, name)) ADD_FAILURE() << "the locale " << name << " is missing";
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limit = m_saved;
    // Only the soft limit changes, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "no file-size limit";
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                              void (*)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *);
}
namespace {
std::atomic<bool> counting{false};
std::atomic<long long> held{0}, peak{0};

void allocated(const volatile void *, size_t size) {
    if (!counting) return;
    const long long now = held += (long long)size;
    long long top = peak;
    // A failed exchange reloads top, so the loop ends once this thread has stored its total or
    // another has stored a higher one.
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
}
void freed(const volatile void *pointer) {
    // Memory allocated before counting began is subtracted too: freeing 100 such bytes first
    // leaves held at -100 and peak at 0.
    if (counting && pointer) held -= (long long)__sanitizer_get_allocated_size(pointer);
}
} // namespace

bool HeapPeak::available() {
    // The static installs the hooks once per process; they stay in place, and counting switches
    // their work on and off.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(allocated, freed) != 0;
    return installed;
}
HeapPeak::HeapPeak() {
    // The totals are cleared before counting starts, so the hooks add to fresh values.
    held = 0;
    peak = 0;
    counting = available();
}
HeapPeak::~HeapPeak() {
    counting = false;
}
long long HeapPeak::bytes() const {
    return peak;
}
long long HeapPeak::heldBytes() const {
    return held;
}
#else
// Without the hooks the totals below are a constant 0, which means not measured.
bool HeapPeak::available() {
    return false;
}
HeapPeak::HeapPeak() = default;
HeapPeak::~HeapPeak() = default;
long long HeapPeak::bytes() const {
    return 0;
}
long long HeapPeak::heldBytes() const {
    return 0;
}
#endif

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, m_savedC.c_str());
    QLocale::setDefault(m_savedQt);
}
} // namespace lwtest
