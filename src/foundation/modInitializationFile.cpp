/*
 * Reads and writes typed values and whole sections of ini files. A value is turned into its
 * written form by formatIniValue on the way out and back by typedValue on the way in, and a
 * default takes the same road, so a missing key and a stored one are converted alike. Lists of
 * names and section lines pass through listText, which joins them with NULs and applies the buffer
 * limit. The calls that take a file name load or write that file each time; those that take an
 * ini::Document leave loading and saving to the caller.
 */
#include "modInitializationFile.h"

#include "modStringHandler.h"
#include "modUtilities.h"
#include "platform/vb/VbNumber.h"

namespace modInitializationFile {
namespace {
// The buffer that names and whole sections are read into.
constexpr int kListBufferSize = 32767;

QString trimBlanks(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

// What comes back from a list read: cut to the buffer, trimmed, without trailing NULs.
QString listText(const QStringList &pieces) {
    // One place of the buffer belongs to the terminating NUL, so at most 32766 characters remain,
    // separators included. The cut ignores the separators and may leave the last piece incomplete.
    QString text = pieces.join(QChar(0)).left(kListBufferSize - 1);
    return modStringHandler::removeTrailingString(text, QString(QChar(0)));
}

QStringList splitList(const QStringList &pieces) {
    const QString text = listText(pieces);
    // Splitting an empty text would give a list with one empty entry, so it is answered with an
    // empty list here.
    return text.isEmpty() ? QStringList() : text.split(QChar(0));
}
} // namespace

int getIniBufferSize(int valueType) {
    switch (valueType) {
    case IniText:
        // One character of each size is the NUL: 1024 remain for a text, 20 for a number and 5 for
        // a boolean, just enough for "False". The size 1 of an unknown type leaves none, so such a
        // read gives the empty value.
        return 1025;
    case IniNumber:
        return 21;
    case IniBoolean:
        return 6;
    default:
        return 1;
    }
}

QString formatIniValue(const QVariant &value, int valueType) {
    if (valueType == IniBoolean) {
        bool isTrue = false;
        double number = 0;
        // Three forms count as true: a real bool, the text "true" in whatever case with blanks
        // around it, and the number -1. The number 1 is therefore written as "False", although
        // typedValue accepts a stored "1" as true.
        if (value.typeId() == QMetaType::Bool)
            isTrue = value.toBool();
        else if (value.typeId() == QMetaType::QString &&
                 trimBlanks(value.toString()).compare(u"true", Qt::CaseInsensitive) == 0)
            isTrue = true;
        else
            isTrue = vb::toNumber(value, number) && number == -1; // the runtime's True
        return isTrue ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (valueType == IniNumber) {
        double number = 0;
        // A value that is no number is written as an empty text, which typedValue later reads as
        // the empty value and not as 0.
        return vb::toNumber(value, number) ? vb::numberToText(number) : QString();
    }
    const QString text = vb::toText(value);
    // The test for an empty text must come first, because front and back need at least one
    // character.
    if (!text.isEmpty() && (text.front() == u' ' || text.back() == u' '))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

namespace {
// The typed value of what a read found (or the default's written form).
QVariant typedValue(const QString &stored, const QVariant &defaultValue, int valueType) {
    // The cut comes before the conversion and can decide it: as a boolean, "falsehood" is cut to
    // "false" and gives false, while "truest" becomes "trues" and gives the default.
    const QString text = stored.left(getIniBufferSize(valueType) - 1);
    if (text.isEmpty()) return QVariant();
    switch (valueType) {
    case IniNumber:
        return vb::val(text);
    case IniBoolean: {
        const QString flag = text.toLower();
        if (flag == u"true" || flag == u"1") return true;
        if (flag == u"false" || flag == u"0") return false;
        return defaultValue;
    }
    default:
        return text;
    }
}

QString sectionBody(const QString &text) {
    QString body = text;
    body.replace(QStringLiteral("\r\n\r\n"), QString());
    return body;
}
} // namespace

QVariant getIniTokenValue(const QString &section, const QString &key, const QVariant &defaultValue,
                          int valueType, const QString &file) {
    return getIniTokenValue(section, key, defaultValue, valueType, ini::Document::load(file));
}

QVariant getIniTokenValue(const QString &section, const QString &key, const QVariant &defaultValue,
                          int valueType, const ini::Document &ini) {
    // The default goes in as text and comes out through typedValue: true travels as "True" and
    // returns as true. The original default is handed over as well, for a stored boolean that
    // cannot be understood.
    return typedValue(ini.value(section, key, formatIniValue(defaultValue, valueType)),
                      defaultValue, valueType);
}

void writeIniTokenValue(const QString &section, const QString &key, const QVariant &value,
                        int valueType, const QString &file) {
    // A write the file system refuses goes unnoticed, as the profile functions' did; the file
    // then stays as it was.
    ini::writePrivateProfileString(section, key, formatIniValue(value, valueType), file);
}

void writeIniTokenValue(const QString &section, const QString &key, const QVariant &value,
                        int valueType, ini::Document &ini) {
    ini.setValue(section, key, formatIniValue(value, valueType));
}

QStringList getIniKeyNames(const QString &section, const QString &file) {
    const QString name = trimBlanks(section);
    if (name.isEmpty()) return {};
    // The names go through the same limit as a section's text, so a very long list ends early.
    return splitList(ini::getPrivateProfileKeyNames(name, file));
}

QStringList getIniSectionNames(const QString &file) {
    return getIniSectionNames(ini::Document::load(file));
}

QStringList getIniSectionNames(const ini::Document &ini) {
    return splitList(ini.sectionNames());
}

bool doesIniSectionExist(const QString &section, const QString &file) {
    const QString name = trimBlanks(section);
    if (name.isEmpty()) return false;
    // The test runs on the list cut by listText; a section whose name lies beyond the limit counts
    // as absent.
    const QStringList names = getIniSectionNames(file);
    return modUtilities::isInCollection(name, &names);
}

QString getIniSectionValue(const QString &section, const QString &file) {
    const QString name = trimBlanks(section);
    if (name.isEmpty()) return QString();
    return listText(ini::getPrivateProfileSection(name, file));
}

QString getIniSectionValue(const QString &section, const ini::Document &ini) {
    const QString name = trimBlanks(section);
    if (name.isEmpty()) return QString();
    return listText(ini.sectionLines(name));
}

void writeIniSectionValue(const QString &section, const QString &text, const QString &file) {
    const QString name = trimBlanks(section);
    // A blank name is dropped without a sign to the caller, and the file is not touched.
    if (name.isEmpty()) return;
    ini::writePrivateProfileSection(name, sectionBody(text), file);
}

void writeIniSectionValue(const QString &section, const QString &text, ini::Document &ini) {
    const QString name = trimBlanks(section);
    if (name.isEmpty()) return;
    ini.setSection(name, sectionBody(text));
}

void clearIniSection(const QString &section, const QString &file) {
    // The test comes first so that clearing a section the file lacks writes nothing at all.
    if (doesIniSectionExist(section, file)) writeIniSectionValue(section, QString(), file);
}
} // namespace modInitializationFile
