// Tagged text: the element readers and writers of modStringHandler.
#include "modMisc.h"
#include "modStringHandler.h"

#include "TaggedElements.h"
#include "platform/codepage/Cp1252.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <QVarLengthArray>

namespace modStringHandler {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The handlers live in a function-local static, which is built on the first call, so they can be
// used whatever order the static objects of the program are initialised in. The reference lets
// setPictureDataHandlers replace what later picture calls see.
PictureDataHandlers &pictureHandlers() {
    static PictureDataHandlers handlers;
    return handlers;
}

QString joined(QStringView a, QStringView b, QStringView c) {
    QString out;
    out.reserve(a.size() + b.size() + c.size());
    out += a;
    out += b;
    out += c;
    return out;
}

// The runtime's InStr on a view: 1-based, 0 when not found.
qsizetype find(QStringView buffer, qsizetype start, QStringView needle) {
    // A start behind the last character answers 0, which lets findElementBounds search from a hit
    // plus one without checking for the end of the buffer.
    if (start < 1 || buffer.isEmpty() || start > buffer.size()) return 0;
    if (needle.isEmpty()) return start;
    // The start becomes a 0-based index and the hit 1-based again; indexOf gives -1 when nothing
    // is found, and the added 1 turns that into 0.
    return buffer.indexOf(needle, start - 1) + 1;
}

// "<" name ">" and "</" name ">" built without a heap allocation for usual names.
struct Tags {
    // Up to 48 UTF-16 units each stay inside the object; a longer name moves to the heap. openTag
    // and closeTag are views into these arrays, so the Tags object has to outlive them.
    QVarLengthArray<char16_t, 48> open, close;
    explicit Tags(QStringView name) {
        open.append(u'<');
        open.append(name.utf16(), name.size());
        open.append(u'>');
        close.append(u'<');
        close.append(u'/');
        close.append(name.utf16(), name.size());
        close.append(u'>');
    }
    QStringView openTag() const { return QStringView(open.data(), open.size()); }
    QStringView closeTag() const { return QStringView(close.data(), close.size()); }
};

// The element's text as a view into the buffer; false when the element is absent.
bool elementText(QStringView buffer, QStringView tag, QStringView &text) {
    const Tags tags(tag);
    qsizetype open = 0, close = 0;
    if (!findElementBounds(buffer, 1, tags.openTag(), tags.closeTag(), open, close)) return false;
    // The 0-based index of the first character behind the open tag. For "<A>xy</A>" open is 1 and
    // close is 6, so this is 0 + 3 = 3 and the text is the 5 - 3 = 2 characters "xy".
    const qsizetype from = open - 1 + tags.openTag().size();
    // The comparison keeps the length from going negative; mid would take a negative length as "up
    // to the end of the buffer".
    text = from <= close - 1 ? buffer.mid(from, close - 1 - from) : QStringView();
    return true;
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return -1;
}

// The hexadecimal digits are upper case and not padded, so U+4E2D becomes "&#x4E2D;".
// unescapeTaggedText reads this form back through readCodeEscape.
void appendCodeEscape(QString &out, char32_t code) {
    out += QLatin1String("&#x");
    out += QString::number(uint(code), 16).toUpper();
    out += u';';
}

// Reads one "&#x...;" escape at text[i]; the code and its length, or 0 when there is none.
qsizetype readCodeEscape(QStringView text, qsizetype i, char32_t &code) {
    if (!text.mid(i).startsWith(u"&#x")) return 0;
    qsizetype j = i + 3;
    uint32_t value = 0;
    // At most six digits are taken, so the value stays within 0xFFFFFF and cannot overflow. With a
    // seventh digit the next character is no ";" and the whole escape is refused below.
    while (j < text.size() && j - i - 3 < 6 && hexValue(text[j]) >= 0) {
        value = value * 16 + uint32_t(hexValue(text[j]));
        ++j;
    }
    // No digits, a missing ";" and a code above the last Unicode code point each make this plain
    // text. For "&#x1F600;" the result is 9: three characters of prefix, five digits and the ";".
    if (j == i + 3 || j >= text.size() || text[j] != u';' || value > 0x10FFFF) return 0;
    code = value;
    return j + 1 - i;
}

// The parts of an element text split at "|" for the oldest forms; error 9 when fewer than four
// parts are there, error 6 when one does not fit 32 bits.
template <typename Store>
bool readR5Parts(QStringView buffer, QStringView tag, const QString &procedure, Store store) {
    const Tags tags(tag);
    const QString text = getTextBetween(buffer, 1, tags.openTag(), tags.closeTag());
    // An empty text has no parts at all (not one empty part), so nothing is set from it.
    const QList<QStringView> parts =
        text.isEmpty() ? QList<QStringView>() : QStringView(text).split(u'|');
    // Each part is stored as soon as it is converted, so an error at a later part leaves the
    // earlier ones set: "10|20" stores two values and then reports error 9. Parts behind the
    // fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        if (i >= parts.size()) {
            modMisc::reportError(procedure, vb::errSubscriptOutOfRange);
            return false;
        }
        bool overflow = false;
        const int32_t value = vb::cLng(vb::val(parts[i].toString(), &overflow), &overflow);
        if (overflow) {
            modMisc::reportError(procedure, vb::errOverflow);
            return false;
        }
        store(i, value);
    }
    return true;
}
} // namespace

QString getOpenTag(QStringView name) {
    return joined(u"<", name, u">");
}
QString getCloseTag(QStringView name) {
    return joined(u"</", name, u">");
}

QString writeTaggedObject(QStringView tag, const QString &content) {
    QString out;
    // The 7 covers "<", ">", "</", ">" and the line break. The content goes in as it is, so a
    // plain text that may hold angle brackets has to come through writeTaggedString.
    out.reserve(content.size() + 2 * tag.size() + 7);
    out += u'<';
    out += tag;
    out += u'>';
    out += content;
    out += QLatin1String("</");
    out += tag;
    out += QLatin1String(">\r\n");
    return out;
}

QString writeTaggedValue(QStringView tag, double value) {
    return writeTaggedObject(tag, vb::numberToText(value));
}

QString writeTaggedValue(QStringView tag, int value) {
    return writeTaggedObject(tag, QString::number(value));
}

QString writeTaggedValue(QStringView tag, qint64 value) {
    return writeTaggedObject(tag, QString::number(value));
}

// The text of the value is not escaped, and readTaggedVariant likewise returns the text between
// the tags without unescaping it.
QString writeTaggedValue(QStringView tag, const QVariant &value) {
    return writeTaggedObject(tag, vb::toText(value));
}

QString writeTaggedString(QStringView tag, const QString &text) {
    return writeTaggedObject(tag, escapeTaggedText(text));
}

QString writeTaggedBoolean(QStringView tag, bool flag) {
    return writeTaggedObject(tag, formatBoolean(flag));
}

// Without an installed write handler the element is still written, but empty.
QString writeTaggedPicture(QStringView tag, const QVariant &picture) {
    const auto write = pictureHandlers().write;
    return writeTaggedObject(tag, write ? write(picture) : QString());
}

QString formatBoolean(bool flag) {
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

// Characters of code page 1252 stay as they are, others become code escapes, so the result fits
// that code page. An "&" is escaped only where it would start an escape: "A & B" is unchanged,
// while a literal "&LT;" becomes "&#x26;LT;".
QString escapeTaggedText(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'<') {
            out += QLatin1String("&LT;");
        } else if (c == u'>') {
            out += QLatin1String("&GT;");
        } else if (c == u'&' &&
                   (text.mid(i).startsWith(u"&#x") || text.mid(i).startsWith(u"&LT;") ||
                    text.mid(i).startsWith(u"&GT;"))) {
            // The "&" of a literal escape would otherwise be read back as the character.
            out += QLatin1String("&#x26;");
        } else if (c < 0x80 || cp1252::fromUnicode(c) >= 0) {
            out += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A surrogate pair is written as one code point, so its low half must be skipped
            // afterwards or it would be escaped a second time.
            appendCodeEscape(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            // Reached by other characters outside the code page and by a surrogate without its
            // partner, which is written with its own code.
            appendCodeEscape(out, c);
        }
    }
    return out;
}

// A single pass from left to right that does not look at its own output again. That is why
// "&#x26;LT;" comes back as the literal "&LT;" and not as "<".
QString unescapeTaggedText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'&') {
            out += c;
            continue;
        }
        const QStringView rest = text.mid(i);
        char32_t code = 0;
        if (rest.startsWith(u"&LT;")) {
            out += u'<';
            // The loop adds one more, which passes the four characters of the escape.
            i += 3;
        } else if (rest.startsWith(u"&GT;")) {
            out += u'>';
            i += 3;
        } else if (const qsizetype length = readCodeEscape(text, i, code)) {
            // A code above 0xFFFF does not fit one UTF-16 unit and is put back as a surrogate
            // pair.
            if (code > 0xFFFF) {
                out += QChar(QChar::highSurrogate(code));
                out += QChar(QChar::lowSurrogate(code));
            } else {
                out += QChar(char16_t(code));
            }
            i += length - 1;
        } else {
            // An "&" that begins no complete escape is kept as an ordinary character.
            out += c;
        }
    }
    return out;
}

bool findElementBounds(QStringView buffer, qsizetype start, QStringView openTag,
                       QStringView closeTag, qsizetype &openPosition, qsizetype &closePosition) {
    // With an empty open tag find returns the start itself, so the element begins there and ends
    // at the first close tag from that point.
    openPosition = find(buffer, start, openTag);
    closePosition = 0;
    if (openTag.isEmpty()) {
        closePosition = find(buffer, start, closeTag);
    } else if (closeTag.isEmpty()) {
        closePosition = buffer.size();
    } else if (openPosition > 0) {
        // Pair the open tags after the first with the close tags in order; the element ends at
        // the first close tag before which no open tag is left unpaired.
        qsizetype b = openPosition, c = openPosition;
        // In "<A>1<A>2</A>3</A>" the first round finds the close tag at 9 and an inner open tag at
        // 5, so it goes on; the second finds 14 and no further open tag, and the element ends at
        // 14.
        do {
            b = find(buffer, b + 1, closeTag);
            c = find(buffer, c + 1, openTag);
        } while (c > 0 && b > 0 && c < b);
        // This is 0 when the close tags run out before the open tags are paired, and the function
        // then answers false although openPosition is set.
        closePosition = b;
    }
    return openPosition > 0 && closePosition > 0;
}

// A null text means the element is absent, and an empty but non-null text that it is there without
// content. Callers may test isNull to tell the two apart.
QString getTextBetween(QStringView buffer, qsizetype start, QStringView openTag,
                       QStringView closeTag) {
    qsizetype open = 0, close = 0;
    if (!findElementBounds(buffer, start, openTag, closeTag, open, close)) return QString();
    const qsizetype from = open - 1 + openTag.size();
    if (from >= close - 1) return QStringLiteral(""); // present but empty: not a null text
    return buffer.mid(from, close - 1 - from).toString();
}

double parseTaggedNumber(QStringView text) {
    return vb::val(text.toString());
}

// Only spaces are cut off, not tabs or line breaks. " TRUE " is true, while "1" or an empty text
// gives the default.
bool parseBoolean(QStringView text, bool defaultValue) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    const QStringView t = text.mid(begin, end - begin);
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    return defaultValue;
}

// For the old name "A" this turns "<#A#>" into "<A>" and "<##A##>" into "</A>" when the new name
// is also "A". The old tags match in any case, whereas the readers here look for their tags
// case-sensitively.
QString replacePoundTags(const QString &buffer, QStringView oldName, QStringView newName) {
    const QString poundOpen = joined(u"<#", oldName, u"#>");
    const QString poundClose = joined(u"<##", oldName, u"##>");
    // A text without such tags is handed back shared, not copied.
    if (!buffer.contains(poundOpen, Qt::CaseInsensitive) &&
        !buffer.contains(poundClose, Qt::CaseInsensitive))
        return buffer;
    QString out = buffer;
    out.replace(poundOpen, getOpenTag(newName), Qt::CaseInsensitive);
    out.replace(poundClose, getCloseTag(newName), Qt::CaseInsensitive);
    return out;
}

// An absent and an empty element both give the default, and an invalid default is replaced by 0.0.
QVariant readTaggedValue(QStringView buffer, QStringView tag, const QVariant &defaultValue) {
    QStringView text;
    if (elementText(buffer, tag, text) && !text.isEmpty()) return parseTaggedNumber(text);
    return defaultValue.isValid() ? defaultValue : QVariant(0.0);
}

QString readTaggedString(QStringView buffer, QStringView tag) {
    QStringView text;
    if (!elementText(buffer, tag, text)) return QString();
    return unescapeTaggedText(text);
}

bool hasTaggedText(QStringView buffer, QStringView tag) {
    QStringView text;
    return elementText(buffer, tag, text) && !text.isEmpty();
}

bool readTaggedBoolean(QStringView buffer, QStringView tag, bool defaultValue) {
    QStringView text;
    if (!elementText(buffer, tag, text)) return defaultValue;
    return parseBoolean(text, defaultValue);
}

// An invalid variant stands for an absent element, and a variant with an empty text for an empty
// one.
QVariant readTaggedVariant(QStringView buffer, QStringView tag) {
    QStringView text;
    if (!elementText(buffer, tag, text)) return QVariant();
    return QVariant(text.isEmpty() ? QStringLiteral("") : text.toString());
}

QVariant readTaggedPicture(QStringView buffer, QStringView tag) {
    const auto read = pictureHandlers().read;
    if (!read) return QVariant();
    QStringView text;
    // Without a filled element of this name the handler gets the whole buffer instead.
    if (!elementText(buffer, tag, text) || text.isEmpty()) return read(buffer.toString());
    return read(text.toString());
}

// The result includes both tags and points into the buffer without copying, so the buffer must
// stay alive and unchanged while it is used. In "x<A>hi</A>y" it covers the nine characters
// "<A>hi</A>". An absent or empty element gives back the whole buffer.
QString readTaggedObjectTextShared(const QString &buffer, QStringView tag) {
    const Tags tags(tag);
    qsizetype open = 0, close = 0;
    if (!findElementBounds(buffer, 1, tags.openTag(), tags.closeTag(), open, close) ||
        close - open <= tags.openTag().size())
        return buffer;
    const qsizetype end = close - 1 + tags.closeTag().size();
    return QString::fromRawData(buffer.constData() + open - 1, end - (open - 1));
}

QString readTaggedTextShared(const QString &buffer, QStringView tag) {
    QStringView text;
    if (!elementText(buffer, tag, text)) return QString();
    if (text.isEmpty()) return QStringLiteral("");
    // The view was taken from the buffer and not from the temporary tags, so it is still valid
    // here. The result owns no characters and must not outlive the buffer.
    return QString::fromRawData(text.data(), text.size());
}

// The element is rebuilt with a line break behind the open tag and another before the close tag;
// the 9 reserved characters are the brackets, the slash and these breaks.
QString readTaggedObjectText(QStringView buffer, QStringView tag) {
    QStringView text;
    if (!elementText(buffer, tag, text) || text.isEmpty()) return buffer.toString();
    QString out;
    out.reserve(text.size() + 2 * tag.size() + 9);
    out += u'<';
    out += tag;
    out += QLatin1String(">\r\n");
    out += text;
    out += QLatin1String("\r\n</");
    out += tag;
    out += u'>';
    return out;
}

namespace {
// The sections between the tags, each made by the given function from its place in the buffer.
template <typename Make>
QStringList sectionsBetween(QStringView buffer, QStringView tag, Make make) {
    const Tags tags(tag);
    QStringList sections;
    qsizetype position = 1;
    qsizetype open = 0, close = 0;
    // Each search starts behind the previous close tag, so an element nested in one of the same
    // name stays inside the outer section. An open tag that cannot be paired ends the loop, even
    // if complete elements follow it.
    while (findElementBounds(buffer, position, tags.openTag(), tags.closeTag(), open, close)) {
        const qsizetype from = open - 1 + tags.openTag().size();
        // An empty element adds an empty entry, which keeps list positions in step with the
        // elements.
        sections.append(from < close - 1 ? make(from, close - 1 - from) : QStringLiteral(""));
        position = close + tags.closeTag().size();
    }
    return sections;
}
} // namespace

QStringList ReadSectionsBetween(QStringView buffer, QStringView tag) {
    return sectionsBetween(buffer, tag, [&](qsizetype from, qsizetype length) {
        return buffer.mid(from, length).toString();
    });
}

// The entries point into the buffer, which has to outlive them unchanged; ReadSectionsBetween
// makes copies instead.
QStringList readSectionsShared(const QString &buffer, QStringView tag) {
    return sectionsBetween(buffer, tag, [&](qsizetype from, qsizetype length) {
        return QString::fromRawData(buffer.constData() + from, length);
    });
}

R5Bounds ReadR5BoundsBetween(QStringView buffer, QStringView tag) {
    R5Bounds box;
    // The result is not passed on: after a reported error the caller gets a box holding only the
    // parts read before it. "10|20|3|4" is height 10, width 20, x 3 and y 4.
    readR5Parts(buffer, tag, QStringLiteral("ReadR5BoundsBetween"), [&](int i, int32_t v) {
        int32_t *fields[4] = {&box.height, &box.width, &box.x, &box.y};
        *fields[i] = v;
    });
    return box;
}

bool ReadR5LineBetween(QStringView buffer, QStringView tag, int32_t &first, int32_t &second,
                       int32_t &third, int32_t &fourth) {
    return readR5Parts(buffer, tag, QStringLiteral("ReadR5LineBetween"), [&](int i, int32_t v) {
        // The second and third part change places: "1|2|3|4" sets first to 1, third to 2, second
        // to 3 and fourth to 4.
        int32_t *outputs[4] = {&first, &third, &second, &fourth};
        *outputs[i] = v;
    });
}

void setPictureDataHandlers(const PictureDataHandlers &handlers) {
    pictureHandlers() = handlers;
}
} // namespace modStringHandler
