#include "clsArrayList.h"

#include "TaggedElements.h"

#include "modClassFactory.h"
#include "modMisc.h"
#include "modReadingDepth.h"
#include "modStringHandler.h"
#include "platform/ui/MessageService.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

bool clsArrayList::append(const clsArrayList *other) {
    if (!other) return true;
    const size_t count = other->m_list.size(); // taken first: appending to itself doubles
    m_list.reserve(m_list.size() + count);
    for (size_t i = 0; i < count; ++i) m_list.push_back(other->m_list[i]);
    ++m_version;
    return true;
}

bool clsArrayList::add(Item object) {
    m_list.push_back(std::move(object));
    ++m_version;
    return true;
}

bool clsArrayList::remove(int32_t index) {
    if (!isValidIndex(index)) return false;
    m_list.erase(m_list.begin() + (index - 1));
    ++m_version;
    return true;
}

bool clsArrayList::addToTop(Item object) {
    if (m_list.empty()) return add(std::move(object));
    return addBefore(1, std::move(object));
}

bool clsArrayList::addAfter(int32_t index, Item object) {
    if (m_list.empty()) return add(std::move(object));
    if (!isValidIndex(index)) return false;
    m_list.insert(m_list.begin() + index, std::move(object));
    ++m_version;
    return true;
}

bool clsArrayList::addBefore(int32_t index, Item object) {
    if (m_list.empty() || index > getNumberOfItems()) return add(std::move(object));
    if (index < 1) return false;
    m_list.insert(m_list.begin() + (index - 1), std::move(object));
    ++m_version;
    return true;
}

bool clsArrayList::bringToTop(int32_t index) {
    if (!isValidIndex(index) || m_list.size() < 2 || index == 1) return false;
    std::rotate(m_list.begin(), m_list.begin() + (index - 1), m_list.begin() + index);
    ++m_version;
    return true;
}

bool clsArrayList::sendToBottom(int32_t index) {
    if (!isValidIndex(index) || m_list.size() < 2 || index == getNumberOfItems()) return false;
    std::rotate(m_list.begin() + (index - 1), m_list.begin() + index, m_list.end());
    ++m_version;
    return true;
}

bool clsArrayList::lowerPosition(int32_t index) {
    if (!isValidIndex(index) || m_list.size() < 2 || index == getNumberOfItems()) return false;
    std::swap(m_list[index - 1], m_list[index]);
    ++m_version;
    return true;
}

bool clsArrayList::raisePosition(int32_t index) {
    if (!isValidIndex(index) || m_list.size() < 2 || index == 1) return false;
    std::swap(m_list[index - 1], m_list[index - 2]);
    ++m_version;
    return true;
}

clsArrayList::Item clsArrayList::getItem(int32_t index) const {
    return isValidIndex(index) ? m_list[index - 1] : nullptr;
}

clsArrayList::Item clsArrayList::getLastItem() const {
    return m_list.empty() ? nullptr : m_list.back();
}

clsArrayList::Item clsArrayList::pop() {
    if (m_list.empty()) return nullptr;
    Item top = m_list.front();
    m_list.erase(m_list.begin());
    ++m_version;
    return top;
}

QString clsArrayList::writeObject() const {
    using namespace modStringHandler;
    QString out = QStringLiteral("<ArrayList>");
    out += writeTaggedValue(u"NumberOfItems", getNumberOfItems());
    for (const Item &item : m_list) {
        // An empty entry is stored with an empty TypeName, so positions stay as they were.
        out += QLatin1String("<Item>\r\n");
        out += writeTaggedString(u"TypeName", item ? item->getClassName() : QString());
        if (item) out += item->writeObject();
        out += QLatin1String("\r\n</Item>\r\n");
    }
    out += QLatin1String("</ArrayList>\r\n");
    return out;
}

bool clsArrayList::readObject(const QString &buffer) {
    using namespace modStringHandler;
    bool overflow = false;
    int32_t count = vb::cLng(readTaggedValue(buffer, u"NumberOfItems").toDouble(), &overflow);
    if (overflow) count = 0;
    clear();
    // Lists nested past the cap are not read: the list stays empty and false is answered.
    const modReadingDepth::Level level;
    if (!level.entered()) return false;
    // The items share the buffer: nested lists (groups of groups) cost their text once.
    const QStringList sections = readSectionsShared(buffer, u"Item");
    // A count that differs from the items stored means the text was damaged: no item is
    // dropped or made up, the read is refused with the reason (the document is not opened, so
    // nothing of its file is lost), as the program always writes the count it holds.
    if (sections.size() != count) {
        modReadingDepth::refuse();
        modMisc::showMessage(
            QStringLiteral("A stored list says it holds {%s} items but holds {%s}: it cannot be "
                           "read."),
            ui::MB_OK | ui::MB_ICONEXCLAMATION, QString(), true,
            {count, qlonglong(sections.size())});
        return false;
    }
    m_list.reserve(size_t(count));
    for (const QString &section : sections) {
        const QString className = readTaggedString(section, u"TypeName");
        Item item = className.isEmpty() ? nullptr : modClassFactory::createInstance(className);
        if (item) item->readObject(section);
        add(std::move(item));
    }
    return true;
}

bool clsArrayList::assignObject(const IPersistentObject &other) {
    const auto *list = dynamic_cast<const clsArrayList *>(&other);
    if (!list) return false;
    if (list == this) return true; // copying a list into itself would first empty it
    clear();
    for (const Item &item : list->m_list) {
        if (!item) {
            add(nullptr);
            continue;
        }
        Item copy = modClassFactory::createInstance(item->getClassName());
        if (!copy) {
            modMisc::reportError(QStringLiteral("ArrayList.assignObject"), vb::errObjectNotSet);
            return false;
        }
        copy->assignObject(*item);
        add(std::move(copy));
    }
    return true;
}
