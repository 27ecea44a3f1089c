// One pass of lwprint: a command line (the program's arguments, a batch-file line or a line typed
// at the prompt) cut into its file argument and its switches, then handed on to the switch
// handling, the opening and the printing of the document.
//
// A switch is "/" and one of the 23 names below (any case) at the start of a word; most take a
// value, the text up to the next switch. A word "/name" with no further "/" and no "." that is
// not a switch is a mistyped switch and refused; any other word that begins with "/" is text, so
// absolute paths serve as values and as the file argument. The file argument is the last word,
// or the last double-quoted text.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The switches of one line: name (lower case, without "/") and value, in the order given.
class CLSwitchList {
public:
    bool contains(const QString &name) const; // any case
    QString value(const QString &name) const; // "" when not given
    void add(const QString &name, const QString &value);
    const QStringList &names() const { return m_names; }
    int size() const { return static_cast<int>(m_names.size()); }

private:
    QStringList m_names;
    QStringList m_values;
};

// The pages a pass prints, counted from 0; the switch handling fills it.
struct CLPrintRange {
    int32_t firstPage = 0;
    int32_t lastPage = 0;
    bool allPages = false;
};

namespace modCLParser {
// Runs one pass; an empty line starts the interactive prompt. True when the pass printed or had
// nothing to do by request (/help, a batch file whose every line succeeded).
bool parseCLArguments(const QString &commandLine);

// One pass over the program's arguments: the last argument, unless it is a switch, is the file
// argument as given; the others are joined (joinArguments) into the switch text.
bool parseProgramArguments(const QStringList &arguments);

// The shell's arguments back as one command line: switches as they are, every value (the words
// between two switches) and the file argument in double quotes, so that they keep their case
// and blanks; a word that looks like a switch but names none stays bare to be refused.
QString joinArguments(const QStringList &arguments);

// Cuts the file argument off the end of the line (which keeps the switch text); "" when the
// line has none.
QString removeFilename(QString &commandLine);
// Fills the list from the switch text. On a missing value, a name that is no switch or a switch
// given twice it writes the banner and the error line and answers false.
bool composeOptValueList(const QString &switchText, CLSwitchList &list);
// Without one pair of enclosing double quotes, trimmed.
QString removeQuotes(const QString &text);
bool isQuoted(const QString &text);
bool isValueRequired(const QString &name);
bool isValidSwitch(const QString &name);
bool isSwitchSpecified(const QString &name, const CLSwitchList &list);
// A word that starts a switch: "/" and a switch name in any case.
bool isSwitchWord(const QString &word);
// A word that looks like a switch but names none: "/" and a name without "/", "." or blanks.
// Paths ("/var/log/x.log", "/x.lbw") are not.
bool isMistypedSwitch(const QString &word);
} // namespace modCLParser
