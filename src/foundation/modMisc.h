// The central error reporter and the message-box wrapper every message goes through.
#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

namespace modMisc {
inline const QString kProductName = QStringLiteral("Labelwright");

// What an operation's failure handler calls: shows the message the error number calls for.
// The description defaults to the runtime's text for the number.
void reportError(const QString &procedureName, int errorNumber);
void reportError(const QString &procedureName, int errorNumber, const QString &description);
void showErrorMessage(const QString &procedureName, int errorNumber, const QString &description);

// Localises the title (an empty title is the product name) and, when format is true, the text
// with its values; shows the box through the installed message service; returns the button.
int showMessage(const QString &text, int style, const QString &title, bool format,
                const QVariantList &values = {});

// Services of higher layers, installed by them at start-up (foundation cannot call upwards).
// Until they are installed, texts are shown as passed and errors with a plain report.
using Localizer = QString (*)(const QString &text, const QVariantList &values);
struct ErrorMessages {
    void (*unknownError)(const QString &procedureName) = nullptr;
    void (*outOfMemoryError)(const QString &procedureName) = nullptr;
    void (*printerError)(int number, const QString &procedureName,
                         const QString &description) = nullptr;
    void (*errorReport)(int number, const QString &procedureName,
                        const QString &description) = nullptr;
};
void setLocalizer(Localizer localizer);
// The text of the chosen language through the installed localizer; the text itself until one is.
QString localize(const QString &text, const QVariantList &values = {});
void setErrorMessages(const ErrorMessages &messages);
// Releases the mouse capture of the active document window; called for every error but 0.
void setCursorReleaseHook(std::function<void()> hook);
} // namespace modMisc
