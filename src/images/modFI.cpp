#include "modFI.h"

#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"
#include "platform/dynload/LazyLibrary.h"

#include <FreeImage.h>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <tiffio.h>

// The picture library and the TIFF library under it are opened on the first picture that the
// platform's own loader does not read (platform/dynload).
namespace {
lazylib::Library &freeImageLibrary() {
    static lazylib::Library library(LW_FREEIMAGE_SONAME);
    return library;
}
lazylib::Library &tiffLibrary() {
    static lazylib::Library library(LW_TIFF_SONAME);
    return library;
}
const lazylib::Declaration freeImageDeclared(&freeImageLibrary);
const lazylib::Declaration tiffDeclared(&tiffLibrary);
} // namespace
#define FreeImage_ConvertTo32Bits LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_ConvertTo32Bits)
#define FreeImage_ConvertTo8Bits LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_ConvertTo8Bits)
#define FreeImage_ConvertToRGBAF LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_ConvertToRGBAF)
#define FreeImage_ConvertToStandardType                                                            \
    LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_ConvertToStandardType)
#define FreeImage_Copy LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_Copy)
#define FreeImage_DeInitialise LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_DeInitialise)
#define FreeImage_FIFSupportsNoPixels                                                              \
    LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_FIFSupportsNoPixels)
#define FreeImage_FIFSupportsReading                                                               \
    LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_FIFSupportsReading)
#define FreeImage_GetFileType LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetFileType)
#define FreeImage_GetHeight LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetHeight)
#define FreeImage_GetImageType LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetImageType)
#define FreeImage_GetPitch LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetPitch)
#define FreeImage_GetScanLine LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetScanLine)
#define FreeImage_GetWidth LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_GetWidth)
#define FreeImage_Initialise LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_Initialise)
#define FreeImage_Load LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_Load)
#define FreeImage_SetOutputMessage LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_SetOutputMessage)
#define FreeImage_Unload LW_LAZY_SYMBOL(freeImageLibrary(), FreeImage_Unload)
#define TIFFSetErrorHandler LW_LAZY_SYMBOL(tiffLibrary(), TIFFSetErrorHandler)
#define TIFFSetWarningHandler LW_LAZY_SYMBOL(tiffLibrary(), TIFFSetWarningHandler)

namespace modFI {
namespace {
struct Extension {
    const char *extension;
    FREE_IMAGE_FORMAT code;
};
// The extensions the library is asked to read by name, in the order they are tested. The
// plain-text variants of the portable formats are not listed: their raw codes read both.
constexpr std::array<Extension, 25> kExtensions{{
    {"bmp", FIF_BMP},    {"cut", FIF_CUT},   {"dds", FIF_DDS},    {"gif", FIF_GIF},
    {"ico", FIF_ICO},    {"iff", FIF_IFF},   {"jng", FIF_JNG},    {"jpg", FIF_JPEG},
    {"koa", FIF_KOALA},  {"lbm", FIF_LBM},   {"mng", FIF_MNG},    {"pbm", FIF_PBMRAW},
    {"pcd", FIF_PCD},    {"pcx", FIF_PCX},   {"pgm", FIF_PGMRAW}, {"png", FIF_PNG},
    {"ppm", FIF_PPMRAW}, {"psd", FIF_PSD},   {"ras", FIF_RAS},    {"tga", FIF_TARGA},
    {"tif", FIF_TIFF},   {"tiff", FIF_TIFF}, {"wbmp", FIF_WBMP},  {"xbm", FIF_XBM},
    {"xpm", FIF_XPM},
}};
static_assert(FIF_BMP == 0 && FIF_ICO == 1 && FIF_JPEG == 2 && FIF_PBMRAW == 8 &&
                  FIF_PGMRAW == 12 && FIF_PNG == 13 && FIF_PPMRAW == 15 && FIF_TIFF == 18 &&
                  FIF_GIF == 25,
              "the format codes are the library's own, stored and compared as numbers");

// Set while a picture loads when the JPEG reader said the file ended before the picture did:
// it then fills the rest with grey, which would be taken for the picture.
bool cutShortJpeg = false;

void noteMessage(FREE_IMAGE_FORMAT format, const char *message) {
    if (format == FIF_JPEG && message && std::strstr(message, "Premature end of JPEG file"))
        cutShortJpeg = true;
}

void ensureLibrary() {
    struct Library {
        Library() {
            FreeImage_Initialise(FALSE);
            FreeImage_SetOutputMessage(noteMessage);
            // The TIFF library the picture library reads with writes its complaints (tags it
            // does not know, among them every picture's camera data) to the console; a picture
            // that cannot be read is told by its missing bitmap instead.
            TIFFSetErrorHandler(nullptr);
            TIFFSetWarningHandler(nullptr);
        }
        ~Library() { FreeImage_DeInitialise(); }
    };
    static Library library;
}

QByteArray nameOf(const QString &path) {
    return QFile::encodeName(path);
}

// The library's reading of the content: its format code, -1 when it does not know it.
int32_t getContentType(const QString &path) {
    ensureLibrary();
    return FreeImage_GetFileType(nameOf(path).constData(), 0);
}

bool isNativeContent(int32_t code) {
    return code == FIF_UNKNOWN || code == FIF_BMP || code == FIF_ICO || code == FIF_GIF;
}

// Whether a PNG file ends after its picture data began and before its closing chunk: the
// library then gives no bitmap, as for a file that is no picture. A file that ends before its
// picture data is not judged, as a bitmap or GIF too short for its header is not.
bool isCutShortPng(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return false;
    bool pictureBegun = false;
    for (qint64 at = 8;;) {
        if (!file.seek(at)) return pictureBegun;
        const QByteArray head = file.read(8); // the chunk's length and type
        if (head.size() < 8) return pictureBegun;
        const qint64 length = (qint64(uchar(head[0])) << 24) | (uchar(head[1]) << 16) |
                              (uchar(head[2]) << 8) | uchar(head[3]);
        const QByteArray type = head.mid(4);
        if (type == "IEND") return false;
        if (type == "IDAT") pictureBegun = true;
        at += 8 + length + 4; // the data and its check sum
        if (at > size) return pictureBegun;
    }
}

// Whether a TIFF file ends before its first picture does: before its directory, or before the
// strips or tiles the directory places. The library reads such a file without a word, the
// missing rows black, or gives no bitmap at all.
bool isCutShortTiff(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    const QByteArray header = file.read(8);
    if (header.size() < 8) return false; // too short for its header: not judged
    const bool little = header.startsWith("II*\0");
    if (!little && !header.startsWith("MM\0*")) return false; // BigTIFF and others: not judged
    const auto number = [little](const QByteArray &bytes, qint64 at, int width) {
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            const quint64 byte = uchar(bytes[at + (little ? width - 1 - i : i)]);
            value = (value << 8) | byte;
        }
        return value;
    };
    // Reads `length` bytes at `at`; false when the file ends before them.
    const auto readAt = [&file, size](qint64 at, qint64 length, QByteArray &bytes) {
        if (at < 0 || length < 0 || at + length > size || !file.seek(at)) return false;
        bytes = file.read(length);
        return bytes.size() == length;
    };
    const qint64 directory = qint64(number(header, 4, 4));
    QByteArray bytes;
    if (!readAt(directory, 2, bytes)) return true;
    const qint64 entries = qint64(number(bytes, 0, 2));
    QByteArray table;
    if (!readAt(directory + 2, entries * 12, table)) return true;
    // The values of an entry of 16- or 32-bit numbers, held in the entry or where it points.
    const auto values = [&](qint64 entry, QList<quint64> &out) {
        const int type = int(number(table, entry + 2, 2));
        const int width = type == 3 ? 2 : type == 4 ? 4 : 0;
        const qint64 count = qint64(number(table, entry + 4, 4));
        if (width == 0) return true; // not a kind of value that places data
        QByteArray held;
        if (count * width <= 4)
            held = table.mid(entry + 8, 4);
        else if (!readAt(qint64(number(table, entry + 8, 4)), count * width, held))
            return false;
        for (qint64 i = 0; i < count; ++i) out << number(held, i * width, width);
        return true;
    };
    QList<quint64> offsets, counts;
    for (qint64 entry = 0; entry < entries * 12; entry += 12) {
        const int tag = int(number(table, entry, 2));
        if ((tag == 273 || tag == 324) && !values(entry, offsets)) return true;
        if ((tag == 279 || tag == 325) && !values(entry, counts)) return true;
    }
    for (qsizetype i = 0; i < std::min(offsets.size(), counts.size()); ++i)
        if (offsets[i] + counts[i] > quint64(size)) return true;
    return false;
}

struct Unload {
    void operator()(FIBITMAP *bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unload>;

uchar toByte(float value) {
    return uchar(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Rows converted at a time: the only copy of the whole picture is the one kept.
constexpr int kBandRows = 64;

// The types whose conversion goes pixel by pixel, so that a band of rows converts alone.
bool convertsByPixel(FREE_IMAGE_TYPE type) {
    return type == FIT_BITMAP || type == FIT_RGB16 || type == FIT_RGBA16 || type == FIT_UINT16 ||
           type == FIT_FLOAT || type == FIT_RGBF || type == FIT_RGBAF;
}

// The bitmap as 8-bit blue, green, red and alpha, whatever type and depth the library
// delivered: colour-mapped and packed pixels, 16 bits a channel, and floating-point pictures
// (their linear values clamped to 0 to 1).
QImage toImage(FIBITMAP *loaded) {
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(loaded);
    const int width = int(FreeImage_GetWidth(loaded));
    const int height = int(FreeImage_GetHeight(loaded));
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    if (type == FIT_FLOAT || type == FIT_RGBF || type == FIT_RGBAF) {
        const Bitmap floats(FreeImage_ConvertToRGBAF(loaded));
        if (!floats) return {};
        for (int y = 0; y < height; ++y) {
            // Rows are kept bottom-up.
            const auto *src = reinterpret_cast<const FIRGBAF *>(
                FreeImage_GetScanLine(floats.get(), height - 1 - y));
            auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                dst[x] = qRgba(toByte(src[x].red), toByte(src[x].green), toByte(src[x].blue),
                               toByte(src[x].alpha));
        }
        return image;
    }
    Bitmap standard;
    if (type == FIT_BITMAP || type == FIT_RGB16 || type == FIT_RGBA16) {
        standard.reset(FreeImage_ConvertTo32Bits(loaded));
    } else {
        const Bitmap eightBits(type == FIT_UINT16 ? FreeImage_ConvertTo8Bits(loaded)
                                                  : FreeImage_ConvertToStandardType(loaded, TRUE));
        if (eightBits) standard.reset(FreeImage_ConvertTo32Bits(eightBits.get()));
    }
    if (!standard) return {};
    for (int y = 0; y < height; ++y) {
        const BYTE *src = FreeImage_GetScanLine(standard.get(), height - 1 - y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = qRgba(src[4 * x + FI_RGBA_RED], src[4 * x + FI_RGBA_GREEN],
                           src[4 * x + FI_RGBA_BLUE], src[4 * x + FI_RGBA_ALPHA]);
    }
    return image;
}

// The bitmap laid on white at the screen's resolution (one picture pixel is one screen pixel),
// converted a band of rows at a time; a null image when it cannot be converted.
QImage toPicture(FIBITMAP *loaded) {
    const int width = int(FreeImage_GetWidth(loaded));
    const int height = int(FreeImage_GetHeight(loaded));
    if (width < 1 || height < 1) return {};
    // Types scaled by their whole range of values are brought to eight bits as a whole.
    Bitmap standard;
    FIBITMAP *source = loaded;
    if (!convertsByPixel(FreeImage_GetImageType(loaded))) {
        standard.reset(FreeImage_ConvertToStandardType(loaded, TRUE));
        if (!standard) return {};
        source = standard.get();
    }
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return {};
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int top = 0; top < height; top += kBandRows) {
        const int bottom = std::min(height, top + kBandRows);
        const Bitmap band(FreeImage_Copy(source, 0, top, width, bottom));
        const QImage decoded = band ? toImage(band.get()) : QImage();
        if (decoded.isNull()) return {};
        painter.drawImage(0, top, decoded);
    }
    return picture;
}

// Whether a picture of that size may be held: it is refused, with a message naming the
// file, when the picture or the library's bitmap of it would take more than kMaxPictureBytes.
bool isAllowedSize(const QString &path, FIBITMAP *bitmap) {
    const qint64 width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    const qint64 bytes = std::max(width * height * 4, qint64(FreeImage_GetPitch(bitmap)) * height);
    if (bytes <= modPictureFiles::kMaxPictureBytes) return true;
    modPictureFiles::reportPictureTooLarge(path, QSize(int(width), int(height)), bytes);
    return false;
}

// The file read by the library as the given format; a null image, without a message, when the
// library cannot read it so (its load then gives no bitmap, which is never used). The size is
// read first, from the header alone where the library can, and a picture larger than one
// picture may be is refused with a message before its pixels are read.
QImage loadAs(const QString &path, int32_t code) {
    ensureLibrary();
    const auto format = FREE_IMAGE_FORMAT(code);
    if (code < 0 || !FreeImage_FIFSupportsReading(format)) return {};
    const QByteArray name = nameOf(path);
    if (format == FIF_TIFF && isCutShortTiff(path)) {
        modPictureFiles::reportDamagedPicture(path);
        return {};
    }
    if (FreeImage_FIFSupportsNoPixels(format)) {
        const Bitmap header(FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS));
        if (!header) return {};
        if (!isAllowedSize(path, header.get())) return {};
    }
    cutShortJpeg = false;
    Bitmap loaded(FreeImage_Load(format, name.constData(), 0));
    if (!loaded) {
        if (format == FIF_PNG && isCutShortPng(path)) modPictureFiles::reportDamagedPicture(path);
        return {};
    }
    if (cutShortJpeg) {
        modPictureFiles::reportDamagedPicture(path);
        return {};
    }
    if (!isAllowedSize(path, loaded.get())) return {};
    const QImage picture = toPicture(loaded.get());
    loaded.reset();
    if (picture.isNull()) {
        modMisc::reportError(QStringLiteral("fiLoadPicture"), 481); // invalid picture
        return {};
    }
    return picture;
}
} // namespace

void install() {
    modPictureBox::setPictureFileLoader(&loadPicture);
}

int32_t getImageFormatFromExtension(const QString &extension) {
    for (const Extension &e : kExtensions)
        if (extension == QLatin1String(e.extension)) return e.code;
    return FIF_UNKNOWN;
}

bool isNativePictureFormat(const QString &path) {
    const QString extension = modFileOperations::getFileExtension(path);
    for (const char *native : {"bmp", "gif", "wmf", "ico", "cur"})
        if (extension == QLatin1String(native)) return true;
    return isNativeContent(getContentType(path));
}

int32_t getImageFileType(const QString &path) {
    const int32_t code = getImageFormatFromExtension(modFileOperations::getFileExtension(path));
    return code != FIF_UNKNOWN ? code : getContentType(path);
}

QImage fiLoadPicture(const QString &path) {
    return loadAs(path, getImageFileType(path));
}

QImage loadPicture(const QString &path) {
    if (isNativePictureFormat(path)) {
        const QImage picture = modPictureFiles::loadNativePicture(path);
        if (modPictureBox::isValidPicture(picture)) return picture;
        // The extension sent it here while its content is a format of the library, or the
        // library knows no content test of the format its extension names (wireless bitmaps,
        // Dr. Halo pictures): the library reads it as what it is.
        const int32_t content = getContentType(path);
        if (!isNativeContent(content)) return loadAs(path, content);
        const int32_t named =
            getImageFormatFromExtension(modFileOperations::getFileExtension(path));
        return content == FIF_UNKNOWN && !isNativeContent(named) ? loadAs(path, named) : QImage();
    }
    const int32_t code = getImageFileType(path);
    const QImage picture = loadAs(path, code);
    if (modPictureBox::isValidPicture(picture)) return picture;
    // An extension that names another format than the file holds.
    const int32_t content = getContentType(path);
    if (content == code) return {};
    return isNativeContent(content) ? modPictureFiles::loadNativePicture(path)
                                    : loadAs(path, content);
}
} // namespace modFI
