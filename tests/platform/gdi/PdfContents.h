#pragma once
// The page contents of a PDF, inflated: every compressed stream that inflates, one after another.
#include <QByteArray>
#include <vector>
#include <zlib.h>

inline QByteArray pageContents(const QByteArray &pdf) {
    QByteArray contents;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        std::vector<Bytef> out(1 << 20);
        uLongf size = uLongf(out.size());
        if (uncompress(out.data(), &size, reinterpret_cast<const Bytef *>(pdf.constData() + start),
                       uLong(end - start)) == Z_OK)
            contents += QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(size));
        at = end;
    }
    return contents;
}
