/*
 * Fills a pattern picker with six captioned line samples and converts between their list positions
 * and pattern codes. The samples are drawn in code from kRuns; captions, runs and positions share
 * one order, so a change to one table must be matched in the other.
 */
#include "ucDrawPattern.h"

#include "foundation/modDefaults.h"
#include "foundation/modUtilities.h"

#include <QPainter>

namespace {
constexpr int kWidth = 31, kHeight = 10;
const char *const kCaptions[] = {"Invisible", "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
// Runs of ink and gap along the stroke, repeated; empty: one solid stroke.
const std::vector<int> kRuns[] = {{}, {}, {5, 2}, {2, 2}, {5, 2, 2, 2}, {5, 2, 2, 2, 2, 2}};

std::vector<ucPatternPicker::Entry> entries() {
    std::vector<ucPatternPicker::Entry> out;
    for (int position = 1; position <= 6; ++position)
        out.push_back({kCaptions[position - 1], ucDrawPattern::picture(position)});
    return out;
}
} // namespace

ucDrawPattern::ucDrawPattern(QWidget *parent)
    : ucPatternPicker(parent, QStringLiteral("imgcboDrawPattern"), QStringLiteral("Line Pattern"),
                      entries(), 13) {
    // Done here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    setDrawPattern(defaultCode());
    setLbwShowText(true);
}

QImage ucDrawPattern::picture(int position) {
    // A stroke two pixels high across the middle, two pixels short of either end.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb ink = position == 1 ? qRgb(132, 132, 132) : qRgb(0, 0, 0);
    const std::vector<int> &runs = kRuns[position - 1];
    size_t run = 0;
    int left = runs.empty() ? 0 : runs[0];
    bool inked = true;
    // Even entries of runs are ink and odd ones gaps, so each list needs an even length to start
    // again with ink. For {5, 2}, x 2 to 6 is inked, 7 and 8 stay white, and ink resumes at 9.
    for (int x = 2; x < kWidth - 2; ++x) {
        if (inked)
            for (int y = kHeight / 2 - 1; y <= kHeight / 2; ++y) image.setPixel(x, y, ink);
        if (runs.empty() || --left > 0) continue;
        run = (run + 1) % runs.size();
        left = runs[run];
        inked = run % 2 == 0;
    }
    return image;
}

// Positions count from 1 and list indexes from 0, hence the + 1 here and the - 1 in
// positionToCode.
int ucDrawPattern::codeToPosition(int code) const {
    return modUtilities::patternToListIndex(code) + 1;
}

int ucDrawPattern::positionToCode(int position) const {
    return modUtilities::listIndexToPattern(position - 1);
}

int ucDrawPattern::defaultCode() const {
    return modDefaults::getDefaultDrawPattern();
}
