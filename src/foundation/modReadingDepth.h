// foundation/modReadingDepth.h: how deep readers of nested lists have gone. Lists nested deeper
// than the cap in a file are not read: a damaged or hostile file could otherwise exhaust the
// stack and the memory. Every reader of nested lists (the array list, the older document
// form's object lists) takes one level while it reads.
#pragma once
#include <cstdint>

namespace modReadingDepth {
constexpr int kMaxNesting = 100;

// One level while the object lives; entered() is false at the cap, and the refusal is then
// counted, and told in a message the first time in a read from the top.
class Level {
public:
    Level();
    ~Level();
    Level(const Level &) = delete;
    Level &operator=(const Level &) = delete;
    bool entered() const { return m_entered; }

private:
    bool m_entered;
};

// How many times a reader was refused at the cap, or refused what it read (refuse), since the
// program started: a reader of a whole document compares it before and after, so that a
// refusal deep inside fails it.
int64_t refusals();
// Counts a refusal of a reader deep inside a document (a text longer than its bound), which its
// list does not pass on; the reader tells its own message.
void refuse();
} // namespace modReadingDepth
