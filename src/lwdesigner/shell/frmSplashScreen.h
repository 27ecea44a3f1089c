// The splash window: borderless, centred, 400 x 250 pixels, shown while the designer starts.
// Its timer ticks every 100 ms; on the third tick, a click or a key it unloads, and its unload
// runs the start-up (modMain::loadApplication) while it stays on the screen. Ticks that come
// while the start-up runs change nothing.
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
};
