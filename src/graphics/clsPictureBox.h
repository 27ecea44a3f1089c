// The scoped holder through which code borrows a scratch picture box: it takes a 1 x 1 mil box
// on the reserved colour when it is made and gives it back when it ends. Move-only.
#pragma once
#include "frmScratchPicBoxes.h"

class clsPictureBox {
public:
    clsPictureBox();
    clsPictureBox(clsPictureBox &&) noexcept = default;
    clsPictureBox &operator=(clsPictureBox &&) noexcept = default;

    // The held box; none when the pool was exhausted or the box was given back.
    ScratchPictureBox *getPicBox() const { return m_lease.get(); }
    // A new size in mils and background for the held box, cleared.
    bool reallocatePicBox(int32_t width, int32_t height, int32_t backColor);
    // Gives the box back now; the holder cannot get another one.
    bool freePicBox();

private:
    PicTmpLease m_lease;
};
