// The programs' one layer over the file system: path texts, existence and attribute tests,
// copying and deleting, whole-file reading and writing, the temporary folder and the clean-up
// of the Temp folder. Paths use "/"; folders are handled without a trailing "/" except in
// getFolderPath. No operation lets an error reach its caller.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace modFileOperations {
// File attributes as the callers test them.
enum : int32_t { attrReadOnly = 1, attrDirectory = 16, attrNormal = 128 };

// Path texts (no file-system access). Blanks are spaces.
QString removeTrailingBackslash(const QString &path); // one trailing "/" only, no trimming
QString getFileName(const QString &path);             // after the last "/"
QString getFolderPath(const QString &path);           // up to and including the last "/"
// The extension of the last path component: after its last "." (a leading "." of a hidden
// file's name starts no extension), trimmed, in lower case; "" when there is none.
QString getFileExtension(const QString &path);
QString getNameWithoutExtension(const QString &name);
QString removeFileExtension(const QString &path);
QString escapeAmpersands(const QString &text);
QString unescapeAmpersands(const QString &text);
// Position (from 1) of sought in text at or after start; 0 when either is blank or not found.
int32_t findText(int32_t start, const QString &sought, const QString &text);
// The name trimmed, each of the nine characters < > : * ? " / \ | replaced, at most 231 long.
QString makeValidFileName(const QString &name, const QString &replacement);
bool isValidFileName(const QString &path, bool nameOnly);

// Existence and attributes.
int32_t getFileAttributes(const QString &path); // 128 when missing
bool setFileAttributes(const QString &path, int32_t attributes);
bool hasReadOnlyAttribute(int32_t attributes);
bool hasDirectoryAttribute(int32_t attributes);
bool isNotDirectory(int32_t attributes);
bool isRootLevelPath(const QString &path);
bool doesFileExist(const QString &path);
bool doesFolderExist(const QString &path);
bool doesParentFolderExist(const QString &path);
bool isExistingFileReadOnly(const QString &path);
bool isReadOnly(const QString &path);
bool isShortFileName(const QString &path); // exists, and its bare name has at most 8 characters

// Files.
bool copyFileAPI(const QString &source, const QString &destination); // overwrites
bool deleteSingleFile(const QString &path);
bool deleteFile(const QString &path); // clears read-only first; false when missing
// Deletes "$$*" and "untitl*.lbw" from the Temp folder, and the new files of stopped saves
// (files::removeStoppedWrites) from the settings' folders and those of the recent documents.
void deleteTemporaryFiles();
// Creates a new empty file (mode 0600) named prefix (first three characters), hexadecimal
// digits and ".tmp" in the folder; its path, or "" when none could be made.
QString getTempFileName(const QString &folder, const QString &prefix);
// Writes exactly the bytes (an existing file is cut to them); true on success.
bool writeBytesToFile(const QString &path, const QByteArray &bytes);
QByteArray readBytesFromFile(const QString &path); // empty when missing or unreadable
// Adds the bytes to the end of the file, which is created when missing and never cut; no bytes
// leave the file untouched (a missing one stays missing). Failures are silent.
void appendToFile(const QString &path, const QByteArray &bytes);
QString readFileAsString(const QString &path); // one character per byte, code page 1252

// Folders and process.
bool createFolder(const QString &path); // one level; false when it exists already
QString getExistingFolder(const QString &path);
QString getCurrentDirectory();
void setCurrentDirectory(const QString &path);
void ensureCurrentDirectory();
// $TMPDIR, or /tmp when it is unset; "" when that folder does not exist.
QString getSystemTempFolder();

// Opens a document or link with the desktop's handler, in the application folder; true once
// the handler was started.
bool shellExecute(quintptr ownerWindow, const QString &operation, const QString &file,
                  const QString &parameters, int32_t showCommand);
} // namespace modFileOperations
