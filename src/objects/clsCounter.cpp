/*
 * Shows a serial number as the text of a label object. The numbering rules live in m_serial and
 * the look in m_text: the value methods ask m_serial for a number, while setProperty changes one
 * of the two and then refreshes the shown text from m_serial. Reading, copying and property edits
 * keep to the same division.
 */
#include "clsCounter.h"

#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsDrawContext.h"
#include "platform/vb/VbNumber.h"

#include <cmath>
#include <limits>

clsCounter::clsCounter() {
    initializeText(QStringLiteral("(1)"));
}

std::shared_ptr<IPropertyEditor> clsCounter::getPropertyEditor() {
    return modPropertyEditor::getCounterPropertyEditor();
}

// The design view shows the number at position 0 whatever the context holds; getPrintValue is the
// one that lets the context decide.
clsTextVariableObject::Value clsCounter::getDesignValue(clsDrawContext &) {
    return {m_serial.generateSerialNumber(0)};
}

clsTextVariableObject::Value clsCounter::getPrintValue(clsDrawContext &context) {
    return {m_serial.printedSerialNumber(context)};
}

bool clsCounter::setProperty(int32_t propertyId, const QVariant &value) {
    if (propertyId == 10) {
        double position = 0;
        if (!vb::toNumber(value, position)) return false;
        // A half goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
        const double r = vb::roundHalfEven(position);
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too. The cast to int32_t below depends on this check.
        if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
            return false;
        if (!m_serial.updateStart(int32_t(r))) return false;
        // The new first value is shown at once, as the next drawing would show it: a copy that
        // nothing draws (an undo record's) shows it too.
        m_text->replaceText(m_serial.generateSerialNumber(0));
        return true;
    }
    // Everything but property 10 belongs to the text. For 11 the text takes the value first, then
    // its content is set to the first serial number again, and the bounds are recalculated last so
    // that they fit the new content. The answer is still the text's own.
    const bool accepted = m_text->setProperty(propertyId, value);
    if (propertyId == 11) {
        m_text->replaceText(m_serial.generateSerialNumber(0));
        m_text->recalculateBounds();
    }
    return accepted;
}

bool clsCounter::isPropertyEditable(int32_t propertyId) {
    // Property 10 follows the serial data's update flag, so its editability can change with the
    // numbering settings.
    return propertyId == 10 ? m_serial.getUpdateStart() : m_text->isPropertyEditable(propertyId);
}

void clsCounter::setSerialDataProperties(const clsSerializedData *data) {
    // A null pointer leaves the present numbering as it is.
    if (data) m_serial.assignObject(*data);
}

void clsCounter::readData(const QString &buffer) {
    QString own = modStringHandler::readTaggedObjectText(buffer, m_serial.getSaveTag());
    m_serial.readObject(own);
}

void clsCounter::assignObject(const clsCounter &other) {
    if (&other == this) return;
    setSerialDataProperties(&other.m_serial);
    setTextProperties(&other.getTextProperties());
}

bool clsCounter::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsCounter *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
