#include "platform/spooler/JobFiles.h"

#include "platform/spooler/PrinterDriver.h"

#include <QFile>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

namespace spooler {

namespace {
struct Noted {
    std::mutex lock;
    std::set<std::string> files; // as the file system names them
    bool ending = false;
};

Noted &noted() {
    static Noted n;
    return n;
}
} // namespace

bool openJobFile(QTemporaryFile &file) {
    Noted &n = noted();
    // Made and noted in one step: the signal's removal sees the file or prevents it.
    const std::lock_guard guard(n.lock);
    if (n.ending) {
        setJobFailure(QStringLiteral("The program is ending."));
        return false;
    }
    if (!file.open()) {
        setJobFailure(file.errorString());
        return false;
    }
    n.files.insert(QFile::encodeName(file.fileName()).toStdString());
    return true;
}

void forgetJobFile(const QString &path) {
    if (path.isEmpty()) return;
    Noted &n = noted();
    const std::lock_guard guard(n.lock);
    n.files.erase(QFile::encodeName(path).toStdString());
}

void removeJobFilesForEnding() {
    Noted &n = noted();
    const std::lock_guard guard(n.lock);
    n.ending = true;
    for (const std::string &file : n.files) ::unlink(file.c_str());
    n.files.clear();
}

} // namespace spooler
