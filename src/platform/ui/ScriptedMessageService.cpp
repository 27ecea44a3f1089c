/*
 * Records each question before answering it from queues filled beforehand, so a test can check
 * afterwards what was asked, even where no answer was queued.
 */
#include "ScriptedMessageService.h"

namespace ui {
int ScriptedMessageService::messageBox(const QString &text, int style, const QString &title) {
    m_shown.push_back({text, style, title});
    if (m_answers.empty()) return unattendedAnswer(style);
    // The queued button is returned as it is, without a check that the style offers it.
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool ScriptedMessageService::inputBox(const QString &prompt, const QString &title,
                                      const QString &defaultText, QString &text) {
    m_asked.push_back({prompt, title, defaultText});
    if (m_inputs.empty()) {
        text.clear();
        return false;
    }
    Input input = m_inputs.front();
    m_inputs.pop_front();
    // The text is emptied on a cancelled input, as the interface demands.
    text = input.accepted ? input.text : QString();
    return input.accepted;
}
int ScriptedMessageService::replaceFilesBox(const QString &message, const QString &question,
                                            const QString &title) {
    // Recorded as prompt = message, title, defaultText = question; answered from the queue.
    m_replaceAsked.push_back({message, title, question});
    // Takes from the same queue as messageBox(), so answers must be queued in the order in which
    // both kinds of question come.
    if (m_answers.empty()) return REPLACE_NO_TO_ALL;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
} // namespace ui
