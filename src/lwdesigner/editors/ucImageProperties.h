// The "&Properties" tab of the picture dialogs: position and size, quarter-turn angle, kept
// aspect and mask colour of the image the host hands over. The panel edits that image in place:
// a chosen angle reaches it at once, everything else when it is read back (getImageObject).
#pragma once
#include "foundation/clsEventQueue.h"
#include "objects/clsImage.h"
#include "ui_ucImageProperties.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucImageProperties : public QWidget {
    Q_OBJECT
public:
    explicit ucImageProperties(QWidget *parent = nullptr);
    ~ucImageProperties() override;

    // No image given: a new default one is made and handed back. The panel keeps the image and
    // shows it.
    void setImageObject(std::shared_ptr<clsImage> &image);
    // The kept image with the controls read back into it.
    std::shared_ptr<clsImage> getImageObject();
    // The unit of the next fill; the controls are not refreshed.
    void setDisplayUnit(int32_t unit) { m_displayUnit = unit; }
    // Enabled: the panel's own, and explicitly the position and size, angle and aspect boxes.
    void setEnabledState(bool enabled);
    QList<QWidget *> getControls();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The four captions stand level with the boxes of ucDimensions1.
    void alignDimensionLabels();
    void writeValuesToUI();
    void readValuesFromUI();
    void chkApplyMaskColor_Click();
    void ucAngleBox1_angleChanged(double angle);

    Ui::ucImageProperties ui;
    std::shared_ptr<clsImage> m_image = std::make_shared<clsImage>();
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    int32_t m_displayUnit = 0;
};
