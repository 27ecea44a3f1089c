// Picks the width of lines and outlines: typical widths in points from a list, or any width
// from 0 to 72 points typed. Hosts give and take widths in mils; 0 is a hairline.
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

    // The width in points that a text stands for, and a width in points as the box writes it.
    static double readPoints(const QString &text);
    static QString pointsText(double points);

signals:
    void drawWidthChanged(double mils);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool cboDrawWidth_Validate();

    std::unique_ptr<Ui::ucDrawWidth> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    // Alt with one of the keys moves the focus to the control's working part (its focus proxy).
    AccessKeys m_accessKeys{this, this};
};
