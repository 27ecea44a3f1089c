/*
 * Words the messages a user gets about files, folders and pictures, and either shows them or
 * returns them for the caller to use. A fixed English text goes to show or ask with true and one
 * value for each {%s}, in order; a text that is already localised, or that the caller wrote, goes
 * with false. The get functions return localised text and open no box. Apart from
 * getNotRegularFileMsg, which looks at the disk to choose its wording, nothing here examines the
 * file it names, so the caller must already know what went wrong.
 */
#include "modMSGFile.h"

#include "MessageCalls.h"
#include "foundation/modFilePaths.h"
#include "modL10.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace modMSGFile {
using namespace ui;
using namespace modMessageCalls;

void showInvalidFileFormatMsg(const QString &title) {
    show(QStringLiteral("Invalid file format.\r\nPlease verify the selected file name(s) are in "
                        "the correct format."),
         MB_OK + MB_ICONEXCLAMATION, title, true);
}
void showFileNamesNotFoundMsg(const QString &fileNames, const QString &title) {
    show(QStringLiteral("{%s}\r\nFile not found.\r\nPlease verify the file name(s) are correct."),
         MB_OK + MB_ICONEXCLAMATION, title, true, {fileNames});
}
void showInvalidFileExtensionMsg(const QString &fileNames, const QString &title) {
    show(QStringLiteral("{%s}\r\nInvalid file extension.\r\nPlease select a valid file extension."),
         MB_OK + MB_ICONEXCLAMATION, title, true, {fileNames});
}
void showNoFileSpecifiedMsg(const QString &title) {
    show(QStringLiteral("No file specified.\r\nPlease verify the file name(s) are given."),
         MB_OK + MB_ICONEXCLAMATION, title, true);
}
void showFileNotFoundMsg(const QString &fileName) {
    show(QStringLiteral("File :' {%s} ' not found."), MB_OK + MB_ICONSTOP,
         QStringLiteral("File Not Found"), true, {fileName});
}
void showUnknownFileFormatMsg(const QString &fileName) {
    show(QStringLiteral("Unkown file format '{%s}'"), MB_OK, QStringLiteral("Unknown File Format"),
         true, {fileName});
}
void showCouldNotOpenFileMsg(const QString &fileName) {
    show(QStringLiteral("Could not open '{%s}'"), MB_OK + MB_ICONSTOP,
         QStringLiteral("File Open..."), true, {fileName});
}
void showErrorOpeningDocumentMsg(const QString &documentName) {
    show(QStringLiteral("Error opening document [ {%s} ] "), MB_OK + MB_ICONSTOP,
         QStringLiteral("Document Open"), true, {documentName});
}
// No values are passed along with the reason, so it has to be a finished text; just the title is
// fixed here.
void showDocumentDamagedMsg(const QString &reason) {
    show(reason, MB_OK + MB_ICONSTOP, QStringLiteral("Document Open"), false);
}
void showSaveDestinationErrorMsg(const QString &fileName) {
    show(QStringLiteral("{%s}\r\nPlease verify the destination location exists and \r\nthat the "
                        "file name does not contain invalid characters."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Error Saving File"), true, {fileName});
}
void showReadOnlyFileMsg(const QString &fileName) {
    show(QStringLiteral("{%s}\r\nThe file exists with read-only attributes.\r\nPlease use a "
                        "different file name."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Error Saving File"), true, {fileName});
}
void showAccessDeniedOnSaveMsg(const QString &fileName) {
    show(QStringLiteral("Cannot save {%s}: Access is denied.\r\n\r\nVerify that the disk is not "
                        "full or write-protected\r\nand that the file is not currently in use."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Error Saving File"), true, {fileName});
}
// The file comes first and the window second, as in the text. Both are strings, so a swapped call
// would compile and name them the wrong way round.
void showFileInUseMsg(const QString &fileName, const QString &windowName) {
    show(QStringLiteral("Unable to save as '{%s}': that file is open in the window '{%s}'. Close "
                        "that window, or save under another name."),
         MB_OK + MB_ICONEXCLAMATION + MB_SETFOREGROUND, QString(), true, {fileName, windowName});
}
void showDatabaseAccessDeniedMsg(const QString &databaseName) {
    show(QStringLiteral("Database {%s}: File access denied."), MB_OK,
         QStringLiteral("Access denied!"), true, {databaseName});
}
void showSampleDatabaseNotFoundMsg() {
    show(QStringLiteral("The sample database file is missing."), MB_OK + MB_ICONINFORMATION,
         QStringLiteral("Sample Database File Not Found"), true);
}
void showHelpFileNotFoundMsg() {
    show(QStringLiteral("Unable to locate the help file."), MB_OK,
         QStringLiteral("Help file not found!"), true);
}
void showHelpBrowserNotStartedMsg(const QString &page) {
    show(QStringLiteral("No web browser could be started to show the help page:\r\n{%s}\r\n\r\n"
                        "Open this file in a web browser."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Help"), true, {page});
}
// Only asks: the bool is the user's answer, and starting the repair is left to the caller. The
// list fills a single {%s}, so several names need their own separators.
bool showSystemFilesMissingMsg(const QString &listFiles) {
    return ask(
        QStringLiteral(
            "The following system files are missing:\r\n\r\n{%s}\r\n\r\nLabelwright will try to "
            "run an auto-repair to fix this problem.\r\nPlease close all other applications and "
            "any anti-virus program before\r\nrunning auto-repair. If the auto-repair fails or the "
            "problem persists,\r\ncontact our Technical Support Team.\r\n\r\nRun auto-repair?"),
        MB_YESNO + MB_ICONSTOP, QStringLiteral("Problem With Installation"), true, {listFiles});
}

bool showInvalidFileFormatContinueMsg(const QString &title) {
    // The opening repeats the wording of showInvalidFileFormatMsg, so a change to one text belongs
    // in the other too.
    const QString text =
        QStringLiteral("Invalid file format.\r\nPlease verify the selected file name(s) "
                       "are in the correct format.") +
        kCrLf + kCrLf + QStringLiteral("Do you wish to continue?");
    return ask(text, MB_YESNO + MB_ICONEXCLAMATION, title, true);
}

void showUnableToOpenDocumentsMsg(const QString &documents) {
    // Lets a caller pass its list of failures without testing it first: an empty list, or one of
    // spaces and line breaks, opens no box. Trimming serves this test alone, and the list goes on
    // with its spacing kept.
    if (documents.trimmed().isEmpty()) return;
    show(QStringLiteral("Labelwright was unable to open the following document(s):\r\n{%s}"),
         MB_OK + MB_ICONSTOP, QString(), true, {documents});
}

void showInvalidTemplateFilesMsg(const QString &files) {
    if (files.trimmed().isEmpty()) return;
    show(QStringLiteral("The files below do not comply with the Labelwright template file format. "
                        "Hence they could not be imported.\r\n{%s}"),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid template files"), true, {files});
}

void showInvalidTemplateFileNamesMsg(const QString &templates) {
    if (templates.trimmed().isEmpty()) return;
    show(QStringLiteral("Please specify valid file names for the following templates:\r\n{%s}"),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid file names"), true, {templates});
}

// Three answers are possible, so this uses show, which gives the button, and not ask, whose bool
// could not tell No from Cancel.
int showSaveChangesMsg(const QString &documentName) {
    return show(QStringLiteral("Do you want to save {%s}"), MB_YESNOCANCEL + MB_ICONQUESTION,
                QStringLiteral("Confirmation"), true, {documentName});
}

bool showCreateDirectoryMsg() {
    // Each sentence is localised by itself and the line breaks are added afterwards. The first is
    // the same string as in getDirectoryNotFoundMsg, so keep the two alike if one translation is
    // to serve both.
    const QString text =
        modL10::localizeString(QStringLiteral("The specified directory does not exist.")) + kCrLf +
        kCrLf +
        modL10::localizeString(QStringLiteral("Do you wish to create the specified directory?")) +
        kCrLf + kCrLf;
    return ask(text, MB_YESNO + MB_ICONQUESTION, QStringLiteral("Invalid directory path"), false);
}

void showPathResetMsg(const QString &text, const QString &title) {
    // The folder is shown as it is: in other case it would name a folder that does not exist.
    const QString reset = modL10::localizeText(QStringLiteral("The path is reset to {%s}."),
                                               modFilePaths::getApplicationFolder());
    // Nothing is put between the two parts, so text must end with its own space or line break. In
    // English, "Not found. " and the folder /opt/app give "Not found. The path is reset to
    // /opt/app."
    show(text + reset, MB_OK + MB_ICONINFORMATION, title, false);
}

void showFileInfoMsg(const QString &text, const QString &title) {
    show(text, MB_OK + MB_ICONINFORMATION, title, false);
}

QString getNoDestinationDirectoryMsg() {
    return modL10::localizeString(QStringLiteral("No destination directory has been specified."));
}
QString getInvalidDirectoryPathMsg() {
    return modL10::localizeString(
        QStringLiteral("The directory path contains invalid characters."));
}
QString getDirectoryNotFoundMsg() {
    return modL10::localizeString(QStringLiteral("The specified directory does not exist."));
}

// The limit of 8 characters is only told to the user: path is put into the text and its length is
// not measured.
QString getDBaseFileNameHintMsg(const QString &path) {
    return modL10::localizeText(
        QStringLiteral("Please make sure the dBASE file name is present in the mentioned "
                       "path:\r\n{%s}\r\n\r\nThe file name must not exceed 8 characters "
                       "excluding the file extension.\r\n\r\nAlso make sure that there are no "
                       "invalid characters present in the file name."),
        path);
}

QString getTextFileNameHintMsg(const QString &path) {
    return modL10::localizeText(
        QStringLiteral("Please make sure the Text file name is present in the mentioned "
                       "path:\r\n{%s}\r\n\r\nAlso make sure that there are no invalid "
                       "characters present in the file name."),
        path);
}

QString getFoxProFileNameHintMsg(const QString &path) {
    // Cutting at the last slash first keeps a dot in a folder name from counting as an extension:
    // /data.dbf/orders leaves "orders", which has no dot. Without a slash lastIndexOf gives -1,
    // and mid(0) keeps the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Lower-casing lets ORDERS.DBF match: dot is 6 and "DBF" becomes "dbf". For orders.dbf.bak
    // only "bak" counts, so it gets the shorter hint. The test dot >= 0 is needed because a file
    // named just "dbf" has dot -1, and mid(0) would then match.
    if (dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("dbf"))
        return modL10::localizeText(
            QStringLiteral("Please make sure the FoxPro file name is present in the mentioned "
                           "path:\r\n{%s}\r\n\r\nAlso make sure that there are no invalid "
                           "characters present in the file name. and\r\nthe free table file is "
                           "not part of the Visual FoxPro Database."),
            path);
    return modL10::localizeText(
        QStringLiteral("Please make sure the FoxPro file name is present in the mentioned "
                       "path:\r\n{%s}\r\n\r\nAlso make sure that there are no invalid "
                       "characters present in the file name."),
        path);
}

QString getInvalidTextFilePathMsg() {
    return modL10::localizeString(
        QStringLiteral("The selected text file path contains invalid characters."));
}
void showInvalidTextFilePathMsg() {
    show(getInvalidTextFilePathMsg(), MB_OK, QString(), false);
}
void showPictureTooLargeMsg(const QString &path, const QString &width, const QString &height,
                            const QString &megabytes, const QString &largest) {
    // All five values are strings and are used in this order, so a swap compiles unnoticed. With
    // "20000", "10000", "800" and "512" after the path, the text says that 20000 x 10000 pixels
    // take 800 MB and 512 MB is the most.
    show(QStringLiteral("The picture '{%s}' is too large: {%s} x {%s} pixels take {%s} MB, and "
                        "one picture may take at most {%s} MB."),
         MB_OK + MB_ICONEXCLAMATION, QString(), true, {path, width, height, megabytes, largest});
}
void showPictureFileTooLargeMsg(const QString &path, const QString &megabytes,
                                const QString &largest) {
    show(QStringLiteral("The picture '{%s}' is too large: its file takes {%s} MB, and one "
                        "picture may take at most {%s} MB."),
         MB_OK + MB_ICONEXCLAMATION, QString(), true, {path, megabytes, largest});
}
void showDamagedPictureMsg(const QString &path) {
    show(QStringLiteral("The picture '{%s}' is damaged: the file ends before its pixels do."),
         MB_OK + MB_ICONEXCLAMATION, QString(), true, {path});
}
// Call this only for a path already known not to be a regular file: it finds out what the path is
// instead, and a regular file would fall through to the last message.
QString getNotRegularFileMsg(const QString &path) {
    const QFileInfo file(path);
    // isDir follows links, so a link to a folder is reported as a folder and does not reach the
    // link test.
    if (file.isDir())
        return modL10::localizeText(
            QStringLiteral("'{%s}' is a folder: a data source is read only from a file."), path);
    // For a link, exists() asks about the target, so only links that lead nowhere enter here. A
    // link to a working device passes by and gets the last message.
    if (file.isSymLink() && !file.exists()) {
        // A link whose target is not there: a loop of links, or a target gone.
        struct stat target {};
        // stat follows the link, and errno then tells a loop from a missing target. It has a
        // meaning only after a failed call, so the result is tested first. Two links pointing at
        // each other give ELOOP; a link to a deleted file gives ENOENT and goes on to the next
        // return.
        if (::stat(QFile::encodeName(path).constData(), &target) != 0 && errno == ELOOP)
            return modL10::localizeText(
                QStringLiteral("'{%s}' is a link that leads back to itself: a data source is read "
                               "only from a file."),
                path);
        return modL10::localizeText(
            QStringLiteral("'{%s}' is a link to '{%s}', which does not exist: a data source is "
                           "read only from a file."),
            path, file.symLinkTarget());
    }
    return modL10::localizeText(
        QStringLiteral("'{%s}' is not a regular file: a data source is read only from a file, "
                       "never from a device or a pipe."),
        path);
}
QString getInvalidFoxProFilePathMsg() {
    return modL10::localizeString(
        QStringLiteral("The selected FoxPro file path contains invalid characters."));
}
} // namespace modMSGFile
