// The ini store on arbitrary file contents: no crash, no hang, and a value written to a key reads
// back unchanged while the file's other sections stay found.
#include "platform/ini/PrivateProfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    const QStringList sections = ini::getPrivateProfileSectionNames(file);
    for (const QString &section : sections) {
        ini::getPrivateProfileSection(section, file);
        for (const QString &key : ini::getPrivateProfileKeyNames(section, file))
            ini::getPrivateProfileString(section, key, QStringLiteral("d"), file);
    }
    const QString value = QStringLiteral("value = with blanks");
    if (!ini::writePrivateProfileString(QStringLiteral("Fuzz"), QStringLiteral("Key"), value, file))
        abort();
    if (ini::getPrivateProfileString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QString(),
                                     file) != value)
        abort();
    // Writing a key adds at most its own section; every section found before is still found.
    const QStringList after = ini::getPrivateProfileSectionNames(file);
    for (const QString &section : sections)
        if (!after.contains(section)) abort();
    return 0;
}
