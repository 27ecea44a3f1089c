// The JPEG writer of the designer: the pixels of a device-independent bitmap written as a JPEG
// file through libjpeg-turbo, and the row padding of such a bitmap.
#pragma once
#include <QString>
#include <cstdint>

class clsDIBSection;

namespace IJL {
// The bytes that pad a row of width x channels bytes to the next multiple of 4 (0 to 3); 0 for
// a row that is already a multiple of 4. Worked out in 64 bits, so no width overflows it.
int32_t getDIBPadBytes(int32_t width, int32_t channels);
} // namespace IJL

namespace Helpers {
// Writes the section (rows bottom-up; 3 bytes a pixel blue, green, red, or 4 with a fourth byte
// that is not written) as a baseline JPEG of three YCbCr components with 2 x 2 chroma
// subsampling. quality is held to the encoder's 1 to 100 (callers pass 150). True when the whole
// file was written; on any failure the partly written file is removed and the answer is false.
// Sections of other channel counts are refused: nothing is written. The file's header gives
// the resolution in dots per inch when one is given (above 0), so that other programs open the
// picture at its size; none otherwise.
bool saveDIBSectionAsJPEG(const clsDIBSection &section, const QString &fileName, int16_t quality,
                          int32_t dotsPerInch = 0);
} // namespace Helpers
