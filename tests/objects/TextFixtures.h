// Fixtures of the text renderer and layout tests: metrics of known values installed in place of
// the device's fonts (every string it is asked to draw is recorded), a device laid out in mils,
// and rich text spelt in a few words.
#pragma once
#include "objects/ITextMetricsProvider.h"
#include "objects/modSTF.h"
#include "platform/devices/PictureBox.h"
#include "platform/richtext/RichTextBox.h"

#include <QString>
#include <memory>
#include <vector>

class clsRtfBox;

namespace texttest {

// One string the renderers drew.
struct Drawn {
    QString text;
    int32_t x = 0;
    int32_t y = 0;
    int alignment = 0;
    double angle = 0;
    int points = 0; // the font's size
    gdi::ColorRef color = 0;
    double widthScaling = 1;
};

// Metrics in mils that follow the font's size in points (p): a character is 10p wide ("W" 30p,
// "i" 5p, "l" 3p, "." 1.5p) times the width scaling, plus the spacing; the cell is 20p high with
// an ascent of 16p; external leading and overhang are what the test sets. Installed while it
// lives.
class FakeTextMetrics final : public ITextMetricsProvider {
public:
    FakeTextMetrics();
    ~FakeTextMetrics() override;
    FakeTextMetrics(const FakeTextMetrics &) = delete;
    FakeTextMetrics &operator=(const FakeTextMetrics &) = delete;

    int externalLeading = 0; // mils per 10 points
    int overhang = 0;        // mils
    std::vector<Drawn> drawn;

    gdi::TextMetrics getTextMetricsInMils(devices::Surface *device,
                                          const gdi::LogFont &font) override;
    TextExtent getTextExtent(devices::Surface *device, const gdi::LogFont &font, double spacing,
                             double widthScaling, const QString &text) override;
    bool outputText(devices::Surface *device, const gdi::LogFont &font, int32_t x, int32_t y,
                    int alignment, const QString &text, double angle, double spacing,
                    double widthScaling, gdi::ColorRef color) override;

    // The texts drawn, in order.
    QStringList texts() const;

private:
    ITextMetricsProvider *m_previous;
};

// A picture at the given resolution laid out in mils from (0, 0).
struct MilsDevice {
    explicit MilsDevice(int dpi = 96, int widthMils = 4000, int heightMils = 3000);
    devices::PictureBox picture;
};

// RTF of the body in Arial 10 with the colours red (\cf1) and blue (\cf2) at hand.
QString rtf(const QString &body);
// A rich-text box holding the RTF (or plain text).
richtext::RichTextBox box(const QString &rtfOrText);
// The font size in points of every character of the RTF, in order (0 where mixed).
std::vector<int> fontSizes(const QString &rtfText);

// Takes every free scratch rich-text box for as long as it lives (a borrower then gets a box
// the pool adds).
struct EveryBoxLent {
    EveryBoxLent();
    ~EveryBoxLent();
    std::vector<std::unique_ptr<clsRtfBox>> held;
};

} // namespace texttest
