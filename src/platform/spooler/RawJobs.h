// platform/spooler/RawJobs.h: raw jobs, bytes sent to a printer unchanged (a thermal printer's
// own commands), in the steps the print code takes: open the printer, start the document and
// its pages, write, end, close. A job is known by its handle number; numbers are never given
// out twice, so a closed or unknown handle is refused rather than reaching another job.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace spooler {

// 0 when no installed printer has that name (exact comparison).
int32_t openPrinter(const QString &name);
// Starts the job under the document name; false when the printer refuses it.
bool startDocPrinter(int32_t handle, const QString &documentName);
bool startPagePrinter(int32_t handle);
// Sends the bytes as one write; answers the number of bytes taken (0 when none).
int32_t writePrinter(int32_t handle, const QByteArray &bytes);
bool endPagePrinter(int32_t handle);
// Ends the document: the printer prints it.
bool endDocPrinter(int32_t handle);
// Closes the handle; a document still open is dropped.
bool closePrinter(int32_t handle);

} // namespace spooler
