#pragma once

#include "Quilvanix.h"

namespace Quilvane {

// An import asked for while a document step runs; its timer's slot runs
// it through OpenFileByKind.
struct Quilvanix::PendingImportRequest {
    QTimer* timer = nullptr;
    int kind = 80;
    bool add = false;
    bool update = false;
    int secondKind = 80;
    bool secondFlag = false;
};

} // namespace Quilvane
