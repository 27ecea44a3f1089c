#include "modDatabase.h"

#include "clsDBConnection.h"
#include "clsDBRecordset.h"
#include "clsDBSettings.h"
#include "foundation/ControlAdapters.h"
#include "foundation/clsArrayList.h"
#include "foundation/modLocale.h"
#include "foundation/modUtilities.h"
#include "modDataSourceSettings.h"
#include "platform/ado/Backend.h"
#include "platform/ado/Catalog.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"

#include <QDateTime>
#include <QLocale>

namespace modDatabase {
QString getProgramDatabasePassword() {
    return QStringLiteral("lwd");
}

QString getAccessConnectionString(const QString &path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Data Source='") +
           path + QStringLiteral("';") + QStringLiteral("Mode=ReadWrite;") +
           QStringLiteral("Persist Security Info=False");
}

QString getTextConnectionString(const QString &path) {
    // The folder is the database; the file is one table of it, described by its schema.ini.
    const QString folder = modDataSourceSettings::getFolderOfPath(path);
    return QStringLiteral("Provider=MSDASQL.1;") + QStringLiteral("Extended Properties=\"") +
           QStringLiteral("DBQ=") + folder + QStringLiteral(";") + QStringLiteral("DefaultDir=") +
           folder + QStringLiteral(";") +
           QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};") +
           QStringLiteral("DriverId=27;") + QStringLiteral("Extensions=") + QStringLiteral("*") +
           QStringLiteral(";") + QStringLiteral("FIL=text;") +
           QStringLiteral("MaxBufferSize=2048;") + QStringLiteral("MaxScanRows=25;") +
           QStringLiteral("PageTimeout=5;") + QStringLiteral("SafeTransactions=0;") +
           QStringLiteral("Threads=3;") + QStringLiteral("UID=admin;") +
           QStringLiteral("UserCommitSync=Yes;\"");
}

QString getFileDSNConnectionString(const QString &path) {
    return QStringLiteral("Provider=MSDASQL.1;FILEDSN=") + path;
}

QString getDSNConnectionString(const QString &dataSourceName) {
    return QStringLiteral("Provider=MSDASQL.1;Data Source=") + dataSourceName;
}

QString getUDLConnectionString(const QString &path) {
    return QStringLiteral("File Name=") + path;
}

bool createAccessDatabase(const QString &path) {
    QString error;
    if (ado::Catalog::createFile(path, error)) return true;
    modMSGDB::showDatabaseErrorMsg(error);
    return false;
}

QString getNoFieldsMessage(bool imageFieldsOnly) {
    return modL10::localizeString(imageFieldsOnly
                                      ? QStringLiteral("No image data/path fields present")
                                      : QStringLiteral("No data fields present"));
}

QVariant getDefaultFieldValue(int32_t adoType) {
    // In the session's locale, as the records grid shows dates.
    const QDateTime now = QDateTime::currentDateTime();
    switch (adoType) {
    case 7:
    case 133:
        return modLocale::formatGeneralDate(now.date());
    case 134:
        return modLocale::sessionLocale().toString(now.time(), QLocale::LongFormat);
    case 64:
    case 135:
        // The general date: the short date and the time.
        return modLocale::formatGeneralDate(QDateTime(
            now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    default:
        return QString();
    }
}

void fillBoxWithAsciiFields(controls::IListControl *box, clsDBSettings *settings) {
    if (!box || !settings) return;
    box->clear();
    if (!settings->getDBConnection()) return;
    const auto records = settings->getDBRecordsetForPrinting();
    if (!records) return;
    const auto fields = records->getAsciiFieldList();
    for (int32_t i = 1; i <= fields->getNumberOfItems(); ++i) {
        const auto *field = dynamic_cast<const clsField *>(fields->getItem(i).get());
        if (!field) continue;
        box->addItem(field->getFieldName());
        box->setItemData(box->listCount() - 1, field->getFieldType());
    }
    modUtilities::selectListItemByText(box, settings->getDBQuantity()->getQuantityField());
}

bool canFetchRecordset(clsDBSettings *settings, const clsDBFilter *filter) {
    if (!settings || !filter) return false;
    const auto connection = settings->getDBConnection();
    return connection && connection->fetchDBRecordset(filter) != nullptr;
}

bool hasRecordsForFilter(clsDBSettings *settings, clsDBFilter *filter) {
    if (!settings || !filter) return false;
    const auto connection = settings->getDBConnection();
    if (connection) {
        // The print filter's records are those a print reads (which may be fewer fields).
        const auto records = filter == settings->getDBFilterForPrinting()
                                 ? settings->getDBRecordsetForPrinting()
                                 : connection->fetchDBRecordset(filter);
        if (records) {
            if (records->getNumberOfRecords() > 0) return true;
        } else if (const QString failure = connection->readErrorMessage(); !failure.isEmpty()) {
            // The records could not be read (a table the server does not find): its reason,
            // never an empty table.
            modMSGDB::showDatabaseErrorMsg(failure);
            return false;
        }
    }
    modMSGDB::showNoRecordsPresentMsg(*filter);
    return false;
}

bool checkPrintFilter(clsDBSettings *settings) {
    if (!settings || !settings->isPrintFilterReset()) return true;
    if (settings->isPrintQueryRefused()) {
        // A statement written for another table (left from another data source): the user may
        // clear it; printing stops either way, so that the records printed are never others
        // than those the user saw chosen.
        // A statement refused for what it does (it would change the data or load a library) is
        // told with that reason.
        clsDBFilter *filter = settings->getDBFilterForPrinting();
        const QString reason = settings->getPrintFilterRefusal();
        const bool cleared =
            ado::isRefusedForWhatItDoes(reason)
                ? modMSGDB::askClearRefusedQueryMsg(filter->getCustomQuery(), reason)
                : modMSGDB::askClearUnmatchedQueryMsg(settings->getLinkedTable(),
                                                      filter->getCustomQuery());
        if (cleared) {
            filter->setFilterToNone();
            filter->setCustomQuery(QString());
        } else {
            // Kept, it stays in force: the next run asks again rather than print every record.
            filter->setUseCustomQuery(true);
        }
    } else if (const QString reason = settings->getPrintFilterRefusal(); !reason.isEmpty()) {
        // The condition refused (a field the table lacks, text that would be read as part of
        // the statement) is named with why.
        modMSGDB::showFilterConditionRefusedMsg(reason);
    } else {
        modMSGDB::showFilterNotAppliedMsg();
    }
    settings->acknowledgePrintFilterReset();
    return false;
}
} // namespace modDatabase
