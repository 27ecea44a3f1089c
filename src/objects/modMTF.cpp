/*
 * Measures and draws rich text whose format may change within a paragraph: straight, wrapped in a
 * box or along an ellipse. The operations walk the paragraphs by their offset in the box, select
 * one and ask whether the selection is mixed; one of a single format goes to modSTF, a mixed one
 * is cut into segments or characters that are placed one after another. The box's selection is
 * shared state from which fonts and alignment are read, so a range must be selected again after a
 * call that moves it. Running widths and heights are summed in 64 bits and checked before they are
 * narrowed.
 */
#include "modMTF.h"

#include "TextTurn.h"
#include "clsRtfBox.h"
#include "modRTB.h"
#include "modSTF.h"

#include "graphics/GeometryMath.h"
#include "graphics/clsBoundingBox.h"

#include <algorithm>

namespace modMTF {
namespace {
using geometry::fits;

// Selects the run at a (up to b). A first character that is mixed on its own still makes a run
// of one character, so that no character is ever stepped over.
QString selectRunAt(RichTextBox *box, int32_t a, int32_t b) {
    modRTB::selectRun(box, a, b);
    if (box && box->SelLength() == 0) modRTB::selectCharacter(box, a);
    return modRTB::getSelectedText(box);
}

// A segment of a line drawn in one go: the code units [start, start + length) of the box.
struct Segment {
    int32_t start;
    int32_t length;
};

// The segments of the line [first, last] in the order they show from left to right: its runs of
// one format, unless the line holds right-to-left text, when the runs are cut where the
// direction changes and put in the order the line shows in, as a line of one format is shaped
// (left to right as a whole).
std::vector<Segment> segmentsOf(RichTextBox *box, int32_t first, int32_t last) {
    std::vector<Segment> runs;
    // An empty line arrives as last = first - 1 and gives no runs. The position is 64-bit so that
    // adding a length near the top of the 32-bit range cannot wrap and loop again.
    for (int64_t p = first; p <= last;) {
        const int32_t length =
            int32_t(std::max<qsizetype>(1, selectRunAt(box, int32_t(p), last).size()));
        // The length is at least 1 even if nothing was selected, which guarantees that the loop
        // moves on.
        runs.push_back({int32_t(p), length});
        p += length;
    }
    const QString text = box->Text().mid(first, std::max(0, last - first + 1));
    if (!modSTF::holdsRightToLeft(text)) return runs;
    const std::vector<modSTF::ShownCharacter> shown = modSTF::charactersInDisplayOrder(text);
    if (std::none_of(shown.begin(), shown.end(),
                     [](const modSTF::ShownCharacter &c) { return c.rightToLeft; }))
        return runs;
    // Character offsets count from the start of the line but runs from the start of the box, hence
    // first + at. The search stops at the last run, so the index stays valid for an offset beyond
    // it.
    const auto runOf = [&](qsizetype at) {
        size_t run = 0;
        while (run + 1 < runs.size() && first + at >= runs[run].start + runs[run].length) ++run;
        return run;
    };
    const auto strong = [&](const modSTF::ShownCharacter &c) {
        const QChar::Direction d = text.at(c.start).direction();
        return d == QChar::DirR || d == QChar::DirAL;
    };
    // Characters of one run next to each other on the page and in the text make one segment:
    // left-to-right ones in the order of the text, right-to-left letters in the reverse order. A
    // blank or a sign shown right to left stands alone: drawn on its own, it shows where the
    // line puts it.
    std::vector<Segment> segments;
    // Example: one run of four characters, two Latin letters and two Hebrew ones, shown in the
    // order 0, 1, 3, 2. Characters 0 and 1 join into {0, 2}; 3 opens a new segment {3, 1}, and 2
    // ends where 3 starts, so it becomes {2, 2}.
    for (size_t k = 0; k < shown.size(); ++k) {
        const modSTF::ShownCharacter &c = shown[k];
        const int32_t start = first + int32_t(c.start), length = int32_t(c.length);
        bool joins = false;
        if (k > 0) {
            const modSTF::ShownCharacter &p = shown[k - 1];
            joins = runOf(p.start) == runOf(c.start) &&
                    ((!p.rightToLeft && !c.rightToLeft && p.start + p.length == c.start) ||
                     (p.rightToLeft && c.rightToLeft && strong(p) && strong(c) &&
                      c.start + c.length == p.start));
        }
        if (!joins) {
            segments.push_back({start, length});
        } else if (c.rightToLeft) {
            // Right-to-left letters come last one first, so the segment grows towards the front of
            // the text: its start moves back while its end stays.
            segments.back().start = start;
            segments.back().length += length;
        } else {
            segments.back().length += length;
        }
    }
    return segments;
}

// The step from the top of one line to the top of the next: the font's height plus the gap it asks
// for between lines.
int32_t lineAdvance(const gdi::TextMetrics &tm) {
    return tm.height + tm.externalLeading;
}

// The measure of a whole block, by the renderer its formats call for.
bool measureBlock(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                  int32_t &width, int32_t &height) {
    // The unprefixed measureText is this namespace's own, which handles mixed paragraphs.
    return modRTB::isMultiFormatText(box)
               ? measureText(device, box, spacing, widthScaling, width, height)
               : modSTF::measureText(device, box, spacing, widthScaling, width, height);
}
} // namespace

bool measureRuns(Surface *device, RichTextBox *box, int32_t first, int32_t last, double spacing,
                 double widthScaling, int32_t &width, int32_t &height, int32_t &ascent) {
    if (!box) return false;
    // The pen is where the next segment starts on the line. It goes into the width call so that a
    // tab is measured from its place on the line and not from the start of its segment.
    int64_t w = 0, pen = 0;
    int32_t h = 0, a = 0;
    for (const Segment &segment : segmentsOf(box, first, last)) {
        modRTB::selectRange(box, segment.start, segment.length);
        const QString t = modRTB::getSelectedText(box);
        const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
        const gdi::TextMetrics tm = modSTF::getTextMetricsInMils(device, font);
        const int32_t runWidth =
            modSTF::getTabbedTextWidth(device, font, int32_t(pen), spacing, widthScaling, t);
        w += runWidth;
        pen += runWidth;
        if (!fits(w)) return false;
        a = std::max(a, tm.ascent);
        h = std::max(h, lineAdvance(tm));
    }
    // The results are written only here, so a failed measurement leaves the caller's variables as
    // they were.
    width = int32_t(w);
    height = h;
    ascent = a;
    return true;
}

bool drawRuns(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t first, int32_t last,
              double angle, double spacing, double widthScaling, int32_t lineOffset) {
    if (!box) return false;
    const TextTurn turn(angle);
    int64_t pen = 0;
    for (const Segment &segment : segmentsOf(box, first, last)) {
        modRTB::selectRange(box, segment.start, segment.length);
        const QString t = modRTB::getSelectedText(box);
        const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
        // Measured with the same pen and scaling as in measureRuns, so the drawn segments take up
        // the width that alignment was worked out from.
        const int32_t runWidth =
            modSTF::getTabbedTextWidth(device, font, int32_t(pen), spacing, widthScaling, t);
        int32_t px = 0, py = 0;
        // The pen runs along the unturned baseline; the turn about (x, y) then gives the segment's
        // start on the device, which keeps the segments on one slanted line.
        if (!turn.place(x, y, double(pen), 0.0, px, py)) return false;
        if (!modSTF::drawTabbedLine(device, px, py, box, t, angle, spacing, widthScaling,
                                    lineOffset))
            return false;
        pen += runWidth;
        if (!fits(pen)) return false;
    }
    return true;
}

bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height) {
    int32_t w = 1;
    int64_t h = 1;
    int64_t start = 0;
    for (const QString &p : modRTB::getParagraphs(box)) {
        // Selecting the paragraph comes first, because both the mixed test and the font below look
        // at the selection.
        modRTB::selectRange(box, int32_t(start), int32_t(p.size()));
        int32_t pw = 0, ph = 0, ascent = 0;
        if (modRTB::isSelectionMixed(box)) {
            if (!measureRuns(device, box, int32_t(start), int32_t(start + p.size() - 1), spacing,
                             widthScaling, pw, ph, ascent))
                return false;
        } else {
            // On this branch an empty paragraph still adds the line advance of the font found at
            // its position, so blank lines keep their height.
            const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
            pw = modSTF::getTabbedTextWidth(device, font, 0, spacing, widthScaling, p);
            ph = lineAdvance(modSTF::getTextMetricsInMils(device, font));
        }
        w = std::max(w, pw);
        h += ph;
        // The 2 stands for the CR LF between paragraphs, which the paragraph strings do not hold:
        // after \"abc\" at 0 the next paragraph starts at 5. Without it each later selection would
        // slip back by two.
        start += p.size() + 2;
        if (!fits(h) || !fits(start)) return false;
    }
    width = w;
    height = int32_t(h);
    return true;
}

bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling) {
    if (!box) return false;
    const QStringList paragraphs = modRTB::getParagraphs(box);
    const bool notLeft = !modRTB::isLeftAligned(box);
    const TextTurn turn(angle);
    int32_t blockWidth = 0, blockHeight = 0;
    // The block's width matters only for placing lines that are not left-aligned, so a wholly
    // left-aligned text skips this extra pass. It also moves the selection, which is why each
    // paragraph is selected afresh below.
    if (notLeft && !measureText(device, box, spacing, widthScaling, blockWidth, blockHeight))
        return false;
    int64_t o = 0, start = 0;
    for (const QString &p : paragraphs) {
        const int32_t first = int32_t(start), last = int32_t(start + p.size() - 1);
        modRTB::selectRange(box, first, int32_t(p.size()));
        // Read now, while the whole paragraph is selected: measureRuns leaves the selection on its
        // last segment.
        const int32_t alignment = modRTB::getSelAlignment(box);
        int32_t px = 0, py = 0;
        if (modRTB::isSelectionMixed(box)) {
            int32_t w = 0, h = 0, ascent = 0;
            if (!measureRuns(device, box, first, last, spacing, widthScaling, w, h, ascent))
                return false;
            const int32_t d = notLeft ? modSTF::getAlignmentOffset(blockWidth, w, alignment) : 0;
            // Text is placed by its baseline, so the ascent is added to the paragraph's top. With
            // o = 150 and an ascent of 120 the baseline lies 270 below y before the turn, while o
            // itself grows by the full line height.
            if (!turn.place(x, y, d, double(o + ascent), px, py)) return false;
            drawRuns(device, px, py, box, first, last, angle, spacing, widthScaling, d);
            o += h;
        } else {
            const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
            const gdi::TextMetrics tm = modSTF::getTextMetricsInMils(device, font);
            const int32_t d =
                notLeft ? modSTF::getAlignmentOffset(
                              blockWidth,
                              modSTF::getTabbedTextWidth(device, font, 0, spacing, widthScaling, p),
                              alignment)
                        : 0;
            // The same placing as for a mixed paragraph, with the ascent of the single font.
            if (!turn.place(x, y, d, double(o + tm.ascent), px, py)) return false;
            modSTF::drawTabbedLine(device, px, py, box, p, angle, spacing, widthScaling, d);
            o += lineAdvance(tm);
        }
        start += p.size() + 2;
        if (!fits(o) || !fits(start)) return false;
    }
    return true;
}

bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap, int32_t &usedHeight) {
    if (!box) return false;
    const TextTurn turn(angle);
    int64_t o = 0, start = 0;
    for (const QString &p : modRTB::getParagraphs(box)) {
        modRTB::selectRange(box, int32_t(start), int32_t(p.size()));
        const bool mixed = modRTB::isSelectionMixed(box);
        const int32_t alignment = modRTB::getSelAlignment(box);
        // The paragraph is copied into a box of its own, since the routines below lay out
        // everything their box holds and count positions from 0. The original box keeps its
        // selection for SelRTF until the copy is taken.
        clsRtfBox scratch;
        RichTextBox *paragraph = scratch.getRtfBox();
        if (!paragraph) return false;
        paragraph->setTextRTF(box->SelRTF());
        modRTB::selectAllText(paragraph);
        // Set again on the copy, so that the alignment read from the original holds whatever the
        // copied rich text carries.
        paragraph->setSelAlignment(alignment);
        int32_t px = 0, py = 0, used = 0;
        if (!turn.place(x, y, 0.0, double(o), px, py)) return false;
        // What is left of the box: height 500 with 450 used leaves 50. It may turn negative, and
        // the lower clamp keeps the narrowing in range.
        const int32_t remaining = int32_t(std::max<int64_t>(INT32_MIN, height - o));
        const bool drawn =
            mixed ? drawParagraphInBox(device, px, py, width, remaining, paragraph, angle, spacing,
                                       widthScaling, wordWrap, used)
                  : modSTF::drawTextInBox(device, px, py, width, remaining, paragraph, angle,
                                          spacing, widthScaling, wordWrap, used);
        if (!drawn) return false;
        o += used;
        start += p.size() + 2;
        if (!fits(o) || !fits(start)) return false;
    }
    usedHeight = int32_t(o);
    return true;
}

bool drawParagraphInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                        RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                        bool wordWrap, int32_t &usedHeight) {
    if (!box) return false;
    const TextTurn turn(angle);
    const int32_t n = int32_t(box->Text().size());
    // Alignment belongs to the paragraph: every wrapped line is placed by it.
    modRTB::selectAllText(box);
    const int32_t alignment = modRTB::getSelAlignment(box);
    const int64_t limit = int64_t(width) + modSTF::kWidthSlack;

    int32_t lineStart = 0, lineChars = 0;
    // o is the height of the lines already drawn; lineWidth and pen describe the line being filled
    // and grow together, the first being tested against the limit and the second giving tabs their
    // starting place.
    int64_t o = 0, lineWidth = 0, pen = 0;
    int32_t lineHeight = 0, lineAscent = 0;
    bool inWord = false;
    // A character of several code units (beyond 16 bits, or a letter with its combining marks)
    // is measured and placed whole.
    const QList<qsizetype> lengths = modSTF::characterLengths(box->Text());
    // Indexed by code unit, with the true length stored only where a character begins. A letter, a
    // surrogate pair and a letter give lengths 1, 2, 1 and the table 1, 2, 1, 1, 1; the spare last
    // entry covers the end position.
    std::vector<int32_t> characterLength(size_t(n) + 1, 1);
    for (qsizetype at = 0, k = 0; k < lengths.size(); at += lengths[k++])
        characterLength[size_t(at)] = int32_t(lengths[k]);
    modRTB::selectCharacter(box, 0);
    // The loop includes i = n: that pass finds no character and so draws the last, still open
    // line.
    for (int32_t i = 0; i <= n; ++i) {
        // The position comes from the selection the previous pass left, not from i, so each path
        // through the loop must set the selection before it goes on.
        const int32_t position = box->SelStart();
        if (position >= 0 && position < n)
            modRTB::selectRange(box, position, characterLength[size_t(position)]);
        const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
        const gdi::TextMetrics tm = modSTF::getTextMetricsInMils(device, font);
        const QString ch = position < n ? modRTB::getSelectedCharacter(box) : QString();
        if (!fits(pen)) return false;
        const int32_t cw =
            modSTF::getTabbedTextWidth(device, font, int32_t(pen), spacing, widthScaling, ch);
        int64_t candidate = lineWidth + cw;
        // A blank ends the word and is then tested with its own width; the next character that is
        // not blank is measured as a new word.
        if (wordWrap && modRTB::isSelectionBlank(box)) {
            inWord = false;
        } else if (wordWrap && !inWord) {
            // A word starts here: it goes whole onto this line or whole onto the next, unless it
            // is wider than a line, when it is placed character by character.
            int32_t ww = getWordWidth(device, box->TextRTF(), spacing, widthScaling, position);
            // With 0 in place of the width the first character passes the test, and the rest
            // follow one by one.
            if (ww > width && lineWidth == 0) ww = 0;
            // Stays set even if the word does not fit. With width 1000, 700 used and a word of
            // 400, the line is drawn at 700 (slack aside) and the word starts the next one, where
            // its characters are tested singly and it is not measured again.
            inWord = true;
            candidate = lineWidth + ww;
        }
        // A line takes at least one character, however wide, so none is ever dropped.
        if (!ch.isEmpty() && (candidate <= limit || lineChars == 0)) {
            pen += cw;
            lineWidth += cw;
            lineHeight =
                std::max(lineHeight, modSTF::getTextHeight(device, font, ch) + tm.externalLeading);
            lineAscent = std::max(lineAscent, tm.ascent);
            ++lineChars;
            const int32_t units = characterLength[size_t(position)];
            modRTB::selectCharacter(box, position + units);
            i += units - 1; // i counts code units, as the position does
            continue;
        }
        // Reached when the line is full or the text has ended. A line that would pass the bottom
        // of the box is not drawn, nor is anything after it, and usedHeight counts only the lines
        // drawn before.
        if (lineHeight + o > int64_t(height) + modSTF::kWidthSlack) break;
        // Saved because drawRuns moves the selection. It is the first position not on this line,
        // hence the - 1 when the line is drawn.
        const int32_t lineEnd = position;
        if (!fits(lineWidth)) return false;
        const int32_t m = modSTF::getAlignmentOffset(width, int32_t(lineWidth), alignment);
        int32_t px = 0, py = 0;
        // The baseline lies below the line's top by its largest ascent, so small and large
        // characters share it.
        if (!turn.place(x, y, m, double(o + lineAscent), px, py)) return false;
        if (!drawRuns(device, px, py, box, lineStart, lineEnd - 1, angle, spacing, widthScaling, m))
            return false;
        o += lineHeight;
        if (!fits(o)) return false;
        lineHeight = lineAscent = lineChars = 0;
        lineWidth = pen = 0;
        if (ch.isEmpty()) {
            modRTB::selectCharacter(box, lineEnd + 2);
        } else {
            // Back to the character that did not fit. As lineChars is 0 again, the next pass must
            // take it, so stepping i back cannot loop for ever.
            modRTB::selectCharacter(box, lineEnd);
            --i; // the character that did not fit starts the next line
        }
        lineStart = box->SelStart();
    }
    usedHeight = int32_t(o);
    return true;
}

int32_t getWordWidth(Surface *device, const QString &rtf, double spacing, double widthScaling,
                     int32_t position) {
    // A box of its own lets the word be walked without moving the selection that
    // drawParagraphInBox steers by.
    clsRtfBox scratch;
    RichTextBox *box = scratch.getRtfBox();
    if (!box) return 0;
    box->setTextRTF(rtf);
    const QString text = box->Text();
    const int32_t n = int32_t(text.size());
    if (position < 0 || position >= n) return 0;
    int64_t total = 0;
    // Character by character, each of its code units together.
    for (const qsizetype length : modSTF::characterLengths(text.mid(position))) {
        modRTB::selectRange(box, position, int32_t(length));
        // The first blank ends the word; a blank at the starting position gives 0.
        if (modRTB::isSelectionBlank(box)) break;
        const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
        total += modSTF::getTabbedTextWidth(device, font, 0, spacing, widthScaling,
                                            modRTB::getSelectedCharacter(box));
        position += int32_t(length);
    }
    // A sum too large for 32 bits also gives 0, which drawParagraphInBox takes as a word to be
    // placed character by character.
    return fits(total) ? int32_t(total) : 0;
}

bool placeCircularLine(int32_t blockHeight, int32_t lineAscent, int32_t cx, int32_t cy, int32_t rx,
                       int32_t ry, int32_t direction, int32_t lineTop, int32_t lineOffset,
                       int32_t &lineRx, int32_t &lineRy, double &angleOffset) {
    const int64_t a = lineAscent;
    // Callers leave out a line refused here and carry on. The test also keeps the clamps below
    // valid, since their lower bounds must not exceed the upper ones: with a < rx, rx - a is at
    // least 1.
    if (a >= rx || a >= ry) return false;
    int64_t lrx, lry;
    if (direction == 0) {
        // Lines move outwards from the innermost. With rx = 1000, a block of 300 and ascents of
        // 100, a line at top 0 gets 1000 - 300 + 0 + 100 = 800 and one at top 150 gets 950.
        lrx = std::clamp<int64_t>(int64_t(rx) - blockHeight + lineTop + a, a, rx);
        lry = std::clamp<int64_t>(int64_t(ry) - blockHeight + lineTop + a, a, ry);
    } else {
        // Lines move inwards here: with rx = 1000 and an ascent of 100, top 0 gives 900 and top
        // 150 gives 750. The baseline sits one ascent inside the line's top.
        lrx = std::clamp<int64_t>(int64_t(rx) - lineTop - a, 1, rx - a);
        lry = std::clamp<int64_t>(int64_t(ry) - lineTop - a, 1, ry - a);
    }
    clsBoundingBox ellipse;
    ellipse.setCornerPoints(int32_t(cx - lrx), int32_t(cy - lry), int32_t(cx + lrx),
                            int32_t(cy + lry));
    const double r45 = ellipse.getRadiusOfCurvature(45);
    // Written as a negated comparison so that a radius that is not a number is refused along with
    // zero, before the division.
    if (!(r45 > 0)) return false;
    lineRx = int32_t(lrx);
    lineRy = int32_t(lry);
    // Arc length over radius gives radians, then degrees: an offset of 100 on a circle of radius
    // 900 is about 6.37 degrees. On a true ellipse the curvature at 45 degrees stands in for the
    // whole line. Clockwise text takes the opposite sign.
    angleOffset = double(lineOffset) / r45 * 180.0 / geometry::kPi;
    if (direction != 0) angleOffset = -angleOffset;
    return true;
}

bool drawCircularRuns(Surface *device, RichTextBox *box, int32_t first, int32_t last, int32_t cx,
                      int32_t cy, int32_t rx, int32_t ry, double startAngle, int32_t direction,
                      double spacing) {
    if (!box) return false;
    const int k = direction != 0 ? -1 : 1;
    // This loop does not step the angle itself; it relies on drawCircularCharacter to move it past
    // each character.
    double alpha = startAngle;
    const QString line = box->Text().mid(first, std::max(0, last - first + 1));
    // Characters are drawn singly, so the display order has to be settled here.
    for (const modSTF::ShownCharacter &c : modSTF::charactersInDisplayOrder(line)) {
        modRTB::selectRange(box, first + int32_t(c.start), int32_t(c.length));
        // The whole line is passed because a letter's joined shape depends on its neighbours,
        // which are lost once it is drawn alone.
        const QString ch =
            modSTF::joinedForm(line, c.start, c.length, modRTB::getSelectedCharacter(box));
        const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
        if (!modSTF::drawCircularCharacter(device, box, font, ch, cx, cy, rx, ry, k, spacing,
                                           alpha))
            return false;
    }
    return true;
}

bool drawCircularText(Surface *device, RichTextBox *box, int32_t cx, int32_t cy, int32_t rx,
                      int32_t ry, int32_t angle, int32_t direction, double spacing) {
    if (!box) return false;
    const QStringList paragraphs = modRTB::getParagraphs(box);
    const bool notLeft = !modRTB::isLeftAligned(box);
    int32_t blockWidth = 0, blockHeight = 0;
    // Measured even for left-aligned text, unlike in drawText, because the radius of a line in
    // direction 0 depends on the height of the whole block.
    if (!measureBlock(device, box, spacing, 1.0, blockWidth, blockHeight)) return false;
    int64_t top = 0, start = 0;
    for (const QString &p : paragraphs) {
        const int32_t first = int32_t(start), last = int32_t(start + p.size() - 1);
        modRTB::selectRange(box, first, int32_t(p.size()));
        const int32_t alignment = modRTB::getSelAlignment(box);
        int32_t lineRx = 0, lineRy = 0;
        double offset = 0;
        if (modRTB::isSelectionMixed(box)) {
            int32_t w = 0, h = 0, ascent = 0;
            if (!measureRuns(device, box, first, last, spacing, 1.0, w, h, ascent)) return false;
            const int32_t b = notLeft ? modSTF::getAlignmentOffset(blockWidth, w, alignment) : 0;
            // The two failures differ: a line that cannot be placed is skipped, while a line that
            // fails to draw ends the call.
            if (placeCircularLine(blockHeight, ascent, cx, cy, rx, ry, direction, int32_t(top), b,
                                  lineRx, lineRy, offset) &&
                !drawCircularRuns(device, box, first, last, cx, cy, lineRx, lineRy, angle + offset,
                                  direction, spacing))
                return false;
            // Added even for a skipped line, so the lines after it keep their own distance from
            // the edge.
            top += h;
        } else {
            const gdi::LogFont font = modRTB::getSelectionLogFont(box, device);
            const gdi::TextMetrics tm = modSTF::getTextMetricsInMils(device, font);
            const int32_t b =
                notLeft
                    ? modSTF::getAlignmentOffset(
                          blockWidth, modSTF::getTabbedTextWidth(device, font, 0, spacing, 1.0, p),
                          alignment)
                    : 0;
            // A paragraph of one format goes whole to modSTF, under the same rule for skipping and
            // failing.
            if (placeCircularLine(blockHeight, tm.ascent, cx, cy, rx, ry, direction, int32_t(top),
                                  b, lineRx, lineRy, offset) &&
                !modSTF::drawCircularLine(device, box, p, cx, cy, lineRx, lineRy, angle + offset,
                                          direction, spacing))
                return false;
            top += lineAdvance(tm);
        }
        // Steps over the CR LF as well, as the straight text does.
        start += p.size() + 2;
        if (!fits(top) || !fits(start)) return false;
    }
    return true;
}
} // namespace modMTF
