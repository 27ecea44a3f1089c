// Opening the one document a pass prints (with its password) and printing it after the switches
// have been applied, ending the pass with one result line. Documents are read by the installed
// reader; the document is never saved.
#pragma once
#include "ICLDocument.h"
#include "modCLParser.h"

#include <QString>
#include <memory>

namespace modCLPrint {
// The reader of document files (none: no document can be read).
void setDocumentReader(std::shared_ptr<ICLDocumentReader> reader);

// The document at the path (extension "lbw" in any case, existing), read and proved against the
// password; none after its error line (or silently for a wrong extension or a missing file).
std::shared_ptr<ICLDocument> openCLLBWFile(const QString &path, const QString &password);
bool checkDocumentPassword(const ICLDocument &document, const QString &password);
// True when the given password is the stored one exactly, or when one of up to four answers to
// the hidden question "Enter Password: ", trimmed, is the trimmed stored one.
bool promptForPassword(const QString &stored, const QString &given);
// The print run of the pass: data-source checks, the printer brought in line, the engine.
bool printCLDocument(ICLDocument *document, const CLPrintRange &range);
// The end of a pass whose switches were all applied: refuses documents that ask for values while
// printing, prints and writes "File printed successfully" or the failure line (in the log
// followed by the document's path in single quotes). True on success.
bool finishPass(const std::shared_ptr<ICLDocument> &document, const CLPrintRange &range,
                const QString &path);
} // namespace modCLPrint
