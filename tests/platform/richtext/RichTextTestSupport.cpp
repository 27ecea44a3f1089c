/*
 * Renders documents as short strings and vectors that a test can set beside literals, and compares
 * two documents part by part. Characters pass through describe, runsOf joins equal neighbours into
 * runs, and describeRuns flattens those into one string. sameContent compares the values
 * themselves and needs describe just to word a mismatch.
 */
#include "RichTextTestSupport.h"

namespace richtexttest {
using namespace richtext;

QString describe(const CharFormat &f) {
    QString s = f.fontName + u' ' + QString::number(f.halfPoints);
    if (f.bold) s += u" B";
    if (f.italic) s += u" I";
    if (f.underline) s += u" U";
    if (f.strikeOut) s += u" S";
    if (f.color) {
        // The colour keeps red in its low byte, so red and blue change places to give the usual
        // order: 0x0000FF becomes ff0000. Black is 0 and is left out.
        const uint32_t rgb = (f.color & 0xFF) << 16 | (f.color & 0xFF00) | (f.color >> 16 & 0xFF);
        s += QStringLiteral(" #%1").arg(rgb, 6, 16, QChar(u'0'));
    }
    if (f.charset) s += QStringLiteral(" cs%1").arg(f.charset);
    return s;
}

std::vector<TextRun> runsOf(const RichTextDocument &doc) {
    std::vector<TextRun> runs;
    const QString &t = doc.text();
    for (int i = 0; i < doc.length(); ++i) {
        if (t[i] == u'\r' || t[i] == u'\n') continue;
        const QString f = describe(doc.charFormat(i));
        // The previous character of a new line is '\n', so a run never spans a break even when the
        // format stays the same.
        const bool startsRun =
            i == 0 || t[i - 1] == u'\n' || doc.formatIndexAt(i - 1) != doc.formatIndexAt(i);
        if (startsRun || runs.empty() || runs.back().format != f)
            runs.push_back({QString(t[i]), f});
        else
            runs.back().text += t[i];
    }
    return runs;
}

QString describeRuns(const std::vector<TextRun> &runs) {
    QString s;
    for (const TextRun &r : runs) s += QChar(u'[') + r.text + QChar(u'|') + r.format + QChar(u']');
    return s;
}

std::vector<int> alignmentsOf(const RichTextDocument &doc) {
    std::vector<int> a;
    for (int p = 0; p < doc.paragraphCount(); ++p) a.push_back(doc.paragraph(p).alignment);
    return a;
}

bool sameContent(const RichTextDocument &a, const RichTextDocument &b, QString *difference) {
    auto fail = [&](const QString &what) {
        if (difference) *difference = what;
        return false;
    };
    // Equal texts have equal lengths, so the loop below can index both documents by one counter.
    if (a.text() != b.text())
        return fail(QStringLiteral("text: ") + a.text() + QStringLiteral(" / ") + b.text());
    for (int i = 0; i < a.length(); ++i)
        if (!(a.charFormat(i) == b.charFormat(i)))
            return fail(QStringLiteral("format at %1: %2 / %3")
                            .arg(i)
                            .arg(describe(a.charFormat(i)), describe(b.charFormat(i))));
    if (a.paragraphCount() != b.paragraphCount()) return fail(QStringLiteral("paragraph count"));
    for (int p = 0; p < a.paragraphCount(); ++p)
        if (!(a.paragraph(p) == b.paragraph(p))) return fail(QStringLiteral("paragraph %1").arg(p));
    if (!(a.endFormat() == b.endFormat())) return fail(QStringLiteral("end format"));
    return true;
}
} // namespace richtexttest
