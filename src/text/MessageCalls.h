// How a message procedure hands its box to the message-box wrapper: show() returns the pressed
// button, ask() turns a Yes/No answer into true only for Yes.
#pragma once
#include "foundation/modMisc.h"
#include "platform/ui/MessageService.h"

namespace modMessageCalls {
inline int show(const QString &text, int style, const QString &title, bool localise,
                const QVariantList &values = {}) {
    return modMisc::showMessage(text, style, title, localise, values);
}
inline bool ask(const QString &text, int style, const QString &title, bool localise,
                const QVariantList &values = {}) {
    return show(text, style, title, localise, values) == ui::IDYES;
}
inline const QString kCrLf = QStringLiteral("\r\n");
} // namespace modMessageCalls
