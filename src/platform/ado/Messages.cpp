/*
 * Holds one process-wide lookup that messages pass through; setting it back to null restores the
 * plain filling of placeholders.
 */
#include "Messages.h"

#include "platform/vb/VbText.h"

namespace ado {
namespace {
MessageLocalizer g_localizer = nullptr;
} // namespace

void setMessageLocalizer(MessageLocalizer localizer) {
    g_localizer = localizer;
}

QString localizeMessage(const QString &text, const QVariantList &values) {
    if (g_localizer) return g_localizer(text, values);
    return vb::fillPlaceholders(text, values);
}
} // namespace ado
