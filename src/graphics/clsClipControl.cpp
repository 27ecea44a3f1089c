/*
 * Puts a clip region on a device and later gives back what was there. setClipRegion saves the
 * clipping in force, merges the new region with it and selects the result; restoreClipRegion, also
 * run by the destructor, undoes that. The device pointer is kept but not owned, so the device must
 * outlive the clip.
 */
#include "graphics/clsClipControl.h"

#include "platform/devices/Surface.h"

bool clsClipControl::setClipRegion(devices::Surface *device, int32_t clipTarget,
                                   gdi::RegionPtr &region, int32_t combineMode) {
    // An earlier clip is undone first; otherwise it would be saved as the original.
    restoreClipRegion();
    if (!device || !region) return false;
    m_device = device;
    m_target = clipTarget;
    m_applied = std::move(region);

    auto saved = std::make_unique<gdi::Region>();
    const bool had =
        clipTarget == 0 ? device->dc().getClipRegion(*saved) : device->getWindowRegion(*saved);
    // Without earlier clipping m_saved stays null, so the mode has no effect and restoring selects
    // a null region.
    if (had) m_saved = std::move(saved);

    if (m_saved && combineMode != 5) {
        gdi::Region combined;
        combined.combine(*m_saved, *m_applied, combineMode);
        *m_applied = combined;
    }
    if (clipTarget == 0)
        device->dc().selectClipRegion(m_applied.get());
    else
        device->setWindowRegion(m_applied.get());
    return true;
}

void clsClipControl::restoreClipRegion() {
    if (m_device && m_applied) {
        // Equal regions need no new selection, unless the clip was moved since.
        const bool equal = m_saved && *m_saved == *m_applied && !m_moved;
        if (!equal) {
            if (m_target == 0)
                m_device->dc().selectClipRegion(m_saved.get());
            else
                m_device->setWindowRegion(m_saved.get());
        }
    }
    m_device = nullptr;
    m_saved.reset();
    m_applied.reset();
    m_moved = false;
}

void clsClipControl::moveLogicalClipRegion(int32_t dx, int32_t dy) {
    if (!m_device || !m_applied || m_target != 0) return;
    m_device->dc().offsetClipRegion(dx, dy);
    m_moved = true;
}

void clsClipControl::moveDeviceClipRegion(double dx, double dy) {
    if (!m_device || !m_applied || m_target != 0) return;
    m_device->dc().offsetClipRegion(m_device->pixelWidth(dx), m_device->pixelHeight(dy));
    m_moved = true;
}
