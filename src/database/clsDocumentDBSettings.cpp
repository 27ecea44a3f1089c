/*
 * Passes a document's database questions on to the wrapped clsDBSettings: totals and record
 * indexes are answered by its quantity part, selected records by its print selection. install
 * registers the maker that gives documents these settings, and settingsOf goes the other way, from
 * a document back to the wrapped object.
 */
#include "clsDocumentDBSettings.h"

#include "document/clsDocument.h"
#include "foundation/modStringHandler.h"

#include <algorithm>

clsDBSettings *clsDocumentDBSettings::settingsOf(const clsDocument *document) {
    const auto *held =
        document ? dynamic_cast<const clsDocumentDBSettings *>(document->getDBSettings().get())
                 : nullptr;
    return held ? held->getSettings() : nullptr;
}

void clsDocumentDBSettings::install() {
    clsDocument::setDBSettingsMaker([] { return std::make_shared<clsDocumentDBSettings>(); });
}

bool clsDocumentDBSettings::getQuantityAppliesToPrinting() const {
    return m_settings->getDBQuantity()->getApplyToPrinting();
}

int64_t clsDocumentDBSettings::getTotalQuantity() const {
    return m_settings->getDBQuantity()->getTotalQuantity();
}

int32_t clsDocumentDBSettings::getRecordIndex(int64_t labelNumber) const {
    return m_settings->getDBQuantity()->getRecordIndex(labelNumber);
}

int32_t clsDocumentDBSettings::getPrintSelectionCount() const {
    // A count above INT32_MAX is capped there, since a plain cast could turn it negative.
    return int32_t(
        std::min<int64_t>(m_settings->getPrintSelection()->getNumberOfItems(), INT32_MAX));
}

int32_t clsDocumentDBSettings::getPrintSelectionItem(int32_t index) const {
    return m_settings->getPrintSelection()->getItem(index);
}

void clsDocumentDBSettings::readPrintSelectionVerR5(const QString &printContext) {
    const QVariant selection = modStringHandler::readTaggedVariant(printContext, u"SelectionList");
    // Without the element the present print selection stays as it is.
    if (selection.isValid()) m_settings->getPrintSelection()->readObjectVerR5(selection.toString());
}

bool clsDocumentDBSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDocumentDBSettings *>(&other);
    // Settings of another kind give false before anything is copied.
    return source && m_settings->assignObject(*source->m_settings);
}
