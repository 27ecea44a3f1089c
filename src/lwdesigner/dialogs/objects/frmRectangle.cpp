/*
 * Fills four panels from a rectangle and writes them back to it: corner rounding, outline, fill
 * and bounds. Outline and fill are left to their panels, which are handed the rectangle's property
 * objects, while rounding and bounds are copied value by value.
 */
#include "frmRectangle.h"

#include "foundation/clsEventLock.h"
#include "graphics/clsBoundingBox.h"
#include "objects/clsRectangle.h"

frmRectangle::frmRectangle(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    ui.ucDimensions1->setShowLockWH(false);
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmRectangle::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    auto rectangle = std::dynamic_pointer_cast<clsRectangle>(object);
    // Null or an object of another type shows the values of a new rectangle, whereas
    // readValuesFromUI leaves such an object untouched.
    if (!rectangle) rectangle = std::make_shared<clsRectangle>();
    clsEventLock lock(m_events);
    const int32_t unit = displayUnit();
    ui.ucSizes1_Roundness->setValues(unit, rectangle->getRDW(), rectangle->getRDH());
    ui.ucDrawProperties1->writeValuesToUI(rectangle->getDrawProperties());
    ui.ucFillProperties1->writeValuesToUI(rectangle->getFillProperties());
    if (const auto box = rectangle->getBoundingBox()) ui.ucDimensions1->setValues(unit, *box);
}

void frmRectangle::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto rectangle = std::dynamic_pointer_cast<clsRectangle>(object);
    if (!rectangle) return;
    rectangle->setRDW(roundMils(ui.ucSizes1_Roundness->getWidth()));
    rectangle->setRDH(roundMils(ui.ucSizes1_Roundness->getHeight()));
    ui.ucDrawProperties1->readValuesFromUI(rectangle->getDrawProperties());
    ui.ucFillProperties1->readValuesFromUI(rectangle->getFillProperties());
    // Without bounds from the panel the rectangle keeps its position and size, though rounding,
    // outline and fill have been written by then.
    if (const auto *bounds = ui.ucDimensions1->getBounds()) {
        rectangle->setLeft(bounds->getXMin());
        rectangle->setTop(bounds->getYMin());
        rectangle->setWidth(bounds->getWidth());
        rectangle->setHeight(bounds->getHeight());
    }
}

void frmRectangle::savePreferences() {
    ui.ucFillProperties1->savePreferences();
    ui.ucDrawProperties1->savePreferences();
}
