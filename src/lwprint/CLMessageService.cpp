#include "CLMessageService.h"

#include "modCLBatch.h"
#include "modCLConsole.h"

#include "platform/ui/ConsoleMessageService.h"

int CLMessageService::messageBox(const QString &text, int style, const QString &) {
    modCLConsole::writeConsoleLine(text);
    return ui::unattendedAnswer(style);
}

bool CLMessageService::inputBox(const QString &prompt, const QString &title,
                                const QString &defaultText, QString &text) {
    if (modCLConsole::getVerbosity() == modCLConsole::Silent || modCLBatch::isRunningBatchFile() ||
        !modCLConsole::isInputTerminal()) {
        text = defaultText;
        return true;
    }
    // "Title: prompt [proposed answer] ", answered on the same line; an empty line takes the
    // proposed answer, the end of the input cancels.
    modCLConsole::writeConsoleLine(ui::ConsoleMessageService::consoleLine(prompt, title) +
                                   QStringLiteral(" [") + defaultText + QStringLiteral("] "));
    bool atEnd = false;
    const QString answer = modCLConsole::readConsoleLine(&atEnd);
    if (atEnd && answer.isEmpty()) {
        text.clear();
        return false;
    }
    text = answer.isEmpty() ? defaultText : answer;
    return true;
}
