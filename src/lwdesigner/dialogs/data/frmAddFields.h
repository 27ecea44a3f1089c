// The "Add Field" dialog: the name, the format in the user's terms and the data type (with a
// size for the sized types) of a new field of a table. Add hands them to the field creator of
// the database editor; the dialog closes only when the field was created.
#pragma once
#include "ui_frmAddFields.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class frmAddFields : public QDialog {
    Q_OBJECT
public:
    // Creates the field (table, field name, data type, size); true when the data source made it.
    // It shows its own failure text.
    using FieldCreator = std::function<bool(const QString &table, const QString &field,
                                            int32_t dataType, int32_t size)>;

    explicit frmAddFields(QWidget *parent = nullptr);
    // Nothing with an empty table name; otherwise the caption, "New Field" selected, the formats
    // the data source (the type code of its address) offers and the types of the first one.
    void initializeAdd(const QString &tableName, int32_t dataSourceType);
    void setFieldCreator(FieldCreator creator) { m_creator = std::move(creator); }

    QString getFieldName() const { return ui.txtFieldName->text().trimmed(); }
    void cmdAdd_Click();
    void cmdCancel_Click() { reject(); }
    void cmdHelp_Click();

    Ui::frmAddFields ui;

private:
    QString format() const; // the chosen format's English name
    void cboFieldFormat_Click();
    void cboFieldType_Click();
    void showFieldSize();
    void showFormatDescription();
    void showTypeDescription();
    void updateAddButton();

    QString m_tableName;
    int32_t m_dataSourceType = 0;
    FieldCreator m_creator;
};
