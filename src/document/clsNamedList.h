// The ordered list beneath the design, layer and object collections: positions from 1 (1 is the
// top, drawn last), one current item, generated names "<base name><number>" for unnamed items,
// stacking moves and its "NamedList" record. An item is found as itself, else by its name
// (INamedItem), compared exactly; the first of two equal names is the one found.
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

    bool bringToTop(int32_t position) { return m_items.bringToTop(position); }
    bool sendToBottom(int32_t position) { return m_items.sendToBottom(position); }
    bool raisePosition(int32_t position) { return m_items.raisePosition(position); }
    bool lowerPosition(int32_t position) { return m_items.lowerPosition(position); }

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

private:
    // The base name followed by the next free number; false when a number does not fit.
    bool nextName(const QString &prefix, QString &name) const;
    bool nameItem(const Item &item) const;
    int32_t positionOfName(const QString &name) const;

    clsArrayList m_items;
    Item m_currentItem;
    QString m_baseName = QStringLiteral("item");
};
