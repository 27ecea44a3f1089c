/*
 * Ties one scratch picture box to the life of its holder: the constructor leases it from the
 * shared pool, and both methods report false when no lease is held.
 */
#include "clsPictureBox.h"

#include "modColor.h"

clsPictureBox::clsPictureBox()
    : m_lease(frmScratchPicBoxes::instance().allocatePicTmp(1, 1, modColor::reservedColor)) {}

bool clsPictureBox::reallocatePicBox(int32_t width, int32_t height, int32_t backColor) {
    if (!m_lease) return false;
    return frmScratchPicBoxes::instance().reallocatePicTmp(m_lease, width, height, backColor);
}

bool clsPictureBox::freePicBox() {
    if (!m_lease) return false;
    return frmScratchPicBoxes::instance().freePicTmp(m_lease);
}
