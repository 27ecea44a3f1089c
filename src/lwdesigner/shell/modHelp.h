// The designer's help: HTML pages in the Data folder's "Help" folder, "index.html" the contents
// and one page per help topic ("<topic>.html"), opened in the desktop's browser. A topic
// without a page opens the contents; a help folder without its contents page is reported with
// the missing-help message and nothing opens.
#pragma once
#include <QString>
#include <QUrl>

namespace modHelp {
// The help folder; start-up registers it as the program's help (setHelpFile).
QString getHelpFolder();
void setHelpFile(const QString &folder);
QString getHelpFile(); // the registered folder; getHelpFolder() when none was registered
bool doesHelpExist();

// The page that a topic opens: its own page when it exists, else the contents (also for 0).
QUrl getTopicUrl(int helpContext);
// The title of a topic's own page without the help's name after it ("Layers"); "" for a topic
// without a page of its own.
QString getTopicTitle(int helpContext);

void showHelpContents();
void showHelpIndex(); // the alphabetical keyword list
void F1Search();      // the keyword list too: the browser's own find searches it
void showContextHelp(int helpContext);
// The browser's windows are the desktop's own: there is nothing of ours to close. Kept as the
// step of the shut-down, it forgets the pages opened.
void closeHelp();
// How many pages were handed to the browser since the last closeHelp (for the shut-down test).
int openedPageCount();
} // namespace modHelp
