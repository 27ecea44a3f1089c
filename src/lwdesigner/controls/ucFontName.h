// Picks a font by name from the screen fonts collected at start-up: picked from the sorted list
// or typed, a typed beginning completed to the first font that starts with it.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ucFontName;
}
class QComboBox;

class ucFontName : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
public:
    explicit ucFontName(QWidget *parent = nullptr);
    ~ucFontName() override;

    bool isBoxEnabled() const;
    void setBoxEnabled(bool enabled); // the box only; the control stays enabled
    QString lbwToolTipText() const;
    void setLbwToolTipText(const QString &text);
    void setFontName(const QString &name); // raises nothing
    QString getFontName() const { return m_fontName; }
    void initializeFontNames();
    QList<QWidget *> getControls() const;
    QComboBox *box() const;

    // The first entry, in list order, that starts with the text (any case); "" when none.
    QString isFontPresent(const QString &text) const;

signals:
    void FontNameChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cboFontName_Click();
    void cboFontName_LostFocus();

    std::unique_ptr<Ui::ucFontName> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
    QString m_fontName;
};
