#pragma once

#include <vector>

#include "CommandSlot.h"
#include "QuilvanixCommandRow.h"

class QAction;

namespace Quilvane {

class Quilvanix;

// The main window's command table: one line per command of a feature
// group, in the order the group builds them. With the row's switches on the
// action's signal goes to the slot; off, the action is deleted and its
// member nulled. What a group does beside its commands is the window's
// (Quilvanix::ApplyCommandRowExtras).
struct QuilvanixCommandTable {
    // A command whose row is on may still wait for the installed exchange.
    enum class Condition { Always, GoZInstalled };
    enum class Shortcut { None, DeleteOrBackspace };
    struct Line {
        CommandRow row;
        QAction* Quilvanix::*action;
        CommandSlot slot;
        const char* signal = "triggered()";
        Condition condition = Condition::Always;
        Shortcut shortcut = Shortcut::None;
    };
    static const std::vector<Line>& Lines();
};

} // namespace Quilvane
