// The frame the variable-data dialogs share: a tab strip "SSTab1" of pages and, below it, the
// Ok, Cancel, Apply and Help buttons from left to right.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

struct DialogFrame {
    QTabWidget *SSTab1;
    QPushButton *cmdOk, *cmdCancel, *cmdApply, *cmdHelp;
};

// Lays the tab strip and the buttons into the dialog; each page is one frame "fraTabs<n>".
DialogFrame buildDialogFrame(QDialog &dialog, const QList<std::pair<QString, QWidget *>> &pages);
