// The fixed points at which a version made for one customer changes the programs' behaviour.
// This version gives every hook the standard answer; callers must still ask at each point.
#pragma once
#include <QString>

class clsDBRecordset;

namespace modCST {
// What the hooks touch of an entry box, a menu entry or a toolbar button.
class IEntryBox {
public:
    virtual ~IEntryBox() = default;
    virtual void setLocked(bool locked) = 0;
    virtual void setMaxLength(int length) = 0; // 0: no limit
    virtual void setText(const QString &text) = 0;
};
class IShowable {
public:
    virtual ~IShowable() = default;
    virtual void setVisible(bool visible) = 0;
};

bool canStartApplication();                          // true
bool isReservedField(const QString &fieldName);      // false: no field is reserved
void onRecordsetOpened(clsDBRecordset *recordset);   // nothing
void prepareRecordUpdate(clsDBRecordset *recordset); // nothing
// Unlocks the record dialog's entry box and lifts its length limit.
void setRecordFieldTextBox(const QString &fieldName, IEntryBox *textBox);
// Puts the cell's text into the database editor's edit box and unlocks it.
void setEditorFieldTextBox(const QString &fieldName, IEntryBox *textBox, const QString &text);
void setPreviewMenu(IShowable *menuEntry);       // hides the "&Edit Database" entry
void setPreviewToolbarButton(IShowable *button); // hides the "EDIT DATABASE" button
bool areCustomerButtonsVisible();                // false
} // namespace modCST
