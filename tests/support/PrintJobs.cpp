/*
 * Asks the CUPS scheduler over IPP about a queue and its jobs, and folds the answers into PrintJob
 * values that a failing test can print. Attributes are turned into "name=value" text, which later
 * steps cut and search, so they depend on that format. One snapshot takes the job list, picks a
 * job from it, then asks again for that job and for its queue. Waiting repeats such snapshots
 * through pollUntil until no job is left to wait for, and the last one becomes the result.
 */
#include "PrintJobs.h"

#include "PollUntil.h"

#include <QByteArray>
#include <QStringList>
#include <cups/cups.h>
#include <vector>

namespace lwtest {
namespace {
// The named attributes of an IPP response, each "name=value", joined by "; ".
QString attributesOf(ipp_t *response, std::initializer_list<const char *> names) {
    // Attributes that the response lacks, or whose text is empty, are left out, so the result can
    // be empty.
    QStringList said;
    for (const char *name : names) {
        ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
        if (!attribute) continue;
        char value[2048];
        ippAttributeString(attribute, value, sizeof value);
        if (value[0]) said << QString::fromUtf8(name) + u'=' + QString::fromUtf8(value);
    }
    return said.join(QStringLiteral("; "));
}

ipp_t *request(ipp_op_t operation, const char *uriName, const QByteArray &uri,
               const std::vector<const char *> &wanted) {
    // Both callers hand the result straight to cupsDoRequest, which frees it, so nothing here
    // deletes a request.
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    // As the jobs' owner: the server keeps what it says of another user's job to itself.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(wanted.size()), nullptr, wanted.data());
    return request;
}

QString queueState(const char *queue) {
    ipp_t *response =
        cupsDoRequest(CUPS_HTTP_DEFAULT,
                      request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                              "ipp://localhost/printers/" + QByteArray(queue),
                              {"printer-state", "printer-state-reasons", "printer-state-message"}),
                      "/");
    // Without a response the CUPS error text takes the place of the state, and describe() then
    // prints it.
    const QString said =
        response ? attributesOf(response,
                                {"printer-state", "printer-state-reasons", "printer-state-message"})
                 : QString::fromUtf8(cupsLastErrorString());
    ippDelete(response);
    return said;
}

// The given state is a fallback: it stays when the server does not answer or leaves out job-state.
PrintJob jobOf(const char *queue, int id, ipp_jstate_t state) {
    PrintJob job;
    job.id = id;
    job.state = state;
    ipp_t *response =
        cupsDoRequest(CUPS_HTTP_DEFAULT,
                      request(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri",
                              "ipp://localhost/jobs/" + QByteArray::number(id),
                              {"job-state", "job-state-reasons", "job-printer-state-message"}),
                      "/");
    if (response) {
        if (ipp_attribute_t *s = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
            job.state = ipp_jstate_t(ippGetInteger(s, 0));
        // Cuts off the name and keeps any later "=":
        // "job-state-reasons=job-completed-successfully" becomes "job-completed-successfully".
        job.reasons = attributesOf(response, {"job-state-reasons"}).section(u'=', 1);
        job.message = attributesOf(response, {"job-printer-state-message"}).section(u'=', 1);
    }
    ippDelete(response);
    job.queue = queueState(queue);
    return job;
}

struct Jobs {
    // Must be declared before count: members are initialized in this order, and a later null
    // initializer would overwrite the pointer that cupsGetJobs2 stores while count is set.
    cups_job_t *list = nullptr;
    int count = 0;
    explicit Jobs(const char *queue)
        : count(cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue, 0, CUPS_WHICHJOBS_ALL)) {}
    ~Jobs() { cupsFreeJobs(count, list); }
    Jobs(const Jobs &) = delete;
    Jobs &operator=(const Jobs &) = delete;
};
} // namespace

std::string PrintJob::describe() const {
    if (id <= 0) return "the queue has had no job (" + queue.toStdString() + ")";
    const char *name = ippEnumString("job-state", state);
    std::string text = "job " + std::to_string(id) + " " + name;
    if (!reasons.isEmpty()) text += " (" + reasons.toStdString() + ")";
    if (!message.isEmpty()) text += ": \"" + message.toStdString() + "\"";
    if (waitedOut) text += ", still so after the wait";
    return text + "; the queue: " + queue.toStdString();
}

PrintJob newestJob(const char *queue) {
    const Jobs jobs(queue);
    int newest = -1;
    // Compares ids instead of relying on the order of the list: with ids 7, 12, 9, newest ends as
    // 1.
    for (int i = 0; i < jobs.count; ++i)
        if (newest < 0 || jobs.list[i].id > jobs.list[newest].id) newest = i;
    if (newest < 0) {
        PrintJob none;
        none.queue = queueState(queue);
        return none;
    }
    return jobOf(queue, jobs.list[newest].id, jobs.list[newest].state);
}

int jobsEver(const char *queue) {
    return Jobs(queue).count;
}

PrintJob waitForQueue(const char *queue, int timeoutMs) {
    PrintJob found;
    // Whether the queue's jobs are done or can go no further; found is the job to tell of.
    const auto settled = [&] {
        int unfinished = 0;
        {
            const Jobs jobs(queue);
            for (int i = 0; i < jobs.count; ++i) {
                const cups_job_t &job = jobs.list[i];
                // The final states have the highest values (canceled 7, aborted 8, completed 9),
                // so this skips them and keeps pending 3 to stopped 6.
                if (job.state >= IPP_JSTATE_CANCELED) continue;
                // Held or stopped, a job waits for someone to release or restart it.
                if (job.state == IPP_JSTATE_HELD || job.state == IPP_JSTATE_STOPPED) {
                    found = jobOf(queue, job.id, job.state);
                    return true;
                }
                unfinished = job.id;
            }
        }
        if (unfinished == 0) {
            found = newestJob(queue);
            return true;
        }
        // Asked afresh, as the job may have moved on since the list was taken. Only a job still
        // pending counts as stuck on a stopped queue; one in processing keeps the wait going. The
        // text searched for must match what attributesOf writes in queueState.
        found = jobOf(queue, unfinished, IPP_JSTATE_PENDING);
        // A stopped queue sends its pending jobs nowhere.
        return found.state == IPP_JSTATE_PENDING &&
               found.queue.contains(QStringLiteral("printer-state=stopped"));
    };
    // After a timeout found still holds the unfinished job as the last poll saw it.
    if (!pollUntil(settled, timeoutMs)) found.waitedOut = true;
    return found;
}
} // namespace lwtest
