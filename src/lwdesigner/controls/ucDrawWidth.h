// Picks the width of lines and outlines: typical widths in points from a list, or any width
// from 0 to 72 points typed, in points or in a unit named ("2 mm"), with either decimal sign.
// Hosts give and take widths in mils; 0 is a hairline. A typed width is taken on Enter or when
// the box is left; a refused one puts the held width back and tells why, and a text left as it
// was shown changes nothing (the held width, not its rounded text, stays).
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ucDrawWidth;
}
class QComboBox;

class ucDrawWidth : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double lbwDrawWidth READ getDrawWidth WRITE setDrawWidth)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
public:
    explicit ucDrawWidth(QWidget *parent = nullptr);
    ~ucDrawWidth() override;

    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }
    void setDrawWidth(double mils); // raises nothing
    double getDrawWidth() const;
    QList<QWidget *> getControls() const;
    QComboBox *box() const;
    // What Enter and leaving the box do, for a host that reads the width while the box may
    // hold a text not yet taken (a dialog's OK): false when the text was refused.
    bool takeText() { return cboDrawWidth_Validate(); }

    // A width in points as the box writes it, with the language's decimal sign.
    static QString pointsText(double points);

signals:
    void drawWidthChanged(double mils);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes the text; false when it was refused (the held width shown again, the user told).
    bool cboDrawWidth_Validate();
    void showHeldWidth();

    std::unique_ptr<Ui::ucDrawWidth> ui;
    double m_mils = 0; // the width the box holds: the last one set or taken
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    // Alt with one of the keys moves the focus to the control's working part (its focus proxy).
    AccessKeys m_accessKeys{this, this};
};
