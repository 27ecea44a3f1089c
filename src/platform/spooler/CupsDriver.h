// platform/spooler/CupsDriver.h: a CUPS queue as a printer driver, over libcups: the server is
// the one CUPS_SERVER names (the system's otherwise).
#pragma once
#include "platform/spooler/PrinterDriver.h"

#include <vector>

namespace spooler {

class CupsDriver : public PrinterDriver {
public:
    CupsDriver(QString name, QString deviceUri, QString makeAndModel);
    QString name() const override { return m_name; }
    QString port() const override { return m_deviceUri; }
    QString makeAndModel() const override { return m_makeAndModel; }
    QString nickName() const override;
    bool isReachable() const override;
    std::optional<Capabilities> capabilities() const override;
    bool submitPdf(const QString &pdfPath, const JobSettings &settings) override;
    std::unique_ptr<RawJobSink> startRawJob(const QString &title) override;

    // The server's queues in its order, and the name of its default queue ("" when none).
    // Empty when no server answers.
    static std::vector<std::shared_ptr<PrinterDriver>> queues(QString &defaultName);

private:
    QString m_name;
    QString m_deviceUri;
    QString m_makeAndModel;
    mutable std::optional<QString> m_nickName;
    mutable std::optional<Capabilities> m_capabilities; // a queue's driver does not change
};

// From now on, a signal that ends the program (SIGINT, SIGTERM, SIGHUP) first cancels the print
// server's jobs still open (never left waiting for the rest of their data) and removes the files
// of jobs being drawn, then ends the program as it would have. False when it could not be set up.
bool cancelJobsOnEndingSignals();

} // namespace spooler
