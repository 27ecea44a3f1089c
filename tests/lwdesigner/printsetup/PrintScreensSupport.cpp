/*
 * Prepares the process-wide services the printing-screen tests run on and gives them documents,
 * mouse input and print queues. Before each test the scripted message service and dialog runner
 * are put in place of the real ones, and the spooler forgets its printers; afterwards both are
 * taken out and the preferences released. The mouse helpers share one function that sends the
 * event directly, and the queue helpers share one that runs lpadmin against the test server.
 */
#include "PrintScreensSupport.h"

#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "platform/spooler/Spooler.h"
#include "print/modLBD.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QWidget>

namespace printui {

void PrintScreens::SetUp() {
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // without the private server's folder.
    ASSERT_FALSE(qEnvironmentVariable("LW_CUPS_TEST_DIR").isEmpty());
    // The user's folder, as the program's start-up makes it.
    QDir().mkpath(QFileInfo(modFilePaths::getPreferencesFilePath()).absolutePath());
    modL10::installServices();
    modSampleDocuments::registerClasses();
    ASSERT_TRUE(modMisc::createPreferences());
    ui::setMessageService(messages);
    common::setDialogRunner(runner);
    // Printer objects hold their settings, so those left by an earlier test must go before the
    // next one selects a printer.
    spooler::resetPrinters();
    modLBD::forgetDefaultPrinterName();
}

void PrintScreens::TearDown() {
    // The fixture still owns the runner and the message service here; they are unhooked before its
    // members are destroyed.
    common::setDialogRunner(nullptr);
    ui::setMessageService(nullptr);
    modMisc::releasePreferences();
}

QStringList PrintScreens::takeMessages() {
    QStringList texts;
    for (const auto &shown : messages->shown()) texts << shown.text;
    messages->clear();
    return texts;
}

std::shared_ptr<clsDocument> sheetDocument(int32_t rows, int32_t columns,
                                           const QString &printerName) {
    modSampleDocuments::Stock stock;
    stock.rows = rows;
    stock.columns = columns;
    stock.labelWidth = 1000;
    stock.labelHeight = 500;
    stock.leftMargin = 500;
    stock.topMargin = 1000;
    stock.columnSeparation = 250;
    stock.rowSeparation = 250;
    // For 5 rows of 3 columns the width is 500 + 3000 + 500 + 500 = 4500 and the height 1000 +
    // 2500 + 1000 + 1000 = 5500.
    stock.pageWidth = 500 + columns * 1000 + (columns - 1) * 250 + 500;
    stock.pageHeight = 1000 + rows * 500 + (rows - 1) * 250 + 1000;
    return modSampleDocuments::makeDocument(stock, printerName);
}

namespace {
// Qt reports a move with no causing button, only the buttons held, hence the two separate values.
// sendEvent returns after the widget has handled the event, so a test can check the result at
// once.
void send(QWidget *widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool lpadmin(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("lpadmin"),
                  QStringList{QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER")} +
                      arguments);
    // A program that cannot start, runs past the wait or exits with an error gives false.
    return process.waitForFinished(lwtest::kProgramWaitMs) && process.exitCode() == 0;
}
} // namespace

void press(QWidget *widget, QPoint point) {
    send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton);
}

void dragTo(QWidget *widget, QPoint point) {
    send(widget, QEvent::MouseMove, point, Qt::LeftButton);
}

void release(QWidget *widget, QPoint point) {
    send(widget, QEvent::MouseButtonRelease, point, Qt::NoButton);
}

bool addQueue(const QString &name) {
    const QString dir = qEnvironmentVariable("LW_CUPS_TEST_DIR");
    // After -p, -E enables the queue and lets it accept jobs; before it, the same option would ask
    // for encryption.
    return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file:") + dir + QStringLiteral("/out/") + name,
                    QStringLiteral("-P"), dir + QStringLiteral("/raw.ppd")});
}

bool removeQueue(const QString &name) {
    return lpadmin({QStringLiteral("-x"), name});
}

} // namespace printui
