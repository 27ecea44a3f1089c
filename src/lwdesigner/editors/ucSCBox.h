// A small editor for fixed barcode data that may hold control characters, each written as a
// special-character tag ("[[" mnemonic "]]") inserted from the special-character chooser. Every
// tag is one token: a click inside selects it whole, Backspace or Delete next to it removes it
// whole. The host reads the plain text, tags included; Enter asks the host to press OK.
#pragma once
#include "RichTextEdit.h"
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class ucSCBox;
}
class QPushButton;

class ucSCBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledBox)
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
public:
    explicit ucSCBox(QWidget *parent = nullptr);
    ~ucSCBox() override;

    // The rich-text box's enabled state (the button keeps its own).
    bool Enabled() const;
    void setEnabledBox(bool enabled);
    QString lbwToolTipText() const;
    void setLbwToolTipText(const QString &text);

    // The text in place of the selection (at the caret when nothing is selected), the caret
    // after it, nothing selected.
    void insertText(const QString &text_);
    // The plain text, tags included.
    QString getText() const;
    QList<QWidget *> getControls();

    // The special-character chooser: the chosen character as a tag, "" when cancelled.
    using SpecialCharLauncher = std::function<QString(QWidget *owner)>;
    static void setSpecialCharLauncher(SpecialCharLauncher launcher);

    RichTextEdit *box() const;
    QPushButton *button() const;

signals:
    void textChanged(const QString &text_);
    void enterPressed();

private:
    void cmdInsertSpecialChar_Click();
    void rtbSpecialChar_SelChange();
    void rtbSpecialChar_Change();
    bool rtbSpecialChar_KeyDown(QKeyEvent *event);

    std::unique_ptr<Ui::ucSCBox> ui;
    std::shared_ptr<clsEventQueue> m_queue = std::make_shared<clsEventQueue>();
};
