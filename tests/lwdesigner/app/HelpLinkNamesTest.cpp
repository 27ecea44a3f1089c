// The help links ("?") of every window as a screen reader hears them: help on the caption each
// link stands beside, in the user's language, not the title of the English page it opens.
#include "DesignerWindows.h"
#include "TestSupport.h"

#include "lwdesigner/controls/ucHyperlink.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <map>

namespace {
class HelpLinkNames : public apptest::DesignerWindows {
protected:
    void SetUp() override {
        modIcons::installIconTheme();
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
        DesignerWindows::SetUp();
    }
    void TearDown() override {
        DesignerWindows::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
    }
};

// "window/holder/link" of each help link shown, on every page of the window's tabs, with the
// name a screen reader hears; in hidden, the names of those on the pages not turned to, which a
// reader walking hidden controls hears.
void listen(QWidget &window, std::map<QString, QString> &heard,
            std::map<QString, QString> *hidden = nullptr) {
    const auto shown = [&] {
        for (ucHyperlink *link : window.findChildren<ucHyperlink *>()) {
            if (!link->isVisible() && !hidden) continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(link);
            ASSERT_NE(face, nullptr);
            const QWidget *holder = link->parentWidget();
            (link->isVisible() ? heard : *hidden)
                .emplace(window.objectName() + QLatin1Char('/') +
                             (holder ? holder->objectName() : QString()) + QLatin1Char('/') +
                             link->objectName(),
                         face->text(QAccessible::Name));
        }
    };
    shown();
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible()) continue;
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            shown();
        }
        tabs->setCurrentIndex(current);
    }
}

TEST_F(HelpLinkNames, EveryHelpLinkIsHelpOnTheCaptionBesideItInFrench) {
    std::map<QString, QString> heard, hidden;
    walkEveryWindow([&](QWidget &window) { listen(window, heard, &hidden); });
    walkFurtherStates([&heard](QWidget &window) { listen(window, heard); });
    QString report;
    for (const auto &[where, name] : heard)
        report += where + QStringLiteral("\t") + name + QLatin1Char('\n');
    // Each the caption left of the link on its row, or of the option a link under the options
    // explains.
    const std::map<QString, QString> expected = {
        {"frmBarcode/fraDisplay/ucHyperlinkShowCheckDigit", "Aide : Chiffre de contrôle"},
        {"frmBarcode/fraDisplay/ucHyperlinkShowStopBit", "Aide : Bits de début/fin"},
        {"frmBarcode/fraTabs1/ucHyperlinkIncludeCheckDigit",
         "Aide : Inclure le chiffre de contrôle"},
        {"frmBarcode/fraTabs4/ucHyperlinkBarRatio", "Aide : Rapport des barres"},
        {"frmBarcode/fraTabs4/ucHyperlinkBarReduction", "Aide : Réduction des barres"},
        {"frmCounter/ucSerializedData1/ucHyperlink1", "Aide : Mettre à jour après l'impression"},
        {"frmCounter/ucSerializedData1/ucHyperlink2", "Aide : Répéter"},
        {"frmDBPicture/fraTabs0/ucHyperlink1", "Aide : Obtenir les données ou le chemin complet de "
                                               "l'image d'un seul champ de la base de données"},
        {"frmDBPicture/fraTabs0/ucHyperlink2", "Aide : Composer le chemin complet de l'image à "
                                               "partir de texte et d'un ou plusieurs champs"},
        {"frmDBPicture/ucImageProperties1/ucHyperlink1", "Aide : Couleur de masque"},
        {"frmDBSettings/fraDataSource1/ucHyperlink1", "Aide : Utiliser OLE BMP"},
        {"frmImage/ucImageProperties1/ucHyperlink1", "Aide : Couleur de masque"},
        {"frmLayers/fraLayers/ucHyperlink1", "Aide : Opacité"},
        {"frmMain/fraLayers/ucHyperlink1", "Aide : Opacité"},
        {"frmNewScratchDocument/frmNewScratchDocument/ucHyperlink1", "Aide : Recto verso"},
        {"frmPrintOptions/fraNumOfCopies/ucHyperlinkCopiesThenItem",
         "Aide : En tant qu'étiquettes consécutives"},
        {"frmPromptedImage/ucImageProperties1/ucHyperlink1", "Aide : Couleur de masque"},
        {"frmPromptedImage/ucPromptedData1/ucHyperlink1",
         "Aide : Indiquez un identifiant pour ce champ, dont les données seront saisies à "
         "l'impression."},
        {"frmPromptedText/ucPromptedData1/ucHyperlink1",
         "Aide : Indiquez un identifiant pour ce champ, dont les données seront saisies à "
         "l'impression."},
    };
    EXPECT_EQ(heard, expected) << report.toStdString();
    // A link heard while its page is hidden has the name it has when it shows.
    QStringList otherwise;
    for (const auto &[where, name] : hidden)
        if (const auto shown = heard.find(where); shown != heard.end() && shown->second != name)
            otherwise << where + QStringLiteral(": \"") + name + QStringLiteral("\", shown \"") +
                             shown->second + QLatin1Char('"');
    EXPECT_GT(hidden.size(), 3u);
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.join('\n').toStdString();
}
} // namespace
