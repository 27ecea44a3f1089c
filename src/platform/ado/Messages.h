// The data layer's words in the user's language: a text of the language store ("{%s}" where
// each value goes) turned by the lookup the program installs at start-up; until one is, the
// English text with its values filled in order and the places left over dropped.
#pragma once
#include <QString>
#include <QVariantList>

namespace ado {
using MessageLocalizer = QString (*)(const QString &text, const QVariantList &values);
void setMessageLocalizer(MessageLocalizer localizer);
QString localizeMessage(const QString &text, const QVariantList &values);
} // namespace ado
