#include "modCLParser.h"

#include "modCLBatch.h"
#include "modCLConsole.h"
#include "modCLOptions.h"
#include "modCLPrint.h"

#include "CLGuard.h"

#include "foundation/modUtilities.h"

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
    modCLConsole::writeMessage(message + QStringLiteral(" /") + name);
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
        if (isQuoted(value))
            value = removeQuotes(value);
        else if (name != QLatin1String("logfile")) // a path: file names here are case-sensitive
            value = value.toLower();
    }
    if (!isValidSwitch(name)) return fail(QStringLiteral("Error: invalid parameter"), name);
    if (isSwitchSpecified(name, list))
        return fail(QStringLiteral("Error: switch specified multiple times"), name);
    list.add(name, value);
    return true;
}
} // namespace

bool parseCLArguments(const QString &commandLine) {
    return runGuarded(QStringLiteral("parseCLArguments"), [&] {
        QString switchText = commandLine.trimmed();
        if (switchText.isEmpty()) return modCLBatch::invokeCLPrompt();
        const QString file = removeFilename(switchText);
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
        return modCLPrint::finishPass(document, range);
    });
}

QString joinArguments(const QStringList &arguments) {
    QStringList words;
    for (const QString &argument : arguments) {
        const bool quote = argument.isEmpty() || std::any_of(argument.begin(), argument.end(),
                                                             [](QChar c) { return isBlank(c); });
        words.append(quote ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    }
    return words.join(QLatin1Char(' '));
}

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
    // Where each switch begins: a "/" at the start of a word naming a switch.
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < switchText.size(); ++i)
        if (switchText.at(i) == QLatin1Char('/') && (i == 0 || isBlank(switchText.at(i - 1))) &&
            isSwitchWord(wordAt(switchText, i)))
            starts.append(i);
    // Text in front of the first switch is dropped, unless it looks like a switch itself.
    const QString lead =
        switchText.left(starts.isEmpty() ? switchText.size() : starts.first()).trimmed();
    if (lead.startsWith(QLatin1Char('/')))
        return fail(QStringLiteral("Error: invalid parameter"), wordAt(lead, 1).toLower());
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
} // namespace modCLParser
