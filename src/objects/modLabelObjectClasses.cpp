/*
 * Registers the shape, picture and card-module classes with the places that create objects by name
 * or type number, and lends the graphics layer the outlines of rectangles and ellipses. An outline
 * comes from setting up a throw-away shape, wrapping it in a holder and asking a one-item list for
 * its region in pixels. Registration has to run before those places are asked for an object.
 */
#include "modLabelObjectClasses.h"

#include "clsEllipse.h"
#include "clsIDModules.h"
#include "clsImage.h"
#include "clsLine.h"
#include "clsMagStripe.h"
#include "clsRectangle.h"
#include "clsTrackData.h"
#include "modImageObjects.h"

#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "foundation/modClassFactory.h"
#include "graphics/modGradientShapes.h"

namespace modLabelObjectClasses {
namespace {
constexpr int32_t kIntersection = 1;

// A temporary object of the kind, in a holder of its type (combine mode intersection) in an
// object list: the region the list gives is the one the object's own drawing covers.
gdi::RegionPtr regionOfTemporaryObject(devices::Surface *device, int32_t objectType,
                                       const ILabelObject &shape) {
    // The list takes holders, not bare shapes, so the shape gets one for this call. The shape
    // itself stays with the caller and outlives both locals.
    auto holder = std::make_shared<clsObject>();
    holder->setObjectData(objectType, &shape);
    holder->setCombineMode(kIntersection);
    clsCollObj list;
    list.addObject(holder);
    return list.getWin32RegionInPixels(device);
}

class ObjectShapeRegions final : public modGraphics::IGradientShapeRegions {
public:
    gdi::RegionPtr getRectangleRegion(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, int32_t cornerWidth,
                                      int32_t cornerHeight) override {
        clsRectangle rectangle;
        // Both corners are inclusive, so the size is the difference plus one: x1 = 10 and x2 = 19
        // give a width of 10, and equal corners give 1, not 0.
        rectangle.reshape(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
        rectangle.setRDW(cornerWidth);
        rectangle.setRDH(cornerHeight);
        return regionOfTemporaryObject(device, 1, rectangle);
    }
    gdi::RegionPtr getEllipseRegion(devices::Surface *device, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2, int32_t arcStartAngle, int32_t arcEndAngle,
                                    int32_t arcDirection, double innerRadiusPercentage) override {
        clsEllipse ellipse;
        // Inclusive corners again, so an ellipse and a rectangle given the same corners are
        // equally large.
        ellipse.reshape(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
        ellipse.setArcStartAngle(arcStartAngle);
        ellipse.setInnerRadiusPercentage(innerRadiusPercentage);
        ellipse.setArcEndAngle(arcEndAngle);
        ellipse.setArcDirection(arcDirection);
        return regionOfTemporaryObject(device, 2, ellipse);
    }
};
} // namespace

void registerLabelObjectClasses() {
    modClassFactory::registerClass<clsLine>(QStringLiteral("clsLine"));
    modClassFactory::registerClass<clsRectangle>(QStringLiteral("clsRectangle"));
    modClassFactory::registerClass<clsEllipse>(QStringLiteral("clsEllipse"));
    modClassFactory::registerClass<clsImage>(QStringLiteral("clsImage"));
    modClassFactory::registerClass<clsTrackData>(QStringLiteral("clsTrackData"));
    modClassFactory::registerClass<clsMagStripe>(QStringLiteral("clsMagStripe"));
    modClassFactory::registerClass<clsIDModules>(QStringLiteral("clsIDModules"));

    clsObject::registerConcreteClass(0, [] { return std::make_shared<clsLine>(); });
    clsObject::registerConcreteClass(1, [] { return std::make_shared<clsRectangle>(); });
    clsObject::registerConcreteClass(2, [] { return std::make_shared<clsEllipse>(); });
    // Type 3 gets the same class as type 1, so the class alone does not tell the two apart.
    clsObject::registerConcreteClass(3, [] { return std::make_shared<clsRectangle>(); });
    clsObject::registerConcreteClass(4, [] { return std::make_shared<clsImage>(); });
    // Documents hold the card modules: the magnetic stripe and its tracks.
    clsDocument::setIDModulesMaker([] { return std::make_shared<clsIDModules>(); });
    // The database and prompted pictures draw through a picture object of their own.
    modImageObjects::setImageMaker([] { return std::make_unique<clsImage>(); });

    // Static because only its address is passed on: a plain local would be gone once this function
    // returns.
    static ObjectShapeRegions shapes;
    modGraphics::setGradientShapeRegions(&shapes);
}
} // namespace modLabelObjectClasses
