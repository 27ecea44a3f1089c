#include "BarWidthReaders.h"

#include <algorithm>

namespace widthreader {
namespace {
bool dark(const QImage &picture, int x, int y) {
    return qGray(picture.pixel(x, y)) < 128;
}

std::vector<int> runsOfRow(const QImage &picture, int y) {
    std::vector<int> runs;
    int first = 0;
    while (first < picture.width() && !dark(picture, first, y)) ++first;
    int last = picture.width() - 1;
    while (last >= first && !dark(picture, last, y)) --last;
    for (int x = first; x <= last; ++x) {
        if (x > first && dark(picture, x, y) == dark(picture, x - 1, y))
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

// The row crossing the most bars, and the first of them at the greatest count.
int barRow(const QImage &picture) {
    int best = 0;
    size_t most = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const size_t count = runsOfRow(picture, y).size();
        if (count > most) {
            most = count;
            best = y;
        }
    }
    return best;
}

// Wide (true) or narrow, at the middle of the narrowest and the widest run.
std::vector<bool> wideRuns(const std::vector<int> &runs) {
    const auto [narrowest, widest] = std::minmax_element(runs.begin(), runs.end());
    const int middle = *narrowest + *widest;
    std::vector<bool> wide;
    for (int run : runs) wide.push_back(2 * run > middle);
    return wide;
}

// The digit of five elements with two of them marked, the first four weighted as given (the
// fifth weighs nothing); a sum of 11 is 0. -1 when not two are marked.
int twoOfFive(const std::vector<bool> &marked, size_t from, const int (&weights)[4]) {
    int count = 0, sum = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (!marked[from + i]) continue;
        ++count;
        if (i < 4) sum += weights[i];
    }
    if (count != 2) return -1;
    if (sum == 11) return 0;
    return sum <= 9 ? sum : -1;
}
} // namespace

std::vector<int> barRuns(const QImage &picture) {
    return runsOfRow(picture, barRow(picture));
}

QString readIndustrial2of5(const std::vector<int> &runs) {
    if (runs.size() < 11 || runs.size() % 2 == 0) return {};
    const std::vector<bool> wide = wideRuns(runs);
    std::vector<bool> bars;
    for (size_t i = 0; i < wide.size(); ++i) {
        if (i % 2 == 1 && wide[i]) return {}; // a wide space
        if (i % 2 == 0) bars.push_back(wide[i]);
    }
    if (bars.size() < 6 || (bars.size() - 6) % 5 != 0) return {};
    const size_t end = bars.size() - 3;
    if (!(bars[0] && bars[1] && !bars[2])) return {};
    if (!(bars[end] && !bars[end + 1] && bars[end + 2])) return {};
    QString digits;
    static const int kWeights[4] = {1, 2, 4, 7};
    for (size_t at = 3; at < end; at += 5) {
        const int digit = twoOfFive(bars, at, kWeights);
        if (digit < 0) return {};
        digits += QChar(u'0' + digit);
    }
    return digits;
}

QString readMsi(const std::vector<int> &runs) {
    if (runs.size() < 5 + 8 || (runs.size() - 5) % 8 != 0) return {};
    const std::vector<bool> wide = wideRuns(runs);
    const size_t end = runs.size() - 3;
    if (!(wide[0] && !wide[1])) return {};
    if (!(!wide[end] && wide[end + 1] && !wide[end + 2])) return {};
    QString digits;
    for (size_t at = 2; at < end; at += 8) {
        int value = 0;
        for (size_t bit = 0; bit < 4; ++bit) {
            const bool bar = wide[at + 2 * bit], space = wide[at + 2 * bit + 1];
            if (bar == space) return {};
            value = value * 2 + (bar ? 1 : 0);
        }
        if (value > 9) return {};
        digits += QChar(u'0' + value);
    }
    return digits;
}

QString readPostnet(const QImage &picture) {
    // Every bar crosses the row where the most bars are seen (the half bars' height); each bar's
    // height is how far it rises above that row at its middle.
    const int row = barRow(picture);
    const std::vector<int> runs = runsOfRow(picture, row);
    if (runs.size() < 2 * 7 - 1) return {};
    int x = 0;
    while (!dark(picture, x, row)) ++x;
    std::vector<int> heights;
    for (size_t i = 0; i < runs.size(); x += runs[i], ++i) {
        if (i % 2 == 1) continue;
        const int middle = x + runs[i] / 2;
        int top = row;
        while (top > 0 && dark(picture, middle, top - 1)) --top;
        heights.push_back(row - top);
    }
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    std::vector<bool> full;
    for (int height : heights) full.push_back(2 * height > *lowest + *highest);
    if (full.size() < 7 || (full.size() - 2) % 5 != 0) return {};
    if (!full.front() || !full.back()) return {};
    QString digits;
    static const int kWeights[4] = {7, 4, 2, 1};
    for (size_t at = 1; at + 1 < full.size(); at += 5) {
        const int digit = twoOfFive(full, at, kWeights);
        if (digit < 0) return {};
        digits += QChar(u'0' + digit);
    }
    return digits;
}
} // namespace widthreader
