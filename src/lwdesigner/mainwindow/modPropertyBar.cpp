#include "modPropertyBar.h"
#include "document/clsDocument.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "frmMain.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "lwdesigner/shell/modMain.h"
#include "objects/clsLine.h"
#include "text/modMessages.h"

#include <QLineEdit>
#include <cmath>

using modResumeNext::step;

namespace {
clsObjectPtr activeObject(frmOUDoc *window) {
    const auto objects = window ? window->editor().currentObjects() : nullptr;
    return objects ? objects->getActiveObject() : nullptr;
}

// Two decimals at most, halves away from zero.
double twoDecimals(double value) {
    return std::round(value * 100) / 100;
}

// The places and sizes an object takes from the band, in whole mils: a place as far either side
// of the origin as the dialogs' position boxes go, a size of at least one mil up to the dialogs'
// largest (a line's width or height may be 0: it then stands upright or lies flat).
constexpr int32_t kLargestPlace = 50000;
constexpr int32_t kLargestSize = 50000;

struct Range {
    int32_t min, max;
};
Range rangeOf(const clsObject &object, int box) {
    if (box < 2) return {-kLargestPlace, kLargestPlace};
    const bool line = dynamic_cast<const clsLine *>(object.getObjectData().get()) != nullptr;
    return {line ? 0 : 1, kLargestSize};
}
} // namespace

namespace modPropertyBar {
QString formatDimension(double value) {
    return modLengthText::formatNumber(twoDecimals(value), 2);
}

void setObjectProperty(frmMain *main, frmOUDoc *window, int32_t code, const QVariant &value) {
    if (!window) return;
    try {
        const auto selection = window->editor().getSelectedObjects();
        if (!window->editor().currentLayer() || !selection) return;
        if (!modChangeRecords::changeCurrentLayer(
                frmOUDoc::editorOf(window), [&] { return selection->setProperty(code, value); }))
            return;
        // The change's record asked for the refresh of menus, toolbars and band; the position
        // boxes show the new place and size at once.
        step([&] { updateObjectDimensions(main, window); });
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmMain.setObjectProperty"), 5);
    }
}

void updateObjectDimensions(frmMain *main, frmOUDoc *window, int32_t selected) {
    if (!main || !main->txtLeftPos) return;
    try {
        if (!window) {
            clearObjectDimensions(main);
            return;
        }
        const int32_t unit = window->document()->getDocumentSettings()->getDisplayUnit();
        main->setCaptionForMeasuringUnit(unit);
        const auto object = activeObject(window);
        if (!object) {
            clearObjectDimensions(main);
            return;
        }
        QLineEdit *const boxes[] = {main->txtLeftPos, main->txtTopPos, main->txtWidth,
                                    main->txtHeight};
        const auto box = object->getBoundingBox();
        const double values[] = {double(box->getX()), double(box->getY()), double(box->getWidth()),
                                 double(box->getHeight())};
        for (int i = 0; i < 4; ++i) {
            const QString text = formatDimension(modMeasurements::convertFromMils(values[i], unit));
            boxes[i]->setText(text);
            boxes[i]->setProperty("tag", text);
        }
        if (selected < 0) {
            const auto selection = window->editor().getSelectedObjects();
            selected = selection ? selection->getNumberOfObjects() : 0;
        }
        enableObjectDimensions(main, selected == 1);
        if (selected == 1 && !object->isResizable()) {
            main->txtWidth->setEnabled(false);
            main->txtHeight->setEnabled(false);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("updateObjectDimensions"), 5);
        clearObjectDimensions(main);
    }
}

void clearObjectDimensions(frmMain *main) {
    if (!main || !main->txtLeftPos) return;
    QLineEdit *const boxes[] = {main->txtLeftPos, main->txtTopPos, main->txtWidth, main->txtHeight};
    for (QLineEdit *box : boxes) box->clear();
    for (QLineEdit *box : boxes) box->setProperty("tag", QString());
    enableObjectDimensions(main, false);
}

void enableObjectDimensions(frmMain *main, bool enabled) {
    if (!main || !main->txtLeftPos) return;
    for (QLineEdit *box : {main->txtLeftPos, main->txtTopPos, main->txtWidth, main->txtHeight})
        box->setEnabled(enabled);
}

void validatePositionBox(frmMain *main, frmOUDoc *window, int which) {
    if (!main || !window || which < 0 || which > 3) return;
    QLineEdit *const boxes[] = {main->txtLeftPos, main->txtTopPos, main->txtWidth, main->txtHeight};
    QLineEdit *box = boxes[which];
    const auto object = activeObject(window);
    if (!box || !object) return;
    // A text the user did not edit changes nothing, whatever it shows (a rounded place or size).
    if (!box->isModified()) {
        step([&] { updateObjectDimensions(main, window); });
        return;
    }
    const int32_t unit = window->document()->getDocumentSettings()->getDisplayUnit();
    const QString typed = box->text().trimmed();
    const modLengthText::Reading reading = modLengthText::readLength(typed, unit);
    if (!reading.isLength()) {
        // Nothing moves, the box shows the object's value again; an emptied box says nothing.
        step([&] { updateObjectDimensions(main, window); });
        if (!typed.isEmpty()) modLengthText::showRefusal(typed, reading, unit);
        return;
    }
    // The place or size typed, exactly, in whole mils (halves to the even neighbour).
    const double wanted = std::nearbyint(reading.mils);
    const Range range = rangeOf(*object, which);
    if (!(wanted >= range.min && wanted <= range.max)) {
        // Refused: the box shows the object's value again.
        step([&] { updateObjectDimensions(main, window); });
        const QString min =
            modLengthText::formatNumber(modMeasurements::convertFromMils(range.min, unit), 3);
        const QString max =
            modLengthText::formatNumber(modMeasurements::convertFromMils(range.max, unit), 3);
        const QString abbreviation = modMeasurements::getUnitAbbreviation(unit);
        if (which < 2)
            modMessages::showPositionOutOfRangeMsg(typed, min, max, abbreviation);
        else
            modMessages::showSizeOutOfRangeMsg(typed, min, max, abbreviation);
        return;
    }
    const auto bounds = object->getBoundingBox();
    const int32_t target = int32_t(wanted);
    const int32_t current[] = {bounds->getX(), bounds->getY(), bounds->getWidth(),
                               bounds->getHeight()};
    if (target == current[which]) {
        step([&] { updateObjectDimensions(main, window); });
        return;
    }
    step([&] {
        switch (which) {
        case 0:
            modEditOperations::moveObject(frmOUDoc::editorOf(window), object, target - current[0],
                                          0);
            break;
        case 1:
            modEditOperations::moveObject(frmOUDoc::editorOf(window), object, 0,
                                          target - current[1]);
            break;
        case 2:
            modEditOperations::resizeObject(frmOUDoc::editorOf(window), object, target,
                                            int32_t(std::nearbyint(object->getLabelHeight())));
            break;
        default:
            modEditOperations::resizeObject(frmOUDoc::editorOf(window), object,
                                            int32_t(std::nearbyint(object->getLabelWidth())),
                                            target);
        }
    });
    // The move's or resize's record asks for the refresh of menus, toolbars and band.
    step([&] { updateObjectDimensions(main, window); });
}

void setDisplayUnit(frmMain *main, frmOUDoc *window, int32_t unit) {
    if (!window) return;
    window->document()->getDocumentSettings()->setDisplayUnit(unit);
    step([&] { updateObjectDimensions(main, window); });
    step([&] { window->drawRulers(); });
}

} // namespace modPropertyBar
