#include "clsCLDocument.h"

#include "modCLConsole.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/modDocumentFile.h"
#include "document/modReadingPlace.h"
#include "objects/modDBRTF.h"
#include "print/engine/clsPrintEngine.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"

#include <algorithm>
#include <limits>

namespace {
// "The object 'text1' on layer 'Layer 1' cannot be read." for the object, or for the first
// entry of a layer's list that holds no object (its record named a kind of object the program
// does not know); an object without a name is given by its place in its layer's list, as the
// Object Browser shows it. "" when neither is found (a part outside the layers failed).
QString describeUnreadObject(const clsDocument &document, const clsObject *object) {
    const auto designs = document.getDesigns();
    if (!designs) return QString();
    for (int32_t d = 1; d <= designs->getNumberOfDesigns(); ++d) {
        const auto design = designs->getDesign(d);
        if (!design) continue;
        for (const int32_t side : {0, 1}) {
            const auto layers = design->getLayers(side);
            if (!layers) continue;
            for (int32_t l = 1; l <= layers->getNumberOfLayers(); ++l) {
                const auto layer = layers->getLayerItem(l);
                const auto objects = layer ? layer->getObjects() : nullptr;
                if (!objects) continue;
                for (int32_t position = 1; position <= objects->getNumberOfObjects(); ++position) {
                    const auto item = objects->getObjectItem(position);
                    if (item && (!object || item.get() != object)) continue;
                    const QString name = item ? item->getObjectName() : QString();
                    const QString layerName = layer->getLayerName();
                    if (!name.isEmpty())
                        return side == 0 ? modL10::localizeText(
                                               QStringLiteral("The object '{%s}' on layer '{%s}' "
                                                              "cannot be read."),
                                               name, layerName)
                                         : modL10::localizeText(
                                               QStringLiteral("The object '{%s}' on layer '{%s}' "
                                                              "of the back side cannot be read."),
                                               name, layerName);
                    return side == 0
                               ? modL10::localizeText(
                                     QStringLiteral("The object without a name, number {%s} on "
                                                    "layer '{%s}', cannot be read."),
                                     position, layerName)
                               : modL10::localizeText(
                                     QStringLiteral("The object without a name, number {%s} on "
                                                    "layer '{%s}' of the back side, cannot be "
                                                    "read."),
                                     position, layerName);
                }
            }
        }
    }
    return QString();
}
} // namespace

clsCLDocument::clsCLDocument(std::shared_ptr<clsDocument> document, const clsObject *unreadObject)
    : m_document(std::move(document)) {
    if (m_document) m_unreadObjectLine = describeUnreadObject(*m_document, unreadObject);
}

clsDBSettings *clsCLDocument::dbSettings() const {
    return clsDocumentDBSettings::settingsOf(m_document.get());
}

QString clsCLDocument::getPassword() const {
    const auto settings = m_document->getDocumentSettings();
    return settings ? settings->getPassword() : QString();
}

void clsCLDocument::openForPrinting(const QString &path) {
    // The pass works on a copy of what was read, as the designer does on opening.
    auto copy = std::make_shared<clsDocument>();
    copy->assignObject(*m_document);
    copy->setFilePath(path);
    // A Linux file name may hold a backslash: the name printed (and the PDF's) is the whole name
    // after the last "/", as the designer shows it.
    copy->setCaption(path.mid(path.lastIndexOf(u'/') + 1));
    m_document = std::move(copy);
    if (auto *settings = dbSettings()) {
        // A run shows no records: it reads only the fields the document merges, forward.
        modDBRTF::FieldNameCollector merged;
        m_document->containsDBField(QString());
        settings->readOnlyPrintedFields(merged.names);
    }
    if (const auto settings = m_document->getDBSettings()) settings->synchronizeForEditing();
}

clsPrintOptions &clsCLDocument::getPrintOptions() {
    return *m_document->getPrintOptions();
}

std::shared_ptr<clsPrinterSettings> clsCLDocument::getPrinterSettings() {
    return m_document->getPrinterSettings();
}

int32_t clsCLDocument::getLabelsPerPage() const {
    return m_document->getPageSettings()->getLabelsPerPage();
}

bool clsCLDocument::isDoubleSided() const {
    const auto settings = m_document->getDocumentSettings();
    return settings && settings->getDoubleSided();
}

bool clsCLDocument::autoSelectPaper() {
    return m_document->autoSelectPaper();
}

int32_t clsCLDocument::getPagesToPrint() {
    return int32_t(
        std::clamp<int64_t>(m_document->getPagesToPrint(), 0, std::numeric_limits<int32_t>::max()));
}

bool clsCLDocument::requiresPrompting() const {
    return m_document->requiresPrompting();
}

bool clsCLDocument::hasDBSettings() const {
    return dbSettings() != nullptr;
}

bool clsCLDocument::isLinkedWithDB() const {
    if (m_document->isLinkedWithDB()) return true;
    // The objects find their fields only in records the data source gives: a document that
    // names a data source and merges fields is linked also while the source cannot be reached,
    // so that it is refused rather than printed with its fields left empty.
    auto *settings = dbSettings();
    return settings && settings->holdsLink() && m_document->containsAnyDBField();
}

void clsCLDocument::selectAllRecords() {
    if (auto *settings = dbSettings()) settings->getPrintSelection()->selectAll();
}

void clsCLDocument::selectRecordRangeList(const QString &ranges) {
    if (auto *settings = dbSettings()) settings->getPrintSelection()->selectRangeList(ranges);
}

QString clsCLDocument::getRecordRangeList() const {
    auto *settings = dbSettings();
    return settings ? settings->getPrintSelection()->getRangeList() : QString();
}

bool clsCLDocument::isFilterStatementValid(const QString &statement) {
    auto *settings = dbSettings();
    if (!settings) return false;
    const auto connection = settings->getDBConnection();
    if (!connection) {
        // The data source's own reason comes first, as for a statement it refuses.
        const QString failure = settings->readErrorMessage();
        if (!failure.isEmpty()) modMSGDB::showDatabaseErrorMsg(failure);
        return false;
    }
    return settings->getDBFilterForPrinting()->isSQLStatementValid(connection.get(), statement);
}

void clsCLDocument::setCustomFilter(const QString &statement) {
    if (auto *settings = dbSettings()) {
        clsDBFilter *filter = settings->getDBFilterForPrinting();
        filter->setUseCustomQuery(true);
        filter->setCustomQuery(statement);
    }
}

bool clsCLDocument::doesPrintFieldExist(const QString &fieldName) {
    auto *settings = dbSettings();
    if (!settings) return false;
    const auto records = settings->getDBRecordsetForPrinting();
    if (records && records->doesFieldExist(fieldName)) return true;
    // A field the document does not merge is not read until it is asked for (as the quantity).
    return !settings->getDBFilterForPrinting()->getUseCustomQuery() &&
           settings->doesLinkedTableHaveField(fieldName);
}

void clsCLDocument::setQuantityField(const QString &fieldName) {
    if (auto *settings = dbSettings()) {
        settings->getDBQuantity()->setApplyToPrinting(true);
        settings->getDBQuantity()->setQuantityField(fieldName);
    }
}

bool clsCLDocument::getQuantityAppliesToPrinting() const {
    const auto settings = m_document->getDBSettings();
    return settings && settings->getQuantityAppliesToPrinting();
}

int64_t clsCLDocument::getTotalQuantity() const {
    const auto settings = m_document->getDBSettings();
    return settings ? settings->getTotalQuantity() : 0;
}

void clsCLDocument::synchronizeForPrinting() {
    auto *settings = dbSettings();
    if (!settings) return;
    m_unreachable.clear();
    if (settings->holdsLink()) {
        // Synchronising against a data source that cannot be reached would drop the link and
        // leave nothing to say why: the reason is kept for the check of the records instead.
        // A stored table found gone was replaced by the first table: never printed instead.
        const QString replaced = settings->getReplacedLinkedTable();
        const QString table = replaced.isEmpty() ? settings->getLinkedTable() : replaced;
        const auto connection = settings->getDBConnection();
        if (!connection) {
            const QString failure = settings->readErrorMessage().simplified();
            m_unreachable =
                modL10::localizeString(QStringLiteral("Error: the data source cannot be opened"));
            if (!failure.isEmpty()) m_unreachable += QStringLiteral(" - ") + failure;
            return;
        }
        if (!replaced.isEmpty() || !connection->doesTableExist(table)) {
            m_unreachable = modL10::localizeText(
                QStringLiteral("Error: the data source has no table '{%s}'"), table);
            return;
        }
    }
    settings->synchronizeForPrinting();
}

bool clsCLDocument::hasRecordsForFilter() {
    auto *settings = dbSettings();
    if (!settings) return false;
    if (!m_unreachable.isEmpty()) {
        modCLConsole::writeMessage(m_unreachable);
        return false;
    }
    return modDatabase::hasRecordsForFilter(settings, settings->getDBFilterForPrinting());
}

bool clsCLDocument::printPages(int32_t firstPage, int32_t lastPage, int32_t side,
                               bool printAsGraphics, int32_t resolution, bool spoolEachPage) {
    clsPrintEngine engine;
    return engine.printPages(m_document, firstPage, lastPage, side, printAsGraphics, resolution,
                             spoolEachPage, false);
}

std::shared_ptr<ICLDocument> clsCLDocumentReader::readDocument(const QString &path, int &result) {
    clsLBWFile file;
    modReadingPlace::clear();
    const bool read = modDocumentFile::readDocumentFile(path.trimmed(), file, m_damageLine);
    const clsObject *unread = modReadingPlace::failedObject();
    modReadingPlace::clear();
    result = read ? 0 : -1;
    if (!read) return nullptr;
    return std::make_shared<clsCLDocument>(file.getDocumentData(), unread);
}
