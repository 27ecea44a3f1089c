// The private SANE configuration of this test program: SANE reads SANE_CONFIG_DIR once a
// process, so every test writes its files into the one folder made for the process.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace lwtest {
inline QTemporaryDir &saneConfigDir() {
    static QTemporaryDir dir;
    return dir;
}
// Writes a configuration file and points SANE at the folder.
inline bool writeSaneConfig(const QString &name, const QByteArray &text) {
    QTemporaryDir &dir = saneConfigDir();
    if (!dir.isValid()) return false;
    qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text) == text.size();
}
} // namespace lwtest
