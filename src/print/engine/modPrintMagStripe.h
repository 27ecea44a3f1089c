// print/engine/modPrintMagStripe.h: the commands that hand a card's magnetic-stripe tracks to
// the encoder of a card printer. Each track becomes one command: the family's start of the track,
// the track's text unchanged and the family's ending. The Fargo family (type 1) takes each
// command as a line printed on the printer object; the other card families (0, 2, 3, 4, 5, 10)
// as text drawn at the page's origin; every other printer type gets nothing.
#pragma once
#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}
class clsDrawContext;

namespace modPrintMagStripe {
// The non-empty tracks, 1, 2, 3 in order, as commands of the printer type of the context's
// document (0, the Zebra/Eltron form, when it cannot be read) on the context's printer object.
void encodeMagStripeTracks(clsDrawContext *context, const QString &track1, const QString &track2,
                           const QString &track3, int32_t coercivity);
void encodeTrack(devices::Surface *printer, int32_t printerType, int32_t trackNumber,
                 const QString &text, int32_t coercivity);

// The start of a track's command; "" for a type or track number without one.
QString getTrackStart(int32_t trackNumber, int32_t printerType, int32_t coercivity);
// The whole command of a track; "" for a type without commands.
QString getTrackCommand(int32_t trackNumber, int32_t printerType, const QString &text,
                        int32_t coercivity);

// The families' starts ("" for a track number other than 1, 2 and 3) and commands.
QString getZebraTrackStart(int32_t trackNumber);
QString getFargoTrackStart(int32_t trackNumber);
QString getMagicardTrackStart(int32_t trackNumber, int32_t coercivity);
QString getCoercivityOption(int32_t coercivity); // "COEL," 0, "COEH," 1, else ""
QString getDatacardTrackStart(int32_t trackNumber);
QString getMaticaTrackStart(int32_t trackNumber);
QString getEvolisTrackStart(int32_t trackNumber);
QString getZebraTrackCommand(int32_t trackNumber, const QString &text);
QString getFargoTrackCommand(int32_t trackNumber, const QString &text);
QString getMagicardTrackCommand(int32_t trackNumber, const QString &text, int32_t coercivity);
QString getDatacardTrackCommand(int32_t trackNumber, const QString &text);
QString getMaticaTrackCommand(int32_t trackNumber, const QString &text);
QString getEvolisTrackCommand(int32_t trackNumber, const QString &text);

// The command printed as one line on the printer object; false (reported as
// "sendPassThroughCmd") when it cannot be printed.
bool sendPassThroughCmd(devices::Surface *device, const QString &command);
// The command drawn as single-format text at the device's origin in a scratch rich-text box's
// font; false (reported as "sendRTBCmd") on a failure.
bool sendRTBCmd(devices::Surface *device, const QString &command);

// Makes these commands the magnetic stripe's encoder (start-up and tests).
void install();
} // namespace modPrintMagStripe
