#pragma once

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowPickingBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"

namespace Quilvane {

// The 2D view's own tool. It keeps the current 2D edit-mode number and the
// preview of the outline being drawn, and overrides nothing, so that the
// base's navigation works whatever the pattern editor's mode tool is.
class PatternWindowDummyAction : public PatternWindowAction,
                                 public PatternWindowGhostBase,
                                 public PatternWindowPickingBase,
                                 public PatternWindowSnappingBase {
public:
    explicit PatternWindowDummyAction(PatternWindowHost* host = nullptr);
    ~PatternWindowDummyAction() override;
};

} // namespace Quilvane
