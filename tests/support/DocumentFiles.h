// Document files written for the opening tests: an empty document of the group "Address" with a
// password and a header version of the test's choosing, a file of any bytes and a document cut
// short; and which header versions are asked about before they open as new documents.
#pragma once

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/modUnicodeFile.h"
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace lwtest {
// The document written in the folder; version replaces the header's "2.0" (nullptr drops the
// element). The path written.
inline QString writeDocumentFile(const QString &folder, const QString &name,
                                 const QString &password = {}, const char *version = "2.0") {
    auto document = std::make_shared<clsDocument>();
    document->getDocumentSettings()->setPassword(password);
    document->getPageSettings()->setDocumentGroup("Address");
    clsLBWFile file;
    file.setDocumentData(document);
    QString text = file.writeObject();
    const QString element = "<VERSION>2.0</VERSION>\r\n";
    EXPECT_TRUE(text.contains(element));
    text.replace(element,
                 version ? QStringLiteral("<VERSION>%1</VERSION>\r\n").arg(version) : QString());
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, text));
    return path;
}

inline QString writeRawFile(const QString &folder, const QString &name, const QByteArray &bytes) {
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A document kept as plain text, cut short where its designs would begin.
inline QByteArray documentCutShort() {
    clsLBWFile whole;
    auto document = std::make_shared<clsDocument>();
    whole.setDocumentData(document);
    const QString text = whole.writeObject();
    return modStringHandler::stringToBytes(text.left(text.indexOf("<BLOCK ID=DESIGNS ")));
}

// A header version, whether opening it asks "Opening 1.0 Document", the answer given, and
// whether the document is then opened, as a new document.
struct OlderVersionCase {
    const char *version; // nullptr: no VERSION element
    bool asked;
    int answer;
    bool opened;
    bool asNew;
};
inline constexpr OlderVersionCase kOlderVersionCases[] = {
    {"1.0", true, ui::IDNO, false, false},  {"1.0", true, ui::IDYES, true, true},
    {"2", false, 0, true, false},           {"2.0", false, 0, true, false},
    {nullptr, true, ui::IDYES, true, true}, {"1.9 beta", true, ui::IDNO, false, false},
};
} // namespace lwtest
