// The help links of the barcode dialogs each open their own topic, and the help has a page for
// every one of them.
#include "Barcode2dDialogSupport.h"
#include "BarcodeDialogFixture.h"
#include "database/modL10StoreReader.h"
#include "document/IPropertyEditor.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "objects/clsVariableData.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <algorithm>

namespace {
using BarcodeHelpLinks = barcodetest::BarcodeDialogFixture;

TEST_F(BarcodeHelpLinks, EveryLinkOfTheDialogsOpensATopicThatHasAPage) {
    struct Case {
        clsObjectPtr object;
        std::vector<int> topics; // in ascending order
    };
    // Both dialogs have the counter's (120, 131) and the prompt's (134) links; the linear one,
    // on UCC/EAN-128 data, also the link on its formatting rules.
    const Case cases[] = {
        {barcodeObject(12), {120, 122, 123, 124, 125, 126, 131, 134, 137, 153, 154}},
        {b2dtest::barcodeObject(0, "PDF"), {120, 131, 134, 153, 154}},
    };
    for (const Case &c : cases) {
        helpAsked.clear();
        QDialog &d = prime(c.object);
        SCOPED_TRACE(d.objectName().toStdString());
        d.show();
        for (auto *link : d.findChildren<ucHyperlink *>()) {
            auto *label = link->findChild<QLabel *>("lblHelpContext");
            ASSERT_TRUE(label);
            QTest::mouseClick(label, Qt::LeftButton);
        }
        d.hide();
        c.object->getPropertyEditor()->unload();
        std::vector<int> asked = helpAsked;
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.topics);
        for (int topic : asked) {
            QFile page(lwtest::sourceDir() + QString("/data/Data/Help/%1.html").arg(topic));
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << topic;
            // A page of its own: a heading, and links back to the contents and the index.
            const QByteArray text = page.readAll();
            EXPECT_TRUE(text.contains("<h1>")) << topic;
            EXPECT_TRUE(text.contains("href=\"index.html\"")) << topic;
        }
    }
}

// A screen reader hears the two links under the database options of both dialogs as help on the
// option each explains, in the language.
TEST_F(BarcodeHelpLinks, TheDatabaseOptionsLinksAreHeardByTheirOptions) {
    modL10StoreReader::install();
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::Spanish);
    ASSERT_TRUE(modL10::isL10Active());
    auto twoD = b2dtest::barcodeObject(0, "PDF");
    b2dtest::barcodeOf(twoD)->getVariableData()->setDataSource(1);
    const struct {
        clsObjectPtr object;
        const char *single, *combined;
    } cases[] = {
        {barcodeObject(8, 1), "ucHyperlinkDB1", "ucHyperlinkDB2"},
        {twoD, "ucHyperlink1", "ucHyperlink2"},
    };
    for (const auto &c : cases) {
        QDialog &d = prime(c.object);
        SCOPED_TRACE(d.objectName().toStdString());
        d.show();
        QStringList heard;
        for (const char *name : {c.single, c.combined}) {
            auto *link = d.findChild<ucHyperlink *>(QString::fromLatin1(name));
            ASSERT_TRUE(link) << name;
            EXPECT_TRUE(link->isVisible()) << name;
            heard << QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name);
        }
        EXPECT_EQ(heard, QStringList({"Ayuda: Obtener los datos del código de barras de un solo "
                                      "campo de la base de datos",
                                      "Ayuda: Componer los datos del código de barras con texto y "
                                      "uno o más campos"}));
        d.hide();
        c.object->getPropertyEditor()->unload();
    }
    modL10::closeL10Database();
    modL10::setLookupTables(modL10::English, {}, {});
}
} // namespace
