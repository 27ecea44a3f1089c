#include "clsNamedList.h"

#include "INamedItem.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>
#include <limits>

QString clsNamedList::nameOf(const IPersistentObject *item) {
    const auto *named = dynamic_cast<const INamedItem *>(item);
    return named ? named->getObjectName() : QString();
}

void clsNamedList::clear() {
    m_items.clear();
    m_currentItem.reset();
}

int32_t clsNamedList::positionOfName(const QString &name) const {
    const auto &list = m_items.getList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && nameOf(list[i].get()) == name) return int32_t(i + 1);
    return 0;
}

int32_t clsNamedList::getItemPosition(const IPersistentObject *item) const {
    if (!item) return 0;
    // The item itself first: two items may carry the same name, and the second must not be
    // taken for the first.
    const auto &list = m_items.getList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return int32_t(i + 1);
    return positionOfName(nameOf(item));
}

int32_t clsNamedList::getCurrentItemIndex() const {
    return getItemPosition(m_currentItem.get());
}

void clsNamedList::setCurrentItemIndex(int32_t position) {
    if (position >= 1 && position <= getNumberOfItems()) m_currentItem = getItem(position);
}

void clsNamedList::setCurrentItemToNext() {
    const int32_t count = getNumberOfItems();
    if (count < 2) return;
    const int32_t index = getCurrentItemIndex();
    setCurrentItemIndex(index == count || index == 0 ? 1 : index + 1);
}

void clsNamedList::setCurrentItemToPrevious() {
    const int32_t count = getNumberOfItems();
    const int32_t index = getCurrentItemIndex();
    if (count < 2 || index == 0) return;
    setCurrentItemIndex(index == 1 ? count : index - 1);
}

bool clsNamedList::nextName(const QString &prefix, QString &name) const {
    const QString lowerPrefix = prefix.toLower();
    int64_t max = 0;
    for (const Item &item : m_items.getList()) {
        if (!item) continue;
        const QString itemName = nameOf(item.get());
        if (itemName.left(prefix.size()).toLower() != lowerPrefix) continue;
        bool overflow = false;
        const double number = vb::val(itemName.mid(prefix.size()).trimmed(), &overflow);
        const int32_t value = overflow ? 0 : vb::cLng(number, &overflow);
        // A number that does not fit in 32 bits was never given here: it takes nothing away.
        if (overflow) continue;
        max = std::max<int64_t>(max, value);
    }
    if (max >= std::numeric_limits<int32_t>::max()) return false;
    name = prefix + QString::number(max + 1);
    return true;
}

QString clsNamedList::getUniqueNameForPrefix(const QString &prefix) const {
    QString name;
    if (!nextName(prefix, name)) {
        modMisc::reportError(QStringLiteral("NamedList.getUniqueNameForPrefix"), vb::errOverflow);
        return QString();
    }
    return name;
}

bool clsNamedList::nameItem(const Item &item) const {
    auto *named = dynamic_cast<INamedItem *>(item.get());
    if (!named) return false;
    if (!named->getObjectName().isEmpty()) return true;
    QString name;
    if (!nextName(m_baseName, name)) return false;
    named->setObjectName(name);
    return true;
}

bool clsNamedList::addToTop(Item item) {
    if (!item || !nameItem(item)) return false;
    m_items.addToTop(item);
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::addToBottom(Item item) {
    if (!item || !nameItem(item)) return false;
    m_items.add(item);
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::addItemAtPosition(int32_t position, Item item) {
    if (!item) return false;
    // The item list refuses positions below 1 on a non-empty list; nothing is named then.
    if (position < 1 && getNumberOfItems() > 0) return false;
    if (!nameItem(item)) return false;
    if (!m_items.addBefore(position, item)) return false;
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::removeItem(int32_t position) {
    const Item item = getItem(position);
    if (!item) return false;
    if (m_currentItem && getItemPosition(m_currentItem) == position) setCurrentItemToNext();
    m_items.remove(position);
    return true;
}

void clsNamedList::assignObject(const clsNamedList &other) {
    if (&other == this) return;
    m_items.assignObject(other.m_items);
    setCurrentItemIndex(other.getCurrentItemIndex());
}

bool clsNamedList::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsNamedList *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsNamedList::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"CurrentItemIndex", getCurrentItemIndex());
    content += writeTaggedString(u"BaseName", m_baseName);
    content += m_items.writeObject() + QLatin1String("\r\n");
    return writeTaggedObject(getSaveTag(), content);
}

bool clsNamedList::readObject(const QString &buffer) {
    using namespace modStringHandler;
    const bool read = m_items.readObject(buffer);
    bool overflow = false;
    const int32_t index =
        vb::cLng(readTaggedValue(buffer, u"CurrentItemIndex").toDouble(), &overflow);
    if (!overflow) setCurrentItemIndex(index);
    m_baseName = readTaggedString(buffer, u"BaseName");
    return read;
}
