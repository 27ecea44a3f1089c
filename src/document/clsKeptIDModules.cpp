/*
 * Holds the block as unparsed text that reading and assigning replace whole; no prompts are drawn
 * from it.
 */
#include "clsKeptIDModules.h"

#include "foundation/clsArrayList.h"

std::shared_ptr<clsArrayList> clsKeptIDModules::getPrompts() const {
    // A new empty list per call, never null, in step with the prompt count of 0.
    return std::make_shared<clsArrayList>();
}

bool clsKeptIDModules::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsKeptIDModules *>(&other);
    if (!source) return false;
    m_text = source->m_text;
    return true;
}

bool clsKeptIDModules::readObject(const QString &buffer) {
    m_text = QString(buffer.constData(), buffer.size()); // a copy: the buffer may be shared
    return true;
}
