// Picks a font size in whole points, 1 to 720, from a list of common sizes or typed; every edit,
// pick and validation reports the size, and setFontSize raises nothing.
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

    // The size a text stands for, as text: 1 to 720, a text without a number being 1.
    static QString normalizedSize(const QString &text);

signals:
    void FontSizeChanged(int size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cboFontSize_Validate();
    void cboFontSize_LostFocus();

    std::unique_ptr<Ui::ucFontSize> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
};
