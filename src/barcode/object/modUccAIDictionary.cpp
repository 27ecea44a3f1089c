/*
 * Turns the text of the application-identifier dictionary into table rows. parseDictionary takes
 * one line at a time, splits it at blanks into identifier, optional flags and data components, and
 * lets addComponent sum the components into one Format, from which the row is filled. getNotice
 * reads the same text separately for its comment lines.
 */
#include "modUccAIDictionary.h"

#include <QRegularExpression>
#include <QStringList>

namespace modUccAIDictionary {
namespace {
// The running total over an entry's components. It starts as numeric with zero lengths, and one
// component that is not "N" makes the whole entry non-numeric.
struct Format {
    bool numeric = true;
    int32_t minLength = 0;
    int32_t maxLength = 0;
    int32_t components = 0;
    bool checkDigitAtEnd = false; // the one component is fixed-length digits with "csum"
    bool valid = true;
};

// One data component, "N18,csum", "X..20", "[N..12]" (optional).
bool addComponent(QStringView token, Format &format) {
    static const QRegularExpression kComponent(
        QStringLiteral("^(\\[)?([NXYZ])(\\.\\.)?(\\d+)((?:,\\w+)*)(\\])?((?:,\\w+)*)$"));
    const QRegularExpressionMatch m = kComponent.match(token.toString());
    // A token that does not match leaves the format untouched and ends the caller's loop, so the
    // attributes after the components are passed over.
    if (!m.hasMatch()) return false;
    const bool optional = m.capturedLength(1) > 0;
    const bool variable = m.capturedLength(3) > 0;
    const int32_t length = m.captured(4).toInt();
    const QString linters = m.captured(5) + m.captured(7);
    format.numeric = format.numeric && m.captured(2) == u"N";
    format.maxLength += length;
    // "N6" adds 6 to both lengths, "X..20" adds 1 to the minimum and 20 to the maximum, and
    // "[N..12]" adds 12 to the maximum alone.
    if (!optional) format.minLength += variable ? 1 : length;
    ++format.components;
    // Set anew for each component, so a second one clears what the first had set.
    format.checkDigitAtEnd = format.components == 1 && !optional && !variable &&
                             m.captured(2) == u"N" &&
                             linters.split(u',', Qt::SkipEmptyParts).contains(u"csum");
    return true;
}

bool isFlags(QStringView token) {
    static const QString kFlagCharacters = QStringLiteral("*!?\"$%&'()+,-./:;<=>@[\\]^_`{|}~");
    for (QChar c : token)
        if (!kFlagCharacters.contains(c)) return false;
    // A leading "[" opens an optional component, although the bracket is also among the flag
    // characters.
    return !token.isEmpty() && token.front() != u'[';
}
} // namespace

std::vector<clsUccAIRow> parseDictionary(const QString &text) {
    std::vector<clsUccAIRow> rows;
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    static const QRegularExpression kAIs(QStringLiteral("^(\\d{2,4})(?:-(\\d{2,4}))?$"));
    for (const QString &rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype hash = line.indexOf(u'#');
        // The title is cut off before the split; otherwise its words would be read as tokens.
        const QString title = hash < 0 ? QString() : line.mid(hash + 1).trimmed();
        const QStringList tokens =
            (hash < 0 ? line : line.left(hash)).split(kBlanks, Qt::SkipEmptyParts);
        const QRegularExpressionMatch ais = kAIs.match(tokens.value(0));
        if (!ais.hasMatch()) continue;
        qsizetype next = 1;
        QString flags;
        if (next < tokens.size() && isFlags(tokens.at(next))) flags = tokens.at(next++);
        Format format;
        while (next < tokens.size() && addComponent(tokens.at(next), format)) ++next;
        if (format.components == 0) continue;

        clsUccAIRow row;
        row.setIsDataNumeric(format.numeric);
        row.setMinLen(format.minLength);
        row.setMaxLen(format.maxLength);
        row.setDescription(title);
        row.setUsesDataCheckDigit(format.checkDigitAtEnd);
        row.setHasPredefinedLength(flags.contains(u'*'));
        const QString first = ais.captured(1);
        const QString last = ais.captured(2).isEmpty() ? first : ais.captured(2);
        const int from = first.toInt(), to = last.toInt();
        if (first == last) {
            row.setAI(first);
            rows.push_back(row);
        } else if (first.size() == 4 && last.size() == 4 && first.left(3) == last.left(3)) {
            // A decimal-point family: the last digit says where the decimal point stands.
            row.setAI(first.left(3) + u'y');
            row.setDigitMin(first.right(1).toInt());
            row.setDigitMax(last.right(1).toInt());
            rows.push_back(row);
        } else {
            for (int ai = from; ai <= to; ++ai) {
                // Padding to the width of the first identifier keeps leading zeros: 01-03 gives
                // "01", "02" and "03".
                row.setAI(QStringLiteral("%1").arg(ai, int(first.size()), 10, QChar(u'0')));
                rows.push_back(row);
            }
        }
    }
    return rows;
}

QString getNotice(const QString &text) {
    QStringList notice;
    bool inNotice = false;
    for (const QString &line : text.split(u'\n')) {
        if (!line.startsWith(u'#')) {
            // The first line that is not a comment ends a notice already begun; before that, such
            // lines are passed over.
            if (inNotice) break;
            continue;
        }
        if (line.contains(QStringLiteral("Copyright"))) inNotice = true;
        if (inNotice) notice << line.mid(1).trimmed();
    }
    while (!notice.isEmpty() && notice.last().isEmpty()) notice.removeLast();
    return notice.join(u'\n');
}
} // namespace modUccAIDictionary
