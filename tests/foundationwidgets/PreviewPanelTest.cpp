// The preview panel: where its controls go, how a picture sits in an area, which picture
// previews a file, and the panel inside the real Qt open dialog; the real Qt save dialog's answer.
#include "DialogFixtures.h"
#include "L10Source.h"
#include "TestSupport.h"
#include "WaitBounds.h"

#include "document/modDocumentClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/QtFileDialogService.h"
#include "foundation/widgets/clsCommonDialog.h"
#include "foundation/widgets/modCommonDialog.h"
#include "foundation/widgets/modImagePreview.h"
#include "foundation/widgets/ucPreviewPanel.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using modImagePreview::computePreviewLayout;
using modImagePreview::previewDestination;

TEST(PreviewLayout, TheOriginalAreaTakesRoomAtTheRight) {
    // Without the original picture the selected area takes inner - 2x.
    auto plain = computePreviewLayout(8, 5, 547, 120, QSize(40, 13), false);
    EXPECT_EQ(plain.selected, QRect(8, 5, 547 - 16, 120));
    EXPECT_FALSE(plain.originalShown);
    // With it, x + 100 narrower, the 100 x 100 area x to its right, the frame 2 pixels out
    // and the caption centred 102 pixels below the area's top.
    auto shown = computePreviewLayout(8, 5, 547, 120, QSize(40, 13), true);
    const int w = 547 - 16 - 8 - 100;
    EXPECT_EQ(shown.selected, QRect(8, 5, w, 120));
    EXPECT_EQ(shown.original, QRect(w + 16, 5, 100, 100));
    EXPECT_EQ(shown.frame, QRect(w + 14, 3, 104, 104));
    EXPECT_EQ(shown.caption, QRect(w + 16 + 30, 107, 40, 13));
    // A caption wider than the area starts left of it; the half drops its fraction.
    auto wide = computePreviewLayout(8, 5, 547, 120, QSize(131, 13), true);
    EXPECT_EQ(wide.caption.left(), w + 16 + (100 - 131) / 2);
    EXPECT_EQ(wide.caption.left(), w + 16 - 15);
}

TEST(PreviewLayout, PicturesAreCentredAndShrunkOnlyWhenTooLarge) {
    struct Case {
        QSize area, picture;
        QRect drawn;
    };
    const Case cases[] = {
        {{200, 100}, {40, 20}, QRect(80, 40, 40, 20)},   // fits: its own size, in the middle
        {{200, 100}, {400, 100}, QRect(0, 25, 200, 50)}, // too wide: halved, centred upright
        {{200, 100}, {100, 200}, QRect(75, 0, 50, 100)}, // too tall
        {{200, 100}, {0, 0}, QRect()},                   // nothing to draw
    };
    for (const auto &c : cases)
        EXPECT_EQ(previewDestination(c.area, c.picture), c.drawn)
            << c.picture.width() << " x " << c.picture.height();
}

TEST(PreviewPanel, AreasShowThePictureOnTheButtonFace) {
    ucPreviewArea area;
    area.resize(200, 100);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    area.setPicture(picture, "Invalid or corrupt format");
    const QImage shown = area.grab().toImage();
    const QRgb face = area.palette().color(QPalette::Button).rgb();
    EXPECT_EQ(shown.pixel(100, 50), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(80, 40), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(79, 40), face);
    EXPECT_EQ(shown.pixel(5, 5), face);
    area.setPicture(QImage(), "none");
    EXPECT_NE(area.grab().toImage().pixel(100, 50), qRgb(255, 0, 0));
}

TEST(PreviewPanel, OriginalControlsShowOnlyWhenAsked) {
    ucPreviewPanel panel;
    panel.resize(547, 130);
    panel.show();
    EXPECT_FALSE(panel.picOriginal->isVisible());
    EXPECT_FALSE(panel.fraOriginal->isVisible());
    const int fullWidth = panel.picSelected->width();
    panel.setShowOriginal(true);
    EXPECT_TRUE(panel.picOriginal->isVisible());
    EXPECT_TRUE(panel.lblOriginal->isVisible());
    EXPECT_EQ(panel.picOriginal->size(), QSize(100, 100));
    EXPECT_EQ(panel.picSelected->width(), fullWidth - ucPreviewPanel::kMargin - 100);
    EXPECT_EQ(panel.picOriginal->x(),
              panel.picSelected->geometry().right() + 1 + ucPreviewPanel::kMargin);
}

TEST(PreviewPicture, EachKindOfFileHasItsPreview) {
    modDocumentClasses::registerDocumentClasses();
    dlgtest::ChooserFolder files;
    EXPECT_EQ(modImagePreview::getPreviewPicture(files.path("doc.lbw")),
              dlgtest::snapshotPicture());
    EXPECT_FALSE(modImagePreview::getPreviewPicture(files.path("stock.lbt")).isNull());
    EXPECT_EQ(modImagePreview::getPreviewPicture(files.path("red.png")).size(), QSize(24, 12));
    for (const char *none : {"bare.lbw", "broken.lbt", "broken.png", "missing.png", ""})
        EXPECT_TRUE(
            modImagePreview::getPreviewPicture(none[0] ? files.path(none) : QString()).isNull())
            << none;
}

namespace {
// The Qt open dialog once it is shown and lists its folder; none before. The listing comes from
// a thread of the dialog's own, and the dialog reacts to it (it selects the name typed): a
// test that types before the listing arrived races with that reaction.
CommonFileDialog *openDialog() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = qobject_cast<CommonFileDialog *>(w);
        if (!d || !d->isVisible()) continue;
        const auto *list = d->findChild<QListView *>(QStringLiteral("listView"));
        if (list && list->model() && list->model()->rowCount(list->rootIndex()) > 0) return d;
    }
    return nullptr;
}

// Runs the action on the open dialog as soon as it shows; a dialog that never shows ends the
// wait after five seconds (the test then fails on what the action did not see).
void whenShown(std::function<void(CommonFileDialog *)> action) {
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        CommonFileDialog *dialog = openDialog();
        if (!dialog && ++*tries < 250) return;
        timer->stop();
        timer->deleteLater();
        if (dialog) action(dialog);
    });
    timer->start(20);
}
} // namespace

TEST(QtOpenDialog, ThePanelPreviewsTheTypedDocumentAndOpenTakesIt) {
    modDocumentClasses::registerDocumentClasses();
    ASSERT_TRUE(modMisc::createPreferences());
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    setFileDialogService(std::make_shared<QtFileDialogService>());
    dlgtest::ChooserFolder files;

    bool looked = false;
    QImage preview;
    QImage drawn;
    bool okForText = true;
    bool okForDocument = false;
    QString title;
    int width = 0;
    whenShown([&](CommonFileDialog *dialog) {
        looked = true;
        title = dialog->windowTitle();
        width = dialog->width();
        QLineEdit *box = dialog->fileNameBox();
        box->setText("notes.txt");
        okForText = dialog->isButtonEnabled(dialog->findButton("&Open"));
        box->setText("doc.lbw");
        okForDocument = dialog->isButtonEnabled(dialog->findButton("&Open"));
        ucPreviewPanel *panel = dialog->previewPanel();
        if (panel) {
            preview = panel->picSelected->picture();
            drawn = panel->picSelected->grab().toImage();
        }
        dialog->accept();
        if (dialog->isVisible()) dialog->reject(); // never left hanging
    });
    const auto chosen =
        modCommonDialog::showOpenDocumentDialog(files.folder(), "Open Document...", nullptr, false);
    ASSERT_TRUE(looked);
    EXPECT_EQ(title, "Open Document...");
    EXPECT_EQ(width, 563);
    EXPECT_FALSE(okForText);
    EXPECT_TRUE(okForDocument);
    EXPECT_EQ(preview, dlgtest::snapshotPicture());
    // Drawn in the middle of the area: red, with the blue square right of the centre.
    ASSERT_FALSE(drawn.isNull());
    const QPoint centre(drawn.width() / 2, drawn.height() / 2);
    EXPECT_EQ(QColor(drawn.pixel(centre)).rgb(), qRgb(255, 0, 0));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{files.path("doc.lbw")});
    EXPECT_TRUE(messages->shown().empty());

    setFileDialogService(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
}

// The picture chooser as the user sees it: each file type's caption whole, as its table writes
// it, and an empty preview while no file is chosen; an unreadable file says so.
TEST(QtOpenDialog, ThePictureChooserShowsItsCaptionsAndAnEmptyPreviewUntilAFileIsChosen) {
    ASSERT_TRUE(modMisc::createPreferences());
    auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    setFileDialogService(std::make_shared<QtFileDialogService>());
    dlgtest::ChooserFolder files;

    QStringList shown;
    QImage empty, broken;
    whenShown([&](CommonFileDialog *dialog) {
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        ucPreviewArea *area = dialog->previewPanel()->picSelected;
        dialog->fileNameBox()->setText(QString());
        empty = area->grab().toImage();
        dialog->fileNameBox()->setText("broken.png");
        broken = area->grab().toImage();
        dialog->reject();
    });
    modCommonDialog::showSelectImageDialog(QString(), QImage(), files.folder(), nullptr);
    const auto pairs = parseFilterString(clsCommonDialog::pictureFilter());
    QStringList captions;
    for (const auto &pair : pairs) captions << pair.first;
    EXPECT_EQ(shown, captions);
    EXPECT_TRUE(shown.contains("Bitmap (*.bmp)"));
    // Only the button face while nothing is chosen; text on it for a file that is no picture.
    const auto faceOnly = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0)) return false;
        return true;
    };
    ASSERT_FALSE(empty.isNull());
    EXPECT_TRUE(faceOnly(empty));
    EXPECT_FALSE(faceOnly(broken));

    setFileDialogService(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
}

// The Type column of the open dialog's details names labels and templates by their kind in the
// user's language, as the store translates it; a folder keeps Qt's name.
TEST(QtOpenDialog, TheTypeColumnNamesTheProgramsFilesInTheUsersLanguage) {
    modDocumentClasses::registerDocumentClasses();
    ASSERT_TRUE(modMisc::createPreferences());
    setFileDialogService(std::make_shared<QtFileDialogService>());
    dlgtest::ChooserFolder files;
    const std::vector<lwtest::L10Row> rows = lwtest::l10SourceRows();
    const auto row = [&rows](const QString &english) {
        for (const lwtest::L10Row &r : rows)
            if (r.texts[0] == english) return r;
        return lwtest::L10Row{};
    };
    const lwtest::L10Row label = row("Labelwright Label"), stock = row("Labelwright Template");
    ASSERT_FALSE(label.texts[1].isEmpty());
    ASSERT_FALSE(stock.texts[1].isEmpty());
    for (const int language : {int(modL10::English), int(modL10::French)}) {
        QStringList keys{modL10::escapeL10Key(label.texts[0]),
                         modL10::escapeL10Key(stock.texts[0])};
        QStringList translations{label.texts[size_t(language)], stock.texts[size_t(language)]};
        modL10::setLookupTables(language, keys, translations);
        std::map<QString, QString> types; // file name -> its Type cell
        whenShown([&](CommonFileDialog *dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            const auto typeOf = [view](const QString &name) {
                const QAbstractItemModel *model = view->model();
                for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                    const QModelIndex first = model->index(r, 0, view->rootIndex());
                    if (first.data().toString() == name)
                        return first.siblingAtColumn(2).data().toString();
                }
                return QString();
            };
            // The folder is read in the background; its details follow the names.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !typeOf("doc.lbw").isEmpty(); },
                                        lwtest::kStateWaitMs));
            for (const char *name : {"doc.lbw", "stock.lbt", "sub"})
                types[QString::fromLatin1(name)] = typeOf(QString::fromLatin1(name));
            dialog->reject();
        });
        modCommonDialog::showOpenDocumentDialog(files.folder(), "Open Document...", nullptr, false);
        EXPECT_EQ(types["doc.lbw"], label.texts[size_t(language)]) << language;
        EXPECT_EQ(types["stock.lbt"], stock.texts[size_t(language)]) << language;
        EXPECT_FALSE(types["sub"].isEmpty()) << language;
        EXPECT_NE(types["sub"], types["doc.lbw"]) << language;
    }
    modL10::setLookupTables(modL10::English, {}, {});
    setFileDialogService(nullptr);
    modMisc::releasePreferences();
}

namespace {
// The Qt save dialog once it is shown.
QFileDialog *saveDialog() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w);
            d && d->isVisible() && d->objectName() == "SaveFileDialog")
            return d;
    return nullptr;
}
} // namespace

TEST(QtSaveDialog, ANameWithoutExtensionTakesTheChosenFiltersOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtFileDialogService service;
    SaveDialogRequest request;
    request.title = "Save file as...";
    request.filters = parseBarFilterString(
        "Fennick Labelwright (*.lbw)|*.lbw|JPEG File (*.jpg)|*.jpg|BMP File (*.bmp)|*.bmp");
    request.startFolder = folder.path();
    struct Case {
        const char *typed;
        int filter;
        const char *answered;
    };
    const Case kCases[] = {
        {"front", 1, "front.lbw"},
        {"front", 2, "front.jpg"},
        {"label.jpg", 1, "label.jpg"}, // an extension of its own stays; the caller completes it
    };
    for (const Case &c : kCases) {
        request.filterIndex = 1;
        QString title;
        bool looked = false;
        auto *timer = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [&, timer, tries] {
            QFileDialog *dialog = saveDialog();
            if (!dialog && ++*tries < 250) return;
            timer->stop();
            timer->deleteLater();
            if (!dialog) return;
            looked = true;
            title = dialog->windowTitle();
            dialog->selectNameFilter(dialog->nameFilters().at(c.filter - 1));
            emit dialog->filterSelected(dialog->nameFilters().at(c.filter - 1));
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(c.typed);
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject");
        });
        timer->start(20);
        const SaveDialogAnswer answer = service.runSaveDialog(request);
        ASSERT_TRUE(looked) << c.typed;
        EXPECT_EQ(title, "Save file as...");
        EXPECT_TRUE(answer.accepted) << c.typed;
        EXPECT_EQ(answer.fileName, QDir(folder.path()).filePath(c.answered)) << c.typed;
        EXPECT_EQ(answer.filterIndex, c.filter) << c.typed;
    }
}
