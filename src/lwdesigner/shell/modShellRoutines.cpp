/*
 * Keeps the shared routine table and tool code in function-local statics, built on first use.
 */
#include "modShellRoutines.h"

namespace modShellRoutines {
Routines &routines() {
    static Routines installed;
    return installed;
}
} // namespace modShellRoutines

namespace modShellState {
int &currentTool() {
    static int tool = 0;
    return tool;
}
} // namespace modShellState
