/*
 * Works out where the programs' files lie and fills the writable Data tree from the shipped one.
 * Two roots carry everything: the application folder, with the shipped tree below it, and the Data
 * folder chosen by environment variables. The named folders and files are then built on the second
 * root as text, without a look at the disk. prepareDataFolder is what creates folders, so it has
 * to run before code that expects to write into them.
 */
#include "modFilePaths.h"

#include "modFontConfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace modFilePaths {
namespace {
QString withoutTrailingSlash(QString path) {
    // A root given as "/" becomes "", so the "/Data" joined on later gives "/Data" and not
    // "//Data".
    if (path.endsWith(u'/')) path.chop(1);
    return path;
}
} // namespace

QString getApplicationFolder() {
    // applicationDirPath needs the application object. useShippedFontConfiguration is called
    // before there is one, so it gets its path through the link in /proc below.
    if (QCoreApplication::instance())
        return withoutTrailingSlash(QCoreApplication::applicationDirPath());
    // Before the application object exists (and in tests without one) the kernel knows.
    return withoutTrailingSlash(
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString getShippedDataFolder() {
    return getApplicationFolder() + QStringLiteral("/Data");
}

QString getDataFolder() {
    const QString home = qEnvironmentVariable("LABELWRIGHT_HOME");
    // With LABELWRIGHT_HOME set to "/srv/lw/" the result is "/srv/lw/Data", with no "labelwright"
    // folder between; that level is added only under the shared data folders.
    if (!home.isEmpty()) return withoutTrailingSlash(home) + QStringLiteral("/Data");
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return withoutTrailingSlash(base) + QStringLiteral("/labelwright/Data");
}

bool useShippedFontConfiguration() {
    const QString shipped = getShippedDataFolder() + QStringLiteral("/fonts.conf");
    // A configuration chosen from outside is left alone, and the answer tells only whether it is
    // the shipped file. On a second call the variable set by the first is found here, so the
    // answer stays true.
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        return QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")) == QFileInfo(shipped);
    if (!QFileInfo(shipped).isFile()) return false;
    // The variable holds for this process and for the programs it starts later, so it must be set
    // before the font library reads its configuration.
    return qputenv("FONTCONFIG_FILE", QFile::encodeName(shipped));
}

bool prepareDataFolder() {
    const QString shipped = getShippedDataFolder();
    const QString target = getDataFolder();
    // The target is made before the comparison below, because canonicalFilePath is empty for a
    // path that does not exist. Without a shipped tree an empty Data folder is a sufficient
    // result.
    bool ok = QDir().mkpath(target);
    if (!ok || !QFileInfo(shipped).isDir()) return ok;
    // Both can be one folder, for instance when LABELWRIGHT_HOME names the application folder;
    // there is nothing to copy then.
    if (QFileInfo(shipped).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return ok;
    const QDir source(shipped);
    // ".keep" files only hold empty folders in the source tree.
    QDirIterator it(shipped, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // The place below the shipped root is kept: "Data/User Data/x.ini" there becomes "User
        // Data/x.ini" under the target.
        const QString copy = target + QLatin1Char('/') + source.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            // The call stands before "&& ok" so that it still runs after an earlier failure: one
            // bad entry does not stop the rest, yet the final result stays false.
            ok = QDir().mkpath(copy) && ok;
        } else if (entry.fileName() != QStringLiteral(".keep") && !QFileInfo::exists(copy)) {
            // The shipped tree may be read-only; the copy is the user's to change.
            ok = QFile::copy(entry.filePath(), copy) &&
                 QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner) && ok;
        }
    }
    return ok;
}

QString getUserDataFolder() {
    // Like the functions after it, this only joins names; a returned path need not exist.
    return getDataFolder() + QStringLiteral("/User Data");
}
QString getProgramDataFolder() {
    return getDataFolder() + QStringLiteral("/Program Data");
}
QString getDatabasesFolder() {
    return getDataFolder() + QStringLiteral("/Databases");
}
QString getClipArtFolder() {
    return getDataFolder() + QStringLiteral("/Clip Art");
}
QString getSymbolsFolder() {
    return getDataFolder() + QStringLiteral("/Symbols");
}
QString getSamplesFolder() {
    return getDataFolder() + QStringLiteral("/Samples");
}
QString getTempFolder() {
    return getDataFolder() + QStringLiteral("/Temp");
}
QString getLanguagesFolder() {
    return getProgramDataFolder() + QStringLiteral("/Language");
}
QString getPreferencesFilePath() {
    return getUserDataFolder() + QStringLiteral("/lbw.ini");
}
QString getResolutionFilePath() {
    return getUserDataFolder() + QStringLiteral("/res.lbi");
}
QString getStandardTemplateDBPath() {
    return getProgramDataFolder() + QStringLiteral("/lbwdb.mdb");
}
QString getCustomTemplateDBPath() {
    return getProgramDataFolder() + QStringLiteral("/lbwcusdb.mdb");
}
QString getL10DBPath() {
    return getProgramDataFolder() + QStringLiteral("/lbwL10.mdb");
}
QString getUccAIDBPath() {
    return getProgramDataFolder() + QStringLiteral("/lbw.mdb");
}
QString getSampleDBPath() {
    return getDatabasesFolder() + QStringLiteral("/LabelwrightSample.mdb");
}
QString getDefaultWorkingDirectory() {
    return getDataFolder();
}
} // namespace modFilePaths
