#include "modReadingDepth.h"

#include "modMisc.h"
#include "platform/vb/VbError.h"

namespace modReadingDepth {
namespace {
int depth = 0;
int64_t refused = 0;
} // namespace

Level::Level() : m_entered(depth < kMaxNesting) {
    if (m_entered) {
        ++depth;
        return;
    }
    ++refused;
    modMisc::reportError(QStringLiteral("ArrayList.readObject"), vb::errOutOfMemory);
}

Level::~Level() {
    if (m_entered) --depth;
}

int64_t refusals() {
    return refused;
}
} // namespace modReadingDepth
