// Document files written for the opening tests: an empty document of the group "Address" with a
// password and a header version of the test's choosing, and a file of any bytes.
#pragma once

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsPageSettings.h"
#include "document/modUnicodeFile.h"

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
} // namespace lwtest
