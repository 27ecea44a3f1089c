// Access 2000 database files (Jet 4, pages of 4 KB) written for the tests: user tables with their
// columns and rows, the catalogue table that lists them, the page usage maps, and long values
// (memo and OLE object) kept in the row, on a shared long-value page or chained over pages of
// their own.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace jetfile {
// Column types as the file stores them.
enum ColumnType : uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    LongInteger = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Text = 0x0A,
    OleObject = 0x0B,
    Memo = 0x0C,
};

struct Column {
    QString name;
    ColumnType type = Text;
    int length = 50; // characters of a text column
};

// Values by column type: bool, whole numbers, double (a currency as well), QDateTime, QString
// (text and memo), QByteArray (OLE object); an invalid QVariant is Null.
struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
};

// The engine a file names in its header: Jet 4 (".mdb" of Access 2000 to 2003) or ACE 12
// (".accdb" of Access 2007), which keeps the same pages.
enum class Engine { Jet4, Ace12 };

// The bytes of a database holding the tables; empty when a row or a table definition does not
// fit in one page or the file would outgrow its usage maps.
QByteArray write(const std::vector<Table> &tables, Engine engine = Engine::Jet4);
} // namespace jetfile
