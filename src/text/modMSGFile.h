// The messages about files and folders: file dialogs, opening and saving documents, template
// files, folder checks, data-source file names, the help file and missing installation files.
#pragma once
#include "ProcedureList.h"

#include <QString>

namespace modMSGFile {
// Every procedure of the module, as X(result, name, (parameters)): the declarations below
// and the store check that calls each of them are made from this one list.
#define LW_MSGFILE_PROCEDURES(X)                                                                   \
    X(void, showInvalidFileFormatMsg, (const QString &title))                                      \
    X(void, showFileNamesNotFoundMsg, (const QString &fileNames, const QString &title))            \
    X(void, showInvalidFileExtensionMsg, (const QString &fileNames, const QString &title))         \
    X(void, showNoFileSpecifiedMsg, (const QString &title))                                        \
    X(void, showFileNotFoundMsg, (const QString &fileName))                                        \
    X(void, showUnknownFileFormatMsg, (const QString &fileName))                                   \
    X(void, showCouldNotOpenFileMsg, (const QString &fileName))                                    \
    X(void, showErrorOpeningDocumentMsg, (const QString &documentName))                            \
    /* Why a damaged document could not be opened, as the reader said it (already localised). */   \
    X(void, showDocumentDamagedMsg, (const QString &reason))                                       \
    X(void, showSaveDestinationErrorMsg, (const QString &fileName))                                \
    X(void, showReadOnlyFileMsg, (const QString &fileName))                                        \
    X(void, showAccessDeniedOnSaveMsg, (const QString &fileName))                                  \
    /* Save As onto a file another document window shows: that window is named. */                 \
    X(void, showFileInUseMsg, (const QString &fileName, const QString &windowName))                \
    X(void, showDatabaseAccessDeniedMsg, (const QString &databaseName))                            \
    X(void, showSampleDatabaseNotFoundMsg, ())                                                     \
    X(void, showHelpFileNotFoundMsg, ())                                                           \
    /* A help page found, but no web browser could be started to show it. */                       \
    X(void, showHelpBrowserNotStartedMsg, (const QString &page))                                   \
    X(bool, showSystemFilesMissingMsg, (const QString &listFiles))                                 \
    X(bool, showInvalidFileFormatContinueMsg, (const QString &title))                              \
    /* Pictures refused: too large to hold (its size in pixels, or its file's), or damaged. The    \
       numbers come written as they are shown. */                                                  \
    X(void, showPictureTooLargeMsg,                                                                \
      (const QString &path, const QString &width, const QString &height, const QString &megabytes, \
       const QString &largest))                                                                    \
    X(void, showPictureFileTooLargeMsg,                                                            \
      (const QString &path, const QString &megabytes, const QString &largest))                     \
    X(void, showDamagedPictureMsg, (const QString &path))                                          \
    /* A list that is blank after trimming shows nothing. */                                       \
    X(void, showUnableToOpenDocumentsMsg, (const QString &documents))                              \
    X(void, showInvalidTemplateFilesMsg, (const QString &files))                                   \
    X(void, showInvalidTemplateFileNamesMsg, (const QString &templates))                           \
    /* Returns the pressed button: ui::IDYES, ui::IDNO or ui::IDCANCEL. */                         \
    X(int, showSaveChangesMsg, (const QString &documentName))                                      \
    /* Folder checks. */                                                                           \
    X(bool, showCreateDirectoryMsg, ())                                                            \
    /* The given text followed by the localised reset sentence naming the application folder. */   \
    X(void, showPathResetMsg, (const QString &text, const QString &title))                         \
    X(void, showFileInfoMsg, (const QString &text, const QString &title))                          \
    X(QString, getNoDestinationDirectoryMsg, ())                                                   \
    X(QString, getInvalidDirectoryPathMsg, ())                                                     \
    X(QString, getDirectoryNotFoundMsg, ())                                                        \
    /* Hints about data-source file names, in English around the path. */                          \
    X(QString, getDBaseFileNameHintMsg, (const QString &path))                                     \
    X(QString, getTextFileNameHintMsg, (const QString &path))                                      \
    X(QString, getFoxProFileNameHintMsg, (const QString &path))                                    \
    X(QString, getInvalidTextFilePathMsg, ())                                                      \
    X(void, showInvalidTextFilePathMsg, ())                                                        \
    X(QString, getInvalidFoxProFilePathMsg, ())                                                    \
    /* A data file that is no regular file, never read: named for what it is (a folder, a link     \
     * that loops or leads nowhere, or a device, a pipe or a socket). */                           \
    X(QString, getNotRegularFileMsg, (const QString &path))

LW_DECLARE_PROCEDURES(LW_MSGFILE_PROCEDURES)
} // namespace modMSGFile
