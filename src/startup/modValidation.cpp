/*
 * Checks at start-up that the shipped data files exist and that the embedded database backend is
 * available. Each check gives true when nothing is amiss and otherwise lets the answer to a
 * message decide.
 */
#include "modValidation.h"

#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "platform/ado/Backend.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

namespace modValidation {
namespace {
QString missingOf(const QStringList &paths) {
    QString report;
    for (const QString &path : paths)
        if (!modFileOperations::doesFileExist(path))
            report += QStringLiteral("\r\nmissing file ") + path;
    return report;
}
} // namespace

bool validateInstallation() {
    // After a No about the files, the data-access question is not asked.
    if (!checkRequiredFiles()) return false;
    return checkDataAccessComponents();
}

bool checkRequiredFiles() {
    // The three reports are joined into one text, so several missing files lead to a single
    // question.
    const QString report =
        getMissingSystemFiles() + getMissingWindowsFiles() + getMissingDataFiles();
    if (report.isEmpty()) return true;
    return modMSGFile::showSystemFilesMissingMsg(report);
}

bool checkDataAccessComponents() {
    if (ado::isEmbeddedBackendAvailable()) return true;
    return modMessages::showMDACMissingMsg();
}

QString getMissingSystemFiles() {
    return missingOf(getRequiredSystemFiles());
}
QString getMissingWindowsFiles() {
    return missingOf(getRequiredWindowsFiles());
}
QString getMissingDataFiles() {
    return missingOf(getRequiredDataFiles());
}

QStringList getRequiredSystemFiles() {
    return {};
}
QStringList getRequiredWindowsFiles() {
    return {};
}

QStringList getRequiredDataFiles() {
    return {modFilePaths::getStandardTemplateDBPath(), modFilePaths::getUccAIDBPath(),
            modFilePaths::getL10DBPath()};
}
} // namespace modValidation
