// Text files as a data source: the folder the connection names is the database and each text
// file in it a table named after the file, extension included. A file is read the first time a
// statement names it, in the layout its "schema.ini" section gives (TextFileFormat); types the
// section does not give are guessed from the first MaxScanRows rows. Added rows are appended to
// the file as lines; changed or deleted rows rewrite the file.
#pragma once
#include "LoadedFileBackend.h"
#include "TextFileFormat.h"

#include <QDateTime>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace ado {
class TextBackend : public LoadedFileBackend {
public:
    // A connection string naming the text driver.
    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);

    // A value of a text file as a value of the column's type: Null when it is empty or does not
    // read as that type.
    static QVariant convertValue(const QString &text, int type, const TextFileFormat &format);
    // A value of a guessed column as a value of its type: Null also when the value would not
    // print as the file holds it (leading zeros, an exponent, a plus sign, a fraction in a
    // whole-number column, more digits than a double keeps), so the column is read as text.
    static QVariant exactValue(const QString &text, int type, const TextFileFormat &format);
    // A value as the file writes it.
    static QString formatValue(const QVariant &value, int type, const TextFileFormat &format);

    bool isDataChangedOutside() const override;
    // As the column's type says, with the decimal symbol of the file's format.
    NumberForm numberForm(const QString &table, const ColumnInfo &column) const override;

    // What reading the text file depends on: the file and the schema.ini of its folder, each
    // its device, inode, size and times of change, or its absence. Equal stamps: neither was
    // changed, replaced or made in between.
    static QString inputStamp(const QString &path);

protected:
    bool loadTable(const QString &name, QString &error) override;
    QString loadInputStamp(const QString &name) const override;
    bool writeChanges(const QString &table, const std::vector<RowChange> &changes,
                      QString &error) override;

private:
    TextBackend(bool readOnly) : LoadedFileBackend(QStringLiteral("MSDASQL.1 Text"), readOnly) {}
    struct FileState {
        TextFileFormat format;
        QString encoding; // as read, the byte-order mark's when there was one
        QByteArray bom;
        QString lineBreak;
        // Where each row's record lies in the file's text (after the byte-order mark), by row
        // id, and how many characters the text had when last read or written: a change writes
        // every other record as the file holds it.
        struct Span {
            qsizetype start = 0, end = 0;
        };
        // In row id order, in blocks of many: a file of many records would spend more on a node
        // for each than on the records' values.
        std::deque<std::pair<int64_t, Span>> spans;
        qsizetype length = 0;
        // By column, the form of the column's first date: 1 year first ("1957-06-12"), -1 any
        // other, 0 none seen. A date written is written in that form, else in the pattern.
        std::vector<signed char> dateForms;
        // The file's size and time of change when it was read or last written here.
        qint64 fileSize = -1;
        QDateTime fileTime;
    };
    // Notes the file's size and time of change as they are now; whether they changed since.
    void noteFileStamp(FileState &state, const QString &path) const;
    static bool changedSinceNoted(const FileState &state, const QString &path);
    // The line of a record's values; given the record it replaces, the fields whose values did
    // not change keep the file's text, and fields beyond the columns stay.
    QString lineOf(const std::vector<QVariant> &values, const FileState &state,
                   const std::vector<ColumnInfo> &columns, QStringView record = {}) const;
    QString m_folder;
    QHash<QString, FileState> m_files; // by lower-case table name
};

// The bytes of a text in an encoding TextChunkDecoder reads; characters without a byte
// become "?" (or a likeness of them), and lossless, when given, tells whether any did.
QByteArray encodeText(const QString &text, const QString &encoding, bool *lossless = nullptr);
// Whether the encoding has every character of the text; false with an error naming the
// characters it lacks.
bool canEncodeText(const QString &text, const QString &encoding, QString &error);
} // namespace ado
