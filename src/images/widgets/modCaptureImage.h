// The designer's bridge to scanners and cameras: the device list, kept for the rest of the
// program run, one acquisition into a picture file, and the acquisition library's error texts.
// The acquisition library is our SANE layer (platform/sane) behind three calls that answer 0 for
// success or an error code that only lbwGetAcquireErrorMessage turns into text. Names and lists
// have no length limit.
#pragma once
#include "platform/sane/Sane.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QWidget;

namespace modCaptureImage {
// The library's own codes, beside those of the SANE layer.
enum : int32_t {
    kPictureNotWritten = 200, // the acquired picture could not be written to the file
};

// The library. Device names are joined by "|" into the list text; a device list that SANE
// finds empty is the error sane::kNoDevices. The picture is written as a PNG file whatever the
// path's extension; the file is replaced only when the whole picture was written.
int32_t lbwRetrieveAcquisitionDevices(QWidget *owner, const QString &deviceName,
                                      QString &deviceList);
int32_t lbwAcquireImage(QWidget *owner, const QString &deviceName, const QString &filePath);
int32_t lbwGetAcquireErrorMessage(int32_t code, QString &text);
// The device options every acquisition sets, in order (none at start: the device's defaults).
void setAcquireSettings(const std::vector<sane::Setting> &settings);

// The list text split at every "|", each piece cut at its first NUL; no piece is dropped.
QStringList splitDeviceList(const QString &deviceList);

// The first call of the run reads the device list without messages and answers that; every
// later call answers true without reading.
bool initializeAcquisitionDevices(QWidget *owner);
// False without preferences; otherwise reads the list for the preferred device.
bool retrieveAcquisitionDevices(QWidget *owner, bool showErrors);
// One read; a success replaces the module's list, a failure keeps it (and, with showErrors,
// shows the library's text under "Error Accessing Acquisition Device(s)!").
bool readAcquisitionDevices(QWidget *owner, const QString &deviceName, bool showErrors);
// The caller's list becomes a copy of the module's; true when it holds at least one name.
bool getAcquisitionDevices(QStringList &list);
// True when the library wrote the picture into the file; otherwise the library's text is shown
// under "Error in Image Acquisition!".
bool acquireImage(QWidget *owner, const QString &deviceName, const QString &filePath);
// True when the library gave a text for the code and it was shown under the title.
bool showAcquisitionError(int32_t code, const QString &title);

// Back to the state of a program start: no list, not read yet (for a new run in tests).
void resetAcquisitionDevices();
} // namespace modCaptureImage
