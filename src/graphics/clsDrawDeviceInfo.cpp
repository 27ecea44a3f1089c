/*
 * Keeps a picture and a printer side by side; the device type alone decides which of the two is
 * handed out or replaced.
 */
#include "graphics/clsDrawDeviceInfo.h"

#include "platform/devices/PrinterDevice.h"

clsDrawDeviceInfo::clsDrawDeviceInfo() : m_printer(devices::currentPrinter()) {}

std::shared_ptr<devices::Surface> clsDrawDeviceInfo::getDrawDevice() const {
    return m_deviceType == 0 ? m_picture : m_printer;
}

void clsDrawDeviceInfo::setDrawDevice(int32_t deviceType,
                                      std::shared_ptr<devices::Surface> device) {
    m_deviceType = deviceType;
    if (deviceType == 0)
        m_picture = std::move(device);
    else
        m_printer = std::move(device);
}
