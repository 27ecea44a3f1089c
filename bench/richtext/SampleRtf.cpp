/*
 * Builds a document by cycling a fixed word list through four registered formats until its text is
 * half the requested size, then passes it to writeRtf. Nothing is random, so equal sizes give
 * equal text.
 */
#include "SampleRtf.h"

#include "platform/richtext/RichTextDocument.h"
#include "platform/richtext/RtfWriter.h"

#include <QStringList>

using namespace richtext;

QString makeSampleRtf(int approximateBytes) {
    const QStringList words = {
        QStringLiteral("Label"),       QStringLiteral("batch"),   QStringLiteral("café"),
        QStringLiteral("Größe"),       QStringLiteral("№ 42"),    QStringLiteral("Привет"),
        QStringLiteral("αβγ"),         QStringLiteral("\t"),      QStringLiteral("{braces}"),
        QStringLiteral("back\\slash"), QStringLiteral("price €"), QStringLiteral("2026-12-12"),
    };
    RichTextDocument doc;
    CharFormat formats[4];
    formats[1].bold = true;
    formats[2].fontName = QStringLiteral("Times New Roman");
    formats[2].halfPoints = 28;
    formats[2].color = 0x0000FF;
    formats[3].italic = true;
    formats[3].underline = true;
    int f[4];
    for (int i = 0; i < 4; ++i) f[i] = doc.addFormat(formats[i]);
    int n = 0;
    // The written RTF is about twice as long as the text.
    while (doc.length() * 2 < approximateBytes) {
        const QString &w = words[n % words.size()];
        // A format lasts 5 words: n = 0 to 4 uses f[0], 15 to 19 uses f[3], and 20 starts again at
        // f[0].
        doc.append(w, f[(n / 5) % 4]);
        doc.append(u" ", f[(n / 5) % 4]);
        // ++n counts the word just added, so breaks follow words 40, 80 and 120, with ParaFormat
        // values 1, 2 and 0.
        if (++n % 40 == 0) doc.appendBreak(f[0], ParaFormat{(n / 40) % 3});
    }
    doc.setEndFormat(formats[0]);
    return writeRtf(doc);
}
