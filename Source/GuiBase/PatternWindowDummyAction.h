#pragma once

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowPickingBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"

namespace Quilvane {

// The 2D view's own tool: nothing of its own, so that the base's view-level
// navigation (the press point, pan and zoom with their bindings) works
// whatever the pattern editor's tool is.
class PatternWindowDummyAction : public PatternWindowAction,
                                 public PatternWindowGhostBase,
                                 public PatternWindowPickingBase,
                                 public PatternWindowSnappingBase {
public:
    explicit PatternWindowDummyAction(PatternWindowHost* host);
    ~PatternWindowDummyAction() override;
};

} // namespace Quilvane
