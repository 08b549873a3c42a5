#pragma once

#include <utility>
#include <vector>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

namespace Quilvane {

// Pipings shown or hidden at once in the 3D window: undo gives each its
// hidden flag from before, redo the one it had after the change.
class UnReShowHide3DPiping : public UnReSetParameter<Piping, bool> {
public:
    // Made after the change; previousHidden holds one flag per piping.
    UnReShowHide3DPiping(Editor2D* editor, const std::vector<Piping*>& pipings, std::vector<bool> previousHidden)
        : UnReSetParameter(editor, QString(), pipings, std::move(previousHidden), &Piping::IsHidden, &Piping::SetHidden,
                           0, nullptr)
    {
    }
};

} // namespace Quilvane
