/*
 * Builds picture files in memory, so the tests need no binary samples. Pixel values come from
 * expectedAt(), which the tests also compare against, so a changed colour reaches both sides; the
 * Koala and PhotoCD files have their own fixed contents instead. libraryFile() turns quadrants()
 * into a FreeImage bitmap, saves it to a temporary file and reads the bytes back, giving an empty
 * array on failure. The hand-made formats append header fields in the format's byte order and then
 * the pixels in its row and plane order, so the order of the appends is the file layout.
 */
#include "PictureFixtures.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

namespace imgtest {
namespace {
// Must stay a multiple of 8, since the bit-packed formats write kSize / 8 whole bytes a row. The
// PBM and XBM headers spell 32 out as text and have to change with it, and the one-byte run
// lengths in cutFile() and pictFile() limit its growth.
constexpr int kSize = 32; // the smallest size every writer takes
constexpr int kHalf = kSize / 2;

void be16(QByteArray &out, int value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}
// Upper half first: 0x59A66A95 becomes 59 A6 6A 95. The value is unsigned, so the shift brings in
// no sign bits.
void be32(QByteArray &out, quint32 value) {
    be16(out, int(value >> 16));
    be16(out, int(value & 0xFFFF));
}
void le16(QByteArray &out, int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void le32(QByteArray &out, quint32 value) {
    le16(out, int(value & 0xFFFF));
    le16(out, int(value >> 16));
}

// A chunk of the PNG family: length, type, data, CRC of type and data.
QByteArray pngChunk(const char *type, const QByteArray &data) {
    // The type must have four characters. The length counts the data alone, so an empty chunk such
    // as MEND still takes 12 bytes: a zero length, the type and the CRC.
    QByteArray chunk;
    be32(chunk, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    chunk += typed;
    be32(chunk,
         quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    return chunk;
}

// Saved through a file: some of the library's writers need one.
QByteArray saveThroughFile(FIBITMAP *bitmap, int format, int flags) {
    // Removes the directory when it goes out of scope. The QFile below is declared later and so is
    // closed first, and the bytes are in memory by then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture"));
    // The path has no extension; the format code alone chooses the writer.
    if (!FreeImage_Save(FREE_IMAGE_FORMAT(format), bitmap, QFile::encodeName(path).constData(),
                        flags))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QRgb expectedAt(Kind kind, int x, int y) {
    // Quadrants count along the rows: 0 and 1 above, 2 and 3 below. Pixel (24, 8) gives 0 * 2 + 1
    // = 1, pixel (8, 24) gives 1 * 2 + 0 = 2. Both coordinates must lie in 0 to kSize - 1, or the
    // index leaves the four-entry tables.
    const int q = (y / kHalf) * 2 + (x / kHalf);
    static const QRgb colour[4] = {qRgb(220, 30, 30), qRgb(30, 160, 40), qRgb(40, 60, 200),
                                   qRgb(250, 250, 250)};
    static const int grey[4] = {0, 85, 170, 255};
    // Black and white alternate, so a picture mirrored along one axis comes out inverted and fails
    // the comparison.
    static const QRgb mono[4] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255),
                                 qRgb(0, 0, 0)};
    switch (kind) {
    case Kind::Colour:
        return colour[q];
    case Kind::Grey:
        return qRgb(grey[q], grey[q], grey[q]);
    case Kind::Mono:
        return mono[q];
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

QImage quadrants(Kind kind) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) image.setPixel(x, y, expectedAt(kind, x, y));
    return image;
}

QByteArray libraryFile(int format, Kind kind, int flags) {
    QImage image = quadrants(kind);
    // The final TRUE says that the first row in memory is the top one, as in a QImage; FreeImage
    // keeps its own rows from the bottom up, and without it the quadrants would swap vertically.
    FIBITMAP *bits32 =
        FreeImage_ConvertFromRawBits(image.bits(), kSize, kSize, int(image.bytesPerLine()), 32,
                                     FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
    // At 24 bits the writers get no alpha channel.
    FIBITMAP *bits24 = FreeImage_ConvertTo24Bits(bits32);
    FreeImage_Unload(bits32);
    FIBITMAP *saved = nullptr;
    // The format is tested before the kind: the floating-point formats get RGBF pixels and GIF a
    // palette, whatever kind was asked for. The threshold of 128 is exact for the mono picture,
    // which holds only 0 and 255.
    if (format == FIF_HDR || format == FIF_EXR || format == FIF_PFM)
        saved = FreeImage_ConvertToRGBF(bits24);
    else if (format == FIF_GIF)
        saved = FreeImage_ColorQuantize(bits24, FIQ_WUQUANT);
    else if (kind == Kind::Mono)
        saved = FreeImage_Threshold(bits24, 128);
    else if (kind == Kind::Grey)
        saved = FreeImage_ConvertToGreyscale(bits24);
    else
        saved = FreeImage_Clone(bits24);
    // Each branch made a new bitmap, the last one by cloning, so this release never touches the
    // one about to be saved and both are unloaded once.
    FreeImage_Unload(bits24);
    const QByteArray bytes = saved ? saveThroughFile(saved, format, flags) : QByteArray();
    if (saved) FreeImage_Unload(saved);
    return bytes;
}

QByteArray psdFile() {
    // The header takes 26 bytes, three empty sections 12 and the compression field 2; then come
    // three planes of 1024 bytes, 3112 in all.
    QByteArray file("8BPS");
    be16(file, 1);               // version
    file += QByteArray(6, '\0'); // reserved
    be16(file, 3);               // channels
    be32(file, kSize);           // height, width
    be32(file, kSize);
    be16(file, 8); // bits a channel
    be16(file, 3); // RGB
    be32(file, 0); // colour mode data
    be32(file, 0); // image resources
    be32(file, 0); // layers and masks
    be16(file, 0); // raw image data: the red, green and blue planes
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QRgb c = expectedAt(Kind::Colour, x, y);
                file += char(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c));
            }
    return file;
}

QByteArray pcxFile() {
    QByteArray file(128, '\0');
    file[0] = 10; // maker
    file[1] = 5;  // version
    file[2] = 1;  // run-length coded
    file[3] = 8;  // bits per pixel and plane
    // Bytes 4 to 7 stay zero as the first column and row. These two fields hold the last column
    // and row, inclusive, hence 31 and not 32.
    qToLittleEndian<quint16>(kSize - 1, file.data() + 8);
    qToLittleEndian<quint16>(kSize - 1, file.data() + 10);
    qToLittleEndian<quint16>(96, file.data() + 12);
    qToLittleEndian<quint16>(96, file.data() + 14);
    file[65] = 3; // planes
    // Bytes in one plane's line. Each picture row is stored as a red, a green and a blue line of
    // this length.
    qToLittleEndian<quint16>(kSize, file.data() + 66);
    qToLittleEndian<quint16>(1, file.data() + 68);
    for (int y = 0; y < kSize; ++y)
        for (int plane = 0; plane < 3; ++plane)
            for (int x = 0; x < kSize; ++x) {
                const QRgb c = expectedAt(Kind::Colour, x, y);
                const int value = plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c);
                // A byte with its two top bits set is read as a run count, so such a value needs a
                // count before it: 200 is written as C1 C8, while 160 (A0) stands alone.
                if (value >= 0xC0) file += char(0xC1); // a run of one
                file += char(value);
            }
    return file;
}

QByteArray pbmFile(bool text) {
    QByteArray file = text ? "P1\n32 32\n" : "P4\n32 32\n";
    for (int y = 0; y < kSize; ++y) {
        for (int byte = 0; byte < kSize / 8; ++byte) {
            // Collected in both modes but written only in the raw one. Row 0 is black in its left
            // half and gives FF FF 00 00.
            int value = 0;
            for (int bit = 0; bit < 8; ++bit) { // the leftmost pixel in the highest bit; 1 is black
                const bool black = qRed(expectedAt(Kind::Mono, byte * 8 + bit, y)) == 0;
                if (text) file += black ? "1 " : "0 ";
                if (black) value |= 0x80 >> bit;
            }
            if (!text) file += char(value);
        }
        if (text) file += "\n";
    }
    return file;
}

QByteArray rasFile() {
    QByteArray file;
    // Eight fields, so the pixels start at byte 32. The last two say that there is no colour map.
    // A row takes 96 bytes, an even number, and needs no padding.
    for (const quint32 v : {0x59A66A95u, quint32(kSize), quint32(kSize), 24u,
                            quint32(kSize * kSize * 3), 1u /* standard */, 0u, 0u})
        be32(file, v);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const QRgb c = expectedAt(Kind::Colour, x, y);
            // The standard type stores blue first.
            file += char(qBlue(c));
            file += char(qGreen(c));
            file += char(qRed(c));
        }
    return file;
}

QByteArray xbmFile() {
    QByteArray file = "#define fixture_width 32\n#define fixture_height 32\n"
                      "static unsigned char fixture_bits[] = {\n";
    for (int y = 0; y < kSize; ++y)
        for (int byte = 0; byte < kSize / 8; ++byte) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit) // the leftmost pixel in the lowest bit; set is black
                if (qRed(expectedAt(Kind::Mono, byte * 8 + bit, y)) == 0) value |= 1 << bit;
            // Padded to two digits, so zero reads 0x00.
            file += QByteArray("0x") + QByteArray::number(value, 16).rightJustified(2, '0') + ", ";
        }
    file += "};\n";
    return file;
}

QByteArray cutFile() {
    QByteArray file;
    le16(file, kSize);
    le16(file, kSize);
    le16(file, 0);
    // From the second row on, the three zeros are the run of 0 that ends the line before and this
    // line's two length bytes. The sizes are given because a literal of zeros would otherwise
    // count as empty.
    for (int y = 0; y < kSize; ++y) {
        // Each line: its length, then its runs; a run of 0 ends it.
        file += y > 0 ? QByteArray("\0\0\0", 3) : QByteArray("\0\0", 2);
        file += char(kSize); // literal bytes
        for (int x = 0; x < kSize; ++x) file += char(qRed(expectedAt(Kind::Grey, x, y)));
    }
    return file;
}

QByteArray ddsFile() {
    QByteArray file("DDS ");
    // The header's size without the four letters before it: 7 fields, 11 reserved ones, 8 of the
    // pixel format and 5 at the end are 31 fields of 4 bytes.
    le32(file, 124);
    le32(file, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    le32(file, kSize);
    le32(file, kSize);
    le32(file, kSize * 4);
    le32(file, 0);
    le32(file, 0);
    for (int i = 0; i < 11; ++i) le32(file, 0);
    le32(file, 32);          // pixel format size
    le32(file, 0x40 | 0x1);  // RGB with alpha
    le32(file, 0);           // no FourCC
    le32(file, 32);          // bits a pixel
    le32(file, 0x00FF0000u); // masks: red, green, blue, alpha
    le32(file, 0x0000FF00u);
    le32(file, 0x000000FFu);
    le32(file, 0xFF000000u);
    le32(file, 0x1000); // a texture
    for (int i = 0; i < 4; ++i) le32(file, 0);
    // Little-endian order puts blue first and alpha last, as the masks above say: the red
    // quadrant's pixel is 1E 1E DC FF.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) le32(file, expectedAt(Kind::Colour, x, y) | 0xFF000000u);
    return file;
}

QByteArray sgiFile() {
    QByteArray file;
    be16(file, 474);
    file += char(0); // verbatim
    file += char(1); // one byte a channel
    // The number of dimensions, followed by width, height and channels.
    be16(file, 3);
    be16(file, kSize);
    be16(file, kSize);
    be16(file, 3);
    be32(file, 0);
    be32(file, 255);
    // The fields so far take 20 bytes; the pixels must start at byte 512.
    file.resize(512, '\0');
    // Channel after channel, each from the bottom row up.
    for (int channel = 0; channel < 3; ++channel)
        for (int y = kSize - 1; y >= 0; --y)
            for (int x = 0; x < kSize; ++x) {
                const QRgb c = expectedAt(Kind::Colour, x, y);
                file += char(channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c));
            }
    return file;
}

QByteArray iffFile() {
    // The fields add up to the 20 bytes of a BMHD chunk; its length is taken from this array
    // further down.
    QByteArray header;
    be16(header, kSize);
    be16(header, kSize);
    be16(header, 0);
    be16(header, 0);
    header += char(24); // planes: eight each of red, green and blue
    header += char(0);  // no mask
    header += char(0);  // not compressed
    header += char(0);
    be16(header, 0);
    header += char(1);
    header += char(1);
    be16(header, kSize);
    be16(header, kSize);
    QByteArray body;
    for (int y = 0; y < kSize; ++y)
        for (int plane = 0; plane < 24; ++plane)
            for (int byte = 0; byte < kSize / 8; ++byte) {
                int value = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const QRgb c = expectedAt(Kind::Colour, byte * 8 + bit, y);
                    const int channel = plane < 8 ? qRed(c) : plane < 16 ? qGreen(c) : qBlue(c);
                    // The lowest bit goes into a channel's first plane. Red 220 is 11011100 in
                    // binary, so planes 2, 3, 4, 6 and 7 are set there and planes 0, 1 and 5 are
                    // clear.
                    if (channel & (1 << (plane % 8))) value |= 0x80 >> bit;
                }
                body += char(value);
            }
    // Both chunks have an even length, 20 and 3072 bytes, so no padding byte follows either.
    QByteArray chunks = "ILBM";
    chunks += "BMHD";
    be32(chunks, quint32(header.size()));
    chunks += header;
    chunks += "BODY";
    be32(chunks, quint32(body.size()));
    chunks += body;
    QByteArray file = "FORM";
    // Counts everything after this field, the ILBM letters included: 4 + 28 + 3080 = 3112.
    be32(file, quint32(chunks.size()));
    return file + chunks;
}

QByteArray pictFile() {
    QByteArray file(512, '\0');
    be16(file, 0); // size of version 1
    // Rectangles are stored as top, left, bottom, right.
    for (const int v : {0, 0, kSize, kSize}) be16(file, v);
    be16(file, 0x0011); // version 2
    be16(file, 0x02FF);
    be16(file, 0x0C00); // header
    be16(file, 0xFFFE);
    be16(file, 0);
    // Fixed-point with 16 fraction bits: 0x0048 is 72 dots an inch.
    be32(file, 0x00480000);
    be32(file, 0x00480000);
    for (const int v : {0, 0, kSize, kSize}) be16(file, v);
    be32(file, 0);
    be16(file, 0x009A); // direct bits
    be32(file, 0x000000FF);
    // The top bit marks a pixmap. The row length counts unpacked 32-bit pixels, 128 bytes,
    // although only three planes are stored.
    be16(file, 0x8000 | (kSize * 4));
    for (const int v : {0, 0, kSize, kSize}) be16(file, v);
    be16(file, 0); // pixmap version
    be16(file, 4); // packed by planes
    be32(file, 0);
    be32(file, 0x00480000); // resolutions
    be32(file, 0x00480000);
    be16(file, 16); // direct pixels
    be16(file, 32);
    be16(file, 3); // red, green, blue planes
    be16(file, 8);
    be32(file, 0);
    be32(file, 0);
    be32(file, 0);
    for (int r = 0; r < 2; ++r)
        for (const int v : {0, 0, kSize, kSize}) be16(file, v); // source and destination
    be16(file, 0);                                              // copy mode
    for (int y = 0; y < kSize; ++y) {
        // One literal run of the row's red, green and blue planes.
        QByteArray row;
        // A literal run's count is one less than its bytes: 95 for 96. It must stay at or below
        // 127, as higher values mean a repeat.
        row += char(3 * kSize - 1);
        for (int plane = 0; plane < 3; ++plane)
            for (int x = 0; x < kSize; ++x) {
                const QRgb c = expectedAt(Kind::Colour, x, y);
                row += char(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c));
            }
        // The packed length, 97 here, fits one byte because the unpacked row is short; rows over
        // 250 bytes need a two-byte length.
        file += char(row.size());
        file += row;
    }
    // The end of the picture. Opcodes of version 2 start at even offsets, which holds as each row
    // above takes 98 bytes.
    be16(file, 0x00FF);
    return file;
}

QByteArray mngFile() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    quadrants(Kind::Colour).save(&buffer, "PNG");
    const QByteArray png = buffer.data().mid(8); // the chunks after the signature
    // MNG uses PNG's chunk layout, so the PNG's own chunks can stand unchanged between MHDR and
    // MEND.
    QByteArray header;
    for (const quint32 v : {quint32(kSize), quint32(kSize), 1u, 0u, 0u, 0u, 1u}) be32(header, v);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + pngChunk("MHDR", header) + png +
           pngChunk("MEND", {});
}

QByteArray koalaFile() {
    QByteArray file("\x00\x60", 2); // load address
    // 25 rows of 40 cells with 8 bytes each. Cells 20 to 39 stay zero, and pixel pair 00 shows the
    // background colour.
    QByteArray bitmap(8000, '\0');
    // Cells of the left half: every pixel pair 01, the upper nibble of the first colour map.
    for (int cellRow = 0; cellRow < 25; ++cellRow)
        for (int cell = 0; cell < 20; ++cell)
            for (int line = 0; line < 8; ++line) bitmap[cellRow * 320 + cell * 8 + line] = 0x55;
    file += bitmap;
    file += QByteArray(1000, char(0x20)); // colour 1: red (2)
    // The second colour map must be present for the file's length, though no pixel pair uses it.
    file += QByteArray(1000, '\0');
    file += char(6); // background: blue
    return file;
}

QByteArray photoCdFile() {
    constexpr int width = 768, height = 512, base = 0x30000;
    QByteArray file(base, '\0');
    file[72] = 8; // rows from the top
    // Each step writes two rows of brightness and then one half-width row for each chroma channel,
    // 2304 bytes, because chroma is halved both ways. The first 128 steps make rows 0 to 255,
    // which the tests expect as grey 180; the rest should give 90.
    for (int pair = 0; pair < height / 2; ++pair) {
        const char luma = pair < height / 4 ? char(128) : char(64);
        file += QByteArray(2 * width, luma);
        file += QByteArray(width / 2, char(156)); // neutral chroma
        file += QByteArray(width / 2, char(137));
    }
    return file;
}

QByteArray cursorFile() {
    QByteArray file = libraryFile(FIF_ICO, Kind::Colour);
    // The 6-byte header and one 16-byte directory entry must be there before they are changed;
    // this also passes on an empty result from libraryFile().
    if (file.size() < 22) return {};
    qToLittleEndian<quint16>(2, file.data() + 2);  // a cursor
    // Icons keep their planes and bits per pixel in these two fields, where a cursor has its hot
    // spot.
    qToLittleEndian<quint16>(0, file.data() + 10); // hot spot at the top-left corner
    qToLittleEndian<quint16>(0, file.data() + 12);
    return file;
}
} // namespace imgtest
