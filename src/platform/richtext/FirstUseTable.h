// Entries numbered in the order they were first added: a document's formats, the font and colour
// tables an RTF text writes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace richtext {
// A text has a format, a font or a colour or two: a table of a few entries is looked through,
// and only one that grows past them is indexed, so that copying a short table (as a document
// read is copied into every box it is loaded into) copies no index.
template <typename Entry, typename Hash = std::hash<Entry>> class FirstUseTable {
public:
    // The entry's number, the entry added at the end when the table lacks it.
    int add(const Entry &e) {
        if (index_.empty()) {
            const auto at = std::find(entries_.begin(), entries_.end(), e);
            if (at != entries_.end()) return int(at - entries_.begin());
            if (entries_.size() < kLookedThrough) {
                entries_.push_back(e);
                return int(entries_.size()) - 1;
            }
            for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i], int(i));
        }
        const auto [it, added] = index_.emplace(e, int(entries_.size()));
        if (added) entries_.push_back(e);
        return it->second;
    }
    // The entry's number; -1 when the table lacks it.
    int find(const Entry &e) const {
        if (index_.empty()) {
            const auto at = std::find(entries_.begin(), entries_.end(), e);
            return at == entries_.end() ? -1 : int(at - entries_.begin());
        }
        const auto it = index_.find(e);
        return it == index_.end() ? -1 : it->second;
    }
    const Entry &operator[](size_t number) const { return entries_[number]; }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry> &entries() const { return entries_; }
    // The same entries with the same numbers.
    bool operator==(const FirstUseTable &other) const { return entries_ == other.entries_; }

private:
    static constexpr size_t kLookedThrough = 8;
    std::vector<Entry> entries_;
    std::unordered_map<Entry, int, Hash> index_; // made once the table grows past kLookedThrough
};
} // namespace richtext
