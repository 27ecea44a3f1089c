// Every action of the main window (menus, the hidden context-menu arrays, the main and arrange
// toolbars, the toolbox) walked in the states a user meets: no document, a document with
// nothing selected, one object selected, and all objects of a double-sided document selected.
// No action may name a handler that is not installed, and every enabled action must run its
// handler without a reported failure, with every dialog and file dialog cancelled.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"

#include "document/clsDesign.h"
#include "document/clsRulerSettings.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/shell/modCommands.h"

#include <QDialog>
#include <QMenu>
#include <QToolBar>

namespace {
using apptest::DesignerApp;

enum class State { NoDocument, NothingSelected, OneSelected, AllSelectedDoubleSided };

const char *toString(State s) {
    switch (s) {
    case State::NoDocument:
        return "no document";
    case State::NothingSelected:
        return "a document, nothing selected";
    case State::OneSelected:
        return "one object selected";
    case State::AllSelectedDoubleSided:
        return "all selected, double-sided";
    }
    return "";
}

class CommandWalk : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        // Every installed handler records its call, then runs.
        for (const QString &name : modCommands::installedHandlers()) {
            modCommands::Handler original = modCommands::handler(name);
            modCommands::installHandler(name, [this, name, original](int index) {
                calls.append(name + QLatin1Char(':') + QString::number(index));
                original(index);
            });
        }
    }

    void enter(State state) {
        closeDocuments();
        if (state == State::NoDocument) return;
        frmOUDoc *window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents(); // the window's pending activation clears the selection
        if (state == State::OneSelected) {
            window->editor()
                .getDocLayers()
                ->getCurrentLayer()
                ->getObjects()
                ->getObjectItem(1)
                ->setSelected(true);
            window->editor().getDocLayers()->getCurrentLayer()->getObjects()->setActiveObjectIndex(
                1);
        }
        if (state == State::AllSelectedDoubleSided) {
            modDocumentManagement::setDocumentDoubleSided(window, true);
            modSelection::selectAllObjects(frmOUDoc::editorOf(window));
        }
        modRefreshUIControls::refreshAllControls(main.get(), window);
    }

    // What an action may change of the state; the state is entered again only when this moved,
    // which keeps the walk short (most actions end in a cancelled dialog).
    QString signature() const {
        QStringList parts;
        parts << QString::number(main->documentArea()->subWindowList().size())
              << QString::number(QApplication::topLevelWidgets().size())
              << QString::number(main->isVisible())
              << QString::number(modShellState::currentTool());
        if (frmOUDoc *window = frmOUDoc::fromSubWindow(main->documentArea()->activeSubWindow())) {
            const auto document = window->document();
            const auto selection = window->editor().getSelectedObjects();
            parts << QString::number(quintptr(window)) << QString::number(quintptr(document.get()))
                  << QString::number(selection ? selection->getNumberOfObjects() : -1)
                  << QString::number(window->document()->getDocumentSettings()->getDoubleSided())
                  << QString::number(
                         window->document()->getDesigns()->getCurrentDesign()->getDesignSide())
                  << QString::number(window->document()->getDocumentSettings()->getLockObjects())
                  << QString::number(document->getDocumentHistory()->getBackwardHistoryCount())
                  << QString::number(document->getDocumentHistory()->getForwardHistoryCount())
                  << QString::number(document->getDocumentHistory()->needToSave())
                  << QString::number(document->getZoomValue())
                  << QString::number(window->document()
                                         ->getDocumentSettings()
                                         ->getGridSettings()
                                         ->getGridVisibility())
                  << QString::number(window->document()
                                         ->getDocumentSettings()
                                         ->getRulerSettings()
                                         ->getVisibility());
        }
        for (const char *bar : {"tlbMenuOptions", "picObjectAdd"})
            if (auto *toolbar = main->findChild<QToolBar *>(bar))
                parts << QString::number(toolbar->isVisible());
        return parts.join(',');
    }

    // A failure reported through the central reporter, or a dialog left showing.
    QString trouble() const {
        for (const auto &shown : messages->shown())
            if (shown.text.startsWith(QLatin1String("Error in"))) return shown.text;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != main.get() && top->isVisible() && qobject_cast<QDialog *>(top))
                return QStringLiteral("left showing: ") + top->objectName();
        return {};
    }

    QStringList calls;
};

struct Command {
    QAction *action;
    QString label;   // what a failure names
    QString handler; // the handler the action must call ("" when any one will do)
    QString call;    // the exact call, "handler:index", when known
};

TEST_F(CommandWalk, EveryEnabledActionRunsItsHandlerAndNoneWaitsForOne) {
    // Every action that names a handler.
    std::vector<Command> commands;
    QStringList missing;
    for (QAction *action : main->findChildren<QAction *>()) {
        const QVariant handler = action->property("handler");
        if (!handler.isValid() || handler.toString().isEmpty()) continue;
        const QString name = handler.toString();
        if (!modCommands::hasHandler(name)) missing.append(action->objectName() + " -> " + name);
        const QVariant index = action->property("handlerIndex");
        Command command{action, action->objectName(), name, QString()};
        if (index.isValid())
            command.call = name + QLatin1Char(':') + QString::number(index.toInt());
        commands.push_back(command);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    ASSERT_GT(commands.size(), 100u);
    // The arrange toolbar's buttons and the toolbox's tools dispatch by their keys.
    for (QAction *button : lwtest::windowPart<QToolBar>(*main, "tlbProperties")->actions())
        if (!button->data().toString().isEmpty())
            commands.push_back({button, "arrange " + button->data().toString(), {}, {}});

    const State kStates[] = {State::NoDocument, State::NothingSelected, State::OneSelected,
                             State::AllSelectedDoubleSided};
    for (const State state : kStates) {
        SCOPED_TRACE(toString(state));
        int run = 0;
        QString entered;
        for (const Command &command : commands) {
            if (entered.isEmpty() || signature() != entered) {
                enter(state);
                entered = signature();
            }
            if (!command.action->isEnabled() || !command.action->isVisible()) continue;
            if (command.handler == QLatin1String("FileExit_Click")) continue; // walked last
            SCOPED_TRACE(command.label.toStdString());
            calls.clear();
            messages->clear();
            command.action->trigger();
            QApplication::processEvents();
            ++run;
            if (!command.call.isEmpty())
                EXPECT_TRUE(calls.contains(command.call)) << calls.join(' ').toStdString();
            else if (!command.handler.isEmpty())
                EXPECT_TRUE(!calls.filter(command.handler + ':').isEmpty())
                    << calls.join(' ').toStdString();
            else
                EXPECT_FALSE(calls.isEmpty());
            EXPECT_EQ(trouble(), QString());
        }
        // The toolbox's tools are chosen only with a document.
        for (QAction *tool : lwtest::windowPart<QToolBar>(*main, "tlbToolBoxObjects")->actions()) {
            if (signature() != entered) {
                enter(state);
                entered = signature();
            }
            if (!tool->isEnabled()) continue;
            SCOPED_TRACE(tool->data().toString().toStdString());
            tool->trigger();
            if (state != State::NoDocument) {
                EXPECT_EQ(modShellState::currentTool(), tool->property("toolCode").toInt());
            }
        }
        EXPECT_GT(run, state == State::NoDocument ? 10 : 60);
    }
    // Exit last: the document window closes and the main window unloads.
    enter(State::NothingSelected);
    QAction *exitEntry = main->menuEntry(QStringLiteral("FileExit"));
    ASSERT_NE(exitEntry, nullptr);
    ASSERT_TRUE(exitEntry->isEnabled());
    calls.clear();
    exitEntry->trigger();
    EXPECT_TRUE(calls.contains("FileExit_Click:-1"));
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->documentArea()->subWindowList().isEmpty());
}
} // namespace
