// What the print server reports of a queue's jobs, for the tests that print to the private CUPS
// server (CUPS_SERVER names it): they wait for the state the scheduler reports (every job of the
// queue finished, or the reason one cannot go on), never for a time the filters might take, and
// say that state when a job did not complete.
#pragma once
#include "WaitBounds.h"

#include <QString>
#include <cups/ipp.h>
#include <string>

namespace lwtest {
// How long a job may take through the scheduler, its filters and the device on a loaded
// two-core machine under the sanitizers; a job that stops early is reported at once.
constexpr int kPrintJobWaitMs = 240000;

// One job as the server reports it.
struct PrintJob {
    int id = 0; // 0: the queue has had no job
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString reasons; // job-state-reasons
    QString message; // what the filters and the device last said of it
    QString queue;   // the queue's state, reasons and message
    bool waitedOut = false;
    bool completed() const { return id > 0 && state == IPP_JSTATE_COMPLETED; }
    // "job 12 completed (job-completed-successfully)", or what stopped it and where.
    std::string describe() const;
};

// The queue's newest job, as the server reports it now.
PrintJob newestJob(const char *queue);
// The jobs the server has had for the queue, finished or not.
int jobsEver(const char *queue);
// Waits until the server has finished every job of the queue (completed, canceled or aborted),
// or holds one it will not go on with by itself (held, stopped, or the queue stopped), at most
// timeoutMs: the newest job then, or the one that cannot go on.
PrintJob waitForQueue(const char *queue, int timeoutMs = kPrintJobWaitMs);
} // namespace lwtest
