/*
 * Translates between the media and source names printers report and the fixed numbers and readable
 * names of two constant tables. The lookups scan a table from the top and return the first exact,
 * case-sensitive match. An unknown name or number gives 0 or an empty string, while the two
 * functions for readable names build one out of the keyword itself. Sizes are not stored beside
 * the numbers: mediaSize reads them from the end of the media name.
 */
#include "platform/spooler/MediaNames.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace spooler {

namespace {
struct PaperRow {
    int number;        // DEVMODE dmPaperSize (Windows DMPAPER_*)
    const char *media; // PWG 5101.1 self-describing name
    const char *name;
};
// Windows paper numbers (DMPAPER_*) with the PWG 5101.1 name of the same size. Numbers whose
// size repeats another one ("Letter Small", "Note") are left out so each size has one number.
constexpr std::array<PaperRow, 40> kPapers{{
    {1, "na_letter_8.5x11in", "Letter"},
    {3, "na_ledger_11x17in", "Tabloid"},
    {5, "na_legal_8.5x14in", "Legal"},
    {6, "na_invoice_5.5x8.5in", "Statement"},
    {7, "na_executive_7.25x10.5in", "Executive"},
    {8, "iso_a3_297x420mm", "A3"},
    {9, "iso_a4_210x297mm", "A4"},
    {11, "iso_a5_148x210mm", "A5"},
    {12, "jis_b4_257x364mm", "B4 (JIS)"},
    {13, "jis_b5_182x257mm", "B5 (JIS)"},
    {14, "na_foolscap_8.5x13in", "Folio"},
    {16, "na_10x14_10x14in", "10x14"},
    {19, "na_number-9_3.875x8.875in", "Envelope #9"},
    {20, "na_number-10_4.125x9.5in", "Envelope #10"},
    {21, "na_number-11_4.5x10.375in", "Envelope #11"},
    {22, "na_number-12_4.75x11in", "Envelope #12"},
    {23, "na_number-14_5x11.5in", "Envelope #14"},
    {24, "na_c_17x22in", "C size sheet"},
    {25, "na_d_22x34in", "D size sheet"},
    {26, "na_e_34x44in", "E size sheet"},
    {27, "iso_dl_110x220mm", "Envelope DL"},
    {28, "iso_c5_162x229mm", "Envelope C5"},
    {29, "iso_c3_324x458mm", "Envelope C3"},
    {30, "iso_c4_229x324mm", "Envelope C4"},
    {31, "iso_c6_114x162mm", "Envelope C6"},
    {32, "iso_c6c5_114x229mm", "Envelope C65"},
    {34, "iso_b5_176x250mm", "Envelope B5"},
    {35, "iso_b6_125x176mm", "Envelope B6"},
    {36, "om_italian_110x230mm", "Envelope Italy"},
    {37, "na_monarch_3.875x7.5in", "Envelope Monarch"},
    {38, "na_personal_3.625x6.5in", "6 3/4 Envelope"},
    {39, "na_fanfold-us_11x14.875in", "US Std Fanfold"},
    {40, "na_fanfold-eur_8.5x12in", "German Std Fanfold"},
    {42, "iso_b4_250x353mm", "B4 (ISO)"},
    {43, "jpn_hagaki_100x148mm", "Japanese Postcard"},
    {44, "na_9x11_9x11in", "9x11"},
    {45, "na_10x11_10x11in", "10x11"},
    {46, "na_11x15_11x15in", "15x11"},
    {66, "iso_a2_420x594mm", "A2"},
    {70, "iso_a6_105x148mm", "A6"},
}};

struct BinRow {
    int number; // DEVMODE dmDefaultSource (Windows DMBIN_*)
    const char *keyword;
    const char *name;
};
// Windows bin numbers (DMBIN_*) with the IPP media-source keyword (PWG 5100.7) that means the
// same source. Two keywords may share a number; a printer listing both keeps it for the first.
constexpr std::array<BinRow, 11> kBins{{
    {1, "main", "Main Tray"},
    {1, "top", "Upper Tray"},
    {2, "bottom", "Lower Tray"},
    {3, "middle", "Middle Tray"},
    {4, "manual", "Manual Feed"},
    {4, "by-pass-tray", "Bypass Tray"},
    {5, "envelope", "Envelope Feeder"},
    {7, "auto", "Automatically Select"},
    {8, "main-roll", "Tractor Feed"},
    {11, "large-capacity", "Large Capacity"},
    {14, "alternate", "Cassette"},
}};
} // namespace

// No row is numbered 0, so 0 can stand for a name without a fixed number.
int paperNumberForMedia(QStringView media) {
    for (const auto &row : kPapers)
        if (media == QLatin1String(row.media)) return row.number;
    return 0;
}

// The numbers in the table are unique, so a number leads back to exactly one media name.
QString mediaForPaperNumber(int paperNumber) {
    for (const auto &row : kPapers)
        if (row.number == paperNumber) return QLatin1String(row.media);
    return {};
}

QString paperNameForMedia(QStringView media) {
    for (const auto &row : kPapers)
        if (media == QLatin1String(row.media)) return QLatin1String(row.name);
    // For a name outside the table the text after the last underscore is kept, so
    // "oe_photo-l_3.5x5in" gives "3.5x5in". Without an underscore the whole name is returned.
    const qsizetype at = media.lastIndexOf(u'_');
    return (at >= 0 ? media.mid(at + 1) : media).toString();
}

// width and length are written only on success, so a caller's values survive a false result.
bool mediaSize(QStringView media, int &width, int &length) {
    // The pattern is anchored at the end because a name may hold digits earlier: in
    // "na_10x14_10x14in" it takes the last part, which carries the unit.
    static const QRegularExpression size(QStringLiteral("_([0-9.]+)x([0-9.]+)(in|mm)$"));
    const auto m = size.match(media.toString());
    if (!m.hasMatch()) return false;
    // Hundredths of a millimetre per unit: an inch is 25.4 mm, so 2540. "iso_a4_210x297mm" uses
    // 100 and gives 21000 x 29700.
    const double unit = m.captured(3) == QLatin1String("in") ? 2540.0 : 100.0;
    bool okW = false, okL = false;
    const double w = m.captured(1).toDouble(&okW), l = m.captured(2).toDouble(&okL);
    if (!okW || !okL || w <= 0 || l <= 0) return false;
    width = int(std::lround(w * unit));
    length = int(std::lround(l * unit));
    return true;
}

// Different keywords can give one number: "main" and "top" both return 1, so the keyword cannot be
// recovered from the number alone.
int binNumberForSource(QStringView keyword) {
    for (const auto &row : kBins)
        if (keyword == QLatin1String(row.keyword)) return row.number;
    return 0;
}

QString binNameForSource(QStringView keyword) {
    for (const auto &row : kBins)
        if (keyword == QLatin1String(row.keyword)) return QLatin1String(row.name);
    // "tray-2" -> "Tray 2", "roll-1" -> "Roll 1"
    QString name = keyword.toString();
    name.replace(u'-', u' ');
    // Indexing an empty string is out of range, hence the check. Only the first letter is raised:
    // "side-left" becomes "Side left".
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

} // namespace spooler
