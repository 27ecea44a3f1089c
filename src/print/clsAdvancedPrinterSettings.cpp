/*
 * Keeps the option values of a label printer and carries them between objects and tagged text.
 * Construction fills in the defaults, writeObject stores each value under its key and readObject
 * looks the same keys up again. Codes are stored as given; reading checks only that a number fits
 * 32 bits.
 */
#include "print/clsAdvancedPrinterSettings.h"

#include "print/PrintFields.h"

using print_detail::readTaggedInt;

clsAdvancedPrinterSettings::clsAdvancedPrinterSettings() {
    setDefaultValues();
}

// The same defaults stand in readObject and in the header's initialisers. Change them together, so
// that a record without a key still reads like a new object.
void clsAdvancedPrinterSettings::setDefaultValues() {
    setThermalPrintMode(0);
    setThermalPageMode(0);
    setGapHeight(125);
    setPrintSpeed(1);
    setPrintDarkness(1);
    setPrintOrientation(0);
    setLabelCutter(0);
    setTapToPrint(false);
    setTopOfFormBackup(true);
}

void clsAdvancedPrinterSettings::assignObject(const clsAdvancedPrinterSettings &other) {
    setThermalPrintMode(other.getThermalPrintMode());
    setThermalPageMode(other.getThermalPageMode());
    setGapHeight(other.getGapHeight());
    setPrintSpeed(other.getPrintSpeed());
    setPrintDarkness(other.getPrintDarkness());
    setPrintOrientation(other.getPrintOrientation());
    setLabelCutter(other.getLabelCutter());
    setTapToPrint(other.getTapToPrint());
    setTopOfFormBackup(other.getTopOfFormBackup());
}

bool clsAdvancedPrinterSettings::assignObject(const IPersistentObject &other) {
    // An object of another class gives a null pointer here, and this one is left unchanged.
    const auto *source = dynamic_cast<const clsAdvancedPrinterSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsAdvancedPrinterSettings::readObject(const QString &buffer) {
    readTaggedInt(buffer, u"ThermalPrintMode", m_printMode, 0);
    readTaggedInt(buffer, u"ThermalPageMode", m_pageMode, 0);
    // A missing or empty element gives 125. A number beyond 32 bits leaves the field as it was,
    // and reading goes on with the next key.
    readTaggedInt(buffer, u"GapHeight", m_gapHeight, 125);
    readTaggedInt(buffer, u"PrintSpeed", m_speed, 1);
    readTaggedInt(buffer, u"PrintDarkness", m_darkness, 1);
    readTaggedInt(buffer, u"PrintOrientation", m_orientation, 0);
    readTaggedInt(buffer, u"LabelCutter", m_cutter, 0);
    setTapToPrint(modStringHandler::readTaggedBoolean(buffer, u"TapToPrint", false));
    setTopOfFormBackup(modStringHandler::readTaggedBoolean(buffer, u"TopOfFormBackup", true));
    return true;
}

QString clsAdvancedPrinterSettings::writeObject() const {
    using namespace modStringHandler;
    // readObject may be handed the whole printer block, so a key added here must differ from those
    // clsPrinterSettings writes.
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"ThermalPrintMode", m_printMode) +
                                 writeTaggedValue(u"ThermalPageMode", m_pageMode) +
                                 writeTaggedValue(u"GapHeight", m_gapHeight) +
                                 writeTaggedValue(u"PrintSpeed", m_speed) +
                                 writeTaggedValue(u"PrintDarkness", m_darkness) +
                                 writeTaggedValue(u"PrintOrientation", m_orientation) +
                                 writeTaggedValue(u"LabelCutter", m_cutter) +
                                 writeTaggedBoolean(u"TapToPrint", m_tapToPrint) +
                                 writeTaggedBoolean(u"TopOfFormBackup", m_topOfFormBackup));
}
