// The Dimensions pages of the linear and 2D barcode dialogs caption their position and size
// boxes: a sighted user sees "Left", "Top", "Width" and "Height" beside them, as in the other
// object dialogs (the boxes once stood there unnamed to the eye).
#include "Barcode2dDialogSupport.h"
#include "BarcodeDialogFixture.h"
#include "document/IPropertyEditor.h"
#include "lwdesigner/controls/ucTextbox.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {
using BarcodeDimensions = barcodetest::BarcodeDialogFixture;

TEST_F(BarcodeDimensions, EachPositionAndSizeBoxHasItsCaptionBesideIt) {
    const clsObjectPtr objects[] = {barcodeObject(12), b2dtest::barcodeObject(0, "PDF")};
    const std::pair<const char *, const char *> boxes[] = {{"ucTextBoxX", "Left"},
                                                           {"ucTextBoxY", "Top"},
                                                           {"ucTextBoxW", "Width"},
                                                           {"ucTextBoxH", "Height"}};
    for (const clsObjectPtr &object : objects) {
        QDialog &d = prime(object);
        SCOPED_TRACE(d.objectName().toStdString());
        d.resize(d.sizeHint());
        d.show();
        auto *tabs = d.findChild<QTabWidget *>("SSTab1");
        ASSERT_TRUE(tabs);
        QWidget *page = nullptr;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->findChild<ucTextbox *>("ucTextBoxX")) page = tabs->widget(i);
        ASSERT_TRUE(page);
        tabs->setCurrentWidget(page);
        QApplication::processEvents();
        for (const auto &[name, caption] : boxes) {
            const auto *box = page->findChild<ucTextbox *>(name);
            ASSERT_TRUE(box && box->isVisible()) << name;
            const QRect at(box->mapTo(&d, QPoint(0, 0)), box->size());
            // The caption on the box's row, left of it, is the one it should be.
            const QLabel *beside = nullptr;
            int besideRight = -1;
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                if (!label->isVisible()) continue;
                const QRect l(label->mapTo(&d, QPoint(0, 0)), label->size());
                if (l.right() < at.left() && l.center().y() >= at.top() &&
                    l.center().y() <= at.bottom() && l.right() > besideRight) {
                    beside = label;
                    besideRight = l.right();
                }
            }
            ASSERT_TRUE(beside) << name << " has no caption beside it";
            EXPECT_EQ(beside->text(), QLatin1String(caption)) << name;
        }
        d.hide();
        object->getPropertyEditor()->unload();
    }
}
} // namespace
