#pragma once
// Reading back a PDF the tests wrote: its page contents inflated, its first page drawn.
#include "WaitBounds.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>
#include <zlib.h>

// The page contents, inflated: every compressed stream that inflates, one after another.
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

// The first page of a PDF as pdftoppm draws it at a resolution, without smoothing (each pixel
// inked or not, as a printer's); a null picture when it cannot be drawn.
inline QImage renderedPage(const QByteArray &pdf, int dpi) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                  QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), file.fileName(),
                  dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(lwtest::kProgramWaitMs) || render.exitCode() != 0) return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
