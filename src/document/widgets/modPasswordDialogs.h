// Showing the two password dialogs modally for their callers: the question before a protected
// document opens, and the File > Password command's dialog.
#pragma once
#include <QString>
#include <memory>

class clsDocument;
class QWidget;

namespace modPasswordDialogs {
// "True" once the right password was entered, "False" when cancelled.
QString showVerifyPasswordDialog(const QString &path, const QString &password,
                                 QWidget *owner = nullptr);
// True when the dialog was accepted: the document's settings then hold the password (none when
// the box was unchecked); the caller marks the document as changed.
bool showPasswordDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);
} // namespace modPasswordDialogs
