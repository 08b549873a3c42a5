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

    // The commands of the tool-bar groups, each built by the group's switch
    // with its tool bars (QuilvanixToolBars.cpp); a group whose switch is off
    // deletes its actions.
    enum class ToolBarGroup {
        Piping,
        Button,
        Zipper,
        Binding,
        PatternEditFirst,
        PatternEditNotch,
        PatternEdit,
        PatternEditRepeat,
        PatternEditPerpendicular,
        TopStitch,
        TopStitchOnShapes,
        Puckering,
        Sketch,
        Measure,
        MeasureDelete,
        Sublayer,
        UVEditor,
        UVGuide,
        Press,
        Tack,
        LineTack,
        BaseLine3D,
        SeamTape,
        AvatarTape,
        Flattening,
        Pleats,
        Steam,
        GarmentResolution,
        GarmentMeasure,
        Annotation,
        Grading,
    };
    struct ToolBarLine {
        QAction* Quilvanix::*action;
        CommandSlot slot;
        const char* signal = "triggered()";
    };
    static const std::vector<ToolBarLine>& ToolBarLines(ToolBarGroup group);
    // Every group, in the order of the enumeration.
    static const std::vector<ToolBarGroup>& ToolBarGroups();
};

} // namespace Quilvane
