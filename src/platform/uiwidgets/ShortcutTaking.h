// A box that takes what is typed in it only on Enter or when the keyboard leaves it. Every other
// way out of the box while the keyboard is in it acts at once: a shortcut (a button's or a page
// tab's access key, a menu's key), a click on another control (a toolbar button, a menu, the
// document window's close button, which take no keyboard) and the close of its window. So that
// each acts on what the box shows, the box takes its text first, as leaving it would; a text the
// box refuses (it says why, once) keeps the shortcut, the click or the close from acting at all.
#pragma once
#include <functional>

class QWidget;

namespace common {
// take: takes the box's text; false when it refused it. Kept while the box lives.
void takeBeforeShortcuts(QWidget *box, std::function<bool()> take);
} // namespace common
