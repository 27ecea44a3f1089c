// The character format of one character of a rich text.
#pragma once
#include <QString>
#include <cstdint>

namespace richtext {
struct CharFormat {
    QString fontName = QStringLiteral("Arial");
    int halfPoints = 20; // font size in half points, as RTF's \fs counts it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t color = 0; // RGB, red in the low byte
    int charset = 0;    // the font's character set (0 Western, 2 symbol, 204 Cyrillic, ...)

    bool operator==(const CharFormat &) const = default;
};

struct CharFormatHash {
    size_t operator()(const CharFormat &f) const noexcept;
};
} // namespace richtext
