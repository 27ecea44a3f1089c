// Picks the fill pattern of filled shapes: 0 solid, 1 transparent, 2 to 7 the six hatches.
#pragma once
#include "ucPatternPicker.h"

class ucFillPattern : public ucPatternPicker {
    Q_OBJECT
    Q_PROPERTY(int lbwFillPattern READ getFillPattern WRITE setFillPattern)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
    Q_PROPERTY(bool lbwShowText READ lbwShowText WRITE setLbwShowText)
public:
    explicit ucFillPattern(QWidget *parent = nullptr);
    bool lbwShowText() const { return showText(); }
    void setLbwShowText(bool show) { setShowText(show); }
    void setFillPattern(int code) { setValue(code); }
    int getFillPattern() { return getValue(); }
    // The picture of each code, 16 pixels square.
    static QImage picture(int code);

signals:
    void fillPatternChanged(int code);

protected:
    int defaultCode() const override;
    void raisePicked(int code) override { emit fillPatternChanged(code); }
};
