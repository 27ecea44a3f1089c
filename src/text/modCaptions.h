// Every caption the user interface composes at run time: window titles, progress lines, printer
// types and print settings, dialog modes, field and data type descriptions. Each returns its
// English text (the localisation key) in the chosen language, with the arguments filled in.
#pragma once
#include <QString>
#include <QVariant>

namespace modCaptions {
QString getPageOfCaption(int pageNumber, int pageCount);
QString getLabelOfCaption(int labelNumber, int labelCount);
QString getPreviewProgressCaption();
QString getPrintProgressCaption();
QString getSynchronizingPrinterCaption();
QString getSynchronizingCaption();
QString getSynchronizedCaption();
QString getPrintCaption();
QString getPrinterCaption();
QString getTypeCaption();
QString getLocationCaption();
QString getNoDBLinkedFieldsCaption();
QString getNoRecordsInLinkedTableCaption();
QString getZebraCardPrinterCaption();
QString getFargoCardPrinterCaption();
QString getUltraMagicardPrinterCaption();
QString getDatacardPrinterCaption();
QString getMaticaCardPrinterCaption();
QString getEvolisCardPrinterCaption();
QString getEPL2ThermalPrinterCaption();
QString getZPL2ThermalPrinterCaption();
QString getJavelinCardPrinterCaption();
QString getWindowsPrinterCaption();
QString getSendNativeCommandsCaption();
QString getSendBitmapCaption();
QString getSendInvertedBitmapCaption();
QString getSpoolEntireBatchCaption();
QString getSpoolEachPageCaption();
QString getAddTemplateCaption();
QString getAddCaption();
QString getAddDuplicateCaption();
QString getUpdateCaption();
QString getOkCaption();
QString getPageSetupCaption(const QString &productName);
QString getNoObjectsInLayerCaption(const QString &layerName);
QString getHorizontalSpacingCaption();
QString getVerticalSpacingCaption();
QString getMatchesFoundCaption(int numberMatches);
QString getDatabaseEditorCaption(const QString &dataSource);
QString getNoTablesPresentCaption();
QString getUnknownDatabaseErrorCaption();
QString getFieldManipulationNotSupportedCaption(const QString &dataSourceType);
QString getTextFieldTypeDescription();
QString getNumberFieldTypeDescription();
QString getTrueFalseFieldTypeDescription();
QString getDateTimeFieldTypeDescription();
QString getImageFieldTypeDescription();
QString getImageFileFieldTypeDescription();
QString getBinaryFileFieldTypeDescription();
QString getBarcodeFieldTypeDescription();
QString getFieldTypeNotSupportedDescription(const QString &typeName);
QString getCharTypeDescription();
QString getVarCharTypeDescription();
QString getLongVarCharTypeDescription();
QString getWCharTypeDescription();
QString getVarWCharTypeDescription();
QString getLongVarWCharTypeDescription();
QString getBSTRTypeDescription();
QString getGUIDTypeDescription();
QString getIDispatchTypeDescription();
QString getBooleanTypeDescription();
QString getCurrencyTypeDescription();
QString getDecimalTypeDescription();
QString getDoubleTypeDescription();
QString getIntegerTypeDescription();
QString getNumericTypeDescription();
QString getVarNumericTypeDescription();
QString getSingleTypeDescription();
QString getSmallIntTypeDescription();
QString getTinyIntTypeDescription();
QString getUnsignedBigIntTypeDescription();
QString getUnsignedIntTypeDescription();
QString getUnsignedSmallIntTypeDescription();
QString getUnsignedTinyIntTypeDescription();
QString getDateTypeDescription(const QString &exampleDate);
QString getDBDateTypeDescription();
QString getDBTimeTypeDescription();
QString getDBTimeStampTypeDescription();
QString getFileTimeTypeDescription();
QString getBigIntTypeDescription();
QString getBinaryTypeDescription();
QString getVarBinaryTypeDescription();
QString getLongVarBinaryTypeDescription();
QString getDataTypeNotSupportedDescription(const QString &typeName);
QString getPrintPreviewCaption(const QString &documentCaption);
QString getEditCaption(const QString &productName);
QString getDuplicateCaption(const QString &productName);
QString getCustomizeCaption(const QString &productName);
QString getAddRecordsToCaption(const QString &tableName);
QString getUpdateRecordInCaption(const QString &tableName);
QString getAddFieldToCaption(const QString &tableName);
QString getLayersOfCaption(const QString &documentCaption);

// "No Marks", "Dotted Marks", "Cross Marks", "Edge Marks" for the styles 0 to 3; an empty
// (null) value for any other style.
QVariant getCropMarksCaption(int cropMarkStyle);

// The English caption of a printer type (0 to 7, 10, and -1 for a Windows printer); empty for a
// code without a caption of its own. The printer-found message builds its key from it.
QString getPrinterTypeCaptionKey(int printerType);
} // namespace modCaptions
