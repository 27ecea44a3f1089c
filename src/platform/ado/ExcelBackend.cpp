/*
 * Opens a workbook, or a folder of them, by listing its tables first and reading cells only when
 * loadTable is called for one. open fills m_sheets with a file path and sheet index for each
 * catalogue entry, then calls start. loadTable looks its sheet up there, opens the workbook again
 * with its own handle, and passes over the rows twice: once to settle column names and types, once
 * to bind values to the TableWriter. Both passes read through the same cell lambda, so the types
 * chosen match the values bound later.
 */
#include "ExcelBackend.h"

#include "AdoLibraries.h"
#include "FieldValues.h"
#include "Messages.h"
#include "WorkbookFormulas.h"

#include <QDir>
#include <QFileInfo>
#include <freexl.h>
#include <map>

// These macros come after freexl.h so that the header's own declarations keep their names; calls
// below them resolve through freexlLibrary().
#define freexl_close LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_close)
#define freexl_get_cell_value LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_get_cell_value)
#define freexl_get_info LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_get_info)
#define freexl_get_worksheet_name LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_get_worksheet_name)
#define freexl_open LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_open)
#define freexl_select_active_worksheet                                                             \
    LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_select_active_worksheet)
#define freexl_worksheet_dimensions                                                                \
    LW_LAZY_SYMBOL(ado::freexlLibrary(), freexl_worksheet_dimensions)

namespace ado {
namespace {
// Owns one freexl handle and closes it on every return path. Keep it a local and don't copy it, as
// each copy would close the same handle.
struct Workbook {
    const void *handle = nullptr;
    ~Workbook() {
        if (handle) freexl_close(handle);
    }
};

// A missing attribute gives an empty string, the same as one set to nothing.
QString driverAttribute(const OpenRequest &request, const char *key) {
    const auto attributes = odbcAttributesOf(request);
    const auto it = attributes.find(QString::fromLatin1(key));
    return it == attributes.end() ? QString() : it->second;
}

QString openFailure(const QString &path, int rc) {
    if (rc == FREEXL_FILE_NOT_FOUND)
        return localizeMessage(QStringLiteral("Could not find file '{%s}'."), {path});
    return localizeMessage(QStringLiteral("External table is not in the expected format. ({%s})"),
                           {path});
}

QString textOf(const FreeXL_CellValue &cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        // Fifteen significant digits hide binary rounding: 0.30000000000000004 reads as "0.3".
        return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_NULL:
        return {};
    // Dates, times and strings all arrive from freexl as text, so they share this branch.
    default:
        return QString::fromUtf8(cell.value.text_value);
    }
}
} // namespace

bool ExcelBackend::accepts(const OpenRequest &request) {
    return driverAttribute(request, "driver")
        .contains(QLatin1String("Excel Driver"), Qt::CaseInsensitive);
}

std::unique_ptr<IBackendConnection> ExcelBackend::open(const OpenRequest &request, QString &error) {
    // An explicit source path wins over the "dbq" attribute of the driver connection.
    const QString source =
        request.sourcePath.isEmpty() ? driverAttribute(request, "dbq") : request.sourcePath;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<ExcelBackend> backend(new ExcelBackend);
    const QFileInfo info(source);
    if (info.isDir()) {
        // No workbook of the folder is opened at this point, so a damaged one gives its error in
        // loadTable.
        for (const QFileInfo &file :
             QDir(source).entryInfoList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name)) {
            backend->addCatalogEntry(file.fileName());
            backend->m_sheets.insert(file.fileName().toLower(), {file.filePath(), 0});
        }
    } else {
        Workbook book;
        const QByteArray path = QFile::encodeName(source);
        const int rc = freexl_open(path.constData(), &book.handle);
        if (rc != FREEXL_OK) {
            error = openFailure(source, rc);
            return nullptr;
        }
        unsigned int sheets = 0;
        freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
        // The cap also keeps the 16-bit counter from wrapping round below a larger sheet count,
        // which would loop forever.
        for (unsigned short i = 0; i < sheets && i < 4096; ++i) {
            const char *name = nullptr;
            // A sheet without a readable name is skipped, but i still advances, so the others keep
            // their true index.
            if (freexl_get_worksheet_name(book.handle, i, &name) != FREEXL_OK || !name) continue;
            const QString table = QString::fromUtf8(name) + QLatin1Char('$');
            backend->addCatalogEntry(table, QStringLiteral("SYSTEM TABLE"));
            backend->m_sheets.insert(table.toLower(), {source, i});
        }
    }
    if (!backend->start(error)) return nullptr;
    return backend;
}

bool ExcelBackend::loadTable(const QString &name, QString &error) {
    // An unknown name yields a default Sheet with an empty path, which the regular file check
    // below rejects.
    const Sheet sheet = m_sheets.value(name.toLower());
    Workbook book;
    // A sheet file of a folder is read only when it is a regular file: a pipe named like one
    // would keep the reader waiting for a writer that never comes.
    if (!QFileInfo(sheet.file).isFile()) {
        error = localizeMessage(QStringLiteral("'{%s}' is not a regular file: a data source is "
                                               "read only from a file, never from a device or a "
                                               "pipe."),
                                {sheet.file});
        return false;
    }
    const QByteArray path = QFile::encodeName(sheet.file);
    if (const int rc = freexl_open(path.constData(), &book.handle); rc != FREEXL_OK) {
        error = openFailure(sheet.file, rc);
        return false;
    }
    unsigned int rows = 0;
    unsigned short width = 0;
    // The sheet must be selected first: the dimensions and the cell reads refer to the active
    // sheet.
    if (freexl_select_active_worksheet(book.handle, sheet.index) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle, &rows, &width) != FREEXL_OK) {
        error = localizeMessage(QStringLiteral("The sheet '{%s}' cannot be read."), {name});
        return false;
    }
    // A formula's cell, which freexl reads as empty, takes the result the workbook keeps.
    WorkbookFormulas formulas;
    formulas.read(sheet.file);
    // Holds the UTF-8 bytes that text cells of formulas point to. Map nodes don't move on
    // insertion and a filled entry isn't changed, so those pointers last until the function
    // returns.
    std::map<std::pair<unsigned int, unsigned short>, QByteArray> formulaTexts;
    const auto cell = [&](unsigned int r, unsigned short c) {
        FreeXL_CellValue v;
        // A cell that fails to read counts as empty and may still take a formula's result.
        if (freexl_get_cell_value(book.handle, r, c, &v) != FREEXL_OK) v.type = FREEXL_CELL_NULL;
        if (v.type != FREEXL_CELL_NULL) return v;
        const QVariant result = formulas.result(int(sheet.index), r, c);
        if (result.typeId() == QMetaType::Double) {
            v.type = FREEXL_CELL_DOUBLE;
            v.value.double_value = result.toDouble();
        } else if (result.typeId() == QMetaType::Bool) {
            // A logical result becomes 1 or 0 and so counts as a number when the column's type is
            // chosen.
            v.type = FREEXL_CELL_INT;
            v.value.int_value = result.toBool() ? 1 : 0;
        } else if (result.typeId() == QMetaType::QString && !result.toString().isEmpty()) {
            QByteArray &text = formulaTexts[{r, c}];
            if (text.isEmpty()) text = result.toString().toUtf8();
            v.type = FREEXL_CELL_TEXT;
            v.value.text_value = text.constData();
        }
        return v;
    };
    // Types from the cells of every row below the first: a sheet holds 65536 rows at most.
    std::vector<ColumnInfo> columns(width);
    QStringList taken;
    for (unsigned short c = 0; c < width; ++c) {
        QString header = rows > 0 ? textOf(cell(0, c)).trimmed() : QString();
        // A blank heading is named by position, counted from 1: the third column becomes "F3".
        if (header.isEmpty()) header = QStringLiteral("F%1").arg(c + 1);
        QString unique = header;
        // Names must differ regardless of case: headings "Name", "Name", "name" become "Name",
        // "Name1", "name2", the last because "name1" is already taken.
        for (int n = 1; taken.contains(unique, Qt::CaseInsensitive); ++n)
            unique = header + QString::number(n);
        taken << unique;
        // Both flags start true and each filled cell can only clear them. A number beside a date
        // clears both, which makes the column text.
        bool numbers = true, dates = true;
        for (unsigned int r = 1; r < rows; ++r) {
            const unsigned char type = cell(r, c).type;
            if (type == FREEXL_CELL_NULL) continue;
            numbers = numbers && (type == FREEXL_CELL_INT || type == FREEXL_CELL_DOUBLE);
            dates = dates && (type == FREEXL_CELL_DATE || type == FREEXL_CELL_DATETIME);
        }
        ColumnInfo &info = columns[c];
        info.name = unique;
        info.type = numbers && rows > 1 ? adDouble : dates && rows > 1 ? adDBTimeStamp : adVarChar;
        // Both flags survive only when no filled cell was seen, and the line above would have made
        // such a column a Double if the sheet has data rows.
        if (numbers && dates) info.type = adVarChar; // an empty column
        info.definedSize = info.type == adVarChar ? 255 : 8;
        info.attributes = info.type == adVarChar ? 0 : adFldFixed;
    }
    TableWriter writer;
    if (!beginTable(name, columns, false, writer, error)) return false;
    // Row 0 gave the column names, so the data starts at row 1.
    for (unsigned int r = 1; r < rows; ++r) {
        bool any = false;
        for (unsigned short c = 0; c < width; ++c) {
            const FreeXL_CellValue v = cell(r, c);
            if (v.type == FREEXL_CELL_NULL) {
                writer.bindNull(c);
                continue;
            }
            any = true;
            // A Double column holds only integer and double cells, so whatever isn't an integer
            // can be read from double_value.
            if (columns[c].type == adDouble)
                writer.bindDouble(c, v.type == FREEXL_CELL_INT ? double(v.value.int_value)
                                                               : v.value.double_value);
            else if (columns[c].type == adDBTimeStamp)
                writer.bindValue(c, parseDateText(textOf(v)));
            else
                writer.bindText(c, textOf(v));
        }
        // A row with no filled cell is not committed; its nulls are replaced because the next row
        // binds every column again.
        if (any && !writer.commitRow(error)) return false;
    }
    return writer.finish(error);
}
} // namespace ado
