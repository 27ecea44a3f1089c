#include "platform/spooler/CupsDriver.h"

#include "platform/dynload/LazyLibrary.h"
#include "platform/spooler/JobFiles.h"
#include "platform/spooler/MediaNames.h"

#include <QFile>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cups/cups.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

// libcups is opened on the first printer question (platform/dynload).
namespace {
lazylib::Library &cupsLibrary() {
    static lazylib::Library library(LW_CUPS_SONAME);
    return library;
}
const lazylib::Declaration cupsLibraryDeclared(&cupsLibrary);
} // namespace
#define cupsAddOption LW_LAZY_SYMBOL(cupsLibrary(), cupsAddOption)
#define cupsCancelJob2 LW_LAZY_SYMBOL(cupsLibrary(), cupsCancelJob2)
#define cupsCopyDestInfo LW_LAZY_SYMBOL(cupsLibrary(), cupsCopyDestInfo)
#define cupsCreateJob LW_LAZY_SYMBOL(cupsLibrary(), cupsCreateJob)
#define cupsEncryption LW_LAZY_SYMBOL(cupsLibrary(), cupsEncryption)
#define cupsFindDestDefault LW_LAZY_SYMBOL(cupsLibrary(), cupsFindDestDefault)
#define cupsFindDestSupported LW_LAZY_SYMBOL(cupsLibrary(), cupsFindDestSupported)
#define cupsFinishDocument LW_LAZY_SYMBOL(cupsLibrary(), cupsFinishDocument)
#define cupsFreeDestInfo LW_LAZY_SYMBOL(cupsLibrary(), cupsFreeDestInfo)
#define cupsFreeDests LW_LAZY_SYMBOL(cupsLibrary(), cupsFreeDests)
#define cupsFreeOptions LW_LAZY_SYMBOL(cupsLibrary(), cupsFreeOptions)
#define cupsGetDestMediaByIndex LW_LAZY_SYMBOL(cupsLibrary(), cupsGetDestMediaByIndex)
#define cupsGetDestMediaCount LW_LAZY_SYMBOL(cupsLibrary(), cupsGetDestMediaCount)
#define cupsGetDestMediaDefault LW_LAZY_SYMBOL(cupsLibrary(), cupsGetDestMediaDefault)
#define cupsGetDests2 LW_LAZY_SYMBOL(cupsLibrary(), cupsGetDests2)
#define cupsGetFd LW_LAZY_SYMBOL(cupsLibrary(), cupsGetFd)
#define cupsGetNamedDest LW_LAZY_SYMBOL(cupsLibrary(), cupsGetNamedDest)
#define cupsGetOption LW_LAZY_SYMBOL(cupsLibrary(), cupsGetOption)
#define cupsLastErrorString LW_LAZY_SYMBOL(cupsLibrary(), cupsLastErrorString)
#define cupsLocalizeDestMedia LW_LAZY_SYMBOL(cupsLibrary(), cupsLocalizeDestMedia)
#define cupsLocalizeDestValue LW_LAZY_SYMBOL(cupsLibrary(), cupsLocalizeDestValue)
#define cupsServer LW_LAZY_SYMBOL(cupsLibrary(), cupsServer)
#define cupsSetServer LW_LAZY_SYMBOL(cupsLibrary(), cupsSetServer)
#define cupsStartDocument LW_LAZY_SYMBOL(cupsLibrary(), cupsStartDocument)
#define cupsWriteRequestData LW_LAZY_SYMBOL(cupsLibrary(), cupsWriteRequestData)
#define httpClose LW_LAZY_SYMBOL(cupsLibrary(), httpClose)
#define httpConnect2 LW_LAZY_SYMBOL(cupsLibrary(), httpConnect2)
#define ippGetCount LW_LAZY_SYMBOL(cupsLibrary(), ippGetCount)
#define ippGetRange LW_LAZY_SYMBOL(cupsLibrary(), ippGetRange)
#define ippGetResolution LW_LAZY_SYMBOL(cupsLibrary(), ippGetResolution)
#define ippGetString LW_LAZY_SYMBOL(cupsLibrary(), ippGetString)
#define ippPort LW_LAZY_SYMBOL(cupsLibrary(), ippPort)

namespace spooler {

namespace {
// A connection of its own for each job, so a job being written never shares the default
// connection with the questions asked meanwhile.
struct Connection {
    http_t *http = nullptr;
    Connection() {
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                            nullptr);
    }
    ~Connection() {
        if (http) httpClose(http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
};

struct Dest {
    cups_dest_t *dest = nullptr;
    cups_dinfo_t *info = nullptr;
    explicit Dest(const QString &name) {
        dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
        if (dest) info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    }
    ~Dest() {
        if (info) cupsFreeDestInfo(info);
        if (dest) cupsFreeDests(1, dest);
    }
    Dest(const Dest &) = delete;
    Dest &operator=(const Dest &) = delete;
};

// libcups names the variant of a size printed to the edges after the size with "_borderless"
// added, and a queue whose driver description prints every size to the edges lists only those:
// the printer's own media name (the one its "media-supported" lists and a job asks for) is the
// size's.
QString mediaNameOf(const char *key) {
    static const QLatin1String kBorderless("_borderless");
    QString media = QString::fromUtf8(key);
    if (media.endsWith(kBorderless)) media.chop(kBorderless.size());
    return media;
}

// The server's own words for the request that failed last.
void noteServerFailure() {
    setJobFailure(QString::fromUtf8(cupsLastErrorString()));
}

// The jobs created and not yet finished or cancelled, by job id, with their queue: the ones a
// signal that ends the program cancels.
std::mutex &openJobsLock() {
    static std::mutex lock;
    return lock;
}
std::map<int, std::string> &openJobs() {
    static std::map<int, std::string> jobs;
    return jobs;
}
// Set once a signal that ends the program has come: no job is started after it. Jobs are
// created under the start lock, so the signal's cancelling waits for a job being created and
// finds it among the open ones.
std::atomic<bool> g_ending{false};
std::mutex &jobStartLock() {
    static std::mutex lock;
    return lock;
}
void noteOpenJob(int job, const QString &queue) {
    const std::lock_guard guard(openJobsLock());
    openJobs()[job] = queue.toStdString();
}
void forgetOpenJob(int job) {
    const std::lock_guard guard(openJobsLock());
    openJobs().erase(job);
}

// Cancels the job over a connection of its own: the job's own connection may be in the middle
// of sending its document, and finishing that document would hand the part sent to the printer.
// A server too busy to answer is asked again, a few times.
void cancelJob(const std::string &queue, int job) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Connection c;
        if (!c.http) continue;
        const ipp_status_t status = cupsCancelJob2(c.http, queue.c_str(), job, 0);
        if (status < IPP_STATUS_ERROR_INTERNAL) break; // done, or nothing left to cancel
    }
    forgetOpenJob(job);
}

QString ippQualityFor(int printQuality) {
    switch (printQuality) {
    case -1: // draft
    case -2: // low
        return QStringLiteral("3");
    case -3: // medium
        return QStringLiteral("4");
    case -4: // high
        return QStringLiteral("5");
    default:
        return {};
    }
}

class CupsRawJob : public RawJobSink {
public:
    CupsRawJob(QString queue, std::unique_ptr<Connection> connection, int jobId)
        : m_queue(std::move(queue)), m_connection(std::move(connection)), m_jobId(jobId) {}
    ~CupsRawJob() override {
        if (!m_done) cancel();
    }
    bool write(const QByteArray &bytes) override {
        if (m_done) return false;
        if (bytes.isEmpty()) return true;
        if (cupsWriteRequestData(m_connection->http, bytes.constData(), size_t(bytes.size())) ==
            HTTP_STATUS_CONTINUE)
            return true;
        noteServerFailure();
        return false;
    }
    bool finish() override {
        if (m_done) return false;
        m_done = true;
        if (cupsFinishDocument(m_connection->http, m_queue.toUtf8().constData()) == IPP_STATUS_OK) {
            forgetOpenJob(m_jobId);
            return true;
        }
        // A job the server did not take whole is cancelled, never left waiting for its data.
        noteServerFailure();
        cancelJob(m_queue.toStdString(), m_jobId);
        return false;
    }
    void cancel() override {
        if (m_done) return;
        m_done = true;
        // The document is never finished: the server drops the job and what it received.
        cancelJob(m_queue.toStdString(), m_jobId);
        m_connection.reset();
    }

private:
    QString m_queue;
    std::unique_ptr<Connection> m_connection;
    int m_jobId;
    bool m_done = false;
};

// Starts a job with one document of the format; the connection is handed back for writing.
int startJob(Connection &c, const QString &queue, const QString &title, const char *format,
             int numOptions, cups_option_t *options) {
    if (!c.http) {
        noteServerFailure();
        return 0;
    }
    const QByteArray q = queue.toUtf8(), t = title.toUtf8();
    std::unique_lock starting(jobStartLock());
    if (g_ending) {
        setJobFailure(QStringLiteral("The program is ending."));
        return 0;
    }
    const int job = cupsCreateJob(c.http, q.constData(), t.constData(), numOptions, options);
    if (job <= 0) {
        noteServerFailure();
        return 0;
    }
    noteOpenJob(job, queue);
    starting.unlock();
    if (cupsStartDocument(c.http, q.constData(), job, t.constData(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
        noteServerFailure();
        cancelJob(q.toStdString(), job);
        return 0;
    }
    return job;
}
} // namespace

CupsDriver::CupsDriver(QString name, QString deviceUri, QString makeAndModel)
    : m_name(std::move(name)), m_deviceUri(std::move(deviceUri)),
      m_makeAndModel(std::move(makeAndModel)) {}

std::vector<std::shared_ptr<PrinterDriver>> CupsDriver::queues(QString &defaultName) {
    // Follow CUPS_SERVER as it is now, not as it was at the first call.
    cupsSetServer(nullptr);
    std::vector<std::shared_ptr<PrinterDriver>> result;
    defaultName.clear();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &d = dests[i];
        if (d.instance) continue; // instances are option sets of a queue, not printers
        const auto option = [&](const char *key) {
            return QString::fromUtf8(cupsGetOption(key, d.num_options, d.options));
        };
        result.push_back(std::make_shared<CupsDriver>(
            QString::fromUtf8(d.name), option("device-uri"), option("printer-make-and-model")));
        if (d.is_default) defaultName = QString::fromUtf8(d.name);
    }
    cupsFreeDests(count, dests);
    return result;
}

QString CupsDriver::nickName() const {
    if (m_nickName) return *m_nickName;
    // The queue's driver description, as the server hands it out; a queue without one (an
    // IPP queue with no description) has no nickname.
    QString nick;
    QTemporaryFile f;
    const QByteArray resource = "/printers/" + m_name.toUtf8() + ".ppd";
    if (f.open() &&
        cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), f.handle()) == HTTP_STATUS_OK) {
        f.seek(0);
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            if (line.startsWith("*NickName:")) {
                QByteArray v = line.mid(10).trimmed();
                if (v.startsWith('"')) v = v.mid(1);
                if (v.endsWith('"')) v.chop(1);
                nick = QString::fromLatin1(v);
                break;
            }
        }
    }
    m_nickName = nick;
    return nick;
}

bool CupsDriver::isReachable() const {
    cupsSetServer(nullptr);
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), nullptr);
    if (!dest) return false;
    cupsFreeDests(1, dest);
    return true;
}

std::optional<Capabilities> CupsDriver::capabilities() const {
    if (m_capabilities) return m_capabilities;
    Dest d(m_name);
    if (!d.dest || !d.info) return std::nullopt;
    http_t *http = CUPS_HTTP_DEFAULT;
    Capabilities caps;

    // Papers: each size once, its bordered form (the margins the printer needs) preferred.
    const int count = cupsGetDestMediaCount(http, d.dest, d.info, CUPS_MEDIA_FLAGS_DEFAULT);
    QSet<int> numbers;
    int nextCustom = kFirstCustomNumber;
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(http, d.dest, d.info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        const QString media = mediaNameOf(size.media);
        auto same = std::find_if(caps.papers.begin(), caps.papers.end(), [&](const Paper &p) {
            return p.media == media || (p.width == size.width && p.length == size.length);
        });
        const bool bordered = size.left || size.right || size.top || size.bottom;
        if (same != caps.papers.end()) {
            if (bordered && !(same->left || same->right || same->top || same->bottom)) {
                same->left = size.left, same->right = size.right;
                same->top = size.top, same->bottom = size.bottom;
            }
            continue;
        }
        Paper p;
        p.media = media;
        p.width = size.width;
        p.length = size.length;
        p.left = size.left, p.right = size.right, p.top = size.top, p.bottom = size.bottom;
        const char *localized =
            cupsLocalizeDestMedia(http, d.dest, d.info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
        p.name = localized && *localized ? QString::fromUtf8(localized) : paperNameForMedia(media);
        p.number = paperNumberForMedia(media);
        if (p.number == 0 || numbers.contains(p.number)) {
            while (numbers.contains(nextCustom)) ++nextCustom;
            p.number = nextCustom++;
        }
        numbers.insert(p.number);
        caps.papers.append(p);
    }
    // The queue's default media. libcups's own default asks the destination's "media" option,
    // which queues on a server do not carry, and then falls back to Letter, A4 or the first size.
    if (ipp_attribute_t *a = cupsFindDestDefault(http, d.dest, d.info, "media")) {
        const QString media = QString::fromUtf8(ippGetString(a, 0, nullptr));
        for (const Paper &p : caps.papers)
            if (p.media == media) {
                caps.defaultPaper = p.number;
                break;
            }
    }
    cups_size_t def{};
    if (!caps.defaultPaper &&
        cupsGetDestMediaDefault(http, d.dest, d.info, CUPS_MEDIA_FLAGS_DEFAULT, &def)) {
        for (const Paper &p : caps.papers)
            if (p.media == mediaNameOf(def.media) ||
                (p.width == def.width && p.length == def.length)) {
                caps.defaultPaper = p.number;
                break;
            }
    }

    // Bins.
    QSet<int> binNumbers;
    int nextBin = kFirstCustomNumber;
    if (ipp_attribute_t *a = cupsFindDestSupported(http, d.dest, d.info, "media-source")) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            Bin b;
            b.keyword = QString::fromUtf8(ippGetString(a, i, nullptr));
            const char *localized = cupsLocalizeDestValue(http, d.dest, d.info, "media-source",
                                                          ippGetString(a, i, nullptr));
            b.name = localized && *localized && b.keyword != QString::fromUtf8(localized)
                         ? QString::fromUtf8(localized)
                         : binNameForSource(b.keyword);
            b.number = binNumberForSource(b.keyword);
            if (b.number == 0 || binNumbers.contains(b.number)) {
                while (binNumbers.contains(nextBin)) ++nextBin;
                b.number = nextBin++;
            }
            binNumbers.insert(b.number);
            caps.bins.append(b);
        }
    }
    if (ipp_attribute_t *a = cupsFindDestDefault(http, d.dest, d.info, "media-source")) {
        const QString keyword = QString::fromUtf8(ippGetString(a, 0, nullptr));
        for (const Bin &b : caps.bins)
            if (b.keyword == keyword) caps.defaultBin = b.number;
    }

    if (ipp_attribute_t *a = cupsFindDestSupported(http, d.dest, d.info, "copies")) {
        int upper = 1;
        const int lower = ippGetRange(a, 0, &upper);
        caps.maxCopies = std::max({1, lower, upper});
    }
    if (ipp_attribute_t *a = cupsFindDestSupported(http, d.dest, d.info, "sides")) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            const QByteArray sides = ippGetString(a, i, nullptr);
            if (sides == "two-sided-long-edge") caps.duplexLongEdge = true;
            if (sides == "two-sided-short-edge") caps.duplexShortEdge = true;
        }
    }
    const auto dpi = [](ipp_attribute_t *a, int i) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(a, i, &y, &units);
        return units == IPP_RES_PER_CM ? int(std::lround(x * 2.54)) : x;
    };
    if (ipp_attribute_t *a = cupsFindDestSupported(http, d.dest, d.info, "printer-resolution"))
        for (int i = 0; i < ippGetCount(a); ++i) caps.resolutions.append(dpi(a, i));
    if (ipp_attribute_t *a = cupsFindDestDefault(http, d.dest, d.info, "printer-resolution"))
        caps.defaultResolution = dpi(a, 0);
    if (caps.defaultResolution <= 0 && caps.resolutions.size() == 1)
        caps.defaultResolution = caps.resolutions.first();

    m_capabilities = caps;
    return caps;
}

bool CupsDriver::submitPdf(const QString &pdfPath, const JobSettings &settings) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        setJobFailure(file.errorString());
        return false;
    }
    const std::optional<Capabilities> caps = capabilities();

    cups_option_t *options = nullptr;
    int n = 0;
    const auto add = [&](const char *name, const QString &value) {
        if (!value.isEmpty()) n = cupsAddOption(name, value.toUtf8().constData(), n, &options);
    };
    add("copies", QString::number(std::max(1, settings.copies)));
    if (caps) {
        for (const Paper &p : caps->papers)
            if (p.number == settings.paperNumber) add("media", p.media);
        for (const Bin &b : caps->bins)
            if (b.number == settings.binNumber) add("media-source", b.keyword);
    }
    if (settings.duplex == 2)
        add("sides", QStringLiteral("two-sided-long-edge"));
    else if (settings.duplex == 3)
        add("sides", QStringLiteral("two-sided-short-edge"));
    else
        add("sides", QStringLiteral("one-sided"));
    add("print-quality", ippQualityFor(settings.printQuality));
    if (settings.printQuality > 0)
        add("printer-resolution", QString::number(settings.printQuality) + QStringLiteral("dpi"));

    Connection c;
    const int job = startJob(c, m_name, settings.title, CUPS_FORMAT_PDF, n, options);
    cupsFreeOptions(n, options);
    if (job <= 0) return false;
    bool ok = true;
    while (ok && !file.atEnd()) {
        const QByteArray chunk = file.read(65536);
        if (file.error() != QFileDevice::NoError) {
            setJobFailure(file.errorString());
            ok = false;
        } else if (cupsWriteRequestData(c.http, chunk.constData(), size_t(chunk.size())) !=
                   HTTP_STATUS_CONTINUE) {
            noteServerFailure();
            ok = false;
        }
    }
    // A document not sent whole is never finished (the part sent would print): the job is
    // cancelled; so is one the server did not take.
    const bool finished =
        ok && cupsFinishDocument(c.http, m_name.toUtf8().constData()) == IPP_STATUS_OK;
    if (ok && !finished) noteServerFailure();
    if (finished)
        forgetOpenJob(job);
    else
        cancelJob(m_name.toStdString(), job);
    return finished;
}

std::unique_ptr<RawJobSink> CupsDriver::startRawJob(const QString &title) {
    auto c = std::make_unique<Connection>();
    const int job = startJob(*c, m_name, title, CUPS_FORMAT_RAW, 0, nullptr);
    if (job <= 0) return nullptr;
    return std::make_unique<CupsRawJob>(m_name, std::move(c), job);
}

} // namespace spooler

namespace spooler {

namespace {
int g_signalPipe[2] = {-1, -1};

void onEndingSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalPipe[1], &number, 1);
    errno = saved;
}

// Waits for a signal the handler passed on, cancels the open jobs and removes the files of jobs
// being drawn, then lets the signal end the program as it would have without a handler.
void cancelJobsWhenSignalled() {
    unsigned char number = 0;
    while (true) {
        const ssize_t n = ::read(g_signalPipe[0], &number, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return;
    }
    // No job starts from now on; one being created is waited for.
    g_ending = true;
    // Nor is anything of a job being drawn left on the disk.
    removeJobFilesForEnding();
    { const std::lock_guard started(jobStartLock()); }
    std::map<int, std::string> jobs;
    {
        const std::lock_guard guard(openJobsLock());
        jobs = openJobs();
    }
    for (const auto &[job, queue] : jobs) cancelJob(queue, job);
    const int signal = number;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
}
} // namespace

bool cancelJobsOnEndingSignals() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        if (::pipe2(g_signalPipe, O_CLOEXEC) != 0) return;
        std::thread(cancelJobsWhenSignalled).detach();
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
        installed = true;
    });
    return installed;
}

} // namespace spooler
