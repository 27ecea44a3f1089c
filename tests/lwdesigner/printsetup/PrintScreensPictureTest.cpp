// The printing screens drawn as the user sees them: each opens at a usable size with its caption,
// its controls inside the window, and with LW_SCREENSHOT_DIR set (tools/screenshots-print) its
// picture is saved there for review.
#include "PrintScreensSupport.h"
#include "document/clsDocumentSettings.h"
#include "lwdesigner/ui/print/frmAdvancedPrinterSettings.h"
#include "lwdesigner/ui/print/frmPrintOptions.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/widgets/frmPrinterProperties.h"

using printui::PrintScreens;

namespace {
// Adds nothing to the shared fixture; the subclass only gives these tests a suite name of their
// own.
class PrintScreensPictures : public PrintScreens {};

TEST_F(PrintScreensPictures, EachDialogIsDrawnWithItsCaption) {
    auto document = printui::sheetDocument(5, 3, QStringLiteral("Raw"));
    document->getDocumentSettings()->setDoubleSided(true);
    document->getPrintOptions()->setPageBreakAndStart(false, 4);
    document->getPrintOptions()->setCopies(6);
    frmPrintOptions options;
    // Both tabs are asked for because the first two shots switch this one dialog between tab 0 and
    // tab 1.
    options.setDocument(document, frmPrintOptions::BothTabs);
    auto thermal = document->getPrinterSettings()->getAdvancedPrinterSettings();
    frmAdvancedPrinterSettings advanced;
    advanced.setObject(thermal);
    frmPrinterProperties properties;
    modDevMode::DevMode current;
    const auto raw = document->getPrinterSettings()->getPrinterObject();
    // A failed read ends the test here, before the properties dialog is filled from settings that
    // were never read.
    ASSERT_TRUE(modDevMode::readPrintersDevMode(raw, current));
    properties.setPrinter(raw, current);
    struct Shot {
        QDialog *dialog;
        const char *file;
        QString caption;
        // Entries that leave this out keep -1, which the loop takes as "no tab to switch".
        int tab = -1;
    } shots[] = {
        {&options, "print-options-copies", "Print Options", 0},
        {&options, "print-options-setup", "Print Options", 1},
        {&advanced, "epl2-printer-settings", "Zebra / Eltron EPL2 Printer Settings"},
        {&properties, "printer-properties", "Raw - Properties"},
    };
    const QString folderPath = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    for (const auto &shot : shots) {
        // The tab is changed before the dialog is resized and grabbed, so the picture shows the
        // tab the entry names.
        if (shot.tab >= 0) options.ui.sstOptions->setCurrentIndex(shot.tab);
        shot.dialog->adjustSize();
        shot.dialog->show();
        EXPECT_EQ(shot.dialog->windowTitle(), shot.caption);
        const QImage picture = shot.dialog->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        // Every visible button lies wholly inside the window.
        for (const QPushButton *button : shot.dialog->findChildren<QPushButton *>()) {
            // isVisibleTo also looks at the parents below the dialog, so buttons on a hidden page
            // are skipped.
            if (!button->isVisibleTo(shot.dialog)) continue;
            // A button's own position is relative to its direct parent, so it is mapped to the
            // dialog's coordinates before the comparison.
            const QRect place(button->mapTo(shot.dialog, QPoint(0, 0)), button->size());
            EXPECT_TRUE(shot.dialog->rect().contains(place))
                << shot.file << " " << button->objectName().toStdString();
        }
        if (!folderPath.isEmpty()) {
            // QImage picks the format from the .png suffix and returns false if the folder cannot
            // be written to.
            EXPECT_TRUE(picture.save(folderPath + "/" + shot.file + ".png"));
        }
    }
    // The sheet picture is fitted into its frame.
    options.ui.sstOptions->setCurrentIndex(0);
    const QRect sheet = options.ui.ucPageCellSelector1->pictureGeometry();
    EXPECT_TRUE(options.ui.ucPageCellSelector1->rect().contains(sheet));
    // Being inside the frame would also hold for a sheet of a few pixels, so a least width is
    // checked too.
    EXPECT_GT(sheet.width(), 60);
}
} // namespace
