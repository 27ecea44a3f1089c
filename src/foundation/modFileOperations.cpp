/*
 * Turns path texts and file-system calls into functions that answer with a flag, a number or a
 * text, so failure shows up as false, 0 or an empty value. The text helpers at the top (blank
 * trimming, search for the extension's dot) carry the name functions, and the name functions carry
 * the existence tests. Attributes travel as a small bit set: getFileAttributes builds it from the
 * permissions, the has... tests read it and setFileAttributes turns it back into permissions. No
 * state is kept here except the process's own current directory, which relative paths depend on.
 */
#include "modFileOperations.h"

#include "modFilePaths.h"
#include "modRegularFiles.h"
#include "platform/codepage/Cp1252.h"
#include "platform/files/CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <filesystem>

namespace modFileOperations {
namespace {
// The runtime's Trim: spaces only.
QString trimBlanks(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    // Text made of spaces alone ends with first equal to last, so the result is empty; the second
    // loop stops at first and cannot run past it.
    return text.mid(first, last - first);
}

bool isBlankText(const QString &text) {
    return trimBlanks(text).isEmpty();
}

// The position of the "." that starts the extension of the last path component, or -1.
qsizetype extensionDot(const QString &path) {
    // Without a "/" lastIndexOf gives -1, so the name starts at 0. The dot must lie beyond the
    // name's first character: in "a.b/c" the dot at 1 is before the name at 4, and in "/x/.rc" the
    // dot at 3 is the name's start, so both give -1.
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > nameStart ? dot : -1;
}

std::filesystem::path fsPath(const QString &path) {
    // The bytes handed over are UTF-8, which is what toStdString produces.
    return std::filesystem::path(path.toStdString());
}

const QString kInvalidCharacters = QStringLiteral("<>:*?\"/\\|");
constexpr int kLongestFileName = 231;
} // namespace

QString removeTrailingBackslash(const QString &path) {
    // One slash goes and no more, and "/" itself becomes "". Callers that must accept the root
    // folder therefore test for "/" before they call this.
    return path.endsWith(u'/') ? path.left(path.size() - 1) : path;
}

QString getFileName(const QString &path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString getFolderPath(const QString &path) {
    // A bare name has no "/", so -1 + 1 gives 0 and the folder is "".
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString getFileExtension(const QString &path) {
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : trimBlanks(path.mid(dot + 1)).toLower();
}

QString getNameWithoutExtension(const QString &name) {
    const QString trimmed = trimBlanks(name);
    const qsizetype dot = extensionDot(trimmed);
    return dot < 0 ? trimmed : trimmed.left(dot);
}

QString removeFileExtension(const QString &path) {
    // A dot with nothing but blanks after it is not taken as an extension here: "label." stays
    // "label.", while getNameWithoutExtension cuts the same text to "label".
    const QString trimmed = trimBlanks(path);
    if (trimmed.isEmpty()) return QString();
    const qsizetype dot = extensionDot(trimmed);
    if (dot < 0 || getFileExtension(trimmed).isEmpty()) return trimmed;
    return trimmed.left(dot);
}

QString escapeAmpersands(const QString &text) {
    // replace changes the string it is called on, so the work is done on a copy and the argument
    // stays as it was.
    return QString(text).replace(QStringLiteral("&"), QStringLiteral("&&"));
}

QString unescapeAmpersands(const QString &text) {
    // Pairs are taken from the left without overlap, so "&&&&" gives "&&". This undoes
    // escapeAmpersands, which doubles each "&".
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int32_t findText(int32_t start, const QString &sought, const QString &text) {
    // Positions count from 1 and indexOf counts from 0, hence the -1 going in and the +1 coming
    // out: "a" sought in "abca" from 2 is looked for from index 1, found at 3 and returned as 4. A
    // sought text of spaces alone counts as blank and gives 0 even when the text holds spaces.
    if (isBlankText(text) || isBlankText(sought) || start < 1) return 0;
    const qsizetype at = text.indexOf(sought, start - 1);
    return at < 0 ? 0 : static_cast<int32_t>(at + 1);
}

QString makeValidFileName(const QString &name, const QString &replacement) {
    QString valid = trimBlanks(name);
    if (valid.isEmpty()) return QString();
    for (const QChar c : kInvalidCharacters) valid.replace(c, replacement);
    return trimBlanks(valid).left(kLongestFileName);
}

bool isValidFileName(const QString &path, bool nameOnly) {
    // "/" is among the invalid characters, so a path with folders passes only with nameOnly set:
    // "docs/a.lbw" is valid as a name and invalid as a whole text.
    const QString text = nameOnly ? trimBlanks(getFileName(path)) : trimBlanks(path);
    if (text.isEmpty()) return false;
    for (const QChar c : kInvalidCharacters)
        if (findText(1, QString(c), text) > 0) return false;
    return true;
}

int32_t getFileAttributes(const QString &path) {
    const QFileInfo info(path);
    // A missing file reports attrNormal, so the attribute tests alone cannot tell it from an
    // ordinary writable file; ask for existence separately.
    if (path.isEmpty() || !info.exists()) return attrNormal;
    int32_t attributes = info.isDir() ? attrDirectory : 0;
    // Only the owner's write bit decides. A folder without it gives 16 + 1 = 17; a writable file
    // collects no bit at all and is reported as 128 instead of 0.
    if (!(info.permissions() & QFile::WriteOwner)) attributes |= attrReadOnly;
    return attributes == 0 ? attrNormal : attributes;
}

bool setFileAttributes(const QString &path, int32_t attributes) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QFile::Permissions permissions = QFile::permissions(path);
    // Read-only takes the write bits from everybody, but clearing it gives write access back to
    // the owner and the current user alone. Group and others do not regain what they had, so
    // setting and clearing is not a round trip. Of the attributes passed in, only the read-only
    // bit has an effect.
    constexpr QFile::Permissions writeBits =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    if (hasReadOnlyAttribute(attributes))
        permissions &= ~writeBits;
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    return QFile::setPermissions(path, permissions);
}

bool hasReadOnlyAttribute(int32_t attributes) {
    return (attributes & attrReadOnly) != 0;
}
bool hasDirectoryAttribute(int32_t attributes) {
    return (attributes & attrDirectory) != 0;
}
bool isNotDirectory(int32_t attributes) {
    return !hasDirectoryAttribute(attributes);
}

bool isRootLevelPath(const QString &path) {
    // For a path that begins with "//" the search starts behind these two, so the first component
    // is skipped as a host: "//host/share" leaves "share" and is root level. "/home" leaves "home"
    // and is too, while "/home/a" leaves "home/a" and is not.
    const qsizetype start = path.startsWith(QStringLiteral("//")) ? 2 : 0;
    const qsizetype slash = path.indexOf(u'/', start);
    const QString rest = slash < 0 ? path : path.mid(slash + 1);
    return !rest.contains(u'/');
}

bool doesFileExist(const QString &path) {
    // A trailing "/" is dropped first, so the name of a file with "/" after it still finds the
    // file.
    const QString p = removeTrailingBackslash(trimBlanks(path));
    if (p.isEmpty()) return false;
    const QFileInfo info(p);
    return info.exists() && !info.isDir();
}

bool doesFolderExist(const QString &path) {
    const QString trimmed = trimBlanks(path);
    // The root must keep its slash, since removing it would leave an empty path and "/" would
    // count as missing.
    const QString p = trimmed == QStringLiteral("/") ? trimmed : removeTrailingBackslash(trimmed);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

bool doesParentFolderExist(const QString &path) {
    // getFolderPath leaves a trailing "/" that doesFolderExist takes off again. A bare name yields
    // "" and so false; it is not looked up in the current directory.
    return doesFolderExist(getFolderPath(path));
}

bool isExistingFileReadOnly(const QString &path) {
    const QString p = removeTrailingBackslash(trimBlanks(path));
    return !p.isEmpty() && QFileInfo::exists(p) && hasReadOnlyAttribute(getFileAttributes(p));
}

bool isReadOnly(const QString &path) {
    return hasReadOnlyAttribute(getFileAttributes(path));
}

bool isShortFileName(const QString &path) {
    // The extension does not count towards the eight: "template.lbw" has 8 characters and passes.
    return doesFileExist(path) && getNameWithoutExtension(getFileName(path)).size() <= 8;
}

bool copyFileAPI(const QString &source, const QString &destination) {
    if (source.isEmpty() || destination.isEmpty() || !QFileInfo(source).isFile()) return false;
    std::error_code error;
    // The overload with an error_code reports file-system errors through it instead of throwing,
    // which keeps the promise that callers see only true or false.
    return std::filesystem::copy_file(fsPath(source), fsPath(destination),
                                      std::filesystem::copy_options::overwrite_existing, error) &&
           !error;
}

bool deleteSingleFile(const QString &path) {
    // std::filesystem::remove would also delete an empty folder, so folders are turned away first.
    // When nothing is there, remove returns false without an error, and so does this.
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    std::error_code error;
    return std::filesystem::remove(fsPath(path), error) && !error;
}

bool deleteFile(const QString &path) {
    if (!doesFileExist(path)) return false;
    // The outcome of clearing read-only is not examined; whether the file goes is decided by the
    // delete alone.
    setFileAttributes(path, attrNormal);
    return deleteSingleFile(path);
}

void deleteTemporaryFiles() {
    // The new files of saves that were stopped half way (the program killed): in the folders
    // of the settings and of the recent documents.
    QStringList folders = {modFilePaths::getUserDataFolder(), modFilePaths::getProgramDataFolder(),
                           modFilePaths::getTempFolder()};
    QFile recent(modFilePaths::getResolutionFilePath());
    if (recent.open(QIODevice::ReadOnly))
        for (const QByteArray &line : recent.readAll().split('\n'))
            if (const QString path = unescapeAmpersands(QString::fromUtf8(line).trimmed());
                !path.isEmpty())
                folders << QFileInfo(path).absolutePath();
    // Several recent documents often share a folder, and this keeps each folder to one sweep. When
    // the list cannot be opened, the three fixed folders are still swept.
    folders.removeDuplicates();
    for (const QString &folder : folders) files::removeStoppedWrites(folder);

    const QString temp = modFilePaths::getTempFolder();
    if (!doesFolderExist(temp)) return;
    const QDir folder(temp);
    // "$$*.*" matched every name beginning with "$$", with or without an extension.
    for (const QString &pattern : {QStringLiteral("$$*"), QStringLiteral("untitl*.lbw")})
        for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
            deleteSingleFile(folder.filePath(name));
}

QString getTempFileName(const QString &folder, const QString &prefix) {
    if (!doesFolderExist(folder)) return QString();
    const QString base = removeTrailingBackslash(folder) + QLatin1Char('/') + prefix.left(3);
    // The upper bound is exclusive, so numbers run from 1 to 0xFFFF. The step unique % 0xFFFF + 1
    // turns 5 into 6 and 0xFFFF into 1, so the loop tries every number once before it gives up.
    // Prefix "label" with 0x1A2B names the file "lab1A2B.tmp".
    quint32 unique = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (int tries = 0; tries < 0xFFFF; ++tries, unique = unique % 0xFFFF + 1) {
        const QString path = base + QString::number(unique, 16).toUpper() + QStringLiteral(".tmp");
        QFile file(path);
        // NewOnly makes the test for the name and its creation one step, so two programs cannot
        // both be given the same file. The file is closed when it goes out of scope and stays
        // behind empty for the caller.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFile::ReadOwner | QFile::WriteOwner))
            return path;
        // A failed open has two meanings: the name is taken, which calls for the next number, or
        // the folder refuses new files, where further tries would fail alike.
        if (QFileInfo::exists(path)) continue;
        return QString(); // the folder takes no new file
    }
    return QString();
}

bool writeBytesToFile(const QString &path, const QByteArray &bytes) {
    if (path.isEmpty()) return false;
    return files::replaceFile(path, bytes);
}

QByteArray readBytesFromFile(const QString &path) {
    QFile file(path);
    // An empty file gives the same result as one that could not be opened, so a caller that must
    // tell them apart has to test for existence too.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

void appendToFile(const QString &path, const QByteArray &bytes) {
    if (bytes.isEmpty() || path.isEmpty()) return;
    QString failure;
    files::appendToFile(path, bytes, failure);
}

QString readFileAsString(const QString &path) {
    return cp1252::toUnicode(readBytesFromFile(path));
}

bool createFolder(const QString &path) {
    const QString p = trimBlanks(path);
    return !p.isEmpty() && QDir().mkdir(p);
}

QString getExistingFolder(const QString &path) {
    // The root folder is "/" itself, not a folder with a trailing "/".
    const QString p = trimBlanks(path) == QStringLiteral("/")
                          ? QStringLiteral("/")
                          : trimBlanks(removeTrailingBackslash(path));
    // A blank or missing folder is replaced by the application folder, so the result is not proof
    // that the path passed in exists.
    if (p.isEmpty() || !doesFolderExist(p)) return modFilePaths::getApplicationFolder();
    return p;
}

QString getCurrentDirectory() {
    return QDir::currentPath();
}

void setCurrentDirectory(const QString &path) {
    QDir::setCurrent(path);
}

void ensureCurrentDirectory() {
    // A working folder that was deleted meanwhile fails this test, and the process moves to the
    // application folder so that relative paths have a base again.
    if (!doesFolderExist(getCurrentDirectory()))
        setCurrentDirectory(modFilePaths::getApplicationFolder());
}

QString getSystemTempFolder() {
    QString folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty()) folder = QStringLiteral("/tmp");
    folder = removeTrailingBackslash(folder);
    return doesFolderExist(folder) ? folder : QString();
}

bool shellExecute(quintptr, const QString &, const QString &file, const QString &, int32_t) {
    // The handler's own result is not examined, as with the platform call this replaces.
    QProcess::startDetached(QStringLiteral("xdg-open"), {file},
                            modFilePaths::getApplicationFolder());
    return true;
}
} // namespace modFileOperations
