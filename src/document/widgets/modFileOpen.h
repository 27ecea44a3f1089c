// Opening files in the designer: a document ("lbw") in a new document window, a template
// ("lbt") as a new untitled document on that label stock. The file is read whole before any
// question; an older version is asked about before the password; the window is created only
// after both were answered for opening; a document already open is brought to the front
// without being read again.
#pragma once
#include <QString>
#include <memory>

#include "IDocumentWindows.h"

class clsDocument;
class clsLBWFile;
class QWidget;

namespace modFileOpen {
// The windows opening works with; none installed opens nothing.
void setDocumentWindows(std::shared_ptr<IDocumentWindows> windows);
// The windows installed; none before the designer installs them. New documents are made there too.
std::shared_ptr<IDocumentWindows> getDocumentWindows();
// The password question; by default the verify dialog shown modally ("True" or "False").
using PasswordQuestion = QString (*)(const QString &path, const QString &password);
void setPasswordQuestion(PasswordQuestion question);

// Chooses files in the open-document dialog and opens each; true when one was opened.
bool openExistingDocument(const QString &startFolder, const QString &title, QWidget *owner);
std::shared_ptr<IDocumentWindow> openFile(const QString &path);
std::shared_ptr<IDocumentWindow> openDocumentFile(const QString &path);
std::shared_ptr<IDocumentWindow> openTemplateFile(const QString &path);
bool isPasswordAccepted(const std::shared_ptr<clsDocument> &document, const QString &path);
// The questions a document read from its file must pass before anything shows it: an older
// version is offered to be opened as a current one (olderVersion then true: it is a new
// document, never saved), then its password is asked. False when either was declined.
bool acceptReadDocument(clsLBWFile &file, const QString &path, bool &olderVersion);
void reportDocumentOpenFailure(const QString &path);

// The leading number of a header's VERSION text ("2.0", "1", "2 beta"); 0 when there is none.
double versionNumber(const QString &version);
} // namespace modFileOpen
