/*
 * Runs the Insert DB Field dialog and supplies two hooks to other libraries: a wait routine for
 * server connections and an editor for connection strings. The wait routine only watches an
 * attempt made elsewhere, asking attemptEnded first in silence and then from a timer behind a
 * small window. It returns nothing, so its caller must find out for itself whether the attempt
 * ended or the user cancelled.
 */
#include "modDialogsData.h"

#include "database/modDataSourceOleODBC.h"
#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "foundation/modTaggedField.h"
#include "frmConnectionString.h"
#include "frmInsertDBField.h"
#include "platform/ado/ServerAnswer.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace modDialogs {
QString showInsertDBFieldDialog(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly,
                                QWidget *owner) {
    if (!document) return QString();
    QString tag;
    try {
        frmInsertDBField dialog(owner ? owner : QApplication::activeWindow());
        dialog.setControlData(document, imageFieldsOnly);
        common::runDialog(dialog);
        const QString field = dialog.getExitStatus() ? dialog.getSelectedField() : QString();
        // OK with no field chosen leaves the tag empty, just as Cancel does.
        if (!field.isEmpty()) tag = modTaggedField::getDBFieldTag(field);
    } catch (const std::exception &) {
        tag.clear();
    }
    return tag;
}
} // namespace modDialogs

namespace modDialogsData {
namespace {
// A connection that takes longer than this shows its window.
constexpr int kQuietWaitMs = 700;

// While a connection to a database server is being made: a window saying so, which closes by
// itself when the attempt ends; its Cancel stops the waiting (the document then opens without
// its records, saying why when they are asked for).
void waitForServer(const QString &server, const std::function<bool()> &attemptEnded) {
    QElapsedTimer quiet;
    // Asks every 20 ms without handling events, so the interface stands still for up to about 700
    // ms; a quicker connection shows no window.
    quiet.start();
    while (!attemptEnded() && quiet.elapsed() < kQuietWaitMs) QThread::msleep(20);
    // The loop stops for either reason; only an attempt still running goes on to the window.
    if (attemptEnded()) return;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmConnecting"));
    dialog.setWindowTitle(modMisc::localize(QStringLiteral("Connecting")));
    auto *layout = new QVBoxLayout(&dialog);
    auto *said = new QLabel(
        server.isEmpty()
            ? modMisc::localize(QStringLiteral("Connecting to the database server..."))
            : modMisc::localize(QStringLiteral("Connecting to the database server '{%s}'..."),
                                {server}),
        &dialog);
    layout->addWidget(said);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *cancel = buttons->addButton(modMisc::localize(QStringLiteral("Cancel")),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Declared after the dialog and so destroyed before it; otherwise the parent would try to
    // delete a stack object.
    QTimer poll(&dialog);
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (attemptEnded()) dialog.accept();
    });
    poll.start();
    // Runs the event loop the timer needs. Cancel and the end of the attempt both just return from
    // here; the attempt itself is not stopped.
    common::runDialog(dialog);
}
} // namespace

void install() {
    ado::setServerWaiter(&waitForServer);
    modDataSourceOleODBC::setDataLinkEditor([](quintptr owner, QString &connectionString) {
        // The owner comes as a native window id; find gives null if no widget has it.
        return modDialogs::showConnectionStringDialog(QWidget::find(WId(owner)), connectionString);
    });
}

void uninstall() {
    ado::setServerWaiter(nullptr);
    modDataSourceOleODBC::setDataLinkEditor(nullptr);
}
} // namespace modDialogsData
