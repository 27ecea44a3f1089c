/*
 * Shows the date as the text of a label object. m_data holds the pattern and the offset, m_text
 * the look, and valueOf joins the settings with a clock reading. Drawing takes that reading from
 * the context's data set, while a property change, which has no context, reads a fresh one.
 */
#include "clsDate.h"

#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsDataSet.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsSystemData.h"
#include "modDateFormat.h"

#include <QDateTime>

namespace {
QString valueOf(const clsDateData &data, const clsSystemData &now) {
    // The date of the run alone: its text in the general form is the date, not a moment.
    return data.generateDate(modDateFormat::makeValue(now.getDate(), QTime(0, 0)));
}
} // namespace

clsDate::clsDate() {
    initializeText(QStringLiteral("(1)"));
}

std::shared_ptr<IPropertyEditor> clsDate::getPropertyEditor() {
    return modPropertyEditor::getDatePropertyEditor();
}

clsTextVariableObject::Value clsDate::getDesignValue(clsDrawContext &context) {
    // The data set's system data supplies the date, so objects drawn with the same data set share
    // one clock reading.
    return {valueOf(m_data, *context.getDataSet()->getSystemData())};
}

bool clsDate::setProperty(int32_t propertyId, const QVariant &value) {
    // The text handles the property first; for 11 its content is then replaced by the date, and
    // the bounds follow last because they depend on that content.
    const bool accepted = m_text->setProperty(propertyId, value);
    if (propertyId == 11) {
        m_text->replaceText(valueOf(m_data, clsSystemData())); // the clock read now
        m_text->recalculateBounds();
    }
    return accepted;
}

void clsDate::setDateDataProperties(const clsDateData *data) {
    if (data) m_data.assignObject(*data);
}

void clsDate::readData(const QString &buffer) {
    // Kept as a non-const local on purpose: this selects the readObject overload that may rename
    // older keys in place, and the caller's buffer stays untouched.
    QString own = modStringHandler::readTaggedObjectText(buffer, m_data.getSaveTag());
    m_data.readObject(own);
}

void clsDate::assignObject(const clsDate &other) {
    if (&other == this) return;
    setDateDataProperties(&other.m_data);
    setTextProperties(&other.getTextProperties());
}

bool clsDate::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDate *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
