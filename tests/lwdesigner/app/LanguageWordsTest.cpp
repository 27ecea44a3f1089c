// The words the designer makes itself, in the user's language: the library's groups and the
// custom stock in Create New Document (the library and the preferences keeping their English
// names), the names and kinds of new objects, the canvas's names of its objects and their
// places with the language's decimal sign, and the sizes and dates of the file dialog's list.
#include "DesignerAppFixture.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/QtFileDialogService.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/ui/templates/frmCustomTemplateManager.h"
#include "lwdesigner/ui/templates/frmItemList.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "lwdesigner/ui/templates/frmNewScratchDocument.h"
#include "lwdesigner/ui/templates/frmPageSettings.h"
#include "lwdesigner/ui/templates/ucLabelTemplate.h"
#include "templates/clsTemplateDB.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {
using apptest::DesignerApp;

class LanguageWords : public DesignerApp {
protected:
    void TearDown() override {
        DesignerApp::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        modL10::useLanguageInQt(modL10::English);
    }
    static void speak(int language) {
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), language);
        ASSERT_TRUE(modL10::isL10Active());
    }

    // A press and release of the left button on the canvas, at pixels of the canvas, moved in
    // steps between them.
    static void drag(frmOUDoc *window, QPoint from, QPoint to) {
        QWidget *canvas = window->editor().picDoc;
        const auto mouse = [canvas](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                    Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

void clickItem(QListWidget *list, const QString &text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

QStringList itemsOf(const QListWidget *list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

TEST_F(LanguageWords, NewDocumentShowsTheLibrarysGroupsAndCustomStockInTheLanguage) {
    const struct {
        int language;
        QStringList groups; // as the catalogue and the custom library order them
        const char *custom, *stock, *pageSetup;
    } cases[] = {
        {modL10::French,
         {"Planches A4", "Cartes plastiques", "Rouleaux thermiques", "Planches US Letter",
          "Modèles personnalisés"},
         "Modèles personnalisés",
         "Modèle personnalisé 1",
         "Mise en page : Modèle personnalisé 1"},
        {modL10::Spanish,
         {"Hojas A4", "Tarjetas de plástico", "Rollos térmicos", "Hojas US Letter",
          "Plantillas personalizadas"},
         "Plantillas personalizadas",
         "Plantilla personalizada 1",
         "Configurar página: Plantilla personalizada 1"},
        {modL10::Dutch,
         {"A4-vellen", "Plastic kaarten", "Thermische rollen", "US Letter-vellen",
          "Eigen sjablonen"},
         "Eigen sjablonen",
         "Eigen sjabloon 1",
         "Pagina-instelling: Eigen sjabloon 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        frmNewScratchDocument dialog;
        dialog.initializeUI(QStringLiteral("A4 Sheets"), QString(), QString());
        dialog.show();
        auto *groups = dialog.findChild<QListWidget *>(QStringLiteral("lstDocumentGroup"));
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(itemsOf(groups), c.groups);
        EXPECT_EQ(groups->currentItem()->text(), c.groups.first());

        ASSERT_NO_FATAL_FAILURE(clickItem(groups, QString::fromUtf8(c.custom)));
        auto *products = dialog.findChild<QComboBox *>(QStringLiteral("cboProduct"));
        ASSERT_NE(products, nullptr);
        EXPECT_EQ(products->currentText(), QString::fromUtf8(c.stock));
        EXPECT_EQ(dialog.getTemplateBase(), 1);
        EXPECT_EQ(dialog.getCurrentTemplate().getProductName(), "Custom Template1");

        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdCreate")),
                          Qt::LeftButton);
        ASSERT_TRUE(dialog.getExitStatus());
        // The window is captioned in the language; the document, the preferences and the
        // library keep the English names a document saved in any language reads back.
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        ASSERT_NE(window, nullptr);
        const QString caption = window->document()->getCaption();
        EXPECT_TRUE(caption.startsWith(QString::fromUtf8(c.custom) + " - "))
            << caption.toStdString();
        EXPECT_EQ(window->document()->getPageSettings()->getDocumentGroup(), "Custom Templates");
        const auto preferences = modMisc::getPreferences();
        EXPECT_EQ(preferences->getDocumentGroup(), "Custom Templates");
        EXPECT_EQ(preferences->getProductName(), "Custom Template1");
        frmPageSettings pageSetup;
        pageSetup.setPageSetting(window->document()->getPageSettings().get());
        EXPECT_EQ(pageSetup.windowTitle(), QString::fromUtf8(c.pageSetup));

        // Opened again on what the preferences kept, it shows the same words.
        frmNewScratchDocument again;
        again.initializeUI(preferences->getDocumentGroup(), preferences->getCategoryName(),
                           preferences->getProductName());
        auto *groupsAgain = again.findChild<QListWidget *>(QStringLiteral("lstDocumentGroup"));
        EXPECT_EQ(groupsAgain->currentItem()->text(), QString::fromUtf8(c.custom));
        EXPECT_EQ(again.findChild<QComboBox *>(QStringLiteral("cboProduct"))->currentText(),
                  QString::fromUtf8(c.stock));
        closeDocuments();
    }
}

// Manage Custom Templates and the list behind "Copy Data From..." show the library's own stock
// in the language too, and what is done to it reaches the stock the library keeps in English:
// Edit opens it under its name in the language, the picker gives its English name, Delete
// removes it from the library.
TEST_F(LanguageWords, TheCustomStockIsListedInTheLanguageAndItsActionsReachIt) {
    const struct {
        int language;
        const char *stock;
    } cases[] = {
        {modL10::French, "Modèle personnalisé 1"},
        {modL10::Spanish, "Plantilla personalizada 1"},
        {modL10::Dutch, "Eigen sjabloon 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        const QString stock = QString::fromUtf8(c.stock);
        frmCustomTemplateManager manager;
        manager.initializeValues();
        manager.show();
        auto *products = manager.findChild<QListWidget *>(QStringLiteral("lstProducts"));
        ASSERT_NE(products, nullptr);
        EXPECT_TRUE(itemsOf(products).contains(stock)) << itemsOf(products).join("|").toStdString();
        EXPECT_FALSE(itemsOf(products).contains("Custom Template1"));

        ASSERT_NO_FATAL_FAILURE(clickItem(products, stock));
        QString edited = QStringLiteral("(no dialog)");
        runner->addAnswer([&edited](QDialog &dialog) {
            edited = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
            dialog.reject();
        });
        QTest::mouseClick(manager.findChild<QPushButton *>(QStringLiteral("cmdEditProduct")),
                          Qt::LeftButton);
        EXPECT_EQ(edited, stock);

        runner->addAnswer([&stock](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstList"));
            ASSERT_NE(list, nullptr);
            dialog.show();
            ASSERT_NO_FATAL_FAILURE(clickItem(list, stock));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
        QString picked;
        EXPECT_TRUE(showItemListDialog(picked, 1, &manager));
        EXPECT_EQ(picked, "Custom Template1");

        if (c.language != modL10::Dutch) continue; // the last one: the stock goes
        messages->queueAnswer(ui::IDYES);
        QTest::mouseClick(manager.findChild<QPushButton *>(QStringLiteral("cmdDeleteProduct")),
                          Qt::LeftButton);
        EXPECT_FALSE(itemsOf(products).contains(stock));
        EXPECT_FALSE(modMisc::getCustomTemplateDB()->isProductPresent("Custom Template1"));
    }
}

// The dialogs of the custom stock name it in the language and keep its English name in the
// library: Edit and Duplicate open on it, Update leaves it where it was, Export proposes a file of
// its name in the language holding the stock the library knows, and Add proposes a new
// template in the language.
TEST_F(LanguageWords, TheCustomStocksDialogsNameItInTheLanguageAndKeepItsEnglishName) {
    const struct {
        int language;
        const char *stock, *edit, *duplicate, *add, *proposed;
    } cases[] = {
        {modL10::French, "Modèle personnalisé 1", "Modifier Modèle personnalisé 1",
         "Dupliquer Modèle personnalisé 1", "Ajouter un modèle", "Nouveau modèle"},
        {modL10::Spanish, "Plantilla personalizada 1", "Editar Plantilla personalizada 1",
         "Duplicar Plantilla personalizada 1", "Agregar plantilla", "Nueva plantilla"},
        {modL10::Dutch, "Eigen sjabloon 1", "Eigen sjabloon 1 bewerken",
         "Eigen sjabloon 1 dupliceren", "Sjabloon toevoegen", "Nieuw sjabloon"},
    };
    const auto library = modMisc::getCustomTemplateDB();
    if (!library->isProductPresent(QStringLiteral("Custom Template1"))) {
        // Another test of this program may have deleted it: the library as it is shipped.
        clsTemplateInfo stock;
        stock.setProductName(QStringLiteral("Custom Template1"));
        ASSERT_TRUE(library->addProduct(&stock));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        const QString stock = QString::fromUtf8(c.stock);
        frmCustomTemplateManager manager;
        manager.initializeValues();
        manager.show();
        auto *products = manager.findChild<QListWidget *>(QStringLiteral("lstProducts"));
        ASSERT_NE(products, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickItem(products, stock));
        const auto press = [&manager](const char *button) {
            QTest::mouseClick(manager.findChild<QPushButton *>(QString::fromLatin1(button)),
                              Qt::LeftButton);
        };
        struct Seen {
            QString title, name;
        };
        const auto seeing = [](Seen &seen, bool accept) {
            return [&seen, accept](QDialog &dialog) {
                seen.title = dialog.windowTitle();
                seen.name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
                if (accept)
                    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
                else
                    dialog.reject();
            };
        };

        Seen edit, duplicate, add;
        runner->addAnswer(seeing(edit, true)); // Update, the name left as shown
        press("cmdEditProduct");
        EXPECT_EQ(edit.title, QString::fromUtf8(c.edit));
        EXPECT_EQ(edit.name, stock);
        EXPECT_TRUE(library->isProductPresent(QStringLiteral("Custom Template1")));
        EXPECT_FALSE(library->isProductPresent(stock));
        EXPECT_EQ(itemsOf(products).count(stock), 1) << itemsOf(products).join("|").toStdString();

        runner->addAnswer(seeing(duplicate, false));
        press("cmdDuplicateProduct");
        EXPECT_EQ(duplicate.title, QString::fromUtf8(c.duplicate));
        EXPECT_EQ(duplicate.name, stock);

        runner->addAnswer(seeing(add, false));
        press("cmdAddProduct");
        EXPECT_EQ(add.title, QString::fromUtf8(c.add));
        EXPECT_EQ(add.name, QString::fromUtf8(c.proposed));

        const QString folder = temp.filePath(QString::number(c.language));
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList listed;
        runner->addAnswer([&](QDialog &dialog) {
            auto *rows = dialog.findChild<QTreeWidget *>(QStringLiteral("lsvTemplate"));
            ASSERT_NE(rows, nullptr);
            for (int i = 0; i < rows->topLevelItemCount(); ++i)
                listed << rows->topLevelItem(i)->text(0) << rows->topLevelItem(i)->text(1);
            dialog.findChild<QLineEdit *>(QStringLiteral("txtDirectoryPath"))->setText(folder);
            dialog.findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
        });
        press("cmdExport");
        EXPECT_EQ(listed, QStringList({stock, stock}));
        clsTemplateInfo exported;
        ASSERT_TRUE(exported.readFromFile(folder + QLatin1Char('/') + stock + ".lbt"))
            << QDir(folder).entryList().join("|").toStdString();
        EXPECT_EQ(exported.getProductName(), "Custom Template1");
    }
}

// A new object's name is its kind in the language, a blank and its number, and the Layers window
// lists the kind in it; the names the document already holds stay as they are.
TEST_F(LanguageWords, NewObjectsAreNamedAndListedByTheirKindInTheLanguage) {
    // A label made in English, then opened in French.
    const auto label = doctest::makeSampleLabel();
    speak(modL10::French);
    frmOUDoc *window = openWindow(label);
    ASSERT_NE(window, nullptr);
    const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
    const QString kept = objects->getObjectItem(objects->getNumberOfObjects())->getObjectName();

    // Drawn with the toolbox's text and barcode tools, as the user draws them, where the label
    // is empty.
    const devices::Surface *surface = window->editor().picDoc->surface();
    const auto at = [surface](double x, double y) {
        return QPoint(surface->pixelX(x), surface->pixelY(y));
    };
    // The text's words typed into its dialog, the barcode's data left as its dialog proposes.
    runner->addAnswer([](QDialog &dialog) {
        auto *box = dialog.findChild<QWidget *>(QStringLiteral("rtfFont"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        for (const QChar c : QStringLiteral("Grüße")) { // typed as the keyboard sends it
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    runner->addAnswer(
        [](QDialog &dialog) { dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click(); });
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 9);
    drag(window, at(200, 1150), at(1400, 1400));
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 11);
    drag(window, at(1600, 1150), at(2800, 1900));
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), 1);
    // Made by the other commands, which name them the same way.
    for (const int32_t type : {ObjectType::DatabaseText, ObjectType::Counter, ObjectType::Line})
        ASSERT_TRUE(objects->addObject(modClasses::createObject(type)));
    QStringList names;
    for (int32_t i = 5; i >= 1; --i) names << objects->getObjectItem(i)->getObjectName();
    EXPECT_EQ(names, QStringList({"texte 1", "code-barres 1", "champ de base de données 1",
                                  "compteur 1", "ligne 1"}));
    EXPECT_EQ(objects->getObjectItem(objects->getNumberOfObjects())->getObjectName(), kept);

    modMisc::getPreferences()->setShowLayers(true);
    frmLayers::refreshLayersWindow(window);
    modRefreshUIControls::refreshAllControls(main.get(), window);
    settle();
    frmLayers *layers = frmLayers::instance();
    ASSERT_NE(layers, nullptr);
    QStringList kinds;
    for (int row = 1; row <= 5; ++row) kinds << layers->grdObjects->item(row, 1)->text();
    EXPECT_EQ(kinds, QStringList({"ligne", "compteur", "champ de base de données", "code-barres",
                                  "texte"}));
}

// A new cutout of a stock is named with the language's word, a blank and the next number of that
// word; a cutout the library named stays as it is.
TEST_F(LanguageWords, NewCutoutsAreNumberedAfterTheLanguagesWord) {
    const struct {
        int language;
        QStringList names;
    } cases[] = {
        {modL10::French, {"shape1", "forme 1", "forme 2", "forme 3"}},
        {modL10::Spanish, {"shape1", "forma 1", "forma 2", "forma 3"}},
        {modL10::Dutch, {"shape1", "vorm 1", "vorm 2", "vorm 3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        clsTemplateInfo stock;
        clsObjectPtr hole = std::make_shared<clsObject>();
        hole->initializeForCutout(0);
        hole->setObjectName(QStringLiteral("shape1"));
        stock.getClipObjects()->addObjectToBottom(hole);
        ucLabelTemplate editor;
        editor.setTemplateInfo(&stock);
        editor.resetUI();
        editor.show();
        auto *add = editor.findChild<QAbstractButton *>(QStringLiteral("cmdAdd"));
        auto *clone = editor.findChild<QAbstractButton *>(QStringLiteral("cmdClone"));
        ASSERT_TRUE(add && clone);
        add->click();
        add->click();
        clone->click();
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lstCutouts"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(itemsOf(list), c.names);
        const auto clips = editor.getTemplateInfo()->getClipObjects();
        QStringList kept;
        for (int32_t p = 2; p <= clips->getNumberOfObjects(); ++p)
            kept << clips->getObjectItem(p)->getObjectName();
        EXPECT_EQ(kept, c.names);
    }
}

// A screen reader hears an object of the canvas by its kind and content joined as the language
// joins them, and its place with the language's decimal sign.
TEST_F(LanguageWords, TheCanvasNamesItsObjectsAndPlacesAsTheLanguageWritesThem) {
    const struct {
        int language;
        const char *name, *place;
    } cases[] = {
        {modL10::English, "Text: Labelwright 2.0", "0.15"},
        {modL10::French, "Texte : Labelwright 2.0", "0,15"},
        {modL10::Spanish, "Texto: Labelwright 2.0", "0,15"},
        {modL10::Dutch, "Tekst: Labelwright 2.0", "0,15"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QAccessibleInterface *canvas =
            QAccessible::queryAccessibleInterface(window->editor().picDoc);
        ASSERT_NE(canvas, nullptr);
        QStringList names;
        QString described;
        for (int i = 0; i < canvas->childCount(); ++i) {
            names << canvas->child(i)->text(QAccessible::Name);
            if (names.last() == QString::fromUtf8(c.name))
                described = canvas->child(i)->text(QAccessible::Description);
        }
        EXPECT_TRUE(names.contains(QString::fromUtf8(c.name))) << names.join(" | ").toStdString();
        EXPECT_TRUE(described.contains(QString::fromUtf8(c.place))) << described.toStdString();
        closeDocuments();
    }
}

// The file dialog lists a file's size and date as the language writes them, not as the
// environment's locale does.
TEST_F(LanguageWords, TheFileDialogShowsSizesAndDatesAsTheLanguageWritesThem) {
    const QString folder = temp.filePath(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/Étiquettes.lbw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3431, 'x'));
    file.close();
    const QDateTime written(QDate(2026, 12, 16), QTime(9, 30));
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const struct {
        int language;
        const char *size, *date;
    } cases[] = {
        {modL10::French, "3,35 Kio", "16/12/2026 09:30"},
        {modL10::Dutch, "3,35 KiB", "16-12-2026 09:30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        speak(c.language);
        OpenDialogRequest request;
        request.title = QStringLiteral("Open");
        request.startFolder = folder;
        CommonFileDialog dialog(request, {});
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        QAbstractItemModel *shown = list->model();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex root = list->rootIndex();
            return shown->rowCount(root) == 1 &&
                   !shown->index(0, 1, root).data().toString().isEmpty() &&
                   !shown->index(0, 3, root).data().toString().isEmpty();
        }));
        const QModelIndex root = list->rootIndex();
        EXPECT_EQ(shown->index(0, 0, root).data().toString(), "Étiquettes.lbw");
        EXPECT_EQ(shown->index(0, 1, root).data().toString(), QString::fromUtf8(c.size));
        EXPECT_EQ(shown->index(0, 3, root).data().toString(), QString::fromUtf8(c.date));
    }
}
} // namespace
