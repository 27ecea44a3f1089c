// The messages about files and folders: file dialogs, opening and saving documents, template
// files, folder checks, data-source file names, the help file and missing installation files.
#pragma once
#include <QString>

namespace modMSGFile {
void showInvalidFileFormatMsg(const QString &title);
void showFileNamesNotFoundMsg(const QString &fileNames, const QString &title);
void showInvalidFileExtensionMsg(const QString &fileNames, const QString &title);
void showNoFileSpecifiedMsg(const QString &title);
void showFileNotFoundMsg(const QString &fileName);
void showUnknownFileFormatMsg(const QString &fileName);
void showCouldNotOpenFileMsg(const QString &fileName);
void showErrorOpeningDocumentMsg(const QString &documentName);
void showSaveDestinationErrorMsg(const QString &fileName);
void showReadOnlyFileMsg(const QString &fileName);
void showAccessDeniedOnSaveMsg(const QString &fileName);
void showFileInUseMsg();
void showDatabaseAccessDeniedMsg(const QString &databaseName);
void showSampleDatabaseNotFoundMsg();
void showHelpFileNotFoundMsg();
bool showSystemFilesMissingMsg(const QString &listFiles);

bool showInvalidFileFormatContinueMsg(const QString &title);
// A list that is blank after trimming shows nothing.
void showUnableToOpenDocumentsMsg(const QString &documents);
void showInvalidTemplateFilesMsg(const QString &files);
void showInvalidTemplateFileNamesMsg(const QString &templates);
// Returns the pressed button: ui::IDYES, ui::IDNO or ui::IDCANCEL.
int showSaveChangesMsg(const QString &documentName);

// Folder checks.
bool showCreateDirectoryMsg();
// The given text followed by the localised reset sentence naming the application folder.
void showPathResetMsg(const QString &text, const QString &title);
void showFileInfoMsg(const QString &text, const QString &title);
QString getNoDestinationDirectoryMsg();
QString getInvalidDirectoryPathMsg();
QString getDirectoryNotFoundMsg();

// Hints about data-source file names, in English around the path.
QString getDBaseFileNameHintMsg(const QString &path);
QString getTextFileNameHintMsg(const QString &path);
QString getFoxProFileNameHintMsg(const QString &path);
QString getInvalidTextFilePathMsg();
void showInvalidTextFilePathMsg();
QString getInvalidFoxProFilePathMsg();
} // namespace modMSGFile
