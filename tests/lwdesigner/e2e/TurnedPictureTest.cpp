// A picture drawn with the image tool, its aspect kept, widened in the band and turned a quarter
// in the band's rotation picker, with real X keys and clicks: its grips stand on the box the band,
// the screen reader and the drawing give it, and a grip dragged resizes that box, as the saved
// file shows.
#include "DesignerFixture.h"
#include "PollUntil.h"
#include "TestSupport.h"

#include "document/clsUnicodeData.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

namespace {
// The rectangle round the pixels of the grips' inner colour (pure green, the active object's).
QRect gripsOf(const QImage &screen) {
    QRect found;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (QColor(screen.pixel(x, y)) == QColor(0, 255, 0)) found |= QRect(x, y, 1, 1);
    return found;
}

// The stored (unturned) frame and the angle of the first picture of a saved document.
struct SavedPicture {
    int x = -1, y = -1, width = -1, height = -1;
    double angle = -1;
};
SavedPicture pictureOf(const QString &document) {
    static const QRegularExpression pattern(
        QStringLiteral(
            "<Image>\\s*<\\w+>\\s*<X>(-?\\d+)</X>\\s*<Y>(-?\\d+)</Y>\\s*<Width>(\\d+)</Width>\\s*"
            "<Height>(\\d+)</Height>.*?<Angle>([-\\d.]+)</Angle>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = pattern.match(document);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt(), m.captured(5).toDouble()};
}

TEST_F(Designer, APictureTurnedInTheBandHasItsGripsOnTheBoxItIsDrawnIn) {
    // A square picture in colours no grip has.
    QImage square(96, 96, QImage::Format_RGB32);
    square.fill(Qt::red);
    {
        QPainter painter(&square);
        painter.fillRect(48, 0, 48, 48, Qt::yellow);
        painter.fillRect(0, 48, 48, 48, Qt::magenta);
    }
    const QString png = home.path() + "/square.png";
    ASSERT_TRUE(square.save(png));
    QString mainWindow;
    ASSERT_NO_FATAL_FAILURE(startOnSampleCopy(home.path() + "/Picture.lbw", mainWindow));

    // Drawn with the image tool, the file typed into its dialog, Preserve Aspect Ratio ticked.
    chooseTool("Image");
    dragOnCanvas({215, 20}, {311, 116});
    const QString pick = waitForWindow("^Select Image");
    ASSERT_FALSE(pick.isEmpty()) << designer.readAll().toStdString();
    ASSERT_FALSE(xdotool({"windowfocus", "--sync", pick}).isNull());
    ASSERT_FALSE(xdotool({"type", "--delay", "20", png}).isNull());
    press(pick, {"Return"});
    ASSERT_FALSE(waitForWindow("^Image Properties$").isEmpty()) << designer.readAll().toStdString();
    click("^Image Properties$", "page tab", "Properties");
    // Found once the page shows it.
    click("^Image Properties$", "check box", "Preserve Aspect Ratio");
    EXPECT_TRUE(eventually([&] {
        return statesOf("^Image Properties$", "check box", "Preserve Aspect Ratio")
            .contains("checked");
    }));
    click("^Image Properties$", "push button", "Ok");
    ASSERT_TRUE(waitUntilGone("^Image Properties$"));
    chooseTool("Pointer");
    clickOnScreen(onCanvas({260, 60}));

    // 2.08 inches typed into the band's width, taken with Tab; then a quarter turn picked.
    click("^Labelwright", "text", "Width Of Object");
    press(mainWindow, {"ctrl+a"});
    ASSERT_FALSE(xdotool({"type", "--delay", "30", "2.08"}).isNull());
    press(mainWindow, {"Tab"});
    ASSERT_EQ(textBecomes("^Labelwright", "text", "Width Of Object", "2.08"), "2.08");
    click("^Labelwright", "combo box", "Rotation");
    // The keys go to the list the click dropped down.
    press(mainWindow, {"Down", "Return"});
    EXPECT_EQ(textBecomes("^Labelwright", "text", "Width Of Object", "1.0"), "1.0");
    EXPECT_EQ(textBecomes("^Labelwright", "text", "Height Of Object", "2.08"), "2.08");
    const QString turned =
        QStringLiteral("Left -1.25 in, top -1.89 in, width 1.00 in, height 2.08 in");
    EXPECT_EQ(readsAs([&] { return descriptionOf("^Labelwright", "image", "Image"); }, turned),
              turned);

    // The grips stand round the box the reader gives, whose middle the picture fills.
    const QRect canvas = control("^Labelwright", "canvas", "Label");
    const QRect box = control("^Labelwright", "image", "Image");
    ASSERT_FALSE(box.isEmpty());
    // The canvas once drawn: the same picture twice in a row, with grips on it.
    QImage shown, before = screenPart(canvas);
    EXPECT_TRUE(lwtest::pollUntil(
        [&] {
            shown = screenPart(canvas);
            const bool settled = !shown.isNull() && shown == before && !gripsOf(shown).isEmpty();
            before = shown;
            return settled;
        },
        kWaitMs, 200));
    ASSERT_FALSE(shown.isNull());
    const QRect grips = gripsOf(shown).translated(canvas.topLeft());
    ASSERT_FALSE(grips.isEmpty()) << "no grip on the screen";
    // Seven-pixel grips centred on the box's corners.
    EXPECT_LE(std::abs(grips.left() + 3 - box.left()), 2);
    EXPECT_LE(std::abs(grips.top() + 3 - box.top()), 2);
    EXPECT_LE(std::abs(grips.right() - 3 - box.right()), 2);
    EXPECT_LE(std::abs(grips.bottom() - 3 - box.bottom()), 2);
    EXPECT_NEAR(double(box.height()) / box.width(), 2.08, 0.05);
    // The square picture, turned, fills the middle of the box: its four colours a quarter of
    // the box's width from its middle, whichever way it turned.
    const QPoint middle = box.center() - canvas.topLeft();
    const int quarter = box.width() / 4;
    QStringList colours;
    for (const QPoint &step : {QPoint(-1, -1), QPoint(1, -1), QPoint(1, 1), QPoint(-1, 1)})
        colours << QColor(shown.pixel(middle + step * quarter)).name();
    colours.sort();
    EXPECT_EQ(colours, QStringList({"#ff0000", "#ff0000", "#ff00ff", "#ffff00"}));

    // The grip in the middle of the right edge dragged half the box's width further right.
    const QPoint edge(grips.right() - 3, grips.center().y());
    dragOnScreen(edge, edge + QPoint(box.width() / 2, 0));
    // Half an inch in whole pixels of the screen, to a hundredth.
    QString width;
    eventually([&] {
        width = textOf("^Labelwright", "text", "Width Of Object");
        return std::abs(width.toDouble() - 1.5) <= 0.015;
    });
    EXPECT_NEAR(width.toDouble(), 1.5, 0.015);
    EXPECT_EQ(textOf("^Labelwright", "text", "Height Of Object"), "2.08");
    EXPECT_EQ(control("^Labelwright", "image", "Image").height(), box.height());

    const QString saved = home.path() + "/Turned";
    saveAs(mainWindow, saved);
    exitThroughFileMenu(mainWindow);
    clsUnicodeData file;
    ASSERT_TRUE(file.readFromFile(saved + ".lbw"));
    const SavedPicture picture = pictureOf(file.getOriginalData());
    // The file keeps the frame unturned: 2.08 inches along the picture, the dragged 1.5 across.
    EXPECT_EQ(picture.angle, 90.0);
    EXPECT_EQ(picture.width, 2080);
    EXPECT_NEAR(picture.height, 1500, 20);
}
} // namespace
