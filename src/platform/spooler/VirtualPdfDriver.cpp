#include "platform/spooler/VirtualPdfDriver.h"

#include "platform/spooler/MediaNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace spooler {

namespace {
OutputNotice &noticeSlot() {
    static OutputNotice notice;
    return notice;
}

// The papers of the PDF printer, without unprintable margins: a PDF page can be covered whole.
constexpr int kPaperNumbers[] = {1, 5, 7, 9, 11, 70};

class FileRawJob : public RawJobSink {
public:
    explicit FileRawJob(const QString &path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly); }
    ~FileRawJob() override {
        if (m_file.isOpen()) cancel();
    }
    bool write(const QByteArray &bytes) override {
        return m_file.isOpen() && m_file.write(bytes) == bytes.size();
    }
    bool finish() override {
        if (!m_file.isOpen()) return false;
        const bool ok = m_file.flush();
        m_file.close();
        if (ok) announceOutput(m_file.fileName());
        return ok;
    }
    void cancel() override {
        if (!m_file.isOpen()) return;
        m_file.close();
        m_file.remove();
    }

private:
    QFile m_file;
};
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
    QString base = QFileInfo(QString(title).replace(u'\\', u'/')).fileName().trimmed();
    if (base.endsWith(QLatin1String(".lbw"), Qt::CaseInsensitive)) base.chop(4);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Labelwright");
    const QDir folder(outputFolder());
    QString path = folder.filePath(base + extension);
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder.filePath(base + u'-' + QString::number(n) + extension);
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
    if (!QDir().mkpath(outputFolder())) return false;
    const QString target = outputPath(settings.title, QStringLiteral(".pdf"));
    if (!QFile::rename(pdfPath, target)) {
        if (!QFile::copy(pdfPath, target)) return false;
        QFile::remove(pdfPath);
    }
    announceOutput(target);
    return true;
}

std::unique_ptr<RawJobSink> VirtualPdfDriver::startRawJob(const QString &title) {
    if (!QDir().mkpath(outputFolder())) return nullptr;
    auto job = std::make_unique<FileRawJob>(outputPath(title, QStringLiteral(".prn")));
    if (!job->open()) return nullptr;
    return job;
}

} // namespace spooler
