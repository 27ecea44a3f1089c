// The main window's menu tree, main toolbar, toolbox and context menu as built, compared with
// the tables of the menu and toolbar commands: names, captions with their access keys,
// shortcuts, first states and help topics, and where each button and item leads.
#include "MainWindowControls.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/mainwindow/frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {
// Flattens the menus of a live frmMain into rows and compares them one by one with a table, then
// triggers toolbar buttons and context menu items and checks which handlers ran. builtTree walks
// the menu bar and then the context menu, depth first, so that row i of the result belongs to row
// i of kMenuTree. For the calls, RecordingHandlers stands in for the command handlers and notes
// each as "name:index". Handlers have to be installed before applyCommandAvailability, which sets
// the enabled states from them, and the fixture clears them after each test.
struct Entry {
    const char *name;
    // The number in parentheses at the end of the action's object name, such as 4 for
    // "ObjectsText(4)", or -1 for a name without one.
    int index;
    // The text with its "&" access key mark, or "-" for a separator, which builtEntry writes in
    // place of the action's own text.
    const char *caption;
    // In the portable text form of QKeySequence, such as "Ctrl+Ins", so it does not depend on the
    // platform's key names; "" for none.
    const char *shortcut;
    const char *initially; // "", "disabled", "checked", "hidden" or the DNT tag
    // 0 when the action has no help topic, because a missing property converts to 0.
    int helpTopic;
};

// The menu bar in menu order, each sub-menu's entries after its header, the context menu last.
const Entry kMenuTree[] = {
    {"mnuFile", -1, "&File", "", "", 63},
    {"FileNew", -1, "&New...", "Ctrl+N", "", 0},
    {"FileOpen", -1, "&Open...", "Ctrl+O", "", 67},
    {"FileOpenSample", -1, "Open Samp&le...", "", "", 0},
    // Disabled by the load while there are no recent documents.
    {"mnuFileRecent", -1, "Open Recent", "", "disabled", 0},
    {"mnuFilesRecent", 0, "<FILE1>", "", "DNT", 0},
    {"mnuFilesRecent", 1, "<FILE2>", "", "DNT", 0},
    {"mnuFilesRecent", 2, "<FILE3>", "", "DNT", 0},
    {"FileClose", -1, "&Close", "Ctrl+W", "disabled", 0},
    {"sepFile1", -1, "-", "", "", 0},
    {"FileSave", -1, "&Save", "Ctrl+S", "disabled", 0},
    {"FileSaveAs", -1, "Save &As...", "", "disabled", 0},
    {"sepFile2", -1, "-", "", "", 0},
    {"mnuFileAcquireImage", -1, "Ac&quire Image...", "Ctrl+Q", "", 0},
    {"sepFile3", -1, "-", "", "", 0},
    {"mnuDBSettings", -1, "&Database Settings...", "Ctrl+D", "", 0},
    {"mnuDBEditor", -1, "&Edit Database...", "Ctrl+E", "", 0},
    {"mnuDBAddNewRecord", -1, "Add Record...", "Ctrl+Ins", "", 0},
    {"mnuDBRecordSelection", -1, "Select Records For Pr&inting...", "Ctrl+I", "", 0},
    {"sepFile4", -1, "-", "", "", 0},
    {"mnuPageSetup", -1, "Pa&ge Setup...", "Ctrl+G", "", 0},
    {"mnuPrintOptions", -1, "Print Op&tions...", "Ctrl+T", "", 0},
    {"mnuPagePreview", -1, "Print P&review...", "Ctrl+R", "", 0},
    {"mnuPrint", -1, "&Print...", "Ctrl+P", "", 0},
    {"sepFile5", -1, "-", "", "", 0},
    {"mnuDoubleSided", -1, "Do&uble Sided", "", "", 0},
    {"sepFile6", -1, "-", "", "", 0},
    {"mnuFileManageCustomTemplates", -1, "&Manage Custom Templates...", "", "", 0},
    {"sepFile7", -1, "-", "", "", 0},
    {"mnuPassword", -1, "Pass&word...", "", "", 0},
    {"sepFile8", -1, "-", "", "", 0},
    {"FileExit", -1, "E&xit", "", "", 0},
    {"mnuEdit", -1, "&Edit", "", "", 0},
    {"EditUndo", -1, "&Undo", "Ctrl+Z", "disabled", 84},
    {"EditRedo", -1, "&Redo", "Ctrl+Y", "disabled", 84},
    {"sepEdit1", -1, "-", "", "", 0},
    {"EditCut", -1, "Cu&t", "Ctrl+X", "disabled", 37},
    {"EditCopy", -1, "&Copy", "Ctrl+C", "disabled", 37},
    {"EditPaste", -1, "&Paste", "Ctrl+V", "disabled", 37},
    {"EditDelete", -1, "&Delete", "", "disabled", 0},
    {"sepEdit2", -1, "-", "", "", 0},
    {"EditProperties", -1, "Prop&erties...", "", "disabled", 0},
    {"sepEdit3", -1, "-", "", "", 0},
    {"EditSelectAll", -1, "Select &All", "Ctrl+A", "disabled", 79},
    {"EditUnSelectAll", -1, "U&nselect All", "", "disabled", 0},
    {"mnuArrange", -1, "&Arrange", "", "", 0},
    {"EditBF", -1, "Bring To &Front", "Ctrl+F", "disabled", 61},
    {"EditSB", -1, "Send To &Back", "Ctrl+B", "disabled", 61},
    {"sepArrange1", -1, "-", "", "", 0},
    {"EditMoveOneUp", -1, "Ra&ise", "", "disabled", 61},
    {"EditMoveOneDown", -1, "Lo&wer", "", "disabled", 61},
    {"sepArrange2", -1, "-", "", "", 0},
    {"ObjectsAlign", -1, "&Align ", "", "", 0},
    {"ObjectsAlignObjLeft", -1, "&Lefts", "", "disabled", 0},
    {"ObjectsAlignObjCentre", -1, "&Centers", "", "disabled", 0},
    {"ObjectsAlignObjRight", -1, "&Rights", "", "disabled", 0},
    {"ObjectsAlignObjTop", -1, "&Tops", "", "disabled", 0},
    {"ObjectsAlignObjMiddle", -1, "&Middles", "", "disabled", 0},
    {"ObjectsAlignObjBottom", -1, "&Bottoms", "", "disabled", 0},
    {"SEPALIGN", -1, "-", "", "", 0},
    {"ObjectsAlignDocLeft", -1, "L&eft", "", "disabled", 0},
    {"ObjectsAlignDocCentre", -1, "Ce&nter", "", "disabled", 0},
    {"ObjectsAlignDocRight", -1, "R&ight", "", "disabled", 0},
    {"ObjectsAlignDocTop", -1, "To&p", "", "disabled", 0},
    {"ObjectsAlignDocMiddle", -1, "Mi&ddle", "", "disabled", 0},
    {"ObjectsAlignDocBottom", -1, "B&ottom", "", "disabled", 0},
    {"mnuSpacing", -1, "&Object Spacing", "", "", 0},
    {"mnuSpacingHorizontal", -1, "&Horizontal...", "", "disabled", 0},
    {"mnuSpacingVertical", -1, "&Vertical...", "", "disabled", 0},
    {"mnuSize", -1, "Make Same Si&ze", "", "", 0},
    {"mnuSizeWidth", -1, "&Width", "", "disabled", 0},
    {"mnuSizeHeight", -1, "&Height", "", "disabled", 0},
    {"mnuSizeBoth", -1, "&Both", "", "disabled", 0},
    {"EditStretch", -1, "&Stretch To", "", "", 0},
    {"EditStretchWidth", -1, "&Width", "", "disabled", 0},
    {"EditStretchHeight", -1, "&Height", "", "disabled", 0},
    {"EditStretchBoth", -1, "&Both", "", "disabled", 0},
    {"mnuSymmetric", -1, "Make S&ymmetric", "", "", 0},
    {"mnuSymmetricWidth", -1, "Adjust &Width", "", "disabled", 0},
    {"mnuSymmetricHeight", -1, "Adjust &Height", "", "disabled", 0},
    {"sepArrange3", -1, "-", "", "", 0},
    {"mnuGroup", -1, "&Group", "", "disabled", 0},
    {"mnuUngroup", -1, "U&ngroup", "", "disabled", 0},
    {"sepArrange4", -1, "-", "", "", 0},
    {"EditLockObjects", -1, "Loc&k Objects", "", "disabled", 61},
    {"mnuView", -1, "&View", "", "", 0},
    {"mnuFrontSide", -1, "&Front Side", "Ctrl+F1", "", 0},
    {"mnuBackSide", -1, "&Back Side", "Ctrl+F2", "", 0},
    {"SepView1", -1, "-", "", "", 0},
    {"mnuZoomIn", -1, "&Zoom In", "", "", 0},
    {"mnuZoomOut", -1, "Zoom &Out", "", "", 0},
    {"mnuFitToScreen", -1, "Fit To &Screen", "F11", "", 0},
    {"SepView2", -1, "-", "", "", 0},
    {"ViewToolBars", -1, "&Toolbars", "F6", "checked", 82},
    {"mnuRuler", -1, "&Ruler ", "F7", "", 75},
    {"mnuGrid", -1, "&Grid", "F8", "", 57},
    {"SepView3", -1, "-", "", "", 0},
    {"ViewLayers", -1, "&Layers...", "Ctrl+L", "", 0},
    {"mnuGridProperties", -1, "Grid &Properties...", "", "", 0},
    {"mnuOptions", -1, "Optio&ns...", "", "", 0},
    {"mnuInsert", -1, "&Insert", "", "", 0},
    {"ObjectsLine", -1, "&Line...", "", "disabled", 62},
    {"ObjectsRect", -1, "&Rectangle...", "", "disabled", 74},
    {"ObjectsEllipse", -1, "&Ellipse...", "", "disabled", 74},
    {"ObjectsBarcode", -1, "&Barcode...", "", "disabled", 0},
    {"mnuInsertSep1", -1, "-", "", "", 0},
    {"mnuText", -1, "&Text", "", "", 0},
    {"ObjectsText", 0, "&Text...", "", "disabled", 81},
    {"ObjectsText", 1, "-", "", "", 0},
    {"ObjectsText", 2, "&Date...", "", "disabled", 0},
    {"ObjectsText", 3, "T&ime...", "", "disabled", 0},
    {"ObjectsText", 4, "&Counter...", "", "disabled", 0},
    {"ObjectsText", 5, "-", "", "", 0},
    {"ObjectsText", 6, "From Data&base...", "", "disabled", 0},
    {"ObjectsText", 7, "&Prompt At Print-Time...", "", "disabled", 0},
    {"mnuImage", -1, "&Image", "", "", 0},
    {"ObjectsImage", 0, "From &File...", "", "disabled", 58},
    {"ObjectsImage", 1, "&Clip Art...", "", "disabled", 19},
    {"ObjectsImage", 2, "S&ymbol...", "", "disabled", 0},
    {"ObjectsImage", 3, "From Camera or &Scanner...", "", "disabled", 0},
    {"ObjectsImage", 4, "-", "", "", 0},
    {"ObjectsImage", 5, "From Data&base...", "", "disabled", 0},
    {"ObjectsImage", 6, "&Prompt At Print-Time...", "", "disabled", 0},
    {"mnuInsertSep2", -1, "-", "", "", 0},
    {"ObjectsBarcode2d", -1, "2&D Barcode...", "", "disabled", 0},
    {"mnuIDModule", -1, "ID &Module", "", "", 0},
    {"mnuMagStripe", -1, "Magnetic &Stripe", "", "", 0},
    {"mnuWindow", -1, "&Window", "", "", 0},
    {"mnuRefreshDocument", -1, "&Refresh", "F5", "", 0},
    {"sepWindow1", -1, "-", "", "", 0},
    {"WindowCascade", -1, "&Cascade", "", "", 0},
    {"WindowTHorizontal", -1, "Tile &Horizontal", "", "", 0},
    {"WindowTVertical", -1, "Tile &Vertical", "", "", 0},
    {"mnuHelp", -1, "&Help", "", "", 0},
    {"HelpContents", -1, "&Contents...", "F1", "", 0},
    {"HelpIndex", -1, "&Index...", "", "", 0},
    {"HelpSearch", -1, "&Search...", "", "", 0},
    {"sepHelp1", -1, "-", "", "", 0},
    {"HelpWhatsNew", -1, "&What's New", "", "", 0},
    {"HelpExamples", -1, "&Examples", "", "", 0},
    {"HelpShortcutKeys", -1, "Shortcut &Keys", "", "", 0},
    {"sepHelp2", -1, "-", "", "", 0},
    {"HelpContactUs", -1, "Contact &Us", "", "", 0},
    {"sepHelp3", -1, "-", "", "", 0},
    {"HelpAbout", -1, "&About Labelwright...", "", "", 0},
    {"popupMenus", -1, "PopUpMenu", "", "hidden", 0},
    {"popupMenuItem", 0, "&Undo", "", "", 0},
    {"popupMenuItem", 1, "&Redo", "", "", 0},
    {"popupMenuItem", 2, "-", "", "", 0},
    {"popupMenuItem", 3, "Cu&t", "", "", 0},
    {"popupMenuItem", 4, "&Copy", "", "", 0},
    {"popupMenuItem", 5, "&Paste", "", "", 0},
    {"popupMenuItem", 6, "&Delete", "", "", 0},
    {"popupMenuItem", 7, "-", "", "", 0},
    {"popupMenuItem", 8, "Bring To &Front", "", "", 0},
    {"popupMenuItem", 9, "Send To &Back", "", "", 0},
    {"popupMenuItem", 10, "-", "", "", 0},
    {"popupMenuItem", 11, "Ra&ise", "", "", 0},
    {"popupMenuItem", 12, "Lo&wer", "", "", 0},
    {"popupMenuItem", 13, "-", "", "", 0},
    {"popupMenuItem", 14, "&Align", "", "", 0},
    {"alignSubMenu", 0, "&Lefts", "", "", 0},
    {"alignSubMenu", 1, "&Centers", "", "", 0},
    {"alignSubMenu", 2, "&Rights", "", "", 0},
    {"alignSubMenu", 3, "&Tops", "", "", 0},
    {"alignSubMenu", 4, "&Middles", "", "", 0},
    {"alignSubMenu", 5, "&Bottoms", "", "", 0},
    {"alignSubMenu", 6, "-", "", "", 0},
    {"alignSubMenu", 7, "L&eft", "", "", 0},
    {"alignSubMenu", 8, "Ce&nter", "", "", 0},
    {"alignSubMenu", 9, "R&ight", "", "", 0},
    {"alignSubMenu", 10, "To&p", "", "", 0},
    {"alignSubMenu", 11, "Mi&ddle", "", "", 0},
    {"alignSubMenu", 12, "B&ottom", "", "", 0},
    {"popupMenuItem", 15, "&Stretch To", "", "", 0},
    {"stretchSubMenu", 0, "&Width", "", "", 0},
    {"stretchSubMenu", 1, "&Height", "", "", 0},
    {"stretchSubMenu", 2, "&Both", "", "", 0},
    {"popupMenuItem", 16, "Make S&ymmetric", "", "", 0},
    {"symmetricSubMenu", 0, "Adjust &Width", "", "", 0},
    {"symmetricSubMenu", 1, "Adjust &Height", "", "", 0},
    {"popupMenuItem", 17, "&Object Spacing", "", "", 0},
    {"spacingSubMenu", 0, "&Horizontal...", "", "", 0},
    {"spacingSubMenu", 1, "&Vertical...", "", "", 0},
    {"popupMenuItem", 18, "Make Same Si&ze", "", "", 0},
    {"sameSizeSubMenu", 0, "&Width", "", "", 0},
    {"sameSizeSubMenu", 1, "&Height", "", "", 0},
    {"sameSizeSubMenu", 2, "&Both", "", "", 0},
    {"popupMenuItem", 19, "-", "", "", 0},
    {"popupMenuItem", 20, "&Group", "", "", 0},
    {"popupMenuItem", 21, "U&ngroup", "", "", 0},
    {"popupMenuItem", 22, "-", "", "", 0},
    {"popupMenuItem", 23, "Prop&erties...", "", "", 0},
    {"popupMenuItem", 24, "-", "", "", 0},
    {"popupMenuItem", 25, "&Zoom In", "", "", 0},
    {"popupMenuItem", 26, "Zoom &Out", "", "", 0},
    {"popupMenuItem", 27, "-", "", "", 0},
    {"popupMenuItem", 28, "&Insert", "", "", 0},
    {"insertSubMenu", 0, "&Line...", "", "", 0},
    {"insertSubMenu", 1, "&Rectangle...", "", "", 0},
    {"insertSubMenu", 2, "&Ellipse...", "", "", 0},
    {"insertSubMenu", 3, "&Barcode...", "", "", 0},
    {"insertSubMenu", 4, "-", "", "", 0},
    {"insertSubMenu", 5, "&Text", "", "", 0},
    {"textSubMenu", 0, "&Text...", "", "", 0},
    {"textSubMenu", 1, "-", "", "", 0},
    {"textSubMenu", 2, "&Date...", "", "", 0},
    {"textSubMenu", 3, "T&ime...", "", "", 0},
    {"textSubMenu", 4, "&Counter...", "", "", 0},
    {"textSubMenu", 5, "-", "", "", 0},
    {"textSubMenu", 6, "From Data&base...", "", "", 0},
    {"textSubMenu", 7, "&Prompt At Print-Time...", "", "", 0},
    {"insertSubMenu", 6, "&Image", "", "", 0},
    {"imageSubMenu", 0, "From &File...", "", "", 0},
    {"imageSubMenu", 1, "&Clip Art...", "", "", 0},
    {"imageSubMenu", 2, "S&ymbol...", "", "", 0},
    {"imageSubMenu", 3, "From Camera or &Scanner...", "", "", 0},
    {"imageSubMenu", 4, "-", "", "", 0},
    {"imageSubMenu", 5, "From Data&base...", "", "", 0},
    {"imageSubMenu", 6, "&Prompt At Print-Time...", "", "", 0},
    {"insertSubMenu", 7, "-", "", "", 0},
    {"insertSubMenu", 8, "2&D Barcode", "", "", 0},
    {"popupMenuItem", 29, "-", "", "", 0},
    {"popupMenuItem", 30, "Select &All", "", "", 0},
    {"popupMenuItem", 31, "U&nselect All", "", "", 0},
    {"popupMenuItem", 32, "-", "", "", 0},
    {"popupMenuItem", 33, "Loc&k Objects", "", "", 0},
};

// A row read from the window, with the columns of Entry in a form that can be compared. The
// defaults equal the table's values for "none", so a column that is not filled in still matches:
// the menu bar's own headers leave index, shortcut and initially untouched.
struct Built {
    QString name;
    int index = -1;
    QString caption, shortcut, initially;
    int helpTopic = 0;
    // Points into the window's menus and is not owned here, so the rows must not be used for it
    // after the window is gone.
    QAction *action = nullptr;
};

// Reads one action into a row: splits the index off its object name, and reduces its flags to the
// single word that the table uses for the first state.
Built builtEntry(QAction *action) {
    Built entry;
    QString name = action->objectName();
    // For "ObjectsText(4)" this is 11: the text after it is "4)", which loses its last character
    // and becomes 4, and the 11 characters before it are the name. Without a parenthesis it is -1
    // and the index stays at -1.
    const int open = int(name.indexOf(QLatin1Char('(')));
    if (open > 0) {
        entry.index = name.mid(open + 1).chopped(1).toInt();
        name = name.left(open);
    }
    entry.name = name;
    entry.caption = action->isSeparator() ? QStringLiteral("-") : action->text();
    entry.shortcut = action->shortcut().toString(QKeySequence::PortableText);
    // The order of these checks matters, since one word has to stand for several flags. The tag
    // comes first because the recent-file entries are also hidden while the list is empty and
    // would otherwise read "hidden". "checked" comes last, so it implies an entry that is visible
    // and enabled; a checked but disabled entry reads "disabled".
    if (action->property("Tag").toString() == QLatin1String("DNT"))
        entry.initially = QStringLiteral("DNT");
    else if (!action->isVisible())
        entry.initially = QStringLiteral("hidden");
    else if (!action->isEnabled())
        entry.initially = QStringLiteral("disabled");
    else if (action->isChecked())
        entry.initially = QStringLiteral("checked");
    entry.helpTopic = action->property("helpTopic").toInt();
    entry.action = action;
    return entry;
}

// Adds the menu's entries to out in display order, each sub-menu's entries directly after its
// header. ObjectsAlign is thus followed by ObjectsAlignObjLeft and the rest of that menu, and
// mnuSpacing comes after them, as in the table.
void walk(QMenu *menu, std::vector<Built> &out) {
    for (QAction *action : menu->actions()) {
        // Actions with this property have no row in the table; adding one would move the later
        // rows out of step.
        if (action->property("windowList").toBool()) continue;
        out.push_back(builtEntry(action));
        if (action->menu()) walk(action->menu(), out);
    }
}

// Builds the full list of rows: for each menu of the bar, its header and then its contents, with
// the context menu at the end. It expects each action on the bar to have a menu, since walk uses
// the pointer without checking it.
std::vector<Built> builtTree(frmMain &window) {
    std::vector<Built> out;
    for (QAction *top : window.menuBar()->actions()) {
        // Headers on the bar are filled in by hand and not by builtEntry, so their flags are not
        // read and their first state is left as "".
        Built entry;
        entry.name = top->objectName();
        entry.caption = top->text();
        entry.helpTopic = top->property("helpTopic").toInt();
        entry.action = top;
        out.push_back(entry);
        walk(top->menu(), out);
    }
    // The context menu, the tables' last rows, is a menu of its own.
    if (window.popupMenu()) {
        // The context menu's own action serves as its header row, popupMenus. It is read by
        // builtEntry, so its being invisible shows up as "hidden".
        out.push_back(builtEntry(window.popupMenu()->menuAction()));
        walk(window.popupMenu(), out);
    }
    return out;
}

class MenuTables : public ::testing::Test {
protected:
    // With no document on the command line the window opens none while loading, and the entries
    // are in the state that the table describes.
    void SetUp() override { modMisc::setCommandLineArguments({}); }
    // Handlers are held by modCommands and not by the window, so they would still be there for the
    // next test. The test of missing handlers depends on finding none but those that the window
    // installs itself.
    void TearDown() override { modCommands::clearHandlers(); }
};

// With a handler behind each command, an entry that is still disabled must be so because of its
// first state or the load and not because its handler is missing. That is why the recorder is
// installed before the availability pass and the tree is read after it.
TEST_F(MenuTables, MenuTreeMatchesTheMenuTablesWithEveryHandlerInstalled) {
    frmMain window;
    shelltest::RecordingHandlers handlers(shelltest::allHandlerNames());
    window.applyCommandAvailability();
    const auto built = builtTree(window);
    // Stops the test on a different count, because the loop uses one index for both lists and
    // could otherwise read past the end of the table.
    ASSERT_EQ(built.size(), std::size(kMenuTree));
    for (size_t i = 0; i < built.size(); ++i) {
        const Entry &expected = kMenuTree[i];
        const Built &got = built[i];
        // Names the row in a failure message, for example "ObjectsText(4)", as several rows share
        // a name or a caption.
        SCOPED_TRACE(QStringLiteral("%1(%2)").arg(expected.name).arg(expected.index).toStdString());
        EXPECT_EQ(got.name, QString::fromLatin1(expected.name));
        EXPECT_EQ(got.index, expected.index);
        EXPECT_EQ(got.caption, QString::fromUtf8(expected.caption));
        EXPECT_EQ(got.shortcut, QString::fromLatin1(expected.shortcut));
        EXPECT_EQ(got.initially, QString::fromLatin1(expected.initially));
        EXPECT_EQ(got.helpTopic, expected.helpTopic);
    }
    // Access keys are the character after "&": Alt with it reaches the entry.
    EXPECT_EQ(QKeySequence::mnemonic(window.menuEntry("FileExit")->text()),
              QKeySequence(Qt::ALT | Qt::Key_X));
    // Nesting: a sub-menu's entries sit in the sub-menu; the context menu is no entry of Help
    // nor of any menu of the bar, where a reader would meet it.
    EXPECT_EQ(window.menuEntry("ObjectsAlignDocBottom")->parent(), window.menu("ObjectsAlign"));
    // Goes down to the deepest level: the Text menu sits in item 5 of insertSubMenu, which itself
    // hangs under popupMenuItem 28. A menu that belongs to an array is looked up by its full
    // object name, index included.
    EXPECT_EQ(window.menuEntry("textSubMenu", 7)->parent(), window.menu("insertSubMenu(5)"));
    ASSERT_NE(window.popupMenu(), nullptr);
    EXPECT_FALSE(window.popupMenu()->menuAction()->isVisible());
    EXPECT_FALSE(window.menuBar()->isAncestorOf(window.popupMenu()));
    // findChildren searches at all depths, so this covers the sub-menus as well as the menus on
    // the bar.
    for (QMenu *menu : window.menuBar()->findChildren<QMenu *>())
        EXPECT_FALSE(menu->actions().contains(window.popupMenu()->menuAction()))
            << menu->objectName().toStdString();
    // The table cannot show this for EditLockObjects: its row says "disabled", which hides whether
    // the entry can be checked.
    EXPECT_TRUE(window.menuEntry("ViewToolBars")->isCheckable());
    EXPECT_TRUE(window.menuEntry("EditLockObjects")->isCheckable());
}

TEST_F(MenuTables, EntriesWhoseHandlerIsNotInstalledAreShownDisabled) {
    // No recorder here, unlike in the other tests, so an entry is enabled only if the window's own
    // construction gave it a handler and no document is needed for it.
    frmMain window; // only the main window's own handlers
    for (const char *own : {"FileOpen", "FileOpenSample", "FileExit", "mnuOptions", "ViewToolBars",
                            "HelpContents", "HelpIndex", "HelpSearch", "HelpWhatsNew",
                            "HelpExamples", "HelpShortcutKeys", "HelpContactUs", "HelpAbout"})
        EXPECT_TRUE(window.menuEntry(own)->isEnabled()) << own;
    // The arrangements are the window's own too, but wait for a document window: the load
    // shows the state without one.
    for (const char *arrangement : {"WindowCascade", "WindowTHorizontal", "WindowTVertical"}) {
        // Checked together with the disabled state below, so that the state cannot be put down to
        // a missing handler.
        EXPECT_TRUE(modCommands::hasHandler(QString::fromLatin1(arrangement) + "_Click"))
            << arrangement;
        EXPECT_FALSE(window.menuEntry(arrangement)->isEnabled()) << arrangement;
    }
    for (const char *later :
         {"FileNew", "mnuDBSettings", "mnuPrint", "mnuFileManageCustomTemplates", "mnuMagStripe",
          "mnuZoomIn", "mnuRefreshDocument"})
        EXPECT_FALSE(window.menuEntry(later)->isEnabled()) << later;
    // The recent entries are the shell's own, hidden while the list is empty.
    EXPECT_FALSE(window.menuEntry("mnuFilesRecent", 0)->isVisible());
    EXPECT_FALSE(window.menuEntry("popupMenuItem", 0)->isEnabled());
    // First state disabled stays disabled even with the handler (Close and Save need a
    // document).
    for (const char *document : {"FileClose", "FileSave", "FileSaveAs"})
        EXPECT_FALSE(window.menuEntry(document)->isEnabled()) << document;
    // Separators and the widget action carry no command and are passed over. Of the remaining
    // buttons just OPEN has a handler from the window that needs no document.
    for (QAction *button : lwtest::windowPart<QToolBar>(window, "tlbMenuOptions")->actions())
        if (!button->isSeparator() && !qobject_cast<QWidgetAction *>(button)) {
            // One comparison covers both directions: OPEN must be enabled, and a button with
            // another key must not be.
            EXPECT_EQ(button->isEnabled(), button->data().toString() == "OPEN")
                << button->data().toString().toStdString();
        }
    for (QAction *button : lwtest::windowPart<QToolBar>(window, "tlbToolBoxObjects")->actions())
        EXPECT_FALSE(button->isEnabled());
    // A handler installed later enables its entry at the next availability pass.
    modCommands::installHandler("FileNew_Click", [](int) {});
    window.applyCommandAvailability();
    EXPECT_TRUE(window.menuEntry("FileNew")->isEnabled());
    // The NEW button runs the same FileNew_Click handler as the menu entry, so the one
    // installation enables both.
    EXPECT_TRUE(window.toolbarButton("NEW")->isEnabled());
}

// Checks the toolbar in two passes: first the order of the keys and the places of the separators,
// then a trigger of each button with the one call it should cause. Finally it sends a key that
// matches no button.
TEST_F(MenuTables, MainToolbarButtonsRunTheirMenuHandlersByExactKey) {
    struct Button {
        // key is what the button keeps in its data and what the click is matched by. call is the
        // recorder's form, handler name and index, with -1 for a handler that is not given an
        // index; the two side buttons go to setDesignSide with 0 or 1 instead.
        const char *key, *toolTip, *call;
    };
    // In toolbar order, since the keys are compared by position.
    const Button kButtons[] = {
        {"NEW", "New", "FileNew_Click:-1"},
        {"OPEN", "Open", "FileOpen_Click:-1"},
        {"SAVE", "Save", "FileSave_Click:-1"},
        {"UNDO", "Undo", "EditUndo_Click:-1"},
        {"REDO", "Redo", "EditRedo_Click:-1"},
        {"CUT", "Cut", "EditCut_Click:-1"},
        {"COPY", "Copy", "EditCopy_Click:-1"},
        {"PASTE", "Paste", "EditPaste_Click:-1"},
        {"DELETE", "Delete", "EditDelete_Click:-1"},
        {"DATABASE SETTINGS", "Database Settings", "mnuDBSettings_Click:-1"},
        {"EDIT DATABASE", "Edit Database", "mnuDBEditor_Click:-1"},
        {"ADD RECORD", "Add Record", "mnuDBAddNewRecord_Click:-1"},
        {"RECORD SELECTION", "Select Records For Printing", "mnuDBRecordSelection_Click:-1"},
        {"PAGE SETUP", "Page Setup", "mnuPageSetup_Click:-1"},
        {"PRINT OPTIONS", "Print Options", "mnuPrintOptions_Click:-1"},
        {"PRINT PREVIEW", "Print Preview", "mnuPagePreview_Click:-1"},
        {"PRINT", "Print", "mnuPrint_Click:-1"},
        {"FRONT SIDE", "Front Side", "setDesignSide:0"},
        {"BACK SIDE", "Back Side", "setDesignSide:1"},
        {"HOME", "Fit To Screen", "mnuFitToScreen_Click:-1"},
        {"LAYERS", "Show Layers", "ViewLayers_Click:-1"},
    };
    frmMain window;
    // Installed after the window is constructed, because that is when the window installs its own
    // handlers. The recorder has to take their place, or FileOpen_Click would run the real command
    // instead of being noted.
    shelltest::RecordingHandlers handlers(shelltest::allHandlerNames());
    window.applyCommandAvailability();

    // A separator has no key, so its place is recorded as the key of the button before it. This
    // relies on a button coming before the first separator, as keys.last() needs a list that is
    // not empty.
    QStringList keys, separatorsAfter;
    for (QAction *button : lwtest::windowPart<QToolBar>(window, "tlbMenuOptions")->actions()) {
        if (qobject_cast<QWidgetAction *>(button)) continue; // the file progress bar
        if (button->isSeparator()) {
            separatorsAfter.append(keys.last());
            continue;
        }
        keys.append(button->data().toString());
    }
    // Must hold before the loop, which reads keys.at(i) for each row of the table.
    ASSERT_EQ(keys.size(), qsizetype(std::size(kButtons)));
    EXPECT_EQ(separatorsAfter, QStringList({"DELETE", "PRINT"}));
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const Button &b = kButtons[i];
        EXPECT_EQ(keys.at(qsizetype(i)), QString::fromLatin1(b.key));
        QAction *button = window.toolbarButton(b.key);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.toolTip));
        // Emptied before each trigger, so the list compared below holds the calls of this button
        // alone. Comparing the whole list also catches a button that runs its handler twice or
        // runs a second one.
        handlers.calls.clear();
        // Usable, as with a document window: without one the view buttons' refresh after each
        // click leaves Front Side and Back Side disabled.
        button->setEnabled(true);
        button->trigger();
        EXPECT_EQ(handlers.calls, QStringList{QString::fromLatin1(b.call)}) << b.key;
    }
    // A key that matches nothing runs nothing, and the view buttons are refreshed all the same:
    // Show Layers takes the preference's state again.
    handlers.calls.clear();
    QAction *layers = window.toolbarButton("LAYERS");
    // The fixture makes no preferences, so this part creates them for the Show Layers setting and
    // releases them at the end.
    modMisc::createPreferences();
    // Tries both values, so that a button stuck in one state cannot pass.
    for (const bool shown : {true, false}) {
        modMisc::getPreferences()->setShowLayers(shown);
        // Set to the opposite of the preference first: for shown = true the button starts
        // unchecked, and it can end up checked only if the click refreshed it.
        layers->setChecked(!shown);
        // Lower case on purpose: the PRINT button's key is in capitals, and a match that ignored
        // case would run mnuPrint_Click and leave a call in the list.
        window.tlbMenuOptions_ButtonClick(QStringLiteral("print"));
        EXPECT_EQ(layers->isChecked(), shown);
    }
    EXPECT_TRUE(handlers.calls.isEmpty());
    modMisc::releasePreferences();
}

// Reaches each item in two ways, by calling popupMenuItemClick with its array name and index and
// by triggering its action. Both must lead to the handler of the matching entry in the menu bar.
TEST_F(MenuTables, ContextMenuItemsRunTheHandlersOfTheirMenuTwins) {
    frmMain window;
    shelltest::RecordingHandlers handlers(shelltest::allHandlerNames());
    window.applyCommandAvailability();
    struct Item {
        const char *array;
        int index;
        const char *call; // "" for separators and sub-menu headers
    };
    // A sample from each array of the context menu. The calls show two kinds of mapping: most
    // items have a handler of their own and pass -1, while the text and image items share one
    // handler per array and pass their own index, so textSubMenu 4 gives "ObjectsText_Click:4".
    const Item kItems[] = {
        {"popupMenuItem", 0, "EditUndo_Click:-1"},
        {"popupMenuItem", 2, ""},
        {"popupMenuItem", 6, "EditDelete_Click:-1"},
        {"popupMenuItem", 12, "EditMoveOneDown_Click:-1"},
        {"popupMenuItem", 14, ""},
        {"popupMenuItem", 23, "EditProperties_Click:-1"},
        {"popupMenuItem", 26, "mnuZoomOut_Click:-1"},
        {"popupMenuItem", 32, ""},
        {"popupMenuItem", 33, "EditLockObjects_Click:-1"},
        {"alignSubMenu", 6, ""},
        {"alignSubMenu", 7, "ObjectsAlignDocLeft_Click:-1"},
        {"stretchSubMenu", 2, "EditStretchBoth_Click:-1"},
        {"symmetricSubMenu", 0, "mnuSymmetricWidth_Click:-1"},
        {"spacingSubMenu", 1, "mnuSpacingVertical_Click:-1"},
        {"sameSizeSubMenu", 1, "mnuSizeHeight_Click:-1"},
        {"insertSubMenu", 3, "ObjectsBarcode_Click:-1"},
        {"insertSubMenu", 8, "ObjectsBarcode2d_Click:-1"},
        {"textSubMenu", 1, ""},
        {"textSubMenu", 4, "ObjectsText_Click:4"},
        {"imageSubMenu", 3, "ObjectsImage_Click:3"},
        {"imageSubMenu", 4, ""},
    };
    for (const Item &item : kItems) {
        handlers.calls.clear();
        // Also called for separators and sub-menu headers, such as popupMenuItem 32 and 14, for
        // which it must run nothing.
        window.popupMenuItemClick(item.array, item.index);
        QAction *action = window.menuEntry(item.array, item.index);
        // Ends the test for an item that does not exist, since the pointer is used right after.
        ASSERT_NE(action, nullptr) << item.array << item.index;
        // Separators and headers are not triggered; for them the direct call above is the whole
        // check.
        if (!action->isSeparator() && !action->menu()) {
            EXPECT_TRUE(action->isEnabled());
            action->trigger(); // the item itself leads to the same handler
        }
        // Tests the first character of call, which is the terminating zero for "". An item with a
        // handler expects its call twice, once for the direct call and once for the trigger, and
        // the others expect an empty list.
        const QStringList expected = *item.call ? QStringList{item.call, item.call} : QStringList{};
        EXPECT_EQ(handlers.calls, expected) << item.array << " " << item.index;
    }
}
} // namespace
