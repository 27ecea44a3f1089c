// Reading the files the designer opens: a document ("lbw") read whole into a document, then the
// questions it must pass before anything shows it (an older version is asked about before the
// password), and a template ("lbt") read into a label stock. Each failure is told to the user
// here; nothing is thrown. The designer's document windows (docwindow's modDocumentOpener) show
// what was read.
#pragma once
#include <QString>
#include <memory>

class clsDocument;
class clsLBWFile;
class clsTemplateInfo;

namespace modFileOpen {
// The password question; by default the verify dialog shown modally ("True" or "False").
using PasswordQuestion = QString (*)(const QString &path, const QString &password);
void setPasswordQuestion(PasswordQuestion question);

// The document file read whole into file; false, with the "Document Open" message, when it is
// not a document, or a damaged one (saying why, as lwprint does).
bool readDocumentFile(const QString &path, clsLBWFile &file);
// The template file read into stock; false, with the "File Open..." message, when it is not one.
bool readTemplateFile(const QString &path, clsTemplateInfo &stock);
bool isPasswordAccepted(const std::shared_ptr<clsDocument> &document, const QString &path);
// The questions a document read from its file must pass before anything shows it: an older
// version is offered to be opened as a current one (olderVersion then true: it is a new
// document, never saved), then its password is asked. False when either was declined.
bool acceptReadDocument(clsLBWFile &file, const QString &path, bool &olderVersion);
void reportDocumentOpenFailure(const QString &path);

// The leading number of a header's VERSION text ("2.0", "1", "2 beta"); 0 when there is none.
double versionNumber(const QString &version);
} // namespace modFileOpen
