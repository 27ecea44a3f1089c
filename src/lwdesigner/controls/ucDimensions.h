// Where an object lies and how large it is: left, top, width and height in one unit, with a lock
// that keeps the ratio of width to height while one of them is typed. The control edits a box of
// its own in whole mils; getBounds hands out that very box.
#pragma once
#include "foundation/clsEventQueue.h"
#include "graphics/clsBoundingBox.h"
#include "ui_ucDimensions.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucDimensions : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowLockWH READ ShowLockWH WRITE setShowLockWH)

public:
    explicit ucDimensions(QWidget *parent = nullptr);
    ~ucDimensions() override;

    void enableWidth(bool enable) { ui.ucTextBoxW->setEnabled(enable); }
    void enableHeight(bool enable) { ui.ucTextBoxH->setEnabled(enable); }
    void enableSize(bool enable);
    // Copies the box (the host's is not kept) and shows it in the unit; raises nothing.
    void setValues(int32_t displayUnit, const clsBoundingBox &bounds);
    clsBoundingBox *getBounds() const { return m_box.get(); }
    bool ShowLockWH() const { return !ui.chkLockWH->isHidden(); }
    void setShowLockWH(bool show) { ui.chkLockWH->setVisible(show); }
    QList<QWidget *> getControls();

signals:
    // The control's own box, after every user change of a position or a size.
    void boundsChanged(clsBoundingBox *newBounds);

private:
    void onUnitChanged(int32_t unit);
    void onPositionChanged(ucTextbox *box, bool isX);
    void onSizeChanged(bool widthEdited);
    void raiseBoundsChanged();

    Ui::ucDimensions ui;
    std::shared_ptr<clsBoundingBox> m_box;
    std::shared_ptr<clsEventQueue> m_events;
};
