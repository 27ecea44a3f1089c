// Context help by topic number. The designer installs the help viewer; until then, and in
// lwprint, asking for help does nothing.
#pragma once
#include <functional>

namespace ui {
void setContextHelp(std::function<void(int helpContext)> showHelp);
void showContextHelp(int helpContext);
} // namespace ui
