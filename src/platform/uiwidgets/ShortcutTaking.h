// A box that takes what is typed in it only on Enter or when the keyboard leaves it: a shortcut
// pressed while the keyboard is in the box (a button's or a page tab's access key, a menu's key)
// acts at once, the keyboard staying where it is. So that it acts on what the box shows, the
// box takes its text first, as leaving it would; a text the box refuses (it says why) keeps the
// shortcut from acting at all.
#pragma once
#include <functional>

class QWidget;

namespace common {
// take: takes the box's text; false when it refused it. Kept while the box lives.
void takeBeforeShortcuts(QWidget *box, std::function<bool()> take);
} // namespace common
