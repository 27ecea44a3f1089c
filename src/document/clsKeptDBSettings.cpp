/*
 * Reading and assigning replace the held text whole; nothing is parsed, so no content is refused.
 */
#include "clsKeptDBSettings.h"

bool clsKeptDBSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsKeptDBSettings *>(&other);
    // Another class leaves the text as it was.
    if (!source) return false;
    m_text = source->m_text;
    return true;
}

bool clsKeptDBSettings::readObject(const QString &buffer) {
    m_text = QString(buffer.constData(), buffer.size()); // a copy: the buffer may be shared
    return true;
}
