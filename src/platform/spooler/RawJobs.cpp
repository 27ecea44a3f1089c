/*
 * Offers raw printing through numbered handles, each standing for a printer and at most one
 * running job. A caller opens a printer, starts a document, writes bytes, then ends the document
 * and closes the handle; calls out of order return false or 0. The reason for the last job failure
 * is also kept here.
 */
#include "platform/spooler/RawJobs.h"

#include "platform/spooler/Spooler.h"

#include <map>
#include <memory>
#include <utility>

namespace spooler {

namespace {
// A non-null job means a document is started. Members are destroyed in reverse order, so the job
// goes before its printer.
struct OpenPrinter {
    std::shared_ptr<Printer> printer;
    std::unique_ptr<RawJobSink> job;
    bool pageOpen = false;
};

struct Handles {
    int32_t next = 1;
    std::map<int32_t, OpenPrinter> open;
};

Handles &handles() {
    static Handles h;
    return h;
}

QString &jobFailure() {
    static QString reason;
    return reason;
}

OpenPrinter *find(int32_t handle) {
    auto &h = handles();
    auto it = h.open.find(handle);
    return it == h.open.end() ? nullptr : &it->second;
}
} // namespace

void setJobFailure(const QString &reason) {
    jobFailure() = reason;
}

QString takeJobFailure() {
    return std::exchange(jobFailure(), QString());
}

int32_t openPrinter(const QString &name) {
    for (const auto &printer : printers()) {
        if (printer->deviceName() != name) continue;
        auto &h = handles();
        if (h.next <= 0) return 0; // every number has been used
        const int32_t handle = h.next++;
        h.open[handle].printer = printer;
        return handle;
    }
    return 0;
}

bool startDocPrinter(int32_t handle, const QString &documentName) {
    OpenPrinter *p = find(handle);
    if (!p || p->job) return false;
    p->job = p->printer->driver().startRawJob(documentName.isEmpty() ? kJobName : documentName);
    return p->job != nullptr;
}

bool startPagePrinter(int32_t handle) {
    OpenPrinter *p = find(handle);
    if (!p || !p->job) return false;
    // Pages are mere bookkeeping: nothing is sent to the job, and writePrinter does not ask for an
    // open page.
    p->pageOpen = true;
    return true;
}

int32_t writePrinter(int32_t handle, const QByteArray &bytes) {
    OpenPrinter *p = find(handle);
    if (!p || !p->job) return 0;
    // All or nothing: the full length on success, 0 on failure. An empty write also returns 0.
    return p->job->write(bytes) ? int32_t(bytes.size()) : 0;
}

bool endPagePrinter(int32_t handle) {
    OpenPrinter *p = find(handle);
    if (!p || !p->job || !p->pageOpen) return false;
    p->pageOpen = false;
    return true;
}

bool endDocPrinter(int32_t handle) {
    OpenPrinter *p = find(handle);
    if (!p || !p->job) return false;
    const bool ok = p->job->finish();
    // The job is dropped even if finishing failed, so the handle can start another document.
    p->job.reset();
    p->pageOpen = false;
    return ok;
}

bool closePrinter(int32_t handle) {
    OpenPrinter *p = find(handle);
    if (!p) return false;
    if (p->job) p->job->cancel();
    handles().open.erase(handle);
    return true;
}

} // namespace spooler
