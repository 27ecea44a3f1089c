/*
 * Ties the saved choices for a print job to a printer reached through modLBD. selectPrinter picks
 * the printer and loads its bin, paper, quality and type; the apply methods offer a value to the
 * printer and store it only when it is accepted. Paper and bin lists and the last paper's metrics
 * are fetched on first use and dropped when another printer is selected. Reading a record
 * therefore selects the printer first and applies the saved values after it, while assignObject
 * copies the values without calling selectPrinter.
 */
#include "print/clsPrinterSettings.h"

#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "platform/spooler/Spooler.h"
#include "print/PrintFields.h"

using print_detail::readTaggedInt;

clsPrinterSettings::clsPrinterSettings() {
    setDefaultValues();
}

void clsPrinterSettings::setDefaultValues() {
    // Selecting a printer loads its bin, paper, quality and type, which is why no defaults for
    // them are set here.
    selectPrinter(modLBD::lbdGetDefaultPrinterName());
    setPrintAsGraphics(modDefaults::getDefaultPrintAsGraphics());
    setPrintInverted(false);
    setCropMarks(0);
    setSpoolEachPage(modDefaults::getDefaultSpoolEachPage());
    setPrintSide(0);
    setXCaliberation(0);
    setYCaliberation(0);
    m_advanced = std::make_shared<clsAdvancedPrinterSettings>();
}

QStringList clsPrinterSettings::getPaperNames() {
    // Tests whether the list was fetched, not whether it is empty, so a printer without papers is
    // asked once. The three getters below work the same way.
    if (!m_paperNames) m_paperNames = modLBD::getPrinterPaperNames(m_printer);
    return *m_paperNames;
}

QStringList clsPrinterSettings::getPaperNumbers() {
    if (!m_paperNumbers) m_paperNumbers = modLBD::getPrinterPaperNumbers(m_printer);
    return *m_paperNumbers;
}

QStringList clsPrinterSettings::getBinNames() {
    if (!m_binNames) m_binNames = modLBD::getPrinterBinNames(m_printer);
    return *m_binNames;
}

QStringList clsPrinterSettings::getBinNumbers() {
    if (!m_binNumbers) m_binNumbers = modLBD::getPrinterBinNumbers(m_printer);
    return *m_binNumbers;
}

std::shared_ptr<clsPaperMetrics> clsPrinterSettings::getPaperMetrics(int16_t paperNumber) {
    // Only one record is kept: after paper 1, asking for 5 and then 1 again queries the printer
    // both times. A caller holding the replaced record keeps it alive through its shared pointer.
    if (m_paperMetrics && m_paperMetrics->paper_number() == paperNumber) return m_paperMetrics;
    m_paperMetrics =
        std::make_shared<clsPaperMetrics>(modLBD::getPrinterPaperMetrics(m_printer, paperNumber));
    return m_paperMetrics;
}

void clsPrinterSettings::setAdvancedPrinterSettings(
    std::shared_ptr<clsAdvancedPrinterSettings> settings) {
    // Null is ignored, because readObject and writeObject use m_advanced without a check. The
    // object given is shared with the caller, not copied.
    if (settings) m_advanced = std::move(settings);
}

bool clsPrinterSettings::selectPrinter(const QString &deviceName) {
    // A name equal to the stored one skips the reload below, so bin, paper, quality and type keep
    // their values.
    if (deviceName != m_printerName) {
        if (!modLBD::lbdSelectPrinter(m_printer, deviceName)) return false;
        // The installed name, which may differ in case from the one asked for. The stored
        // printer asked for in another case is no other printer: it keeps its values.
        const QString installed = modLBD::getDeviceName(m_printer);
        if (installed == m_printerName) return true;
        m_printerName = installed;
        m_binNumber = modLBD::getPrinterBinNumber(m_printer);
        m_paperNumber = int16_t(modLBD::getPrinterPaperNumber(m_printer));
        m_printQuality = modLBD::getPrinterQuality(m_printer);
        m_printerType = modLBD::lbdDetectPrinterType(m_printer);
        clearCachedLists();
        return true;
    }
    const auto current = spooler::currentPrinter();
    if (modLBD::getDeviceName(current) == deviceName) return true;
    return modLBD::lbdSelectPrinter(m_printer, deviceName);
}

int32_t clsPrinterSettings::getPrintDPI() const {
    return modLBD::getPrinterDPI(m_printer);
}

void clsPrinterSettings::synchronizeWithPrinter() {
    // Passing the stored name keeps the stored values from being reloaded. The printer is selected
    // before they are applied to it; a value it refuses stays stored.
    selectPrinter(m_printerName);
    applyBinNumber(m_binNumber);
    applyPaperNumber(m_paperNumber);
    applyPrintQuality(m_printQuality);
}

bool clsPrinterSettings::applyBinNumber(int32_t bin) {
    if (!modLBD::setPrinterBinNumber(m_printer, bin)) return false;
    m_binNumber = bin;
    return true;
}

bool clsPrinterSettings::applyPaperNumber(int32_t paper) {
    // Checked before the cast to 16 bits, which would turn 65537 into paper 1.
    if (paper < INT16_MIN || paper > INT16_MAX) return false;
    if (!modLBD::setPrinterPaperNumber(m_printer, int16_t(paper))) return false;
    m_paperNumber = paper;
    return true;
}

bool clsPrinterSettings::applyPrintQuality(int32_t quality) {
    if (!modLBD::setPrinterQuality(m_printer, quality)) return false;
    m_printQuality = quality;
    return true;
}

void clsPrinterSettings::clearCachedLists() {
    m_paperNames.reset();
    m_paperNumbers.reset();
    m_binNames.reset();
    m_binNumbers.reset();
    m_paperMetrics.reset();
}

void clsPrinterSettings::copyCachedLists(const clsPrinterSettings &other) {
    clearCachedLists();
    m_paperNames = other.getCachedPaperNames();
    m_paperNumbers = other.getCachedPaperNumbers();
    m_binNames = other.getCachedBinNames();
    m_binNumbers = other.getCachedBinNumbers();
    if (const auto metrics = other.getCachedPaperMetrics()) {
        // A separate record, so that a change to one object's metrics does not show in the other.
        m_paperMetrics = std::make_shared<clsPaperMetrics>();
        m_paperMetrics->assignObject(*metrics);
    }
}

void clsPrinterSettings::assignObject(const clsPrinterSettings &other) {
    // copyCachedLists clears this object's lists before it reads the other's, so copying an object
    // onto itself would lose them.
    if (&other == this) return;
    setPrinterObject(other.getPrinterObject());
    // Set directly, as selectPrinter could replace the copied values with the printer's own.
    m_printerName = other.getPrinterName();
    setBinNumber(other.getBinNumber());
    setPaperNumber(other.getPaperNumber());
    setPrintAsGraphics(other.getPrintAsGraphics());
    setPrintInverted(other.getPrintInverted());
    setCropMarks(other.getCropMarks());
    setSpoolEachPage(other.getSpoolEachPage());
    setPrintSide(other.getPrintSide());
    setXCaliberation(other.getXCaliberation());
    setYCaliberation(other.getYCaliberation());
    setPrintQuality(other.getPrintQuality());
    setPrinterType(other.getPrinterType());
    auto advanced = std::make_shared<clsAdvancedPrinterSettings>();
    advanced->assignObject(*other.getAdvancedPrinterSettings());
    m_advanced = advanced;
    copyCachedLists(other);
}

bool clsPrinterSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsPrinterSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsPrinterSettings::readObject(const QString &buffer) {
    using namespace modStringHandler;
    // Comes before the other elements, because a newly selected printer overwrites bin, paper,
    // quality and type. The result is kept for PrinterType below.
    const bool selected = selectPrinter(readTaggedString(buffer, u"PrinterName"));
    int32_t value = 0;
    // A missing bin reads as 0 and is still offered to the printer; when it is refused, the bin
    // held so far stays. PaperNumber and PrintQuality behave alike.
    if (readTaggedInt(buffer, u"BinNumber", value)) applyBinNumber(value);
    if (readTaggedInt(buffer, u"PaperNumber", value)) applyPaperNumber(value);
    readTaggedInt(buffer, u"CropMarks", m_cropMarks);
    readTaggedInt(buffer, u"PrintSide", m_printSide);
    setXCaliberation(readTaggedValue(buffer, u"XCaliberation").toDouble());
    setYCaliberation(readTaggedValue(buffer, u"YCaliberation").toDouble());
    // A missing flag reads as false, not as the modDefaults value a new object starts with.
    setPrintAsGraphics(readTaggedBoolean(buffer, u"PrintAsGraphics", false));
    setPrintInverted(readTaggedBoolean(buffer, u"PrintInverted", false));
    setSpoolEachPage(readTaggedBoolean(buffer, u"SpoolEachPage", false));
    if (readTaggedInt(buffer, u"PrintQuality", value)) applyPrintQuality(value);
    // 8 (no printer), or no type at all, keeps the type detected for the printer selected. The
    // stored type belongs to the stored printer: for any other printer it would choose the
    // wrong back end (an office queue sent raw EPL2), so the detected type stays.
    if (selected && readTaggedInt(buffer, u"PrinterType", value, modLBD::kNoPrinter) &&
        value != modLBD::kNoPrinter)
        setPrinterType(value);
    m_advanced->readObject(buffer);
    return true;
}

QString clsPrinterSettings::writeObject() const {
    using namespace modStringHandler;
    // Fetched lists and paper metrics are left out, since they can be asked of the printer again.
    const QString content =
        writeTaggedString(u"PrinterName", m_printerName) +
        writeTaggedValue(u"BinNumber", m_binNumber) +
        writeTaggedValue(u"PaperNumber", m_paperNumber) +
        writeTaggedValue(u"CropMarks", m_cropMarks) + writeTaggedValue(u"PrintSide", m_printSide) +
        writeTaggedValue(u"XCaliberation", m_xCaliberation) +
        writeTaggedValue(u"YCaliberation", m_yCaliberation) +
        writeTaggedBoolean(u"PrintAsGraphics", m_printAsGraphics) +
        writeTaggedBoolean(u"PrintInverted", m_printInverted) +
        writeTaggedBoolean(u"SpoolEachPage", m_spoolEachPage) +
        writeTaggedValue(u"PrintQuality", m_printQuality) +
        writeTaggedValue(u"PrinterType", m_printerType) + m_advanced->writeObject();
    return writeTaggedObject(getSaveTag(), content);
}
