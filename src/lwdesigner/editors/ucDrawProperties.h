// The line properties of a shape: colour, width and pattern of its line or outline. The host
// hands the shape's own draw properties in to fill the panel and again to read it back into
// them; savePreferences keeps the shown values as the defaults of new shapes.
#pragma once
#include "ui_ucDrawProperties.h"

#include <QWidget>
#include <memory>

class clsDrawProperties;

class ucDrawProperties : public QWidget {
    Q_OBJECT
public:
    explicit ucDrawProperties(QWidget *parent = nullptr);

    // Pattern, width, colour, in that order. None changes nothing.
    void writeValuesToUI(const std::shared_ptr<clsDrawProperties> &properties);
    // The shown values into the object given, in place.
    void readValuesFromUI(const std::shared_ptr<clsDrawProperties> &properties);
    // "Draw Pattern", "Draw Width", "Foreground Color"; nothing without preferences.
    void savePreferences();
    QList<QWidget *> getControls();

private:
    // The width shown: the picker shows points to two decimals, so an untouched width is
    // taken from here rather than read back rounded.
    double shownWidth() const;

    Ui::ucDrawProperties ui;
    QString m_widthText;
    double m_width = 0;
};
