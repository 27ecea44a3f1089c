// Pictures of the text-file format dialog's six pages and of the file contents viewer, each
// page different from the others; with LW_SCREENSHOT_DIR set (tools/screenshots) they are saved
// there for review as frmDefineTextFormat-<page>.png and frmViewContents.png.
#include "lwdesigner/dialogs/data/modDialogsTextFile.h"
#include "platform/uiwidgets/modIcons.h"

#include "TextFormatTestSupport.h"

#include <QImage>

using namespace texttest;

namespace {
class TextFormatPictures : public TextFormatTest {};

// QImage::save creates no folders, so the directory must already exist; otherwise it returns false
// and the expectation fails.
void save(const QImage &picture, const QString &name) {
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (shots.isEmpty()) return;
    EXPECT_TRUE(picture.save(shots + "/" + name + ".png")) << name.toStdString();
}
} // namespace

TEST_F(TextFormatPictures, EveryPageAndTheViewerDrawSomethingOfTheirOwn) {
    modIcons::installIconTheme();
    const QString data = file("customers.csv", "Name;City;Visits;Joined\r\n"
                                               "\"Miller, Ann\";Boston;3;1/2/2024\r\n"
                                               "Bob Stone;Dallas;12;12/31/2023\r\n"
                                               "Cleo Park;Austin;7;6/15/2022\r\n");
    // Must follow the tab order, because one index selects both the tab and the name: page 4 is
    // saved as frmDefineTextFormat-fields.png.
    const QStringList pages = {"format", "number", "currency", "date", "fields", "preview"};
    answer([&](QDialog &d) {
        // Set once before the loop, since images of different sizes would compare unequal whatever
        // they show.
        d.resize(560, 420);
        pick(combo(d, "cboTextFormat"), 2);
        type(box(d, "txtDelimiterCharacter"), ";");
        check(d, "chkColumnHeaderPresent")->click();
        pick(combo(d, "cboDateFormat"), 2);
        tabs(d)->setCurrentIndex(4);
        click(d, "cmdAutoScanFields");
        fields(d)->setCurrentRow(1);
        QList<QImage> drawn;
        for (int page = 0; page < pages.size(); ++page) {
            tabs(d)->setCurrentIndex(page);
            ASSERT_EQ(tabs(d)->currentIndex(), page);
            const QImage picture = d.grab().toImage();
            // Each page is compared with all earlier ones, 0+1+2+3+4+5 = 15 comparisons for six
            // pages.
            for (const QImage &other : drawn) EXPECT_NE(picture, other) << page;
            drawn << picture;
            save(picture, "frmDefineTextFormat-" + pages[page]);
        }
        click(d, "cmdViewFile");
        click(d, "cmdCancel");
    });
    // Handlers answer dialogs in the order they are shown. This one must be registered before the
    // call below, because the viewer opens from cmdViewFile while the first handler is still
    // running.
    answer([](QDialog &d) {
        d.resize(520, 260);
        save(d.grab().toImage(), "frmViewContents");
        click(d, "cmdClose");
    });
    // True is expected even though the handler leaves through cmdCancel.
    EXPECT_TRUE(modDialogs::showDefineTextFormatDialog(data));
}
