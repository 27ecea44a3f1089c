/*
 * Holds one two-dimensional barcode on a label, PDF417 or Data Matrix, and sizes, encodes, draws,
 * copies and saves it. The code type creates the symbology object, which supplies the limits and
 * defaults used by the size setters, so the type is set before the values. Encoding fills in the
 * grid kept here; the width and height calculations read that grid, so they follow an encoding,
 * and fitToData runs both in order. draw takes the data, fits the box, then paints through the
 * thermal drawing or onto the surface. Copying and saving share one table of values.
 */
#include "clsBarcode2d.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode2d.h"
#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modAngle.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "modBarcodeData.h"
#include "objects/IDBRecords.h"
#include "objects/clsVariableData.h"
#include "objects/modDBRecords.h"
#include "objects/modPropertyEditor.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
constexpr int32_t kMaxQuietZone = 1000;

// CodeType: 0 PDF417, 1 Data Matrix. The rows and the columns: 0 chosen by the symbol, 1 as
// set. The dimensions: 0 fixed module size, 1 fitted to the box.
constexpr modEnumeratedFields::Field kBarcode2dFields[] = {
    {u"Barcode2d", u"CodeType", 0, 1},
    {u"Barcode2d", u"NumOfDataCodewordRowsOption", 0, 1},
    {u"Barcode2d", u"NumOfDataCodewordColsOption", 0, 1},
    {u"Barcode2d", u"DimensionsSpecificationOption", 0, 1},
};

// The field of the table the value's key names; none for a value that is no enumeration.
const modEnumeratedFields::Field *enumeratedField(QStringView key) {
    // The views are compared by content, so a key from kValues finds its field although the two
    // tables hold separate literals.
    for (const modEnumeratedFields::Field &field : kBarcode2dFields)
        if (key == QStringView(field.element)) return &field;
    return nullptr;
}

// The values of the record after the box, in the order they are written, read and copied. Each
// is set through its setter, so it is held within the symbology's limits.
struct Value {
    // Serves both as the tag in the saved record and as the name enumeratedField looks up, so it
    // must match the field's element name exactly.
    const char16_t *key;
    bool isFloat; // written as a floating-point number
    // Integers travel as double too, which holds every 32-bit integer exactly, so one pair of
    // function types serves all the values.
    double (*get)(const clsBarcode2d &);
    void (*set)(clsBarcode2d &, double);
};

// A number beyond 32 bits becomes 0 instead of a wrapped value; the setter then raises that 0 to
// its minimum where it has one.
int32_t toInt(double value) {
    bool overflow = false;
    const int32_t v = vb::cLng(value, &overflow);
    return overflow ? 0 : v;
}

// The order matters for the rows: the count is set first and its option second, and option 0
// clears the count. A source with 12 rows and option 0 therefore ends the loop with 0 rows, which
// assignObject puts back to 12, while a symbol read from a record stays at 0 until it is next
// encoded. The fitted row height is not in the table, since a fit derives it again from the box.
const Value kValues[] = {
    {u"NumOfDataCodewordRows", false,
     [](const clsBarcode2d &b) -> double { return b.getNumOfDataCodewordRows(); },
     [](clsBarcode2d &b, double v) { b.setNumOfDataCodewordRows(toInt(v)); }},
    {u"NumOfDataCodewordRowsOption", false,
     [](const clsBarcode2d &b) -> double { return b.getNumOfDataCodewordRowsOption(); },
     [](clsBarcode2d &b, double v) { b.setNumOfDataCodewordRowsOption(toInt(v)); }},
    {u"NumOfDataCodewordCols", false,
     [](const clsBarcode2d &b) -> double { return b.getNumOfDataCodewordCols(); },
     [](clsBarcode2d &b, double v) { b.setNumOfDataCodewordCols(toInt(v)); }},
    {u"NumOfDataCodewordColsOption", false,
     [](const clsBarcode2d &b) -> double { return b.getNumOfDataCodewordColsOption(); },
     [](clsBarcode2d &b, double v) { b.setNumOfDataCodewordColsOption(toInt(v)); }},
    {u"ModuleWidth", true, [](const clsBarcode2d &b) { return b.getModuleWidth(); },
     [](clsBarcode2d &b, double v) { b.setModuleWidth(v); }},
    {u"DimensionsSpecificationOption", false,
     [](const clsBarcode2d &b) -> double { return b.getDimensionsSpecificationOption(); },
     [](clsBarcode2d &b, double v) { b.setDimensionsSpecificationOption(toInt(v)); }},
    {u"RowHeightInModules", false,
     [](const clsBarcode2d &b) -> double { return b.getRowHeightInModules(); },
     [](clsBarcode2d &b, double v) { b.setRowHeightInModules(toInt(v)); }},
    {u"QuietZoneInModules", false,
     [](const clsBarcode2d &b) -> double { return b.getQuietZoneInModules(); },
     [](clsBarcode2d &b, double v) { b.setQuietZoneInModules(toInt(v)); }},
    {u"BackColor", false, [](const clsBarcode2d &b) -> double { return b.getBackColor(); },
     [](clsBarcode2d &b, double v) { b.setBackColor(toInt(v)); }},
    {u"ForeColor", false, [](const clsBarcode2d &b) -> double { return int32_t(b.getForeColor()); },
     [](clsBarcode2d &b, double v) { b.setForeColor(toInt(v)); }},
    {u"Angle", true, [](const clsBarcode2d &b) { return b.getAngle(); },
     [](clsBarcode2d &b, double v) { b.setAngle(v); }},
};
} // namespace

// The prompt check captures this object by pointer, so it may only be called while the object
// lives. It is created once here and handed to the prompted data by
// getPromptedDataPropertiesObject.
clsBarcode2d::clsBarcode2d()
    : m_variableData(std::make_shared<clsVariableData>()),
      m_promptCheck(std::make_shared<const clsPromptedData::ValueCheck>(
          [this](const QString &value) { return whyNotEncodable(value); })) {
    m_box = clsBoundingBox();
    // Must come before the other settings: without a symbology the default and limit getters
    // answer 0, and the setters would hold the module width and the column count at 0.
    setCodeType(0);
    setNumOfDataCodewordRows(getDefaultNumOfDataCodewordRows());
    setNumOfDataCodewordRowsOption(getDefaultNumOfDataCodewordRowsOption());
    setNumOfDataCodewordCols(getDefaultNumOfDataCodewordCols());
    setNumOfDataCodewordColsOption(getDefaultNumOfDataCodewordColsOption());
    setModuleWidth(getDefaultModuleWidth());
    setDimensionsSpecificationOption(getDefaultDimensionsSpecificationOption());
    setRowHeightInModules(getDefaultRowHeightInModules());
    setQuietZoneInModules(getDefaultQuietZoneInModules());
    // Both colours are filled in through the arguments, the fore colour first.
    modColor::getDefaultColors(m_foreColor, m_backColor);
    m_angle = modDefaults::getDefaultAngle();
    // A new symbol shows its default data until it is given its own.
    m_variableData->setFixedInputData(getDefaultData());
    setWidth(2000);
    setHeight(90);
}

clsBarcode2d::~clsBarcode2d() = default;

// ---- Settings ----

void clsBarcode2d::setCodeType(int32_t codeType) {
    // Only the values reset below change with the type; the row count, the options, the colours
    // and the angle keep what they had. Callers that restore saved values call this first, or the
    // defaults would overwrite them.
    m_codeType = codeType;
    if (codeType == 0)
        m_symbology = std::make_shared<clsBarcode2dPdf417>();
    else if (codeType == 1)
        m_symbology = std::make_shared<clsBarcode2dDataMatrix>();
    m_variableData->setDefaultData(getDefaultData());
    // These setters read their limits from the symbology just created, so a value that suited the
    // former type is replaced by a default that is then held within the new range.
    setModuleWidth(getDefaultModuleWidth());
    setNumOfDataCodewordCols(getDefaultNumOfDataCodewordCols());
    setRowHeightInModules(getDefaultRowHeightInModules());
    setQuietZoneInModules(getDefaultQuietZoneInModules());
}

// The width is rounded to a whole number before it is clamped, so a fitted 22.2 is kept as 22.
// fitToData relies on this when it sizes the box again.
void clsBarcode2d::setModuleWidth(double value) {
    m_moduleWidth = std::clamp(modNumericHandler::roundSaturated(value), getMinimumModuleWidth(),
                               getMaximumModuleWidth());
}

// Where the minimum is above the maximum, the maximum wins: limits of 30 and 20 give 20 for every
// input. std::clamp has no defined result for such a range.
void clsBarcode2d::setRowHeight(double value) {
    // Raised to the minimum first, then lowered to the maximum, as the limits may cross.
    m_rowHeight =
        std::min(std::max(modNumericHandler::roundSaturated(value), getMinimumRowHeight()),
                 modNumericHandler::roundSaturated(getMaximumRowHeight()));
}

double clsBarcode2d::getRowHeight() const {
    // Goes with getRowHeightInUnits: the two multiplied give the height of one row. At a fixed
    // size, a module width of 10 and 3 modules a row give 10 x 3 = 30; fitted to the box, a row
    // height of 30 counts as a single unit, 30 x 1.
    return m_dimensionsOption == 1 ? m_rowHeight : m_moduleWidth;
}

int32_t clsBarcode2d::getRowHeightInUnits() const {
    return m_dimensionsOption == 1 ? 1 : m_rowHeightInModules;
}

void clsBarcode2d::setRowHeightInModules(int32_t value) {
    // As with the row height, the maximum is applied last and so wins if the two limits cross.
    m_rowHeightInModules =
        std::min(std::max(value, getMinimumRowHeightInModules()), getMaximumRowHeightInModules());
}

void clsBarcode2d::setNumOfDataCodewordCols(int32_t value) {
    m_numOfDataCodewordCols = std::min(std::max(value, getMinimumNumOfDataCodewordCols()),
                                       getMaximumNumOfDataCodewordCols());
}

void clsBarcode2d::setNumOfDataCodewordRowsOption(int32_t value) {
    m_numOfDataCodewordRowsOption = value;
    // A count of 0 leaves the number of rows to the encoding. Setting the option to 1 keeps the
    // present count.
    if (value == 0) m_numOfDataCodewordRows = 0;
}

void clsBarcode2d::setQuietZoneInModules(int32_t value) {
    // A margin is never negative, and one beyond a thousand modules only comes from a damaged
    // record: it would put the symbol outside its box or past the 32-bit plane.
    m_quietZoneInModules = std::clamp(value, 0, kMaxQuietZone);
}

QString clsBarcode2d::getErrorMessage() {
    // Reading the message also empties it, so a second call returns nothing until another encoding
    // fails.
    return std::exchange(m_errorMessage, QString());
}

void clsBarcode2d::setBarcodeObject(const IBarcode2dSymbology *symbology) {
    // The settings go into the symbology already held, which stays the same object of the same
    // type. Nothing happens when either side is null.
    if (m_symbology && symbology) m_symbology->assignBarcodeObject(*symbology);
}

// ---- Symbology questions ----

#define LW_FORWARD(type, name, neutral)                                                            \
    type clsBarcode2d::name() const {                                                              \
        return m_symbology ? type(m_symbology->name()) : neutral;                                  \
    }
// Each use of the macro defines a const getter that asks the symbology and converts the answer to
// the declared type. The last argument is the answer without a symbology; as both the lower and
// the upper limits are then 0, the clamping setters yield 0.
LW_FORWARD(QString, getBarcodeIdentifier, QString())
LW_FORWARD(int32_t, getBarcodeRenderType, 0)
LW_FORWARD(bool, isStartCharDrawnSeparately, false)
LW_FORWARD(bool, isStopCharDrawnSeparately, false)
LW_FORWARD(double, getStartCodewordLenInModules, 0)
LW_FORWARD(double, getStopCodewordLenInModules, 0)
LW_FORWARD(QString, getStartCodeword, QString())
LW_FORWARD(QString, getStopCodeword, QString())
LW_FORWARD(int32_t, getStartRowHeightInModules, 0)
LW_FORWARD(int32_t, getStopRowHeightInModules, 0)
LW_FORWARD(int32_t, getCodewordLenInModules, 0)
LW_FORWARD(int32_t, getNumOfRowIndicatorCodewordCols, 0)
LW_FORWARD(int32_t, getMinimumModuleWidth, 0)
LW_FORWARD(int32_t, getMaximumModuleWidth, 0)
LW_FORWARD(int32_t, getMinimumRowHeight, 0)
LW_FORWARD(double, getMaximumRowHeight, 0)
LW_FORWARD(int32_t, getMinimumRowHeightInModules, 0)
LW_FORWARD(int32_t, getMaximumRowHeightInModules, 0)
LW_FORWARD(int32_t, getMinimumSymbolWidth, 0)
LW_FORWARD(int32_t, getMaximumSymbolWidth, 0)
LW_FORWARD(int32_t, getMinimumSymbolHeight, 0)
LW_FORWARD(int32_t, getMaximumSymbolHeight, 0)
LW_FORWARD(int32_t, getMinimumNumOfDataCodewordCols, 0)
LW_FORWARD(int32_t, getMaximumNumOfDataCodewordCols, 0)
LW_FORWARD(int32_t, getMinimumLengthOfCode, 0)
LW_FORWARD(int32_t, getMaximumLengthOfCode, 0)
LW_FORWARD(int32_t, getDefaultNumOfDataCodewordRows, 0)
LW_FORWARD(int32_t, getDefaultNumOfDataCodewordRowsOption, 0)
LW_FORWARD(int32_t, getDefaultNumOfDataCodewordCols, 0)
LW_FORWARD(int32_t, getDefaultNumOfDataCodewordColsOption, 0)
LW_FORWARD(int32_t, getDefaultRowHeightInModules, 0)
LW_FORWARD(int32_t, getDefaultModuleWidth, 0)
LW_FORWARD(int32_t, getDefaultDimensionsSpecificationOption, 0)
LW_FORWARD(int32_t, getDefaultQuietZoneInModules, 0)
#undef LW_FORWARD

std::shared_ptr<IPropertyEditor> clsBarcode2d::getPropertyEditor() {
    return m_symbology ? modPropertyEditor::getBarcode2dPropertyEditor() : nullptr;
}

// ---- Geometry ----

int32_t clsBarcode2d::getOrientation() const {
    // Worked out from the angle on each call, so there is no second value to keep in step when the
    // angle changes.
    return modAngle::getOrientationIndex(m_angle);
}

void clsBarcode2d::fitToStaticData() {
    adjustBounds(getStaticData());
}

// ---- Sizing and encoding ----

int32_t clsBarcode2d::calculateWidthInModules(bool withQuietZone) const {
    // The grid is read from this object's row and column counts, so with automatic rows the result
    // only fits the data after encodeSymbol has run.
    return m_symbology ? modBarcode2d::calculateWidthInModules(*this, *m_symbology, withQuietZone)
                       : 0;
}

int32_t clsBarcode2d::calculateHeightInModules(bool withQuietZone) const {
    return m_symbology ? modBarcode2d::calculateHeightInModules(*this, *m_symbology, withQuietZone)
                       : 0;
}

double clsBarcode2d::calculateWidth() const {
    // The quiet zone is counted here, as this is the width the box receives in fitToData;
    // calculateSymbolWidth leaves it out.
    return m_moduleWidth * calculateWidthInModules(true);
}

double clsBarcode2d::calculateSymbolWidth() const {
    return m_moduleWidth * calculateWidthInModules(false);
}

double clsBarcode2d::calculateHeight() const {
    // Uses getRowHeight and not the module width, because the height of one unit differs from the
    // module width when the symbol is fitted to its box.
    return getRowHeight() * calculateHeightInModules(true);
}

double clsBarcode2d::calculateSymbolHeight() const {
    return getRowHeight() * calculateHeightInModules(false);
}

QString clsBarcode2d::encodeSymbol(const QString &data) {
    // The members are handed over for the symbology to update as well as to read: the grid may
    // change, and a failure leaves its reason in m_errorMessage. An empty result means that the
    // data could not be encoded.
    if (!m_symbology) return {};
    return m_symbology->encodeSymbol(m_numOfDataCodewordRows, m_numOfDataCodewordCols,
                                     m_numOfDataCodewordColsOption, m_rowHeightInModules, data,
                                     m_errorMessage);
}

void clsBarcode2d::adjustBounds(const QString &data) {
    // For callers that need only the new box; the encoded modules are dropped.
    fitToData(data);
}

QString clsBarcode2d::fitToData(const QString &data) {
    // Encoding comes first because it settles the rows and columns that the calculations below
    // count. Measuring before it would size the box for the previous data.
    QString modules = encodeSymbol(data);
    if (m_dimensionsOption == 1) {
        const double widthModules = calculateWidthInModules(true);
        const double heightModules = calculateHeightInModules(true);
        // The limits for one module are scaled up to limits for the whole box. With 100 modules
        // across and module widths allowed from 10 to 50, the box is held between 1000 and 5000.
        const int32_t minimumWidth =
            modNumericHandler::roundSaturated(widthModules * getMinimumModuleWidth());
        const int32_t maximumWidth =
            modNumericHandler::roundSaturated(widthModules * getMaximumModuleWidth());
        const int32_t minimumHeight =
            modNumericHandler::roundSaturated(heightModules * getMinimumRowHeight());
        const int32_t maximumHeight =
            modNumericHandler::roundSaturated(getMaximumRowHeight() * heightModules);
        // The box is limited before it is divided into modules, so the sizes taken from it start
        // out within the symbology's range.
        m_box.setWidth(std::min(std::max(m_box.getWidth(), minimumWidth), maximumWidth));
        m_box.setHeight(std::min(std::max(m_box.getHeight(), minimumHeight), maximumHeight));
        // A grid of no modules (a failed first encoding) has no size a module: the sizes stay.
        const double moduleWidth = widthModules > 0 ? m_box.getWidth() / widthModules : 0;
        // Module values are square: rows as high as modules are wide.
        if (getBarcodeRenderType() == 1) {
            // The square case takes the row height from the width alone, so the height of the box
            // has no say in it and is replaced below.
            if (widthModules > 0) setRowHeight(moduleWidth);
        } else if (heightModules > 0) {
            // Here the rows are stretched or squeezed to fill the height of the box, independently
            // of the module width.
            setRowHeight(m_box.getHeight() / heightModules);
        }
        if (widthModules > 0) setModuleWidth(moduleWidth);
    }
    // The box is set again from the rounded sizes, in both modes. A box 2000 wide with 90 modules
    // gives 22.2, kept as 22, so the box becomes 22 x 90 = 1980; a second fit of the same data
    // finds 22 again.
    m_box.setWidth(modNumericHandler::roundSaturated(calculateWidth()));
    m_box.setHeight(modNumericHandler::roundSaturated(calculateHeight()));
    return modules;
}

std::vector<std::vector<uint8_t>> clsBarcode2d::getModuleRows(const QString &data) {
    if (!m_symbology) return {};
    // The encoding runs before getModuleRows is entered, so the grid read there through this
    // object already belongs to the data. The box is not fitted.
    return modBarcode2d::getModuleRows(*this, *m_symbology, encodeSymbol(data));
}

// ---- Variable data ----

QString clsBarcode2d::getStaticData() const {
    return m_variableData->getStaticData();
}

void clsBarcode2d::setVariableData(const clsVariableData *data) {
    // The content is copied into the variable data already held, never the pointer, so parts
    // handed out earlier still belong to this barcode. Null resets the content to that of a new
    // object.
    if (data)
        m_variableData->assignObject(*data);
    else
        m_variableData->assignObject(clsVariableData());
}

clsSerializedData *clsBarcode2d::getSerialDataProperties() {
    return m_variableData->getSerialDataProperties();
}

clsPromptedData *clsBarcode2d::getPromptedDataPropertiesObject() {
    // The value typed at print time is checked against this symbol.
    m_variableData->getPromptedDataProperties()->setValueCheck(m_promptCheck);
    // The check is put in place on every request, so whoever obtains the prompted data through
    // this class gets it with the check attached.
    return m_variableData->getPromptedDataProperties();
}

std::shared_ptr<IPersistentObject> clsBarcode2d::getPromptedDataProperties() {
    // Shared with the variable data that holds it.
    return std::shared_ptr<IPersistentObject>(m_variableData, getPromptedDataPropertiesObject());
}

QString clsBarcode2d::whyNotEncodable(const QString &data) const {
    // An empty answer means that there is nothing to object to, and empty data counts as such.
    if (data.isEmpty() || !m_symbology) return {};
    // Encoding sets the grid and the symbology's choices: a copy is encoded.
    clsBarcode2d probe;
    // The copy takes over the settings and the symbology's own choices but not the stored message,
    // so a reason found afterwards comes from this encoding. This object's grid and message stay
    // as they were.
    probe.assignObject(*this);
    if (!probe.encodeSymbol(data).isEmpty()) return {};
    // The symbology's reason is translated only here; a failure without a reason still gives a
    // text, because an empty one would read as success.
    return probe.m_errorMessage.isEmpty() ? modMessages::getNoReasonGivenText()
                                          : modL10::localizeString(probe.m_errorMessage);
}

bool clsBarcode2d::isAutoGenerated() {
    return m_variableData->isAutoGenerated();
}
bool clsBarcode2d::isSerialized() {
    return m_variableData->isSerialized();
}
bool clsBarcode2d::needsSerialUpdate(int32_t sequencePosition) {
    return m_variableData->getSerialDataProperties()->needsUpdate(sequencePosition);
}
bool clsBarcode2d::isLinkedWithDB(const clsDBSettings *settings) {
    // The temporary that owns the records lasts until the whole call has ended, so the raw pointer
    // stays valid while it is used.
    return m_variableData->isLinkedWithDB(modDBRecords::getPrintingRecordsOf(settings).get());
}
bool clsBarcode2d::containsDBField(const QString &fieldName) {
    return m_variableData->containsDBField(fieldName);
}
bool clsBarcode2d::containsAnyDBField() {
    return m_variableData->containsAnyDBField();
}
bool clsBarcode2d::requiresPrompting() {
    return m_variableData->requiresPrompting();
}

// ---- Properties of the property panel ----

bool clsBarcode2d::setProperty(int32_t propertyId, const QVariant &value) {
    // The result tells whether something was changed or done: setting the colour or angle that is
    // already there returns false, and so does an unknown id.
    switch (propertyId) {
    case 0:
    case 1: {
        const int32_t color = value.toInt();
        // A reference picks the member, so both colours share one comparison and one assignment.
        int32_t &field = propertyId == 0 ? m_foreColor : m_backColor;
        if (color == field) return false;
        field = color;
        return true;
    }
    case 5: {
        const double angle = value.toDouble();
        if (angle == m_angle) return false;
        m_angle = angle;
        return true;
    }
    case clsVariableData::kAdvanceSerialStart:
        return m_variableData->setProperty(propertyId, value);
    // An action and not a value: the argument is ignored and the box is fitted to the static data,
    // which always counts as a change.
    case 11:
        adjustBounds(getStaticData());
        return true;
    default:
        return false;
    }
}

QVariant clsBarcode2d::getProperty(int32_t propertyId) {
    switch (propertyId) {
    case 0:
        return m_foreColor;
    case 1:
        return m_backColor;
    case 5:
        return m_angle;
    case 8:
        return int32_t(0);
    default:
        // An id that is not handled gives a variant holding false, not an invalid one, so isValid
        // does not tell callers whether the id is known.
        return false;
    }
}

bool clsBarcode2d::isPropertyEditable(int32_t propertyId) {
    // Id 11 falls to the default although setProperty accepts it, as it triggers a fit and has no
    // value to edit.
    switch (propertyId) {
    case 0:
    case 1:
    case 5:
        return true;
    case clsVariableData::kAdvanceSerialStart:
        return m_variableData->isPropertyEditable(propertyId);
    default:
        return false;
    }
}

// ---- Drawing ----

bool clsBarcode2d::drawBackground(devices::Surface *device) const {
    // Nothing is painted for the reserved colour, and that counts as success.
    if (m_backColor == modColor::reservedColor) return true; // transparent
    const clsBoundingBox d = computeDisplayBox();
    // The box covers its inclusive right and bottom edges.
    const auto color = uint32_t(m_backColor);
    // The rectangle takes its right and bottom edges as exclusive, hence the added 1: a box from 0
    // to 99 is passed as 0 to 100. The sum is made in 64 bits because 1 added to the largest
    // 32-bit value would overflow.
    return modGraphics::lbwRectangle(
        device, d.getXMin(), d.getYMin(), modNumericHandler::saturate32(int64_t(d.getXMax()) + 1),
        modNumericHandler::saturate32(int64_t(d.getYMax()) + 1), 0, 0, color, 0, color);
}

void clsBarcode2d::draw(clsDrawContext *context) {
    if (!context) return;
    // The data depends on the context, so the symbol and its box may change from one label to the
    // next. Empty data draws nothing and is not reported.
    const QString data = m_variableData->getData(*context);
    if (data.isEmpty()) return;
    const std::shared_ptr<devices::Surface> device = context->getDeviceInfo()->getDrawDevice();
    // Encoded once: encoding is repeatable, so the symbol the box was fitted to is the one a
    // second encoding would give.
    const QString modules = fitToData(data);
    // Data the symbology cannot carry (too long for the symbol, say) leaves the label without
    // its symbol: a print run is told why, as for a linear barcode. The reason stays stored.
    if (modules.isEmpty() && context->getDrawMode() == 1)
        modBarcodeData::reportNotPrinted(*context, *m_variableData,
                                         m_errorMessage.isEmpty()
                                             ? modMessages::getNoReasonGivenText()
                                             : modL10::localizeString(m_errorMessage));
    // A printed symbol goes out whole, on every printer: one the label's edge would cut (a
    // symbol grown with its data past the label) is not printed, and the run is told why.
    if (context->getDrawMode() == 1 && !modules.isEmpty() && m_symbology && device &&
        modBarcodeData::isCutByLabel(*context, *device,
                                     modBarcode2d::getSymbolArea(*device, *this, *m_symbology))) {
        // The area tested comes from the grid and sizes that fitToData has just set, so this test
        // cannot move ahead of the fit.
        modBarcodeData::reportNotPrinted(*context, *m_variableData,
                                         modMessages::getBarcodeCutByLabelReason());
        return;
    }
    // Both reports above come before this branch, so they reach thermal printers as well. The
    // drawing receives this barcode itself, already fitted, and nothing is painted on the surface
    // afterwards.
    if (context->isThermalPrinter()) {
        if (IThermalDrawing *thermal = modThermalDrawing::get())
            thermal->drawBarcode2d(context, this);
        return;
    }
    // Tested only now because the thermal branch does not paint on the surface.
    if (!device) return;
    {
        // The background and the modules over it are written in one pass on a picture.
        gdi::Dc::GroundScope ground(device->dc());
        // The order matters: a background filled after the modules would cover them.
        drawBackground(device.get());
        if (m_symbology) modBarcode2d::drawSymbol(device.get(), *this, *m_symbology, modules);
    }
    // Done last, so the token box lies over the finished symbol, and only in draw mode 0, never in
    // a print run.
    if (context->getDrawMode() == 0)
        modGraphics::lbwDrawTokenBox(device.get(), computeDisplayBox(), m_angle,
                                     m_variableData->getTokenString(), uint32_t(m_foreColor),
                                     false);
}

void clsBarcode2d::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto picture = context->getDeviceInfo()->getPicDevice();
    if (!picture) return;
    const QString token = m_variableData->getTokenString();
    // The thumbnail is text, not an encoded symbol: the token string if there is one, otherwise
    // the static data in the barcode's fore colour.
    if (token.isEmpty()) {
        picture->setForeColor(uint32_t(m_foreColor));
        picture->print(picture->scaleLeft(), picture->scaleTop(), getStaticData());
    } else {
        picture->print(picture->scaleLeft(), picture->scaleTop(), token);
    }
}

// ---- Persistence ----

void clsBarcode2d::assignObject(const clsBarcode2d &other) {
    // Without this test a self-copy would lose its values, since setCodeType resets several of
    // them before the loop reads them.
    if (&other == this) return;
    m_box.setBounds(other.getLeft(), other.getTop(), other.getWidth(), other.getHeight());
    // Creates a new symbology of the source's type, so the two barcodes do not share one, and
    // provides the limits for the setters in the loop.
    setCodeType(other.m_codeType);
    for (const Value &v : kValues) v.set(*this, v.get(other));
    // The rows the symbol was last fitted to: the automatic option set after them clears them.
    m_numOfDataCodewordRows = other.m_numOfDataCodewordRows;
    // Follows setCodeType, which would otherwise discard these choices along with the old
    // symbology.
    if (m_symbology && other.m_symbology) m_symbology->assignBarcodeObject(*other.m_symbology);
    m_variableData->assignObject(*other.m_variableData);
}

bool clsBarcode2d::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsBarcode2d *>(&other);
    // An object of another class is refused before anything has been changed.
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsBarcode2d::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    QString content = m_box.writeObject() + crlf;
    content += writeTaggedValue(u"CodeType", int(m_codeType));
    // The flag selects the overload: module width and angle are written as double, the rest as
    // int, which loses nothing because their getters give whole 32-bit values.
    for (const Value &v : kValues)
        content += v.isFloat ? writeTaggedValue(v.key, v.get(*this))
                             : writeTaggedValue(v.key, int(v.get(*this)));
    content += m_variableData->writeObject() + crlf;
    content += (m_symbology ? m_symbology->writeObject() : QString()) + crlf;
    return writeTaggedObject(getSaveTag(), content);
}

std::vector<modEnumeratedFields::Field> clsBarcode2d::getEnumeratedFields() const {
    // The variable data's fields are joined to this table because its record is nested inside this
    // one.
    return modEnumeratedFields::joined({kBarcode2dFields, clsVariableData::enumeratedFields()});
}

bool clsBarcode2d::readObject(const QString &buffer) {
    using namespace modStringHandler;
    m_box.readObject(readTaggedVariant(buffer, m_box.getSaveTag()).toString());
    // The type is read ahead of the other values because setCodeType resets some of them and
    // decides the limits for the rest. It starts at 0, so PDF417 is the type when no other is
    // read.
    int32_t type = 0;
    modEnumeratedFields::read(buffer, kBarcode2dFields[0], type);
    setCodeType(type);
    for (const Value &v : kValues) {
        // Values listed in kBarcode2dFields are read through their field entry, which carries the
        // range 0 to 1; the others are read as plain numbers.
        if (const modEnumeratedFields::Field *field = enumeratedField(v.key)) {
            int32_t option = 0; // what a missing element reads as
            modEnumeratedFields::read(buffer, *field, option);
            v.set(*this, option);
        } else {
            // Text that is not a number becomes 0, and the setter then raises it to the minimum
            // where there is one.
            v.set(*this, readTaggedValue(buffer, v.key).toDouble());
        }
    }
    m_variableData->readObject(readTaggedObjectText(buffer, m_variableData->getSaveTag()));
    if (m_symbology) {
        // The tag comes from the symbology chosen by the code type above, so only the element
        // belonging to that type is looked for.
        const QString tag = m_symbology->getSaveTag();
        const QVariant element = readTaggedVariant(buffer, tag);
        // Called even when the element is missing, with empty text, so that the symbology does not
        // silently skip its reading step.
        m_symbology->readObject(element.isValid() ? element.toString() : QString());
    }
    return true;
}
