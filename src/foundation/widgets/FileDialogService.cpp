/*
 * Hands out the one shared dialog service and turns filter texts and paths into the forms the
 * dialogs and their callers need. Filter texts become caption and pattern pairs, which are then
 * localized or written as Qt name filters. The database routine at the end runs the whole path: it
 * fills the request, runs the dialog, moves the working folder and settles the extension.
 */
#include "FileDialogService.h"

#include "QtFileDialogService.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "text/modL10.h"

#include <QFileInfo>
#include <exception>

namespace {
std::shared_ptr<IFileDialogService> &installed() {
    static std::shared_ptr<IFileDialogService> service;
    return service;
}
} // namespace

// Created on first use. Installing a null service drops the current one, so the next call makes
// the Qt dialogs again; a reference kept across an installation may dangle.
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
    // Steps by pairs: a caption without patterns at the end is dropped, and so is the empty pair
    // that closing NULs leave.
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
        // "*.jpg; *.jpeg" gives " (*.jpg *.jpeg)".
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
    // "*." alone is too short to name an extension; "*.*" passes here and is stopped by the
    // wildcard test below.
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

QString withoutFileExtension(const QString &path) {
    // Without a slash lastIndexOf gives -1, so the name starts at 0. The dot must lie beyond the
    // name's first character: ".mdb" stays whole, and in "/a.b/new" the dot at 2 is before the
    // name at 5.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > nameStart ? path.left(dot) : path;
}

void moveWorkingDirectory(const QString &path) {
    if (const auto preferences = modMisc::getPreferences())
        preferences->setWorkingDirectory(
            modFileOperations::removeTrailingBackslash(modFileOperations::getFolderPath(path)));
}

// Overwrites the caller's request except its owner. An exception gives the same empty text as a
// cancel.
QString getNewDatabaseFileName(SaveDialogRequest &dialog) {
    try {
        dialog.filters = localizedFilters(
            parseBarFilterString(QStringLiteral("Microsoft Access (*.mdb)|*.mdb")));
        dialog.title = modL10::localizeString(QStringLiteral("Save As..."));
        dialog.filterIndex = 1;
        const auto preferences = modMisc::getPreferences();
        dialog.startFolder = preferences ? preferences->getWorkingDirectory() : QString();
        dialog.overwritePrompt = true;
        dialog.fileName = QStringLiteral("new");
        const SaveDialogAnswer answer = fileDialogService().runSaveDialog(dialog);
        if (!answer.accepted || answer.fileName.isEmpty()) return QString();
        moveWorkingDirectory(answer.fileName);
        // "new.txt" becomes "new", then "new.mdb"; "a.mdb.mdb" becomes "a.mdb" and gets no second
        // ending.
        const QString name = withoutFileExtension(answer.fileName);
        return modFileOperations::getFileExtension(name) == QLatin1String("mdb")
                   ? name
                   : name + QStringLiteral(".mdb");
    } catch (const std::exception &) {
        return QString();
    }
}
