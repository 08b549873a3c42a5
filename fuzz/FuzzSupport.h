#pragma once

// Shared by the fuzz targets: a failed invariant stops the run at once, and
// an assertion reached from the input counts as a crash.

#include <QString>
#include <QtGlobal>

#include "Source/Common/KqAssert.h"

namespace QuilvanixFuzz {

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Silences the readers' log lines (they would drown the fuzzer's output)
// and installs the trapping assertion handler; safe to call on every input.
inline void SetUpOnce()
{
    static const bool done = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        Quilvane::SetAssertHandler([](const char*, int, const QString&) -> bool { __builtin_trap(); });
        return true;
    }();
    (void)done;
}

} // namespace QuilvanixFuzz
