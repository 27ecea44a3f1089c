// Pictures of the record dialogs, each showing what is its own: the record entry rows of every
// field type, the add-field dialog, the record selection with chosen records painted; with
// LW_SCREENSHOT_DIR set (tools/screenshots) they are saved there for review as frmRecord.png,
// frmAddFields.png and frmDBSelectRecords.png. Help in each opens a page that exists.
#include "RecordDialogsSupport.h"

#include "lwdesigner/dialogs/data/frmAddFields.h"
#include "lwdesigner/dialogs/data/frmDBSelectRecords.h"
#include "lwdesigner/dialogs/data/frmRecord.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/modIcons.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace recordtest;

namespace {
using RecordPictures = RecordDialogs;

void save(const QImage &picture, const QString &name) {
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (shots.isEmpty()) return;
    EXPECT_TRUE(picture.save(shots + "/" + name + ".png")) << name.toStdString();
}

// How many pixels of the picture have the colour.
int pixelsOf(const QImage &picture, const QColor &colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour;
    return count;
}

TEST_F(RecordPictures, EachRecordDialogDrawsItsOwnAndHelpOpensItsPage) {
    modIcons::installIconTheme();
    const QString database = folder.filePath("shop.mdb");
    ASSERT_EQ(sqlite(database, "create table Items (Name varchar(20), Qty smallint, "
                               "Price double, Added date, Active boolean, Photo blob);"
                               "insert into Items values ('Bolt', 4, 0.25, '2026-12-13', 1, null),"
                               "('Nut', 9, 0.1, null, 0, null), ('Gear', 2, 3.5, null, 1, null),"
                               "('Washer', 30, 0.05, null, 0, null);"),
              "");
    auto document = linkedDocument(database, "Items", "<<Name>>");
    clsDBSettings *settings = settingsOf(document);
    settings->synchronizePrintSelection();
    settings->getPrintSelection()->selectRangeList("2-3");

    QList<int> topics;
    ui::setContextHelp([&](int topic) { topics << topic; });
    frmRecord record;
    record.initializeAddWithPrintOption(document, settings, settings->getDBRecordsetForPrinting(),
                                        "Items");
    record.rows()[0].text->setText("Bolt");
    record.rows()[1].text->setText("12");
    record.resize(380, 330);
    const QImage entry = record.grab().toImage();
    save(entry, "frmRecord");
    record.ui.cmdHelp->click();

    frmAddFields field;
    field.initializeAdd("Items", 1);
    const QImage adding = field.grab().toImage();
    save(adding, "frmAddFields");
    field.ui.cmdHelp->click();

    frmDBSelectRecords selection;
    selection.setDocument(document);
    selection.showPrintButton(true);
    selection.resize(560, 360);
    selection.show();
    const QImage records = selection.grab().toImage();
    save(records, "frmDBSelectRecords");
    selection.ui.cmdHelp->click();
    ui::setContextHelp(nullptr);

    EXPECT_NE(entry, adding);
    EXPECT_NE(entry, records);
    // The two chosen records are painted in the selection colour.
    const QColor chosen =
        selection.ui.ucRecordRangeSelector1->ui.msgRecords->palette().color(QPalette::Highlight);
    EXPECT_GT(pixelsOf(records, chosen), 2 * 4 * 20);
    EXPECT_EQ(pixelsOf(entry, chosen) + pixelsOf(adding, chosen) < pixelsOf(records, chosen), true);

    ASSERT_EQ(topics.size(), 3);
    for (const int topic : topics)
        EXPECT_TRUE(
            QFile::exists(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(topic)))
            << topic;
}
} // namespace
