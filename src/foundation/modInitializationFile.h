// The one road to ini files: typed reads and writes of one value, the names of sections and
// keys, and whole sections. The calls that name a file go to the file and keep nothing between
// calls; a reader or writer of many values works on one in-memory document (ini::Document) read
// once and saved once, through the overloads that take it.
#pragma once
#include "platform/ini/PrivateProfile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The value type of an ini read or write.
enum IniValueType : int { IniText = 0, IniNumber = 1, IniBoolean = 2 };

namespace modInitializationFile {
// A number (double), a flag, a text, or the empty (invalid) value when the key is present with
// nothing after "=" (or missing with an empty default). Values longer than the type's read
// buffer allows are cut first; a boolean that is none of true/false/1/0 gives the default as
// passed. Never fails: any failure gives the default.
QVariant getIniTokenValue(const QString &section, const QString &key, const QVariant &defaultValue,
                          int valueType, const QString &file);
void writeIniTokenValue(const QString &section, const QString &key, const QVariant &value,
                        int valueType, const QString &file);
QStringList getIniKeyNames(const QString &section, const QString &file);
QStringList getIniSectionNames(const QString &file);
bool doesIniSectionExist(const QString &section, const QString &file);
// The section's lines joined by single NUL characters; "" for an empty or missing section.
QString getIniSectionValue(const QString &section, const QString &file);
// Replaces the section's lines by those of the text, every CR LF CR LF removed first.
void writeIniSectionValue(const QString &section, const QString &text, const QString &file);

// The same reads and writes on a document in memory.
QVariant getIniTokenValue(const QString &section, const QString &key, const QVariant &defaultValue,
                          int valueType, const ini::Document &ini);
void writeIniTokenValue(const QString &section, const QString &key, const QVariant &value,
                        int valueType, ini::Document &ini);
QStringList getIniSectionNames(const ini::Document &ini);
QString getIniSectionValue(const QString &section, const ini::Document &ini);
void writeIniSectionValue(const QString &section, const QString &text, ini::Document &ini);
void clearIniSection(const QString &section, const QString &file); // keeps the header
// The read buffer of the type in characters, its terminating NUL included.
int getIniBufferSize(int valueType);
// "True"/"False"; a number with "."; a text, in quotes when it begins or ends with a blank.
QString formatIniValue(const QVariant &value, int valueType);
} // namespace modInitializationFile
