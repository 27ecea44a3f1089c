// Gradients printed with the printer's own drawing ("Send Native Commands") to PDF: the page read
// back at 600 dpi without anti-aliasing shows the gradient the canvas shows, without seams where
// the gradient's triangles meet (from the corners to the centre, or along a diagonal).
#include "EngineTestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsGradientProperties.h"
#include "objects/clsRectangle.h"
#include "platform/devices/PictureBox.h"
#include "print/clsPrinterSettings.h"

#include "WaitBounds.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engtest;

namespace {
constexpr int kGradientDpi = 600;
constexpr int32_t kLabelWidth = 3000, kLabelHeight = 2000;
constexpr QRect kShapeMils(500, 400, 2000, 1200);
constexpr int32_t kCornerMils = 300;

class PrintedGradients : public EngineTest {
protected:
    // A rounded rectangle of the gradient type, red to blue, without an outline.
    static void setUpShape(clsRectangle &shape, int32_t gradientType) {
        shape.reshape(kShapeMils.x(), kShapeMils.y(), kShapeMils.width(), kShapeMils.height());
        shape.setRDW(kCornerMils);
        shape.setRDH(kCornerMils);
        const auto fill = shape.getFillProperties();
        fill->setFillStyle(1);
        fill->getGradientProperties()->setGradientType(gradientType);
        fill->getGradientProperties()->setStartColor(0x0000FF);
        fill->getGradientProperties()->setEndColor(0xFF0000);
        shape.getDrawProperties()->setDrawWidth(0);
    }
    // The label holding the shape, printed directly at 600 dpi, read back at 600 dpi with
    // anti-aliasing off: the label's cell of the page.
    QImage printed(int32_t gradientType) {
        auto document = makeDocument(
            {.rows = 1, .columns = 1, .labelWidth = kLabelWidth, .labelHeight = kLabelHeight},
            {.copies = 1}, QStringLiteral("Office"));
        const auto objects = document->getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        objects->clearAllObjects();
        auto holder = modClasses::createObject(1);
        setUpShape(dynamic_cast<clsRectangle &>(*holder->getObjectData()), gradientType);
        objects->addObject(holder);
        const auto settings = document->getPrinterSettings();
        settings->setPrintQuality(kGradientDpi);
        settings->getPrinterObject()->setPrintQuality(kGradientDpi);
        clsPrintEngine engine;
        RecordingBackEnd session;
        if (!engine.printPages(document, 0, 0, 0, false, kGradientDpi, false, false) ||
            session.labels.size() != 1)
            return {};
        // The printer's page starts at its printable corner: 250 mils left, 166.5 mils top.
        const PrintedLabel &label = session.labels.front();
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("page"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kGradientDpi), QStringLiteral("-aa"),
                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                       QStringLiteral("-x"),
                       QString::number(std::lround((label.x + 250) * kGradientDpi / 1000)),
                       QStringLiteral("-y"),
                       QString::number(std::lround((label.y + 166.5) * kGradientDpi / 1000)),
                       QStringLiteral("-W"), QString::number(kLabelWidth * kGradientDpi / 1000),
                       QStringLiteral("-H"), QString::number(kLabelHeight * kGradientDpi / 1000),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), keptPdf(), stem});
        if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0) return {};
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    // The same shape drawn on a canvas of the label at 600 dpi.
    static QImage drawn(int32_t gradientType) {
        auto canvas = std::make_shared<devices::PictureBox>(
            kLabelWidth * kGradientDpi / 1000, kLabelHeight * kGradientDpi / 1000, kGradientDpi);
        canvas->setBackColor(0xFFFFFF);
        canvas->setUserScale(0, 0, kLabelWidth, kLabelHeight);
        clsDrawContext context;
        context.getDeviceInfo()->setDrawDevice(0, canvas);
        clsRectangle shape;
        setUpShape(shape, gradientType);
        shape.draw(&context);
        return canvas->picture().convertToFormat(QImage::Format_RGB32);
    }
};

// The painted part of a picture: the smallest rectangle holding every pixel that is not white.
QRect paintedArea(const QImage &image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) area |= QRect(x, y, 1, 1);
    return area;
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// A rounded rectangle's radial gradient printed with thin lines from each corner to the centre
// (each of its four triangles a masked picture of its own, the masks' edges showing), and a
// two-colour gradient a line along its diagonal. Printed, every pixel of the shape, rounded
// corners apart, has the canvas's colour at the same place, to a step of the gradient.
TEST_F(PrintedGradients, ThePrintedGradientIsTheCanvasGradientWithoutSeams) {
    const struct {
        const char *name;
        int32_t type;
    } cases[] = {
        {"radial, four triangles to the centre", 4},
        {"diagonal", 0},
        {"from a corner", 7},
        {"the other diagonal", 6},
        {"horizontal bands", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage page = printed(c.type);
        ASSERT_FALSE(page.isNull()) << shownTexts().join('|').toStdString();
        const QImage canvas = drawn(c.type);
        const QRect onPage = paintedArea(page), onCanvas = paintedArea(canvas);
        // The shape's size in 600-dpi dots, on both, to a dot.
        ASSERT_LE(std::abs(onPage.width() - kShapeMils.width() * kGradientDpi / 1000), 2);
        ASSERT_LE(std::abs(onPage.height() - onCanvas.height()), 2);
        ASSERT_LE(std::abs(onPage.width() - onCanvas.width()), 2);
        const int corner = kCornerMils * kGradientDpi / 1000;
        int differing = 0;
        QString first;
        for (int y = 2; y < onCanvas.height() - 2; ++y)
            for (int x = 2; x < onCanvas.width() - 2; ++x) {
                const bool inCornerX = x < corner || x >= onCanvas.width() - corner;
                const bool inCornerY = y < corner || y >= onCanvas.height() - corner;
                if (inCornerX && inCornerY) continue;
                const QRgb want = canvas.pixel(onCanvas.left() + x, onCanvas.top() + y);
                const QRgb got = page.pixel(onPage.left() + x, onPage.top() + y);
                if (channelDistance(want, got) > 8) {
                    if (differing++ == 0)
                        first = QStringLiteral("(%1, %2): #%3 printed, #%4 drawn")
                                    .arg(x)
                                    .arg(y)
                                    .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                    .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                }
            }
        EXPECT_EQ(differing, 0) << first.toStdString();
    }
}
} // namespace
