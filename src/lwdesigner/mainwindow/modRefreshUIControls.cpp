#include "modRefreshUIControls.h"

#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "document/IDocumentDBSettings.h"
#include "document/ObjectType.h"
#include "document/clsClipboard.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsGridSettings.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsRulerSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmMain.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/editing/modDocumentState.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modRefreshMenuBars.h"
#include "lwdesigner/shell/modRefreshToolBars.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "modPropertyBar.h"
#include "text/modCaptions.h"
#include "text/widgets/ucSpinText.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>

using modResumeNext::step;

namespace {
int g_depth = 0;
int g_deepest = 0;
int g_refreshes = 0;

// One level of refresh for as long as it lives, for the statistics: the signals a refresh causes
// only ask for the next one, so none runs inside another.
class RefreshDepth {
public:
    RefreshDepth() {
        ++g_refreshes;
        ++g_depth;
        if (g_depth > g_deepest) g_deepest = g_depth;
    }
    ~RefreshDepth() { --g_depth; }
    RefreshDepth(const RefreshDepth &) = delete;
    RefreshDepth &operator=(const RefreshDepth &) = delete;
};

modRefreshToolBoxes::BandInput readBand(const std::shared_ptr<clsCollObj> &selection,
                                        const frmMain &main) {
    modRefreshToolBoxes::BandInput in;
    in.selected = selection ? selection->getNumberOfObjects() : 0;
    if (in.selected == 0) {
        step([&] {
            in.toolKind = modRefreshToolBoxes::selectedToolKind([&main](const QString &key) {
                const QAction *button = main.toolboxButton(key);
                return button && button->isChecked();
            });
        });
        return in;
    }
    // Each property asks every selected object whether it can edit it.
    for (int id : {2, 3, 5, 6, 7, 9})
        step([&] { in.editable[size_t(id)] = selection->isPropertyEditable(id); });
    for (int id : modRefreshToolBoxes::kBandProperties)
        step([&] { in.value[size_t(id)] = selection->getProperty(id); });
    return in;
}

void applyBand(frmMain &main, const modRefreshToolBoxes::BandState &band) {
    step([&] { main.applyControlStates(band.controls); });
    step([&] {
        if (band.drawPattern) main.ucDrawPattern1->setDrawPattern(*band.drawPattern);
    });
    step([&] {
        if (band.fillPattern) main.ucFillPattern1->setFillPattern(*band.fillPattern);
    });
    step([&] {
        if (band.drawWidth) main.ucDrawWidth1->setDrawWidth(*band.drawWidth);
    });
    step([&] {
        if (band.fontSize) main.ucFontSize1->setFontSize(*band.fontSize);
    });
    step([&] {
        if (band.fontName) main.ucFontName1->setFontName(*band.fontName);
    });
    step([&] {
        if (band.angle) main.ucAngleBox1->setAngle(*band.angle);
    });
    step([&] {
        if (band.spinAngle) main.ucSpinText1->setCurrentValue(*band.spinAngle);
    });
    step([&] {
        if (band.foreground && band.background)
            main.showColorSwatches(*band.foreground, *band.background);
    });
}

void refreshBand(frmMain &main, const std::shared_ptr<clsCollObj> &selection) {
    applyBand(main, modRefreshToolBoxes::bandState(readBand(selection, main)));
}

void refreshLayersWindowFor(frmOUDoc *window, frmMain &main) {
    const QAction *layers = main.menuEntry(QStringLiteral("ViewLayers"));
    if (!layers || !layers->isChecked()) return;
    frmLayers::refreshLayersWindowControls(window);
}
} // namespace

namespace modRefreshUIControls {

modRefreshToolBoxes::BandInput readBandInput(frmOUDoc &window, const frmMain &main) {
    return readBand(window.editor().getSelectedObjects(), main);
}

void refreshAllControls(frmMain *main, frmOUDoc *window) {
    if (!window) return;
    const RefreshDepth depth;
    if (!main) return;
    step([&] { refreshDocumentCaption(window); });
    // The selection is taken once: every rule below reads the same one.
    std::shared_ptr<clsCollObj> selection;
    step([&] { selection = window->editor().getSelectedObjects(); });
    DesignerState state;
    step([&] { state = modDocumentState::readDesignerState(window->editor(), selection); });
    step([&] {
        ControlStates states = modRefreshMenuBars::menuState(state);
        states.merge(modRefreshToolBars::toolBarState(state));
        main->applyControlStates(states);
    });
    if (selection) {
        step([&] { modPropertyBar::updateObjectDimensions(main, window, state.selected); });
        step([&] {
            // The box shows the window's zoom; a refresh never applies one.
            if (const auto document = window->document())
                main->writeZoomValue(document->getZoomValue());
        });
    }
    step([&] { refreshBand(*main, selection); });
    // Choosing another unit runs the picker's handler at once (position boxes and rulers).
    step([&] {
        main->ucMeasuringUnit1->setMeasuringUnit(
            window->document()->getDocumentSettings()->getDisplayUnit());
    });
    step([&] { refreshLayersWindowFor(window, *main); });
    step([&] { modDrawingTools::showToolPointer(frmOUDoc::editorOf(window), true); });
}

void enableDocumentControls(frmMain *main) {
    if (!main) return;
    step([&] {
        ControlStates states = modRefreshMenuBars::documentMenus();
        states.merge(modRefreshToolBars::documentToolBars());
        states.merge(modRefreshToolBoxes::toolBoxState(true));
        main->applyControlStates(states);
    });
}

void refreshUIForNoDocument(frmMain *main) {
    if (!main) return;
    step([&] {
        ControlStates states = modRefreshMenuBars::menusForNoDocument();
        states.merge(modRefreshToolBars::toolBarsForNoDocument());
        states.merge(modRefreshToolBoxes::toolBoxState(false));
        main->applyControlStates(states);
    });
    step([&] {
        // The first preset shows; the program's write applies nothing.
        const QSignalBlocker quiet(main->cboZooming);
        main->cboZooming->setCurrentIndex(0);
        main->cboZooming->setEditText(main->cboZooming->itemText(0));
        main->cboZooming->update();
    });
    step([&] { modPropertyBar::clearObjectDimensions(main); });
}

void refreshDatabaseControls(frmMain *main, frmOUDoc *window) {
    if (!main) return;
    step([&] {
        DesignerState state;
        if (window) state = modDocumentState::readDesignerState(window->editor());
        ControlStates states = modRefreshMenuBars::databaseMenuItems(window ? &state : nullptr);
        states.merge(modRefreshToolBars::databaseButtons(window ? &state : nullptr));
        states.merge(modRefreshToolBoxes::insertDatabaseItems(window && state.linked &&
                                                              state.sourceHasTables));
        main->applyControlStates(states);
    });
}

void refreshPropertyControls(frmMain *main, frmOUDoc *window) {
    if (!window) return;
    if (main) {
        std::shared_ptr<clsCollObj> selection;
        step([&] { selection = window->editor().getSelectedObjects(); });
        refreshBand(*main, selection);
    }
}

void refreshDocumentCaption(frmOUDoc *window) {
    if (!window) return;
    const auto document = window->document();
    QMdiSubWindow *child = window->subWindow();
    if (document && child && child->windowTitle() != document->getCaption())
        child->setWindowTitle(document->getCaption());
}

void fillDockedControls(frmMain &main) {
    step([&] { main.ucFontName1->initializeFontNames(); });
    step([&] { main.ucSpinText1->initializeValues(0, 360, 5, true); });
    step([&] { main.ucDrawPattern1->setLbwShowText(false); });
    step([&] { main.ucFillPattern1->setLbwShowText(false); });
}

void refreshDesignSideButtons(frmMain &main, frmOUDoc *window) {
    DesignerState state;
    if (window) state = modDocumentState::readDesignerState(window->editor());
    main.applyControlStates(modRefreshToolBars::sideButtons(window ? &state : nullptr));
}

void refreshLayersButton(frmMain &main) {
    const auto preferences = modMisc::getPreferences();
    main.applyControlStates(
        modRefreshToolBars::layersButton(preferences && preferences->getShowLayers()));
}

int deepestRefresh() {
    return g_deepest;
}

int refreshCount() {
    return g_refreshes;
}

void resetRefreshStatistics() {
    g_refreshes = 0;
    g_deepest = g_depth;
}
} // namespace modRefreshUIControls
