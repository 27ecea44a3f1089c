// The ordered list beneath the design, layer and object collections: positions from 1 (1 is the
// top, drawn last), one current item, generated names "<base name><number>" for unnamed items,
// stacking moves and its "NamedList" record. An item is found as itself, else by its name
// (INamedItem), compared exactly; the first of two equal names is the one found.
//
// Giving a name does not read every member's name again: the list keeps, for each prefix it
// was asked about, the highest number its members' names carry after it and how many carry
// that number, and brings it up to date as members come and go and as named items are renamed
// (their setters tell noteRenamed). A change it was not told of (the item list changed
// through getItems()) makes it start over from the names.
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/clsArrayList.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsNamedList : public IPersistentObject {
public:
    using Item = std::shared_ptr<IPersistentObject>;

    clsNamedList() = default;

    void clear();
    QString getBaseName() const { return m_baseName; }
    void setBaseName(const QString &name) { m_baseName = name; }

    // The current item's position, found by its name; 0 when there is none or no item has it.
    int32_t getCurrentItemIndex() const;
    // Positions outside 1..count change nothing.
    void setCurrentItemIndex(int32_t position);
    Item getCurrentItem() const { return m_currentItem; }
    void setCurrentItem(Item item) { m_currentItem = std::move(item); }
    void setCurrentItemToNext();
    void setCurrentItemToPrevious();
    bool isCurrentItemAtFront() const { return getCurrentItemIndex() == 1; }
    bool isCurrentItemAtBack() const { return getCurrentItemIndex() == getNumberOfItems(); }

    // Each names an unnamed item from the base name, inserts it and makes it current; false
    // (nothing added) for no item or one that cannot be asked for its name.
    bool addToTop(Item item);
    bool addToBottom(Item item);
    // Before the position; past the end (or into an empty list) appends. A position below 1 on
    // a non-empty list adds nothing and answers false.
    bool addItemAtPosition(int32_t position, Item item);

    // Deep copy of the other's items and its current position; the base name stays this list's.
    void assignObject(const clsNamedList &other);
    Item getItem(int32_t position) const { return m_items.getItem(position); }
    int32_t getNumberOfItems() const { return m_items.getNumberOfItems(); }
    clsArrayList &getItems() { return m_items; }
    const clsArrayList &getItems() const { return m_items; }
    bool removeItem(int32_t position);
    // The item's own position, else that of the first item carrying its name; 0 for no item or
    // no match.
    int32_t getItemPosition(const IPersistentObject *item) const;
    int32_t getItemPosition(const Item &item) const { return getItemPosition(item.get()); }
    Item getFirstItem() const { return m_items.getFirstItem(); }
    Item getLastItem() const { return m_items.getLastItem(); }

    bool bringToTop(int32_t position);
    bool sendToBottom(int32_t position);
    bool raisePosition(int32_t position);
    bool lowerPosition(int32_t position);

    // The prefix followed by one more than the largest number that follows the prefix (in any
    // letter case) in the items' names. Empty text, after a report, when a number does not fit
    // 32 bits.
    QString getUniqueNameForPrefix(const QString &prefix) const;

    QString getClassName() const override { return QStringLiteral("clsNamedList"); }
    QString getSaveTag() const override { return QStringLiteral("NamedList"); }
    QString writeObject() const override;
    // Rebuilds the items (their stored names kept), then the stored current position (an
    // invalid one keeps the current item) and base name.
    bool readObject(const QString &buffer) override;
    bool assignObject(const IPersistentObject &other) override;

    // The name of an item ("" when it has none or cannot say).
    static QString nameOf(const IPersistentObject *item);
    // Named items call it when their name has changed, so that the lists holding them count
    // the new name, not the old one.
    static void noteRenamed(const IPersistentObject *item, const QString &oldName,
                            const QString &newName);

    // What a list keeps to give names quickly (its own business).
    struct NameIndex;

private:
    // The list's own index, or none; a copy of the list starts without one.
    class NameIndexSlot {
    public:
        NameIndexSlot();
        NameIndexSlot(const NameIndexSlot &);
        NameIndexSlot &operator=(const NameIndexSlot &);
        ~NameIndexSlot();
        void reset();
        std::unique_ptr<NameIndex> index;
    };

    // The index brought up to date after a change of the items that it held before: one more
    // (delta 1) or one less (-1) of the item, or none for a change of order.
    void noteItems(uint64_t versionBefore, const IPersistentObject *item, int delta);
    // The base name followed by the next free number; false when a number does not fit.
    bool nextName(const QString &prefix, QString &name) const;
    bool nameItem(const Item &item) const;
    int32_t positionOfName(const QString &name) const;

    clsArrayList m_items;
    Item m_currentItem;
    QString m_baseName = QStringLiteral("item");
    mutable NameIndexSlot m_names;
};
