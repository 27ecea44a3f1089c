// A sample RTF document of about the given size: paragraphs of label-like text with changes of
// font, size, style and colour, accented and non-Western characters.
#pragma once
#include <QString>

QString makeSampleRtf(int approximateBytes);
