#include "FileDialogService.h"

#include "QtFileDialogService.h"
#include "foundation/modMisc.h"

#include <QFileInfo>

namespace {
std::shared_ptr<IFileDialogService> &installed() {
    static std::shared_ptr<IFileDialogService> service;
    return service;
}
} // namespace

IFileDialogService &fileDialogService() {
    if (!installed()) installed() = std::make_shared<QtFileDialogService>();
    return *installed();
}

void setFileDialogService(std::shared_ptr<IFileDialogService> service) {
    installed() = std::move(service);
}

std::vector<std::pair<QString, QString>> parseFilterString(const QString &filter) {
    std::vector<std::pair<QString, QString>> pairs;
    const QStringList parts = filter.split(QChar(0));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty() || !parts[i + 1].isEmpty())
            pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

QStringList toNameFilters(const std::vector<std::pair<QString, QString>> &filters,
                          bool captionsOnly) {
    QStringList list;
    for (const auto &[caption, patterns] : filters) {
        QStringList each;
        for (const QString &p : patterns.split(';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) each << p.trimmed();
        const QString shown = QStringLiteral(" (") + each.join(' ') + QLatin1Char(')');
        // The dialog hides the last parentheses: they are the patterns, never the caption's own.
        // Shown, a caption that already ends with its patterns, "Labels (*.lbw)", shows them
        // once.
        list << (!captionsOnly && caption.endsWith(shown) ? caption : caption + shown);
    }
    return list;
}

std::vector<std::pair<QString, QString>> parseBarFilterString(const QString &filter) {
    QString nul = filter;
    nul.replace(QLatin1Char('|'), QChar(0));
    return parseFilterString(nul);
}

QString withFilterExtension(const QString &path, const QString &patterns) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    const QString first = patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3) return path;
    const QString extension = first.mid(2);
    if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))) return path;
    return path + QLatin1Char('.') + extension;
}

std::vector<std::pair<QString, QString>>
localizedFilters(std::vector<std::pair<QString, QString>> filters) {
    for (auto &filter : filters) filter.first = modMisc::localize(filter.first);
    return filters;
}
