/*
 * Makes a file in the system's temporary folder, or in the program's own when the system names
 * none, and keeps its path in m_filePath, the one piece of state. Both ways of renaming work out a
 * full target path and hand it to moveTo, which changes m_filePath only once the rename has
 * succeeded, so the destructor deletes the file under its current name.
 */
#include "clsTmpFile.h"

#include "modFileOperations.h"
#include "modFilePaths.h"

#include <QFile>
#include <cstdio>

clsTmpFile::clsTmpFile() {
    const QString systemTemp = modFileOperations::getSystemTempFolder();
    if (!systemTemp.isEmpty()) {
        m_filePath = modFileOperations::getTempFileName(systemTemp, QStringLiteral("lbw"));
        return;
    }
    const QString temp = modFilePaths::getTempFolder();
    if (!modFileOperations::doesFolderExist(temp)) modFileOperations::createFolder(temp);
    m_filePath = modFileOperations::getTempFileName(temp, QStringLiteral("lbw"));
}

clsTmpFile::~clsTmpFile() {
    deleteFile();
}

QString clsTmpFile::getFileName() const {
    return m_filePath;
}

void clsTmpFile::changeExtension(const QString &extension) {
    if (m_filePath.isEmpty()) return;
    // Without a slash lastIndexOf gives -1 and nameStart is 0. A dot before nameStart belongs to a
    // folder: in "/a.b/file" nameStart is 5 and dot is 2, so dot moves to the end and the
    // extension is appended instead of cutting the path at the folder.
    const qsizetype nameStart = m_filePath.lastIndexOf(u'/') + 1;
    qsizetype dot = m_filePath.lastIndexOf(u'.');
    if (dot < nameStart) dot = m_filePath.size();
    moveTo(m_filePath.left(dot) + QLatin1Char('.') + extension);
}

void clsTmpFile::renameFile(const QString &name) {
    if (m_filePath.isEmpty()) return;
    moveTo(modFileOperations::getFolderPath(m_filePath) + name);
}

bool clsTmpFile::deleteFile() {
    return modFileOperations::deleteFile(m_filePath);
}

void clsTmpFile::moveTo(const QString &path) {
    if (path == m_filePath) return;
    // One rename replaces a file of the new name; when it fails nothing has moved.
    if (::rename(QFile::encodeName(m_filePath).constData(), QFile::encodeName(path).constData()) ==
        0)
        m_filePath = path;
}
