/*
 * Lists the scanning devices and scans a picture into a PNG file, reporting failures as message
 * boxes. The lbw functions do the work and return 0 or an error code; the functions after them add
 * the waiting pointer, the messages and the remembered device list. That list and the scan
 * settings are shared by the whole program, so setAcquireSettings must run before the scan it is
 * meant for.
 */
#include "modCaptureImage.h"

#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "platform/files/CheckedWrite.h"
#include "text/modMessages.h"

#include <QBuffer>
#include <QImageWriter>
#include <QWidget>

namespace modCaptureImage {
namespace {
struct State {
    QStringList devices;
    bool listRead = false;
    std::vector<sane::Setting> settings;
};
// Built on first use and kept until the program ends; nothing here locks it.
State &state() {
    static State s;
    return s;
}
} // namespace

int32_t lbwRetrieveAcquisitionDevices(QWidget *, const QString &, QString &deviceList) {
    std::vector<sane::Device> devices;
    int status = 0;
    if (!sane::listDevices(devices, status)) return status;
    if (devices.empty()) return sane::kNoDevices;
    QStringList names;
    for (const sane::Device &d : devices) names << d.name;
    deviceList = names.join(QLatin1Char('|'));
    return 0;
}

int32_t lbwAcquireImage(QWidget *, const QString &deviceName, const QString &filePath) {
    int status = 0;
    const QImage picture = sane::scan(deviceName, state().settings, status);
    if (status != 0) return status;
    // The picture is encoded in memory first, so if encoding fails replaceFile is not called and
    // the target file is not touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture) || !files::replaceFile(filePath, buffer.data()))
        return kPictureNotWritten;
    return 0;
}

int32_t lbwGetAcquireErrorMessage(int32_t code, QString &text) {
    if (code == kPictureNotWritten) {
        text = QStringLiteral("The acquired picture could not be written to the file.");
        return 0;
    }
    // Here 0 means that a text was found, and 1 that the code has none.
    return sane::statusText(code, text) ? 0 : 1;
}

void setAcquireSettings(const std::vector<sane::Setting> &settings) {
    state().settings = settings;
}

QStringList splitDeviceList(const QString &deviceList) {
    QStringList names;
    for (const QString &piece : deviceList.split(QLatin1Char('|'))) {
        // A name ends at its first null character. An empty list string yields one empty name, not
        // an empty list.
        const qsizetype nul = piece.indexOf(QChar(u'\0'));
        names << (nul < 0 ? piece : piece.left(nul));
    }
    return names;
}

bool initializeAcquisitionDevices(QWidget *owner) {
    if (state().listRead) return true;
    const bool result = retrieveAcquisitionDevices(owner, false);
    // Set even when the reading failed: later calls return true without asking again until
    // resetAcquisitionDevices. A direct call of retrieveAcquisitionDevices always reads anew.
    state().listRead = true;
    return result;
}

bool retrieveAcquisitionDevices(QWidget *owner, bool showErrors) {
    const std::shared_ptr<clsPreferences> preferences = modMisc::getPreferences();
    if (!preferences) return false;
    return readAcquisitionDevices(owner, preferences->getAcquisitionDevice(), showErrors);
}

bool readAcquisitionDevices(QWidget *owner, const QString &deviceName, bool showErrors) {
    clsMousePointer pointer;
    pointer.showWaitingState();
    QString list;
    const int32_t code = lbwRetrieveAcquisitionDevices(owner, deviceName, list);
    if (code != 0) {
        if (showErrors) showAcquisitionError(code, modMessages::getAcquisitionDeviceErrorMsg());
        // The names from the last successful reading stay in place.
        return false;
    }
    state().devices = splitDeviceList(list);
    pointer.restorePreviousState();
    return true;
}

bool getAcquisitionDevices(QStringList &list) {
    list = state().devices;
    return !list.isEmpty();
}

bool acquireImage(QWidget *owner, const QString &deviceName, const QString &filePath) {
    clsMousePointer pointer;
    pointer.showWaitingState();
    const int32_t code = lbwAcquireImage(owner, deviceName, filePath);
    if (code != 0) showAcquisitionError(code, modMessages::getImageAcquisitionErrorMsg());
    // The owner is brought to the front after success and failure alike, once any error message
    // has been dealt with.
    if (owner) owner->activateWindow();
    pointer.restorePreviousState();
    return code == 0;
}

bool showAcquisitionError(int32_t code, const QString &title) {
    QString text;
    // A code without a text shows no message, and the caller learns of it only through the false
    // result.
    if (lbwGetAcquireErrorMessage(code, text) != 0) return false;
    modMessages::showAcquireErrorMsg(text, title);
    return true;
}

void resetAcquisitionDevices() {
    state().devices.clear();
    // Cleared together with the names, so that the next initializeAcquisitionDevices reads the
    // list again.
    state().listRead = false;
}
} // namespace modCaptureImage
