// The barcode dialogs as a user sees them, in each language: the linear barcode dialog for
// symbologies of each kind of data editor, the 2D barcode dialog for both symbologies and the
// special-character chooser show every caption of every page whole, and the linear dialog's Data
// page shows the symbology's editor with its own captions. With LW_SCREENSHOT_DIR set
// (tools/screenshots-barcodes) every page is saved there for review.
#include "Barcode2dDialogSupport.h"
#include "BarcodeDialogFixture.h"
#include "TestSupport.h"
#include "WindowTexts.h"
#include "database/modL10StoreReader.h"
#include "document/IPropertyEditor.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>

namespace {
using barcodetest::BarcodeDialogFixture;

struct Shown {
    int codeType;
    const char *caption[4]; // a caption of its data frame, in English, French, Spanish and Dutch
};

// UPC A and ISBN (digits with their parts), CODE 39 (a character set), CODE 128 (special
// characters), CODABAR (start and stop lists), UCC/EAN 128 (the element grid), the 2-digit add-on.
constexpr Shown kShown[] = {
    {0,
     {"+ Manufacturer's Number", "+ Numéro du fabricant", "+ Número del fabricante",
      "+ Fabrikantnummer"}},
    {3,
     {"Group identifier (1 to 5 Digits)", "Identifiant du groupe (1 à 5 chiffres)",
      "Identificador del grupo (1 a 5 dígitos)", "Groepsnummer (1 tot 5 cijfers)"}},
    {5,
     {"Check Digit Character  (1 Character) (Optional)",
      "Caractère de contrôle  (1 caractère) (facultatif)",
      "Carácter de control  (1 carácter) (opcional)", "Controleteken  (1 teken) (optioneel)"}},
    {8, {"Code 128", "Code 128", "Code 128", "Code 128"}},
    {11, {"Start Character", "Caractère de début", "Carácter de inicio", "Startteken"}},
    {12,
     {"Note: UCC.EAN 128 special formatting rules apply",
      "Remarque : les règles de mise en forme UCC.EAN 128 s'appliquent",
      "Nota: se aplican las reglas de formato especiales de UCC.EAN 128",
      "Opmerking: de speciale UCC.EAN 128-opmaakregels zijn van toepassing"}},
    {7,
     {"Two Digit Supplementary Code ", "Code supplémentaire à deux chiffres",
      "Código suplementario de dos dígitos", "Aanvullende code van twee cijfers"}},
};

class BarcodeDialogPictures : public BarcodeDialogFixture,
                              public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The dialogs' font as the users' systems give it: Qt asks for "Sans Serif", which the
        // system's font configuration makes DejaVu Sans (the tests' configuration falls to a
        // narrower serif font).
        uiFont = QApplication::font();
        QFont font = uiFont;
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        QApplication::setFont(font);
        BarcodeDialogFixture::SetUp();
        modL10StoreReader::install();
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), GetParam());
        modIcons::installIconTheme();
    }
    void TearDown() override {
        BarcodeDialogFixture::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        QApplication::setFont(uiFont);
    }
    QFont uiFont;
};

bool showsLabel(QWidget &page, const QString &caption) {
    for (const QLabel *label : page.findChildren<QLabel *>())
        if (label->isVisibleTo(&page) && label->text().trimmed() == caption.trimmed()) return true;
    return false;
}

// Every page of the dialog (its own picture when it has no pages) shows its captions whole; with
// LW_SCREENSHOT_DIR set each is saved as <language>/<name>-<page>.png.
void expectCaptionsWhole(QDialog &d, const QString &name) {
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    const QString language = modL10::getLanguageName(modL10::activeLanguage());
    if (!shots.isEmpty()) QDir(shots).mkpath(language);
    auto *tabs = d.findChild<QTabWidget *>("SSTab1");
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
        if (tabs) tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (const lwtest::CutText &cut : lwtest::cutTexts(&d))
            ADD_FAILURE() << name.toStdString() << " page " << i << ": " << cut.text.toStdString()
                          << " in " << cut.where.toStdString() << " (" << cut.has << " of "
                          << cut.needed << " pixels)";
        if (!shots.isEmpty()) {
            EXPECT_TRUE(
                d.grab().save(QStringLiteral("%1/%2/%3-%4.png").arg(shots, language, name).arg(i)));
        }
    }
}

TEST_P(BarcodeDialogPictures, EachKindOfDataEditorShowsItsCaptionsWholeOnEveryPage) {
    for (const Shown &shown : kShown) {
        SCOPED_TRACE(shown.codeType);
        auto object = barcodeObject(shown.codeType);
        auto &d = prime(object);
        d.show();
        auto *tabs = d.findChild<QTabWidget *>("SSTab1");
        ASSERT_TRUE(tabs);
        ASSERT_EQ(tabs->count(), 5);
        const QString caption = QString::fromUtf8(shown.caption[GetParam()]);
        EXPECT_TRUE(showsLabel(*tabs->widget(0), caption)) << caption.toStdString();
        expectCaptionsWhole(d, QStringLiteral("frmBarcode-%1").arg(shown.codeType));
        d.hide();
        dynamic_cast<IPropertyEditor &>(d).unload();
    }
}

TEST_P(BarcodeDialogPictures, The2dDialogAndTheChooserShowTheirCaptionsWhole) {
    for (const int codeType : {0, 1}) {
        auto object = b2dtest::barcodeObject(codeType, QStringLiteral("Tromsø"));
        auto &d = prime(object);
        d.show();
        expectCaptionsWhole(d, QStringLiteral("frmBarcode2d-%1").arg(codeType));
        d.hide();
        dynamic_cast<IPropertyEditor &>(d).unload();
    }
    frmInsertSpecialChar chooser;
    chooser.show();
    expectCaptionsWhole(chooser, QStringLiteral("frmInsertSpecialChar"));
}

// The access keys a user can press together on each page of the dialog: the page's captions,
// the tabs' and the buttons', each of its own. English keeps the one pair its captions have
// always shared, the 2D dialog's "Truncate&d" and its "&Data" tab.
void expectAccessKeysOfTheirOwn(QDialog &d) {
    auto *tabs = d.findChild<QTabWidget *>("SSTab1");
    ASSERT_TRUE(tabs);
    const auto kept = [](const lwtest::AccessKeyClash &clash) {
        return modL10::activeLanguage() == modL10::English &&
               clash.first.text == QLatin1String("&Data") &&
               clash.second.text == QLatin1String("Truncate&d");
    };
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (const lwtest::AccessKeyClash &clash : lwtest::accessKeyClashes(lwtest::shownTexts(&d)))
            if (!kept(clash))
                ADD_FAILURE() << "page " << page << ": " << clash.toString().toStdString();
    }
}

// On every page of both barcode dialogs the captions have access keys of their own, the Human
// Readable page of a symbology that shows its check digit and its start and stop characters
// and the Color page included.
TEST_P(BarcodeDialogPictures, EveryPagesCaptionsHaveAccessKeysOfTheirOwn) {
    for (const int codeType : {5, 11}) { // CODE 39, CODABAR
        SCOPED_TRACE(codeType);
        auto object = barcodeObject(codeType);
        auto &d = prime(object);
        d.show();
        expectAccessKeysOfTheirOwn(d);
        d.hide();
        dynamic_cast<IPropertyEditor &>(d).unload();
    }
    for (const int codeType : {0, 1}) {
        SCOPED_TRACE(QStringLiteral("2D %1").arg(codeType).toStdString());
        auto object = b2dtest::barcodeObject(codeType, QStringLiteral("Tromsø"));
        auto &d = prime(object);
        d.show();
        expectAccessKeysOfTheirOwn(d);
        d.hide();
        dynamic_cast<IPropertyEditor &>(d).unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BarcodeDialogPictures,
                         ::testing::Values(modL10::English, modL10::French, modL10::Spanish,
                                           modL10::Dutch),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return modL10::getLanguageName(language.param).toStdString();
                         });
} // namespace
