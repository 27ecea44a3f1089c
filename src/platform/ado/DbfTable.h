// One dBase or FoxPro table file: dBase III, IV and 5, FoxPro 2.x and Visual FoxPro. Reads the
// header, the field descriptors (C N F L D M I Y T B G), the records with their deleted flag,
// the memo file (".dbt" or ".fpt") and the code page byte; changes a record in place, marks
// one deleted and appends one, keeping the header's record count.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "TextFileFormat.h"

namespace ado {
struct DbfField {
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0;      // from the record's start (the deleted flag is byte 0)
    int nullBit = -1;    // the bit of a Visual FoxPro nullable field in "_NullFlags"
    bool binary = false; // a memo of bytes, not text
    int adoType = 0;     // the data type the driver reports
    int32_t adoSize = 0;
};

class DbfTable {
public:
    DbfTable() = default;
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // Opens the file and its memo file; writable when asked and allowed.
    bool open(const QString &path, bool writable, QString &error);
    bool isVisualFoxPro() const { return m_visualFoxPro; }
    bool isContainer() const { return m_container; }
    const std::vector<DbfField> &fields() const { return m_fields; }
    uint32_t recordCount() const { return m_records; }
    QString encoding() const { return m_encoding; }

    // Record n (from 1): its values in field order; false at the end or on a read failure.
    // A deleted record gives true with deleted set.
    bool readRecord(uint32_t record, std::vector<QVariant> &values, bool &deleted, QString &error);
    bool writeRecord(uint32_t record, const std::vector<QVariant> &values, QString &error);
    // The number of the new record.
    bool appendRecord(const std::vector<QVariant> &values, uint32_t &record, QString &error);
    bool markDeleted(uint32_t record, QString &error);

    // The encoding of a code page byte ("CP1252" when the byte names none).
    static QString encodingOfCodePageByte(unsigned char mark);

private:
    QVariant readMemo(const QByteArray &pointer, bool binary, QString &error);
    bool writeMemo(const QVariant &value, bool binary, uint32_t &block, QString &error);
    // The record of the values; a field whose value is the one read from old (was) keeps
    // old's bytes.
    bool encodeRecord(const std::vector<QVariant> &values, QByteArray &record,
                      const QByteArray &old, const std::vector<QVariant> &was, QString &error);
    bool touchHeader(QString &error);
    QString decodeText(const QByteArray &bytes) const;
    QByteArray encodeText(const QString &text) const;

    std::unique_ptr<TextChunkDecoder> m_decoder;
    QFile m_file;
    QFile m_memo;
    unsigned char m_version = 0;
    bool m_visualFoxPro = false;
    bool m_container = false;
    bool m_fptMemo = false;
    uint32_t m_memoBlockSize = 512;
    bool m_dbase4Memo = false;
    uint32_t m_records = 0;
    uint16_t m_headerLength = 0;
    uint16_t m_recordLength = 0;
    int m_nullFlagsOffset = -1;
    int m_nullFlagsLength = 0;
    QString m_encoding;
    std::vector<DbfField> m_fields;
};
} // namespace ado
