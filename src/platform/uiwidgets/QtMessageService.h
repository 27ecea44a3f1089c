// Message and input boxes as Qt dialogs, for the designer.
#pragma once
#include "platform/ui/MessageService.h"

#include <functional>

namespace ui {
class QtMessageService : public IMessageService {
public:
    int messageBox(const QString &text, int style, const QString &title) override;
    bool inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                  QString &text) override;
    int replaceFilesBox(const QString &message, const QString &question,
                        const QString &title) override;

    // The designer's own replace form, when installed, asks the replace question instead of
    // the plain message box.
    using ReplaceFilesForm =
        std::function<int(const QString &message, const QString &question, const QString &title)>;
    static void setReplaceFilesForm(ReplaceFilesForm form);
};
} // namespace ui
