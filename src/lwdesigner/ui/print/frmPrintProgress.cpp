/*
 * Runs a print or preview task on the GUI thread, inside a window that lives on the stack of
 * spawnPrintTask. run installs shouldPrintingBeStopped as the engine's stop test and then calls
 * the engine, which comes back through that test label by label. The buttons do no work on the
 * engine themselves: they set m_stop, m_cancelled and m_nextPressed, which the stop test and the
 * prompt wait read. As the engine call blocks the caller's event loop, those clicks depend on the
 * processEvents calls made here. The former stop test and window are put back at the end, so runs
 * may nest.
 */
#include "frmPrintProgress.h"

#include "ucPromptedForm.h"

#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "lwdesigner/shell/modHelp.h"
#include "modPreviewRendering.h"
#include "objects/clsIDModules.h"
#include "objects/clsMagStripe.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/clsPrintEngine.h"
#include "print/modLBD.h"
#include "text/modCaptions.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <exception>

namespace {
// Returned by reference so that run can set and restore the pointer. It does not own the window.
frmPrintProgress *&running() {
    static frmPrintProgress *window = nullptr;
    return window;
}

frmPrintProgress::Clock &promptClock() {
    static frmPrintProgress::Clock installed;
    return installed;
}

std::chrono::steady_clock::time_point now() {
    // An empty std::function tests false, so without an installed clock the steady clock is read.
    return promptClock() ? promptClock()() : std::chrono::steady_clock::now();
}
} // namespace

frmPrintProgress::frmPrintProgress(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    fraPrompt = ui.fraPrompt;
    fraPreview = ui.fraPreview;
    imgPreview = ui.imgPreview;
    fraProgress = ui.fraProgress;
    ucPromptedForm1 = ui.ucPromptedForm1;
    chkApplyToAll = ui.chkApplyToAll;
    cmdNext = ui.cmdNext;
    cmdStop[0] = ui.cmdStop_0;
    cmdStop[1] = ui.cmdStop_1;
    cmdCancel[0] = ui.cmdCancel_0;
    cmdCancel[1] = ui.cmdCancel_1;
    lblPageStatus[0] = ui.lblPageStatus_0;
    lblPageStatus[1] = ui.lblPageStatus_1;
    lblLabelStatus[0] = ui.lblLabelStatus_0;
    lblLabelStatus[1] = ui.lblLabelStatus_1;
    // The panel's smallest width is its own, as its title needs.
    ucPromptedForm1->setMinimumHeight(214);

    // Both layouts' buttons lead to the same handlers, so a click means the same whichever frame
    // is showing.
    for (int i = 0; i < 2; ++i) {
        connect(cmdStop[i], &QPushButton::clicked, this, [this] { cmdStop_Click(); });
        connect(cmdCancel[i], &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    }
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this,
            [] { modHelp::showContextHelp(kHelpContext); });
    // Next and the check box stay disabled until waitForPromptResponse waits for an answer.
    enablePromptControls(false);
    modL10::localizeForm(this);
}

frmPrintProgress::~frmPrintProgress() {
    // The pointer is cleared only when it still names this window. After a nested run it already
    // names the outer window again and must stay.
    if (running() == this) running() = nullptr;
}

frmPrintProgress *frmPrintProgress::current() {
    return running();
}

void frmPrintProgress::setClock(Clock installed) {
    promptClock() = std::move(installed);
}

bool frmPrintProgress::spawnPrintTask(int32_t task, const std::shared_ptr<clsDocument> &document,
                                      const std::shared_ptr<devices::Surface> &picture,
                                      const std::shared_ptr<clsDBRecordset> &records,
                                      int32_t firstPage, int32_t lastPage, int32_t side,
                                      bool showPrompts, QWidget *owner) {
    try {
        frmPrintProgress window(owner);
        window.m_task = task;
        window.m_document = document;
        window.m_picture = picture;
        window.m_records = records;
        window.m_firstPage = firstPage;
        window.m_lastPage = lastPage;
        window.m_side = side;
        window.m_showPrompts = showPrompts;
        // Fixed once for the whole run: it chooses the layout, and whether the stop test prompts,
        // draws the picture and refreshes at every label.
        window.m_requiresPrompting = showPrompts && document && document->requiresPrompting();
        return window.run();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("spawnPrintTask"), 5);
        return false;
    }
}

bool frmPrintProgress::run() {
    frmPrintProgress *outerWindow = running();
    running() = this;
    const clsPrintEngine::StopTest outerTest = clsPrintEngine::getStopTest();
    // The lambda holds a bare this, so the former test must be back in place before the window is
    // destroyed. A std::exception from the task is caught within run, so that the restoring lines
    // after the try block are still reached.
    clsPrintEngine::setStopTest([this](clsDrawContext &context, int32_t side,
                                       std::shared_ptr<clsCollLayers> &layers, bool &discardJob,
                                       bool &keepPromptedValues) {
        return shouldPrintingBeStopped(context, side, layers, discardJob, keepPromptedValues);
    });
    // Qt applies a change of modality only to a hidden window, so this comes before show.
    setWindowModality(Qt::ApplicationModal);
    arrangeLayout();
    show();
    m_running = true;
    try {
        if (m_document && m_task == PreviewTask) {
            setWindowTitle(modCaptions::getPreviewProgressCaption());
            // m_stop starts out true and is lowered just before the engine is called. It is raised
            // again by Stop, by Cancel or when the engine returns.
            m_stop = false;
            if (!modPreviewRendering::renderWithEngine(m_document, m_picture, m_records,
                                                       m_firstPage, m_lastPage, m_side, false))
                m_cancelled = true;
            m_stop = true;
        } else if (m_document && m_task == PrintTask) {
            const auto printer = m_document->getPrinterSettings();
            setWindowTitle(modCaptions::getSynchronizingPrinterCaption());
            setPageStatus(modCaptions::getSynchronizingCaption());
            setLabelStatus(QString());
            if (printer) printer->synchronizeWithPrinter();
            setPageStatus(modCaptions::getSynchronizedCaption());
            const auto modules =
                std::dynamic_pointer_cast<clsIDModules>(m_document->getIDModules());
            const bool stripe =
                modules && modules->getMagStripe() && modules->getMagStripe()->isAnyTrackEnabled();
            // The question comes up only for an enabled stripe track on a printer that is not of a
            // card type, and its answer decides whether to print. Without printer settings nothing
            // is printed.
            bool go = true;
            if (stripe && printer && !modLBD::isCardPrinterType(printer->getPrinterType()))
                go = modMessages::showMagStripeNotSupportedMsg(
                    modLBD::lbdGetPrinterDriverName(printer->getPrinterObject()));
            if (go && printer) {
                setWindowTitle(modCaptions::getPrintProgressCaption());
                m_stop = false;
                clsPrintEngine engine;
                engine.printPages(m_document, m_firstPage, m_lastPage, m_side,
                                  printer->getPrintAsGraphics(), printer->getPrintDPI(),
                                  printer->getSpoolEachPage(), m_showPrompts);
                m_stop = true;
            }
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrintProgress.Activate"), 5);
    }
    m_stop = true;
    m_running = false;
    hide();
    clsPrintEngine::setStopTest(outerTest);
    running() = outerWindow;
    m_document.reset();
    m_picture.reset();
    m_records.reset();
    // Stop leaves m_cancelled false, so a stopped run still returns true.
    return !m_cancelled;
}

// One of the two frames is hidden before anything is measured, since a Qt layout gives a hidden
// widget no room.
void frmPrintProgress::arrangeLayout() {
    fraPrompt->setVisible(m_requiresPrompting);
    fraProgress->setVisible(!m_requiresPrompting);
    if (m_requiresPrompting) {
        // The prompt panel's title was translated after the panel measured it.
        ucPromptedForm1->arrangeTitle();
        setSizeGripEnabled(true);
        setMinimumSize(449, 413); // 6735 x 6195 twips
    } else {
        setSizeGripEnabled(false);
    }
    // The layouts take the panel's width (a request from each layout to the one around it)
    // before the window takes its size.
    for (QWidget *w : {static_cast<QWidget *>(fraPrompt), static_cast<QWidget *>(this)})
        if (w->layout()) w->layout()->activate();
    adjustSize();
    // As wide as what it holds needs: adjustSize keeps a window within two thirds of a small
    // screen.
    resize(size().expandedTo(minimumSizeHint()));
}

// Both layouts' labels get the text, so no caller needs to know which is visible. repaint draws at
// once, where update would wait for an event loop that does not turn while the printer is
// synchronized.
void frmPrintProgress::setPageStatus(const QString &text) {
    for (QLabel *label : lblPageStatus) label->setText(text);
    if (isVisible()) repaint();
}

void frmPrintProgress::setLabelStatus(const QString &text) {
    for (QLabel *label : lblLabelStatus) label->setText(text);
    if (isVisible()) repaint();
}

// Works in a fixed order: counters, picture, prompt, pending events, answer. m_stop is read last,
// so a click handled during this call already counts for the label being asked about.
bool frmPrintProgress::shouldPrintingBeStopped(clsDrawContext &context, int32_t side,
                                               std::shared_ptr<clsCollLayers> &layers,
                                               bool &discardJob, bool &keepPromptedValues) {
    clsPrintContext *print = context.getPrintContext();
    const clsPositionContext *page = print->getPageContext();
    const clsPositionContext *label = print->getLabelContext();
    // A negative m_firstLabel marks the first call of the run. The label range gives a first
    // total, which the page sum replaces when the context has a document.
    if (m_firstLabel < 0) {
        // Labels are counted within the pages of the run, as lwprint counts them.
        m_firstLabel = label->getCurrentPosition();
        m_labels = label->getEndPosition() - label->getStartPosition() + 1;
        if (const auto document = context.getDocument()) {
            int64_t labels = 0;
            // Pages count from 1 here, while getLabelsToPrint takes an index from 0. The start
            // position is taken off the first page only: with 30 labels to print on each of pages
            // 1 and 2 and a start position of 4, the sum is 26 + 30 = 56. A negative page count is
            // raised to 0, so that it cannot reduce the others.
            for (int64_t p = std::max(page->getStartPosition(), 1); p <= page->getEndPosition();
                 ++p)
                labels += std::max<int64_t>(document->getLabelsToPrint(p - 1) -
                                                (p == 1 ? document->getStartPosition() : 0),
                                            0);
            m_labels = labels;
        }
    }
    // The counters are shown, and the window's events let through, about ten times a second
    // (every label when it prompts): a repaint a label took ten times longer than the label.
    bool due = true;
    if (!m_requiresPrompting) {
        const auto time = now();
        // The flag makes the first label due whatever the clock reads. After a showing at 0 ms, a
        // label at 60 ms is passed over and one at 100 ms is due.
        due = !m_progressShown || time - m_lastShown >= kProgressInterval;
        if (due) {
            m_progressShown = true;
            m_lastShown = time;
        }
    }
    if (due) {
        // Page and label numbers are relative to the run: in a run over pages 3 to 5, page 4 is
        // shown as 4 - 3 + 1 = 2.
        const int64_t firstPage = std::max(page->getStartPosition(), 1);
        for (QLabel *status : lblPageStatus)
            status->setText(
                m_task == PrintTask
                    ? modCaptions::getPageOfCaption(int(page->getCurrentPosition() - firstPage + 1),
                                                    page->getTotal())
                    : QString());
        for (QLabel *status : lblLabelStatus)
            status->setText(modCaptions::getLabelOfCaption(
                int(label->getCurrentPosition() - m_firstLabel + 1), int(m_labels)));
        if (isVisible()) repaint();
    }
    previewLabelLayout(side, print->getLabelPosition()->getCurrentPosition() - 1);
    // Once an answer applies to all labels, this keeps the test below from waiting again.
    keepPromptedValues = m_applyToAll;
    if (m_requiresPrompting) {
        // The panel counts the labels of the run from 0: its first label, the first of a page
        // range too, is always asked for, and the schedule runs on from it.
        const int32_t sequence = int32_t(context.getSequencePos() - m_firstLabel);
        ucPromptedForm1->loadFields(layers);
        if (ucPromptedForm1->needsToBePrompted(sequence) && !keepPromptedValues) {
            // keepPromptedValues stays false here even when the box was ticked during this wait:
            // this label has just been given new values, and only later ones keep them.
            waitForPromptResponse(sequence, layers);
        } else {
            if (m_running && m_document) ucPromptedForm1->readUserResponse(layers);
            keepPromptedValues = true;
        }
    }
    // Between due labels no events are handled, so a click may wait for the next due label. Once
    // m_stop is set the pass is skipped.
    if (due && !m_stop && m_running) QApplication::processEvents();
    // After Stop the result is true with discardJob false. After Cancel both are true.
    discardJob = m_cancelled;
    return m_stop;
}

// Errors are reported and swallowed here, so a picture that cannot be drawn does not end the print
// run.
void frmPrintProgress::previewLabelLayout(int32_t side, int32_t cell) {
    // The picture is part of the prompt layout: a run without prompts does not draw it for
    // every label.
    if (!m_requiresPrompting) return;
    try {
        const auto pageSettings = m_document ? m_document->getPageSettings() : nullptr;
        if (!pageSettings || !pageSettings->getTemplateInfo()) return;
        const auto options = m_document->getPrintOptions();
        const PreviewKey key{cell, options && options->getPrintDirection() == 1, side == 1};
        // Labels of one cell, order and side share one picture: it is drawn when that changes.
        if (key == m_previewKey && !imgPreview->pixmap().isNull()) return;
        const QImage picture =
            pageSettings->generatePagePreview(true, cell, cell, key.downFirst, key.back);
        // The key is stored only after a picture was made, so after a null one the next label
        // tries again.
        if (picture.isNull()) return;
        m_previewKey = key;
        imgPreview->setPixmap(QPixmap::fromImage(picture.scaled(
            imgPreview->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrintProgress.previewLabelLayout"), 5);
    }
}

// Polls until Next, Stop, Cancel or a declined timeout message ends the wait. The engine stays
// blocked in its stop test meanwhile.
void frmPrintProgress::waitForPromptResponse(int32_t sequence,
                                             const std::shared_ptr<clsCollLayers> &layers) {
    clsMousePointer pointer;
    pointer.showNormalState();
    // The flag may still be set from the label before and would end this wait at once.
    m_nextPressed = false;
    auto deadline = now() + kPromptTimeout;
    enablePromptControls(true);
    ucPromptedForm1->refreshPromptForm(sequence);
    bool timedOut = false;
    while (!m_stop && !m_nextPressed && m_running) {
        if (now() >= deadline) {
            if (!modMessages::showTimeoutMsg()) {
                timedOut = true;
                break;
            }
            // The clock is read again after the message: a prompt opened at 0 s asks at 300 s, and
            // if the user agrees at 320 s the next deadline is 620 s.
            deadline = now() + kPromptTimeout;
        }
        // One pass over the pending events, so that a click is seen before the next pass.
        QApplication::processEvents();
        // The short sleep keeps the polling from using up a processor core. It is skipped once
        // Next has ended the wait.
        if (!m_nextPressed) QThread::msleep(10);
    }
    enablePromptControls(false);
    // Only Next has the panel's response read. After Stop or Cancel the layers are left alone.
    if (m_nextPressed && !timedOut && m_running && m_document)
        ucPromptedForm1->readUserResponse(layers);
    pointer.restorePreviousState();
}

void frmPrintProgress::enablePromptControls(bool enable) {
    cmdNext->setEnabled(enable);
    chkApplyToAll->setEnabled(enable);
    if (enable)
        ucPromptedForm1->enablePromptForm();
    else
        ucPromptedForm1->disablePromptForm();
}

// A print run asks first, and a refusal leaves m_stop as it was, so printing goes on. A preview
// stops without a question.
void frmPrintProgress::cmdStop_Click() {
    if (m_task == PrintTask) {
        if (modMessages::showStopPrintingMsg()) m_stop = true;
    } else {
        m_stop = true;
    }
}

// Both flags are needed: m_stop ends the prompt wait and the run, m_cancelled has the job
// discarded.
void frmPrintProgress::cmdCancel_Click() {
    m_stop = true;
    m_cancelled = true;
}

void frmPrintProgress::cmdNext_Click() {
    // A value the labels could not print as it stands is refused here, before any label.
    if (!ucPromptedForm1->checkUserResponse()) return;
    m_nextPressed = true;
    if (chkApplyToAll->isChecked()) {
        // Nothing lowers this flag again, so the answer holds for the rest of the run.
        m_applyToAll = true;
        enablePromptControls(false);
    }
}

void frmPrintProgress::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        modHelp::showContextHelp(kHelpContext);
        return;
    }
    // QDialog would take Escape as reject and hide the window in the middle of a run, so the key
    // acts as Stop instead.
    if (event->key() == Qt::Key_Escape) {
        cmdStop_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrintProgress::closeEvent(QCloseEvent *event) {
    // Closing the window during a run counts as Cancel.
    if (m_running) {
        cmdCancel_Click();
        // The window must outlive the engine's calls into it. Ignoring the event keeps it open,
        // and run hides it once the engine has returned.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
