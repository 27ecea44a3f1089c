/*
 * Runs the program's start-up from the close event of a small timed window. The timer, a mouse
 * press and a key press lead to close(), and closeEvent refuses, postpones or carries out the
 * unload. Form_Unload calls the start-up synchronously and then announces the result through
 * loadFinished. The unloading flag is never cleared, so one window runs the start-up at most once.
 */
#include "frmSplashScreen.h"

#include "modMain.h"
#include "text/modL10.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

frmSplashScreen::frmSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    ui.setupUi(this);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    tmrSplash.setInterval(100);
    connect(&tmrSplash, &QTimer::timeout, this, [this] { tmrSplash_Timer(); });
    tmrSplash.start();
}

void frmSplashScreen::tmrSplash_Timer() {
    if (m_unloading) return;
    ++m_tickCount;
    // Showing on a tick also brings up a window that its creator has not shown; the third tick
    // closes it about 300 ms after construction.
    show();
    if (m_tickCount >= 3) close();
}

void frmSplashScreen::mousePressEvent(QMouseEvent *) {
    if (!m_unloading) close();
}

void frmSplashScreen::keyPressEvent(QKeyEvent *) {
    if (!m_unloading) close();
}

// The queued call returns to the event loop before a step runs, so ticks and clicks get their turn
// and steps do not nest. With this window as context, a pending call is dropped when the window is
// destroyed.
void frmSplashScreen::loadAhead() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_unloading) return;
            const bool more = modMain::loadAhead();
            if (m_unloadAsked)
                close();
            else if (more)
                loadAhead();
        },
        Qt::QueuedConnection);
}

void frmSplashScreen::closeEvent(QCloseEvent *event) {
    if (m_unloading) {
        event->ignore(); // the start-up is running inside the first unload
        return;
    }
    if (modMain::isLoadingAhead()) {
        // A step run ahead lets events through (a message box it shows): the unload follows
        // its end.
        m_unloadAsked = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmSplashScreen::Form_Unload() {
    // Must be set before loadApplication, which may process events that try to close the window
    // again.
    m_unloading = true;
    m_started = modMain::loadApplication(); // ticks meanwhile find the flag and do nothing
    tmrSplash.stop();
    emit loadFinished(m_started);
}

void frmSplashScreen::paintEvent(QPaintEvent *) {
    // The product's picture: its name on a blue ground with a row of bars.
    QPainter painter(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    ground.setColorAt(1, QColor(0x10, 0x2a, 0x4c));
    painter.fillRect(rect(), ground);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"), 30, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(0, 50, width(), 60), Qt::AlignCenter, QStringLiteral("Labelwright"));
    font.setPointSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 110, width(), 30), Qt::AlignCenter,
                     modL10::localizeString(QStringLiteral("Label and card design for Linux")));
    // Widths alternate between bar and gap, in units of 3 pixels. The first bar is 6 wide at x
    // 120, the gap takes 3, and the next bar starts at 129.
    static constexpr int kBars[] = {2, 1, 1, 3, 2, 1, 3, 1, 1, 2, 2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1};
    int x = 120;
    for (size_t i = 0; i < std::size(kBars); ++i) {
        if (i % 2 == 0) painter.fillRect(x, 165, kBars[i] * 3, 45, Qt::white);
        x += kBars[i] * 3;
    }
}
