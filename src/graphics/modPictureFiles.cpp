#include "modPictureFiles.h"

#include "WindowsMetafile.h"
#include "foundation/modMisc.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace modPictureFiles {
namespace {
struct FreeImageLibrary {
    FreeImageLibrary() { FreeImage_Initialise(FALSE); }
    ~FreeImageLibrary() { FreeImage_DeInitialise(); }
};
void ensureFreeImage() {
    static FreeImageLibrary library;
}
} // namespace

bool isNativePictureFormat(const QString &path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"bmp" || ext == u"gif" || ext == u"wmf" || ext == u"ico" || ext == u"cur")
        return true;
    ensureFreeImage();
    const FREE_IMAGE_FORMAT type = FreeImage_GetFileType(QFile::encodeName(path).constData(), 0);
    return type == FIF_BMP || type == FIF_ICO || type == FIF_GIF || type == FIF_UNKNOWN;
}

namespace {
// The key under which a picture keeps the file it was read from (base64), for the kinds whose
// file is their own form: icons, cursors and metafiles.
const QString kFileImageKey = QStringLiteral("LabelwrightFileImage");

bool isIconFile(const QByteArray &bytes) {
    return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 &&
           (bytes[2] == 1 || bytes[2] == 2) && bytes[3] == 0;
}

QImage keepFileImage(QImage image, const QByteArray &bytes) {
    if (!image.isNull()) image.setText(kFileImageKey, QString::fromLatin1(bytes.toBase64()));
    return image;
}
} // namespace

QImage loadNativePicture(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (QFileInfo(path).suffix().compare(u"wmf", Qt::CaseInsensitive) == 0)
        return keepFileImage(WindowsMetafile::render(bytes), bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Pictures are held at the screen's resolution whatever the file says.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                    : image.convertToFormat(QImage::Format_RGB32);
    return isIconFile(bytes) ? keepFileImage(image, bytes) : image;
}

QByteArray getPictureFileImage(const QImage &picture) {
    if (picture.isNull()) return {};
    const QString kept = picture.text(kFileImageKey);
    if (!kept.isEmpty()) return QByteArray::fromBase64(kept.toLatin1());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Qt writes a picture without a palette as a 24-bit bitmap.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return {};
    return buffer.data();
}

QImage fiLoadPicture(const QString &path) {
    ensureFreeImage();
    const QByteArray name = QFile::encodeName(path);
    FREE_IMAGE_FORMAT type = FreeImage_GetFileType(name.constData(), 0);
    if (type == FIF_UNKNOWN) type = FreeImage_GetFIFFromFilename(name.constData());
    FIBITMAP *loaded = type != FIF_UNKNOWN && FreeImage_FIFSupportsReading(type)
                           ? FreeImage_Load(type, name.constData(), 0)
                           : nullptr;
    FIBITMAP *bits = loaded ? FreeImage_ConvertTo32Bits(loaded) : nullptr;
    if (loaded) FreeImage_Unload(loaded);
    if (!bits) {
        modMisc::reportError(QStringLiteral("fiLoadPicture"), 481); // invalid picture
        return {};
    }
    const int width = static_cast<int>(FreeImage_GetWidth(bits));
    const int height = static_cast<int>(FreeImage_GetHeight(bits));
    QImage decoded(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // FreeImage keeps its rows bottom-up, each pixel blue, green, red, alpha.
        const BYTE *src = FreeImage_GetScanLine(bits, height - 1 - y);
        auto *dst = reinterpret_cast<QRgb *>(decoded.scanLine(y));
        for (int x = 0; x < width; ++x)
            dst[x] = qRgba(src[4 * x + FI_RGBA_RED], src[4 * x + FI_RGBA_GREEN],
                           src[4 * x + FI_RGBA_BLUE], src[4 * x + FI_RGBA_ALPHA]);
    }
    FreeImage_Unload(bits);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, decoded);
    return picture;
}
} // namespace modPictureFiles
