/*
 * Edits position, size, aspect, angle and mask colour of an image that the panel shares with the
 * host. setImageObject fills the controls and getImageObject reads them back into the same object;
 * the angle alone is also written as soon as it changes. An event lock silences the handlers
 * during a fill. Apart from this, an event filter keeps the four dimension captions level with
 * their boxes.
 */
#include "ucImageProperties.h"

#include "foundation/clsEventLock.h"
#include "foundation/modDefaults.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "text/widgets/modL10Forms.h"

#include <QEvent>

ucImageProperties::ucImageProperties(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.ucAngleBox1->setAngle(modDefaults::getDefaultAngle());
    ui.ucDimensions1->setShowLockWH(false);
    for (auto *box : ui.ucDimensions1->findChildren<ucTextbox *>()) box->installEventFilter(this);
    ui.fraDimensionLabels->installEventFilter(this);
    // Connected after the default angle is set, so that setting reaches no handler.
    connect(ui.chkApplyMaskColor, &QCheckBox::toggled, this,
            &ucImageProperties::chkApplyMaskColor_Click);
    connect(ui.ucAngleBox1, &ucAngleBox::angleChanged, this,
            &ucImageProperties::ucAngleBox1_angleChanged);
}

ucImageProperties::~ucImageProperties() = default;

bool ucImageProperties::eventFilter(QObject *watched, QEvent *e) {
    // The boxes move and grow as their layout places them: the captions follow.
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize) alignDimensionLabels();
    return QWidget::eventFilter(watched, e);
}

void ucImageProperties::alignDimensionLabels() {
    const std::pair<QLabel *, const char *> pairs[] = {{ui.lblLeft, "ucTextBoxX"},
                                                       {ui.lblTop, "ucTextBoxY"},
                                                       {ui.lblWidth, "ucTextBoxW"},
                                                       {ui.lblHeight, "ucTextBoxH"}};
    for (const auto &[label, boxName] : pairs) {
        const auto *box = ui.ucDimensions1->findChild<ucTextbox *>(QLatin1String(boxName));
        if (!box) continue;
        // The height used for centring below must be that of the present text and font.
        label->adjustSize();
        const QPoint at = box->mapTo(this, QPoint(0, 0));
        // The boxes do not lie inside the caption frame, so the position goes through this panel,
        // which holds both. A box 24 high at 40 in the frame puts a label 16 high at 40 + (24 -
        // 16) / 2 = 44.
        const int top = ui.fraDimensionLabels->mapFrom(this, at).y();
        label->move(0, top + (box->height() - label->height()) / 2);
    }
}

void ucImageProperties::setImageObject(std::shared_ptr<clsImage> &image) {
    // The parameter is a reference, so a caller passing none gets the new image in its own pointer
    // too.
    if (!image) image = std::make_shared<clsImage>();
    m_image = image;
    writeValuesToUI();
}

std::shared_ptr<clsImage> ucImageProperties::getImageObject() {
    if (m_image) readValuesFromUI();
    return m_image;
}

void ucImageProperties::setEnabledState(bool enabled) {
    setEnabled(enabled);
    ui.ucDimensions1->setEnabled(enabled);
    ui.ucAngleBox1->setEnabled(enabled);
    ui.chkAspect->setEnabled(enabled);
}

QList<QWidget *> ucImageProperties::getControls() {
    return modL10::getControls(this);
}

// Needs m_image to be set, which setImageObject sees to.
void ucImageProperties::writeValuesToUI() {
    clsEventLock lock(m_events);
    if (const auto box = m_image->getPhysicalBoundingBox())
        ui.ucDimensions1->setValues(m_displayUnit, *box);
    ui.chkAspect->setChecked(m_image->getMaintainAspect());
    ui.ucAngleBox1->setAngle(m_image->getAngle());
    ui.chkApplyMaskColor->setChecked(m_image->getApplyMaskColor());
    // Set here because chkApplyMaskColor_Click does nothing while the lock is held.
    ui.ucMaskColor->setEnabled(m_image->getApplyMaskColor());
    ui.ucMaskColor->setColor(m_image->getMaskColor());
}

void ucImageProperties::readValuesFromUI() {
    // Without bounds from the dimension boxes, the image keeps its position and size while the
    // other values are still taken.
    if (const clsBoundingBox *box = ui.ucDimensions1->getBounds()) {
        m_image->setLeft(box->getX());
        m_image->setTop(box->getY());
        m_image->setWidth(box->getWidth());
        m_image->setHeight(box->getHeight());
    }
    m_image->setMaintainAspect(ui.chkAspect->isChecked());
    m_image->setApplyMaskColor(ui.chkApplyMaskColor->isChecked());
    m_image->setMaskColor(ui.ucMaskColor->getColor());
    m_image->setAngle(ui.ucAngleBox1->getAngle());
}

void ucImageProperties::chkApplyMaskColor_Click() {
    if (m_events->areEventsLocked()) return;
    ui.ucMaskColor->setEnabled(ui.chkApplyMaskColor->isChecked());
}

void ucImageProperties::ucAngleBox1_angleChanged(double angle) {
    if (m_events->areEventsLocked()) return;
    // Written at once, unlike the other values, which wait for getImageObject; before the first
    // image there is nothing to write to.
    if (m_image) m_image->setAngle(angle);
}
