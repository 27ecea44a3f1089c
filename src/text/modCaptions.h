// Every caption the user interface composes at run time: window titles, progress lines, printer
// types and print settings, dialog modes, field and data type descriptions. Each returns its
// English text (the localisation key) in the chosen language, with the arguments filled in.
#pragma once
#include "ProcedureList.h"

#include <QString>
#include <QVariant>

namespace modCaptions {
// Every procedure of the module, as X(result, name, (parameters)): the declarations below
// and the store check that calls each of them are made from this one list.
#define LW_CAPTIONS_PROCEDURES(X)                                                                  \
    X(QString, getPageOfCaption, (int pageNumber, int pageCount))                                  \
    X(QString, getLabelOfCaption, (int labelNumber, int labelCount))                               \
    X(QString, getPreviewProgressCaption, ())                                                      \
    X(QString, getPrintProgressCaption, ())                                                        \
    X(QString, getSynchronizingPrinterCaption, ())                                                 \
    X(QString, getSynchronizingCaption, ())                                                        \
    X(QString, getSynchronizedCaption, ())                                                         \
    X(QString, getPrintCaption, ())                                                                \
    X(QString, getPrinterCaption, ())                                                              \
    X(QString, getTypeCaption, ())                                                                 \
    X(QString, getLocationCaption, ())                                                             \
    X(QString, getNoDBLinkedFieldsCaption, ())                                                     \
    X(QString, getNoRecordsInLinkedTableCaption, ())                                               \
    X(QString, getZebraCardPrinterCaption, ())                                                     \
    X(QString, getFargoCardPrinterCaption, ())                                                     \
    X(QString, getUltraMagicardPrinterCaption, ())                                                 \
    X(QString, getDatacardPrinterCaption, ())                                                      \
    X(QString, getMaticaCardPrinterCaption, ())                                                    \
    X(QString, getEvolisCardPrinterCaption, ())                                                    \
    X(QString, getEPL2ThermalPrinterCaption, ())                                                   \
    X(QString, getZPL2ThermalPrinterCaption, ())                                                   \
    X(QString, getJavelinCardPrinterCaption, ())                                                   \
    X(QString, getWindowsPrinterCaption, ())                                                       \
    X(QString, getSendNativeCommandsCaption, ())                                                   \
    X(QString, getSendBitmapCaption, ())                                                           \
    X(QString, getSendInvertedBitmapCaption, ())                                                   \
    X(QString, getSpoolEntireBatchCaption, ())                                                     \
    X(QString, getSpoolEachPageCaption, ())                                                        \
    X(QString, getAddTemplateCaption, ())                                                          \
    X(QString, getAddCaption, ())                                                                  \
    X(QString, getAddDuplicateCaption, ())                                                         \
    X(QString, getUpdateCaption, ())                                                               \
    X(QString, getOkCaption, ())                                                                   \
    X(QString, getPageSetupCaption, (const QString &productName))                                  \
    X(QString, getNoObjectsInLayerCaption, (const QString &layerName))                             \
    X(QString, getHorizontalSpacingCaption, ())                                                    \
    X(QString, getVerticalSpacingCaption, ())                                                      \
    X(QString, getMatchesFoundCaption, (int numberMatches))                                        \
    X(QString, getDatabaseEditorCaption, (const QString &dataSource))                              \
    X(QString, getNoTablesPresentCaption, ())                                                      \
    X(QString, getUnknownDatabaseErrorCaption, ())                                                 \
    X(QString, getFieldManipulationNotSupportedCaption, (const QString &dataSourceType))           \
    X(QString, getTextFieldTypeDescription, ())                                                    \
    X(QString, getNumberFieldTypeDescription, ())                                                  \
    X(QString, getTrueFalseFieldTypeDescription, ())                                               \
    X(QString, getDateTimeFieldTypeDescription, ())                                                \
    X(QString, getImageFieldTypeDescription, ())                                                   \
    X(QString, getImageFileFieldTypeDescription, ())                                               \
    X(QString, getBinaryFileFieldTypeDescription, ())                                              \
    X(QString, getBarcodeFieldTypeDescription, ())                                                 \
    X(QString, getFieldTypeNotSupportedDescription, (const QString &typeName))                     \
    X(QString, getCharTypeDescription, ())                                                         \
    X(QString, getVarCharTypeDescription, ())                                                      \
    X(QString, getLongVarCharTypeDescription, ())                                                  \
    X(QString, getWCharTypeDescription, ())                                                        \
    X(QString, getVarWCharTypeDescription, ())                                                     \
    X(QString, getLongVarWCharTypeDescription, ())                                                 \
    X(QString, getBSTRTypeDescription, ())                                                         \
    X(QString, getGUIDTypeDescription, ())                                                         \
    X(QString, getIDispatchTypeDescription, ())                                                    \
    X(QString, getBooleanTypeDescription, ())                                                      \
    X(QString, getCurrencyTypeDescription, ())                                                     \
    X(QString, getDecimalTypeDescription, ())                                                      \
    X(QString, getDoubleTypeDescription, ())                                                       \
    X(QString, getIntegerTypeDescription, ())                                                      \
    X(QString, getNumericTypeDescription, ())                                                      \
    X(QString, getVarNumericTypeDescription, ())                                                   \
    X(QString, getSingleTypeDescription, ())                                                       \
    X(QString, getSmallIntTypeDescription, ())                                                     \
    X(QString, getTinyIntTypeDescription, ())                                                      \
    X(QString, getUnsignedBigIntTypeDescription, ())                                               \
    X(QString, getUnsignedIntTypeDescription, ())                                                  \
    X(QString, getUnsignedSmallIntTypeDescription, ())                                             \
    X(QString, getUnsignedTinyIntTypeDescription, ())                                              \
    X(QString, getDateTypeDescription, (const QString &exampleDate))                               \
    X(QString, getDBDateTypeDescription, ())                                                       \
    X(QString, getDBTimeTypeDescription, ())                                                       \
    X(QString, getDBTimeStampTypeDescription, ())                                                  \
    X(QString, getFileTimeTypeDescription, ())                                                     \
    X(QString, getBigIntTypeDescription, ())                                                       \
    X(QString, getBinaryTypeDescription, ())                                                       \
    X(QString, getVarBinaryTypeDescription, ())                                                    \
    X(QString, getLongVarBinaryTypeDescription, ())                                                \
    X(QString, getDataTypeNotSupportedDescription, (const QString &typeName))                      \
    X(QString, getPrintPreviewCaption, (const QString &documentCaption))                           \
    X(QString, getEditCaption, (const QString &productName))                                       \
    X(QString, getDuplicateCaption, (const QString &productName))                                  \
    X(QString, getCustomizeCaption, (const QString &productName))                                  \
    X(QString, getAddRecordsToCaption, (const QString &tableName))                                 \
    X(QString, getUpdateRecordInCaption, (const QString &tableName))                               \
    X(QString, getAddFieldToCaption, (const QString &tableName))                                   \
    X(QString, getLayersOfCaption, (const QString &documentCaption))                               \
    /* "No Marks", "Dotted Marks", "Cross Marks", "Edge Marks" for the styles 0 to 3; an empty     \
     * (null) value for any other style. */                                                        \
    X(QVariant, getCropMarksCaption, (int cropMarkStyle))                                          \
    /* The English caption of a printer type (0 to 7, 10, and -1 for a Windows printer); empty for \
     * a code without a caption of its own. The printer-found message builds its key from it. */   \
    X(QString, getPrinterTypeCaptionKey, (int printerType))

LW_DECLARE_PROCEDURES(LW_CAPTIONS_PROCEDURES)
} // namespace modCaptions
