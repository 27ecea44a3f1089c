/*
 * Writes each message as text to a stream and answers at once through unattendedAnswer(), so
 * nothing waits for a user.
 */
#include "ConsoleMessageService.h"

namespace ui {
QString ConsoleMessageService::consoleText(const QString &text, const QString &title) {
    QString body = text;
    // The pair goes first: if single CRs were replaced before it, one CR LF would become two line
    // feeds.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body = body.trimmed();
    return title.isEmpty() ? body : title + QLatin1String(": ") + body;
}

int ConsoleMessageService::messageBox(const QString &text, int style, const QString &title) {
    if (!m_quiet && m_stream) {
        std::fputs(consoleText(text, title).toLocal8Bit().constData(), m_stream);
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    // A quiet service gives the same answer as one that writes.
    return unattendedAnswer(style);
}

bool ConsoleMessageService::inputBox(const QString &, const QString &, const QString &,
                                     QString &text) {
    text.clear();
    return false;
}
} // namespace ui
