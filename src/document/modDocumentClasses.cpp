#include "modDocumentClasses.h"

#include "clsBlockInfo.h"
#include "clsCollLayers.h"
#include "clsCollObj.h"
#include "clsEditOperation.h"
#include "clsLayer.h"
#include "clsNamedList.h"
#include "clsObject.h"
#include "clsObjectGroup.h"
#include "clsPictureData.h"
#include "foundation/modClassFactory.h"
#include "foundation/modStringHandler.h"

namespace modDocumentClasses {
namespace {
QString writePicture(const QVariant &picture) {
    clsPictureData record;
    record.setOriginalPicture(picture.value<QImage>());
    return record.writeObject();
}

QVariant readPicture(const QString &text) {
    clsPictureData record;
    record.readObject(text);
    const QImage picture = record.getOriginalPicture();
    return picture.isNull() ? QVariant() : QVariant(picture);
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
    clsObject::registerConcreteClass(11, [] { return std::make_shared<clsObjectGroup>(); });
    modStringHandler::setPictureDataHandlers({writePicture, readPicture});
}
} // namespace modDocumentClasses
