#include "CLMessageService.h"

#include "modCLConsole.h"

int CLMessageService::messageBox(const QString &text, int style, const QString &) {
    modCLConsole::writeConsoleLine(text);
    return ui::unattendedAnswer(style);
}

bool CLMessageService::inputBox(const QString &, const QString &, const QString &, QString &text) {
    text.clear();
    return false;
}
