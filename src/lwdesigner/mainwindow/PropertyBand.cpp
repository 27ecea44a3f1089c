#include "PropertyBand.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/controls/modLengthText.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "lwdesigner/shell/ControlStates.h"
#include "lwdesigner/shell/DocumentWindowBase.h"
#include "objects/clsLine.h"
#include "platform/uiwidgets/ShortcutTaking.h"
#include "text/modMessages.h"
#include "text/widgets/ucSpinText.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>

using modResumeNext::step;

namespace {
std::shared_ptr<clsObject> activeObject(const DocumentEditor *editor) {
    const auto objects = editor ? editor->currentObjects() : nullptr;
    return objects ? objects->getActiveObject() : nullptr;
}

int32_t displayUnitOf(const DocumentEditor &editor) {
    return editor.document()->getDocumentSettings()->getDisplayUnit();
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

// What the band reads of a selection: each property whether every selected object can edit it
// and the active object's value; with nothing selected, the kind of the editor's tool.
PropertyBand::Reading readBand(const DocumentEditor &editor,
                               const std::shared_ptr<clsCollObj> &selection) {
    PropertyBand::Reading in;
    in.selected = selection ? selection->getNumberOfObjects() : 0;
    if (in.selected == 0) {
        step([&] {
            const QString pressed =
                modToolboxImageControl::getToolButtonKey(editor.getToolSelected());
            in.toolKind =
                PropertyBand::toolKind([&pressed](const QString &key) { return key == pressed; });
        });
        return in;
    }
    for (int id : {2, 3, 5, 6, 7, 9})
        step([&] { in.editable[size_t(id)] = selection->isPropertyEditable(id); });
    for (int id : PropertyBand::kProperties)
        step([&] { in.value[size_t(id)] = selection->getProperty(id); });
    return in;
}
} // namespace

PropertyBand::PropertyBand(QWidget *parent) : QToolBar(parent) {
    buildValueControls();
    buildPositionBoxes();
    buildZoomBox();
    clearState();
}

PropertyBand::~PropertyBand() {
    for (const auto &connection : m_connections) disconnect(connection);
    // Its controls go after it: a focused box losing its focus then calls on it no more.
    for (QObject *child : findChildren<QObject *>()) child->removeEventFilter(this);
}

void PropertyBand::buildValueControls() {
    ucAngleBox1 = new ucAngleBox(this);
    ucAngleBox1->setObjectName(QStringLiteral("ucAngleBox1"));
    ucAngleBox1->setLbwToolTipText(QStringLiteral("Angle"));
    addWidget(ucAngleBox1);
    connect(ucAngleBox1, &ucAngleBox::angleChanged, this,
            [this](double angle) { setObjectProperty(5, angle); });
    auto *fraAngle = new QWidget(this);
    fraAngle->setObjectName(QStringLiteral("fraAngle"));
    // As wide as the box and its degree sign: the band's spare width goes to its end.
    fraAngle->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *angleLayout = new QHBoxLayout(fraAngle);
    angleLayout->setContentsMargins(0, 0, 0, 0);
    angleLayout->setSpacing(1);
    ucSpinText1 = new ucSpinText(fraAngle);
    ucSpinText1->setObjectName(QStringLiteral("ucSpinText1"));
    ucSpinText1->setLbwToolTipText(QStringLiteral("Angle"));
    ucSpinText1->setFixedWidth(56);
    // A reader hears the box as the angle it holds, not as the number box its form names.
    ucSpinText1->setAccessibleName(QStringLiteral("Angle"));
    angleLayout->addWidget(ucSpinText1);
    auto *degreeSign = new QLabel(QStringLiteral("\u00B0"), fraAngle);
    degreeSign->setObjectName(QStringLiteral("lblDegreeSign"));
    angleLayout->addWidget(degreeSign);
    addWidget(fraAngle);
    // The angle is applied once, when the box takes it: never a prefix of what is typed.
    connect(ucSpinText1, &ucSpinText::valueTaken, this,
            [this] { setObjectProperty(5, int32_t(ucSpinText1->getCurrentValue())); });
    ucMeasuringUnit1 = new ucMeasuringUnit(this);
    ucMeasuringUnit1->setObjectName(QStringLiteral("ucMeasuringUnit1"));
    ucMeasuringUnit1->setLbwToolTipText(QStringLiteral("Measuring Scale"));
    addWidget(ucMeasuringUnit1);
    connect(ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this, [this](int32_t unit) {
        try {
            setCaptionForMeasuringUnit(unit);
            setDisplayUnit(unit);
        } catch (...) {
            modMisc::reportError(
                QStringLiteral("PropertyBand.ucMeasuringUnit1_MeasuringUnitChanged"), 5);
        }
    });

    const auto preferences = [] { return modMisc::getPreferences(); };
    ucFillPattern1 = new ucFillPattern(this);
    ucFillPattern1->setObjectName(QStringLiteral("ucFillPattern1"));
    ucFillPattern1->setLbwShowText(false);
    ucFillPattern1->setMinimumWidth(56);
    addWidget(ucFillPattern1);
    connect(ucFillPattern1, &ucFillPattern::fillPatternChanged, this,
            [this, preferences](int code) {
                if (const auto stored = preferences()) stored->setFillPattern(code);
                setObjectProperty(3, code);
            });
    ucDrawPattern1 = new ucDrawPattern(this);
    ucDrawPattern1->setObjectName(QStringLiteral("ucDrawPattern1"));
    ucDrawPattern1->setLbwShowText(false);
    ucDrawPattern1->setMinimumWidth(56);
    addWidget(ucDrawPattern1);
    connect(ucDrawPattern1, &ucDrawPattern::drawPatternChanged, this,
            [this, preferences](int code) {
                if (const auto stored = preferences()) stored->setDrawPattern(code);
                setObjectProperty(2, code);
            });
    ucFontSize1 = new ucFontSize(this);
    ucFontSize1->setObjectName(QStringLiteral("ucFontSize1"));
    ucFontSize1->setLbwToolTipText(QStringLiteral("Font Size"));
    ucFontSize1->setMinimumWidth(56);
    addWidget(ucFontSize1);
    connect(ucFontSize1, &ucFontSize::FontSizeChanged, this, [this, preferences](int size) {
        if (const auto stored = preferences()) stored->setFontSize(size);
        setObjectProperty(6, int32_t(size));
    });
    ucDrawWidth1 = new ucDrawWidth(this);
    ucDrawWidth1->setObjectName(QStringLiteral("ucDrawWidth1"));
    addWidget(ucDrawWidth1);
    connect(ucDrawWidth1, &ucDrawWidth::drawWidthChanged, this, [this, preferences](double mils) {
        if (const auto stored = preferences()) stored->setDrawWidth(mils);
        setObjectProperty(9, mils);
    });
    ucFontName1 = new ucFontName(this);
    ucFontName1->setObjectName(QStringLiteral("ucFontName1"));
    ucFontName1->setLbwToolTipText(QStringLiteral("Font Name"));
    addWidget(ucFontName1);
    connect(ucFontName1, &ucFontName::FontNameChanged, this,
            [this, preferences](const QString &name) {
                if (const auto stored = preferences()) stored->setFontName(name);
                setObjectProperty(7, name);
            });
    // The pickers' lists: the screen's font names, the angle from 0 to 360 in steps of 5 around,
    // the patterns without names.
    step([&] { ucFontName1->initializeFontNames(); });
    step([&] { ucSpinText1->initializeValues(0, 360, 5, true); });
}

void PropertyBand::buildPositionBoxes() {
    // In two columns: x and y, w and h; each box with its caption just before it and its unit
    // just after it. The boxes' own policy would have the band give its spare width to this
    // frame, which spread it over the captions' cells: it goes to an empty last column instead,
    // so the zoom box still ends the band.
    auto *positions = new QWidget(this);
    positions->setObjectName(QStringLiteral("fraPositions"));
    auto *grid = new QGridLayout(positions);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    QFont small = font();
    small.setPointSizeF(6.75);
    struct Box {
        const char *name, *label, *tip, *scale;
        int row, column;
    };
    const Box boxes[] = {{"txtLeftPos", "x", "Left Of Object", "lblLeftPosScale", 0, 0},
                         {"txtTopPos", "y", "Top Of Object", "lblTopPosScale", 1, 0},
                         {"txtWidth", "w", "Width Of Object", "lblWidthPosScale", 0, 1},
                         {"txtHeight", "h", "Height Of Object", "lblHeightPosScale", 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Box &b = boxes[i];
        auto *before = new QLabel(QString::fromLatin1(b.label), positions);
        // x and y are the same letters in every language; w and h are the initials of width and
        // height, whose sense the store's rows name ("h" alone is the hue's "H").
        if (*b.label == 'x' || *b.label == 'y')
            before->setProperty("Tag", QStringLiteral("DNT"));
        else
            before->setProperty("L10Context", *b.label == 'w' ? QStringLiteral("width")
                                                              : QStringLiteral("height"));
        before->setFont(small);
        // A caption narrower than the other of its column ("an" over "al") still stands at its
        // box, its last stroke a pixel inside its cell.
        before->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        before->setIndent(1);
        auto *edit = new QLineEdit(positions);
        edit->setObjectName(QString::fromLatin1(b.name));
        // Room for a number and a unit's name ("0.125 inches"); the box scrolls its text.
        edit->setMaxLength(32);
        edit->setFont(small);
        edit->setToolTip(QString::fromLatin1(b.tip));
        edit->setFixedWidth(QFontMetrics(small).horizontalAdvance(QStringLiteral("0000000")));
        edit->setEnabled(false);
        edit->installEventFilter(this);
        auto *unit = new QLabel(positions);
        unit->setObjectName(QString::fromLatin1(b.scale));
        unit->setFont(small);
        grid->addWidget(before, b.row, b.column * 4);
        grid->addWidget(edit, b.row, b.column * 4 + 1);
        grid->addWidget(unit, b.row, b.column * 4 + 2);
        m_boxes[i] = edit;
        m_units[i] = unit;
        // Every way out of the box but leaving it (a shortcut, a toolbar button, a menu, the
        // window's close) takes the typed place or size first, or refuses it and does not act.
        common::takeBeforeShortcuts(edit, [this, i] { return validatePositionBox(i); });
    }
    // Between the two columns a gap that keeps the first's unit from reading as the second's
    // caption; after them the band's spare width.
    grid->setColumnMinimumWidth(3, 8);
    grid->setColumnStretch(7, 1);
    addWidget(positions);
    const auto stored = modMisc::getPreferences();
    setCaptionForMeasuringUnit(stored ? stored->getMeasuringUnit() : 1);
}

void PropertyBand::buildZoomBox() {
    cboZooming = new QComboBox(this);
    cboZooming->setObjectName(QStringLiteral("cboZooming"));
    cboZooming->setEditable(true);
    cboZooming->setInsertPolicy(QComboBox::NoInsert);
    cboZooming->setToolTip(QStringLiteral("Zoom Level"));
    cboZooming->setProperty("Tag", QStringLiteral("DNT"));
    cboZooming->setMinimumContentsLength(8);
    for (int percent : {10, 25, 50, 100, 200, 400, 800})
        cboZooming->addItem(QString::number(percent) + QLatin1Char('%'), percent);
    {
        const QSignalBlocker quiet(cboZooming);
        cboZooming->setCurrentIndex(0);
    }
    // A typed number is the zoom as typed: no list entry completes it.
    cboZooming->setCompleter(nullptr);
    // Only a pick of the user applies a preset; the program's writes raise nothing.
    connect(cboZooming, &QComboBox::activated, this, [this] { validateZoom(); });
    // The keys and the focus come to the box itself (its text field is only its part).
    cboZooming->installEventFilter(this);
    // A shortcut pressed in the box (a menu's access key) acts with the keyboard still there: a
    // typed zoom is taken first, and one refused keeps the shortcut from acting (the menu once
    // opened and zoomed on after "1,000" was refused).
    common::takeBeforeShortcuts(cboZooming, [this] { return validateZoom(); });
    addWidget(cboZooming);
}

DocumentEditor *PropertyBand::editor() const {
    return m_window ? m_editor : nullptr;
}

void PropertyBand::setEditor(DocumentEditor *editor) {
    if (editor != m_editor || !m_window) {
        for (const auto &connection : m_connections) disconnect(connection);
        m_connections.clear();
        m_editor = editor;
        // The window that holds the editor announces its changes; the band forgets the editor
        // when that window goes.
        m_window = editor ? DocumentWindowBase::fromSubWindow(editor->subWindow()) : nullptr;
        if (DocumentWindowBase *window = m_window) {
            const auto show = [this] { requestShow(); };
            m_connections = {connect(window, &DocumentWindowBase::documentChanged, this, show),
                             connect(window, &DocumentWindowBase::selectionChanged, this, show),
                             connect(window, &DocumentWindowBase::toolShown, this, show),
                             connect(window, &DocumentWindowBase::zoomChanged, this, show),
                             // The window decides its zoom; the box only shows it.
                             connect(window, &DocumentWindowBase::zoomShown, this,
                                     &PropertyBand::writeZoomValue),
                             connect(window, &DocumentWindowBase::zoomEntered, this,
                                     &PropertyBand::writeZoomValue)};
        }
    }
    m_showPosted = false;
    showState();
}

void PropertyBand::requestShow() {
    if (m_showPosted) return;
    m_showPosted = true;
    QTimer::singleShot(0, this, [this] { flushShow(); });
}

void PropertyBand::flushShow() {
    if (!m_showPosted) return;
    m_showPosted = false;
    showState();
}

void PropertyBand::showState() {
    DocumentEditor *const shown = editor();
    if (!shown || !shown->document()) {
        clearState();
        return;
    }
    // The selection is taken once: every control shows the same one.
    std::shared_ptr<clsCollObj> selection;
    step([&] { selection = shown->getSelectedObjects(); });
    if (selection) {
        step([&] { updateObjectDimensions(selection->getNumberOfObjects()); });
        // The box shows the window's zoom; showing it never applies one.
        step([&] { writeZoomValue(shown->document()->getZoomValue()); });
    }
    step([&] { enableControls(true); });
    Showing band;
    step([&] { band = showingFor(readBand(*shown, selection)); });
    step([&] { showControls(band.controls); });
    step([&] {
        if (band.drawPattern) ucDrawPattern1->setDrawPattern(*band.drawPattern);
    });
    step([&] {
        if (band.fillPattern) ucFillPattern1->setFillPattern(*band.fillPattern);
    });
    step([&] {
        if (band.drawWidth) ucDrawWidth1->setDrawWidth(*band.drawWidth);
    });
    step([&] {
        if (band.fontSize) ucFontSize1->setFontSize(*band.fontSize);
    });
    step([&] {
        if (band.fontName) ucFontName1->setFontName(*band.fontName);
    });
    step([&] {
        if (band.angle) ucAngleBox1->setAngle(*band.angle);
    });
    step([&] {
        if (band.spinAngle) ucSpinText1->setCurrentValue(*band.spinAngle);
    });
    step([&] {
        if (band.foreground && band.background)
            emit colorsShown(*band.foreground, *band.background);
    });
    // Choosing another unit runs the picker's handler at once (position boxes and rulers).
    step([&] { ucMeasuringUnit1->setMeasuringUnit(displayUnitOf(*shown)); });
}

void PropertyBand::clearState() {
    step([&] {
        // The first preset shows; the program's write applies nothing.
        const QSignalBlocker quiet(cboZooming);
        cboZooming->setCurrentIndex(0);
        m_zoomWritten = cboZooming->itemText(0);
        cboZooming->setEditText(m_zoomWritten);
        cboZooming->update();
    });
    step([&] { clearObjectDimensions(); });
    step([&] { enableControls(false); });
}

void PropertyBand::enableControls(bool enabled) {
    for (QAction *action : actions())
        if (QWidget *control = widgetForAction(action);
            control && control->objectName() != QLatin1String("fraPositions"))
            control->setEnabled(enabled);
}

void PropertyBand::showControls(const ControlStates &states) {
    for (QAction *action : actions())
        if (QWidget *control = widgetForAction(action))
            if (const auto visible = states.visible(control->objectName()))
                action->setVisible(*visible);
}

QString PropertyBand::toolKind(const std::function<bool(const QString &key)> &pressed) {
    const std::pair<const char *, const char *> order[] = {{"ELLIPSE", "Shape"},
                                                           {"RECTANGLE", "Shape"},
                                                           {"LINE", "Line"},
                                                           {"TEXT", "Text"},
                                                           {"IMAGE", "Image"},
                                                           {"BARCODE", "Barcode"},
                                                           {"BARCODE 2D", "Barcode 2D"}};
    for (const auto &[button, kind] : order)
        if (pressed(QString::fromLatin1(button))) return QString::fromLatin1(kind);
    return QStringLiteral("None");
}

ControlStates PropertyBand::controlsForTool(const QString &kind) {
    // The controls each tool kind shows, in the order of kValueControls: fill pattern, draw
    // pattern, font size, font name, angle box, angle frame, draw width.
    struct KindControls {
        const char *kind;
        bool shown[7];
    };
    static constexpr KindControls kinds[] = {
        {"Line", {false, true, false, false, false, false, true}},
        {"Shape", {true, true, false, false, false, false, true}},
        {"Text", {false, false, true, true, false, true, false}},
        {"Image", {false, false, false, false, true, false, false}},
        {"Barcode", {false, false, true, true, true, false, false}},
        {"Barcode 2D", {false, false, false, false, true, false, false}},
    };
    ControlStates s;
    const KindControls *found = nullptr;
    for (const auto &row : kinds)
        if (kind == QLatin1String(row.kind)) found = &row;
    for (size_t i = 0; i < std::size(kValueControls); ++i)
        s.setVisible(QString::fromLatin1(kValueControls[i]), found && found->shown[i]);
    return s;
}

PropertyBand::Showing PropertyBand::showingFor(const Reading &in) {
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    // Whole numbers from floating-point values round half to even.
    const auto toInt32 = [](const QVariant &value) {
        return int32_t(std::nearbyint(value.toDouble()));
    };
    Showing b;
    if (in.selected <= 0) {
        const QString &k = in.toolKind;
        b.controls = controlsForTool(k);
        if (k == QLatin1String("Shape") || k == QLatin1String("Line")) {
            b.drawPattern = modDefaults::getDefaultDrawPattern();
            if (k == QLatin1String("Shape")) b.fillPattern = modDefaults::getDefaultFillPattern();
            b.drawWidth = double(modDefaults::getDefaultDrawWidth());
        } else if (k == QLatin1String("Text")) {
            b.fontSize = modDefaults::getDefaultFontSize();
            b.fontName = modDefaults::getDefaultFontName();
            b.angle = modDefaults::getDefaultAngle();
        } else if (k == QLatin1String("Image") || k == QLatin1String("Barcode 2D")) {
            b.angle = modDefaults::getDefaultAngle();
        } else if (k == QLatin1String("Barcode")) {
            b.angle = modDefaults::getDefaultAngle();
            b.fontName = modDefaults::getDefaultBarcodeFontName();
            b.fontSize = modDefaults::getDefaultBarcodeFontSize();
        }
        b.foreground = modDefaults::getDefaultForegroundColor();
        b.background = modDefaults::getDefaultBackgroundColor();
        return b;
    }
    // Angle: a right-angle picker for objects that turn by right angles (kind 0), the free
    // angle otherwise.
    if (!in.editable[5]) {
        b.controls.setVisible(key("ucAngleBox1"), false);
        b.controls.setVisible(key("fraAngle"), false);
    } else if (toInt32(in.value[8]) == 0) {
        b.controls.setVisible(key("ucAngleBox1"), true);
        b.controls.setVisible(key("fraAngle"), false);
        b.angle = in.value[5].toDouble();
    } else {
        b.controls.setVisible(key("ucAngleBox1"), false);
        b.controls.setVisible(key("fraAngle"), true);
        b.spinAngle = toInt32(in.value[5]);
    }
    // Font.
    b.controls.setVisible(key("ucFontName1"), in.editable[7]);
    b.controls.setVisible(key("ucFontSize1"), in.editable[6]);
    if (in.editable[7]) b.fontName = in.value[7].toString();
    if (in.editable[6]) b.fontSize = toInt32(in.value[6]);
    // Drawing.
    b.controls.setVisible(key("ucDrawPattern1"), in.editable[2]);
    b.controls.setVisible(key("ucFillPattern1"), in.editable[3]);
    b.controls.setVisible(key("ucDrawWidth1"), in.editable[9]);
    if (in.editable[2]) b.drawPattern = toInt32(in.value[2]);
    if (in.editable[3]) b.fillPattern = toInt32(in.value[3]);
    if (in.editable[9]) b.drawWidth = in.value[9].toDouble();
    // Colours, whether or not the objects edit them: an object without the property gives 0.
    b.foreground = toInt32(in.value[0]);
    b.background = toInt32(in.value[1]);
    return b;
}

QString PropertyBand::formatDimension(double value) {
    return modLengthText::formatNumber(twoDecimals(value), 2);
}

void PropertyBand::setObjectProperty(int code, const QVariant &value) {
    DocumentEditor *const target = editor();
    if (!target || !target->document()) return;
    try {
        const auto selection = target->getSelectedObjects();
        if (!target->currentLayer() || !selection) return;
        if (!modChangeRecords::changeCurrentLayer(
                target, [&] { return selection->setProperty(code, value); }))
            return;
        // The change's record announced the change; the position boxes show the new place and
        // size at once.
        step([&] { updateObjectDimensions(); });
    } catch (...) {
        modMisc::reportError(QStringLiteral("PropertyBand.setObjectProperty"), 5);
    }
}

void PropertyBand::updateObjectDimensions(int32_t selected) {
    try {
        DocumentEditor *const shown = editor();
        if (!shown || !shown->document()) {
            clearObjectDimensions();
            return;
        }
        const int32_t unit = displayUnitOf(*shown);
        setCaptionForMeasuringUnit(unit);
        const auto object = activeObject(shown);
        if (!object) {
            clearObjectDimensions();
            return;
        }
        const auto box = object->getBoundingBox();
        const double values[] = {double(box->getX()), double(box->getY()), double(box->getWidth()),
                                 double(box->getHeight())};
        for (int i = 0; i < 4; ++i) {
            const QString text = formatDimension(modMeasurements::convertFromMils(values[i], unit));
            m_boxes[i]->setText(text);
            m_boxes[i]->setProperty("tag", text);
        }
        if (selected < 0) {
            const auto selection = shown->getSelectedObjects();
            selected = selection ? selection->getNumberOfObjects() : 0;
        }
        enableObjectDimensions(selected == 1);
        if (selected == 1 && !object->isResizable()) {
            m_boxes[2]->setEnabled(false);
            m_boxes[3]->setEnabled(false);
        }
    } catch (...) {
        modMisc::reportError(QStringLiteral("updateObjectDimensions"), 5);
        clearObjectDimensions();
    }
}

void PropertyBand::clearObjectDimensions() {
    for (QLineEdit *box : m_boxes) box->clear();
    for (QLineEdit *box : m_boxes) box->setProperty("tag", QString());
    enableObjectDimensions(false);
}

void PropertyBand::enableObjectDimensions(bool enabled) {
    for (QLineEdit *box : m_boxes) box->setEnabled(enabled);
}

bool PropertyBand::validatePositionBox(int which) {
    DocumentEditor *const target = editor();
    if (!target || !target->document() || which < 0 || which > 3) return true;
    QLineEdit *box = m_boxes[which];
    const auto object = activeObject(target);
    if (!object) return true;
    // A text the user did not edit changes nothing, whatever it shows (a rounded place or size).
    if (!box->isModified()) {
        step([&] { updateObjectDimensions(); });
        return true;
    }
    const int32_t unit = displayUnitOf(*target);
    const QString typed = box->text().trimmed();
    const modLengthText::Reading reading = modLengthText::readLength(typed, unit);
    if (!reading.isLength()) {
        // Nothing moves, the box shows the object's value again; an emptied box says nothing.
        step([&] { updateObjectDimensions(); });
        if (!typed.isEmpty()) modLengthText::showRefusal(typed, reading, unit);
        return typed.isEmpty();
    }
    // The place or size typed, exactly, in whole mils (halves to the even neighbour).
    const double wanted = std::nearbyint(reading.mils);
    const Range range = rangeOf(*object, which);
    if (!(wanted >= range.min && wanted <= range.max)) {
        // Refused: the box shows the object's value again.
        step([&] { updateObjectDimensions(); });
        const QString min =
            modLengthText::formatNumber(modMeasurements::convertFromMils(range.min, unit), 3);
        const QString max =
            modLengthText::formatNumber(modMeasurements::convertFromMils(range.max, unit), 3);
        const QString abbreviation = modMeasurements::getUnitAbbreviation(unit);
        if (which < 2)
            modMessages::showPositionOutOfRangeMsg(typed, min, max, abbreviation);
        else
            modMessages::showSizeOutOfRangeMsg(typed, min, max, abbreviation);
        return false;
    }
    const auto bounds = object->getBoundingBox();
    const int32_t wantedMils = int32_t(wanted);
    const int32_t current[] = {bounds->getX(), bounds->getY(), bounds->getWidth(),
                               bounds->getHeight()};
    if (wantedMils == current[which]) {
        step([&] { updateObjectDimensions(); });
        return true;
    }
    step([&] {
        switch (which) {
        case 0:
            modEditOperations::moveObject(target, object, wantedMils - current[0], 0);
            break;
        case 1:
            modEditOperations::moveObject(target, object, 0, wantedMils - current[1]);
            break;
        case 2:
            modEditOperations::resizeObject(target, object, wantedMils,
                                            int32_t(std::nearbyint(object->getLabelHeight())));
            break;
        default:
            modEditOperations::resizeObject(
                target, object, int32_t(std::nearbyint(object->getLabelWidth())), wantedMils);
        }
    });
    // The move's or resize's record announced the change.
    step([&] { updateObjectDimensions(); });
    return true;
}

void PropertyBand::setCaptionForMeasuringUnit(int32_t unit) {
    const QString abbreviation = modMeasurements::getUnitAbbreviation(unit);
    for (QLabel *label : m_units) label->setText(abbreviation);
}

void PropertyBand::setDisplayUnit(int32_t unit) {
    DocumentEditor *const target = editor();
    if (!target || !target->document()) return;
    // The file keeps the unit: a new one marks the document, so closing asks.
    modChangeRecords::changeDocumentSettings(target->document(), target, [&] {
        target->document()->getDocumentSettings()->setDisplayUnit(unit);
    });
    step([&] { updateObjectDimensions(); });
    step([&] {
        if (frmOUDoc *window = frmOUDoc::fromSubWindow(target->subWindow())) window->drawRulers();
    });
}

std::optional<double> PropertyBand::readZoomValue() const {
    QString text = cboZooming->currentText().trimmed();
    if (text.endsWith(u'%')) text.chop(1);
    const modLengthText::NumberReading reading = modLengthText::readNumber(text);
    if (!reading.isNumber()) return std::nullopt;
    return reading.value;
}

QString PropertyBand::zoomText(double zoom) {
    // Three decimals, halves to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(zoom * 1000) / 1000;
    QString text = QLocale::c().toString(rounded, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text.replace(u'.', modLengthText::decimalSeparator()) + QLatin1Char('%');
}

void PropertyBand::writeZoomValue(double zoom) {
    const QSignalBlocker quiet(cboZooming);
    m_zoomWritten = zoomText(zoom);
    cboZooming->setEditText(m_zoomWritten);
}

bool PropertyBand::validateZoom() {
    DocumentEditor *const target = editor();
    if (!target || !target->document()) return true;
    // The box showing the text it last wrote changes nothing, even when the window's zoom has
    // moved on meanwhile (a zoom step taking the keyboard to the canvas leaves the box before
    // the box is told the new zoom).
    const QString text = cboZooming->currentText().trimmed();
    if (text == m_zoomWritten) return true;
    const double zoom = modDocWindowSetup::documentZoom(target->subWindow());
    if (zoom >= 0 && text == zoomText(zoom)) return true;
    return applyZoomText();
}

bool PropertyBand::applyZoomText() {
    try {
        DocumentEditor *const target = editor();
        if (!target || !target->document()) return true;
        const std::optional<double> typed = readZoomValue();
        if (!typed) {
            // Not a zoom: the document's comes back, and the user hears why (an emptied box
            // says nothing).
            const QString text = cboZooming->currentText().trimmed();
            const double zoom = modDocWindowSetup::documentZoom(target->subWindow());
            if (zoom >= 0) writeZoomValue(zoom);
            QString number = text;
            if (number.endsWith(u'%')) number.chop(1);
            if (modLengthText::readNumber(number).result ==
                modLengthText::NumberReading::Result::Ambiguous)
                modMessages::showAmbiguousNumberMsg(text, modLengthText::decimalSeparatorText());
            else if (!text.isEmpty())
                modMessages::showNotANumberMsg(text, zoomText(target->clipZoomValue(0)),
                                               zoomText(target->clipZoomValue(1e12)));
            return text.isEmpty();
        }
        // A zoom outside the label's limits is refused naming them, never clipped to one.
        const double least = target->clipZoomValue(0), most = target->clipZoomValue(1e12);
        if (*typed < least || *typed > most) {
            const QString text = cboZooming->currentText().trimmed();
            const double zoom = modDocWindowSetup::documentZoom(target->subWindow());
            if (zoom >= 0) writeZoomValue(zoom);
            modMessages::showNumberOutOfRangeMsg(text, zoomText(least), zoomText(most));
            return false;
        }
        const double used = modDocWindowSetup::applyZoom(target->subWindow(), *typed);
        if (used >= 0) writeZoomValue(used);
    } catch (...) {
    }
    return true;
}

bool PropertyBand::eventFilter(QObject *watched, QEvent *event) {
    const auto found = std::find(std::begin(m_boxes), std::end(m_boxes), watched);
    if (found != std::end(m_boxes)) {
        QLineEdit *box = *found;
        const int which = int(found - std::begin(m_boxes));
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                validatePositionBox(which);
                return true;
            }
            // Every character typed stays: the length is read on Enter or leaving the box.
        } else if (event->type() == QEvent::FocusOut) {
            validatePositionBox(which);
        }
    }
    if (watched == cboZooming) {
        QLineEdit *edit = cboZooming->lineEdit();
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Every character typed stays as typed: the zoom is read on Enter or leaving the box,
            // and a text that is no zoom is refused then, naming what the box takes.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                key->key() == Qt::Key_Escape)
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                validateZoom();
                edit->selectAll();
                return true;
            }
            if (key == Qt::Key_Escape) {
                DocumentEditor *const target = editor();
                const double zoom =
                    modDocWindowSetup::documentZoom(target ? target->subWindow() : nullptr);
                if (!target || zoom < 0) return true;
                writeZoomValue(zoom);
                validateZoom();
                edit->selectAll();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // Its own list opening is no leaving.
            validateZoom();
        }
    }
    return QToolBar::eventFilter(watched, event);
}
