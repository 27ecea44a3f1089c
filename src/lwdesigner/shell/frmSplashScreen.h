// The splash window: borderless, centred, 400 x 250 pixels, shown while the designer starts.
// Its timer ticks every 100 ms; on the third tick, a click or a key it unloads, and its unload
// runs the start-up (modMain::loadApplication) while it stays on the screen. Ticks that come
// while the start-up runs change nothing. Asked to (loadAhead), it runs the start-up's steps
// that need it gone for nothing between its ticks, one per turn of the event loop; an unload
// asked for while such a step runs waits for the step's end.
#pragma once
#include "ui_frmSplashScreen.h"

#include <QTimer>
#include <QWidget>

class frmSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit frmSplashScreen(QWidget *parent = nullptr);
    int tickCount() const { return m_tickCount; }
    bool isUnloading() const { return m_unloading; }
    // Whether the start-up that the unload ran made the main window.
    bool hasStarted() const { return m_started; }
    // Runs modMain::loadAhead step by step until nothing is left or the unload has begun.
    void loadAhead();

    Ui::frmSplashScreen ui;
    QTimer tmrSplash;

signals:
    // The start-up has run; started is false when it stopped before the main window.
    void loadFinished(bool started);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void tmrSplash_Timer();
    void Form_Unload();

    int m_tickCount = 0;
    bool m_unloading = false;
    bool m_started = false;
    bool m_unloadAsked = false; // while a step ran ahead
};
