// graphics/clsDrawDeviceInfo.h: where a drawing goes: a picture (type 0) or the printer (any
// other type), and the spooler handle of an open raw job.
#pragma once
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}

class clsDrawDeviceInfo {
public:
    // A new device info: type 0, no picture, the current printer, handle 0.
    clsDrawDeviceInfo();
    void assignObject(const clsDrawDeviceInfo &source) { *this = source; }
    // The picture for type 0, the printer for any other type.
    std::shared_ptr<devices::Surface> getDrawDevice() const;
    // Stores the type and the device in the slot the type chooses; the other slot is kept.
    void setDrawDevice(int32_t deviceType, std::shared_ptr<devices::Surface> device);
    int32_t getDeviceType() const { return m_deviceType; }
    void setDeviceType(int32_t type) { m_deviceType = type; }
    std::shared_ptr<devices::Surface> getPrinterObject() const { return m_printer; }
    void setPrinterObject(std::shared_ptr<devices::Surface> printer) {
        m_printer = std::move(printer);
    }
    std::shared_ptr<devices::Surface> getPicDevice() const { return m_picture; }
    void setPicDevice(std::shared_ptr<devices::Surface> picture) { m_picture = std::move(picture); }
    int32_t getHPrinter() const { return m_hPrinter; }
    void setHPrinter(int32_t handle) { m_hPrinter = handle; }

private:
    int32_t m_deviceType = 0;
    std::shared_ptr<devices::Surface> m_picture;
    std::shared_ptr<devices::Surface> m_printer;
    int32_t m_hPrinter = 0;
};
