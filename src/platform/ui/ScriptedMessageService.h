// A message service for tests: records every message and returns the answers queued for it.
#pragma once
#include "MessageService.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace ui {
class ScriptedMessageService : public IMessageService {
public:
    struct Shown {
        QString text;
        int style = 0;
        QString title;
    };
    struct Asked {
        QString prompt;
        QString title;
        QString defaultText;
    };

    // Answers are used in order; when none is queued a message gets unattendedAnswer(style).
    void queueAnswer(int button) { m_answers.push_back(button); }
    // Input answers, in order; queueCancel() makes the next input box cancelled.
    void queueInput(const QString &text) { m_inputs.push_back({true, text}); }
    void queueCancel() { m_inputs.push_back({false, QString()}); }

    const std::vector<Shown> &shown() const { return m_shown; }
    const std::vector<Asked> &asked() const { return m_asked; }
    void clear() {
        m_shown.clear();
        m_asked.clear();
        m_replaceAsked.clear();
    }

    int messageBox(const QString &text, int style, const QString &title) override;
    bool inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                  QString &text) override;
    // Replace questions are recorded as {message, title, question} and answered from the queue
    // of queueAnswer (REPLACE_NO_TO_ALL when it is empty).
    int replaceFilesBox(const QString &message, const QString &question,
                        const QString &title) override;
    const std::vector<Asked> &replaceAsked() const { return m_replaceAsked; }

private:
    struct Input {
        bool accepted;
        QString text;
    };
    std::deque<int> m_answers;
    std::deque<Input> m_inputs;
    std::vector<Shown> m_shown;
    std::vector<Asked> m_asked;
    std::vector<Asked> m_replaceAsked;
};
} // namespace ui
