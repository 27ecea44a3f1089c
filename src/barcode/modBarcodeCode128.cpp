#include "modBarcodeCode128.h"

#include "BarcodeText.h"
#include "PatternChecks.h"
#include "foundation/ControlCharacterNames.h"
#include "foundation/modTaggedField.h"

#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCheckDigits.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace modBarcodeCode128 {
namespace {
// ISO/IEC 15417 table 1: element widths (bar, space, bar, ...) of the symbol values 0 to 105,
// and of the stop character 106 with its final bar.
constexpr std::array<const char *, 107> kElementWidths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",  "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",  "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311",  "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411",  "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211",  "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113",  "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
static_assert(patternChecks::all(kElementWidths,
                                 [](std::string_view w) {
                                     if (w.size() == 7) // the stop character
                                         return patternChecks::modules(w) == 13;
                                     return w.size() == 6 && patternChecks::modules(w) == 11 &&
                                            patternChecks::barModules(w) % 2 == 0;
                                 }),
              "ISO/IEC 15417: six elements of eleven modules, bars even");
constexpr int32_t kShift = 98;
constexpr int32_t kCodeC = 99;
constexpr int32_t kStop = 106;

struct Tables {
    std::array<std::array<QString, 107>, 3> sets; // code128SetA, code128SetB, code128SetC
    std::array<int32_t, 107> symbolChars{};
    std::array<QString, 107> patterns;
    // Special-character names of each set with their values, and of any set.
    std::array<QHash<QString, int32_t>, 3> specialNames;
    QHash<QString, int32_t> anySetNames;
    bool built = false;
};
Tables tables;

// One unit of data: a character, a pair of characters (set C) or the name of a tag.
struct Unit {
    QStringView text;
    bool isName = false;
};

bool isSpecialCharOfSet(const QString &name, int32_t tagSet) {
    if (tagSet == Auto) return tables.anySetNames.contains(name);
    if (tagSet >= SetA && tagSet <= SetC) return tables.specialNames[tagSet - 1].contains(name);
    return false;
}

// Reads the unit at index i (0-based) and moves i past it.
Unit readUnit(QStringView data, qsizetype &i, int32_t readingSet, int32_t tagSet) {
    if (data[i] == u'[') {
        const QStringView tag = barcodeText::tagTextAt(data, i);
        if (!tag.isEmpty()) {
            const QString name = modTaggedField::getSpecialCharName(tag);
            if (!name.isEmpty() && isSpecialCharOfSet(name, tagSet)) {
                i += tag.size();
                return {tag.sliced(2, tag.size() - 4), true};
            }
        }
    }
    const qsizetype length = readingSet == SetC ? std::min<qsizetype>(2, data.size() - i) : 1;
    const Unit unit{data.sliced(i, length), false};
    i += length;
    return unit;
}

// The value of a unit in set 1-3, -1 when the set has none.
int32_t valueOf(const Unit &unit, int32_t set) {
    if (set < SetA || set > SetC) return -1;
    if (unit.isName) return tables.specialNames[set - 1].value(unit.text.toString(), -1);
    if (set == SetC) {
        if (unit.text.size() != 2) return -1;
        const int high = barcodeText::digitValue(unit.text[0]);
        const int low = barcodeText::digitValue(unit.text[1]);
        return high < 0 || low < 0 ? -1 : high * 10 + low;
    }
    if (unit.text.size() != 1) return -1;
    const char16_t c = unit.text[0].unicode();
    if (c < u' ' || c > (set == SetA ? u'_' : u'~')) return -1;
    return c - u' ';
}

// The set a code-change value selects in the set it is read in; 0 for other values.
int32_t targetOfCodeChange(int32_t value, int32_t set) {
    if (value == kCodeC && set != SetC) return SetC;
    if (value == 100) return set == SetB ? 0 : SetB; // FNC4 in set B
    if (value == 101) return set == SetA ? 0 : SetA; // FNC4 in set A
    return 0;
}

int32_t countLeadingSetCDigits(QStringView text) {
    int32_t count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool digit = barcodeText::digitValue(text[i]) >= 0;
        if (digit && i + 1 < text.size() && barcodeText::digitValue(text[i + 1]) >= 0) {
            count += 2; // a digit pair
            i += 2;
            continue;
        }
        if (!digit && text[i] == u'[') { // a tag with a set-C value ("FNC1") counts as a pair
            const qsizetype start = i;
            if (valueOf(readUnit(text, i, SetC, Auto), SetC) >= 0) {
                count += 2;
                continue;
            }
            i = start;
        }
        // The first unit set C lacks adds its leading digit, if any, and ends the count.
        if (digit) ++count;
        break;
    }
    return count;
}

bool firstUnitHasValue(QStringView text, int32_t set) {
    if (text.isEmpty()) return false;
    qsizetype i = 0;
    return valueOf(readUnit(text, i, set, Auto), set) >= 0;
}

int32_t getStartCodeSet(QStringView data, int32_t codeSet) {
    if (codeSet != Auto) return codeSet;
    if (countLeadingSetCDigits(data) >= 4) return SetC;
    int32_t inSetB = 0;
    for (qsizetype i = 0; i < data.size() && inSetB < 2;) {
        if (valueOf(readUnit(data, i, SetB, Auto), SetB) < 0) break;
        ++inSetB;
    }
    if (inSetB >= 2) return SetB;
    // A first unit that only set B holds ("a", "~", DEL) must start in set B to be encoded.
    if (!firstUnitHasValue(data, SetA) && firstUnitHasValue(data, SetB)) return SetB;
    return SetA;
}

int32_t getNextCodeSet(QStringView rest, int32_t current) {
    const int32_t digits = countLeadingSetCDigits(rest);
    if ((current == SetC && digits >= 2) || (current != SetC && digits >= 4 && digits % 2 == 0))
        return SetC;
    switch (current) {
    case SetA:
        return firstUnitHasValue(rest, SetA) ? SetA : SetB;
    case SetB:
        return firstUnitHasValue(rest, SetB) ? SetB : SetA;
    default:
        return firstUnitHasValue(rest, SetB) ? SetB : SetA;
    }
}

// The automatic set places code changes itself: tags that change or shift the set are left out.
QString withoutSetChangeTags(const QString &data) {
    if (!data.contains(QLatin1Char('['))) return data; // no tag at all
    QString result = data;
    qsizetype before = 0;
    do { // removing one tag may join the characters around it into another
        before = result.size();
        for (const char16_t *tag : {u"[[Code A]]", u"[[Code B]]", u"[[Code C]]", u"[[SHIFT]]"})
            result.remove(QString::fromUtf16(tag));
    } while (result.size() != before);
    return result;
}

// A list of symbol values written where it is made, turned into text once it is whole.
using ValueList = QVarLengthArray<char16_t, 128>;

void appendValue(ValueList &list, int32_t value) {
    if (!list.isEmpty()) list.append(u' ');
    if (value >= 100) list.append(char16_t(u'0' + value / 100));
    if (value >= 10) list.append(char16_t(u'0' + value / 10 % 10));
    list.append(char16_t(u'0' + value % 10));
}

QString getAutoRefinedData(const QString &data) {
    // Printable ASCII without a tag is kept whole: the data is its own refinement.
    if (std::all_of(data.cbegin(), data.cend(),
                    [](QChar c) { return c >= u' ' && c <= u'~' && c != u'['; }))
        return data;
    QByteArray refined = ruvede::lbwGetCode128RefinedData(barcodeText::toAnsi(data));
    const qsizetype nul = refined.indexOf('\0');
    if (nul >= 0) refined.truncate(nul);
    // The library keeps only printable ASCII, the same in every code page.
    return QString::fromLatin1(refined);
}

// The special-character tag of the set at index i, or an empty unit.
Unit tagOfSetAt(QStringView data, qsizetype i, int32_t set) {
    if (data[i] != u'[') return {};
    qsizetype at = i;
    const Unit unit = readUnit(data, at, SetA, set);
    return unit.isName ? unit : Unit{};
}

// Set A holds no lower case: the data is upper-cased first, but never a special-character tag,
// whose name ("Code B", "SHIFT") would no longer be one.
QString upperCaseOutsideTags(const QString &data) {
    QString result;
    result.reserve(data.size());
    const QStringView view(data);
    for (qsizetype i = 0; i < view.size();) {
        if (view[i] == u'[') {
            const QStringView tag = barcodeText::tagTextAt(view, i);
            if (!tag.isEmpty() &&
                isSpecialCharOfSet(modTaggedField::getSpecialCharName(tag), Auto)) {
                result += tag;
                i += tag.size();
                continue;
            }
        }
        result += view[i].toUpper();
        ++i;
    }
    return result;
}

QString getSetRefinedData(const QString &data, int32_t codeSet) {
    if (data.isEmpty()) return {};
    const QString upper = codeSet == SetA ? upperCaseOutsideTags(data) : QString();
    const QStringView source(codeSet == SetA ? upper : data);
    QString refined;
    refined.reserve(source.size() + 2);
    int32_t set = codeSet;
    int32_t shifted = 0; // the set of the next unit after a SHIFT
    // Set C: the digits read since the last tag, padded to pairs when a tag or the end comes.
    QString digits;
    const auto endDigitRun = [&] {
        if (digits.size() % 2 != 0) refined += u'0';
        refined += digits;
        digits.clear();
    };
    for (qsizetype i = 0; i < source.size();) {
        const int32_t readSet = shifted ? shifted : set;
        shifted = 0;
        Unit unit;
        if (readSet == SetC) {
            // A tag is recognised wherever it begins; between tags only digits count, so every
            // run of digits is padded on its own and each tag stays on a pair boundary.
            unit = tagOfSetAt(source, i, SetC);
            if (!unit.isName) {
                if (barcodeText::digitValue(source[i]) >= 0) digits += source[i];
                ++i;
                continue;
            }
            i += unit.text.size() + 4;
            endDigitRun();
        } else {
            unit = readUnit(source, i, readSet, readSet);
        }
        if (!unit.isName) {
            if (valueOf(unit, readSet) >= 0) refined += unit.text;
            continue;
        }
        const int32_t value = valueOf(unit, readSet);
        if (value < 0) continue;
        refined += modTaggedField::getSpecialCharTag(unit.text.toString());
        if (value == kShift)
            shifted = readSet == SetA ? SetB : SetA;
        else if (const int32_t target = targetOfCodeChange(value, readSet))
            set = target;
    }
    endDigitRun();
    return refined;
}
} // namespace

bool initializeCode128EncodingTable() {
    Tables built;
    for (int32_t value = 0; value < 107; ++value) {
        QString modules;
        QChar module = u'1';
        for (const char *w = kElementWidths[value]; *w; ++w) {
            modules.resize(modules.size() + (*w - '0'), module);
            module = module == u'1' ? u'0' : u'1';
        }
        if (modules.size() != (value == kStop ? 13 : 11)) {
            modMisc::reportError(QStringLiteral("initializeCode128EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
        built.patterns[value] = modules;
        built.symbolChars[value] = value == 0 ? 194 : value <= 94 ? value + 32 : value + 100;
    }
    auto &[setA, setB, setC] = built.sets;
    for (int32_t value = 0; value < 64; ++value) setA[value] = QChar(u' ' + value);
    for (int32_t value = 64; value < 96; ++value)
        setA[value] = QString::fromLatin1(controlCharacters::kNames[size_t(value - 64)]);
    for (int32_t value = 0; value < 95; ++value) setB[value] = QChar(u' ' + value);
    setB[95] = QStringLiteral("DEL");
    for (int32_t value = 0; value < 100; ++value)
        setC[value] = QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
    const auto names = [](std::array<QString, 107> &set, std::initializer_list<const char *> list,
                          int32_t first) {
        for (const char *name : list) set[first++] = QString::fromLatin1(name);
    };
    names(setA, {"FNC3", "FNC2", "SHIFT", "Code C", "Code B", "FNC4", "FNC1"}, 96);
    names(setB, {"FNC3", "FNC2", "SHIFT", "Code C", "FNC4", "Code A", "FNC1"}, 96);
    names(setC, {"Code B", "Code A", "FNC1"}, 100);
    for (auto *set : {&setA, &setB, &setC})
        names(*set, {"Start A", "Start B", "Start C", "Stop"}, 103);
    // The names a tag may carry: the control, function, shift and code-change entries.
    const std::array<int32_t, 3> firstSpecial = {64, 95, 100};
    for (int32_t s = 0; s < 3; ++s) {
        for (int32_t value = firstSpecial[s]; value <= 102; ++value) {
            built.specialNames[s].insert(built.sets[s][value], value);
            built.anySetNames.insert(built.sets[s][value], value);
        }
    }
    built.built = true;
    tables = std::move(built);
    return true;
}

QString getRefinedData(const QString &data, int32_t codeSet) {
    if (!tables.built) return {};
    switch (codeSet) {
    case Auto:
        return getAutoRefinedData(data);
    case SetA:
    case SetB:
    case SetC:
        return getSetRefinedData(data, codeSet);
    default:
        return {};
    }
}

namespace {
// Each symbol value of the data in turn, the start value first; false when the data has none
// (nothing is handed on then).
template <typename Give> bool forEachValueOfData(const QString &data, int32_t codeSet, Give give) {
    if (data.isEmpty() || codeSet < Auto || codeSet > SetC || !tables.built) return false;
    const QString source = codeSet == Auto ? withoutSetChangeTags(data) : data;
    const QStringView view(source);
    if (view.isEmpty()) return false;
    int32_t set = getStartCodeSet(view, codeSet);
    int32_t shifted = 0; // the set of the next unit after a SHIFT
    give(102 + set);
    for (qsizetype i = 0; i < view.size();) {
        const int32_t readSet = shifted ? shifted : set;
        shifted = 0;
        const Unit unit = readUnit(view, i, readSet, codeSet == Auto ? Auto : readSet);
        const int32_t value = valueOf(unit, readSet);
        if (value >= 0) {
            give(value);
            if (codeSet != Auto && unit.isName) {
                if (value == kShift)
                    shifted = readSet == SetA ? SetB : SetA;
                else if (const int32_t target = targetOfCodeChange(value, readSet))
                    set = target;
            }
        }
        if (codeSet == Auto && i < view.size()) {
            const int32_t next = getNextCodeSet(view.sliced(i), set);
            if (next != set) {
                give(next == SetA ? 101 : next == SetB ? 100 : 99);
                set = next;
            }
        }
    }
    return true;
}

// The patterns of the values one after the other.
template <typename Values> QString streamOfValues(const Values &values) {
    qsizetype length = 0;
    for (const int32_t value : values) length += tables.patterns[value].size();
    QString stream(length, Qt::Uninitialized);
    QChar *out = stream.data();
    for (const int32_t value : values) {
        const QString &pattern = tables.patterns[value];
        out = std::copy(pattern.cbegin(), pattern.cend(), out);
    }
    return stream;
}

// Symbol values gathered for a bar stream, with the check value getCheckValue gives a list of
// them: the first value and each value times its position, modulo 103.
struct StreamValues {
    QVarLengthArray<int32_t, 64> values;
    int64_t sum = 0;
    void add(int32_t value) {
        const int64_t position = values.size();
        sum += (position == 0 ? 1 : position) * value;
        values.append(value);
    }
    // The stream of the values, then the check value (when asked) and the stop value.
    QString closedStream(bool withCheckValue) {
        if (withCheckValue) values.append(int32_t(sum % 103));
        values.append(kStop);
        return streamOfValues(values);
    }
};
} // namespace

QString getSymbolValues(const QString &data, int32_t codeSet) {
    ValueList values;
    if (!forEachValueOfData(data, codeSet,
                            [&values](int32_t value) { appendValue(values, value); }))
        return {};
    return QString::fromUtf16(values.constData(), values.size());
}

QString getSymbolBarStreamOfData(const QString &data, int32_t codeSet, bool withCheckValue) {
    StreamValues stream;
    if (!forEachValueOfData(data, codeSet, [&stream](int32_t value) { stream.add(value); }))
        return {};
    return stream.closedStream(withCheckValue);
}

int32_t getCheckValue(const QString &symbolValues) {
    int64_t sum = 0;
    int64_t position = 0;
    int32_t value = 0;
    bool inNumber = false;
    for (QChar c : symbolValues) {
        const int digit = barcodeText::digitValue(c);
        if (digit >= 0) {
            value = value * 10 + digit;
            inNumber = true;
            if (value > kStop) return 0;
        } else if (c == u' ' && inNumber) {
            sum += (position == 0 ? 1 : position) * value;
            ++position;
            value = 0;
            inNumber = false;
        } else {
            return 0;
        }
    }
    if (inNumber) sum += (position == 0 ? 1 : position) * value;
    return int32_t(sum % 103);
}

namespace {
// Each symbol value of the space-separated list in turn, up to the first that is not one; true
// when every element of the list was a value (a list of values, not cut short).
template <typename Visit> bool forEachSymbolValue(const QString &symbolValues, Visit visit) {
    int32_t value = 0;
    qsizetype digits = 0;
    for (qsizetype i = 0; i <= symbolValues.size(); ++i) {
        const QChar c = i < symbolValues.size() ? symbolValues.at(i) : QChar(u' ');
        const int digit = barcodeText::digitValue(c);
        if (digit >= 0 && digits < 3) {
            value = value * 10 + digit;
            ++digits;
            continue;
        }
        if (c != u' ' || digits == 0 || value > kStop) return false;
        visit(value);
        value = 0;
        digits = 0;
    }
    return true;
}
} // namespace

QString getBarStream(const QString &symbolValues) {
    QString stream;
    stream.reserve(symbolValues.size() * 4 + 13);
    forEachSymbolValue(symbolValues, [&](int32_t value) { stream += tables.patterns[value]; });
    return stream;
}

QString getSymbolBarStream(const QString &symbolValues, bool withCheckValue) {
    // The values first, then their patterns written into a stream of the length they make.
    StreamValues stream;
    const bool whole =
        forEachSymbolValue(symbolValues, [&stream](int32_t value) { stream.add(value); });
    // A list cut short ends the stream where it stops: what follows it is never reached.
    return whole ? stream.closedStream(withCheckValue) : streamOfValues(stream.values);
}

qsizetype getBarStreamLength(const QString &symbolValues) {
    qsizetype length = 0;
    forEachSymbolValue(symbolValues,
                       [&](int32_t value) { length += tables.patterns[value].size(); });
    return length;
}

QString getCodeSetName(int32_t codeSet) {
    switch (codeSet) {
    case Auto:
        return QStringLiteral("Code Set Auto");
    case SetA:
        return QStringLiteral("Code Set A");
    case SetB:
        return QStringLiteral("Code Set B");
    case SetC:
        return QStringLiteral("Code Set C");
    default:
        return {};
    }
}

QString getFNC1Tag() {
    return modTaggedField::getSpecialCharTag(QStringLiteral("FNC1"));
}

int32_t getSymbolCharCode(int32_t value) {
    return value >= 0 && value < 107 ? tables.symbolChars[value] : 0;
}

int32_t countLeadingSetCDigits(const QString &text) {
    return countLeadingSetCDigits(QStringView(text));
}
} // namespace modBarcodeCode128
