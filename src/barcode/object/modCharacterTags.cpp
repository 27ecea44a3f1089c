/*
 * Translates between the codes of special characters and the names used for them in tags, and
 * lists them for a picker. Two tables in step, the names from the barcode headers and the
 * descriptions here, are indexed directly by codes 0-31; the other codes are worked out by range
 * tests. fillSpecialCharGrid ties the parts together: it runs through the codes, lets the helper
 * library decide which of them count, and takes both cell texts from the lookup functions.
 */
#include "modCharacterTags.h"

#include "IFlexGrid.h"

#include "barcode/AsciiNames.h"
#include "foundation/modMisc.h"
#include "platform/ruvede/ruvedeCodeLists.h"

#include <array>

namespace modCharacterTags {
namespace {
// The descriptions of the control characters 0-31, in code order.
constexpr std::array<const char *, 32> kControlDescriptions = {
    "Null",
    "Start of Heading",
    "Start of Text",
    "End of Text",
    "End of Transmission",
    "Enquiry",
    "Acknowledge",
    "Bell",
    "Backspace",
    "Horizontal Tab",
    "Line Feed, NL New Line",
    "Vertical Tab",
    "Form Feed, NP New Page",
    "Carriage Return",
    "Shift Out",
    "Shift in",
    "Data Link Escape",
    "Device Control 1",
    "Device Control 2",
    "Device Control 3",
    "Device Control 4",
    "Negative Acknowledge",
    "Synchronous Idle",
    "End of Transmission Block",
    "Cancel",
    "End of Medium",
    "Substitute",
    "Escape",
    "File Separator",
    "Group Separator",
    "Record Separator",
    "Unit Separator",
};
// A name and its description share one index, so a table that grows alone must stop the build.
static_assert(kControlDescriptions.size() == controlCharacters::kNames.size());

// A decimal number of the whole text; false for anything else.
bool readCode(const QString &text, int32_t &code) {
    // toInt by itself skips blanks around the number; callers that refuse " 13" compare the text
    // with its trimmed form as well.
    bool ok = false;
    code = text.toInt(&ok);
    return ok;
}

bool isExtended(int32_t code) {
    return code > 127 && code < 256;
}
} // namespace

// Tries the control names, then the delete name, then FNC1 to FNC4, and last a plain number.
// "FNC3" gives -3 and "200" gives 200, while "65" is a number outside the extended range and gives
// 0. As 0 is also the code of the first control name, the result alone does not tell that name
// from an unknown one.
int32_t getSpecialCharCode(const QString &mnemonic) {
    for (int32_t code = 0; code < 32; ++code)
        if (mnemonic == QLatin1String(controlCharacters::kNames[code])) return code;
    if (mnemonic == QLatin1String(controlCharacters::kDeleteName)) return 127;
    for (int32_t f = 1; f <= 4; ++f)
        if (mnemonic == QStringLiteral("FNC") + QString::number(f)) return -f;
    int32_t code = 0;
    return readCode(mnemonic, code) && isExtended(code) ? code : 0;
}

QString getSpecialCharMnemonic(const QString &code) {
    int32_t value = 0;
    if (!readCode(code, value) || code.trimmed() != code) return {};
    if (value >= 0 && value < 32) return QString::fromLatin1(controlCharacters::kNames[value]);
    if (value == 127) return QString::fromLatin1(controlCharacters::kDeleteName);
    if (value >= -4 && value <= -1) return QStringLiteral("FNC") + QString::number(-value);
    // An extended code is its own mnemonic, so the text goes back as it came.
    return isExtended(value) ? code : QString();
}

QString getSpecialCharDescription(const QString &code) {
    int32_t value = 0;
    if (!readCode(code, value) || code.trimmed() != code) return {};
    // Described in the user's language.
    if (value >= 0 && value < 32)
        return modMisc::localize(QString::fromLatin1(kControlDescriptions[value]));
    if (value == 127) return modMisc::localize(QStringLiteral("Delete"));
    if (value >= -4 && value <= -1)
        return modMisc::localize(QStringLiteral("Function {%s}"), {-value});
    return isExtended(value) ? modMisc::localize(QStringLiteral("Extended Code {%s}"), {code})
                             : QString();
}

bool isSpecialChar(int32_t code) {
    return ruvede::lbwIsSpecialChar(QByteArray::number(code)) != 0;
}

void fillSpecialCharGrid(IFlexGrid *grid) {
    if (!grid) return;
    // One heading row and 165 codes: 32 control characters, 1 delete, 4 function characters and
    // 128 extended codes.
    grid->setRows(166);
    grid->setCols(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setTextMatrix(0, 0, modMisc::localize(QStringLiteral("Character")));
    grid->setTextMatrix(0, 1, modMisc::localize(QStringLiteral("Description")));
    grid->setColAlignment(0, 1);
    grid->setColWidth(0, 900);
    grid->setColWidth(1, grid->width() - 900 - 200);
    int row = 1;
    const auto add = [&](int32_t code) {
        // Skipped codes use up no row, so the list has no gaps; the row test keeps writes inside
        // the 166 rows.
        if (!isSpecialChar(code) || row > 165) return;
        const QString text = QString::number(code);
        grid->setTextMatrix(row, 0, getSpecialCharMnemonic(text));
        grid->setTextMatrix(row, 1, getSpecialCharDescription(text));
        ++row;
    };
    for (int32_t code = 0; code <= 127; ++code) add(code);
    for (int32_t code = -1; code >= -4; --code) add(code);
    for (int32_t code = 128; code <= 255; ++code) add(code);
    grid->setRow(1);
    grid->setCol(0);
    grid->setRowSel(1);
    grid->setColSel(1);
}
} // namespace modCharacterTags
