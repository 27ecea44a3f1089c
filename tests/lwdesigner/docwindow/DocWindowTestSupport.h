// What the document window's tests share: a started process with preferences, scripted message
// boxes and dialogs, a main window whose area takes the document windows, and a small label of
// text, shapes, a picture and barcodes built in code.
#pragma once
#include "TestSupport.h"
#include "WaitBounds.h"

#include "barcode/object/clsBarcode2d.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsFillProperties.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsRectangle.h"
#include "objects/clsVariableData.h"
#include "objects/modFontNames.h"
#include "objects/modPropertyEditor.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "samples/modSampleDocuments.h"
#include "startup/modStartup.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace doctest {
// The designer's process as the program sets it up, with one main window.
class DesignerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modStartup::prepareProcess({});
        modSampleDocuments::registerClasses();
    }
    void SetUp() override {
        modMisc::createPreferences();
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        runner = std::make_shared<common::ScriptedDialogRunner>();
        common::setDialogRunner(runner);
        modDocWindowSetup::install();
        // The editing commands the canvas's keys run by their menu handlers' names, as the
        // program installs them.
        modEditingSetup::install();
        main = std::make_unique<frmMain>();
        modMain::setMainForm(main.get());
        main->resize(1024, 768);
    }
    void TearDown() override {
        if (main) {
            for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
                if (auto *window = frmOUDoc::fromSubWindow(child))
                    window->document()->getDocumentHistory()->markSaved();
                child->close();
            }
        }
        modMain::setMainForm(nullptr);
        main.reset();
        modDocWindowSetup::uninstall();
        modEditingSetup::uninstall();
        modShellRoutines::routines() = {};
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
    }

    // The turns of the event loop until the main window's refresh asked for has run: it runs in
    // the turn after the action that asked for it.
    void settle() const {
        EXPECT_TRUE(
            lwtest::waitUntil([this] { return !main->isRefreshPending(); }, lwtest::kStateWaitMs))
            << "the main window's refresh never ran";
    }

    // A window shown in the area with its client area of the given pixels.
    frmOUDoc *openWindow(const std::shared_ptr<clsDocument> &document, int width = 700,
                         int height = 500) {
        frmOUDoc *window = modDocumentManagement::createDocumentWindow(QStringLiteral("Label"));
        if (!window) return nullptr;
        if (document) window->assignDocumentData(document);
        window->subWindow()->show();
        window->resize(width, height);
        main->documentArea()->setActiveSubWindow(window->subWindow());
        return window;
    }

    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
    std::unique_ptr<frmMain> main;
};

// The designer's process with its font list and property dialogs: objects made in their dialogs.
class DialogsFixture : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        modFontNames::initializeFontNames();
        modPropertyDialogs::registerPropertyDialogs();
    }
    void TearDown() override {
        modPropertyDialogs::releaseDialogs();
        modPropertyEditor::setProvider(nullptr);
        DesignerFixture::TearDown();
    }
};

// Runs a program to its end (two minutes at most), expecting status 0; its standard output.
inline QByteArray
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(lwtest::kProgramWaitMs)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << "\n"
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

inline void addToFront(clsDocument &document, clsObjectPtr holder) {
    document.getDesigns()
        ->getCurrentDesign()
        ->getCurrentLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
}

// A 3 x 2 inch label alone on its page: a text, a filled rectangle, an ellipse, a picture of
// four colours, a Code 128 symbol and a Data Matrix symbol.
inline std::shared_ptr<clsDocument> makeSampleLabel() {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3000, 2000), QString());
    modSampleDocuments::addText(*document, QStringLiteral("Labelwright 2.0"), 14, 150, 100, 2000,
                                300);
    auto rectangle = modClasses::createObject(1);
    auto *box = dynamic_cast<clsRectangle *>(rectangle->getObjectData().get());
    box->setLeft(150);
    box->setTop(500);
    box->setWidth(900);
    box->setHeight(500);
    box->getFillProperties()->setFillPattern(0);
    box->getFillProperties()->setFillColor(0x3080E0);
    addToFront(*document, rectangle);
    auto ellipse = modClasses::createObject(2);
    auto *oval = dynamic_cast<clsEllipse *>(ellipse->getObjectData().get());
    oval->setLeft(1200);
    oval->setTop(500);
    oval->setWidth(700);
    oval->setHeight(500);
    addToFront(*document, ellipse);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(20, 0, 20, 20, Qt::green);
        painter.fillRect(0, 20, 20, 20, Qt::blue);
        painter.fillRect(20, 20, 20, 20, Qt::yellow);
    }
    auto image = modClasses::createObject(4);
    auto *shown = dynamic_cast<clsImage *>(image->getObjectData().get());
    shown->setOriginalImage(picture);
    shown->setLeft(2100);
    shown->setTop(450);
    shown->setWidth(600);
    shown->setHeight(600);
    addToFront(*document, image);
    modSampleDocuments::addCode128(*document, QStringLiteral("LW-2026"), QStringLiteral("LW-2026"),
                                   150, 1200, 500);
    auto matrix = modClasses::createObject(16);
    auto *symbol = dynamic_cast<clsBarcode2d *>(matrix->getObjectData().get());
    symbol->setCodeType(1);
    symbol->getVariableData()->setDataSource(clsVariableData::FixedSource);
    symbol->getVariableData()->setFixedInputData(QStringLiteral("Labelwright"));
    symbol->setLeft(2100);
    symbol->setTop(1200);
    symbol->setWidth(600);
    symbol->setHeight(600);
    matrix->setProperty(11, QVariant());
    addToFront(*document, matrix);
    document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
    return document;
}

// Pixels of two pictures of one size that differ by more than the tolerance in a channel.
inline int differingPixels(const QImage &a, const QImage &b, int tolerance = 48) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance ||
                std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance)
                ++count;
        }
    return count;
}

inline int nonWhitePixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
    return count;
}
} // namespace doctest
