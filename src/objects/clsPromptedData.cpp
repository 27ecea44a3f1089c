/*
 * Holds one prompt's settings and its current answer, moves them to and from a tagged record, and
 * works out at which labels the user is asked again. Reading works on a copy of the buffer: older
 * keys are renamed first, so that one set of lookups serves both formats, and the members are then
 * filled in turn. The same key names are used for writing.
 */
#include "clsPromptedData.h"

#include "TaggedRecord.h"
#include "foundation/clsArrayList.h"
#include "foundation/modStringHandler.h"

#include <QSet>

#include <array>

namespace {
constexpr std::array<std::pair<QStringView, QStringView>, 4> kOlderKeys = {{
    {u"PDDF", u"DataFormat"},
    {u"PDFN", u"FieldName"},
    {u"PDFV", u"FieldValue"},
    {u"PDPF", u"PromptFrequency"},
}};

// Leaves the field untouched when the number does not fit 32 bits, so an oversized PromptFrequency
// keeps the value the object had before the read.
void readWholeNumber(QStringView text, QStringView key, int32_t &field) {
    bool overflow = false;
    const int32_t value =
        vb::cLng(modStringHandler::readTaggedValue(text, key).toDouble(), &overflow);
    if (!overflow) field = value;
}

constexpr modEnumeratedFields::Field kPromptedFields[] = {
    {u"PromptedData", u"DataFormat", clsPromptedData::TextFormat, clsPromptedData::PictureFormat},
};
} // namespace

std::span<const modEnumeratedFields::Field> clsPromptedData::enumeratedFields() {
    return kPromptedFields;
}

void clsPromptedData::assignObject(const clsPromptedData &other) {
    m_dataFormat = other.getDataFormat();
    m_fieldName = other.getFieldName();
    m_fieldValue = other.getFieldValue();
    m_promptFrequency = other.getPromptFrequency();
    m_valueCheck = other.m_valueCheck;
}

QString clsPromptedData::whyValueNotPrintable(const QString &value) const {
    // The lock keeps the check alive for the length of the call, even if its owner lets go
    // meanwhile. Both the pointer and the function it holds may be empty; either way the answer is
    // an empty reason.
    const auto check = m_valueCheck.lock();
    return check && *check ? (*check)(value) : QString();
}

bool clsPromptedData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsPromptedData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsPromptedData::readObject(const QString &buffer) {
    QString text = buffer;
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty())
        for (const auto &[older, current] : kOlderKeys)
            text = taggedRecord::renameOlderKey(text, older, current);
    m_dataFormat = TextFormat; // what a missing element reads as
    modEnumeratedFields::read(text, kPromptedFields[0], m_dataFormat);
    m_fieldName = modStringHandler::readTaggedString(text, u"FieldName");
    m_fieldValue = taggedRecord::readValue(text, u"FieldValue");
    readWholeNumber(text, u"PromptFrequency", m_promptFrequency);
    return true;
}

QString clsPromptedData::writeObject() const {
    using namespace modStringHandler;
    const QVariant stored = m_dataFormat == PictureFormat ? QVariant(QString()) : m_fieldValue;
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"DataFormat", int(m_dataFormat)) +
                                 writeTaggedString(u"FieldName", m_fieldName) +
                                 taggedRecord::writeValue(u"FieldValue", stored) +
                                 writeTaggedValue(u"PromptFrequency", int(m_promptFrequency)));
}

bool clsPromptedData::needsUpdate(int32_t sequencePosition) const {
    if (m_promptFrequency < 1) return false;
    // Positions count from 1, so the index is one less. With a frequency of 3, positions 1, 4 and
    // 7 give indexes 0, 3 and 6 and ask; position 5 gives 4, and 4 % 3 is 1, so it does not.
    const int32_t index = sequencePosition > 0 ? sequencePosition - 1 : sequencePosition;
    return index % m_promptFrequency == 0;
}

QString clsPromptedData::getFreeFieldName(const clsArrayList &prompts) {
    QSet<QString> taken;
    // Items count from 1, and those that are not prompts are skipped. Names are trimmed and
    // lowered to match the lower-case candidates below: " Prompt2 " takes "prompt2".
    for (int32_t i = 1; i <= prompts.getNumberOfItems(); ++i)
        if (const auto *prompt = dynamic_cast<const clsPromptedData *>(prompts.getItem(i).get()))
            taken.insert(prompt->getFieldName().trimmed().toLower());
    for (int32_t n = 1;; ++n)
        if (const QString name = QStringLiteral("prompt%1").arg(n); !taken.contains(name))
            return name;
}
