// The switch handling of one pass: the console switches first (/help, /logfile, /verbosity),
// then /batch, then the document is opened and every document switch changes one setting of it,
// in a fixed order. Each handler tests its value, changes the setting and answers true, or
// writes its one "Error:" line and answers false, which ends the pass.
#pragma once
#include "ICLDocument.h"
#include "modCLParser.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace modCLOptions {
// The most copies a run prints: what /copies takes, and what a document's saved copies may be.
inline constexpr int32_t kMaxCopies = clsPrintOptions::kMaxCopies;

// Print: the document is open and every switch applied; Done: nothing more to do (/help, /batch
// whose lines all succeeded); Failed: an error line was written (or a batch line failed).
enum class Outcome { Print, Done, Failed };
Outcome parseOptValueList(const CLSwitchList &list, const QString &file,
                          std::shared_ptr<ICLDocument> &document, CLPrintRange &range);

bool parseLogFileOption(const QString &value);
bool parseVerbosityOption(const QString &value);

bool parsePrinterOption(const QString &value, ICLDocument &document);
bool parseCopiesOption(const QString &value, ICLDocument &document);
bool parseCopiesFromUserInput(const QString &value, ICLDocument &document);
bool parseCopiesFromDatabase(const QString &value, ICLDocument &document);
bool parseRecordsOption(const QString &value, ICLDocument &document);
bool parseStartAtOption(const QString &value, ICLDocument &document);
bool parsePaperTrayOption(const QString &value, ICLDocument &document);
bool parsePaperSizeOption(const QString &value, ICLDocument &document);
bool parseSideOption(const QString &value, ICLDocument &document);
bool parseCropMarksOption(const QString &value, ICLDocument &document);
bool parseXCalibrationOption(const QString &value, ICLDocument &document);
bool parseYCalibrationOption(const QString &value, ICLDocument &document);
bool parseFilterOption(const QString &value, ICLDocument &document);
bool parsePagesOption(const QString &value, ICLDocument &document, CLPrintRange &range);
bool parsePrintOrderOption(const QString &value, ICLDocument &document); // /order
bool parseSpoolOption(const QString &value, ICLDocument &document);
bool parsePrintAsGraphicsOption(const QString &value, ICLDocument &document); // /graphics
bool parsePrintInvertedOption(const QString &value, ICLDocument &document);   // /inverted
bool parsePrintingOrderOption(const QString &value, ICLDocument &document);   // /consecutive
bool parseNewPageOption(const QString &value, ICLDocument &document);

// A number, a blank and a unit abbreviation in any case, within one inch either way; the
// calibration in mils. An unknown unit is refused.
bool validateAndGetCalibration(const QString &value, double &mils);
// Trimmed, an optional leading "-", at most one "." and otherwise digits only.
bool isValidDecimalNoString(const QString &text);
bool isValueInRange(double value, double lower, double upper);
// The value trimmed; "" (which means true) when it holds two or more blanks.
QString filterValue(const QString &text);
// The path names a regular file that can be read.
bool isValidFile(const QString &path);
// Why the path names no regular file that can be read, in the system's words ("No such file or
// directory", "Permission denied", "Is a directory", "Not a regular file"); "" when it does.
QString whyNotReadable(const QString &path);
} // namespace modCLOptions
