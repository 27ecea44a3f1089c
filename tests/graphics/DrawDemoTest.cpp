// The console drawing program runs with no display and writes a PNG and a matching PDF.
#include "TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program runs as a child process, and its two output files are then compared pixel by pixel
// after the PDF has been turned back into a picture at the PNG's resolution.
TEST(DrawDemo, WritesAPictureAndAPdfOfTheSameLabelWithoutADisplay) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("label"));
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the environment, so a display or a platform plugin chosen in the caller's
    // session would otherwise decide how Qt starts in it.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    demo.setProcessEnvironment(env);
    demo.start(lwtest::buildPath(LW_DRAWDEMO), {stem});
    // This is also false when the program could not be started at all, so a missing executable
    // stops the test here.
    ASSERT_TRUE(demo.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    // A missing or unreadable file gives a null image whose size is 0 x 0, so the size check below
    // catches that too.
    const QImage png = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.size(), QSize(600, 900));
    QProcess pdftoppm;
    // At 300 DPI the expected 600 x 900 pixels stand for a page of 2 x 3 inches. Anti-aliasing is
    // off to keep edges hard, and -singlefile leaves the page number out of the output name,
    // giving the "-pdf.png" read below.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                    QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                    QStringLiteral("no"), QStringLiteral("-singlefile"),
                    stem + QStringLiteral(".pdf"), stem + QStringLiteral("-pdf")});
    ASSERT_TRUE(pdftoppm.waitForFinished(lwtest::kProgramWaitMs));
    ASSERT_EQ(pdftoppm.exitCode(), 0);
    const QImage pdf =
        QImage(stem + QStringLiteral("-pdf.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pdf.size(), png.size());

    // Both hold ink at the same places, give or take a pixel at the edges.
    auto ink = [](const QImage &img, int x, int y) {
        // The bounds test must come first, because inkNear asks for neighbours beyond the border.
        // Any colour but pure white counts as ink, and the mask drops the alpha byte.
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() &&
               (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    };
    auto inkNear = [&ink](const QImage &img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(img, x + dx, y + dy)) return true;
        return false;
    };
    long inkPng = 0, inkPdf = 0, pngMatched = 0, pdfMatched = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            if (ink(png, x, y)) {
                ++inkPng;
                pngMatched += inkNear(pdf, x, y);
            }
            if (ink(pdf, x, y)) {
                ++inkPdf;
                pdfMatched += inkNear(png, x, y);
            }
        }
    // A blank or nearly blank label would make the shares below meaningless, so a minimum amount
    // of ink is required first.
    EXPECT_GT(inkPng, 20000);
    EXPECT_GT(double(pngMatched) / inkPng, 0.99);
    // The share is taken from each side in turn: extra ink in the PDF lowers only this one,
    // missing ink only the one above.
    EXPECT_GT(double(pdfMatched) / inkPdf, 0.99);
}
