// Failures stop at the procedure where they happen: an exception escaping a pass, a handler or
// the prompt is reported under the procedure's name and the procedure answers its neutral value.
#pragma once
#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <exception>
#include <new>
#include <type_traits>

template <typename Body, typename Result = std::invoke_result_t<Body>>
Result runGuarded(const QString &procedureName, Body &&body, Result fallback = Result{}) {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        modMisc::reportError(procedureName, vb::errOutOfMemory);
    } catch (...) {
        modMisc::reportError(procedureName, vb::errNone);
    }
    return fallback;
}
