// lw_drawdemo <output stem>: draws a 2 by 3 inch label of shapes and text at 300 DPI into
// <stem>.png and the same label into <stem>.pdf, with no display. Exit status 0 on success.
#include "LabelSampler.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lw_drawdemo <output stem>\n");
        return 2;
    }
    const QString stem = QString::fromLocal8Bit(argv[1]);
    auto draw = [](devices::Surface &s) {
        sampler::drawSheet(s, QStringLiteral("shapes"));
        sampler::drawSheet(s, QStringLiteral("text"), sampler::kHeightMils);
    };

    devices::PictureBox picture(600, 900, 300);
    draw(picture);
    const bool pngOk = picture.saveAs(stem + QStringLiteral(".png"));

    devices::PrinterDevice printer(QStringLiteral("PDF"), 300,
                                   QPageSize(QSizeF(2, 3), QPageSize::Inch));
    bool pdfOk = printer.startDoc(stem + QStringLiteral(".pdf"), QStringLiteral("Labelwright"));
    if (pdfOk) {
        draw(printer);
        pdfOk = printer.endDoc();
    }
    std::printf("%s.png %s, %s.pdf %s\n", argv[1], pngOk ? "written" : "failed", argv[1],
                pdfOk ? "written" : "failed");
    return pngOk && pdfOk ? 0 : 1;
}
