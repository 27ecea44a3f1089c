// Our layer over libsane. Each call opens its own SANE session (sane_init ... sane_exit), so
// edits of the configuration files take effect at the next call and no backend stays loaded
// between uses (SANE reads the SANE_CONFIG_DIR variable itself once a process). Failures return
// false with a status code: a SANE_Status value, or one of this layer's own codes below; statusText
// turns any of them into a message.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace sane {
// This layer's own codes, above every SANE_Status value.
enum : int {
    kNoDevices = 100,      // the device list is empty
    kUnknownOption = 101,  // no option of that name on the device
    kBadOptionValue = 102, // the text is no value of the option's type
    kBadImageData = 103,   // the device sent a frame this layer cannot turn into a picture
};

struct Device {
    QString name; // what open() takes, for instance "test:0"
    QString vendor;
    QString model;
    QString type;
};

// One option of an open device. value is the current value as text: "yes"/"no" for a Boolean,
// a decimal number (fixed-point values with up to 4 decimals), the text of a string option;
// empty for a button, a group or an inactive option. choices holds the allowed values of a
// list constraint.
struct Option {
    QString name;
    QString title;
    int type = 0; // SANE_Value_Type
    bool active = false;
    bool settable = false;
    QString value;
    QStringList choices;
};

// The text of a status code; false for a code that neither SANE nor this layer knows (text is
// then left empty). 0 (success) has no text.
bool statusText(int code, QString &text);

// Every device the configured backends find, in their order. An empty list is a success.
bool listDevices(std::vector<Device> &devices, int &status);

// One scan from a device: the device is opened, the given options set in their order (name and
// value as text, see Option), one picture read and the device closed. Grey pictures come out as
// Format_Grayscale8 or Grayscale16, colour as Format_RGB888 or RGBX64, line art (depth 1) as
// Format_Mono with 1 for black as SANE sends it. A null picture and a status on failure.
struct Setting {
    QString name;
    QString value;
};
QImage scan(const QString &deviceName, const std::vector<Setting> &settings, int &status);

// The options of a device with their current values, after the given settings were applied.
bool readOptions(const QString &deviceName, const std::vector<Setting> &settings,
                 std::vector<Option> &options, int &status);
} // namespace sane
