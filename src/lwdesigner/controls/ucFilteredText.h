// A one-line text box that keeps only the characters of one set: nine built-in sets (digits,
// letters, the character sets of Code 39, Codabar and UCC/EAN-128 data, printable ASCII) or,
// with type 0, a custom set. A letter whose other case is allowed is changed to it; a change of
// the user's (typed, pasted, dropped) that brings any other character is refused whole: the text
// from before it comes back and the user is told which characters the box cannot take and which
// it takes. Text set by the program keeps only the set's characters. textChanged follows each
// change the box takes.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"
#include "ui_ucFilteredText.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucFilteredText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
    Q_PROPERTY(int lbwMaxLength READ lbwMaxLength WRITE setLbwMaxLength)
    Q_PROPERTY(int lbwFilterType READ lbwFilterType WRITE setLbwFilterType)
    Q_PROPERTY(QString lbwFilterString READ lbwFilterString WRITE setLbwFilterString)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)

public:
    explicit ucFilteredText(QWidget *parent = nullptr);
    ~ucFilteredText() override;

    // The characters a filter type allows; a type outside 0..9 (and 0, the custom set) has none
    // of its own.
    static QString getFilterSet(int32_t filterType);
    // The text kept by a set: allowed characters as they are, letters of the other case turned.
    static QString filterText(const QString &text, const QString &allowed);
    // The characters of the text the set has no form of, each once, in the order they come.
    static QString refusedCharacters(const QString &text, const QString &allowed);
    // The set as the user is told it: runs named by their ends ("0-9 A-Z - . $ / + %").
    static QString describeSet(const QString &allowed);

    QFont textFont() const { return ui.txtFilter->font(); }
    void setTextFont(const QFont &font) { ui.txtFilter->setFont(font); }
    QString lbwToolTipText() const { return ui.txtFilter->toolTip(); }
    void setLbwToolTipText(const QString &text) { ui.txtFilter->setToolTip(text); }
    int lbwMaxLength() const { return ui.txtFilter->maxLength(); }
    void setLbwMaxLength(int length) { ui.txtFilter->setMaxLength(length < 1 ? 1 : length); }
    int lbwFilterType() const { return m_filterType; }
    void setLbwFilterType(int filterType);
    QString lbwFilterString() const { return m_filterString; }
    void setLbwFilterString(const QString &filterString);
    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }

    // Sets and filters the text; raises nothing.
    void setText(const QString &text);
    QString getText() const { return ui.txtFilter->text(); }
    QList<QWidget *> getControls();

signals:
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString setInForce() const;
    void filterBox();
    bool refuseCharacters();
    void raiseTextChanged();

    Ui::ucFilteredText ui;
    std::shared_ptr<clsEventQueue> m_events;
    AccessKeys m_accessKeys;
    int32_t m_filterType = 0;
    QString m_filterString = QStringLiteral("0123456789");
    QString m_held; // the text as the box last took it
};
