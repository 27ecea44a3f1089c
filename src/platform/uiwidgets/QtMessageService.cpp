/*
 * Turns message box calls with MB_ styles into Qt dialogs and their outcomes back into the
 * caller's codes. messageBox splits the style into a button set, an icon and a default button,
 * runs the box modally and maps the pressed button to an id through the same list that built the
 * box. inputBox hands back both the text and whether it was accepted. replaceFilesBox defers to an
 * installed form and otherwise asks with five buttons of its own.
 */
#include "QtMessageService.h"
#include "modAccessibility.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace ui {
namespace {
// Pairs a Qt button with the id returned for it. Its place in the list is what the default-button
// flags select.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<ButtonSpec> buttonsFor(int style) {
    switch (buttonsOf(style)) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (iconOf(style)) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

int QtMessageService::messageBox(const QString &text, int style, const QString &title) {
    QMessageBox box(iconFor(style), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto specs = buttonsFor(style);
    QMessageBox::StandardButtons all;
    for (const auto &s : specs) all |= s.button;
    box.setStandardButtons(all);
    // An index past the list sets no default: MB_YESNO with MB_DEFBUTTON3 gives 2, but there are
    // only two buttons. With MB_YESNOCANCEL the same flag picks Cancel.
    size_t defaultIndex = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < specs.size()) box.setDefaultButton(specs[defaultIndex].button);
    box.exec();
    // With no button clicked this is NoButton, which matches no entry, so the id then comes from
    // the button set alone.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto &s : specs)
        if (s.button == pressed) return s.id;
    // Closed with Escape or the window's close button.
    return buttonsOf(style) == MB_YESNO ? IDNO : buttonsOf(style) == MB_OK ? IDOK : IDCANCEL;
}

bool QtMessageService::inputBox(const QString &prompt, const QString &title,
                                const QString &defaultText, QString &text) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // A screen reader names the box by the prompt above it.
    if (auto *box = dialog.findChild<QLineEdit *>())
        box->setAccessibleName(modAccessibility::captionAsName(prompt));
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Cancelling empties the caller's text too, so only the return value tells it from an accepted
    // empty entry.
    text = ok ? dialog.textValue() : QString();
    return ok;
}
namespace {
QtMessageService::ReplaceFilesForm &replaceFilesForm() {
    static QtMessageService::ReplaceFilesForm form;
    return form;
}
} // namespace

void QtMessageService::setReplaceFilesForm(ReplaceFilesForm form) {
    // An empty form brings the plain box back, since replaceFilesBox tests it on each call.
    replaceFilesForm() = std::move(form);
}

int QtMessageService::replaceFilesBox(const QString &message, const QString &question,
                                      const QString &title) {
    if (replaceFilesForm()) return replaceFilesForm()(message, question, title);
    QMessageBox box(QMessageBox::Question, title, message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setInformativeText(question);
    // The order is part of the result: the clicked caption's index is returned, so "&No" gives 2.
    // Moving a caption changes what callers receive.
    const char *captions[] = {"&Yes", "Y&es to all", "&No", "N&o to all", "&Cancel"};
    std::vector<QPushButton *> buttons;
    for (const char *caption : captions)
        buttons.push_back(box.addButton(QString::fromLatin1(caption), QMessageBox::ActionRole));
    // Buttons that all have the action role give Qt no escape button to detect, so Cancel is named
    // here; Escape then counts as a click on it.
    box.setEscapeButton(buttons.back());
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return REPLACE_CANCEL;
}
} // namespace ui
