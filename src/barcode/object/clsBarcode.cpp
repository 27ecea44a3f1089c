/*
 * Keeps one barcode of a label: its box, its code type with the symbology object that answers for
 * it, its properties and its variable data. Choosing a code type resets the dependent settings to
 * the symbology's defaults, so copying and reading set the type first and put the stored values
 * over it. Sizing turns the symbology's module count into a box in mils. Drawing fetches the data,
 * fits the box to them and then hands the symbol to the thermal writer or to the symbology; a
 * print run is first checked for data, printer dots and label edge.
 */
#include "clsBarcode.h"

#include "clsHRTextProperties.h"
#include "foundation/modNumericHandler.h"
#include "modBarcodeData.h"
#include "modBarcodeSymbologies.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcode.h"
#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/IThermalDrawing.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modAngle.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "objects/IDBRecords.h"
#include "objects/clsVariableData.h"
#include "objects/modDBRecords.h"
#include "objects/modPropertyEditor.h"
#include "platform/devices/Surface.h"
#include "text/modMessages.h"

#include <QRect>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {
// Code types that need their own treatment below. The same numbers are written to label files
// under CodeType, so changing one would turn stored barcodes into another symbology.
constexpr int32_t kUpcA = 0;
constexpr int32_t kPostnet = 1;
constexpr int32_t kEan13 = 2;
constexpr int32_t kIsbn = 3;
constexpr int32_t kIssn = 4;
constexpr int32_t kUpcE = 13;
constexpr int32_t kEan8 = 17;
constexpr int32_t kUcc128 = 12;
constexpr int32_t kLastCodeType = 18; // the code types of modBarcodeSymbologies::createSymbology

constexpr modEnumeratedFields::Field kBarcodeFields[] = {
    {u"Barcode", u"CodeType", kUpcA, kLastCodeType},
};

} // namespace

// setCodeType writes to the properties and the variable data, so both have to exist before the
// body runs. The prompt check holds this barcode's address, which is why it is made for each
// object and assignObject leaves it out.
clsBarcode::clsBarcode()
    : m_variableData(std::make_shared<clsVariableData>()),
      m_properties(std::make_shared<clsBarcodeProperties>()),
      m_promptCheck(std::make_shared<const clsPromptedData::ValueCheck>(
          [this](const QString &value) { return modBarcodeData::whyNotEncodable(*this, value); })) {
    setCodeType(modDefaults::getDefaultBarcodeType());
    m_box.setWidth(1500);
    m_box.setHeight(1000);
}

clsBarcode::~clsBarcode() = default;

// ---- Symbology ----

void clsBarcode::setCodeType(int32_t codeType) {
    // Puts the settings that depend on the symbology back to its defaults, even when the code type
    // is the one already set. A caller that wants other values has to set them after this call, as
    // assignObject and readObject do.
    m_codeType = codeType;
    // The object is swapped before the lines below ask for its answers. When createSymbology gives
    // none, the one held so far stays and goes on answering.
    if (auto symbology = modBarcodeSymbologies::createSymbology(codeType))
        m_symbology = std::move(symbology);
    clsHRTextProperties &hr = m_properties->getHRTextProperties();
    if (isCheckDigitAvailable()) {
        includeCheckDigit(isCheckDigitPresentByDefault());
        // Both must hold: a check digit that is present by default but not part of the readable
        // text goes into the bars without being shown.
        hr.setShowCheckdigit(isCheckDigitPresentByDefault() && isCheckDigitIncludedInHRText());
    } else {
        includeCheckDigit(false);
        hr.setShowCheckdigit(false);
    }
    hr.setShowStartStopBit(isShowStartStopBitInHRTextAvailable());
    hr.setTextAlignment(getDefaultTextAlignment());
    hr.setTextPlacement(getDefaultTextPlacement());
    hr.setTextStyle(getDefaultTextStyle());
    // Comes last because the symbology is handed the properties that were reset above.
    m_variableData->setDefaultData(getDefaultData());
}

bool clsBarcode::isCheckDigitIncluded() const {
    // The stored flag counts only where the check digit is optional. A symbology that requires one
    // gives true even with the flag off, and one without a check digit gives false even with the
    // flag on.
    if (!isCheckDigitAvailable()) return false;
    return isCheckDigitOptional() ? m_includeCheckDigit : true;
}

// Covers UPC-A, EAN-13, ISBN, ISSN, UPC-E and EAN-8, in the order of the cases. eanUpc in
// getMinimumHeight is narrower, as it leaves out ISBN and ISSN.
bool clsBarcode::isEan13Type() const {
    switch (m_codeType) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 13:
    case 17:
        return true;
    default:
        return false;
    }
}

// Each of these methods hands the question to the symbology and answers false while there is none,
// so callers need no null check.
#define LW_FORWARD_BOOL(name)                                                                      \
    bool clsBarcode::name() const {                                                                \
        return m_symbology && m_symbology->name();                                                 \
    }
LW_FORWARD_BOOL(isCheckDigitAvailable)
LW_FORWARD_BOOL(isCheckDigitIncludedInHRText)
LW_FORWARD_BOOL(isCheckDigitOptional)
LW_FORWARD_BOOL(isCheckDigitPresentByDefault)
LW_FORWARD_BOOL(isSeparatorCharacterPresent)
LW_FORWARD_BOOL(isShowCheckDigitInHRTextAvailable)
LW_FORWARD_BOOL(isShowStartStopBitInHRTextAvailable)
LW_FORWARD_BOOL(isTextStyleAvailable)
LW_FORWARD_BOOL(isTextPlacementAvailable)
LW_FORWARD_BOOL(isTextAlignmentAvailableForExtendedStyle)
LW_FORWARD_BOOL(isBarRatioAllowed)
LW_FORWARD_BOOL(isBarWidthConstant)
LW_FORWARD_BOOL(isBarHeightConstant)
#undef LW_FORWARD_BOOL

int32_t clsBarcode::getDefaultTextAlignment() const {
    return m_symbology ? m_symbology->getDefaultTextAlignment() : 0;
}
int32_t clsBarcode::getDefaultTextPlacement() const {
    return m_symbology ? m_symbology->getDefaultTextPlacement() : 0;
}
int32_t clsBarcode::getDefaultTextStyle() const {
    return m_symbology ? m_symbology->getDefaultTextStyle() : 0;
}
QString clsBarcode::getBarcodeIdentifier() const {
    return m_symbology ? m_symbology->getBarcodeIdentifier() : QString();
}
QString clsBarcode::getCheckDigit(const QString &data) const {
    // The symbology expects refined data here, so data as typed are reduced first.
    return m_symbology ? m_symbology->getCheckDigit(getRefinedData(data)) : QString();
}
QString clsBarcode::getDefaultData() const {
    return m_symbology ? m_symbology->getDefaultData(*m_properties) : QString();
}
int32_t clsBarcode::getMinimumLengthOfCode() const {
    return m_symbology ? m_symbology->getMinimumLengthOfCode() : 0;
}
int32_t clsBarcode::getMaximumLengthOfCode() const {
    return m_symbology ? m_symbology->getMaximumLengthOfCode(*m_properties) : 0;
}
QString clsBarcode::getRefinedData(const QString &data) const {
    return m_symbology ? m_symbology->getRefinedData(data, *m_properties) : QString();
}
QString clsBarcode::getFormattedData(const QString &data, const QString &separator) const {
    return m_symbology ? m_symbology->getFormattedData(data, separator, *m_properties) : QString();
}

// ---- Geometry ----

int32_t clsBarcode::getOrientation() const {
    return modAngle::getOrientationIndex(m_properties->getAngle());
}

void clsBarcode::fitToStaticData() {
    fitSizeToData(getStaticData());
}

// ---- Sizing ----

int32_t clsBarcode::getTotalBars(const QString &data) const {
    // Passes isCheckDigitIncluded and not the stored flag, so a required check digit is counted
    // whatever the flag says.
    return m_symbology ? m_symbology->getTotalBarsInOriginalData(data, isCheckDigitIncluded(),
                                                                 *m_properties)
                       : 0;
}

int32_t clsBarcode::getMinimumWidth(const QString &data) const {
    return getTotalBars(data);
}

int32_t clsBarcode::getFixedWidth(const QString &data) const {
    const int64_t n = getTotalBars(data);
    // POSTNET ignores the bar width property: n bars of 20 mils have 25-mil gaps between them, so
    // 52 bars take 20 * 52 + 25 * 51 = 2315 mils. n is 64 bits wide to keep the products from
    // overflowing before they are saturated.
    if (m_codeType == kPostnet) return modNumericHandler::saturate32(20 * n + 25 * (n - 1));
    // A ratio symbology counts in fractions of a narrow bar, so the product is divided by the
    // denominator: 200 units at a bar width of 10 and a denominator of 2 give 200 * 10 / 2 = 1000
    // mils. For the others the denominator stays 1.
    int32_t numerator = 1, denominator = 1;
    if (isBarRatioAllowed())
        modBarcode::getBarRatioFraction(m_properties->getBarRatio(), numerator, denominator);
    return modNumericHandler::roundSaturated(double(n) * m_properties->getBarWidth() / denominator);
}

int32_t clsBarcode::getMinimumHeight() const {
    const clsHRTextProperties &hr = m_properties->getHRTextProperties();
    const int32_t bars = m_codeType == kPostnet ? 125 : 10;
    if (!hr.isTextDisplayed()) return bars;
    // Every text band the symbol draws is kept free of the bars: ISBN and ISSN draw their title
    // line on the other side of the bars, EAN and UPC their add-on's digits.
    const bool standardNumber = m_codeType == kIsbn || m_codeType == kIssn;
    const bool eanUpc =
        m_codeType == kUpcA || m_codeType == kEan13 || m_codeType == kUpcE || m_codeType == kEan8;
    const int32_t ext = m_properties->getEan13Ext();
    const int64_t bands = standardNumber || (eanUpc && (ext == 1 || ext == 2)) ? 2 : 1;
    // The extra 10 mils are added only with text. At a text height of 100, an ISBN needs 10 + 10 +
    // 2 * 100 = 220 mils, a symbol with one band 120 and a POSTNET 235.
    return modNumericHandler::saturate32(bars + 10 + bands * int64_t(hr.computeTextHeight()));
}

void clsBarcode::fitSizeToData(const QString &data) {
    // With a bar width option set, or a constant bar width, the width follows from the data and
    // can shrink as well as grow. Otherwise the box is kept and only widened where needed: 1500
    // mils stay as they are for 95 modules and become 2000 for 2000 modules.
    if (m_properties->getBarWidthOption() != 0 || isBarWidthConstant())
        m_box.setWidth(getFixedWidth(data));
    else
        m_box.setWidth(std::max(m_box.getWidth(), getMinimumWidth(data)));
    if (isBarHeightConstant())
        m_box.setHeight(getMinimumHeight());
    else
        m_box.setHeight(std::max(m_box.getHeight(), getMinimumHeight()));
}

// ---- Variable data ----

QString clsBarcode::getStaticData() const {
    return m_variableData->getStaticData();
}

void clsBarcode::setVariableData(const clsVariableData *data) {
    // Copies into the object already held, so m_variableData keeps pointing to the same one; null
    // gives it the contents of a new clsVariableData.
    if (data)
        m_variableData->assignObject(*data);
    else
        m_variableData->assignObject(clsVariableData());
}

clsSerializedData *clsBarcode::getSerialDataProperties() {
    return m_variableData->getSerialDataProperties();
}

// The check is set again at each request, so it is in place even after the variable data were
// assigned or read anew.
clsPromptedData *clsBarcode::getPromptedDataPropertiesObject() {
    // The value typed at print time is checked against this barcode's symbology.
    m_variableData->getPromptedDataProperties()->setValueCheck(m_promptCheck);
    return m_variableData->getPromptedDataProperties();
}

// The returned pointer shares ownership of the whole variable data while pointing at the prompted
// part. That part is therefore not deleted on its own, and the variable data outlive the barcode
// while a caller still holds the pointer.
std::shared_ptr<IPersistentObject> clsBarcode::getPromptedDataProperties() {
    // Shared with the variable data that holds it.
    return std::shared_ptr<IPersistentObject>(m_variableData, getPromptedDataPropertiesObject());
}

bool clsBarcode::isAutoGenerated() {
    return m_variableData->isAutoGenerated();
}
bool clsBarcode::isSerialized() {
    return m_variableData->isSerialized();
}
bool clsBarcode::needsSerialUpdate(int32_t sequencePosition) {
    return m_variableData->getSerialDataProperties()->needsUpdate(sequencePosition);
}
bool clsBarcode::isLinkedWithDB(const clsDBSettings *settings) {
    return m_variableData->isLinkedWithDB(modDBRecords::getPrintingRecordsOf(settings).get());
}
bool clsBarcode::containsDBField(const QString &fieldName) {
    return m_variableData->containsDBField(fieldName);
}
bool clsBarcode::containsAnyDBField() {
    return m_variableData->containsAnyDBField();
}
bool clsBarcode::requiresPrompting() {
    return m_variableData->requiresPrompting();
}

void clsBarcode::setBarcodeProperties(const clsBarcodeProperties *properties) {
    if (properties)
        m_properties->assignObject(*properties);
    else
        m_properties->assignObject(clsBarcodeProperties());
}

std::shared_ptr<IPropertyEditor> clsBarcode::getPropertyEditor() {
    return modPropertyEditor::getBarcodePropertyEditor();
}

// ---- Properties of the property panel ----

bool clsBarcode::setProperty(int32_t propertyId, const QVariant &value) {
    // An unchanged colour or angle gives false, while the font cases give true without comparing.
    switch (propertyId) {
    case 0:
    case 1: {
        const int32_t color = value.toInt();
        const bool fore = propertyId == 0;
        if (color == (fore ? int32_t(m_properties->getForeColor()) : m_properties->getBackColor()))
            return false;
        fore ? m_properties->setForeColor(color) : m_properties->setBackColor(color);
        return true;
    }
    case 5: {
        const double angle = value.toDouble();
        if (angle == m_properties->getAngle()) return false;
        m_properties->setAngle(angle);
        return true;
    }
    case 6:
        m_properties->getHRTextProperties().setFontSize(value.toFloat());
        return true;
    case 7:
        m_properties->getHRTextProperties().setFontName(value.toString());
        return true;
    case clsVariableData::kAdvanceSerialStart:
        return m_variableData->setProperty(propertyId, value);
    // An action, not a value: it refits the box to the static data and ignores the value passed
    // in.
    case 11:
        fitSizeToData(getStaticData());
        return true;
    default:
        return false;
    }
}

QVariant clsBarcode::getProperty(int32_t propertyId) {
    switch (propertyId) {
    case 0:
        return int32_t(m_properties->getForeColor());
    case 1:
        return m_properties->getBackColor();
    case 5:
        return m_properties->getAngle();
    case 6:
        return m_properties->getHRTextProperties().getFontSize();
    case 7:
        return m_properties->getHRTextProperties().getFontName();
    case 8:
        return int32_t(0);
    default:
        // An id without a case gives a QVariant that holds false, which is a valid one, so isValid
        // does not tell it apart.
        return false;
    }
}

bool clsBarcode::isPropertyEditable(int32_t propertyId) {
    switch (propertyId) {
    case 0:
    case 1:
    case 5:
        return true;
    case 6:
    case 7:
        // The font has no effect while the readable text is hidden, so it can be edited only when
        // the text is shown.
        return m_properties->getHRTextProperties().isTextDisplayed();
    case clsVariableData::kAdvanceSerialStart:
        return m_variableData->isPropertyEditable(propertyId);
    default:
        return false;
    }
}

// ---- Drawing ----

bool clsBarcode::drawBackground(devices::Surface *device) const {
    const int32_t back = m_properties->getBackColor();
    if (back == modColor::reservedColor) return true; // transparent
    const clsBoundingBox f = computeDisplayBox();
    // The box covers its inclusive right and bottom edges.
    return modGraphics::lbwRectangle(device, f.getXMin(), f.getYMin(),
                                     modNumericHandler::saturate32(int64_t(f.getXMax()) + 1),
                                     modNumericHandler::saturate32(int64_t(f.getYMax()) + 1), 0, 0,
                                     uint32_t(back), 0, uint32_t(back));
}

namespace {
// Empty when a symbol of that many modules prints in whole printer dots inside the barcode's
// box; else why not, in the user's language.
QString whyTooLongToPrint(const clsBarcode &barcode, clsDrawContext &context,
                          const devices::Surface *device, int32_t modules) {
    // The finer of the drawing's and the printer's dots: a picture the label is drawn into at
    // a lower resolution (one that only takes the label's values) refuses nothing the printer
    // prints whole.
    const std::shared_ptr<devices::Surface> printer = context.getDeviceInfo()->getPrinterObject();
    // On a quarter turn the modules follow one another down the device, so its vertical resolution
    // decides.
    const bool turned = modAngle::getOrientationIndex(barcode.getProperties().getAngle()) % 2 == 1;
    int32_t dpi = 0;
    for (const devices::Surface *dots :
         {device, static_cast<const devices::Surface *>(printer.get())})
        if (dots) dpi = std::max(dpi, turned ? dots->dpiY() : dots->dpiX());
    // Without a known resolution or without modules there is nothing to measure, and the symbol is
    // not refused.
    if (dpi <= 0 || modules <= 0) return {};
    const int32_t length = barcode.getWidth();
    if (modBarcode::fitsInPrinterDots(modules, length, dpi)) return {};
    return modMessages::getBarcodeTooLongReason(
        dpi, modules, modNumericHandler::saturate32(modBarcode::getLengthOfDots(modules, dpi)),
        length);
}

// The device pixels a symbol of that many modules covers, laid out as its bars are drawn: from
// the first module to the last (centred in the box, each module whole pixels), across the band
// of its bars; a POSTNET symbol its bars from the box's left edge. Empty without modules.
QRect getSymbolArea(devices::Surface &device, const clsBarcode &barcode, int32_t modules) {
    if (modules <= 0) return {};
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &text = properties.getHRTextProperties();
    const int32_t width = barcode.getWidth(), height = barcode.getHeight();
    const int32_t orientation = modAngle::getOrientationIndex(properties.getAngle());
    const int32_t textHeight = text.computeTextHeight();
    std::vector<modBarcode::DeviceBar> bars;
    if (barcode.getCodeType() == kPostnet) {
        // Full bars 20 mils wide on a 45-mil pitch, 125 mils high from the box's top.
        bars = modBarcode::getDeviceBars(&device, barcode.getLeft(), barcode.getTop(), width,
                                         height, QString(modules, u'4'), 0, 20, 125, 0, 0,
                                         textHeight, text.getTextPlacement(), orientation);
    } else {
        const int32_t m = modLinearSymbolDrawing::getModuleWidth(width, modules);
        const auto band = modLinearSymbolDrawing::getBarBand(height, text, textHeight);
        // One bar over every module: the span of the symbol's first bar to its last.
        bars = modBarcode::getDeviceBars(
            &device, barcode.getLeft(), barcode.getTop(), width, height, QString(modules, u'1'),
            modLinearSymbolDrawing::getLeftMargin(width, modules, m), m, band.bottom, band.top, 0,
            textHeight, text.getTextPlacement(), orientation);
    }
    QRect area;
    // DeviceBar ends one past its last pixel while both corner points of a QRect lie inside it,
    // hence the - 1: a bar from 10 to 13 covers pixels 10, 11 and 12. Bars without extent are left
    // out.
    for (const modBarcode::DeviceBar &bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            area |= QRect(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1));
    return area;
}

} // namespace

void clsBarcode::draw(clsDrawContext *context) {
    if (!context || !m_symbology) return;
    const QString data = m_variableData->getData(*context);
    if (data.isEmpty()) return;
    // A printed symbol never carries other data than given: data the symbology cannot encode
    // as it stands draws nothing, and the print run is told why (also when nothing of it is
    // encodable).
    if (context->getDrawMode() == 1) {
        if (const QString reason = modBarcodeData::whyNotEncodable(*this, data);
            !reason.isEmpty()) {
            modBarcodeData::reportNotPrinted(*context, *m_variableData, reason);
            return;
        }
    }
    // Data that holds nothing the symbology encodes draws nothing at all.
    if (getRefinedData(data).isEmpty()) return;
    const std::shared_ptr<devices::Surface> device = context->getDeviceInfo()->getDrawDevice();
    // The box has to fit this data before anything measures it: whyTooLongToPrint takes its length
    // from getWidth, and getSymbolArea, the background and the bars are laid out in the same box.
    // The barcode itself is changed, so it keeps the new size after the draw.
    fitSizeToData(data);
    // A printed module is whole printer dots, at least one (modBarcode::getPrintedModuleDots):
    // a symbol whose modules cannot be one dot each inside its box is not printed, and the run
    // is told why, rather than printing a symbol no reader decodes; nor is one the label's edge
    // would cut. Both hold on every printer, a thermal printer's own command included (which
    // goes out as the drawn symbol where its bars would not fit, modEPL2::sendBarcode).
    if (context->getDrawMode() == 1) {
        const int32_t modules = getTotalBars(data);
        // The first reason found is the one reported. The edge test works in device pixels, so it
        // is skipped when there is no device.
        QString reason = whyTooLongToPrint(*this, *context, device.get(), modules);
        if (reason.isEmpty() && device &&
            modBarcodeData::isCutByLabel(*context, *device, getSymbolArea(*device, *this, modules)))
            reason = modMessages::getBarcodeCutByLabelReason();
        if (!reason.isEmpty()) {
            modBarcodeData::reportNotPrinted(*context, *m_variableData, reason);
            return;
        }
    }
    // The writer is given the whole barcode and decides how it goes out, so the surface drawing
    // below is not reached for a thermal printer, and a missing surface is tested only after this
    // branch.
    if (context->isThermalPrinter()) {
        if (IThermalDrawing *thermal = modThermalDrawing::get())
            thermal->drawBarcode(context, this);
        return;
    }
    if (!device) return;
    {
        // Only a drawing of the design lays out modules narrower than a pixel at their mils.
        const modBarcode::DesignViewScope view(device.get(), context->getDrawMode() == 0);
        // The background and the bars over it are written in one pass on a picture.
        gdi::Dc::GroundScope ground(device->dc());
        // The background goes first, as it fills the display box and would cover bars already
        // drawn. Both scopes end with this block, before the token is printed.
        drawBackground(device.get());
        if (!m_symbology->renderBarcode(device.get(), m_box.getX(), m_box.getY(), data, *this))
            return;
    }
    // The token is laid over the finished bars in the design only, so a printed symbol stays free
    // of it.
    if (context->getDrawMode() == 0)
        m_variableData->printTokenOnBarcode(device.get(), m_box.getX(), m_box.getY(),
                                            m_box.getWidth(), m_box.getHeight(), *m_properties);
}

void clsBarcode::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_properties->correctColors(oldMaskColor, newMaskColor);
}

void clsBarcode::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto picture = context->getDeviceInfo()->getPicDevice();
    if (!picture) return;
    // The thumbnail is text, not bars: the token string if there is one, otherwise what the
    // symbology can encode of the static data.
    QString text = m_variableData->getTokenString();
    if (text.isEmpty()) text = getRefinedData(getStaticData());
    picture->print(picture->scaleLeft(), picture->scaleTop(), text);
}

// ---- Persistence ----

void clsBarcode::assignObject(const clsBarcode &other) {
    if (&other == this) return;
    // The type goes first: setCodeType overwrites the text settings, the check digit flag and the
    // default data, and it makes the symbology object that the state of the other one is copied
    // into below.
    setCodeType(other.m_codeType);
    m_properties->assignObject(*other.m_properties);
    m_variableData->assignObject(*other.m_variableData);
    if (m_symbology && other.m_symbology) m_symbology->assignObject(*other.m_symbology);
    m_box.setBounds(other.getLeft(), other.getTop(), other.getWidth(), other.getHeight());
    includeCheckDigit(other.isCheckDigitIncluded());
}

bool clsBarcode::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsBarcode *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsBarcode::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    QString content = m_box.writeObject() + crlf;
    content += writeTaggedValue(u"CodeType", m_codeType);
    content += m_properties->writeObject() + crlf;
    // The effective value is written, so a required check digit is stored as true even when the
    // flag is off.
    content += writeTaggedBoolean(u"IncludeCheckDigit", isCheckDigitIncluded());
    content += m_variableData->writeObject() + crlf;
    content += (m_symbology ? m_symbology->writeObject() : QString()) + crlf;
    return writeTaggedObject(getSaveTag(), content);
}

bool clsBarcode::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    // No content under the save tag marks the first format. Its tags are renamed to the present
    // ones, so that the reads after this branch serve both formats.
    if (readTaggedString(text, getSaveTag()).isEmpty()) {
        // The first file format: pound tags, and the box as "height|width|x|y".
        text = replacePoundTags(text, u"COORDI", u"BoundingBox");
        text = replacePoundTags(text, u"BTYPE", u"CodeType");
        text = replacePoundTags(text, u"BAC", u"ShowOnlyPostnet");
        text = replacePoundTags(text, u"BCD", u"IncludeCheckDigit");
        // Has to follow the renaming, as it looks for the box under the new tag name.
        const R5Bounds bounds = ReadR5BoundsBetween(text, u"BoundingBox");
        m_box.setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    } else {
        m_box.readObject(readTaggedVariant(text, u"BoundingBox").toString());
    }
    // A record without a type (the oldest) holds a UPC-A.
    int32_t type = kUpcA;
    modEnumeratedFields::read(text, kBarcodeFields[0], type);
    // Must come before the reads below, which replace the defaults it sets with the stored
    // properties, check digit flag and data. Called later, it would wipe them out.
    setCodeType(type);
    m_properties->readObject(readTaggedObjectText(text, m_properties->getSaveTag()));
    includeCheckDigit(readTaggedBoolean(text, u"IncludeCheckDigit", false));
    m_variableData->readObject(readTaggedObjectText(text, m_variableData->getSaveTag()));
    if (m_symbology) {
        const QString tag = m_symbology->getSaveTag();
        // A symbology without a tag of its own is still called, with an invalid QVariant.
        m_symbology->readObject(tag.isEmpty() ? QVariant() : readTaggedVariant(text, tag));
    }
    // Needs both the type and the data, so it runs last. Only fixed data are converted, and data
    // that already start with a bracket are left alone, so reading a converted label again changes
    // nothing.
    if (m_codeType == kUcc128 && m_variableData->getDataSource() == clsVariableData::FixedSource &&
        !m_variableData->getFixedInputData().startsWith(u'('))
        m_variableData->setFixedInputData(
            convertLegacyUccData(m_variableData->getFixedInputData()));
    return true;
}

std::vector<modEnumeratedFields::Field> clsBarcode::getEnumeratedFields() const {
    std::vector<modEnumeratedFields::Field> fields =
        modEnumeratedFields::joined({kBarcodeFields, clsHRTextProperties::enumeratedFields(),
                                     clsVariableData::enumeratedFields()});
    // The symbology's own fields come last and depend on the current code type.
    if (m_symbology) {
        const auto own = m_symbology->getEnumeratedFields();
        fields.insert(fields.end(), own.begin(), own.end());
    }
    return fields;
}

QString clsBarcode::convertLegacyUccData(const QString &data) {
    // The part before the first dash becomes the bracketed identifier and only that dash is
    // dropped: 00-1234-5 turns into (00)1234-5, and 01 alone into (01). Empty data give the bare
    // (00).
    if (data.isEmpty()) return QStringLiteral("(00)");
    QStringList parts = data.split(u'-');
    const QString ai = parts.takeFirst();
    return u'(' + ai + u')' + parts.join(u'-');
}
