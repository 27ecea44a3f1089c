#include "clsTrackData.h"

#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

clsTrackData::clsTrackData() : m_data(std::make_shared<clsVariableData>()) {}

void clsTrackData::setVariableData(std::shared_ptr<clsVariableData> &data) {
    if (!data) data = std::make_shared<clsVariableData>();
    m_data->assignObject(*data);
}

void clsTrackData::assignObject(const clsTrackData &other) {
    if (&other == this) return;
    setTrackEnabled(other.isTrackEnabled());
    setBitsPerInch(other.getBitsPerInch());
    setEncodingStandard(other.getEncodingStandard());
    auto data = other.getVariableData();
    setVariableData(data);
}

bool clsTrackData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTrackData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsTrackData::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedBoolean(u"TrackEnabled", m_enabled);
    content += writeTaggedValue(u"BitsPerInch", m_bitsPerInch);
    content += writeTaggedValue(u"EncodingStandard", m_encodingStandard);
    content += m_data->writeObject();
    return writeTaggedObject(getSaveTag(), content);
}

bool clsTrackData::readObject(const QString &buffer) {
    using namespace modStringHandler;
    const auto whole = [&](QStringView key) {
        bool overflow = false;
        const int32_t v = vb::cLng(readTaggedValue(buffer, key).toDouble(), &overflow);
        return overflow ? 0 : v;
    };
    setTrackEnabled(readTaggedBoolean(buffer, u"TrackEnabled", false));
    setBitsPerInch(whole(u"BitsPerInch"));
    setEncodingStandard(whole(u"EncodingStandard"));
    m_data->readObject(readTaggedObjectText(buffer, m_data->getSaveTag()));
    return true;
}
