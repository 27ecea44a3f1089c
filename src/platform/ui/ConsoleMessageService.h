// Messages as console lines, answered without a user (lwprint and the fallback).
#pragma once
#include "MessageService.h"

#include <cstdio>

namespace ui {
class ConsoleMessageService : public IMessageService {
public:
    // Lines go to the given stream (stderr by default); a quiet service writes nothing.
    explicit ConsoleMessageService(std::FILE *stream = stderr) : m_stream(stream) {}
    void setQuiet(bool quiet) { m_quiet = quiet; }
    bool isQuiet() const { return m_quiet; }

    int messageBox(const QString &text, int style, const QString &title) override;
    bool inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                  QString &text) override;

    // What a message becomes on the console: "title: text", its line breaks (CR LF, LF or CR)
    // kept as line feeds, blanks and breaks at either end left out.
    static QString consoleText(const QString &text, const QString &title);

private:
    std::FILE *m_stream;
    bool m_quiet = false;
};
} // namespace ui
