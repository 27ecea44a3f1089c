// platform/spooler/MediaNames.h: the paper and bin numbers documents store (the numbers of the
// Windows device-mode record) for the media and media-source names printers report (PWG 5101.1
// self-describing media names, IPP media-source keywords). Sizes and sources without a fixed
// number get numbers of their own from 256 up, in the order the printer lists them.
#pragma once
#include <QString>
#include <QStringView>

namespace spooler {

inline constexpr int kFirstCustomNumber = 256;

// The fixed paper number of a media name, 0 when the name has none.
int paperNumberForMedia(QStringView media);
// The media name of a fixed paper number, empty when the number has none.
QString mediaForPaperNumber(int paperNumber);
// A readable name of a media name: the fixed papers' usual names ("Letter", "A4"), else the
// size part of the media name ("4x6in").
QString paperNameForMedia(QStringView media);
// Width and height in hundredths of a millimetre read from a media name's size part
// ("na_letter_8.5x11in" -> 21590 x 27940); false when it has none.
bool mediaSize(QStringView media, int &width, int &length);

// The fixed bin number of a media-source keyword, 0 when it has none.
int binNumberForSource(QStringView keyword);
// A readable name of a media-source keyword ("Automatically Select", "Tray 2").
QString binNameForSource(QStringView keyword);

} // namespace spooler
