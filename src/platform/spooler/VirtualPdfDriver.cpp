#include "platform/spooler/VirtualPdfDriver.h"

#include "platform/spooler/MediaNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace spooler {

namespace {
OutputNotice &noticeSlot() {
    static OutputNotice notice;
    return notice;
}

// The permissions of a new file of the user's: what the umask leaves of read and write for all.
// The umask is read from the process's status, since setting it to read it back would change it
// for a moment for every thread; where that cannot be read, only the owner may read the file.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return 0666 & ~mode_t(mask);
            }
    return 0600;
}

// Whether a name in the output folder is taken: by a file, a folder or a link, also one that leads
// nowhere (a new file is never made through a link).
bool isNameTaken(const QString &path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The base and the end of a name ("-1.pdf") as one name of at most the bytes a file system takes
// for a name: the base is shortened a whole character at a time to make room for the end.
QString fittedName(QString base, const QString &end) {
    while (!base.isEmpty() && QFile::encodeName(base + end).size() > NAME_MAX) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
    }
    return base + end;
}

// The papers of the PDF printer, without unprintable margins: a PDF page can be covered whole.
constexpr int kPaperNumbers[] = {1, 5, 7, 9, 11, 70};

// A file being written in the output folder under a temporary name ("" until placed): it takes its
// own name only when complete, so an interrupted or failed job leaves no incomplete file behind.
class PendingFile {
public:
    explicit PendingFile(const QString &folder)
        : m_file(QDir(folder).filePath(QStringLiteral(".labelwright-XXXXXX.part"))) {}
    ~PendingFile() { discard(); }
    bool open() {
        if (m_file.open()) return true;
        setJobFailure(m_file.errorString());
        return false;
    }
    bool isOpen() const { return m_file.isOpen(); }
    bool write(const QByteArray &bytes) {
        if (!m_file.isOpen()) return false;
        // Written straight to the file, so that a full disk is told by its own reason.
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n =
                ::write(m_file.handle(), bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else if (n < 0 && errno != EINTR) {
                setJobFailure(QString::fromLocal8Bit(std::strerror(errno)));
                m_failed = true;
                return false;
            }
        }
        return true;
    }
    // Completes the file and gives it the job's name; false, with the file removed, when it could
    // not be written whole.
    bool place(const QString &title, const QString &extension, QString &placed) {
        if (!m_file.isOpen()) return false;
        if (m_failed) {
            discard();
            return false;
        }
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
            setJobFailure(m_file.errorString());
            discard();
            return false;
        }
        // On the disk before it takes its name: a crash never leaves a named PDF cut short.
        if (::fsync(m_file.handle()) != 0) {
            setJobFailure(QString::fromLocal8Bit(std::strerror(errno)));
            discard();
            return false;
        }
        // A temporary file is made private to the user; the job's file is made as any other.
        ::fchmod(m_file.handle(), newFileMode());
        m_file.close();
        if (m_file.error() != QFileDevice::NoError) {
            setJobFailure(m_file.errorString());
            discard();
            return false;
        }
        // A name taken meanwhile is never overwritten: the next free one is tried.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString target = VirtualPdfDriver::outputPath(title, extension);
            if (m_file.rename(target)) {
                m_file.setAutoRemove(false);
                placed = target;
                return true;
            }
            if (!isNameTaken(target)) break;
        }
        setJobFailure(m_file.errorString());
        discard();
        return false;
    }
    void discard() {
        // A file never made (a folder that cannot be written) has nothing to remove.
        if (!m_file.autoRemove() || m_file.fileName().isEmpty()) return;
        m_file.close();
        m_file.remove();
    }

private:
    QTemporaryFile m_file;
    bool m_failed = false; // a write was refused: the file is never placed
};

class FileRawJob : public RawJobSink {
public:
    FileRawJob(const QString &folder, QString title) : m_file(folder), m_title(std::move(title)) {}
    bool open() { return m_file.open(); }
    bool write(const QByteArray &bytes) override { return !m_done && m_file.write(bytes); }
    bool finish() override {
        if (m_done) return false;
        m_done = true;
        QString placed;
        if (!m_file.place(m_title, QStringLiteral(".prn"), placed)) return false;
        announceOutput(placed);
        return true;
    }
    void cancel() override {
        m_done = true;
        m_file.discard();
    }

private:
    PendingFile m_file;
    QString m_title;
    bool m_done = false;
};

bool makeFolder() {
    if (QDir().mkpath(VirtualPdfDriver::outputFolder())) return true;
    setJobFailure(QStringLiteral("The folder %1 cannot be made.")
                      .arg(QDir::toNativeSeparators(VirtualPdfDriver::outputFolder())));
    return false;
}
} // namespace

void setOutputNotice(OutputNotice notice) {
    noticeSlot() = std::move(notice);
}

void announceOutput(const QString &path) {
    if (noticeSlot()) {
        noticeSlot()(path);
        return;
    }
    std::fprintf(stdout, "%s: %s\n", kPdfPrinterName.toUtf8().constData(),
                 QDir::toNativeSeparators(path).toUtf8().constData());
    std::fflush(stdout);
}

QString VirtualPdfDriver::outputFolder() {
    const QString folder = qEnvironmentVariable("LABELWRIGHT_PDF_DIR");
    return QFileInfo(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath();
}

QString VirtualPdfDriver::outputPath(const QString &title, const QString &extension) {
    // The name after the last "/": a backslash is a character of a name here.
    QString base = QFileInfo(title).fileName().trimmed();
    if (base.endsWith(QLatin1String(".lbw"), Qt::CaseInsensitive)) base.chop(4);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Labelwright");
    const QDir folder(outputFolder());
    QString path = folder.filePath(fittedName(base, extension));
    for (int n = 1; isNameTaken(path); ++n)
        path = folder.filePath(fittedName(base, u'-' + QString::number(n) + extension));
    return path;
}

QString VirtualPdfDriver::port() const {
    return QStringLiteral("file:") + outputFolder();
}

std::optional<Capabilities> VirtualPdfDriver::capabilities() const {
    Capabilities caps;
    for (int number : kPaperNumbers) {
        Paper p;
        p.number = number;
        p.media = mediaForPaperNumber(number);
        p.name = paperNameForMedia(p.media);
        mediaSize(p.media, p.width, p.length);
        caps.papers.append(p);
    }
    caps.bins.append(Bin{7, binNameForSource(u"auto"), QStringLiteral("auto")});
    caps.maxCopies = 1; // one file a job, as a PDF printer writes
    caps.resolutions = {300, 600};
    caps.defaultResolution = 300;
    caps.defaultPaper = 1;
    caps.defaultBin = 7;
    return caps;
}

bool VirtualPdfDriver::submitPdf(const QString &pdfPath, const JobSettings &settings) {
    if (!makeFolder()) return false;
    QFile source(pdfPath);
    if (!source.open(QIODevice::ReadOnly)) {
        setJobFailure(source.errorString());
        return false;
    }
    // Copied under a temporary name and named when whole: a full folder leaves no broken PDF.
    PendingFile copy(outputFolder());
    if (!copy.open()) return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            setJobFailure(source.errorString());
            return false;
        }
        if (!copy.write(chunk)) return false;
    }
    QString placed;
    if (!copy.place(settings.title, QStringLiteral(".pdf"), placed)) return false;
    source.close();
    QFile::remove(pdfPath);
    announceOutput(placed);
    return true;
}

std::unique_ptr<RawJobSink> VirtualPdfDriver::startRawJob(const QString &title) {
    if (!makeFolder()) return nullptr;
    auto job = std::make_unique<FileRawJob>(outputFolder(), title);
    if (!job->open()) return nullptr;
    return job;
}

} // namespace spooler
