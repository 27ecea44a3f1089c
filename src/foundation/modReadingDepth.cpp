#include "modReadingDepth.h"

#include "modMisc.h"
#include "platform/ui/MessageService.h"

namespace modReadingDepth {
namespace {
int depth = 0;
int64_t refused = 0;
bool toldThisRead = false;
} // namespace

Level::Level() : m_entered(depth < kMaxNesting) {
    if (m_entered) {
        // A read from the top starts afresh: its first refusal is told.
        if (depth == 0) toldThisRead = false;
        ++depth;
        return;
    }
    ++refused;
    if (toldThisRead) return;
    toldThisRead = true;
    modMisc::showMessage(QStringLiteral("The groups are nested too deeply to be read."),
                         ui::MB_OK | ui::MB_ICONEXCLAMATION, QString(), true);
}

Level::~Level() {
    if (m_entered) --depth;
}

int64_t refusals() {
    return refused;
}

void refuse() {
    ++refused;
}
} // namespace modReadingDepth
