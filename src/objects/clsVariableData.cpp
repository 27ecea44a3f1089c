/*
 * Turns one of four data sources (fixed text, database text, serial number, prompted value) into
 * the text to print or to show. m_dataSource picks the part that is used; the other parts keep
 * their values and are still copied and saved, so changing the source loses nothing. In draw mode
 * 1 getData reads the records, the serial number or the typed response; in other modes it falls
 * back on getStaticData, which needs none of them. Reading a record first brings older key names
 * up to the current ones, so that one set of reads serves both forms.
 */
#include "clsVariableData.h"

#include "IDBRecords.h"
#include "TaggedRecord.h"
#include "modDBRTF.h"
#include "modDBRecords.h"

#include "barcode/modBarcode.h"
#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "graphics/clsDrawContext.h"
#include "platform/vb/VbNumber.h"

#include <array>
#include <vector>

namespace {
// Keys of the older owners' records, which held the holder's values directly.
constexpr std::array<std::pair<QStringView, QStringView>, 5> kOlderKeys = {{
    {u"BCDS", u"DataSource"},
    {u"INPUTCODE", u"FixedInputData"},
    {u"DBF", u"FieldName"},
    {u"FDF", u"DatabaseDataSource"},
    {u"BSER", u"CounterDataSource"},
}};

constexpr modEnumeratedFields::Field kVariableDataFields[] = {
    {u"VariableData", u"DataSource", clsVariableData::FixedSource, clsVariableData::PromptedSource},
};

// A missing element and an empty one both come back as empty text, which is what lets readObject
// fall back on an older tag.
QString elementText(QStringView text, QStringView key) {
    return modStringHandler::readTaggedVariant(text, key).toString();
}
} // namespace

void clsVariableData::assignObject(const clsVariableData &other) {
    setDataSource(other.getDataSource());
    setFixedInputData(other.getFixedInputData());
    setDBText(other.getDBText());
    setPromptedDataProperties(other.getPromptedDataProperties());
    setSerialDataProperties(other.getSerialDataProperties());
    setDefaultData(other.getDefaultData());
}

bool clsVariableData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsVariableData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// Null puts the serial settings back to their defaults. The settings are copied, so the caller
// keeps its own object.
void clsVariableData::setSerialDataProperties(const clsSerializedData *settings) {
    m_serialData.assignObject(settings ? *settings : clsSerializedData());
}

void clsVariableData::setPromptedDataProperties(const clsPromptedData *settings) {
    m_promptedData.assignObject(settings ? *settings : clsPromptedData());
}

std::span<const modEnumeratedFields::Field> clsVariableData::enumeratedFields() {
    static const std::vector<modEnumeratedFields::Field> all =
        modEnumeratedFields::joined({kVariableDataFields, clsSerializedData::enumeratedFields(),
                                     clsPromptedData::enumeratedFields()});
    return all;
}

// A text without an element of this class's save tag counts as older. The renaming has to come
// before every read below: an older "BCDS" is found only once it is called "DataSource".
bool clsVariableData::readObject(const QString &buffer) {
    using namespace modStringHandler;
    QString text = buffer;
    const bool older = !readTaggedVariant(text, getSaveTag()).isValid();
    if (older)
        for (const auto &[olderKey, current] : kOlderKeys)
            text = replacePoundTags(text, olderKey, current);

    // A record without a source (the oldest ones) holds fixed data.
    int32_t source = FixedSource;
    modEnumeratedFields::read(text, kVariableDataFields[0], source);
    m_dataSource = source;
    m_fixedInputData = readTaggedString(text, u"FixedInputData");
    m_dbText = readTaggedString(text, u"DBText");
    // An empty value cannot clear the default data, so an object that is read into twice may keep
    // it from the first record.
    const QString defaultData = readTaggedString(text, u"DefaultData");
    if (!defaultData.isEmpty()) m_defaultData = defaultData; // else the owner's stays

    // The current tag wins; the older "AT" is tried only when that element is missing or empty.
    // The prompt's "PD" below works the same way.
    QString serial = elementText(text, m_serialData.getSaveTag());
    if (serial.isEmpty()) serial = elementText(text, u"AT");
    m_serialData.readObject(serial);
    QString prompt = elementText(text, m_promptedData.getSaveTag());
    if (prompt.isEmpty()) prompt = elementText(text, u"PD");
    m_promptedData.readObject(prompt);

    // Older records named one database field. Only they: in a current record the first
    // "FieldName" is the prompt's name, which must not become a database text.
    if (older && m_dbText.isEmpty()) {
        // In an older record this is the former "DBF" key, renamed above. The bare name is wrapped
        // in a field tag because the merge replaces only tags.
        const QString fieldName = readTaggedString(text, u"FieldName");
        if (!fieldName.isEmpty()) m_dbText = modTaggedField::getDBFieldTag(fieldName);
    }
    // These flags override the source number read above, and the database flag is tested first, so
    // it wins when both are "true". Only that exact lower-case text counts.
    if (elementText(text, u"DatabaseDataSource") == u"true")
        m_dataSource = DatabaseSource;
    else if (elementText(text, u"CounterDataSource") == u"true")
        m_dataSource = SerialSource;
    return true;
}

// Writes every part whatever the source. The two source flags that readObject also knows are not
// written; the number in "DataSource" alone carries the choice.
QString clsVariableData::writeObject() const {
    using namespace modStringHandler;
    const QString crlf = QStringLiteral("\r\n");
    return writeTaggedObject(
        getSaveTag(), writeTaggedValue(u"DataSource", int(m_dataSource)) +
                          writeTaggedString(u"FixedInputData", m_fixedInputData) +
                          writeTaggedString(u"DBText", m_dbText) +
                          writeTaggedString(u"DefaultData", m_defaultData) +
                          m_serialData.writeObject() + crlf + m_promptedData.writeObject() + crlf);
}

// The tag test comes before the records are fetched, so a database text without tags needs no data
// set in the context; one with tags does. If no records come back, each tag merges as empty and
// the text around it stays.
QString clsVariableData::getData(clsDrawContext &context) const {
    if (context.getDrawMode() != 1) return getStaticData();
    const int32_t position = context.getSequencePos();
    switch (m_dataSource) {
    case FixedSource:
        return m_fixedInputData;
    case DatabaseSource: {
        // A database text without tags prints nothing, not itself.
        if (!modDBRTF::containsDBFieldTags(m_dbText)) return QString();
        const std::shared_ptr<IDBRecords> records = modDBRecords::getRecords(*context.getDataSet());
        return modDBRTF::mergeDBFieldsAsText(m_dbText, records.get());
    }
    case SerialSource:
        return m_serialData.printedSerialNumber(context);
    case PromptedSource:
        return taggedRecord::valueText(m_promptedData.getResponse(position));
    default:
        return QString();
    }
}

// Draws the short token, not the data. For fixed data the token is empty.
bool clsVariableData::printTokenOnBarcode(devices::Surface *device, int32_t x, int32_t y,
                                          int32_t width, int32_t height,
                                          const IBarcodeProperties &properties) const {
    return modBarcode::printTokenOnBarcode(device, x, y, getTokenString(), width, height,
                                           properties);
}

// One known field is enough: a text naming two fields is linked when the records hold either of
// them. No recordset means not linked.
bool clsVariableData::isLinkedWithDB(const IDBRecordsForPrinting *dbSettings) const {
    // Data without a field's tag names no field: no records are read to tell.
    if (m_dataSource != DatabaseSource || !dbSettings || !modDBRTF::containsDBFieldTags(m_dbText))
        return false;
    const std::shared_ptr<IDBRecords> records = dbSettings->getDBRecordsetForPrinting();
    return records && modDBRTF::isLinkedWithRecordset(m_dbText, records.get());
}

// The name must match in case. The source is tested first, so a leftover database text under
// another source does not count, and its names do not reach an active FieldNameCollector.
bool clsVariableData::containsDBField(const QString &fieldName) const {
    return m_dataSource == DatabaseSource && modDBRTF::containsDBField(m_dbText, fieldName);
}

bool clsVariableData::containsAnyDBField() const {
    return m_dataSource == DatabaseSource && modDBRTF::containsDBFieldTags(m_dbText);
}

bool clsVariableData::isPropertyEditable(int32_t propertyId) const {
    return propertyId == kAdvanceSerialStart && m_dataSource == SerialSource &&
           m_serialData.getUpdateStart();
}

// Only the serial start can be set, and only while the serial source is active. A value that is no
// number, or one such as 3000000000 that does not fit 32 bits, is turned down before the serial
// settings are touched.
bool clsVariableData::setProperty(int32_t propertyId, const QVariant &value) {
    if (propertyId != kAdvanceSerialStart || m_dataSource != SerialSource) return false;
    double number = 0;
    if (!vb::toNumber(value, number)) return false;
    bool overflow = false;
    const int32_t position = vb::cLng(number, &overflow);
    if (overflow) return false;
    return m_serialData.updateStart(position);
}

// Database and prompted sources have no value of their own outside a print run, so their default
// data stands in; a serial source shows its number for position 0.
QString clsVariableData::getStaticData() const {
    switch (m_dataSource) {
    case FixedSource:
        return m_fixedInputData;
    case DatabaseSource:
    case PromptedSource:
        return m_defaultData;
    case SerialSource:
        return m_serialData.generateSerialNumber(0);
    default:
        return QString();
    }
}

// A database text is shown unmerged, with its tags, and cut when its plain form is longer than 10
// characters: "ABCDEFGHIJK" becomes "ABCDEFGH..", while ten characters stay whole. A prompt shows
// its field name instead of a response.
QString clsVariableData::getTokenString() const {
    switch (m_dataSource) {
    case DatabaseSource:
        return modDBRTF::getTokenString(m_dbText).value_or(QString());
    case SerialSource:
        return m_serialData.generateSerialNumber(0);
    case PromptedSource:
        return m_promptedData.getFieldName();
    default:
        return QString();
    }
}
