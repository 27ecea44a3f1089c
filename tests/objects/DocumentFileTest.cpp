// Documents holding the label objects of this library: saved, reopened and saved again they
// are the same bytes, and their parts are this library's (the rectangle outline with its
// rounding, the magnetic stripe).
#include "TestSupport.h"
#include "document/clsDocument.h"
#include "document/clsLBWFile.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modClassFactory.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsIDModules.h"
#include "objects/clsImage.h"
#include "objects/clsRectangle.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/ui/ScriptedMessageService.h"
#include "print/modPrintClasses.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Test fixture that registers the classes of all library parts before each test, since documents
// and label objects are created here by type number or read back from text. The scripted message
// service records what would be shown, so a test can prove that nothing was reported.
class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modPrintClasses::registerPrintClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modLabelObjectClasses::registerLabelObjectClasses();
        modTextObjectClasses::registerTextObjectClasses();
        modColor::initializeReservedColors();
        ui::setMessageService(messages);
    }
    // Uninstalls this fixture's service, so that a later test in the same process does not go on
    // reporting to it.
    void TearDown() override { ui::setMessageService(nullptr); }
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

// Makes an object holder by type number and places it through the holder, so the call is the same
// for each kind of object.
clsObjectPtr object(int32_t type, int32_t x, int32_t y, int32_t width, int32_t height) {
    auto holder = modClasses::createObject(type);
    holder->reshape(x, y, width, height);
    return holder;
}

// Returns the complete file text for a document without touching the disk. The local pointer is a
// non-const copy that still refers to the caller's document.
QString written(const std::shared_ptr<clsDocument> &document) {
    clsLBWFile file;
    auto held = document;
    file.setDocumentData(held);
    return file.writeObject();
}

// A file that can't be opened yields an empty array, and two such arrays compare equal. Callers
// therefore assert that both files were written before they compare them.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST_F(DocumentFile, ADocumentOfEveryKindOfObjectSavesReopensAndSavesAgainToTheSameBytes) {
    auto document = std::make_shared<clsDocument>();
    // An assertion that stops the test, because the stripe code further down uses the result of
    // the same cast without checking it.
    ASSERT_NE(std::dynamic_pointer_cast<clsIDModules>(document->getIDModules()), nullptr);
    const auto outline = document->getPageSettings()->getTemplateInfo()->getOutlineObject();
    ASSERT_NE(dynamic_cast<clsRectangle *>(outline->getObjectData().get()), nullptr);
    outline->setLabelRDW(125);
    outline->setLabelRDH(125);

    const auto design = document->getDesigns()->getCurrentDesign();
    const auto front = design->getFrontLayers();
    // The picture goes into layer item 2, so this layer has to be added first.
    front->addLayer(std::make_shared<clsLayer>());
    front->getLayerItem(1)->setOpacity(60);
    const auto objects = front->getLayerItem(1)->getObjects();
    // Types 4 and 11 are missing here because the picture and the group need contents of their own
    // and are built below. The type number also spreads the objects out: type 5 lands at (500,
    // 250).
    for (const int32_t type : {0, 1, 2, 3, 5, 6, 8, 10, 12, 13})
        objects->addObjectToBottom(object(type, 100 * type, 50 * type, 300, 200));
    auto picture = object(4, 10, 10, 400, 300);
    // One red pixel on a dark cyan ground makes the picture recognisable after reopening,
    // including the position of its pixels.
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    pixels.setPixel(1, 1, qRgb(255, 0, 0));
    dynamic_cast<clsImage *>(picture->getObjectData().get())->setOriginalImage(pixels);
    front->getLayerItem(2)->getObjects()->addObject(picture);
    auto group = modClasses::createObject(11);
    auto *members = dynamic_cast<clsObjectGroup *>(group->getObjectData().get());
    members->addObject(object(1, 0, 0, 100, 100).get());
    members->addObject(object(2, 200, 0, 100, 100).get());
    design->getBackLayers()->getCurrentLayer()->getObjects()->addObject(group);
    design->setDesignSide(1);
    // The stripe belongs to the document's own module, so these changes are part of what is saved.
    // Its top of 300 is looked up again in the reopened document.
    auto stripe = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules())->getMagStripe();
    stripe->setLeft(0);
    stripe->setTop(300);
    stripe->setWidth(3370);
    stripe->setHeight(500);

    QTemporaryDir dir;
    const QString first = dir.filePath("first.lbw"), second = dir.filePath("second.lbw");
    const QString text = written(document);
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(first, text));
    clsLBWFile reader;
    // Zero is the result for a successful read; the rest of the test depends on the document it
    // delivers.
    ASSERT_EQ(reader.readObject(modFileOperations::readTextFile(first)), 0);
    const auto reopened = reader.getDocumentData();
    EXPECT_EQ(reopened->getPageSettings()->getTemplateInfo()->getOutlineObject()->getLabelRDW(),
              125);
    const auto reopenedStripe =
        std::dynamic_pointer_cast<clsIDModules>(reopened->getIDModules())->getMagStripe();
    EXPECT_EQ(reopenedStripe->getTop(), 300);
    EXPECT_EQ(reopened->getDesigns()->getCurrentDesign()->getDesignSide(), 1);
    const auto reopenedPicture = reopened->getDesigns()
                                     ->getCurrentDesign()
                                     ->getFrontLayers()
                                     ->getLayerItem(2)
                                     ->getObjects()
                                     ->getObjectItem(1);
    // QImage::pixel returns the alpha byte as well, so the mask leaves only the colour to compare
    // with red.
    EXPECT_EQ(dynamic_cast<clsImage *>(reopenedPicture->getObjectData().get())
                      ->getOriginalImage()
                      .pixel(1, 1) &
                  0xFFFFFF,
              0xFF0000u);
    // The second file is written from the reopened document, not from the original. Anything lost
    // or altered in reading therefore shows up as a difference in bytes, even where no single
    // value is checked above.
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(second, written(reopened)));
    EXPECT_EQ(fileBytes(first), fileBytes(second));
    EXPECT_TRUE(messages->shown().empty());
}

// A new document is neither serialized nor linked with a database. The block's SIZE must equal the
// length of the module's record, counted without the line break after the header, and the record
// must follow unchanged.
TEST_F(DocumentFile, TheMagneticStripeAnswersForTheDocument) {
    auto document = std::make_shared<clsDocument>();
    auto modules = std::dynamic_pointer_cast<clsIDModules>(document->getIDModules());
    ASSERT_NE(modules, nullptr);
    EXPECT_FALSE(document->isSerialized());
    EXPECT_FALSE(document->isLinkedWithDB());
    // The ID_MODULES block is the module's own record.
    EXPECT_TRUE(written(document).contains(
        "<BLOCK ID=ID_MODULES SIZE=" + QString::number(modules->writeObject().size()) + ">\r\n" +
        modules->writeObject()));
}
