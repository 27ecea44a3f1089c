/*
 * Hands database checks, prompts, copying and saving on to the one magnetic stripe, adding checks
 * for null and for type and an outer element around the stripe's record.
 */
#include "clsIDModules.h"

#include "IDBRecords.h"
#include "modDBRecords.h"

#include "foundation/clsArrayList.h"
#include "foundation/modStringHandler.h"

bool clsIDModules::isLinkedWithDB(const clsDBSettings *settings) const {
    if (!settings) return false;
    // The records returned are a temporary that lives until the end of this statement, so the raw
    // pointer stays valid throughout the call.
    return isLinkedWithDB(modDBRecords::getPrintingRecordsOf(settings).get());
}

void clsIDModules::assignMagStripe(const clsMagStripe *stripe) {
    if (stripe) m_stripe->assignObject(*stripe);
}

std::shared_ptr<clsArrayList> clsIDModules::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    const auto own = m_stripe->getPrompts();
    prompts->append(own.get());
    return prompts;
}

bool clsIDModules::assignObject(const IPersistentObject &other) {
    // An object of another type gives false and leaves the stripe as it was.
    const auto *source = dynamic_cast<const clsIDModules *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsIDModules::writeObject() const {
    using namespace modStringHandler;
    const QString stripe =
        writeTaggedObject(m_stripe->getSaveTag(), m_stripe->writeObject()) + QStringLiteral("\r\n");
    return writeTaggedObject(getSaveTag(), stripe);
}

bool clsIDModules::readObject(const QString &buffer) {
    // The outer "MagStripe" element's content is the stripe's own record.
    return m_stripe->readObject(
        modStringHandler::readTaggedVariant(buffer, m_stripe->getSaveTag()).toString());
}
