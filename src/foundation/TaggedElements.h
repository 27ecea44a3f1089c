// foundation/TaggedElements.h: questions about tagged elements that copy no text, for the
// readers of nested objects (a group's members hold all the text below them).
#pragma once
#include <QString>
#include <QStringView>

namespace modStringHandler {
// Whether the element is there with some text: what !readTaggedString(...).isEmpty() answers,
// without copying or unescaping the text.
bool hasTaggedText(QStringView buffer, QStringView tag);
// readTaggedObjectText, handing the whole buffer back shared (not copied) when the element is
// absent or empty.
QString readTaggedObjectTextShared(const QString &buffer, QStringView tag);
} // namespace modStringHandler
