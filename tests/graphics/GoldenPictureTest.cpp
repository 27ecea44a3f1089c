// The label sheets drawn on pictures at 96 and 300 DPI against golden pictures, and drawn into a
// PDF that poppler turns back into a picture.
#include "GoldenImage.h"
#include "LabelSampler.h"
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The picture is 2 x 1.5 inches at either resolution: 192 x 144 pixels at 96 DPI and 600 x 450 at
// 300 DPI.
QImage drawPicture(const QString &sheet, int dpi) {
    devices::PictureBox pic(2 * dpi, dpi * 3 / 2, dpi);
    sampler::drawSheet(pic, sheet);
    return pic.picture().convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of pixels of a with no pixel of like colour in b within radius pixels.
double mismatch(const QImage &a, const QImage &b, int radius, int tolerance = 40) {
    // Pictures of different sizes count as wholly different, which also keeps the loops from
    // pairing unrelated pixels.
    if (a.size() != b.size()) return 1.0;
    long bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool found = false;
            // Both loops stop at the first match. With a radius of 1 at most nine pixels are
            // looked at, so a shape shifted by one pixel does not count as a difference.
            for (int dy = -radius; dy <= radius && !found; ++dy)
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    // Neighbours outside the picture are skipped, so a pixel on the border simply
                    // has fewer candidates.
                    if (xx >= 0 && yy >= 0 && xx < b.width() && yy < b.height())
                        found = near(a.pixel(x, y), b.pixel(xx, yy), tolerance);
                }
            if (!found) ++bad;
        }
    return double(bad) / (double(a.width()) * a.height());
}
} // namespace

TEST(GoldenPictures, SheetsMatchTheirGoldensAt96And300Dpi) {
    for (const QString &sheet : sampler::sheetNames())
        for (int dpi : {96, 300}) {
            const QString name = sheet + QLatin1Char('-') + QString::number(dpi);
            // The allowance grows with the picture: 27648 pixels at 96 DPI allow 55 to differ, and
            // 270000 at 300 DPI allow 540.
            const QImage drawn = drawPicture(sheet, dpi);
            // Within 0.2% of the pixels.
            EXPECT_TRUE(
                lwtest::matchesGolden(name, drawn, 8, drawn.width() * drawn.height() / 500));
        }
}

// Each sheet is drawn once through the printer device into a PDF and once on a picture, by the
// same drawSheet call. The two must agree apart from shifts of one pixel, which checks the devices
// against each other without a golden picture.
TEST(GoldenPictures, PdfDrawingMatchesThePictureDrawing) {
    QTemporaryDir dir;
    for (const QString &sheet : sampler::sheetNames()) {
        const QString pdf = dir.filePath(sheet + QStringLiteral(".pdf"));
        // Page size and resolution repeat those of drawPicture at 300 DPI, so the rendered page
        // comes out at 600 x 450 and can be compared pixel for pixel.
        devices::PrinterDevice printer(QStringLiteral("PDF"), 300,
                                       QPageSize(QSizeF(2, 1.5), QPageSize::Inch));
        ASSERT_TRUE(printer.startDoc(pdf));
        sampler::drawSheet(printer, sheet);
        // The document has to be finished before pdftoppm opens the file, because a PDF is
        // complete only once its end has been written.
        ASSERT_TRUE(printer.endDoc());

        QProcess pdftoppm;
        // The output name is given without its ending; pdftoppm adds ".png", and -singlefile keeps
        // it from adding a page number. Anti-aliasing is off so that blended edge pixels do not
        // count as differences.
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                        QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                        QStringLiteral("no"), QStringLiteral("-singlefile"), pdf,
                        dir.filePath(sheet)});
        ASSERT_TRUE(pdftoppm.waitForFinished(lwtest::kProgramWaitMs));
        ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        const QImage fromPdf = QImage(dir.filePath(sheet + QStringLiteral(".png")))
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(fromPdf.size(), QSize(600, 450)) << sheet.toStdString();
        const QImage raster = drawPicture(sheet, 300);
        // It is enough that the variable is set, whatever its value. The files are kept outside
        // the temporary folder, which is deleted when the test ends.
        if (qEnvironmentVariableIsSet("LW_KEEP_PDF_PICTURES")) {
            fromPdf.save(QStringLiteral("/tmp/") + sheet + QStringLiteral("-pdf.png"));
            QFile::copy(pdf, QStringLiteral("/tmp/") + sheet + QStringLiteral(".pdf"));
        }
        // Both ways round, so that nothing drawn on one is missing on the other.
        EXPECT_LE(mismatch(fromPdf, raster, 1), 0.01) << sheet.toStdString();
        // One percent of 270000 pixels allows 2700 without a match in each direction.
        EXPECT_LE(mismatch(raster, fromPdf, 1), 0.01) << sheet.toStdString();
    }
}
