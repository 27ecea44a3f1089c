// A list box (QListWidget) or combo box (QComboBox) seen through controls::IListControl.
// Item data is kept under Qt::UserRole. A list widget's selection mode gives its MultiSelect
// (single 0, multi 1, extended 2); its style is 1 when its items are checkable, and then the
// checked items count as selected.
#pragma once
#include "foundation/ControlAdapters.h"

class QComboBox;
class QListWidget;

class QtListControl : public controls::IListControl {
public:
    explicit QtListControl(QListWidget *list) : m_list(list) {}
    explicit QtListControl(QComboBox *combo) : m_combo(combo) {}

    controls::ListKind kind() const override;
    int listCount() const override;
    int listIndex() const override;
    void setListIndex(int position) override;
    QString list(int position) const override;
    void setList(int position, const QString &text) override;
    int itemData(int position) const override;
    void setItemData(int position, int data) override;
    bool sorted() const override;
    QString text() const override;
    void setText(const QString &text) override;
    void clear() override;
    void addItem(const QString &text) override;
    void insertItem(int position, const QString &text) override;
    bool selected(int position) const override;
    void setSelected(int position, bool selected) override;
    int selCount() const override;
    int multiSelect() const override;
    int style() const override;

private:
    QListWidget *m_list = nullptr;
    QComboBox *m_combo = nullptr;
};
