/*
 * Answers the customer hooks with fixed values and keeps no state; the hooks that take an
 * interface pointer do nothing when it is null.
 */
#include "modCST.h"

namespace modCST {
bool canStartApplication() {
    return true;
}
bool isReservedField(const QString &) {
    return false;
}
void onRecordsetOpened(clsDBRecordset *) {}
void prepareRecordUpdate(clsDBRecordset *) {}

void setRecordFieldTextBox(const QString &, IEntryBox *textBox) {
    if (!textBox) return;
    textBox->setLocked(false);
    textBox->setMaxLength(0);
}

// The field name is ignored, as in setRecordFieldTextBox, but here the length limit of the box
// stays as it was.
void setEditorFieldTextBox(const QString &, IEntryBox *textBox, const QString &text) {
    if (!textBox) return;
    textBox->setText(text);
    textBox->setLocked(false);
}

void setPreviewMenu(IShowable *menuEntry) {
    if (menuEntry) menuEntry->setVisible(false);
}

void setPreviewToolbarButton(IShowable *button) {
    if (button) button->setVisible(false);
}

bool areCustomerButtonsVisible() {
    return false;
}
} // namespace modCST
