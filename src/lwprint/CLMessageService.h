// lwprint's message boxes: each message becomes one console line (nothing when silent), never
// logged, and is answered as no one is there to answer it (OK; No to a Yes/No question).
// Input boxes ask on the console when someone can answer there; otherwise (input that is not
// a terminal, a batch file running, silent verbosity) the proposed answer stands.
#pragma once
#include "platform/ui/MessageService.h"

class CLMessageService : public ui::IMessageService {
public:
    int messageBox(const QString &text, int style, const QString &title) override;
    bool inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                  QString &text) override;
    bool canAnswer() const override { return false; }
};
