// The "Choose Color" dialog: 48 basic colours, 16 custom colours kept in the preferences, the
// colour plane and the colour boxes, the old and the new colour side by side. The caller sets
// the colour, shows the dialog modally and reads the new colour when getExitStatus is true.
#pragma once
#include "ucSwatch.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class frmColors;
}
class QFrame;
class QLabel;
class ucColorBoxes;
class ucColorPlane;

class frmColors : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 61;
    static constexpr int kBasicCount = 48, kCustomCount = 16;
    // The basic colours by row, left to right, as 0xBBGGRR.
    static const std::array<int32_t, kBasicCount> kBasicColors;

    explicit frmColors(QWidget *parent = nullptr);
    ~frmColors() override;

    bool getExitStatus() const { return m_exitStatus; }
    int32_t getColorInRGBLong() const { return m_newColor; }
    void setColorInRGBLong(int32_t color);

    ucSwatch *basicCell(int index) const { return lblBasicColors.at(index); }
    ucSwatch *customCell(int index) const { return lblCustomColors.at(index); }
    int32_t customColor(int slot) const { return m_customColors.at(slot); }
    // The cells the two marks frame.
    int markedBasicCell() const { return m_markedBasic; }
    int markedCustomSlot() const { return m_markedCustom; }
    int32_t oldColor() const { return m_oldColor; }
    ucColorPlane *colorPlane() const;
    ucColorBoxes *colorBoxes() const;

public slots:
    void reject() override; // Cancel, Escape and the window's close box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void showColor(int32_t color);
    void paintNewColor(double h, double s, double v);
    void setNewColor(int32_t color);
    void markBasic(int index);
    void markCustom(int slot);
    void setCustomCell(int slot, int32_t color);
    void lblBasicColors_Click(int index);
    void lblCustomColors_Click(int slot);
    void cmdCustomColors_Click();
    void cmdOK_Click();
    int readCurrentSlot();

    std::unique_ptr<Ui::frmColors> ui;
    std::array<ucSwatch *, kBasicCount> lblBasicColors{};
    std::array<ucSwatch *, kCustomCount> lblCustomColors{};
    ucSwatchGrid *basicGrid = nullptr;
    ucSwatchGrid *customGrid = nullptr;
    std::array<int32_t, kCustomCount> m_customColors{};
    QFrame *shpRectangle = nullptr;
    QFrame *shpRect = nullptr;
    bool m_exitStatus = false;
    int m_currentSlot = 0;
    int m_markedBasic = kBasicCount - 1;
    int m_markedCustom = 0;
    int32_t m_oldColor = 0, m_newColor = 0;
};
