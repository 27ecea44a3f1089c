// foundation/TaggedElements.h: questions about tagged elements that copy no text, for the
// readers of nested objects (a group's members hold all the text below them).
#pragma once
#include <QString>
#include <QStringView>

namespace modStringHandler {
// Whether the element is there with some text: what !readTaggedString(...).isEmpty() answers,
// without copying or unescaping the text.
bool hasTaggedText(QStringView buffer, QStringView tag);
// The element with its tags, or the whole buffer when the element is absent or empty, as text
// that shares the buffer's characters instead of copying them.
QString readTaggedObjectTextShared(const QString &buffer, QStringView tag);
// The element's raw text as readTaggedVariant gives it (unconverted, not unescaped; a null text
// when the element is absent, an empty one when it is empty), sharing the buffer's characters.
QString readTaggedTextShared(const QString &buffer, QStringView tag);
// ReadSectionsBetween, each section sharing the buffer's characters instead of copying them.
//
// Shared text is valid only while the buffer lives unchanged: a reader of nested objects hands
// it down for the time of one readObject call, and whoever keeps a part of it keeps a copy
// (the tagged-text readers, which take views, always copy). A group nested a hundred levels
// deep so costs its text once, not once a level.
QStringList readSectionsShared(const QString &buffer, QStringView tag);
} // namespace modStringHandler
