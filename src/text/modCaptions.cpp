/*
 * Supplies the user interface's captions and descriptions as translated text. The English wording
 * itself is the lookup key: fixed texts go through modL10::localizeString, and texts with a value
 * carry the placeholder "{%s}" and go through modL10::localizeText together with that value.
 * Printer names take a detour, since one function maps a printer code to its English key and small
 * getters translate that key. Nothing is stored between calls, so the functions may be called in
 * any order. Rewording a literal changes its key, and the row in the localisation store has to
 * change with it.
 */
#include "modCaptions.h"

#include "modL10.h"

namespace modCaptions {
namespace {
// A caption joined from its English words, one blank and the placeholder: the whole phrase is
// the key, so a translation may put the value anywhere.
QString joined(const QString &words, const QString &value) {
    // The placeholder goes into the key and the value travels separately, so one store row serves
    // every value: words "Edit" with value "Badge" looks up "Edit {%s}", not "Edit Badge". The
    // blank is added here, so callers pass the words without a trailing one.
    return modL10::localizeText(words + QLatin1Char(' ') + QStringLiteral("{%s}"), value);
}
} // namespace

// Returns the English key, not a translation; the caller still has to pass it to
// modL10::localizeString, as the printer getters below do. Keeping the wording in this one switch
// means a caption found by code and one found by getter cannot drift apart.
QString getPrinterTypeCaptionKey(int printerType) {
    switch (printerType) {
    // The codes start at -1, so a caller cannot use that number to mean "no printer type".
    case -1:
        return QStringLiteral("Windows Compatible Printer");
    case 0:
        return QStringLiteral("Zebra / Eltron Card Printer");
    case 1:
        return QStringLiteral("Fargo Card Printer");
    case 2:
        return QStringLiteral("Ultra Magicard Card Printer");
    case 3:
        return QStringLiteral("Datacard Printer");
    case 4:
        return QStringLiteral("Matica Card Printer");
    case 5:
        return QStringLiteral("Evolis Card Printer");
    case 6:
        return QStringLiteral("Zebra / Eltron EPL2 Thermal Printer");
    case 7:
        return QStringLiteral("Zebra / Eltron ZPL2 Thermal Printer");
    // The codes are not contiguous: 8 and 9 have no entry and fall through to the default, so a
    // loop from -1 to 10 meets two empty keys.
    case 10:
        return QStringLiteral("Javelin Card Printer");
    default:
        // An unknown code gives a null QString rather than a substitute name, so a caller with an
        // arbitrary code should test isEmpty() before showing or translating it.
        return QString();
    }
}

// Both placeholders look the same, so only their order ties them to the arguments: page number
// first, count second. For page 2 of 5 the call passes 2, then 5, and a translation has to keep
// that order as well.
QString getPageOfCaption(int pageNumber, int pageCount) {
    return modL10::localizeText(QStringLiteral("Page {%s} of {%s}"), pageNumber, pageCount);
}
// Follows the same order rule as getPageOfCaption: the label number fills the first placeholder
// and the total the second.
QString getLabelOfCaption(int labelNumber, int labelCount) {
    return modL10::localizeText(QStringLiteral("Label {%s} of {%s}"), labelNumber, labelCount);
}
QString getPreviewProgressCaption() {
    return modL10::localizeString(QStringLiteral("Preview Progress"));
}
QString getPrintProgressCaption() {
    return modL10::localizeString(QStringLiteral("Print Progress"));
}
QString getSynchronizingPrinterCaption() {
    return modL10::localizeString(QStringLiteral("Synchronizing Printer"));
}
// The three dots are part of the key, so this text needs a store row of its own, apart from
// "Synchronized" and "Synchronizing Printer".
QString getSynchronizingCaption() {
    return modL10::localizeString(QStringLiteral("Synchronizing..."));
}
QString getSynchronizedCaption() {
    return modL10::localizeString(QStringLiteral("Synchronized"));
}
// The dash belongs to the key and no value is inserted here. getPrintPreviewCaption differs in
// that it has the document caption placed inside the translated phrase.
QString getPrintCaption() {
    return modL10::localizeString(QStringLiteral("Print -"));
}
// The colon is translated with the word, here and in the next two captions, so callers should not
// add another one.
QString getPrinterCaption() {
    return modL10::localizeString(QStringLiteral("Printer:"));
}
QString getTypeCaption() {
    return modL10::localizeString(QStringLiteral("Type:"));
}
QString getLocationCaption() {
    return modL10::localizeString(QStringLiteral("Location:"));
}
QString getNoDBLinkedFieldsCaption() {
    return modL10::localizeString(
        QStringLiteral("Document does not contain any db-linked fields."));
}
QString getNoRecordsInLinkedTableCaption() {
    return modL10::localizeString(
        QStringLiteral("There are no records present in the linked database table."));
}
// This getter and the nine after it pass a fixed code that the switch in getPrinterTypeCaptionKey
// handles, so none of them reaches its empty default. If a code is renumbered there, the matching
// getter has to follow.
QString getZebraCardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(0));
}
QString getFargoCardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(1));
}
QString getUltraMagicardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(2));
}
QString getDatacardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(3));
}
QString getMaticaCardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(4));
}
QString getEvolisCardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(5));
}
QString getEPL2ThermalPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(6));
}
QString getZPL2ThermalPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(7));
}
QString getJavelinCardPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(10));
}
// Uses code -1, the lowest one in the switch, although it stands last among the printer getters.
QString getWindowsPrinterCaption() {
    return modL10::localizeString(getPrinterTypeCaptionKey(-1));
}
QString getSendNativeCommandsCaption() {
    return modL10::localizeString(QStringLiteral("Send Native Commands"));
}
QString getSendBitmapCaption() {
    return modL10::localizeString(QStringLiteral("Send Bitmap"));
}
QString getSendInvertedBitmapCaption() {
    return modL10::localizeString(QStringLiteral("Send Inverted Bitmap"));
}
QString getSpoolEntireBatchCaption() {
    return modL10::localizeString(QStringLiteral("Spool Entire Batch"));
}
QString getSpoolEachPageCaption() {
    return modL10::localizeString(QStringLiteral("Spool Each Page"));
}
QString getAddTemplateCaption() {
    return modL10::localizeString(QStringLiteral("Add Template"));
}
QString getAddCaption() {
    return modL10::localizeString(QStringLiteral("Add"));
}
// Has the same key as getAddCaption, so both show one shared translation. Giving this button its
// own wording takes a different English text here.
QString getAddDuplicateCaption() {
    return modL10::localizeString(QStringLiteral("Add"));
}
QString getUpdateCaption() {
    return modL10::localizeString(QStringLiteral("Update"));
}
QString getOkCaption() {
    return modL10::localizeString(QStringLiteral("Ok"));
}
QString getPageSetupCaption(const QString &productName) {
    return modL10::localizeText(QStringLiteral("Page Setup: {%s}"), productName);
}
// The backslashes only escape the quotes for C++; the key holds plain quotation marks around the
// placeholder, and a translation supplies its own.
QString getNoObjectsInLayerCaption(const QString &layerName) {
    return modL10::localizeText(QStringLiteral("No objects present in layer \"{%s}\"."), layerName);
}
QString getHorizontalSpacingCaption() {
    return modL10::localizeString(QStringLiteral("Horizontal Spacing"));
}
QString getVerticalSpacingCaption() {
    return modL10::localizeString(QStringLiteral("Vertical Spacing"));
}
// The two blanks after the placeholder are part of the key; reducing them to one would make it a
// different key from the stored one.
QString getMatchesFoundCaption(int numberMatches) {
    return modL10::localizeText(QStringLiteral("{%s}  Matches found"), numberMatches);
}
QString getDatabaseEditorCaption(const QString &dataSource) {
    return modL10::localizeText(QStringLiteral("Database Editor - [ {%s} ]"), dataSource);
}
QString getNoTablesPresentCaption() {
    return modL10::localizeString(QStringLiteral("There are no tables present in the database."));
}
QString getUnknownDatabaseErrorCaption() {
    return modL10::localizeString(QStringLiteral(
        "An unknown error has occurred. Please check the database connection settings."));
}
QString getFieldManipulationNotSupportedCaption(const QString &dataSourceType) {
    return modL10::localizeText(
        QStringLiteral("Field manipulation is not supported for {%s} types."), dataSourceType);
}
QString getTextFieldTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A text string, such as a name, address, or phone number."));
}
QString getNumberFieldTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A numerical or currency value such as 1, 2.0, -3, or $30.00."));
}
QString getTrueFalseFieldTypeDescription() {
    return modL10::localizeString(QStringLiteral("A true or false value."));
}
QString getDateTimeFieldTypeDescription() {
    return modL10::localizeString(QStringLiteral("A date or time value."));
}
QString getImageFieldTypeDescription() {
    return modL10::localizeString(QStringLiteral("Image data such as a picture or photo."));
}
// Each doubled backslash is a single one in the key, so the text source for the store has to spell
// the path as c:\images\photo.gif.
QString getImageFileFieldTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A file path to an image file such as c:\\images\\photo.gif."));
}
QString getBinaryFileFieldTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A binary encoded file, typically an executable or non-text file."));
}
QString getBarcodeFieldTypeDescription() {
    return modL10::localizeString(QStringLiteral("A barcode value such as 04310009931,ID-4231."));
}
// The type name is inserted as the caller gives it; only the sentence around it is looked up.
// getDataTypeNotSupportedDescription uses the identical key, so the two share one translation.
QString getFieldTypeNotSupportedDescription(const QString &typeName) {
    return modL10::localizeText(QStringLiteral("{%s} is not supported."), typeName);
}
// The adjacent literals are joined by the compiler into one key without a line break. The same
// holds for the other split descriptions below, so where a literal is split does not matter, but
// the blanks at the seam do.
QString getCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A fixed length character string as specified by the size value. String "
                       "will be padded to specified size."));
}
QString getVarCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A variable length character string up to the specified size value.  String "
                       "will not be padded."));
}
QString getLongVarCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A variable length character string up to a data source-dependent length.  "
                       "String will not be padded."));
}
QString getWCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A Unicode fixed length character string as specified by the size "
                       "value.String will be padded to specified size."));
}
QString getVarWCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A Unicode variable length character string up to the specified size "
                       "value.String will not be padded."));
}
QString getLongVarWCharTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A Unicode variable length character string up to a data source-dependent "
                       "length.String will not be padded."));
}
QString getBSTRTypeDescription() {
    return modL10::localizeString(QStringLiteral("A null terminated Unicode character string."));
}
QString getGUIDTypeDescription() {
    return modL10::localizeString(QStringLiteral("A fixed-length globally unique identifier."));
}
QString getIDispatchTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A pointer to an IDispatch interface for an OLE object."));
}
QString getBooleanTypeDescription() {
    return modL10::localizeString(QStringLiteral("A boolean value, either true or false."));
}
QString getCurrencyTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("An 8-byte signed integer scaled by 10,000 representing a currency value "
                       "[-9.22e+15, +9.22e+14]."));
}
QString getDecimalTypeDescription() {
    return modL10::localizeString(QStringLiteral(
        "A signed numerical value such as 13.5609 whose precision is driver dependent."));
}
// 53 binary digits hold roughly 15 to 16 decimal ones, so the 13 digits of the example value fit.
QString getDoubleTypeDescription() {
    return modL10::localizeString(QStringLiteral(
        "A signed numeric value with a binary precision of at least 53, such as 13.56093456432."));
}
// The limits are rounded for display: 2^31 is 2,147,483,648, shown as 2.15e+9. The text is
// descriptive only, so no range check may be built on it.
QString getIntegerTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 4-byte signed integer [-2.15e+9, +2.15e+9]."));
}
// The wording equals that of getDecimalTypeDescription, so both types use one store row; changing
// only one of the literals splits them into two keys.
QString getNumericTypeDescription() {
    return modL10::localizeString(QStringLiteral(
        "A signed numerical value such as 13.5609 whose precision is driver dependent."));
}
QString getVarNumericTypeDescription() {
    return modL10::localizeString(QStringLiteral(
        "A variable length numerical value such as 13.5609 whose precision is driver dependent."));
}
QString getSingleTypeDescription() {
    return modL10::localizeString(QStringLiteral("A single-precision floating point value, such as "
                                                 "312.34 whose precision is driver dependent."));
}
QString getSmallIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 2-byte signed integer [-32768, +32767]."));
}
QString getTinyIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 1-byte signed integer [-128, +127]."));
}
// The upper limit is 2^64 - 1, about 1.845e+19, rounded to 1.85e+19.
QString getUnsignedBigIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 8-byte unsigned integer [0, +1.85e+19]."));
}
QString getUnsignedIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 4-byte unsigned integer [0, +4.29e+9]."));
}
QString getUnsignedSmallIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 2-byte unsigned integer [0, +65535]."));
}
QString getUnsignedTinyIntTypeDescription() {
    return modL10::localizeString(QStringLiteral("A 1-byte unsigned integer [0, +255]."));
}
// The caller supplies the example already formatted as text, so it can follow the user's date
// format while the key stays the same for every date.
QString getDateTypeDescription(const QString &exampleDate) {
    return modL10::localizeText(QStringLiteral("A date value such as {%s}."), exampleDate);
}
QString getDBDateTypeDescription() {
    return modL10::localizeString(QStringLiteral("A date value [yyyymmdd]."));
}
QString getDBTimeTypeDescription() {
    return modL10::localizeString(QStringLiteral("A time value [hhmmss]."));
}
// The square brackets are literal text showing the layout, not placeholders; only "{%s}" marks a
// value in these keys.
QString getDBTimeStampTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A date-time stamp [yyyymmddhhmmss + fraction in billionths]."));
}
// At 100 nanoseconds an interval, one second counts as 10,000,000.
QString getFileTimeTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("A 64-bit unsigned integer representing the number of 100-nanosecond "
                       "intervals since January 1, 1601."));
}
QString getBigIntTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("An 8-byte signed integer [-9.22e+18, +9.22e+18]."));
}
QString getBinaryTypeDescription() {
    return modL10::localizeString(QStringLiteral("Fixed length binary data as specified by size."));
}
QString getVarBinaryTypeDescription() {
    return modL10::localizeString(
        QStringLiteral("Variable length binary data up to a maximum length as specified by size."));
}
QString getLongVarBinaryTypeDescription() {
    return modL10::localizeString(QStringLiteral(
        "Variable length binary data up to a data source-dependent maximum length."));
}
QString getDataTypeNotSupportedDescription(const QString &typeName) {
    return modL10::localizeText(QStringLiteral("{%s} is not supported."), typeName);
}
// The words include the dash but no trailing blank, because joined adds it: the key becomes "Print
// Preview - {%s}".
QString getPrintPreviewCaption(const QString &documentCaption) {
    return joined(QStringLiteral("Print Preview -"), documentCaption);
}
QString getEditCaption(const QString &productName) {
    return joined(QStringLiteral("Edit"), productName);
}
QString getDuplicateCaption(const QString &productName) {
    return joined(QStringLiteral("Duplicate"), productName);
}
QString getCustomizeCaption(const QString &productName) {
    return joined(QStringLiteral("Customize"), productName);
}
// The parentheses are ordinary characters of the key "Add Record(s) to {%s}"; the text does not
// adapt to the number of records.
QString getAddRecordsToCaption(const QString &tableName) {
    return joined(QStringLiteral("Add Record(s) to"), tableName);
}
QString getUpdateRecordInCaption(const QString &tableName) {
    return joined(QStringLiteral("Update Record in"), tableName);
}
QString getAddFieldToCaption(const QString &tableName) {
    return joined(QStringLiteral("Add field to"), tableName);
}
QString getLayersOfCaption(const QString &documentCaption) {
    return joined(QStringLiteral("Layers of"), documentCaption);
}

// Returns a QVariant so that an unknown style can be told from a real caption. Styles 0 to 3 give
// a translated string, and 0 is a real choice with its own text, not a missing value.
QVariant getCropMarksCaption(int cropMarkStyle) {
    switch (cropMarkStyle) {
    case 0:
        return modL10::localizeString(QStringLiteral("No Marks"));
    case 1:
        return modL10::localizeString(QStringLiteral("Dotted Marks"));
    case 2:
        return modL10::localizeString(QStringLiteral("Cross Marks"));
    case 3:
        return modL10::localizeString(QStringLiteral("Edge Marks"));
    default:
        // The invalid QVariant answers isValid() with false, while toString() on it gives an empty
        // string, so a caller that converts straight away loses the difference.
        return QVariant();
    }
}
} // namespace modCaptions
