/*
 * Reads and writes dBase and FoxPro table files together with their memo files. open() must come
 * first: it takes the version, lengths, code page and field descriptors from the header, and the
 * other methods place records and decode fields by them. readRecord() turns a record's bytes into
 * values, following memo pointers through readMemo(). Writing goes the other way: encodeRecord()
 * builds the bytes, storing memo text through writeMemo(), and touchHeader() then renews the date
 * and record count. The methods share the position of one file handle, so each seeks before it
 * reads or writes records.
 */
#include "DbfTable.h"

#include "AdoTypes.h"
#include "Messages.h"
#include "TextBackend.h"
#include "TextFileFormat.h"
#include "platform/codepage/Cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>

namespace ado {
namespace {
// Language driver ids of the header (byte 29) and their code pages.
struct CodePageMark {
    unsigned char mark;
    int codePage;
};
constexpr CodePageMark kCodePages[] = {
    {0x01, 437}, {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},
    {0x0A, 850}, {0x0B, 437},  {0x0D, 437},  {0x0E, 850},   {0x0F, 437},  {0x10, 850},
    {0x11, 437}, {0x12, 850},  {0x13, 932},  {0x14, 850},   {0x15, 437},  {0x16, 850},
    {0x17, 865}, {0x18, 437},  {0x19, 437},  {0x1A, 850},   {0x1B, 437},  {0x1C, 863},
    {0x1D, 850}, {0x1F, 852},  {0x22, 852},  {0x23, 852},   {0x24, 860},  {0x25, 850},
    {0x26, 866}, {0x37, 850},  {0x40, 852},  {0x4D, 936},   {0x4E, 949},  {0x4F, 950},
    {0x50, 874}, {0x57, 1252}, {0x58, 1252}, {0x59, 1252},  {0x64, 852},  {0x65, 866},
    {0x66, 865}, {0x67, 861},  {0x6A, 737},  {0x6B, 857},   {0x78, 950},  {0x79, 949},
    {0x7A, 936}, {0x7B, 932},  {0x7C, 874},  {0x7D, 1255},  {0x7E, 1256}, {0x87, 852},
    {0x88, 857}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254},  {0xCB, 1253}, {0xCC, 1257},
};

// Ends the descriptor loop in open() for a header without an end mark.
constexpr int kMaxFields = 2048;
const QString kTooSmall = QStringLiteral(
    "The field is too small to accept the amount of data you attempted to add. Try inserting "
    "or pasting less data.");

// These versions fail the test of the low three bits in open(), so they are recognised by their
// whole byte. The answer also decides field types, null flags and the kind of memo file.
bool isVisualFoxProVersion(unsigned char v) {
    return v == 0x30 || v == 0x31 || v == 0x32;
}

bool isWholeVariant(const QVariant &v) {
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::ULongLong ||
           id == QMetaType::UInt;
}

// Values compared exactly: a whole number of 64 bits is never taken for its nearest double.
bool sameValue(const QVariant &a, const QVariant &b) {
    const bool wholeA = isWholeVariant(a), wholeB = isWholeVariant(b);
    if (wholeA && wholeB) return a.toLongLong() == b.toLongLong();
    if (wholeA != wholeB && (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)) {
        // One side is whole, the other a double. Comparing as doubles alone would take
        // 9007199254740993 and 9007199254740992.0 for equal, as the first rounds to the second;
        // the cast back to an integer tells them apart. The limit 9.2e18 keeps that cast within 64
        // bits.
        const double d = wholeA ? b.toDouble() : a.toDouble();
        const qlonglong n = wholeA ? a.toLongLong() : b.toLongLong();
        return d == std::floor(d) && std::abs(d) < 9.2e18 && qlonglong(d) == n && double(n) == d;
    }
    return a == b;
}

// The digits of a number field: a whole number as it is (18 digits of an SSCC exactly), any
// other with the field's decimals.
QByteArray numberDigits(const QVariant &v, int decimals) {
    if (isWholeVariant(v)) {
        QByteArray digits = QByteArray::number(v.toLongLong());
        // The zeros are appended as text, so that no digit passes through a double: 12 with two
        // decimals becomes "12.00".
        if (decimals > 0) digits += '.' + QByteArray(decimals, '0');
        return digits;
    }
    return QByteArray::number(v.toDouble(), 'f', decimals);
}

// Whether the number text reads exactly as the double: up to 15 significant digits always do;
// a longer one (more than 64 bits hold, or a fraction past a double's digits) only when the
// double written with as many decimals gives the same digits back.
bool readsExactly(const QByteArray &number, double value) {
    // The sign, the point and leading zeros are taken off, as they are not significant digits.
    // "-0.0125" leaves "125", three digits, and passes at once.
    QByteArray digits = number;
    if (digits.startsWith('-') || digits.startsWith('+')) digits.remove(0, 1);
    const qsizetype point = digits.indexOf('.');
    const qsizetype decimals = point < 0 ? 0 : digits.size() - point - 1;
    if (point >= 0) digits.remove(point, 1);
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (digits.size() - first <= 15) return true;
    // 9007199254740993.5 has 17 digits and its nearest double is 9007199254740994. Written with
    // one decimal that ends in 40 where the text ends in 35, so the answer is false.
    QByteArray written = QByteArray::number(std::abs(value), 'f', int(decimals));
    if (const qsizetype at = written.indexOf('.'); at >= 0) written.remove(at, 1);
    qsizetype start = 0;
    while (start < written.size() && written[start] == '0') ++start;
    return written.mid(start) == digits.mid(first);
}

// Takes NUL characters off the end as well as spaces, since fields may be padded with either.
// Leading spaces stay.
QString trimmedRight(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0))) --end;
    return text.left(end);
}
} // namespace

DbfTable::~DbfTable() = default;

// A mark that is not in the table, 0 included, is taken as Windows-1252.
QString DbfTable::encodingOfCodePageByte(unsigned char mark) {
    for (const CodePageMark &m : kCodePages)
        if (m.mark == mark) return TextFileFormat::encodingOfCodePage(m.codePage);
    return QStringLiteral("CP1252");
}

// Windows-1252 has its own conversion and needs no decoder. The same conversion serves when open()
// could not start a decoder for the file's encoding.
QString DbfTable::decodeText(const QByteArray &bytes) const {
    if (m_encoding == QLatin1String("CP1252") || !m_decoder) return cp1252::toUnicode(bytes);
    return m_decoder->decode(bytes.constData(), bytes.size()) + m_decoder->finish();
}

QByteArray DbfTable::encodeText(const QString &text) const {
    return ado::encodeText(text, m_encoding);
}

// Reads the header, checks it against the file's size, builds the field list and opens the memo
// file if a field needs one. On false, error is set and members may be partly filled, so the
// object is not to be used for reading records. It expects a fresh object: the fields are appended
// to m_fields without clearing it.
bool DbfTable::open(const QString &path, bool writable, QString &error) {
    m_file.setFileName(path);
    // A file that may not be written is still opened for reading; changes to it then fail when
    // they are written.
    if (!m_file.open(writable ? QIODevice::ReadWrite : QIODevice::ReadOnly) &&
        !(writable && m_file.open(QIODevice::ReadOnly))) {
        error = localizeMessage(QStringLiteral("Could not find file '{%s}'."), {path});
        return false;
    }
    const QByteArray header = m_file.read(32);
    const auto bad = [&] {
        error = localizeMessage(
            QStringLiteral("External table is not in the expected format. ({%s})"), {path});
        return false;
    };
    if (header.size() < 32) return bad();
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    m_version = h[0];
    m_visualFoxPro = isVisualFoxProVersion(m_version);
    const unsigned char base = m_version & 0x07;
    // The low three bits give the dBase level, so 0x83 and 0x8B, which carry memo flags, both
    // count as level 3. Visual FoxPro's version bytes are let through separately.
    if (!m_visualFoxPro && base != 3 && base != 4 && base != 5 && m_version != 0xF5 &&
        m_version != 0xFB)
        return bad();
    m_records = qFromLittleEndian<quint32>(h + 4);
    m_headerLength = qFromLittleEndian<quint16>(h + 8);
    m_recordLength = qFromLittleEndian<quint16>(h + 10);
    m_container = m_visualFoxPro && (h[28] & 0x04);
    m_encoding = encodingOfCodePageByte(h[29]);
    if (m_encoding != QLatin1String("CP1252")) {
        m_decoder = std::make_unique<TextChunkDecoder>();
        if (!m_decoder->start(m_encoding)) m_decoder.reset();
    }
    // The header is at least 32 bytes and an end mark. A record is at least its deletion flag, and
    // a length of 0 would make the division below fail.
    if (m_headerLength < 33 || m_recordLength < 1) return bad();
    // A file that ends before the records its header counts was cut short: the records left
    // would print as if they were all.
    const qint64 room = (m_file.size() - m_headerLength) / m_recordLength;
    // Integer division drops the end-of-file byte. A header of 97 bytes and records of 10 in a
    // file of 128 bytes give room for 3, so a count of 4 is refused. More room than the header
    // counts is accepted.
    if (qint64(m_records) > room) {
        error = localizeMessage(
            QStringLiteral("The table file '{%s}' is damaged: it holds {%s} of its {%s} records."),
            {path, qMax<qint64>(0, room), m_records});
        return false;
    }

    const QByteArray descriptors = m_file.read(m_headerLength - 32);
    // Byte 0 of each record is the deletion flag, so the first field starts at 1. This also lets
    // m_nullFlagsOffset use values above 0 to mean that the flags exist.
    int offset = 1;
    int nullBits = 0;
    bool hasMemo = false;
    for (qsizetype at = 0; at + 32 <= descriptors.size() && m_fields.size() < kMaxFields;
         at += 32) {
        const auto *d = reinterpret_cast<const uchar *>(descriptors.constData() + at);
        // The byte 0x0D in place of a name ends the descriptors; what follows up to the header's
        // end is not field data.
        if (d[0] == 0x0D) break;
        DbfField f;
        f.name = QString::fromLatin1(reinterpret_cast<const char *>(d),
                                     qstrnlen(reinterpret_cast<const char *>(d), 11));
        f.type = char(QChar::toUpper(char16_t(d[11])));
        f.length = d[16];
        f.decimals = d[17];
        // The decimals byte serves as the high byte of the length here: 44 and 1 give 44 + 256 =
        // 300 characters.
        if (f.type == 'C' && !m_visualFoxPro) f.length |= d[17] << 8; // long character fields
        f.offset = offset;
        // Advanced for every descriptor, also for those left out of m_fields below. Otherwise all
        // later fields would be read from the wrong bytes.
        offset += f.length;
        if (f.type == '0') { // Visual FoxPro's hidden null flags
            // Only the place of the flags is kept. The field itself stays out of m_fields, so it
            // never shows up as a column.
            m_nullFlagsOffset = f.offset;
            m_nullFlagsLength = f.length;
            continue;
        }
        // Null bits are numbered by the order of the nullable fields alone, not by field number.
        // If only the second and fifth fields allow null, they get bits 0 and 1.
        if (m_visualFoxPro && (d[18] & 0x02)) f.nullBit = nullBits++;
        const bool vfp = m_visualFoxPro;
        switch (f.type) {
        case 'C':
            f.adoType = vfp || m_version == 0xF5 ? adChar : adVarChar;
            f.adoSize = f.length;
            f.binary = vfp && (d[18] & 0x04);
            break;
        case 'N':
            // Whole numbers longer than a double holds exactly (an SSCC) keep their digits as
            // numeric values.
            f.adoType = vfp || m_version == 0xF5 || (f.decimals == 0 && f.length > 15) ? adNumeric
                                                                                       : adDouble;
            f.adoSize = 19;
            break;
        case 'F':
            f.adoType = adDouble;
            f.adoSize = 8;
            break;
        case 'L':
            f.adoType = adBoolean;
            f.adoSize = 2;
            break;
        case 'D':
            f.adoType = adDBDate;
            f.adoSize = 6;
            break;
        case 'I':
            f.adoType = adInteger;
            f.adoSize = 4;
            break;
        case 'Y':
            f.adoType = adCurrency;
            f.adoSize = 8;
            break;
        case 'T':
            f.adoType = adDBTimeStamp;
            f.adoSize = 16;
            break;
        case 'B':
            // The letter B means two things: an 8-byte double in Visual FoxPro, a pointer to a
            // binary memo elsewhere. readRecord() and encodeRecord() make the same distinction.
            if (vfp) {
                f.adoType = adDouble;
                f.adoSize = 8;
            } else { // dBase's binary memo
                f.adoType = adLongVarBinary;
                f.adoSize = 2147483647;
                f.binary = true;
                hasMemo = true;
            }
            break;
        case 'M':
            f.adoType = adLongVarChar;
            f.adoSize = 2147483647;
            // The descriptor's flag bit 0x04 marks contents that are bytes and not text, so no
            // code page may be applied to them.
            f.binary = vfp && (d[18] & 0x04);
            if (f.binary) f.adoType = adLongVarBinary;
            hasMemo = true;
            break;
        case 'G':
        case 'P':
            f.adoType = adLongVarBinary;
            f.adoSize = 2147483647;
            f.binary = true;
            hasMemo = true;
            break;
        default:
            f.adoType = adVarChar; // read as its text
            f.adoSize = f.length;
        }
        if (f.length == 0) continue;
        m_fields.push_back(f);
    }
    // The sum of the field lengths must fit in the record. readRecord() and encodeRecord() rely on
    // this when they use f.offset without a check of their own.
    if (offset > m_recordLength) return bad();
    // The memo file lies beside the table under the same stem. The kind of table decides which
    // extensions are tried, in lower and in upper case for file systems that tell them apart;
    // ".dct" belongs to a database container. The first candidate that opens is used.
    if (hasMemo) {
        const QFileInfo info(path);
        const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
        const QStringList candidates =
            m_visualFoxPro || m_version == 0xF5
                ? QStringList{stem + QStringLiteral(".fpt"), stem + QStringLiteral(".FPT"),
                              stem + QStringLiteral(".dct"), stem + QStringLiteral(".DCT")}
                : QStringList{stem + QStringLiteral(".dbt"), stem + QStringLiteral(".DBT")};
        for (const QString &candidate : candidates) {
            if (!QFileInfo(candidate).isFile()) continue;
            m_memo.setFileName(candidate);
            if (!m_memo.open(writable ? QIODevice::ReadWrite : QIODevice::ReadOnly) &&
                !m_memo.open(QIODevice::ReadOnly))
                continue;
            const QByteArray memoHeader = m_memo.read(512);
            m_fptMemo = candidate.endsWith(QLatin1String("pt"), Qt::CaseInsensitive) ||
                        candidate.endsWith(QLatin1String("ct"), Qt::CaseInsensitive);
            // FoxPro memo files keep the block size as a big-endian number in bytes 6 and 7, while
            // dBase IV files have it little-endian at byte 20.
            if (memoHeader.size() >= 8 && m_fptMemo)
                m_memoBlockSize = qFromBigEndian<quint16>(
                    reinterpret_cast<const uchar *>(memoHeader.constData()) + 6);
            if (!m_fptMemo && (m_version & 0x08) && memoHeader.size() >= 22) {
                m_dbase4Memo = true;
                m_memoBlockSize = qFromLittleEndian<quint16>(
                    reinterpret_cast<const uchar *>(memoHeader.constData()) + 20);
            }
            // The block size is a factor in every memo offset and a divisor in writeMemo(), so 0
            // must not remain.
            if (m_memoBlockSize == 0) m_memoBlockSize = 512;
            break;
        }
        // Without its memo file every memo would read empty.
        if (!m_memo.isOpen()) {
            error = localizeMessage(QStringLiteral("The memo file of '{%s}' is missing."), {path});
            return false;
        }
    }
    return true;
}

// Follows a memo pointer to its block and gives the contents as bytes or as decoded text. No
// pointer, or one past the end of the file, gives null without an error; a FoxPro length that
// overruns the file sets error, which makes readRecord() fail.
QVariant DbfTable::readMemo(const QByteArray &pointer, bool binary, QString &error) {
    uint32_t block = 0;
    // A four-byte pointer is a binary block number; a longer one is the number written in digits
    // and padded with blanks. A blank pointer does not parse and becomes 0, which stands for no
    // memo.
    if (pointer.size() == 4) {
        block = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(pointer.constData()));
    } else {
        bool ok = false;
        block = pointer.trimmed().toUInt(&ok);
        if (!ok) block = 0;
    }
    if (block == 0 || !m_memo.isOpen()) return null();
    // Block 12 with blocks of 64 bytes starts at byte 768. The product is taken in 64 bits, as it
    // can exceed 32.
    const qint64 at = qint64(block) * m_memoBlockSize;
    if (at >= m_memo.size() || !m_memo.seek(at)) return null();
    QByteArray data;
    if (m_fptMemo) {
        const QByteArray head = m_memo.read(8);
        if (head.size() < 8) return null();
        const quint32 length =
            qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(head.constData()) + 4);
        // Checked before reading, so that a wrong length neither asks for a huge buffer nor
        // returns a shortened text as if it were whole.
        if (qint64(length) > m_memo.size() - at - 8) {
            error = localizeMessage(QStringLiteral("The memo file '{%s}' is damaged."),
                                    {m_memo.fileName()});
            return null();
        }
        data = m_memo.read(length);
    } else if (m_dbase4Memo) {
        const QByteArray head = m_memo.read(8);
        if (head.size() < 8) return null();
        const quint32 length =
            qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(head.constData()) + 4);
        // The stored length counts the 8 bytes of the block's own head, so less than 8 is not
        // valid and the text is 8 bytes shorter than the length.
        if (length < 8 || qint64(length) > m_memo.size() - at) return null();
        data = m_memo.read(length - 8);
    } else {
        // dBase III: the text ends at the first end-of-file mark.
        QByteArray piece;
        while (!(piece = m_memo.read(512)).isEmpty()) {
            const qsizetype end = piece.indexOf('\x1A');
            if (end >= 0) {
                data += piece.left(end);
                break;
            }
            data += piece;
            // Bounds the memory used when no end mark turns up: reading stops once more than 64
            // MiB are gathered.
            if (data.size() > (64 << 20)) break;
        }
    }
    if (binary) return data;
    return decodeText(data);
}

// Decodes one record into values, one per entry of m_fields and in that order. Records count from
// 1. The caller must pass error empty, because the memo branch takes any text in it for a failure.
// False with error still empty means that the record is out of range or could not be read whole;
// false with error set means that its contents are refused. loadTable() of the backend tells the
// two apart.
bool DbfTable::readRecord(uint32_t record, std::vector<QVariant> &values, bool &deleted,
                          QString &error) {
    // Each value starts as null, so a branch below that finds nothing valid can simply leave it.
    values.assign(m_fields.size(), null());
    if (record < 1 || record > m_records) return false;
    // With a header of 97 bytes and records of 10, record 3 starts at 97 + 2 * 10 = 117.
    if (!m_file.seek(qint64(m_headerLength) + qint64(record - 1) * m_recordLength)) return false;
    const QByteArray bytes = m_file.read(m_recordLength);
    if (bytes.size() < m_recordLength) return false;
    deleted = bytes[0] == '*';
    const auto *r = reinterpret_cast<const uchar *>(bytes.constData());
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const DbfField &f = m_fields[i];
        // A set bit means null whatever the field's own bytes hold. Bit 10 is bit 2 of the second
        // flag byte; the length test keeps the access inside the flags field.
        if (f.nullBit >= 0 && m_nullFlagsOffset > 0 && f.nullBit / 8 < m_nullFlagsLength &&
            (r[m_nullFlagsOffset + f.nullBit / 8] >> (f.nullBit % 8)) & 1)
            continue;
        const QByteArray raw = bytes.mid(f.offset, f.length);
        QVariant &v = values[i];
        switch (f.type) {
        case 'C': {
            if (f.binary) {
                v = raw;
                break;
            }
            const QString text = trimmedRight(decodeText(raw));
            // The file has no other sign for an empty text than blanks, so an all-blank field
            // reads as null.
            v = text.isEmpty() ? null() : QVariant(text);
            break;
        }
        case 'N':
        case 'F': {
            const QByteArray number = raw.trimmed();
            bool ok = false;
            // A whole number a double cannot hold exactly (an SSCC) keeps its digits.
            constexpr qlonglong exact = qlonglong(1) << 53;
            const qlonglong whole = number.toLongLong(&ok);
            // Up to 2^53 in size a whole number goes on to the double below without loss. Beyond
            // it, 9007199254740993 would become 9007199254740992, so it stays an integer.
            if (ok && (whole < -exact || whole > exact)) {
                v = whole;
                break;
            }
            const double d = number.toDouble(&ok);
            if (ok && !readsExactly(number, d)) {
                // Read as a double it would be a neighbour: the file is refused rather than
                // merged with other digits than it holds.
                error = localizeMessage(
                    QStringLiteral("The field '{%s}' of '{%s}' holds {%s}, a number of more "
                                   "digits than can be read exactly."),
                    {f.name, QFileInfo(m_file.fileName()).fileName(), QString::fromLatin1(number)});
                return false;
            }
            // Text that is no number, such as blanks or a row of asterisks, leaves the value null.
            if (ok) v = d;
            break;
        }
        case 'L': {
            // Any other character, such as "?" or a blank, means not set and leaves the value
            // null.
            const char c = raw.isEmpty() ? ' ' : char(QChar::toUpper(char16_t(uchar(raw[0]))));
            if (c == 'T' || c == 'Y') v = true;
            if (c == 'F' || c == 'N') v = false;
            break;
        }
        case 'D': {
            const QDate d = QDate::fromString(QString::fromLatin1(raw), QStringLiteral("yyyyMMdd"));
            if (d.isValid()) v = d;
            break;
        }
        case 'I':
            // The length comes from the file's descriptor; a field of another size leaves null and
            // is not read past its end.
            if (raw.size() == 4) v = int(qFromLittleEndian<qint32>(r + f.offset));
            break;
        case 'Y':
            // Currency is stored as a whole number of ten-thousandths: 123450 reads as 12.345.
            if (raw.size() == 8) v = double(qFromLittleEndian<qint64>(r + f.offset)) / 10000.0;
            break;
        case 'T':
            if (raw.size() == 8) {
                const qint32 day = qFromLittleEndian<qint32>(r + f.offset);
                const qint32 ms = qFromLittleEndian<qint32>(r + f.offset + 4);
                // The first half is a Julian day number, the second the milliseconds since
                // midnight. A day of 0 is an empty value, as encodeRecord() writes it, and stays
                // null. UTC keeps the time as stored, with no shift for daylight saving.
                if (day > 0 && ms >= 0 && ms < 86400000)
                    v = QDateTime(QDate::fromJulianDay(day), QTime(0, 0).addMSecs(ms), Qt::UTC);
            }
            break;
        case 'B':
            if (m_visualFoxPro) {
                if (raw.size() == 8) v = qFromLittleEndian<double>(r + f.offset);
                break;
            }
            [[fallthrough]];
        case 'M':
        case 'G':
        case 'P':
            v = readMemo(raw, f.binary, error);
            // An error must end the reading here, or a damaged memo would pass for an empty one.
            if (!error.isEmpty()) return false;
            break;
        default: {
            const QString text = trimmedRight(decodeText(raw));
            v = text.isEmpty() ? null() : QVariant(text);
        }
        }
    }
    return true;
}

// Stores a value in new blocks of the memo file and gives back the first block's number; 0 with
// success means that there is nothing to store. Existing blocks are not overwritten, so the text a
// record pointed to before stays in the file.
bool DbfTable::writeMemo(const QVariant &value, bool binary, uint32_t &block, QString &error) {
    block = 0;
    if (!value.isValid() || isNull(value)) return true;
    const bool bytes = binary || value.typeId() == QMetaType::QByteArray;
    // Tested before anything is written, so a character the code page lacks gives an error and not
    // a replaced character.
    if (!bytes && !canEncodeText(value.toString(), m_encoding, error)) return false;
    const QByteArray data = bytes ? value.toByteArray() : encodeText(value.toString());
    if (data.isEmpty()) return true;
    // The memo file may have been opened read-only even though the table is writable.
    if (!m_memo.isOpen() || !m_memo.isWritable()) {
        error = localizeMessage(QStringLiteral("The memo file of '{%s}' cannot be written."),
                                {m_file.fileName()});
        return false;
    }
    // New text goes to the next free block, which the memo header names.
    m_memo.seek(0);
    const QByteArray head = m_memo.read(4);
    if (head.size() < 4) {
        error = localizeMessage(QStringLiteral("The memo file '{%s}' is damaged."),
                                {m_memo.fileName()});
        return false;
    }
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    block = m_fptMemo ? qFromBigEndian<quint32>(h) : qFromLittleEndian<quint32>(h);
    // The number of blocks the file takes up, rounded up: 1000 bytes in blocks of 512 give 2. A
    // header naming an earlier block is overruled by this, as writing there would hit stored text.
    const qint64 end = (m_memo.size() + m_memoBlockSize - 1) / m_memoBlockSize;
    if (block == 0 || block < end) block = uint32_t(qMax<qint64>(block, end));
    QByteArray stored;
    if (m_fptMemo) {
        stored.resize(8);
        // The block head is the kind, 2 for binary and 1 for text, and then the length of the data
        // without the head, both big-endian.
        qToBigEndian<quint32>(binary ? 2 : 1, reinterpret_cast<uchar *>(stored.data()));
        qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar *>(stored.data()) + 4);
        stored += data;
    } else if (m_dbase4Memo) {
        stored = QByteArray("\xFF\xFF\x08\x00", 4);
        stored.resize(8);
        // Here the length includes the 8 bytes of the head, matching what readMemo() subtracts.
        qToLittleEndian<quint32>(quint32(data.size() + 8),
                                 reinterpret_cast<uchar *>(stored.data()) + 4);
        stored += data;
    } else {
        stored = data + QByteArray("\x1A\x1A", 2);
    }
    // Filled up to whole blocks, so the next memo starts on a block boundary. 600 bytes with their
    // head are 608, which in blocks of 64 take 10 blocks or 640 bytes.
    const qsizetype blocks = (stored.size() + m_memoBlockSize - 1) / m_memoBlockSize;
    stored.resize(blocks * m_memoBlockSize, '\0');
    QByteArray next(4, '\0');
    if (m_fptMemo)
        qToBigEndian<quint32>(quint32(block + blocks), reinterpret_cast<uchar *>(next.data()));
    else
        qToLittleEndian<quint32>(quint32(block + blocks), reinterpret_cast<uchar *>(next.data()));
    // The contents are written first and the header's next free block after them. If the first
    // write fails, the header still names the old free block and no memo is counted that is not
    // there.
    if (!m_memo.seek(qint64(block) * m_memoBlockSize) || m_memo.write(stored) != stored.size() ||
        !m_memo.seek(0) || m_memo.write(next) != 4 || !m_memo.flush()) {
        error = m_memo.errorString();
        return false;
    }
    return true;
}

// Builds the bytes of a record from values. With old holding a whole record it starts from those
// bytes and replaces only fields whose value differs from was; otherwise it starts from blanks for
// a new record. Fields beyond the end of values are left as they started. Memo text goes to the
// memo file during this call, before the caller writes the record that points to it.
bool DbfTable::encodeRecord(const std::vector<QVariant> &values, QByteArray &record,
                            const QByteArray &old, const std::vector<QVariant> &was,
                            QString &error) {
    record = old.size() == m_recordLength ? old : QByteArray(m_recordLength, ' ');
    if (old.size() != m_recordLength) record[0] = ' ';
    auto *r = reinterpret_cast<uchar *>(record.data());
    // A blank is 0x20, so bit 5 of each flag byte in a new record would read as null unless the
    // flags are cleared.
    if (m_nullFlagsOffset > 0 && old.size() != m_recordLength)
        memset(r + m_nullFlagsOffset, 0, size_t(m_nullFlagsLength));
    for (size_t i = 0; i < m_fields.size() && i < values.size(); ++i) {
        const DbfField &f = m_fields[i];
        const QVariant &v = values[i];
        const bool missing = !v.isValid() || isNull(v);
        if (old.size() == m_recordLength && i < was.size()) {
            const bool wasMissing = !was[i].isValid() || isNull(was[i]);
            // Skipped when both are null or both hold the same value. The field's bytes then stay
            // exactly as another program wrote them, alignment and padding included. An empty was,
            // as writeRecord() passes after a failed read, makes every field be encoded.
            if (missing ? wasMissing : !wasMissing && sameValue(was[i], v)) continue;
        }
        if (f.nullBit >= 0 && m_nullFlagsOffset > 0 && f.nullBit / 8 < m_nullFlagsLength) {
            uchar &flags = r[m_nullFlagsOffset + f.nullBit / 8];
            // Set for null and cleared for a value, as the old record may have had it either way.
            // Only this field's bit is touched, since its neighbours share the byte.
            flags = missing ? uchar(flags | (1 << (f.nullBit % 8)))
                            : uchar(flags & ~(1 << (f.nullBit % 8)));
        }
        QByteArray raw;
        switch (f.type) {
        case 'C':
            if (!missing && !f.binary && !canEncodeText(v.toString(), m_encoding, error))
                return false;
            raw = missing ? QByteArray() : f.binary ? v.toByteArray() : encodeText(v.toString());
            // The length is counted in encoded bytes, not characters. Text that does not fit is
            // refused rather than cut.
            if (raw.size() > f.length) {
                error = kTooSmall;
                return false;
            }
            raw = raw.leftJustified(f.length, f.binary ? '\0' : ' ');
            break;
        case 'N':
        case 'F':
            if (!missing) {
                // In a field N(6,2) the value 12.5 becomes "12.50" and is then aligned right as "
                // 12.50"; 12345.6 needs eight places and is refused. Null leaves the field blank.
                raw = numberDigits(v, f.decimals);
                if (raw.size() > f.length) {
                    error = kTooSmall;
                    return false;
                }
            }
            raw = raw.rightJustified(f.length, ' ');
            break;
        case 'L':
            // "?" is neither true nor false to readRecord(), so it comes back as null.
            raw = QByteArray(1, missing ? '?' : v.toBool() ? 'T' : 'F');
            break;
        case 'D': {
            // A date field has no place for a time, so only the date of a date and time is kept.
            const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            raw = missing || !d.isValid() ? QByteArray(8, ' ')
                                          : d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            break;
        }
        case 'I':
            raw.resize(4);
            // The field has no null of its own. Where a null flag exists, set above, it tells this
            // 0 from a real one.
            qToLittleEndian<qint32>(missing ? 0 : v.toInt(), reinterpret_cast<uchar *>(raw.data()));
            break;
        case 'Y':
            raw.resize(8);
            // Rounded and not cut, because a double times 10000 can fall just below the whole
            // number that is meant.
            qToLittleEndian<qint64>(missing ? 0 : qint64(std::llround(v.toDouble() * 10000.0)),
                                    reinterpret_cast<uchar *>(raw.data()));
            break;
        case 'T': {
            // Eight zero bytes stay for null or an invalid time; their day number 0 reads back as
            // null.
            raw = QByteArray(8, '\0');
            const QDateTime t = v.toDateTime();
            if (!missing && t.isValid()) {
                qToLittleEndian<qint32>(qint32(t.date().toJulianDay()),
                                        reinterpret_cast<uchar *>(raw.data()));
                qToLittleEndian<qint32>(t.time().msecsSinceStartOfDay(),
                                        reinterpret_cast<uchar *>(raw.data()) + 4);
            }
            break;
        }
        case 'B':
            if (m_visualFoxPro) {
                raw.resize(8);
                qToLittleEndian<double>(missing ? 0.0 : v.toDouble(),
                                        reinterpret_cast<uchar *>(raw.data()));
                break;
            }
            [[fallthrough]];
        case 'M':
        case 'G':
        case 'P': {
            // Unchanged memo text keeps its block; new text takes a new one.
            const QByteArray oldPointer =
                old.size() == m_recordLength ? old.mid(f.offset, f.length) : QByteArray();
            // Compared with what the old pointer leads to, because the field also gets here when
            // was is empty, after a record that could not be read. Without this such a rewrite
            // would store unchanged text a second time.
            if (!oldPointer.isEmpty()) {
                QString ignored;
                const QVariant before = readMemo(oldPointer, f.binary, ignored);
                if ((missing && isNull(before)) ||
                    (!missing && !isNull(before) &&
                     (f.binary ? before.toByteArray() == v.toByteArray()
                               : before.toString() == v.toString()))) {
                    raw = oldPointer;
                    break;
                }
            }
            uint32_t block = 0;
            if (!writeMemo(v, f.binary, block, error)) return false;
            // The pointer takes the form readMemo() expects: four binary bytes, or digits aligned
            // right. Block 0 becomes zero bytes or blanks, both read as no memo.
            if (f.length == 4) {
                raw.resize(4);
                qToLittleEndian<quint32>(block, reinterpret_cast<uchar *>(raw.data()));
            } else {
                raw = block ? QByteArray::number(block).rightJustified(f.length, ' ')
                            : QByteArray(f.length, ' ');
            }
            break;
        }
        default:
            if (!missing && !canEncodeText(v.toString(), m_encoding, error)) return false;
            raw = missing ? QByteArray() : encodeText(v.toString());
            // A type not known here is written as text and cut to the field's length, unlike
            // character fields, which refuse longer text.
            raw = raw.left(f.length).leftJustified(f.length, ' ');
        }
        // The smaller of the two lengths is copied, so a value of fixed size cannot run into the
        // next field when the descriptor gives a shorter one.
        memcpy(r + f.offset, raw.constData(), size_t(qMin<qsizetype>(raw.size(), f.length)));
    }
    return true;
}

// Writes bytes 1 to 7 of the header in one piece: the date of last change in three bytes, then the
// record count at byte 4, where open() reads it. The write methods call it after their record is
// written and flush afterwards.
bool DbfTable::touchHeader(QString &error) {
    QByteArray head(7, '\0');
    const QDate today = QDate::currentDate();
    head[0] = char(today.year() - 1900); // years since 1900: 126 for 2026
    head[1] = char(today.month());
    head[2] = char(today.day());
    qToLittleEndian<quint32>(m_records, reinterpret_cast<uchar *>(head.data()) + 3);
    if (!m_file.seek(1) || m_file.write(head) != head.size()) {
        error = m_file.errorString();
        return false;
    }
    return true;
}

// Changes a record in place. It is read twice, as raw bytes and as values, so that encodeRecord()
// can leave unchanged fields alone; the deletion flag comes along with the raw bytes.
bool DbfTable::writeRecord(uint32_t record, const std::vector<QVariant> &values, QString &error) {
    if (record < 1 || record > m_records) {
        error = QStringLiteral("Row cannot be located for updating.");
        return false;
    }
    const qint64 at = qint64(m_headerLength) + qint64(record - 1) * m_recordLength;
    if (!m_file.seek(at)) {
        error = m_file.errorString();
        return false;
    }
    const QByteArray old = m_file.read(m_recordLength);
    // What the record holds now, so the fields not changed keep their bytes.
    std::vector<QVariant> before;
    bool deleted = false;
    QString unread;
    // A record that cannot be decoded may still be overwritten; then no field counts as unchanged.
    // The message goes to a string of its own, as it is no failure of the write.
    if (!readRecord(record, before, deleted, unread)) before.clear();
    QByteArray bytes;
    if (!encodeRecord(values, bytes, old, before, error)) return false;
    // The reads above moved the file position, so it must be set to the record's start again.
    if (!m_file.seek(at) || m_file.write(bytes) != bytes.size() || !touchHeader(error) ||
        !m_file.flush()) {
        if (error.isEmpty()) error = m_file.errorString();
        return false;
    }
    return true;
}

// Adds a record after the last one the header counts and gives back its number, which is set only
// on success.
bool DbfTable::appendRecord(const std::vector<QVariant> &values, uint32_t &record, QString &error) {
    QByteArray bytes;
    if (!encodeRecord(values, bytes, QByteArray(), {}, error)) return false;
    const qint64 at = qint64(m_headerLength) + qint64(m_records) * m_recordLength;
    // The new record overwrites the old end-of-file mark, so a new mark is written with it.
    bytes.append('\x1A');
    if (!m_file.seek(at) || m_file.write(bytes) != bytes.size()) {
        error = m_file.errorString();
        return false;
    }
    // Raised before touchHeader(), which writes m_records, and taken back if that fails, so the
    // object does not count a record that was not completed.
    ++m_records;
    if (!touchHeader(error) || !m_file.flush()) {
        --m_records;
        if (error.isEmpty()) error = m_file.errorString();
        return false;
    }
    record = m_records;
    return true;
}

// Overwrites only the record's first byte with "*". The fields and the record count stay, so the
// numbers of later records, which the backend uses as row ids, do not shift.
bool DbfTable::markDeleted(uint32_t record, QString &error) {
    if (record < 1 || record > m_records ||
        !m_file.seek(qint64(m_headerLength) + qint64(record - 1) * m_recordLength) ||
        m_file.write("*", 1) != 1 || !touchHeader(error) || !m_file.flush()) {
        if (error.isEmpty()) error = m_file.errorString();
        return false;
    }
    return true;
}
} // namespace ado
