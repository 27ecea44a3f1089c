// graphics/clsClipControl.h: applies one region to a device for the length of a drawing and then
// puts back exactly the clipping that was in force before.
#pragma once
#include "platform/gdi/Region.h"

#include <cstdint>

namespace devices {
class Surface;
}

class clsClipControl {
public:
    clsClipControl() = default;
    ~clsClipControl() { restoreClipRegion(); }
    clsClipControl(const clsClipControl &) = delete;
    clsClipControl &operator=(const clsClipControl &) = delete;

    // Target 0 clips the device's context, 1 sets the region of the window showing it. Mode 1
    // (intersection) to 4 (difference) combine with the clipping in force, the saved clipping
    // first; 5 replaces it. On success the control takes the region (region becomes empty);
    // with no device or no region it answers false and the region stays the caller's.
    bool setClipRegion(devices::Surface *device, int32_t clipTarget, gdi::RegionPtr &region,
                       int32_t combineMode);
    void restoreClipRegion();
    // Shifts the device's current clip region: by pixels, or by lengths in the device's scale.
    // Restoring puts the saved clipping back wherever the clip was moved.
    void moveLogicalClipRegion(int32_t dx, int32_t dy);
    void moveDeviceClipRegion(double dx, double dy);

private:
    devices::Surface *m_device = nullptr;
    int32_t m_target = 0;
    gdi::RegionPtr m_saved;
    gdi::RegionPtr m_applied;
    bool m_moved = false; // the clip in force is no longer the applied region
};
