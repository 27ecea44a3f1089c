/*
 * Keeps an ordered list of items with one current item, and hands out numbered names without
 * reading the members' names each time. The names come from a NameIndex that is built when a name
 * is first asked for and is tied to the version of the item list. Each change made here takes the
 * version beforehand, alters the items and then calls noteItems to carry the index along; an index
 * whose version does not match is rebuilt at the next request. Renames arrive through noteRenamed,
 * which walks a registry of the lists' indexes under one lock.
 */
#include "clsNamedList.h"

#include "INamedItem.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {
// What a name counts for a prefix: the number after the prefix (in any letter case), 0 for a
// name without the prefix or with a number below 1 or one that does not fit 32 bits (never
// given here, so it takes nothing away).
int64_t countedNumber(const QString &prefix, const QString &lowerPrefix, const QString &name) {
    // With the prefix "item", "ITEM12" counts 12, while "box12" and plain "item" count 0. A
    // negative number is raised to 0 at the end.
    if (name.left(prefix.size()).toLower() != lowerPrefix) return 0;
    bool overflow = false;
    const double number = vb::val(name.mid(prefix.size()).trimmed(), &overflow);
    const int32_t value = overflow ? 0 : vb::cLng(number, &overflow);
    return overflow ? 0 : std::max<int64_t>(value, 0);
}
} // namespace

// The figures hold only while version equals that of the item list. Whoever changes the items must
// either bring both up to date or leave the version behind, so that the index is rebuilt.
struct clsNamedList::NameIndex {
    // For one prefix: the highest number the members' names carry and how many members carry
    // it. Not known after the last of those went: found again when next asked.
    struct Highest {
        QString lowerPrefix;
        // Stays 0 when no member carries a number after the prefix; holders is then 0 as well.
        int64_t number = 0;
        int64_t holders = 0;
        bool known = false;

        // With 7 held once, adding another 7 makes two holders, adding 9 makes it 9 with one
        // holder, and adding 3 changes nothing.
        void add(int64_t counted, int64_t times) {
            if (counted > number) {
                number = counted;
                holders = times;
            } else if (counted == number && counted > 0) {
                holders += times;
            }
        }
        void remove(int64_t counted, int64_t times) {
            // Only losing the last holder of the highest number matters. The next lower number is
            // not stored, so the entry is marked unknown and forPrefix scans the names again.
            if (counted > 0 && counted == number && (holders -= times) <= 0) known = false;
        }
    };

    explicit NameIndex(const clsArrayList &list) : items(list) {}
    bool current() const { return version == items.getVersion(); }
    // Starts over from the items as they are.
    void rebuild() {
        members.clear();
        // The prefixes are dropped, not recounted: each is scanned again when it is next asked
        // for.
        highest.clear();
        for (const Item &item : items.getList())
            if (item) ++members[item.get()];
        version = items.getVersion();
    }
    Highest &forPrefix(const QString &prefix) {
        Highest &entry = highest[prefix];
        if (!entry.known) {
            // Clears the old figures before counting, as an entry that lost its last holder still
            // carries its former number.
            entry = Highest{prefix.toLower()};
            for (const Item &item : items.getList())
                if (item)
                    entry.add(countedNumber(prefix, entry.lowerPrefix, nameOf(item.get())), 1);
            entry.known = true;
        }
        return entry;
    }
    // Each occurrence of the item counted under the new name instead of the old one.
    void rename(const IPersistentObject *item, const QString &oldName, const QString &newName) {
        const auto found = members.find(item);
        // The registry offers a rename to lists that may not hold the item at all.
        if (found == members.end()) return;
        for (auto it = highest.begin(); it != highest.end(); ++it) {
            Highest &entry = it.value();
            if (!entry.known) continue;
            // The new name is added before the old one is removed. When the only 7 becomes 8, the
            // highest moves to 8 and removing 7 then has no effect; the other way round the entry
            // would become unknown and need a scan.
            entry.add(countedNumber(it.key(), entry.lowerPrefix, newName), found->second);
            entry.remove(countedNumber(it.key(), entry.lowerPrefix, oldName), found->second);
        }
    }
    // The name is read from the item here, so an item just removed must still be alive and still
    // carry the name it was counted under.
    void count(const IPersistentObject *item, int delta) {
        if (!item || delta == 0) return;
        int64_t &times = members[item];
        times += delta;
        if (times <= 0) members.erase(item);
        const QString name = nameOf(item);
        for (auto it = highest.begin(); it != highest.end(); ++it) {
            Highest &entry = it.value();
            if (!entry.known) continue;
            const int64_t counted = countedNumber(it.key(), entry.lowerPrefix, name);
            if (delta > 0)
                entry.add(counted, delta);
            else
                entry.remove(counted, -delta);
        }
    }

    // Refers to the items of the list that owns the index, so an index cannot be handed to another
    // list.
    const clsArrayList &items;
    uint64_t version = 0;
    std::unordered_map<const IPersistentObject *, int64_t> members; // how often each is held
    QHash<QString, Highest> highest;                                // by prefix as asked
};

namespace {
// Every list's index, so that a renamed item reaches the lists that hold it. The lists may live
// on more than one thread; the lock guards the indexes as well. Never destroyed: lists held by
// statics leave after it would have.
std::mutex &indexLock() {
    static auto *lock = new std::mutex;
    return *lock;
}
// The pointers do not own the indexes. NameIndexSlot::reset takes an index out before freeing it,
// so the set holds no dangling entry. Use it only with indexLock held.
std::unordered_set<clsNamedList::NameIndex *> &allIndexes() {
    static auto *indexes = new std::unordered_set<clsNamedList::NameIndex *>;
    return *indexes;
}
} // namespace

clsNamedList::NameIndexSlot::NameIndexSlot() = default;

// Copies nothing, because the other slot's index refers to the other list's items.
clsNamedList::NameIndexSlot::NameIndexSlot(const NameIndexSlot &) {}

clsNamedList::NameIndexSlot &clsNamedList::NameIndexSlot::operator=(const NameIndexSlot &) {
    // The assigned list gives up its own index too and builds one again on demand.
    reset();
    return *this;
}

clsNamedList::NameIndexSlot::~NameIndexSlot() {
    reset();
}

void clsNamedList::NameIndexSlot::reset() {
    if (!index) return;
    // Leaving the registry and freeing happen under the same lock, so noteRenamed on another
    // thread cannot be using the index meanwhile.
    const std::lock_guard guard(indexLock());
    allIndexes().erase(index.get());
    index.reset();
}

void clsNamedList::noteRenamed(const IPersistentObject *item, const QString &oldName,
                               const QString &newName) {
    if (!item || oldName == newName) return;
    const std::lock_guard guard(indexLock());
    // An index that is out of date is passed over: its rebuild will read the new name anyway, and
    // adjusting old figures would serve nothing.
    for (NameIndex *index : allIndexes())
        if (index->current()) index->rename(item, oldName, newName);
}

// versionBefore must be taken just before the change. If the index did not match even then, it had
// missed an earlier change, and giving it the new version would make wrong figures look current.
void clsNamedList::noteItems(uint64_t versionBefore, const IPersistentObject *item, int delta) {
    const std::lock_guard guard(indexLock());
    NameIndex *index = m_names.index.get();
    if (!index || index->version != versionBefore) return; // it starts over when next asked
    index->count(item, delta);
    index->version = m_items.getVersion();
}

QString clsNamedList::nameOf(const IPersistentObject *item) {
    // A null item gives a null cast and so the empty name.
    const auto *named = dynamic_cast<const INamedItem *>(item);
    return named ? named->getObjectName() : QString();
}

void clsNamedList::clear() {
    m_items.clear();
    m_currentItem.reset();
    m_names.reset();
}

int32_t clsNamedList::positionOfName(const QString &name) const {
    const auto &list = m_items.getList();
    // Positions start at 1, so index 0 answers 1 and a result of 0 is free to mean "not found".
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
    // With three items, 1 goes to 2 and 3 wraps to 1. Without a current item in the list the first
    // is chosen.
    setCurrentItemIndex(index == count || index == 0 ? 1 : index + 1);
}

void clsNamedList::setCurrentItemToPrevious() {
    const int32_t count = getNumberOfItems();
    const int32_t index = getCurrentItemIndex();
    // Unlike the step forward, this one leaves things alone when no current item is found. With
    // three items, 1 wraps to 3.
    if (count < 2 || index == 0) return;
    setCurrentItemIndex(index == 1 ? count : index - 1);
}

bool clsNamedList::nextName(const QString &prefix, QString &name) const {
    int64_t highest = 0;
    {
        // The lock covers building, registering and reading the index. It is released before the
        // name is put together, and thus before a caller reports an error.
        const std::lock_guard guard(indexLock());
        if (!m_names.index) {
            m_names.index = std::make_unique<NameIndex>(m_items);
            m_names.index->rebuild();
            allIndexes().insert(m_names.index.get());
        } else if (!m_names.index->current()) {
            m_names.index->rebuild();
        }
        highest = m_names.index->forPrefix(prefix).number;
    }
    // The highest number in use may be 2147483647 itself, whose successor does not fit; name is
    // then left as it was. With "item1", "Item5" and "box9" the prefix "item" gives "item6", so
    // gaps are not filled.
    if (highest >= std::numeric_limits<int32_t>::max()) return false;
    name = prefix + QString::number(highest + 1);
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
    // A name already given is kept, even when another member has the same one.
    if (!named->getObjectName().isEmpty()) return true;
    QString name;
    if (!nextName(m_baseName, name)) return false;
    named->setObjectName(name);
    return true;
}

bool clsNamedList::addToTop(Item item) {
    // Naming comes before the insertion, so the index counts the item once, under its final name.
    if (!item || !nameItem(item)) return false;
    const uint64_t before = m_items.getVersion();
    m_items.addToTop(item);
    noteItems(before, item.get(), 1);
    // The item is moved from last, after noteItems has used it.
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::addToBottom(Item item) {
    if (!item || !nameItem(item)) return false;
    const uint64_t before = m_items.getVersion();
    m_items.add(item);
    noteItems(before, item.get(), 1);
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::addItemAtPosition(int32_t position, Item item) {
    if (!item) return false;
    // The item list refuses positions below 1 on a non-empty list; nothing is named then.
    if (position < 1 && getNumberOfItems() > 0) return false;
    if (!nameItem(item)) return false;
    const uint64_t before = m_items.getVersion();
    // When the item list refuses, its index and the current item stay as they are.
    if (!m_items.addBefore(position, item)) return false;
    noteItems(before, item.get(), 1);
    m_currentItem = std::move(item);
    return true;
}

bool clsNamedList::removeItem(int32_t position) {
    // This handle keeps the item alive after it leaves the list, which noteItems needs to read its
    // name.
    const Item item = getItem(position);
    if (!item) return false;
    // The current item moves on while the removed one still has a place, because the next position
    // is worked out from it. Removing position 3 of 3 makes position 1 current.
    if (m_currentItem && getItemPosition(m_currentItem) == position) setCurrentItemToNext();
    const uint64_t before = m_items.getVersion();
    m_items.remove(position);
    noteItems(before, item.get(), -1);
    return true;
}

bool clsNamedList::bringToTop(int32_t position) {
    const uint64_t before = m_items.getVersion();
    if (!m_items.bringToTop(position)) return false;
    // A change of order alters no count, but it does alter the list's version. Noting it with no
    // item carries the index to the new version and saves a rebuild; the three moves below do the
    // same.
    noteItems(before, nullptr, 0);
    return true;
}

bool clsNamedList::sendToBottom(int32_t position) {
    const uint64_t before = m_items.getVersion();
    if (!m_items.sendToBottom(position)) return false;
    noteItems(before, nullptr, 0);
    return true;
}

bool clsNamedList::raisePosition(int32_t position) {
    const uint64_t before = m_items.getVersion();
    if (!m_items.raisePosition(position)) return false;
    noteItems(before, nullptr, 0);
    return true;
}

bool clsNamedList::lowerPosition(int32_t position) {
    const uint64_t before = m_items.getVersion();
    if (!m_items.lowerPosition(position)) return false;
    noteItems(before, nullptr, 0);
    return true;
}

void clsNamedList::assignObject(const clsNamedList &other) {
    if (&other == this) return;
    m_items.assignObject(other.m_items);
    // The current item is taken over by position, since the copied items are different objects
    // from the other's. The index is not told of the copy and starts over from the names when next
    // asked.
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
    // The items are read before the index, because setCurrentItemIndex checks the position against
    // the number of items. The answer is that of the items alone.
    const bool read = m_items.readObject(buffer);
    bool overflow = false;
    const int32_t index =
        vb::cLng(readTaggedValue(buffer, u"CurrentItemIndex").toDouble(), &overflow);
    if (!overflow) setCurrentItemIndex(index);
    m_baseName = readTaggedString(buffer, u"BaseName");
    return read;
}
