// Picks the kind of a gradient fill, 0 to 10; its captions always show.
#pragma once
#include "ucPatternPicker.h"

class ucGradientPattern : public ucPatternPicker {
    Q_OBJECT
    Q_PROPERTY(int lbwGradientType READ getGradientType WRITE setGradientType)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
public:
    explicit ucGradientPattern(QWidget *parent = nullptr);
    void setGradientType(int code) { setValue(code); }
    int getGradientType() { return getValue(); }
    // The picture of each type, 18 pixels square.
    static QImage picture(int code);

signals:
    void gradientTypeChanged(int code);

protected:
    int defaultCode() const override { return 0; }
    void raisePicked(int code) override { emit gradientTypeChanged(code); }
};
