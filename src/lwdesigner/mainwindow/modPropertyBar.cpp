#include "modPropertyBar.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "frmMain.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/docwindow/modRulers.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "lwdesigner/shell/modMain.h"
#include "objects/clsLine.h"
#include "text/modMessages.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

using modResumeNext::step;

namespace {
clsObjectPtr activeObject(frmOUDoc *window) {
    const auto objects = window ? window->currentObjects() : nullptr;
    return objects ? objects->getActiveObject() : nullptr;
}

// Two decimals at most, halves away from zero.
double twoDecimals(double value) {
    return std::round(value * 100) / 100;
}

// The places and sizes an object takes from the band, in mils: a place as far either side of
// the origin as the dialogs' position boxes go, a size above 0 up to the dialogs' largest (a
// line's width or height may be 0: it then stands upright or lies flat).
constexpr double kLargestPlace = 50000;
constexpr double kLargestSize = 50000;

bool isWithinRange(const clsObject &object, int box, double mils) {
    if (box < 2) return mils >= -kLargestPlace && mils <= kLargestPlace;
    const bool line = dynamic_cast<const clsLine *>(object.getObjectData().get()) != nullptr;
    return (line ? mils >= 0 : mils >= 0.5) && mils <= kLargestSize;
}

frmMain *mainOf(frmOUDoc *window) {
    if (auto *main = qobject_cast<frmMain *>(window ? window->window() : nullptr)) return main;
    return frmMain::instance();
}
} // namespace

namespace modPropertyBar {
QString formatDimension(double value) {
    QString text = QLocale::c().toString(twoDecimals(value), 'f', 2);
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

bool readDimension(const QString &text, double &value) {
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(read)) return false;
    value = twoDecimals(read);
    return true;
}

void setObjectProperty(frmOUDoc *window, int32_t code, const QVariant &value) {
    if (!window) return;
    try {
        const auto selection = window->getSelectedObjects();
        if (!window->currentLayer() || !selection) return;
        if (!modChangeRecords::changeCurrentLayer(
                window, [&] { return selection->setProperty(code, value); }, true))
            return;
        // The change's repaint asked for the refresh of menus, toolbars and band; the position
        // boxes show the new place and size at once.
        step([&] { updateObjectDimensions(mainOf(window), window); });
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
        const int32_t unit = window->getDisplayUnit();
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
            const auto selection = window->getSelectedObjects();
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
    double before = 0, after = 0;
    readDimension(box->property("tag").toString(), before);
    if (!readDimension(box->text(), after)) {
        // Not a number (empty, a lone "-" or "."): nothing moves, the box shows the value again.
        step([&] { updateObjectDimensions(main, window); });
        return;
    }
    const int32_t unit = window->getDisplayUnit();
    const double oldMils = modMeasurements::convertToMils(unit, before);
    const double newMils = modMeasurements::convertToMils(unit, after);
    if (oldMils == newMils) return;
    if (!isWithinRange(*object, which, newMils)) {
        // Refused: the box shows the object's value again.
        step([&] { updateObjectDimensions(main, window); });
        if (which < 2)
            modMessages::showInvalidPositionMsg();
        else
            modMessages::showInvalidWidthMsg();
        return;
    }
    step([&] {
        switch (which) {
        case 0:
            modEditOperations::moveObject(window, object,
                                          int32_t(std::nearbyint(newMils - oldMils)), 0);
            break;
        case 1:
            modEditOperations::moveObject(window, object, 0,
                                          int32_t(std::nearbyint(newMils - oldMils)));
            break;
        case 2:
            modEditOperations::resizeObject(window, object, int32_t(std::nearbyint(newMils)),
                                            int32_t(std::nearbyint(object->getLabelHeight())));
            break;
        default:
            modEditOperations::resizeObject(window, object,
                                            int32_t(std::nearbyint(object->getLabelWidth())),
                                            int32_t(std::nearbyint(newMils)));
        }
    });
    box->setProperty("tag", box->text());
    step([&] { updateObjectDimensions(main, window); });
    // The move or resize repaints without asking for the refresh: menus, toolbars and band
    // follow the new place and size.
    emit window->documentChanged();
}

void setDisplayUnit(frmMain *main, frmOUDoc *window, int32_t unit) {
    if (!window) return;
    window->setDisplayUnit(unit);
    step([&] { updateObjectDimensions(main, window); });
    step([&] { modRulers::drawRulers(window); });
}

} // namespace modPropertyBar
