// The Edit and Arrange commands as the main window's menu entries, the canvas's letter keys and
// the position boxes start them: which undo record each makes, how much of the canvas it
// repaints, whether the main window's state follows, and that Undo and Redo give the document
// back byte for byte.
#include "EditingTestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "document/clsClipboard.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/editing/modEditOperations.h"
#include "lwdesigner/editing/modObjectArrangement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace edittest;

namespace {
class EditCommands : public EditingFixture {
protected:
    // Three rectangles, front first: 1 at (100, 100) 500 x 400, 2 at (1000, 800) 600 x 300,
    // 3 at (2000, 1500) 400 x 400; nothing selected.
    void resetLayer() {
        objects()->clearAllObjects();
        addRectangle(100, 100, 500, 400);
        addRectangle(1000, 800, 600, 300);
        addRectangle(2000, 1500, 400, 400);
        window->editor().cancelInteraction();
        window->editor().setKeyboardDragShift(0);
        modShellState::currentTool() = 1;
        main->createClipboard();
    }
    void menu(const char *entry) {
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(entry) + "_Click")) << entry;
    }
    // A key pressed and let go on the canvas.
    void key(int code, int shift = 0) {
        window->picDoc_KeyDown(code, shift);
        window->picDoc_KeyUp(code, shift);
    }
    void answerSpacing(const char *button) {
        runner->addAnswer([button](QDialog &shown) {
            shown.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    }
};

struct EditCase {
    const char *name;
    std::function<void(EditCommands &)> setup;
    std::function<void(EditCommands &)> command;
    int32_t type;    // the newest record's type afterwards; 0 when no record is made
    Repaint repaint; // how much of the canvas the command repainted
    bool refreshed;  // the main window's state followed
};

// Public access to the fixture's helpers for the table below.
class Access : public EditCommands {
public:
    using EditCommands::answerSpacing;
    using EditCommands::key;
    using EditCommands::menu;
    using EditCommands::objects;
    using EditCommands::select;
    using EditCommands::window;
};
Access &as(EditCommands &f) {
    return static_cast<Access &>(f);
}
auto selecting(std::initializer_list<int32_t> positions) {
    std::vector<int32_t> list(positions);
    return [list](EditCommands &f) {
        auto &a = as(f);
        a.objects()->unselectSelection();
        for (int32_t p : list) a.objects()->getObjectItem(p)->setSelected(true);
        if (!list.empty()) a.objects()->setActiveObjectIndex(list.front());
    };
}
auto menu(const char *entry) {
    return [entry](EditCommands &f) { as(f).menu(entry); };
}
auto key(int code, int shift = 0) {
    return [code, shift](EditCommands &f) { as(f).key(code, shift); };
}

// Presses of the key (with the repeats of a held key), then its release.
auto arrows(int code, int shift, int presses) {
    return [code, shift, presses](EditCommands &f) {
        for (int i = 0; i < presses; ++i) as(f).window->picDoc_KeyDown(code, shift);
        as(f).window->picDoc_KeyUp(code, shift);
    };
}
// A move drag under way: the left button pressed on the point and moved, not let go.
auto pressedAndMoved(double x, double y) {
    return [=](EditCommands &f) {
        modShellState::currentTool() = 1;
        as(f).window->picDoc_MouseDown(1, 0, x, y);
        as(f).window->picDoc_MouseMove(1, 0, x + 50, y + 50);
    };
}
// A press of the left button at one point, a move to the other and the release there.
auto drag(double x1, double y1, double x2, double y2) {
    return [=](EditCommands &f) {
        modShellState::currentTool() = 1;
        as(f).window->picDoc_MouseDown(1, 0, x1, y1);
        as(f).window->picDoc_MouseMove(1, 0, (x1 + x2) / 2, (y1 + y2) / 2);
        as(f).window->picDoc_MouseMove(1, 0, x2, y2);
        as(f).window->picDoc_MouseUp(1, 0, x2, y2);
    };
}

const std::vector<EditCase> &editCases() {
    static const std::vector<EditCase> table = {
        // Edit menu
        {"Delete of one object", selecting({1}), menu("EditDelete"), 3, Repaint::Area, true},
        {"Delete of two objects", selecting({1, 2}), menu("EditDelete"), 3, Repaint::Whole, true},
        {"Delete with nothing selected", selecting({}), menu("EditDelete"), 0, Repaint::None,
         false},
        {"Delete during a move drag",
         [](EditCommands &f) {
             selecting({1})(f);
             pressedAndMoved(350, 300)(f);
         },
         menu("EditDelete"), 0, Repaint::None, false},
        {"Cut of one object", selecting({2}), menu("EditCut"), 3, Repaint::Area, true},
        {"Cut during a grip drag (copies only)",
         [](EditCommands &f) {
             selecting({2})(f);
             as(f).window->picDoc_KeyDown(39, 1); // Shift+Right held: grip 4 dragged
         },
         menu("EditCut"), 0, Repaint::None, false},
        {"Copy", selecting({1, 2}), menu("EditCopy"), 0, Repaint::None, true},
        {"Paste",
         [](EditCommands &f) {
             selecting({1, 2})(f);
             as(f).menu("EditCopy");
         },
         menu("EditPaste"), 3, Repaint::Whole, true},
        {"Paste of an empty clipboard", selecting({1}), menu("EditPaste"), 0, Repaint::None, false},
        // Arrange menu
        {"Align Left (label)", selecting({2, 3}), menu("ObjectsAlignDocLeft"), 3, Repaint::Whole,
         true},
        {"Align Tops (objects)", selecting({2, 3}), menu("ObjectsAlignObjTop"), 3, Repaint::Whole,
         true},
        {"Align Lefts with one object", selecting({2}), menu("ObjectsAlignObjLeft"), 0,
         Repaint::None, false},
        {"Make Same Size Both", selecting({1, 3}), menu("mnuSizeBoth"), 3, Repaint::Whole, true},
        {"Make Same Width with one object", selecting({1}), menu("mnuSizeWidth"), 0, Repaint::None,
         false},
        {"Object Spacing, OK",
         [](EditCommands &f) {
             selecting({1, 2, 3})(f);
             as(f).answerSpacing("cmdOk");
         },
         menu("mnuSpacingHorizontal"), 3, Repaint::Whole, true},
        {"Object Spacing, Cancel",
         [](EditCommands &f) {
             selecting({1, 2, 3})(f);
             as(f).answerSpacing("cmdCancel");
         },
         menu("mnuSpacingVertical"), 0, Repaint::None, false},
        {"Bring To Front", selecting({3}), menu("EditBF"), 8, Repaint::Area, true},
        {"Send To Back", selecting({1}), menu("EditSB"), 8, Repaint::Area, true},
        {"Lower", selecting({2}), menu("EditMoveOneDown"), 8, Repaint::Area, true},
        {"Raise of the front-most object", selecting({1}), menu("EditMoveOneUp"), 0, Repaint::None,
         false},
        {"Bring To Front with two objects", selecting({2, 3}), menu("EditBF"), 0, Repaint::None,
         false},
        {"Group", selecting({1, 2}), menu("mnuGroup"), 3, Repaint::Whole, true},
        {"Ungroup",
         [](EditCommands &f) {
             selecting({2, 3})(f);
             modObjectArrangement::groupSelectedObjects(&as(f).window->editor());
         },
         menu("mnuUngroup"), 3, Repaint::Whole, true},
        {"Make Symmetric, Adjust Height", selecting({2}), menu("mnuSymmetricHeight"), 7,
         Repaint::Area, true},
        {"Stretch To Height", selecting({3}), menu("EditStretchHeight"), 7, Repaint::Area, true},
        {"Stretch To Width with two objects", selecting({2, 3}), menu("EditStretchWidth"), 0,
         Repaint::None, false},
        // Keys of the canvas
        {"Delete key", selecting({1}), key(46), 3, Repaint::Area, true},
        {"Delete key of two objects", selecting({1, 3}), key(46), 3, Repaint::Whole, true},
        {"L", selecting({2, 3}), key('L'), 3, Repaint::Whole, true},
        {"Shift+T", selecting({2, 3}), key('T', 1), 3, Repaint::Whole, true},
        {"L during a move drag",
         [](EditCommands &f) {
             selecting({2, 3})(f);
             pressedAndMoved(1300, 950)(f);
         },
         key('L'), 0, Repaint::None, false},
        {"Ctrl+L", selecting({2, 3}), key('L', 2), 0, Repaint::None, false},
        {"G", selecting({1, 2}), key('G'), 3, Repaint::Whole, true},
        {"O", selecting({2}), key('O'), 7, Repaint::Area, true},
        {"W", selecting({3}), key('W'), 7, Repaint::Area, true},
        {"Shift+H", selecting({1, 2}), key('H', 1), 3, Repaint::Whole, true},
        // Arrow keys and mouse drags of the pointer tool
        {"Right arrow held (three repeats, one release)", selecting({2}), arrows(39, 0, 3), 7,
         Repaint::Area, true},
        {"Right arrow on two objects", selecting({2, 3}), arrows(39, 0, 1), 3, Repaint::Whole,
         true},
        {"Shift+Down on one rectangle", selecting({2}), arrows(40, 1, 1), 7, Repaint::Area, true},
        {"Mouse drag of one object", selecting({}), drag(1200, 900, 1500, 1100), 7, Repaint::Area,
         true},
        {"Mouse drag of two objects", selecting({2, 3}), drag(1200, 900, 1300, 1000), 3,
         Repaint::Whole, true},
        {"Mouse click without a move", selecting({}), drag(1200, 900, 1200, 900), 0, Repaint::None,
         true},
        // Position boxes: the record itself asks for the refresh, whoever made it
        {"Left box (move)", selecting({2}),
         [](EditCommands &f) {
             modEditOperations::moveObject(&as(f).window->editor(),
                                           as(f).objects()->getObjectItem(2), 250, 0);
         },
         7, Repaint::Area, true},
        {"Width box (resize)", selecting({2}),
         [](EditCommands &f) {
             modEditOperations::resizeObject(&as(f).window->editor(),
                                             as(f).objects()->getObjectItem(2), 900, 300);
         },
         7, Repaint::Area, true},
    };
    return table;
}
} // namespace

TEST_F(EditCommands, EachCommandMakesItsRecordRepaintsItsAreaAndRefreshesTheMainWindow) {
    for (const EditCase &c : editCases()) {
        SCOPED_TRACE(c.name);
        resetLayer();
        history()->assignObject(clsEditHistory());
        c.setup(*this);
        settle();
        const int32_t records = history()->getBackwardHistoryCount();
        markCanvas();
        modRefreshUIControls::resetRefreshStatistics();
        c.command(*this);
        settle();
        EXPECT_EQ(history()->getBackwardHistoryCount(), records + (c.type ? 1 : 0));
        if (c.type) {
            EXPECT_EQ(history()->getPreviousOperationType(), c.type);
        }
        EXPECT_STREQ(toString(repainted()), toString(c.repaint));
        EXPECT_EQ(modRefreshUIControls::refreshCount(), c.refreshed ? 1 : 0)
            << "one refresh for one action";
    }
}

TEST_F(EditCommands, UndoThenRedoOfEveryCommandGivesTheDocumentBackByteForByte) {
    for (const EditCase &c : editCases()) {
        if (!c.type) continue;
        SCOPED_TRACE(c.name);
        resetLayer();
        history()->assignObject(clsEditHistory());
        c.setup(*this);
        const QString before = saved();
        c.command(*this);
        const QString after = saved();
        EXPECT_NE(after, before);
        settle();
        markCanvas();
        modRefreshUIControls::resetRefreshStatistics();
        menu("EditUndo");
        settle();
        EXPECT_EQ(saved(), before);
        EXPECT_STREQ(toString(repainted()), "whole");
        EXPECT_GT(modRefreshUIControls::refreshCount(), 0);
        menu("EditRedo");
        EXPECT_EQ(saved(), after);
        window->editor().cancelInteraction();
    }
}

TEST_F(EditCommands, UndoAndRedoWithAnEmptyHistoryDoNothing) {
    resetLayer();
    markCanvas();
    menu("EditUndo");
    menu("EditRedo");
    EXPECT_STREQ(toString(repainted()), "none");
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
}

// A prompted text is laid out around its prompt when it is drawn. Redo of an edit of its
// properties, of its size typed in the band or of a stretch to the label gives it back as edited
// and drawn, also while the window shows the other side of the label, where nothing draws it
// again before the document is saved.
TEST_F(EditCommands, RedoOfAPropertiesEditGivesTheObjectBackAsDrawnWithTheOtherSideShown) {
    modPropertyDialogs::registerPropertyDialogs();
    const auto prompt = [this](const char *name) {
        runner->addAnswer([name](QDialog &d) {
            d.findChild<QLineEdit *>("txtFieldName")->setText(QString::fromUtf8(name));
            d.findChild<QAbstractButton *>("cmdOk")->click();
        });
    };
    struct Case {
        const char *editedOn, *shownAtUndoAndRedo;
        int32_t side;     // the side of the edited object
        const char *edit; // a command; EditProperties: a new prompt; band: a size typed in it
    };
    menu("mnuDoubleSided");
    for (const Case &c : {Case{"mnuFrontSide", "mnuBackSide", 0, "EditProperties"},
                          Case{"mnuBackSide", "mnuFrontSide", 1, "EditProperties"},
                          Case{"mnuBackSide", "mnuFrontSide", 1, "EditStretchWidth"},
                          Case{"mnuFrontSide", "mnuBackSide", 0, "band"}}) {
        SCOPED_TRACE(testing::Message() << c.editedOn << ", " << c.edit);
        menu(c.editedOn);
        ASSERT_EQ(window->document()->getDesigns()->getCurrentDesign()->getDesignSide(), c.side);
        objects()->clearAllObjects();
        prompt("lot");
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ObjectsText_Click"), 7));
        const auto text = objects()->getObjectItem(1);
        ASSERT_TRUE(text);
        select({1});
        if (std::string(c.edit) == "band") {
            const auto box = text->getBoundingBox();
            modEditOperations::resizeObject(frmOUDoc::editorOf(window), text, box->getWidth() * 3,
                                            box->getHeight() * 2);
        } else {
            if (std::string(c.edit) == "EditProperties") prompt("Numéro de lot à imprimer");
            menu(c.edit);
        }
        ASSERT_EQ(history()->getPreviousOperationType(), 7);
        const QString shownBox = boxOf(*text);

        menu(c.shownAtUndoAndRedo);
        const QString edited = saved();
        menu("EditUndo");
        EXPECT_NE(saved(), edited);
        menu("EditRedo");
        EXPECT_EQ(saved(), edited);
        const auto itsSide =
            window->document()
                ->getSideLayers(window->document()->getDesigns()->getCurrentDesignIndex(), c.side)
                ->getCurrentLayer()
                ->getObjects();
        EXPECT_EQ(boxOf(*itsSide->getObjectItem(1)), shownBox);
    }
}
