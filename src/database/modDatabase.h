// The connection strings of the file and ODBC kinds, the program's database password, the
// creation of an empty database file for the database settings dialog, and the routines the
// dialogs and the print paths share around a document's data source.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

class clsDBFilter;
class clsDBSettings;
namespace controls {
class IListControl;
}

namespace modDatabase {
// The password the program's own databases (localisation store, template databases,
// application-identifier table) are opened with.
QString getProgramDatabasePassword();

QString getAccessConnectionString(const QString &path);
QString getTextConnectionString(const QString &path);
QString getFileDSNConnectionString(const QString &path);
QString getDSNConnectionString(const QString &dataSourceName);
QString getUDLConnectionString(const QString &path);
// Creates an empty database at the path (a SQLite file, which the data layer opens as an Access
// database); false, after the database error box, when it cannot be made.
bool createAccessDatabase(const QString &path);

// "No image data/path fields present" or "No data fields present", localised.
QString getNoFieldsMessage(bool imageFieldsOnly);
// What a date or time field gets in a new record when nothing was entered, in the user's
// locale: today's short date (7, 133), the time in the long format (134), both (64, 135); empty
// text for every other type.
QVariant getDefaultFieldValue(int32_t adoType);
// The numeric and text fields of the records for printing, each with its data type as item
// data; the quantity field is selected, else the first field. Empty without records.
void fillBoxWithAsciiFields(controls::IListControl *box, clsDBSettings *settings);
// The settings' connection gives records for the filter.
bool canFetchRecordset(clsDBSettings *settings, const clsDBFilter *filter);
// The filter gives at least one record on the settings' connection; otherwise the no-records
// message for the table (filtered or not) is shown. False without a message when either is
// missing.
bool hasRecordsForFilter(clsDBSettings *settings, clsDBFilter *filter);
// Asked before a print run: true when printing may go on. When the print filter had to be
// switched off (the data source would not take it), the user is told that the filter could not
// be applied and the answer is false, so that the unfiltered records are never printed in its
// place unannounced; the reset is then acknowledged.
bool checkPrintFilter(clsDBSettings *settings);
} // namespace modDatabase
