// SANE's "test" backend, which the acquisition tests scan from. Its reader thread sometimes
// leaves a buffer behind (a fault of the backend, not of our layer); SANE unloads the backend at
// each sane_exit, so the leak report could not name it. Keeping the backend loaded lets a test
// program's leak suppression name it: define LW_SANE_TEST_LEAK_SUPPRESSION in one file of it.
#pragma once
#include "WaitBounds.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <dlfcn.h>

namespace lwtest {
inline bool keepSaneTestBackendLoaded() {
    return dlopen("libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE) != nullptr ||
           dlopen("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", RTLD_LAZY | RTLD_NODELETE) !=
               nullptr;
}

// The private SANE configuration of a test program: SANE reads SANE_CONFIG_DIR once a process,
// so every test writes its files into the one folder made for the process. Never the machine's.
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

// scanimage's output for the arguments, or nothing with the reason in error. scanimage itself
// sometimes hangs at the end of a pass (the test backend cancels its reading thread
// asynchronously, which our programs no longer let it do): a run that does not end is stopped and
// run again.
inline QByteArray runScanimage(const QStringList &args, QString &error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess p;
        p.start("scanimage", args);
        if (!p.waitForFinished(lwtest::kProgramWaitMs)) {
            p.kill();
            p.waitForFinished();
            error = "scanimage did not end";
            continue;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = QString::fromLocal8Bit(p.readAllStandardError());
            return {};
        }
        error.clear();
        return p.readAllStandardOutput();
    }
    return {};
}

// scanimage's picture of the first test device in colour, its colour pattern at 45 dpi: the
// settings the acquisition tests give the designer's scans.
inline QImage scanimageColorPattern(QString &error) {
    return QImage::fromData(runScanimage({"-d", "test:0", "--format=pnm", "--mode=Color",
                                          "--test-picture=Color pattern", "--resolution=45"},
                                         error));
}
} // namespace lwtest

#define LW_SANE_TEST_LEAK_SUPPRESSION                                                              \
    extern "C" const char *__lsan_default_suppressions() {                                         \
        return "leak:libsane-test.so\n";                                                           \
    }
