// The general ordered list of objects: positions from 1 (1 is the top), positional insertion,
// reordering, a stack discipline, a deep copy through the class factory, and its own tagged-text
// element in which every item carries its class name.
#pragma once
#include "IPersistentObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class clsArrayList : public IPersistentObject {
public:
    using Item = std::shared_ptr<IPersistentObject>;
    using List = std::vector<Item>;

    clsArrayList() { initializeObject(); }

    // Adds every item of the other list (the same objects) at the end; a missing list adds
    // nothing. A list appended to itself doubles.
    bool append(const clsArrayList *other);
    bool add(Item object);
    bool remove(int32_t index);
    bool addToTop(Item object);
    // Empty list: adds it whatever the index; valid index: inserts after it; otherwise false.
    bool addAfter(int32_t index, Item object);
    // Empty list or index beyond the count: adds at the end; valid index: inserts before it;
    // index below 1: false.
    bool addBefore(int32_t index, Item object);
    bool bringToTop(int32_t index);
    bool sendToBottom(int32_t index);
    bool lowerPosition(int32_t index); // one position towards the bottom
    bool raisePosition(int32_t index); // one position towards the top

    // No object for an invalid index or an empty entry.
    Item getItem(int32_t index) const;
    int32_t getNumberOfItems() const { return int32_t(m_list.size()); }
    Item getLastItem() const;
    Item getFirstItem() const { return getItem(1); }
    void push(Item object) { addToTop(std::move(object)); }
    // The top object, removed; no object when the list is empty.
    Item pop();
    void clear() {
        m_list = List();
        ++m_version;
    }
    void initializeObject() { clear(); }
    // The items themselves; taking them to change counts as a change.
    List &getList() {
        ++m_version;
        return m_list;
    }
    const List &getList() const { return m_list; }
    // Grows with every change of the items or their order, so that those who keep something
    // worked out from the items can tell whether it still holds.
    uint64_t getVersion() const { return m_version; }

    QString getClassName() const override { return QStringLiteral("clsArrayList"); }
    QString getSaveTag() const override { return QStringLiteral("ArrayList"); }
    QString writeObject() const override;
    // Rebuilds the items through the class factory by their TypeName. A count that differs
    // from the number of "Item" elements leaves the list empty (and returns false).
    bool readObject(const QString &buffer) override;
    // A deep copy: each item a new object of its class filled by its own assignObject.
    bool assignObject(const IPersistentObject &other) override;

private:
    bool isValidIndex(int32_t index) const {
        return !m_list.empty() && index >= 1 && index <= getNumberOfItems();
    }
    List m_list;
    uint64_t m_version = 0;
};
