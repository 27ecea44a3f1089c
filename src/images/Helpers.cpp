#include "Helpers.h"

#include "graphics/clsDIBSection.h"
#include "platform/files/CheckedWrite.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace IJL {
int32_t getDIBPadBytes(int32_t width, int32_t channels) {
    const int64_t n = int64_t(width) * channels;
    return static_cast<int32_t>(((n + 3) & ~int64_t(3)) - n);
}
} // namespace IJL

namespace {
// libjpeg reports a failure by calling error_exit, which must not return: it jumps back into
// the writer, which then cleans up.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) {
    auto *error = reinterpret_cast<JpegError *>(info->err);
    std::longjmp(error->jump, 1);
}

void stayQuiet(j_common_ptr) {}

// The part of the writer that libjpeg may leave by longjmp: no object with a destructor lives
// in this frame. Rows are taken bottom-up from the section's bits.
bool encode(FILE *file, const uint8_t *bits, int32_t width, int32_t height, int32_t channels,
            int64_t stride, int quality, int32_t dotsPerInch) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    error.manager.output_message = stayQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    // The fourth byte of a 32-bit pixel is not colour: it is skipped, and the file holds the
    // three YCbCr components every reader understands.
    info.in_color_space = channels == 3 ? JCS_EXT_BGR : JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    // Luminance at full resolution, both chroma components at half in each direction.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    jpeg_set_quality(&info, quality, TRUE);
    // The JFIF header's density: dots per inch.
    if (dotsPerInch > 0 && dotsPerInch <= 65535) {
        info.density_unit = 1;
        info.X_density = UINT16(dotsPerInch);
        info.Y_density = UINT16(dotsPerInch);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int64_t memoryRow = int64_t(height) - 1 - info.next_scanline;
        auto *row = const_cast<JSAMPLE *>(bits + memoryRow * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
} // namespace

namespace Helpers {
bool saveDIBSectionAsJPEG(const clsDIBSection &section, const QString &fileName, int16_t quality,
                          int32_t dotsPerInch) {
    const int32_t width = section.dib_width();
    const int32_t height = section.dib_height();
    const int32_t channels = section.dib_channels();
    const uint8_t *bits = section.DIBSectionBitsPtr();
    if (!bits || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return false;
    if (fileName.trimmed().isEmpty()) return false;
    const int64_t stride = int64_t(width) * channels + IJL::getDIBPadBytes(width, channels);

    // Encoded in memory, then written whole over the file: a full disk keeps the old picture.
    char *buffer = nullptr;
    size_t size = 0;
    FILE *file = ::open_memstream(&buffer, &size);
    if (!file) return false;
    const int clamped = std::clamp<int>(quality, 1, 100);
    bool written = encode(file, bits, width, height, channels, stride, clamped, dotsPerInch);
    if (std::fflush(file) != 0 || std::ferror(file)) written = false;
    if (std::fclose(file) != 0) written = false;
    const QByteArray bytes(buffer, qsizetype(size));
    std::free(buffer);
    written = written && files::replaceFile(fileName, bytes);
    return written;
}
} // namespace Helpers
