/*
 * Reads documents and templates from disk, turning failures into messages and a false result. A
 * document is first read into a clsLBWFile, which is then handed to acceptReadDocument for the
 * version and password questions. The password question goes through a replaceable function
 * pointer shared by the whole program, so it can be answered without a dialog.
 */
#include "modFileOpen.h"

#include "modPasswordDialogs.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsTemplateInfo.h"
#include "document/modDocumentFile.h"
#include "foundation/modMisc.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGFile.h"
#include "text/modMessages.h"

#include <QRegularExpression>
#include <exception>

namespace {
QString askWithDialog(const QString &path, const QString &password) {
    return modPasswordDialogs::showVerifyPasswordDialog(path, password);
}
modFileOpen::PasswordQuestion passwordQuestion = askWithDialog;
} // namespace

namespace modFileOpen {
void setPasswordQuestion(PasswordQuestion question) {
    // A null question brings back the dialog, so the pointer can be called without a check.
    passwordQuestion = question ? question : askWithDialog;
}

double versionNumber(const QString &version) {
    // Each part of the pattern is optional, so it matches even "beta", with empty text that gives
    // 0; "1.2.3" gives 1.2.
    static const QRegularExpression leading(QStringLiteral("^\\s*[0-9]*\\.?[0-9]*"));
    const QString number = leading.match(version).captured(0).trimmed();
    return number.isEmpty() || number == QLatin1String(".") ? 0 : vb::val(number);
}

bool readDocumentFile(const QString &path, clsLBWFile &file) {
    try {
        QString reason;
        if (modDocumentFile::readDocumentFile(path, file, reason)) return true;
        // A document damaged or cut short is said to be, as lwprint says it.
        if (reason.isEmpty())
            reportDocumentOpenFailure(path);
        else
            modMSGFile::showDocumentDamagedMsg(reason);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("readDocumentFile"), 5);
    }
    return false;
}

bool readTemplateFile(const QString &path, clsTemplateInfo &stock) {
    try {
        if (stock.readFromFile(path)) return true;
        modMSGFile::showCouldNotOpenFileMsg(path);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("readTemplateFile"), 5);
    }
    return false;
}

bool isPasswordAccepted(const std::shared_ptr<clsDocument> &document, const QString &path) {
    // Without a document, settings or a stored password there is nothing to ask, and the answer is
    // yes.
    if (!document || !document->getDocumentSettings()) return true;
    const QString password = document->getDocumentSettings()->getPassword();
    if (password.isEmpty()) return true;
    return passwordQuestion(path, password).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
           0;
}

bool acceptReadDocument(clsLBWFile &file, const QString &path, bool &olderVersion) {
    // Set before the question, so declining leaves it false.
    olderVersion = false;
    // "1" and a text without a leading number (0) both count as older; "2.0" does not.
    if (versionNumber(file.getFileHeader()->getVersion()) < 2.0) {
        if (!modMessages::showOpenVersion1DocumentMsg()) return false;
        olderVersion = true;
    }
    return isPasswordAccepted(file.getDocumentData(), path);
}

void reportDocumentOpenFailure(const QString &path) {
    modMSGFile::showErrorOpeningDocumentMsg(path);
}
} // namespace modFileOpen
