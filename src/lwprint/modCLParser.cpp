#include "modCLParser.h"

#include "modCLBatch.h"
#include "modCLConsole.h"
#include "modCLOptions.h"
#include "modCLPrint.h"

#include "CLGuard.h"

#include "foundation/modUtilities.h"
#include "text/modL10.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

bool CLSwitchList::contains(const QString &name) const {
    return modUtilities::isKeyInCollection(name, &m_names);
}

QString CLSwitchList::value(const QString &name) const {
    const int at = modUtilities::getIndexInCollection(name, &m_names);
    return at > 0 ? m_values.at(at - 1) : QString();
}

void CLSwitchList::add(const QString &name, const QString &value) {
    m_names.append(name);
    m_values.append(value);
}

namespace modCLParser {
namespace {
QString joinWords(const QStringList &arguments, bool lastIsFile);
struct Switch {
    const char *name;
    bool needsValue;
};
constexpr std::array<Switch, 23> kSwitches{{
    {"batch", false},    {"consecutive", false}, {"copies", true},   {"cropmarks", true},
    {"filter", true},    {"graphics", false},    {"help", false},    {"inverted", false},
    {"logfile", true},   {"newpage", false},     {"order", true},    {"pages", true},
    {"papersize", true}, {"papertray", true},    {"password", true}, {"printer", true},
    {"records", true},   {"side", true},         {"spool", false},   {"startat", true},
    {"verbosity", true}, {"xcal", true},         {"ycal", true},
}};

const Switch *findSwitch(const QString &name) {
    for (const Switch &s : kSwitches)
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype firstBlank(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isBlank(text.at(i))) return i;
    return -1;
}

// The word that starts at position at: up to the next blank.
QString wordAt(const QString &text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && !isBlank(text.at(end))) ++end;
    return text.mid(at, end - at);
}

bool fail(const QString &message, const QString &name) {
    modCLConsole::writeBanner();
    modCLConsole::writeMessage(modL10::localizeString(message) + QStringLiteral(" /") + name);
    return false;
}

// Adds one switch ("name" or "name value", without its "/") to the list.
bool addSwitch(const QString &piece, CLSwitchList &list) {
    QString name;
    QString value;
    const qsizetype blank = firstBlank(piece);
    if (blank < 0) {
        name = piece.toLower();
        if (isValueRequired(name))
            return fail(QStringLiteral("Error: missing value for option"), name);
    } else {
        name = piece.left(blank).trimmed().toLower();
        value = piece.mid(blank + 1).trimmed();
        // A password and a path are taken as typed: both are case-sensitive here.
        if (isQuoted(value))
            value = removeQuotes(value);
        else if (name != QLatin1String("logfile") && name != QLatin1String("password"))
            value = value.toLower();
    }
    if (!isValidSwitch(name)) return fail(QStringLiteral("Error: invalid parameter"), name);
    if (isSwitchSpecified(name, list))
        return fail(QStringLiteral("Error: switch specified multiple times"), name);
    list.add(name, value);
    return true;
}

// Whether the text, unquoted, names something on disk or looks like a file name: a document
// named in front of the switches.
bool looksLikeFile(const QString &text) {
    const QString path = removeQuotes(text);
    return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('.')) ||
           QFileInfo::exists(path);
}
} // namespace

namespace {
// One pass over the switch text and the file argument.
bool runPass(const QString &switchText, const QString &file) {
    return runGuarded(QStringLiteral("parseCLArguments"), [&] {
        CLSwitchList list;
        if (!switchText.isEmpty() && !composeOptValueList(switchText, list)) return false;
        std::shared_ptr<ICLDocument> document;
        CLPrintRange range;
        switch (modCLOptions::parseOptValueList(list, file, document, range)) {
        case modCLOptions::Outcome::Done:
            return true;
        case modCLOptions::Outcome::Failed:
            return false;
        case modCLOptions::Outcome::Print:
            break;
        }
        return modCLPrint::finishPass(document, range, file);
    });
}
} // namespace

bool parseCLArguments(const QString &commandLine) {
    QString switchText = commandLine.trimmed();
    if (switchText.isEmpty())
        return runGuarded(QStringLiteral("parseCLArguments"),
                          [] { return modCLBatch::invokeCLPrompt(); });
    const QString file = removeFilename(switchText);
    return runPass(switchText, file);
}

bool parseProgramArguments(const QStringList &arguments) {
    // The shell has cut the line into words: the last one, unless it is a switch, is the file
    // argument exactly as given, whatever characters its name holds.
    if (arguments.isEmpty() || isSwitchWord(arguments.last()))
        return parseCLArguments(joinArguments(arguments));
    return runPass(joinWords(arguments.mid(0, arguments.size() - 1), false), arguments.last());
}

QString joinArguments(const QStringList &arguments) {
    return joinWords(arguments, true);
}

namespace {
// lastIsFile: the last word is the file argument, quoted on its own; otherwise it is one more
// word of the value being gathered.
QString joinWords(const QStringList &arguments, bool lastIsFile) {
    // Each value is handed on in double quotes, so that it keeps its case and its blanks: the
    // shell has already cut the line into words. The words between two switches are one value;
    // double quotes inside it stay as they are (only the outer pair is taken off again).
    const auto quoted = [](const QString &text) {
        return isQuoted(text) ? text : QLatin1Char('"') + text + QLatin1Char('"');
    };
    const auto canQuote = [](const QString &text) {
        return isQuoted(text) || !text.contains(QLatin1Char('"'));
    };
    QStringList words;
    QStringList value; // the words of the value being gathered
    const auto endValue = [&] {
        if (value.isEmpty()) return;
        words.append(quoted(value.join(QLatin1Char(' '))));
        value.clear();
    };
    bool afterValueSwitch = false; // the word before was a switch that needs a value
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool last = lastIsFile && i + 1 == arguments.size();
        if (isSwitchWord(argument) || (!afterValueSwitch && isMistypedSwitch(argument))) {
            endValue();
            words.append(argument);
            afterValueSwitch = isValueRequired(argument.mid(1).toLower());
            continue;
        }
        afterValueSwitch = false;
        if (last) {
            endValue();
            words.append(canQuote(argument) ? quoted(argument) : argument);
        } else {
            value.append(argument);
        }
    }
    endValue();
    return words.join(QLatin1Char(' '));
}
} // namespace

QString removeFilename(QString &commandLine) {
    const QString &line = commandLine;
    if (line.isEmpty()) return QString();
    qsizetype start = 0;
    if (line.endsWith(QLatin1Char('"'))) {
        start = line.size() >= 2 ? line.lastIndexOf(QLatin1Char('"'), line.size() - 2) : -1;
        if (start < 0) return QString();
    } else {
        for (qsizetype i = line.size() - 1; i >= 0; --i) {
            if (isBlank(line.at(i))) {
                start = i + 1;
                break;
            }
        }
        if (isSwitchWord(line.mid(start))) return QString();
    }
    const QString file = removeQuotes(line.mid(start));
    commandLine = line.left(start).trimmed();
    return file;
}

bool composeOptValueList(const QString &switchText, CLSwitchList &list) {
    // Where each switch begins: a "/" at the start of a word naming a switch. A word outside
    // double quotes that looks like a switch but names none is a mistyped switch, not text.
    QList<qsizetype> starts;
    bool inQuotes = false;
    for (qsizetype i = 0; i < switchText.size(); ++i) {
        const QChar c = switchText.at(i);
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (c != QLatin1Char('/') || (i > 0 && !isBlank(switchText.at(i - 1)))) continue;
        const QString word = wordAt(switchText, i);
        if (isSwitchWord(word))
            starts.append(i);
        else if (!inQuotes && isMistypedSwitch(word))
            return fail(QStringLiteral("Error: invalid parameter"), word.mid(1).toLower());
    }
    // Text in front of the first switch is dropped, unless it is a document named too early.
    const QString lead =
        switchText.left(starts.isEmpty() ? switchText.size() : starts.first()).trimmed();
    if (lead.startsWith(QLatin1Char('/')) || (!lead.isEmpty() && looksLikeFile(lead))) {
        modCLConsole::writeBanner();
        modCLConsole::writeMessage(modL10::localizeText(
            QStringLiteral("Error: the file name must come after the switches '{%s}'"),
            removeQuotes(lead)));
        return false;
    }
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const qsizetype from = starts.at(k) + 1;
        const qsizetype to = k + 1 < starts.size() ? starts.at(k + 1) : switchText.size();
        if (!addSwitch(switchText.mid(from, to - from).trimmed(), list)) return false;
    }
    return true;
}

QString removeQuotes(const QString &text) {
    const QString trimmed = text.trimmed();
    if (isQuoted(text)) return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

bool isQuoted(const QString &text) {
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

bool isValueRequired(const QString &name) {
    const Switch *s = findSwitch(name);
    return s && s->needsValue;
}

bool isValidSwitch(const QString &name) {
    return findSwitch(name) != nullptr;
}

bool isSwitchSpecified(const QString &name, const CLSwitchList &list) {
    return list.contains(name);
}

bool isSwitchWord(const QString &word) {
    return word.startsWith(QLatin1Char('/')) && isValidSwitch(word.mid(1).toLower());
}

bool isMistypedSwitch(const QString &word) {
    if (word.size() < 2 || !word.startsWith(QLatin1Char('/')) || isSwitchWord(word)) return false;
    const QString name = word.mid(1);
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('"')) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return isBlank(c); });
}
} // namespace modCLParser
