/*
 * Asks a replace question with five answers and returns the choice as a number.
 * showReplaceFilesDialog checks the texts, runs the form modally and reads m_result before the
 * form is destroyed; a button click stores its index there and closes the box.
 */
#include "frmReplaceFiles.h"

#include "foundation/modMisc.h"
#include "platform/ui/MessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

frmReplaceFiles::frmReplaceFiles(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The position in this array is the answer returned, so the order must stay 0 Yes, 1 Yes to
    // all, 2 No, 3 No to all, 4 Cancel.
    QPushButton *buttons[] = {ui.cmdYes, ui.cmdYesToAll, ui.cmdNo, ui.cmdNoToAll, ui.cmdCancel};
    for (int index = 0; index < 5; ++index)
        connect(buttons[index], &QPushButton::clicked, this,
                [this, index] { cmdMsgButtons_Click(index); });
    // Set before any click, so that closing the box without a button reads as Cancel.
    m_result = ui::REPLACE_CANCEL;
    modL10::localizeForm(this);
    ui.cmdNo->setFocus();
}

frmReplaceFiles::~frmReplaceFiles() = default;

void frmReplaceFiles::initializeUI(const QString &message, const QString &question,
                                   const QString &title) {
    setWindowTitle(title.trimmed());
    ui.lblMessage->setText(message.trimmed());
    ui.lblQuestion->setText(question.trimmed());
}

void frmReplaceFiles::cmdMsgButtons_Click(int index) {
    m_result = index;
    // Hidden with the answer kept: Esc and the close box reject without touching it.
    done(QDialog::Accepted);
}

int32_t showReplaceFilesDialog(const QString &message, const QString &question,
                               const QString &title, QWidget *parent) {
    // Trimmed first, so a text of blanks alone counts as missing too.
    if (message.trimmed().isEmpty() || question.trimmed().isEmpty() || title.trimmed().isEmpty())
        return ui::REPLACE_BLANK_ARGUMENT;
    try {
        frmReplaceFiles form(parent);
        form.initializeUI(message, question, title);
        common::runDialog(form);
        return form.getMessageBoxResult();
    } catch (const std::exception &) {
        // A failure is reported here and turned into a code of its own, so the caller can tell it
        // from a Cancel by the user.
        modMisc::reportError(QStringLiteral("showReplaceFilesDialog"), 5);
        return ui::REPLACE_FAILED;
    }
}
