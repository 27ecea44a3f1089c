// Choosing a subset: the selected items on the left, the available items on the right, and four
// buttons that move the chosen or all items between them. The host fills and reads the two
// sorted lists itself; the control raises no event.
#pragma once
#include "ui_ucListSelection.h"

#include <QWidget>

class QListWidget;

class ucListSelection : public QWidget {
    Q_OBJECT
    Q_PROPERTY(
        QString lbwSelectedListCaption READ lbwSelectedListCaption WRITE setLbwSelectedListCaption)
    Q_PROPERTY(QString lbwSelectedListTooltipText READ lbwSelectedListTooltipText WRITE
                   setLbwSelectedListTooltipText)
    Q_PROPERTY(QString lbwAvailableListCaption READ lbwAvailableListCaption WRITE
                   setLbwAvailableListCaption)
    Q_PROPERTY(QString lbwAvailableListTooltipText READ lbwAvailableListTooltipText WRITE
                   setLbwAvailableListTooltipText)

public:
    explicit ucListSelection(QWidget *parent = nullptr);

    QString lbwSelectedListCaption() const { return ui.lblSelectedList->text(); }
    void setLbwSelectedListCaption(const QString &text) { ui.lblSelectedList->setText(text); }
    QString lbwSelectedListTooltipText() const { return ui.lstSelectedList->toolTip(); }
    void setLbwSelectedListTooltipText(const QString &text) {
        ui.lstSelectedList->setToolTip(text);
    }
    QString lbwAvailableListCaption() const { return ui.lblAvailableList->text(); }
    void setLbwAvailableListCaption(const QString &text) { ui.lblAvailableList->setText(text); }
    QString lbwAvailableListTooltipText() const { return ui.lstAvailableList->toolTip(); }
    void setLbwAvailableListTooltipText(const QString &text) {
        ui.lstAvailableList->setToolTip(text);
    }

    QListWidget *getSelectedListBox() const { return ui.lstSelectedList; }
    QListWidget *getAvailableListBox() const { return ui.lstAvailableList; }
    QList<QWidget *> getControls();

    // The selected items of one list moved to the other, selected there; by text only.
    static void moveListItems(QListWidget *from, QListWidget *to);
    // Every item moved; an empty source changes nothing, not even the destination's selection.
    static void moveAllListItems(QListWidget *from, QListWidget *to);

private:
    Ui::ucListSelection ui;
};
