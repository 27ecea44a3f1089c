/*
 * Opens the record dialogs after checking the data source step by step: a connection, then tables,
 * then fields or records, each check resting on the one before. A dialog lives on the stack, is
 * run, and is then asked for its outcome; a positive one marks the document's history as needing a
 * save. Standard exceptions end in an error report instead of reaching the caller. The callback
 * that promptForField hands to its dialog can come from fieldCreatorFor, which ties it to one
 * connection.
 */
#include "modDialogsRecords.h"

#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "frmDBSelectRecords.h"
#include "frmRecord.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"

#include <QApplication>

namespace modDialogs {
bool showDBRecordSelectionDialog(std::shared_ptr<clsDocument> document, bool showPrintButton,
                                 QWidget *owner) {
    if (!document) return false;
    try {
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
        // Missing settings are folded into a null connection, so both cases end in the same
        // message.
        const auto connection = settings ? settings->getDBConnection() : nullptr;
        if (!connection) {
            modMSGDB::showVerifyDatabaseSettingsMsg();
            return false;
        }
        if (!connection->containsTables()) {
            modMSGDB::showNoTablesPresentMsg();
            return false;
        }
        clsDBFilter *filter = settings->getDBFilterForPrinting();
        if (!modDatabase::canFetchRecordset(settings, filter)) {
            modMSGDB::showNoFieldsPresentMsg(filter->getTargetTable());
            return false;
        }
        // Only a filter without a match condition is turned away for having no records. With a
        // condition applied the dialog opens regardless of what the filter finds.
        if (!filter->getApplyMatchCondition() &&
            !modDatabase::hasRecordsForFilter(settings, filter))
            return false;
        // The normal pointer is shown while the dialog runs, whatever shape was set before, and
        // the earlier one returns afterwards.
        clsMousePointer pointer;
        pointer.showNormalState();
        frmDBSelectRecords dialog(owner ? owner : QApplication::activeWindow());
        dialog.setDocument(document);
        dialog.showPrintButton(showPrintButton);
        common::runDialog(dialog);
        const bool status = dialog.getExitStatus();
        // Marked only on a positive exit status, so a cancelled dialog does not make the document
        // ask for saving.
        if (status) document->getDocumentHistory()->markNeedToSave();
        pointer.restorePreviousState();
        return status;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBRecordSelectionDialog"), 5);
        return false;
    }
}

bool showDBAddNewRecord(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    try {
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
        if (!settings) return false;
        // Each check that fails says why nothing opens, except a document linked to no table.
        const auto connection = settings->getDBConnection();
        if (!connection) {
            modMSGDB::showVerifyDatabaseSettingsMsg();
            return false;
        }
        if (!connection->containsTables()) {
            modMSGDB::showNoTablesPresentMsg();
            return false;
        }
        if (settings->getLinkedTable().isEmpty()) return false;
        // Fetched once: the recordset whose fields and updatability are checked here is the same
        // one the dialog receives.
        const auto records = settings->getDBRecordsetForPrinting();
        // A missing recordset becomes a missing field list, so the next test covers both, as well
        // as an empty list, and records can be used freely after it.
        const auto fields = records ? records->getFieldList() : nullptr;
        if (!fields || fields->getNumberOfItems() < 1) {
            modMSGDB::showDefineFieldsToAddRecordsMsg();
            return false;
        }
        if (!records->isRecordsetUpdatable()) {
            modMSGDB::showRecordsCannotBeModifiedMsg();
            return false;
        }
        frmRecord dialog(owner ? owner : QApplication::activeWindow());
        dialog.initializeAddWithPrintOption(document, settings, records,
                                            settings->getLinkedTable());
        common::runDialog(dialog);
        const bool modified = dialog.isDocumentModified();
        if (modified) document->getDocumentHistory()->markNeedToSave();
        return modified;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showDBAddNewRecord"), 5);
        return false;
    }
}

void promptForField(int32_t dataSourceType, const QString &tableName,
                    frmAddFields::FieldCreator creator, QWidget *owner) {
    if (tableName.isEmpty()) {
        modMSGDB::showSelectTableBeforeAddingFieldsMsg();
        return;
    }
    try {
        frmAddFields dialog(owner ? owner : QApplication::activeWindow());
        dialog.initializeAdd(tableName, dataSourceType);
        // The creator must be in place before the dialog runs, since nothing can be set once
        // runDialog has taken over.
        dialog.setFieldCreator(std::move(creator));
        common::runDialog(dialog);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("promptForField"), 5);
    }
}
} // namespace modDialogs

namespace modDialogsRecords {
// The returned function holds its own share of the connection, so the connection lives at least as
// long as the creator does, even after the caller lets go of it.
frmAddFields::FieldCreator fieldCreatorFor(std::shared_ptr<clsDBConnection> connection) {
    return
        [connection](const QString &table, const QString &field, int32_t dataType, int32_t size) {
            // Without a connection the creator answers false and shows no message.
            if (!connection) return false;
            int32_t stored = dataType;
            if (connection->addField(table, field, stored, size)) return true;
            modMessages::showErrorMsg(connection->readErrorMessage());
            return false;
        };
}
} // namespace modDialogsRecords
