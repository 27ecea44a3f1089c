// Picks a font size in whole points, 1 to 720, from a list of common sizes or typed. A typed size
// is taken on Enter, when the box is left or before a shortcut acts (a refused one does not),
// and reported then once if it differs from the size held; a text that is no whole number from 1
// to 720 is refused, the held size put back and the user told why. A pick reports its size;
// setFontSize raises nothing.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ucFontSize;
}
class QComboBox;

class ucFontSize : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
public:
    explicit ucFontSize(QWidget *parent = nullptr);
    ~ucFontSize() override;

    bool isBoxEnabled() const;
    void setBoxEnabled(bool enabled); // the box only; the control stays enabled
    QString lbwToolTipText() const;
    void setLbwToolTipText(const QString &text);
    void setFontSize(int size);
    int getFontSize() const;
    QList<QWidget *> getControls() const;
    QComboBox *box() const;

    // The size the box shows for a size in points: the nearest whole one from 1 to 720.
    static int nearestSize(double size);

signals:
    void FontSizeChanged(int size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes the text, or puts the held size back: false when the text was refused (the user
    // told why).
    bool cboFontSize_Validate();
    void showHeldSize();

    std::unique_ptr<Ui::ucFontSize> ui;
    int m_size = 0; // the size held: the last one set or taken; 0 while the box shows none
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
};
