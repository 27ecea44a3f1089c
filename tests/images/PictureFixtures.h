// Small picture files of every format the picture library reads here, made by the tests: most
// formats the library writes through its own writers, the others byte by byte from their
// published layouts (also where the library's writer is faulty: its Photoshop writer leaks). Every
// file shows one 32 x 32 picture of four 16 x 16 quadrants, in colour, grey or black and white, so
// that a reader is checked by the colours at the quadrants' centres.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace imgtest {
enum class Kind { Colour, Grey, Mono };

// The colour of the picture of a kind at a pixel.
QRgb expectedAt(Kind kind, int x, int y);
// The 32 x 32 picture of a kind.
QImage quadrants(Kind kind);

// A file written by the picture library in its format (FREE_IMAGE_FORMAT code), from the
// picture of the kind; flags as the library's save flags take them.
QByteArray libraryFile(int format, Kind kind, int flags = 0);

// Files of formats the library reads but does not write.
QByteArray pbmFile(bool text); // portable bitmap, raw (P4) or text (P1)
QByteArray psdFile();          // Photoshop, RGB, raw planes
QByteArray pcxFile();          // 24-bit, three planes, run-length coded
QByteArray rasFile();          // Sun raster, 24-bit
QByteArray xbmFile();          // X bitmap (mono)
QByteArray cutFile();          // Dr. Halo, grey
QByteArray ddsFile();          // DirectDraw surface, 32-bit uncompressed
QByteArray sgiFile();          // SGI image, verbatim
QByteArray iffFile();          // IFF interleaved bitmap with 24 planes
QByteArray pictFile();         // Macintosh PICT 2 with direct bits
QByteArray mngFile();          // MNG holding one PNG frame
QByteArray koalaFile();        // C64 Koala: left half red, right half blue, 320 x 200
QByteArray photoCdFile();      // Kodak PhotoCD base picture, 768 x 512: upper half lighter
QByteArray cursorFile();       // Windows cursor (an icon of type 2)
} // namespace imgtest
