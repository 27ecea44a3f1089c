/*
 * Shows the time of day as label text by formatting a clock reading with the settings in m_data.
 * Drawing in design mode takes the reading from the data set of the context, while a change of
 * property 11 takes a fresh one. The base class does the drawing and saving and calls back here
 * for the value and the data.
 */
#include "clsTime.h"

#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsDataSet.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsSystemData.h"
#include "modDateFormat.h"

#include <QDateTime>

namespace {
QString valueOf(const clsTimeData &data, const clsSystemData &now) {
    // The time of day of the run alone: its text in the general form is the time.
    return data.generateTime(modDateFormat::makeValue(modDateFormat::zeroDate(), now.getTime()));
}
} // namespace

clsTime::clsTime() {
    // This text stands until a generated time takes its place.
    initializeText(QStringLiteral("(1)"));
}

std::shared_ptr<IPropertyEditor> clsTime::getPropertyEditor() {
    return modPropertyEditor::getTimePropertyEditor();
}

clsTextVariableObject::Value clsTime::getDesignValue(clsDrawContext &context) {
    // The context must have a data set with system data, as neither is checked for null.
    return {valueOf(m_data, *context.getDataSet()->getSystemData())};
}

bool clsTime::setProperty(int32_t propertyId, const QVariant &value) {
    const bool accepted = m_text->setProperty(propertyId, value);
    // The inner text takes the property first, then the time is generated anew. The bounds follow
    // last, since the new text may need a different width.
    if (propertyId == 11) {
        m_text->replaceText(valueOf(m_data, clsSystemData())); // the clock read now
        m_text->recalculateBounds();
    }
    return accepted;
}

void clsTime::setTimeDataProperties(const clsTimeData *data) {
    if (data) m_data.assignObject(*data);
}

void clsTime::readData(const QString &buffer) {
    // A named string is needed because this readObject overload takes a non-const reference and
    // may rename keys in it. The caller's buffer stays unchanged.
    QString own = modStringHandler::readTaggedObjectText(buffer, m_data.getSaveTag());
    m_data.readObject(own);
}

void clsTime::assignObject(const clsTime &other) {
    if (&other == this) return;
    setTimeDataProperties(&other.m_data);
    setTextProperties(&other.getTextProperties());
}

bool clsTime::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTime *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
