// The main window's commands on the active document's settings and sides: Properties, Lock
// Objects, Double Sided, the Front Side and Back Side entries and buttons, and Password.
#pragma once
#include <memory>

class clsDocument;
class frmOUDoc;

namespace modDocumentCommands {
// Inverts the document's object lock; the tick of Lock Objects and its arrange button follow.
// A window without page settings changes nothing.
void toggleLockObjects(frmOUDoc *window);
// Double Sided: the new state is the opposite of the entry's tick (the state before the click).
void toggleDoubleSided(frmOUDoc *window);
// The window shows the side (0 front, 1 back) of a double-sided document; the selection is
// cleared in every case. A failure is reported as "setDesignSide".
void setDesignSide(frmOUDoc *window, int side);

void install();
void uninstall();
} // namespace modDocumentCommands

namespace modDialogs {
// The document's password in the Password dialog: on OK the document settings take the
// dialog's password (empty when protection was switched off) and the document is marked as
// needing to be saved. True when confirmed; a failure answers False without a report.
bool showPasswordDialog(const std::shared_ptr<clsDocument> &document);
} // namespace modDialogs
