/*
 * Edits a position and a size through four number boxes that write into one bounding box, m_box.
 * Each Change of a number box stores whole mils in m_box and then raises boundsChanged through
 * raiseBoundsChanged. Loading values and switching the unit hold a lock on m_events, which keeps
 * that signal back. The unit concerns only the display; m_box stays in mils.
 */
#include "ucDimensions.h"

#include "foundation/clsEventLock.h"
#include "platform/vb/VbNumber.h"
#include "text/widgets/modL10Forms.h"

namespace {
constexpr double kPositionLimit = 50000; // mils either side of the origin
}

ucDimensions::ucDimensions(QWidget *parent)
    : QWidget(parent), m_box(std::make_shared<clsBoundingBox>(0, 0, 1, 1)),
      m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    setFocusProxy(ui.ucTextBoxX);
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) { onUnitChanged(unit); });
    connect(ui.ucTextBoxX, &ucTextbox::Change, this,
            [this] { onPositionChanged(ui.ucTextBoxX, true); });
    connect(ui.ucTextBoxY, &ucTextbox::Change, this,
            [this] { onPositionChanged(ui.ucTextBoxY, false); });
    connect(ui.ucTextBoxW, &ucTextbox::Change, this, [this] { onSizeChanged(true); });
    connect(ui.ucTextBoxH, &ucTextbox::Change, this, [this] { onSizeChanged(false); });
    // A copy, because setValues assigns its argument into m_box and would otherwise assign the box
    // to itself.
    const clsBoundingBox initial = *m_box;
    setValues(1, initial);
    for (ucTextbox *box : {ui.ucTextBoxX, ui.ucTextBoxY}) {
        box->setMinValue(-kPositionLimit);
        box->setMaxValue(kPositionLimit);
    }
    // An object is at least one mil wide and high, as the property band holds it: a width or
    // height of 0 typed is refused naming the sizes taken.
    for (ucTextbox *box : {ui.ucTextBoxW, ui.ucTextBoxH}) box->setMinValue(1);
}

ucDimensions::~ucDimensions() = default;

void ucDimensions::enableSize(bool enable) {
    enableWidth(enable);
    enableHeight(enable);
}

void ucDimensions::setValues(int32_t displayUnit, const clsBoundingBox &bounds) {
    clsEventLock lock(m_events);
    // Must precede the setValue calls below, which read their numbers from m_box.
    m_box->assignObject(&bounds);
    ui.ucMeasuringUnit1->setMeasuringUnit(displayUnit);
    for (ucTextbox *box : {ui.ucTextBoxX, ui.ucTextBoxY, ui.ucTextBoxW, ui.ucTextBoxH})
        box->setDisplayUnit(displayUnit);
    ui.ucTextBoxX->setValue(m_box->getX());
    ui.ucTextBoxY->setValue(m_box->getY());
    ui.ucTextBoxW->setValue(m_box->getWidth());
    ui.ucTextBoxH->setValue(m_box->getHeight());
}

QList<QWidget *> ucDimensions::getControls() {
    return modL10::getControls(this);
}

void ucDimensions::onUnitChanged(int32_t unit) {
    // A new unit is no change of the bounds: should a box report Change meanwhile, boundsChanged
    // stays silent.
    clsEventLock lock(m_events);
    for (ucTextbox *box : {ui.ucTextBoxX, ui.ucTextBoxY, ui.ucTextBoxW, ui.ucTextBoxH})
        box->setDisplayUnit(unit);
}

void ucDimensions::onPositionChanged(ucTextbox *box, bool isX) {
    const int32_t v = vb::cLng(box->getValue());
    if (isX)
        m_box->setX(v);
    else
        m_box->setY(v);
    raiseBoundsChanged();
}

// With the lock checked the partner takes the ratio of the box as last stored; a stored edited
// dimension of 0 gives no ratio and leaves the partner alone.
void ucDimensions::onSizeChanged(bool widthEdited) {
    ucTextbox *edited = widthEdited ? ui.ucTextBoxW : ui.ucTextBoxH;
    ucTextbox *partner = widthEdited ? ui.ucTextBoxH : ui.ucTextBoxW;
    // Both old sizes are read before anything is stored, or the ratio would be lost. With 100 by
    // 50 stored and a width of 200 typed, the height becomes 200 * (50 / 100) = 100. The next edit
    // starts from the stored whole mils, so their rounding carries over into its ratio.
    const double oldEdited = widthEdited ? m_box->getWidth() : m_box->getHeight();
    const double oldPartner = widthEdited ? m_box->getHeight() : m_box->getWidth();
    if (ui.chkLockWH->isChecked() && oldEdited != 0) {
        partner->setValue(edited->getValue() * (oldPartner / oldEdited));
        // Read back from the partner's box rather than computed again, so m_box stores what that
        // box holds.
        const int32_t p = vb::cLng(partner->getValue());
        if (widthEdited)
            m_box->setHeight(p);
        else
            m_box->setWidth(p);
    }
    const int32_t e = vb::cLng(edited->getValue());
    if (widthEdited)
        m_box->setWidth(e);
    else
        m_box->setHeight(e);
    raiseBoundsChanged();
}

void ucDimensions::raiseBoundsChanged() {
    // Under a lock the signal is dropped, not kept for later. Listeners get m_box itself, which
    // this control goes on owning.
    if (!m_events->areEventsLocked()) emit boundsChanged(m_box.get());
}
