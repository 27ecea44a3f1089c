// Checks of the encoders' pattern tables that run when compiling: a mistyped pattern fails the
// build instead of drawing a symbol no reader accepts.
#pragma once
#include <cstddef>
#include <string_view>

namespace patternChecks {
// Every pattern of the table (plain strings, or entries with a .pattern) passes the rule.
template <typename Table, typename Rule> constexpr bool all(const Table &table, Rule rule) {
    for (const auto &entry : table) {
        if constexpr (requires { entry.pattern; }) {
            if (!rule(std::string_view(entry.pattern))) return false;
        } else {
            if (!rule(std::string_view(entry))) return false;
        }
    }
    return true;
}

constexpr int count(std::string_view pattern, char c) {
    int n = 0;
    for (char p : pattern) n += p == c;
    return n;
}

// Only the given characters, and the given length.
constexpr bool shapedAs(std::string_view pattern, std::size_t length, std::string_view alphabet) {
    if (pattern.size() != length) return false;
    for (char p : pattern)
        if (alphabet.find(p) == std::string_view::npos) return false;
    return true;
}

// Element widths as digits: their sum, and the sum of the bars (the even positions).
constexpr int modules(std::string_view widths) {
    int n = 0;
    for (char w : widths) n += w - '0';
    return n;
}
constexpr int barModules(std::string_view widths) {
    int n = 0;
    for (std::size_t i = 0; i < widths.size(); i += 2) n += widths[i] - '0';
    return n;
}

// Module strings: how many bars (runs of '1') they hold.
constexpr int bars(std::string_view modulesOf) {
    int n = 0;
    for (std::size_t i = 0; i < modulesOf.size(); ++i)
        n += modulesOf[i] == '1' && (i == 0 || modulesOf[i - 1] != '1');
    return n;
}
} // namespace patternChecks
