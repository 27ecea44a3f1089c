/*
 * Builds the common dialog layout and returns pointers to the tab strip and buttons, which stay
 * owned by the dialog through Qt's parent links.
 */
#include "DialogFrame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DialogFrame buildDialogFrame(QDialog &dialog, const QList<std::pair<QString, QWidget *>> &pages) {
    DialogFrame frame{};
    auto *layout = new QVBoxLayout(&dialog);
    frame.SSTab1 = new QTabWidget(&dialog);
    frame.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    int index = 0;
    for (const auto &[caption, content] : pages) {
        auto *page = new QWidget;
        // Numbering starts at 0, so the third page is "fraTabs2".
        page->setObjectName(QStringLiteral("fraTabs%1").arg(index++));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(content);
        // The page is made without a parent; addTab gives it one, and with it an owner.
        frame.SSTab1->addTab(page, caption);
    }
    layout->addWidget(frame.SSTab1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), &dialog);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so the focused one would take Enter. With that
        // off, Enter goes to cmdOk, the default set below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    frame.cmdOk = button("cmdOk", "Ok");
    frame.cmdOk->setDefault(true);
    frame.cmdCancel = button("cmdCancel", "Cancel");
    frame.cmdApply = button("cmdApply", "&Apply");
    frame.cmdHelp = button("cmdHelp", "Help");
    layout->addLayout(buttons);
    return frame;
}
