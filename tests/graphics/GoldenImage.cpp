/*
 * Compares a drawn picture with the stored PNG of the same name, or stores it as the new golden
 * picture when the environment variable is exactly "1". In that mode nothing is compared, so a
 * test passes whenever the file can be written. Otherwise the golden picture must load, the sizes
 * must agree, and only then are differing pixels counted. The reason for a failure travels in the
 * returned result, so the caller's EXPECT_TRUE prints it.
 */
#include "GoldenImage.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace lwtest {
::testing::AssertionResult matchesGolden(const QString &name, const QImage &image,
                                         int channelTolerance, int maxDifferentPixels) {
    const QString path =
        sourceDir() + QStringLiteral("/tests/golden/") + name + QStringLiteral(".png");
    if (qEnvironmentVariable("LW_UPDATE_GOLDENS") == u"1") {
        // Saving does not create folders, so the one holding the picture is made first.
        QDir().mkpath(QFileInfo(path).path());
        if (!image.save(path))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no golden picture " << path.toStdString();
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both pictures at the golden picture's coordinates, so unequal sizes
    // have to end here.
    if (golden.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", golden "
               << golden.width() << "x" << golden.height();
    int different = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) {
            const QRgb a = actual.pixel(x, y), g = golden.pixel(x, y);
            // A difference equal to the tolerance still passes: with 8, a channel that is off by 8
            // is accepted and one off by 9 is not. A pixel counts once, however many of its
            // channels differ.
            if (std::abs(qRed(a) - qRed(g)) > channelTolerance ||
                std::abs(qGreen(a) - qGreen(g)) > channelTolerance ||
                std::abs(qBlue(a) - qBlue(g)) > channelTolerance)
                ++different;
        }
    if (different > maxDifferentPixels)
        return ::testing::AssertionFailure()
               << different << " pixels differ from " << path.toStdString();
    return ::testing::AssertionSuccess();
}
} // namespace lwtest
