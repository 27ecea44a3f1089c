// Picks the line pattern of lines and outlines. The list starts with "Invisible" (code 5); the
// inside-solid code 6 shows as "Solid" and reads back as 0.
#pragma once
#include "ucPatternPicker.h"

class ucDrawPattern : public ucPatternPicker {
    Q_OBJECT
    Q_PROPERTY(int lbwDrawPattern READ getDrawPattern WRITE setDrawPattern)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
    Q_PROPERTY(bool lbwShowText READ lbwShowText WRITE setLbwShowText)
public:
    explicit ucDrawPattern(QWidget *parent = nullptr);
    bool lbwShowText() const { return showText(); }
    void setLbwShowText(bool show) { setShowText(show); }
    void setDrawPattern(int code) { setValue(code); }
    int getDrawPattern() { return getValue(); }
    // The picture at a list position (1 to 6), 31 by 10 pixels.
    static QImage picture(int position);

signals:
    void drawPatternChanged(int code);

protected:
    int codeToPosition(int code) const override;
    int positionToCode(int position) const override;
    int defaultCode() const override;
    bool returnsDefaultAtOnce() const override { return true; }
    void raisePicked(int code) override { emit drawPatternChanged(code); }
};
