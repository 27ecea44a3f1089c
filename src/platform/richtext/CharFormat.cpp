/*
 * Combines every field that CharFormat's equality compares into one hash, so equal formats hash
 * alike; the four styles share one small number.
 */
#include "CharFormat.h"

#include <QHash>

namespace richtext {
size_t CharFormatHash::operator()(const CharFormat &f) const noexcept {
    size_t flags = (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) |
                   (f.strikeOut ? 8u : 0u);
    size_t h = qHash(f.fontName);
    h = h * 31 + size_t(f.halfPoints);
    h = h * 31 + flags;
    h = h * 31 + f.color;
    h = h * 31 + size_t(f.charset);
    return h;
}
} // namespace richtext
