// The rows of the application-identifier table from GS1's barcode syntax dictionary (the text
// format its header describes: AI or AI range, flags, data components, attributes, "# title").
// A range of four-digit AIs that differ only in their last digit (3100-3105) is one decimal-point
// row ("310y") with that digit's range; other ranges (91-99) give one row per AI.
#pragma once
#include "clsUccAIRow.h"

#include <QString>
#include <vector>

namespace modUccAIDictionary {
// The rows of the dictionary's entries in their order; lines that are not entries (comments,
// blank lines) are skipped, and so is an entry whose data format cannot be read.
std::vector<clsUccAIRow> parseDictionary(const QString &text);
// The dictionary's copyright and licence lines (its header from the first "Copyright" line).
QString getNotice(const QString &text);
} // namespace modUccAIDictionary
