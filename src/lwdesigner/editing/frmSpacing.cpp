/*
 * Asks for a gap and applies it to the selected objects. showInterspacingDialog sets the dialog up
 * with initializeUI, runs it, and reads the exit status and the spacing from the dialog object
 * after it has closed. The size box keeps m_spacing current while the user edits, so OK has no
 * value left to fetch. The spacing itself runs inside modChangeRecords::changeCurrentLayer, which
 * records it.
 */
#include "frmSpacing.h"
#include "document/clsDocument.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocumentSettings.h"
#include "document/clsLayer.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "modEditOperations.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/vb/VbNumber.h"
#include "text/modCaptions.h"
#include "text/widgets/modL10Forms.h"

#include <QMainWindow>
#include <stdexcept>

namespace {
// The help topic of the Spacing dialog.
constexpr int kHelpContext = 1107;
} // namespace

frmSpacing::frmSpacing(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // The callback drops the first argument and keeps the size in mils, so a switch of unit needs
    // no conversion here.
    connect(ui.ucSize1, &ucSize::valueChanged, this,
            [this](int32_t, double sizeMils) { m_spacing = sizeMils; });
    // Stays false until OK is clicked, so closing the window by its title bar or Esc counts as a
    // cancel.
    m_exitStatus = false;
    // A failed translation is ignored: the dialog opens with the captions it has by then.
    try {
        modL10::localizeForm(this);
    } catch (...) {
    }
}

void frmSpacing::initializeUI(int32_t direction, std::shared_ptr<clsDocumentSettings> settings) {
    if (!settings) settings = std::make_shared<clsDocumentSettings>();
    setWindowTitle(direction == 0 ? modCaptions::getHorizontalSpacingCaption()
                                  : modCaptions::getVerticalSpacingCaption());
    // Set directly as well as in the box, so that OK without an edit reports 100 even if setValues
    // raises no signal.
    m_spacing = 100;
    ui.ucSize1->setValues(settings->getDisplayUnit(), m_spacing);
}

void frmSpacing::cmdOk_Click() {
    m_exitStatus = true;
    accept();
}

void frmSpacing::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmSpacing::cmdHelp_Click() {
    modHelp::showContextHelp(kHelpContext);
}

namespace modDialogs {
void showInterspacingDialog(DocumentEditor *editor, int32_t direction) {
    if (!editor) return;
    try {
        MainWindowServices *main = modMain::getMainForm();
        frmSpacing dialog(main ? main->mainWidget() : nullptr);
        dialog.initializeUI(direction, editor->document()->getDocumentSettings());
        common::runDialog(dialog);
        if (!dialog.getExitStatus()) return;
        // setInterspacing takes whole mils, while the box can report a fraction after a change of
        // unit.
        const int32_t spacing = vb::cLng(dialog.getSpacing());
        const auto selection = editor->getSelectedObjects();
        // Thrown inside the try, so a missing selection is reported under this function's name and
        // no record is begun.
        if (!selection) throw std::runtime_error("no selection");
        // Recorded whatever the answer: a single selected object makes a record of no change.
        modChangeRecords::changeCurrentLayer(editor, [&] {
            selection->setInterspacing(direction, spacing, editor->getMaxViewArea().get());
            return true;
        });
    } catch (...) {
        modMisc::reportError(QStringLiteral("showInterspacingDialog"), 5);
    }
}
} // namespace modDialogs
