/*
 * Writes the debug line for a step that threw, with a general text when what is null; under NDEBUG
 * the body is empty.
 */
#include "lwdesigner/common/modResumeNext.h"

#include <QDebug>

namespace modResumeNext {
void logSkipped([[maybe_unused]] const std::source_location &where,
                [[maybe_unused]] const char *what) {
#ifndef NDEBUG
    qDebug().nospace() << "skipped a failing step at " << where.file_name() << ':' << where.line()
                       << " in " << where.function_name() << ": "
                       << (what ? what : "an unknown exception");
#endif
}
} // namespace modResumeNext
