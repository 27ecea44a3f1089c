// The designer's widgets seen through the control utilities' adapters: a line edit as a text box,
// a check box, a table widget as a grid (its horizontal header is row 0), a tree widget as a list
// view (items from 1, sub-items its further columns; a checked item gets a check box) and a list
// of widgets as a control array.
#pragma once
#include "foundation/ControlAdapters.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QWidget;

class QtTextBox : public controls::ITextBox {
public:
    explicit QtTextBox(QLineEdit *edit) : m_edit(edit) {}
    QString text() const override;
    void setText(const QString &text) override;
    int selStart() const override;
    void setSelStart(int position) override;
    int selLength() const override;
    void setSelLength(int length) override;

private:
    QLineEdit *m_edit;
};

class QtCheckBox : public controls::ICheckBox {
public:
    explicit QtCheckBox(QCheckBox *box) : m_box(box) {}
    int value() const override;
    void setValue(int value) override;

private:
    QCheckBox *m_box;
};

class QtGrid : public controls::IGrid {
public:
    explicit QtGrid(QTableWidget *table) : m_table(table) {}
    int cols() const override;
    int fixedCols() const override { return 0; }
    QString textMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString &text) override;

private:
    QTableWidget *m_table;
};

class QtListView : public controls::IListView {
public:
    explicit QtListView(QTreeWidget *tree) : m_tree(tree) {}
    int count() const override;
    bool checkboxes() const override;
    bool multiSelect() const override;
    bool checked(int item) const override;
    bool selected(int item) const override;
    int selectedItem() const override;
    void clear() override;
    int addItem(const QString &text) override;
    QString text(int item) const override;
    QString subItem(int item, int index) const override;
    void setSubItem(int item, int index, const QString &text) override;
    void setSelected(int item, bool selected) override;
    void setChecked(int item, bool checked) override;

private:
    QTreeWidget *m_tree;
};

class QtControlArray : public controls::IControlArray {
public:
    explicit QtControlArray(QList<QWidget *> members) : m_members(std::move(members)) {}
    int count() const override { return static_cast<int>(m_members.size()); }
    void setVisible(int index, bool visible) override;

private:
    QList<QWidget *> m_members;
};
