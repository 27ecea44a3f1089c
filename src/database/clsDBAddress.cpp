#include "clsDBAddress.h"

#include "foundation/modFilePaths.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

using namespace modStringHandler;

clsDBAddress::clsDBAddress() : m_settings(modFilePaths::getSampleDBPath()) {}

bool clsDBAddress::getUseOleBmp() const {
    if (m_type == 0) return true;
    return m_type == 1 && m_useOleBmp;
}

bool clsDBAddress::isSameAs(const clsDBAddress &other) const {
    return m_type == other.m_type && m_settings == other.m_settings && m_user == other.m_user &&
           m_password == other.m_password && m_readOnly == other.m_readOnly &&
           getUseOleBmp() == other.getUseOleBmp();
}

bool clsDBAddress::assignObject(const IPersistentObject &other) {
    const auto *address = dynamic_cast<const clsDBAddress *>(&other);
    if (!address) return false;
    setDataSourceType(address->getDataSourceType());
    setConnectionSettings(address->getConnectionSettings());
    setUserID(address->getUserID());
    setUserPassword(address->getUserPassword());
    setIsReadOnly(address->getIsReadOnly());
    setUseOleBmp(address->getUseOleBmp());
    return true;
}

bool clsDBAddress::readObject(const QString &buffer) {
    bool overflow = false;
    const int32_t type =
        vb::cLng(readTaggedValue(buffer, u"DataSourceType", 0).toDouble(), &overflow);
    m_type = overflow ? 0 : type;
    m_settings = readTaggedString(buffer, u"ConnectionSettings");
    m_user = readTaggedString(buffer, u"UserId");
    m_password = readTaggedString(buffer, u"UserPassword");
    m_readOnly = readTaggedBoolean(buffer, u"IsReadOnly", false);
    m_useOleBmp = readTaggedBoolean(buffer, u"UseOleBmp", false);
    return true;
}

QString clsDBAddress::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"DataSourceType", m_type) +
                                 writeTaggedString(u"ConnectionSettings", m_settings) +
                                 writeTaggedString(u"UserId", m_user) +
                                 writeTaggedString(u"UserPassword", m_password) +
                                 writeTaggedBoolean(u"IsReadOnly", m_readOnly) +
                                 writeTaggedBoolean(u"UseOleBmp", getUseOleBmp()));
}
