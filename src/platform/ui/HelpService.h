// Context help by topic number. The designer installs the help viewer; until then, and in
// lwprint, asking for help does nothing.
#pragma once
#include <functional>

#include <QString>

namespace ui {
void setContextHelp(std::function<void(int helpContext)> showHelp);
void showContextHelp(int helpContext);
// The title of a topic's page ("" while none is installed or the topic has no page of its own).
void setContextHelpTitle(std::function<QString(int helpContext)> title);
QString contextHelpTitle(int helpContext);
} // namespace ui
