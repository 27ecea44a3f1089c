// The launchers of the record dialogs: record selection for printing, record entry with its
// print option and the add-field dialog (the print step they share is modRecordPrinting's).
// Each dialog stands over the owner it is given (the active window when none
// is).
#pragma once
#include "frmAddFields.h"

#include <functional>
#include <memory>

class clsDocument;
class clsDBConnection;
class QWidget;

namespace modDialogs {
// "Select Database Records For Printing" after the checks of the data source (each failing one
// shows its message and answers false); true when the choice was taken or a print from the
// dialog changed the document, which then needs saving.
bool showDBRecordSelectionDialog(std::shared_ptr<clsDocument> document, bool showPrintButton,
                                 QWidget *owner = nullptr);

// The record entry dialog in "add with print option" on the document's print records; nothing
// unless the document is linked to a table whose records can be added to (a message says what is
// missing: a connection, tables, fields, or records that can be changed). True when a print
// started from it changed the document, which then needs saving.
bool showDBAddNewRecord(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);

// The "Add Field" dialog for the table (the data source's type code decides the types offered);
// without a table the "select a table" message instead.
void promptForField(int32_t dataSourceType, const QString &tableName,
                    frmAddFields::FieldCreator creator, QWidget *owner = nullptr);
} // namespace modDialogs

namespace modDialogsRecords {
// A field creator over the connection: the column made at once, or the data source's own
// failure text shown unchanged.
frmAddFields::FieldCreator fieldCreatorFor(std::shared_ptr<clsDBConnection> connection);
} // namespace modDialogsRecords
