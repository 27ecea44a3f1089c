/*
 * Hands the document model's classes and a few callbacks to modules that use them later. The class
 * factory gets the classes under their names, the string handler a pair of picture converters, the
 * snapshot module a text reader and a preview maker, and modLBD a getter for printer settings.
 * Registering reads and draws nothing itself, so it has to run before anything relies on these
 * hooks.
 */
#include "modDocumentClasses.h"

#include "clsBlockInfo.h"
#include "clsCollDesigns.h"
#include "clsCollLayers.h"
#include "clsCollObj.h"
#include "clsDesign.h"
#include "clsDocument.h"
#include "clsEditOperation.h"
#include "clsLayer.h"
#include "clsNamedList.h"
#include "clsObject.h"
#include "clsObjectGroup.h"
#include "clsPageSettings.h"
#include "clsPictureData.h"
#include "clsTemplateInfo.h"
#include "foundation/modClassFactory.h"
#include "foundation/modStringHandler.h"
#include "modSnapshot.h"
#include "modUnicodeFile.h"
#include "print/modLBD.h"

namespace modDocumentClasses {
namespace {
// A variant that holds no image converts to a null QImage, and the record is then written from
// that.
QString writePicture(const QVariant &picture) {
    clsPictureData record;
    record.setOriginalPicture(picture.value<QImage>());
    return record.writeObject();
}

// Text that yields no picture becomes an invalid QVariant rather than one wrapping a null image,
// so isValid() tells the two cases apart.
QVariant readPicture(const QString &text) {
    clsPictureData record;
    record.readObject(text);
    const QImage picture = record.getOriginalPicture();
    return picture.isNull() ? QVariant() : QVariant(picture);
}

// The template file's preview as the snapshot module asks for it.
class TemplatePreview : public modSnapshot::ITemplatePreview {
public:
    bool readFromFile(const QString &path) override { return m_stock.readFromFile(path); }
    QImage generatePagePreview(bool showNumbers, int32_t firstHighlighted, int32_t lastHighlighted,
                               bool downFirst, bool backSide) override {
        return m_stock.generatePagePreview(showNumbers, firstHighlighted, lastHighlighted,
                                           downFirst, backSide);
    }

private:
    // Filled by readFromFile and drawn by generatePagePreview, so the two calls must be made on
    // the same object and in that order.
    clsTemplateInfo m_stock;
};

std::shared_ptr<clsPrinterSettings> printerSettingsOf(const clsDocument &document) {
    return document.getPrinterSettings();
}
} // namespace

void registerDocumentClasses() {
    modClassFactory::registerClass<clsNamedList>(QStringLiteral("clsNamedList"));
    modClassFactory::registerClass<clsCollObj>(QStringLiteral("clsCollObj"));
    modClassFactory::registerClass<clsObject>(QStringLiteral("clsObject"));
    modClassFactory::registerClass<clsLayer>(QStringLiteral("clsLayer"));
    modClassFactory::registerClass<clsCollLayers>(QStringLiteral("clsCollLayers"));
    modClassFactory::registerClass<clsEditOperation>(QStringLiteral("clsEditOperation"));
    modClassFactory::registerClass<clsBlockInfo>(QStringLiteral("clsBlockInfo"));
    modClassFactory::registerClass<clsDesign>(QStringLiteral("clsDesign"));
    modClassFactory::registerClass<clsCollDesigns>(QStringLiteral("clsCollDesigns"));
    modClassFactory::registerClass<clsPageSettings>(QStringLiteral("clsPageSettings"));
    modClassFactory::registerClass<clsTemplateInfo>(QStringLiteral("clsTemplateInfo"));
    // Type 11 is created as a group through clsObject's own table of concrete classes, not by a
    // name in the class factory.
    clsObject::registerConcreteClass(11, [] { return std::make_shared<clsObjectGroup>(); });
    modStringHandler::setPictureDataHandlers({writePicture, readPicture});
    // From here on snapshots are read through the compressed text container instead of as plain
    // text.
    modSnapshot::setDocumentTextReader(modFileOperations::readTextFile);
    // Each request gets a fresh preview, so no template's data carries over to the next.
    modSnapshot::setTemplatePreviewMaker([] { return std::make_unique<TemplatePreview>(); });
    modLBD::installDocumentPrinterType(printerSettingsOf);
}
} // namespace modDocumentClasses
