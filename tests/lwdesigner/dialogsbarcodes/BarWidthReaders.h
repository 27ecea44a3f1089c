// Readers of the printed symbologies no installed decoding library knows: Standard (Industrial)
// 2 of 5, MSI and POSTNET, read from a picture of the symbol by the widths or heights of its
// bars, after the symbologies' published definitions. They share nothing with the encoders, and
// give every digit the symbol carries, check digits included ("" when the symbol is not read).
#pragma once
#include <QImage>
#include <QString>
#include <vector>

namespace widthreader {
// The dark and light runs, in pixels, along the picture's row that crosses the most bars, from
// its first dark pixel to its last: bar, space, bar, ... bar.
std::vector<int> barRuns(const QImage &picture);

// Each digit five bars, two of them wide, weighted 1, 2, 4, 7 and parity (4 + 7 is 0); every
// space narrow; start bars wide, wide, narrow; stop bars wide, narrow, wide.
QString readIndustrial2of5(const std::vector<int> &runs);
// Each digit four bits, most significant first; a bit a bar and the space after it, 0 narrow
// then wide, 1 wide then narrow; start a wide bar and a narrow space; stop a narrow bar, a wide
// space and a narrow bar.
QString readMsi(const std::vector<int> &runs);
// Full and half bars on one base line, framed by a full bar at each end; each digit five bars,
// two of them full, weighted 7, 4, 2, 1 and 0 (7 + 4 is 0).
QString readPostnet(const QImage &picture);
} // namespace widthreader
