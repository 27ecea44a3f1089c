/*
 * Holds one inclusive span of numbers and stores it as Start and End elements. Reading and copying
 * take the bounds unchecked, so getLength tests them again itself.
 */
#include "clsSelectionRange.h"

#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

using namespace modStringHandler;

namespace {
int32_t readNumber(const QString &buffer, QStringView tag) {
    bool overflow = false;
    const int32_t value = vb::cLng(readTaggedValue(buffer, tag, 0).toDouble(), &overflow);
    return overflow ? 0 : value;
}
} // namespace

void clsSelectionRange::selectRange(int32_t start, int32_t end) {
    if (end < start || start < 0) return;
    m_start = start;
    m_end = end;
}

int64_t clsSelectionRange::getLength() const {
    if (m_end < m_start || m_start < 0) return 0;
    // Widened before the subtraction: 0 to 2147483647 gives 2147483648, which int32_t cannot hold.
    return int64_t(m_end) - m_start + 1;
}

bool clsSelectionRange::assignObject(const IPersistentObject &other) {
    const auto *range = dynamic_cast<const clsSelectionRange *>(&other);
    if (!range) return false;
    m_start = range->m_start;
    m_end = range->m_end;
    return true;
}

bool clsSelectionRange::readObject(const QString &buffer) {
    m_start = readNumber(buffer, u"Start");
    m_end = readNumber(buffer, u"End");
    return true;
}

QString clsSelectionRange::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"Start", m_start) + writeTaggedValue(u"End", m_end));
}
