/*
 * Edits one label template: page size and margins, rows and columns, the label's outline and its
 * cutouts, with a picture of the page. The class works on its own m_templateInfo; setTemplateInfo
 * copies a template in and resetUI then fills the fields from it. An edit goes the other way, from
 * a field through applyLength, applyOutline or applyCutout into the model and on to
 * refreshPagePreview. While fields are filled m_events is locked, which keeps their signals from
 * writing back. Row r of the cutout list belongs to position r + 2 of the clip objects, and code
 * that changes one must change the other.
 */
#include "ucLabelTemplate.h"

#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "modTemplateDialogs.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMSGTemplate.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QAbstractItemDelegate>
#include <QIcon>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {
// Shape types as the model stores them. The shape combos use index 1 for the ellipse and index 0
// for the rectangle, so the two must be converted; a stored type other than kEllipse is shown as a
// rectangle.
constexpr int kEllipse = 2;
constexpr int kRectangle = 1;

// The name a new cutout is numbered after: "shape" in English, as the library names its
// cutouts ("shape4"); in a translation the language's word and a blank ("forme 4").
QString newCutoutBaseName() {
    const QString shape = QStringLiteral("shape");
    return modL10::isL10Active()
               ? modL10::localizeSense(shape, QStringLiteral("cutout")) + QLatin1Char(' ')
               : shape;
}

// Rounds a field's value to the whole number the corner setters are given. A half goes to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t wholeMils(double value) {
    return static_cast<int32_t>(vb::roundHalfEven(value));
}
} // namespace

ucLabelTemplate::ucLabelTemplate(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.cmdAdd->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    ui.cmdClone->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    ui.cmdRemove->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    ui.cmdUp->setIcon(QIcon::fromTheme(QStringLiteral("go-up")));
    ui.cmdDown->setIcon(QIcon::fromTheme(QStringLiteral("go-down")));
    // These buttons get their icons here, so the tool tip is reused as the name that screen
    // readers announce.
    for (QToolButton *button : {ui.cmdAdd, ui.cmdClone, ui.cmdRemove, ui.cmdUp, ui.cmdDown})
        button->setAccessibleName(button->toolTip());
    // The cutout's position may lie left of or above the label; the page may be of any size the
    // fields take.
    for (ucTextbox *box : {ui.txt_cutoutXpos, ui.txt_cutoutYpos}) {
        box->setMinValue(-50000);
        box->setMaxValue(50000);
    }
    for (ucTextbox *box : {ui.txt_pagewidth, ui.txt_pageheight}) {
        box->setMinValue(0);
        box->setMaxValue(50000);
    }
    for (ucTextbox *box : findChildren<ucTextbox *>()) box->setShowDisplayUnit(true);

    // Each length field names the setter it feeds, and applyLength does the rest: the lock check,
    // the write and the new preview.
    connect(ui.txt_pagewidth, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setPageWidth, ui.txt_pagewidth); });
    connect(ui.txt_pageheight, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setPageHeight, ui.txt_pageheight); });
    connect(ui.txt_leftmargin, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setLeftMargin, ui.txt_leftmargin); });
    connect(ui.txt_topmargin, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setTopMargin, ui.txt_topmargin); });
    connect(ui.txt_rowSeparation, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setRowSeparation, ui.txt_rowSeparation); });
    connect(ui.txt_colSeparation, &ucTextbox::Change, this,
            [this] { applyLength(&clsTemplateInfo::setColumnSeparation, ui.txt_colSeparation); });
    connect(ui.ucstRows, &ucSpinText::valueChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        m_templateInfo->setRows(ui.ucstRows->getCurrentValue());
        refreshPagePreview();
    });
    connect(ui.ucstCols, &ucSpinText::valueChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        m_templateInfo->setColumns(ui.ucstCols->getCurrentValue());
        refreshPagePreview();
    });
    connect(ui.txt_labelwidth, &ucTextbox::Change, this, [this] {
        applyOutline([this](clsObject &o) { o.setLabelWidth(ui.txt_labelwidth->getValue()); });
    });
    connect(ui.txt_labelheight, &ucTextbox::Change, this, [this] {
        applyOutline([this](clsObject &o) { o.setLabelHeight(ui.txt_labelheight->getValue()); });
    });
    connect(ui.txt_LabelRDW, &ucTextbox::Change, this, [this] {
        applyOutline([this](clsObject &o) {
            // The corner fields are hidden for an ellipse, and a change in them must not alter its
            // stored radii.
            if (o.getLabelShapeType() != kEllipse)
                o.setLabelRDW(wholeMils(ui.txt_LabelRDW->getValue()));
        });
    });
    connect(ui.txt_LabelRDH, &ucTextbox::Change, this, [this] {
        applyOutline([this](clsObject &o) {
            if (o.getLabelShapeType() != kEllipse)
                o.setLabelRDH(wholeMils(ui.txt_LabelRDH->getValue()));
        });
    });
    connect(ui.cboPageOrientation, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked() || index < 0) return;
        // The model counts orientations from 1 and the combo from 0, so index 0 is stored as 1.
        // The alignment below is stored as the plain index. displayPageValues converts both back
        // the same way.
        m_templateInfo->setPageOrientation(index + 1);
    });
    connect(ui.cboPageAlignment, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked() || index < 0) return;
        m_templateInfo->setPageAlignment(index);
    });
    connect(ui.cboLabelShape, &QComboBox::activated, this, [this] { cboLabelShape_Click(); });
    connect(ui.cmdContinuousFeed, &QPushButton::clicked, this,
            [this] { cmdContinuousFeed_Click(); });
    connect(ui.SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) { ucMeasuringUnit1_MeasuringUnitChanged(unit); });

    // Cutouts.
    connect(ui.lstCutouts, &QListWidget::itemClicked, this, [this] { lstCutouts_Click(); });
    // Both signals are needed: this one also covers moves by keyboard. A click on another row runs
    // the handler twice, which merely shows the same values again.
    connect(ui.lstCutouts, &QListWidget::currentRowChanged, this, [this] { lstCutouts_Click(); });
    connect(ui.lstCutouts, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { startRename(item); });
    // The delegate closes its editor on Enter, on Esc and on loss of focus, so this one signal
    // ends the rename in each case.
    connect(ui.lstCutouts->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { finishRename(); });
    ui.lstCutouts->installEventFilter(this);
    ui.imgPagePreview->installEventFilter(this); // the picture follows its room's size
    connect(ui.cmdAdd, &QToolButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui.cmdClone, &QToolButton::clicked, this, [this] { cmdClone_Click(); });
    connect(ui.cmdRemove, &QToolButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(ui.cmdUp, &QToolButton::clicked, this, [this] { moveCutout(true); });
    connect(ui.cmdDown, &QToolButton::clicked, this, [this] { moveCutout(false); });
    connect(ui.cboCutoutShape, &QComboBox::activated, this, [this] { cboCutoutShape_Click(); });
    connect(ui.txt_cutoutXpos, &ucTextbox::Change, this, [this] {
        applyCutout([this](clsObject &o) { o.setLabelXPos(ui.txt_cutoutXpos->getValue()); });
    });
    connect(ui.txt_cutoutYpos, &ucTextbox::Change, this, [this] {
        applyCutout([this](clsObject &o) { o.setLabelYpos(ui.txt_cutoutYpos->getValue()); });
    });
    connect(ui.txt_cutoutwidth, &ucTextbox::Change, this, [this] {
        applyCutout([this](clsObject &o) { o.setLabelWidth(ui.txt_cutoutwidth->getValue()); });
    });
    connect(ui.txt_cutoutheight, &ucTextbox::Change, this, [this] {
        applyCutout([this](clsObject &o) { o.setLabelHeight(ui.txt_cutoutheight->getValue()); });
    });
    connect(ui.txt_CutoutRDW, &ucTextbox::Change, this, [this] {
        applyCutout(
            [this](clsObject &o) { o.setLabelRDW(wholeMils(ui.txt_CutoutRDW->getValue())); });
    });
    connect(ui.txt_CutoutRDH, &ucTextbox::Change, this, [this] {
        applyCutout(
            [this](clsObject &o) { o.setLabelRDH(wholeMils(ui.txt_CutoutRDH->getValue())); });
    });
    connect(ui.cboCombineMode, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        // Combine modes are stored one higher than their index in the combo; refreshCutoutValues
        // subtracts the one again.
        applyCutout([index](clsObject &o) { o.setCombineMode(index + 1); });
    });

    ui.SSTab1->setCurrentIndex(0);
    // Called directly because currentChanged is not emitted when tab 0 is already the current one.
    SSTab1_Click(0);
    enableCutoutEditors(false);
    clearCutoutValues();
}

ucLabelTemplate::~ucLabelTemplate() = default;

// Copies the values into this widget's own object, so later edits do not reach the caller's
// template. A null pointer resets it to a default template. The fields keep their old contents
// until resetUI is called.
void ucLabelTemplate::setTemplateInfo(const clsTemplateInfo *templateInfo) {
    if (templateInfo)
        m_templateInfo->assignObject(*templateInfo);
    else
        m_templateInfo->assignObject(clsTemplateInfo());
}

void ucLabelTemplate::resetUI() {
    displayTemplateInfo();
}

void ucLabelTemplate::setControlStatesForEnvelope() {
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui.ucstRows, ui.ucstCols, ui.txt_rowSeparation, ui.txt_colSeparation})
        control->setEnabled(false);
}

// Checks the sizes first and then the counts, and stops at the first fault: it shows a message,
// opens the tab with the field at fault, puts the focus there and returns false. It changes no
// template values.
bool ucLabelTemplate::validateLayout() {
    const clsTemplateInfo &info = *m_templateInfo;
    const auto outline = info.getOutlineObject();
    // The field as its label names it, without the access key.
    const auto name = [](const QLabel *label) {
        return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    };
    const auto refuse = [this](int tab, QWidget *field) {
        ui.SSTab1->setCurrentIndex(tab);
        field->setFocus();
        return false;
    };
    struct Size {
        QLabel *label;
        QWidget *field;
        double mils;
        int tab;
    };
    // A missing outline counts as size 0 and is refused in the loop below, so the counts table,
    // which uses the outline without a check, is reached only when there is one.
    const Size sizes[] = {
        {ui.lblPageWidth, ui.txt_pagewidth, info.getPageWidth(), 0},
        {ui.lblPageHeight, ui.txt_pageheight, info.getPageHeight(), 0},
        {ui.lblLabelWidth, ui.txt_labelwidth, outline ? outline->getLabelWidth() : 0, 1},
        {ui.lblLabelHeight, ui.txt_labelheight, outline ? outline->getLabelHeight() : 0, 1},
    };
    for (const Size &size : sizes) {
        if (size.mils > 0) continue;
        modMSGTemplate::showLayoutSizeMsg(name(size.label));
        return refuse(size.tab, size.field);
    }
    // How many labels fit from the margin to the page's edge, a separation between each two;
    // 5 mils are given for stocks published in millimetres and stored in whole mils. A label
    // that does not fit alone names the sizes; a separation is only asked about between two
    // labels, where it must not take them back over each other (imported stocks may hold a
    // negative one).
    struct Count {
        QLabel *label;
        QWidget *field;
        int32_t count;
        double page, margin, size, gap;
        QLabel *pageLabel, *marginLabel, *sizeLabel, *gapLabel;
        QWidget *sizeField, *gapField;
    };
    // Columns and rows follow the same rule, so each is one entry: columns with the widths, rows
    // with the heights. The size fields are on tab 1, the counts and separations on tab 0.
    const Count counts[] = {
        {ui.lblNoCol, ui.ucstCols, info.getColumns(), info.getPageWidth(), info.getLeftMargin(),
         outline->getLabelWidth(), info.getColumnSeparation(), ui.lblPageWidth, ui.lblLeftMargin,
         ui.lblLabelWidth, ui.lblSepCols, ui.txt_labelwidth, ui.txt_colSeparation},
        {ui.lblNoRows, ui.ucstRows, info.getRows(), info.getPageHeight(), info.getTopMargin(),
         outline->getLabelHeight(), info.getRowSeparation(), ui.lblPageHeight, ui.lblTopMargin,
         ui.lblLabelHeight, ui.lblSepRows, ui.txt_labelheight, ui.txt_rowSeparation},
    };
    for (const Count &count : counts) {
        const double room = count.page - count.margin + 5;
        if (count.size > room) {
            modMSGTemplate::showLayoutLabelTooLargeMsg(name(count.sizeLabel), name(count.pageLabel),
                                                       name(count.marginLabel));
            return refuse(1, count.sizeField);
        }
        // A single label was already found to fit, and its separation plays no part.
        if (count.count < 2) continue;
        const double pitch = count.size + count.gap;
        // A negative separation as large as the label, such as size 1000 and gap -1000, gives a
        // pitch of 0. It must be refused before the division. Written with a negation, the test
        // also catches a value that is not a number.
        if (!(pitch > 0)) {
            modMSGTemplate::showLayoutPitchMsg(name(count.sizeLabel), name(count.gapLabel));
            return refuse(0, count.gapField);
        }
        // n labels have n - 1 gaps between them, so one gap is added to the room before dividing
        // by the pitch. With page 8500, margin 156, size 2625 and gap 125 the room is 8349, and
        // 8474 / 2750 = 3.08 gives 3. Three columns pass, while four are refused with 3 named as
        // the most that fit.
        const double fit = std::floor((room + count.gap) / pitch);
        if (count.count <= fit) continue;
        // The clamp keeps the number within 1 to 999 before it is cast to int for the message.
        modMSGTemplate::showLayoutCountMsg(name(count.label), int(std::clamp(fit, 1.0, 999.0)));
        return refuse(0, count.field);
    }
    return true;
}

QList<QWidget *> ucLabelTemplate::getControls() {
    return modL10::getControls(this);
}

// ---- Filling ----

void ucLabelTemplate::displayTemplateInfo() {
    // Fills all fields from the model in one go under the lock. Resetting also moves the cutout
    // selection to the last cutout, as displayCutouts selects that row.
    if (!m_templateInfo) m_templateInfo = std::make_shared<clsTemplateInfo>();
    {
        clsEventLock lock(m_events);
        ui.ucMeasuringUnit1->setMeasuringUnit(m_displayUnit);
        for (ucTextbox *box : findChildren<ucTextbox *>()) box->setDisplayUnit(m_displayUnit);
        displayPageValues();
        displayLabelValues();
        displayCutouts();
    }
    // Must come after the locked block, since refreshPagePreview returns without drawing while
    // events are locked.
    refreshPagePreview();
    SSTab1_Click(ui.SSTab1->currentIndex());
}

void ucLabelTemplate::displayPageValues() {
    const clsTemplateInfo &info = *m_templateInfo;
    ui.txt_pagewidth->setTextValue(info.getPageWidth());
    ui.txt_pageheight->setTextValue(info.getPageHeight());
    ui.txt_leftmargin->setTextValue(info.getLeftMargin());
    ui.txt_topmargin->setTextValue(info.getTopMargin());
    const int orientation = info.getPageOrientation() - 1;
    // An orientation the combo has no entry for leaves the combo as it was; the stored value is
    // not touched. The same holds for the alignment.
    if (orientation >= 0 && orientation < ui.cboPageOrientation->count())
        ui.cboPageOrientation->setCurrentIndex(orientation);
    const int alignment = info.getPageAlignment();
    if (alignment >= 0 && alignment < ui.cboPageAlignment->count())
        ui.cboPageAlignment->setCurrentIndex(alignment);
    ui.ucstRows->initializeValues(1, 999, 1, false);
    ui.ucstRows->setCurrentValue(info.getRows());
    ui.ucstCols->initializeValues(1, 999, 1, false);
    ui.ucstCols->setCurrentValue(info.getColumns());
    ui.txt_rowSeparation->setTextValue(info.getRowSeparation());
    ui.txt_colSeparation->setTextValue(info.getColumnSeparation());
}

void ucLabelTemplate::displayLabelValues() {
    clsEventLock lock(m_events);
    const clsObjectPtr outline = m_templateInfo->getOutlineObject();
    if (!outline) return;
    const bool ellipse = outline->getLabelShapeType() == kEllipse;
    ui.cboLabelShape->setCurrentIndex(ellipse ? 1 : 0);
    showCornerFields(!ellipse);
    ui.txt_labelwidth->setTextValue(outline->getLabelWidth());
    ui.txt_labelheight->setTextValue(outline->getLabelHeight());
    // The corner values are filled in even for an ellipse, whose fields are hidden, because
    // cboLabelShape_Click reads them when the shape is turned back into a rectangle.
    ui.txt_LabelRDW->setTextValue(outline->getLabelRDW());
    ui.txt_LabelRDH->setTextValue(outline->getLabelRDH());
}

void ucLabelTemplate::showCornerFields(bool show) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txt_LabelRDW, ui.txt_LabelRDH,
                                                       ui.lblLabelRDW, ui.lblLabelRDH})
        w->setVisible(show);
}

// ---- Edits ----

void ucLabelTemplate::applyLength(void (clsTemplateInfo::*setter)(double), const ucTextbox *box) {
    // The common path of the page lengths: the caller names the setter, and the field's value goes
    // into the model unless the fields are being filled just now. Without the lock check, showing
    // a template could write to it.
    if (m_events->areEventsLocked()) return;
    ((*m_templateInfo).*setter)(box->getValue());
    refreshPagePreview();
}

// Does for the outline what applyLength does for the page. The change is passed as a function
// since it may depend on the outline itself, as with the corner radii. Without an outline nothing
// is written.
void ucLabelTemplate::applyOutline(const std::function<void(clsObject &)> &change) {
    if (m_events->areEventsLocked()) return;
    if (const clsObjectPtr outline = m_templateInfo->getOutlineObject()) change(*outline);
    refreshPagePreview();
}

void ucLabelTemplate::cboLabelShape_Click() {
    if (m_events->areEventsLocked()) return;
    const clsObjectPtr outline = m_templateInfo->getOutlineObject();
    if (!outline) return;
    const int shape =
        ui.cboLabelShape->currentIndex() == 1 ? kEllipse : kRectangle; // "Rectangle", "Ellipse"
    outline->setLabelShapeType(shape);
    // Corner edits are not written while the outline is an ellipse, so the fields' values are
    // written now. Turning it into an ellipse leaves the stored radii alone.
    if (shape == kRectangle) {
        outline->setLabelRDW(wholeMils(ui.txt_LabelRDW->getValue()));
        outline->setLabelRDH(wholeMils(ui.txt_LabelRDH->getValue()));
    }
    showCornerFields(shape == kRectangle);
    refreshPagePreview();
}

void ucLabelTemplate::refreshPagePreview() {
    if (m_events->areEventsLocked()) return;
    // A page or label without width or height gives no picture: the last one stays.
    const auto outline = m_templateInfo->getOutlineObject();
    if (!outline || m_templateInfo->getPageWidth() < 1 || m_templateInfo->getPageHeight() < 1 ||
        outline->getLabelWidth() < 1 || outline->getLabelHeight() < 1)
        return;
    const QImage picture = m_templateInfo->generatePagePreview(false, -1, -1, false, false);
    if (picture.isNull()) return;
    // The picture is kept at full size, so that each resize scales it from the original and not
    // from an already reduced copy.
    m_preview = picture;
    showPreviewPicture();
}

void ucLabelTemplate::showPreviewPicture() {
    if (m_preview.isNull()) return;
    // The picture's own room inside the frame; the picture never sizes the frame.
    const QSize area = ui.imgPagePreview->contentsRect().size();
    if (area.width() < 1 || area.height() < 1) return;
    // The picture keeps its proportions: one of 850 by 1100 in an area of 400 by 400 is shown at
    // 309 by 400.
    ui.imgPagePreview->setPixmap(
        QPixmap::fromImage(m_preview.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ucLabelTemplate::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    showPreviewPicture();
}

// Changes just the unit of display. The model keeps its values, and resetUI shows them again in
// the new unit. A negative unit is ignored.
void ucLabelTemplate::ucMeasuringUnit1_MeasuringUnitChanged(int32_t unit) {
    if (unit < 0) return;
    setDisplayUnit(unit);
    resetUI();
}

void ucLabelTemplate::cmdContinuousFeed_Click() {
    try {
        // The dialog works with the shared template and this local unit. The unit is stored and
        // the fields are filled again only when the dialog returns true.
        int32_t unit = getDisplayUnit();
        if (modTemplateDialogs::showContinuousFeedDialog(m_templateInfo, unit, m_printerName,
                                                         window())) {
            setDisplayUnit(unit);
            resetUI();
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabelTemplate.cmdContinuousFeed_Click"), 5);
    }
}

void ucLabelTemplate::SSTab1_Click(int tab) {
    // The wizard's button belongs to the page tab.
    ui.cmdContinuousFeed->setVisible(tab == 0);
}

// ---- Cutouts ----

void ucLabelTemplate::displayCutouts() {
    // Position 1 of the clip objects is not listed as a cutout, so a collection of one object has
    // none to show.
    const auto clips = m_templateInfo->getClipObjects();
    if (!clips || clips->getNumberOfObjects() <= 1) {
        enableCutoutEditors(false);
        clearCutoutValues();
        return;
    }
    enableCutoutEditors(true);
    fillCutoutList();
    // The last cutout is selected. Under displayTemplateInfo's lock the row change does not reach
    // lstCutouts_Click, so the buttons and values have to be refreshed by the calls below.
    ui.lstCutouts->setCurrentRow(ui.lstCutouts->count() - 1);
    refreshCutoutButtons();
    refreshCutoutValues();
}

void ucLabelTemplate::enableCutoutEditors(bool enable) {
    // The list is emptied before refreshCutoutButtons counts its rows, so Clone, Remove, Up and
    // Down are disabled too. Add stays enabled, as it is the way to the first cutout.
    if (!enable) ui.lstCutouts->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.cboCutoutShape, ui.txt_cutoutXpos, ui.txt_cutoutYpos, ui.txt_cutoutwidth,
             ui.txt_cutoutheight, ui.txt_CutoutRDW, ui.txt_CutoutRDH, ui.cboCombineMode})
        w->setEnabled(enable);
    refreshCutoutButtons();
}

// Shows neutral values when there is no cutout. The lock keeps them from being taken for edits.
void ucLabelTemplate::clearCutoutValues() {
    clsEventLock lock(m_events);
    ui.cboCutoutShape->setCurrentIndex(0);
    showCutoutCornerFields(true);
    for (ucTextbox *box : {ui.txt_cutoutXpos, ui.txt_cutoutYpos, ui.txt_cutoutwidth,
                           ui.txt_cutoutheight, ui.txt_CutoutRDW, ui.txt_CutoutRDH})
        box->setTextValue(0);
    ui.cboCombineMode->setCurrentIndex(3);
}

// Rebuilds the list from position 2 on. It expects a clip collection to exist, which
// displayCutouts checks beforehand.
void ucLabelTemplate::fillCutoutList() {
    clsEventLock lock(m_events);
    ui.lstCutouts->clear();
    const auto clips = m_templateInfo->getClipObjects();
    for (int32_t position = 2; position <= clips->getNumberOfObjects(); ++position) {
        const clsObjectPtr cutout = clips->getObjectItem(position);
        // A missing object still gets a row, with an empty name; skipping it would shift the rows
        // after it away from their positions.
        ui.lstCutouts->addItem(cutout ? cutout->getObjectName() : QString());
    }
}

// Turns the list row into a position among the clip objects: row 0 gives 2 and row 3 gives 5. With
// no row selected it gives 2, the first cutout.
int32_t ucLabelTemplate::getSelectedCutoutPosition() const {
    const int row = ui.lstCutouts->currentRow();
    return row < 0 ? 2 : row + 2;
}

clsObjectPtr ucLabelTemplate::getSelectedCutout() const {
    // With an empty list the position would still come out as 2, where no cutout exists, so this
    // case is answered with null first.
    if (ui.lstCutouts->count() == 0) return nullptr;
    return m_templateInfo->getClipObjects()->getObjectItem(getSelectedCutoutPosition());
}

// Shows the selected cutout in the fields, under a lock of its own so that callers need none. It
// reads the model and writes nothing to it.
void ucLabelTemplate::refreshCutoutValues() {
    if (ui.lstCutouts->count() == 0) return;
    clsEventLock lock(m_events);
    const clsObjectPtr cutout = getSelectedCutout();
    if (!cutout) {
        modMisc::reportError(QStringLiteral("refreshCutoutValues"), 91);
        return;
    }
    const bool ellipse = cutout->getLabelShapeType() == kEllipse;
    ui.cboCutoutShape->setCurrentIndex(ellipse ? 1 : 0);
    showCutoutCornerFields(!ellipse);
    ui.txt_cutoutXpos->setTextValue(cutout->getLabelXPos());
    ui.txt_cutoutYpos->setTextValue(cutout->getLabelYpos());
    ui.txt_cutoutwidth->setTextValue(cutout->getLabelWidth());
    ui.txt_cutoutheight->setTextValue(cutout->getLabelHeight());
    if (!ellipse) {
        ui.txt_CutoutRDW->setTextValue(cutout->getLabelRDW());
        ui.txt_CutoutRDH->setTextValue(cutout->getLabelRDH());
    }
    const int mode = cutout->getCombineMode() - 1;
    // A combine mode outside the combo's entries leaves the combo showing its previous entry.
    if (mode >= 0 && mode < ui.cboCombineMode->count()) ui.cboCombineMode->setCurrentIndex(mode);
}

// Works from the list alone, so it must run after each change of its rows or selection. With three
// rows and row 2 selected, Up is enabled and Down is not. With no row selected, both are disabled.
void ucLabelTemplate::refreshCutoutButtons() {
    const int count = ui.lstCutouts->count();
    const int row = ui.lstCutouts->currentRow();
    const bool any = count > 0;
    ui.cmdAdd->setEnabled(true);
    ui.cmdClone->setEnabled(any);
    ui.cmdRemove->setEnabled(any);
    ui.cmdUp->setEnabled(any && row > 0);
    ui.cmdDown->setEnabled(any && row >= 0 && row < count - 1);
}

void ucLabelTemplate::showCutoutCornerFields(bool show) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui.txt_CutoutRDW, ui.txt_CutoutRDH,
                                                       ui.lblCutoutRDW, ui.lblCutoutRDH})
        w->setVisible(show);
}

// Applies one edit to the selected cutout and redraws the page. With an empty list
// getSelectedCutout gives null and nothing is written.
void ucLabelTemplate::applyCutout(const std::function<void(clsObject &)> &change) {
    if (m_events->areEventsLocked()) return;
    if (const clsObjectPtr cutout = getSelectedCutout()) change(*cutout);
    refreshPagePreview();
}

void ucLabelTemplate::lstCutouts_Click() {
    // Row changes made by the code itself run under the lock and end here; the methods that make
    // them refresh the fields themselves.
    if (m_events->areEventsLocked()) return;
    refreshCutoutValues();
    refreshCutoutButtons();
}

void ucLabelTemplate::addNewCutoutToList(const QString &name) {
    try {
        // Selecting the new row below happens before its object is in the collection. Without the
        // lock, lstCutouts_Click would then look up a position that does not exist yet.
        clsEventLock lock(m_events);
        auto cutout = std::make_shared<clsObject>();
        cutout->initializeForCutout(0);
        if (ui.lstCutouts->count() == 0) enableCutoutEditors(true);
        ui.lstCutouts->addItem(name);
        ui.lstCutouts->setCurrentRow(ui.lstCutouts->count() - 1);
        clsObjectPtr added = cutout;
        // The new row is the last in the list, so the object has to go to the end of the
        // collection to match it.
        m_templateInfo->getClipObjects()->addObjectToBottom(added);
        added->setObjectName(name);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabelTemplate.addNewCutoutToList"), 5);
    }
}

void ucLabelTemplate::cmdAdd_Click() {
    clsEventLock lock(m_events);
    QtListControl list(ui.lstCutouts);
    // The name is made unique against the rows now in the list, so it must be found before the new
    // row is added.
    addNewCutoutToList(modUtilities::getUniqueName(&list, newCutoutBaseName()));
    lock.unlockEvents();
    refreshCutoutValues();
    refreshCutoutButtons();
}

// Adds a new cutout at the end of the list and copies the selected one's values into it. The copy
// is left selected.
void ucLabelTemplate::cloneCurrentCutout() {
    try {
        // Must be fetched before addNewCutoutToList, which moves the selection to the new row;
        // getSelectedCutout then returns the copy.
        const clsObjectPtr source = getSelectedCutout();
        if (!source) return;
        QtListControl list(ui.lstCutouts);
        const QString name = modUtilities::getUniqueName(&list, newCutoutBaseName());
        addNewCutoutToList(name);
        const clsObjectPtr copy = getSelectedCutout();
        if (!copy) return;
        copy->assignObject(*source);
        // Set again after assignObject, so that the copy has its own unique name whatever was
        // copied from the source.
        copy->setObjectName(name);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("cloneCurrentCutout"), 5);
    }
}

void ucLabelTemplate::cmdClone_Click() {
    if (ui.lstCutouts->count() == 0) return;
    cloneCurrentCutout();
    // The row was selected under the lock and before the values were copied, so the fields have to
    // be filled now.
    refreshCutoutValues();
    refreshCutoutButtons();
    refreshPagePreview();
}

void ucLabelTemplate::cmdRemove_Click() {
    if (ui.lstCutouts->count() == 0 || ui.lstCutouts->currentRow() < 0) return;
    try {
        {
            clsEventLock lock(m_events);
            const int row = ui.lstCutouts->currentRow();
            // The user's refusal leaves here with list and model unchanged; the lock is released
            // on the way out.
            if (!modMSGTemplate::showRemoveCutoutMsg(ui.lstCutouts->item(row)->text())) return;
            m_templateInfo->getClipObjects()->removeObject(row + 2);
            // takeItem hands the item over to the caller, so it has to be deleted here. The cutout
            // with the same row went from the collection just before, which keeps the two in step.
            delete ui.lstCutouts->takeItem(row);
            const int count = ui.lstCutouts->count();
            if (count > 0) {
                // The row that moves up into the gap is selected, or the new last row if the last
                // was removed: of rows 0 to 2, removing row 2 selects row 1, and removing row 0
                // selects the new row 0.
                ui.lstCutouts->setCurrentRow(row < count ? row : count - 1);
                refreshCutoutValues();
                refreshCutoutButtons();
            } else {
                enableCutoutEditors(false);
                clearCutoutValues();
            }
        }
        refreshPagePreview();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabelTemplate.cmdRemove_Click"), 5);
    }
}

// Swaps a cutout with its neighbour in the list and in the collection. Row 0 cannot go up, so a
// cutout never changes places with position 1. The fields need no refresh, because the selection
// follows the moved cutout.
void ucLabelTemplate::moveCutout(bool up) {
    const int row = ui.lstCutouts->currentRow();
    const int other = up ? row - 1 : row + 1;
    if (row < 0 || other < 0 || other >= ui.lstCutouts->count()) return;
    {
        clsEventLock lock(m_events);
        QListWidgetItem *a = ui.lstCutouts->item(row);
        QListWidgetItem *b = ui.lstCutouts->item(other);
        const QString text = a->text();
        // Only the texts are swapped; the items stay where they are, and the selection is moved
        // afterwards. For row 2 going up, the object at position 4 must go to position 3.
        a->setText(b->text());
        b->setText(text);
        const auto clips = m_templateInfo->getClipObjects();
        if (up)
            clips->raiseObject(row + 2);
        else
            clips->lowerObject(row + 2);
        ui.lstCutouts->setCurrentRow(other);
        refreshCutoutButtons();
    }
    refreshPagePreview();
}

void ucLabelTemplate::cboCutoutShape_Click() {
    if (m_events->areEventsLocked()) return;
    const clsObjectPtr cutout = getSelectedCutout();
    if (!cutout) return;
    const int shape =
        ui.cboCutoutShape->currentIndex() == 1 ? kEllipse : kRectangle; // "Rectangle", "Ellipse"
    cutout->setLabelShapeType(shape);
    // As with the outline, a cutout that becomes a rectangle takes its radii from the corner
    // fields, while an ellipse leaves the stored ones alone.
    if (shape == kRectangle) {
        cutout->setLabelRDW(wholeMils(ui.txt_CutoutRDW->getValue()));
        cutout->setLabelRDH(wholeMils(ui.txt_CutoutRDH->getValue()));
    }
    showCutoutCornerFields(shape == kRectangle);
    refreshPagePreview();
}

bool ucLabelTemplate::doesCutoutNameExist(const QString &name) const {
    // Upper and lower case count as equal, so "Shape4" is taken when "shape4" is in the list.
    for (int i = 0; i < ui.lstCutouts->count(); ++i)
        if (ui.lstCutouts->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Gives the new name to the row and its cutout. It relies on m_renameIndex and not on the current
// row, since the selection may have moved when the editor closed. An empty or unchanged name does
// nothing, and a name already present is refused with a message.
void ucLabelTemplate::renameSelectedCutout(const QString &newName) {
    try {
        QListWidgetItem *item = ui.lstCutouts->item(m_renameIndex);
        if (!item || newName == item->text() || newName.isEmpty()) return;
        if (doesCutoutNameExist(newName)) {
            modMSGTemplate::showCutoutNamePresentMsg(newName);
            return;
        }
        item->setText(newName);
        if (const clsObjectPtr cutout =
                m_templateInfo->getClipObjects()->getObjectItem(m_renameIndex + 2))
            cutout->setObjectName(newName);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabelTemplate.renameSelectedCutout"), 5);
    }
}

// A double click opens the name in place; Enter or leaving the item takes it, Esc keeps the old.
void ucLabelTemplate::startRename(QListWidgetItem *item) {
    // One rename at a time: m_renameIndex is -1 when none is running, and finishRename sets it
    // back.
    if (!item || m_renameIndex >= 0) return;
    m_renameIndex = ui.lstCutouts->row(item);
    m_renameOldName = item->text();
    // Rows can be edited only while a rename runs; finishRename takes the flag away again.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!m_events->areEventsLocked()) emit editModeChanged(true);
    ui.lstCutouts->editItem(item);
}

void ucLabelTemplate::finishRename() {
    if (m_renameIndex < 0) return;
    QListWidgetItem *item = ui.lstCutouts->item(m_renameIndex);
    if (item) {
        const QString typed = item->text().trimmed();
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The editor has already put the typed text into the row. The old name must be back before
        // renameSelectedCutout runs, or that method would see an unchanged name and leave the
        // cutout with its old one. After Esc the typed text equals the old name, and nothing
        // changes.
        item->setText(m_renameOldName);
        renameSelectedCutout(typed);
    }
    // Reset only now, because renameSelectedCutout still needs the index.
    m_renameIndex = -1;
    if (!m_events->areEventsLocked()) emit editModeChanged(false);
}

bool ucLabelTemplate::eventFilter(QObject *watched, QEvent *event) {
    // The preview label can change size without a resize of the whole widget, so its own resize is
    // watched as well. The event is still passed on.
    if (watched == ui.imgPagePreview && event->type() == QEvent::Resize) showPreviewPicture();
    if (watched == ui.lstCutouts) {
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // While a rename is running, Delete belongs to the name's editor and must not remove
            // the cutout.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
                m_renameIndex < 0) {
                cmdRemove_Click();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() == Qt::ControlModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                const bool up = key->key() == Qt::Key_Up;
                if ((up ? ui.cmdUp : ui.cmdDown)->isEnabled()) moveCutout(up);
                // Ctrl+Up and Ctrl+Down are consumed even when the move is not possible, so the
                // list does not act on them itself. The modifier test is exact: Ctrl+Shift+Up goes
                // on to the list.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
