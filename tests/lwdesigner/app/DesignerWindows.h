// Every window the designer shows, brought up as a user brings it up: the main window with a
// document, every command of its menus and toolbars, the dialog launchers, and the dialogs a
// dialog opens through its "..." buttons; the few windows no command shows (the splash, the
// language page, the print progress) are made as the program makes them. Each window is handed
// to the visitor while it shows, then cancelled. The message boxes, input boxes and file dialogs
// asked for on the way are kept; the windows Qt makes for the program (message and input boxes,
// file dialogs, the menus of text boxes and scroll bars) are shown once each for real. Tests of
// what every window shows derive from it.
#pragma once
#include "DesignerAppFixture.h"

#include <QSet>
#include <functional>

namespace apptest {
class DesignerWindows : public DesignerApp {
public:
    using Visit = std::function<void(QWidget &window)>;

protected:
    // Shows every window once at least; answers the objectNames of the windows shown.
    QSet<QString> walkEveryWindow(const Visit &visit);

    // Windows again in states that only what screen readers meet tells apart: a new record's
    // window on the small label's own database (its fields shown as check boxes, pictures and
    // texts, captioned by the database's names), and the main window with the Layers window
    // docked in it and an object selected. Answers the objectNames of the windows shown.
    QSet<QString> walkFurtherStates(const Visit &visit);

    // The forms of the designer: every frm class of the sources, by its window's objectName.
    static QSet<QString> everyForm();

    // What the windows asked for on the way besides themselves.
    struct Asked {
        QString text;
        QString where;
    };
    std::vector<Asked> askedOnTheWay() const;

private:
    void walkCommands(const Visit &visit);
    // The canvas's context menu for each selection it tells apart: nothing, one object, several
    // objects, a group.
    void visitCanvasMenus(frmOUDoc &window, const Visit &visit);
    void walkLaunchers();
    void walkOtherWindows(const Visit &visit);
    void walkQtWindows(const Visit &visit);
};
} // namespace apptest
