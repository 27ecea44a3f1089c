#include "Messages.h"

namespace ado {
namespace {
MessageLocalizer g_localizer = nullptr;
} // namespace

void setMessageLocalizer(MessageLocalizer localizer) {
    g_localizer = localizer;
}

QString localizeMessage(const QString &text, const QVariantList &values) {
    if (g_localizer) return g_localizer(text, values);
    static const QString placeholder = QStringLiteral("{%s}");
    QString result = text;
    qsizetype from = 0;
    for (const QVariant &value : values) {
        const qsizetype at = result.indexOf(placeholder, from);
        if (at < 0) break;
        const QString filled = value.toString();
        result.replace(at, placeholder.size(), filled);
        from = at + filled.size();
    }
    return result;
}
} // namespace ado
